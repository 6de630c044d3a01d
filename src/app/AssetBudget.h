#pragma once

#include <cstdint>
#include <string>

// What one asset file may cost the game, and the rules that weigh a file's facts against
// it. Every rule answers with the reason the file is refused, in a few words, or with an
// empty string when the file may load. The budgets are far above what the game's own
// files need (docs/reliability.md gives both), and each bounds the memory and the time
// that SFML's decoders spend on a file of that kind.

namespace budget {

// An image: the bytes the decoder holds for its pixels while it decodes, and the work
// of a progressive JPEG, which goes over the whole picture once per scan.
constexpr std::uint64_t imageBytes = std::uint64_t(64) << 20;
constexpr std::uint64_t imagePixelScans = std::uint64_t(1) << 28;
// Deflate expands a byte into at most 1032, so PNG data this small cannot inflate past
// the image budget; larger PNG data is inflated once to count what it holds.
constexpr std::uint64_t deflateExpansion = 1032;

// The sound effect is held in memory whole: samples of all its channels together.
constexpr std::uint64_t effectSamples = std::uint64_t(1) << 24;
// Every sound: SFML's stream reserves a second of samples, and no device plays faster.
constexpr unsigned sampleRate = 384000; // Hz

// A glyph of the interface's font, at the size the interface draws its texts.
constexpr int glyphPixels = 256; // px, wide or tall

} // namespace budget

// What the header of an image file says, as the image decoder reads it.
struct ImageFacts {
    bool known = false;                // a format the decoder reads, with a size
    std::uint64_t width = 0;           // px, as declared
    std::uint64_t height = 0;          // px, as declared
    unsigned workingBytesPerPixel = 4; // held by the decoder: 4, 8 for 16-bit PNG, 16 for HDR
    unsigned scans = 1;                // a progressive JPEG's passes over the picture
    std::uint64_t deflatedBytes = 0;   // PNG: its compressed pixel data
};

// The image against the budget and the largest texture the graphics driver takes.
std::string imageFault(const ImageFacts& image, unsigned maxTextureSize);

// A PNG whose compressed data inflated to at least this many bytes before the count
// stopped.
std::string inflatedFault(std::uint64_t inflatedBytes);

// What the header of a sound file says, as SFML reads it.
struct SoundFacts {
    unsigned channels = 0;     // interleaved in every sample frame
    unsigned sampleRate = 0;   // Hz
    std::uint64_t samples = 0; // claimed, all channels together
};

// Whether SFML can play the sound at all, and stream it in a bounded buffer.
std::string soundFault(const SoundFacts& sound);

// The sound effect, decoded whole: what its decoder delivered against what its header
// claimed and the effect budget. `delivered` stops counting past the budget.
std::string decodedEffectFault(const SoundFacts& sound, std::uint64_t delivered);

// A WAV file whose data chunk comes before a format SFML can read: SFML's reader divides
// its size by a sample size of 0.
std::string wavOrderFault(bool samplesBeforeFormat);

// A WAV file's sample data: the samples the file really holds must fill whole frames,
// or SFML hands OpenAL a part-frame at the end of every pass of the looping tune.
std::string wavFramesFault(const SoundFacts& sound, std::uint64_t samplesHeld);

// The font's largest glyph among those the interface can draw, at its text size.
std::string glyphFault(int widestPixels, int tallestPixels);
