/*
 * Each function weighs facts already read from an asset file against the budget constants and
 * returns a short reason for refusing the file, or an empty string when it may load. Within a
 * function the checks run in order and the first one that fails gives the reason, so a file with
 * several faults reports only the earliest.
 */
#include "app/AssetBudget.h"

namespace {

std::string number(std::uint64_t value) { return std::to_string(value); }

// Shifting by 20 truncates to whole mebibytes, so 1.5 MiB prints as "1 MiB"; the budgets it is
// given are whole mebibytes.
std::string mebibytes(std::uint64_t bytes) { return number(bytes >> 20) + " MiB"; }

// The channel counts SFML has an OpenAL format for.
bool playableChannels(unsigned channels) {
    switch (channels) {
    case 1:
    case 2:
    case 4:
    case 6:
    case 7:
    case 8:
        return true;
    default:
        return false;
    }
}

} // namespace

std::string imageFault(const ImageFacts& image, unsigned maxTextureSize) {
    if (!image.known)
        return "not an image in a format the game reads";
    const std::string size = number(image.width) + "x" + number(image.height) + " pixels";
    // Checking each side against the texture limit first keeps both below it, which bounds the
    // width times height product below.
    if (image.width > maxTextureSize || image.height > maxTextureSize)
        return "image of " + size + " is larger than a texture can be (" + number(maxTextureSize) +
               ")";
    const std::uint64_t pixels = image.width * image.height;
    // The comparison is strict, so a 4096x4096 image at 4 bytes per pixel (exactly 64 MiB) passes,
    // while the same size as a 16-bit PNG (8 bytes, 128 MiB) is refused.
    if (pixels * image.workingBytesPerPixel > budget::imageBytes)
        return "image of " + size + " needs more than " + mebibytes(budget::imageBytes) +
               " to decode";
    // A 4096x4096 image is 2^24 pixels, so 16 scans reach the limit of 2^28 exactly and pass, and
    // 17 scans are refused.
    if (image.scans > 1 && pixels * image.scans > budget::imagePixelScans)
        return "progressive image of " + size + " in " + number(image.scans) +
               " scans is too much work to decode";
    return {};
}

std::string inflatedFault(std::uint64_t inflatedBytes) {
    if (inflatedBytes > budget::imageBytes)
        return "its compressed pixels inflate to more than " + mebibytes(budget::imageBytes);
    return {};
}

std::string soundFault(const SoundFacts& sound) {
    if (!playableChannels(sound.channels))
        return number(sound.channels) + " channels, which cannot be played (1, 2, 4, 6, 7 or 8)";
    if (sound.sampleRate == 0 || sound.sampleRate > budget::sampleRate)
        return "sample rate of " + number(sound.sampleRate) + " Hz (at most " +
               number(budget::sampleRate) + ")";
    return {};
}

std::string decodedEffectFault(const SoundFacts& sound, std::uint64_t delivered) {
    // The budget check comes before the shortfall check because `delivered` stops counting past
    // the budget.
    if (sound.samples > budget::effectSamples || delivered > budget::effectSamples)
        return "more than " + number(budget::effectSamples) + " samples to hold in memory";
    if (delivered < sound.samples)
        return "the file holds " + number(delivered) + " of the " + number(sound.samples) +
               " samples its header claims";
    if (delivered % sound.channels != 0)
        return "its last sample frame is incomplete";
    return {};
}

std::string wavOrderFault(bool samplesBeforeFormat) {
    if (samplesBeforeFormat)
        return "its samples come before a sample format the game reads";
    return {};
}

std::string wavFramesFault(const SoundFacts& sound, std::uint64_t samplesHeld) {
    // Zero channels skips the test, which avoids a remainder by zero.
    if (sound.channels != 0 && samplesHeld % sound.channels != 0)
        return "its last sample frame is incomplete";
    return {};
}

std::string glyphFault(int widestPixels, int tallestPixels) {
    if (widestPixels > budget::glyphPixels || tallestPixels > budget::glyphPixels)
        return "glyphs of up to " + number(static_cast<std::uint64_t>(widestPixels)) + "x" +
               number(static_cast<std::uint64_t>(tallestPixels)) +
               " pixels at the interface's text size (at most " + number(budget::glyphPixels) + ")";
    return {};
}
