#include "app/AssetGuard.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <ostream>
#include <vector>

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Err.hpp>

#include "app/AssetBudget.h"
#include "app/AssetFacts.h"
#include "app/AudioDevice.h"
#include "app/CapturedErrors.h"

namespace {

void refuse(const std::string& path, const std::string& reason) {
    sf::err() << "Failed to load \"" << path << "\". Reason: " << reason << std::endl;
}

// Opens the sound's header; on failure says why, in SFML's words and with the file's name.
bool openSound(sf::InputSoundFile& file, const std::string& path, SoundFacts& facts) {
    std::string reason;
    {
        const CapturedErrors errors;
        if (file.openFromFile(path)) {
            facts = {file.getChannelCount(), file.getSampleRate(), file.getSampleCount()};
            return true;
        }
        reason = errors.firstLine("not a sound file SFML reads");
    }
    refuse(path, reason);
    return false;
}

// What every sound goes through, the effect and the tune alike: a device to play it on,
// a file SFML's readers can open without harm, and a sound SFML can play. False, the
// refusal said, when the sound is not to load.
bool openPlayableSound(sf::InputSoundFile& file, const std::string& path, SoundFacts& sound) {
    if (!audioDeviceOpen())
        return false; // nothing would play it
    std::string fault = fileFault(path);
    if (fault.empty())
        fault = wavOrderFault(readWavLayout(path).samplesBeforeFormat);
    if (fault.empty())
        fault = vorbisSetupFault(path);
    if (fault.empty() && !openSound(file, path, sound))
        return false; // said by openSound
    if (fault.empty())
        fault = soundFault(sound);
    if (!fault.empty()) {
        refuse(path, fault);
        return false;
    }
    return true;
}

} // namespace

namespace assets {

void reportMissingFolder() {
    std::error_code error;
    if (std::filesystem::is_directory("assets", error))
        return;
    std::cerr << "tesmar: no assets/ folder in " << std::filesystem::current_path(error).string()
              << ": the game reads its images, font and sounds from assets/ in the folder it "
                 "is started from\n";
}

bool loadTexture(sf::Texture& texture, const std::string& path) {
    std::string fault = fileFault(path);
    if (fault.empty() && std::ifstream(path)) {
        const ImageFacts image = readImageFacts(path);
        fault = imageFault(image, sf::Texture::getMaximumSize());
        if (fault.empty() && image.deflatedBytes * budget::deflateExpansion > budget::imageBytes)
            fault = inflatedFault(inflatedPngBytes(path, budget::imageBytes));
    }
    if (!fault.empty()) {
        refuse(path, fault);
        return false;
    }
    return texture.loadFromFile(path);
}

bool loadFont(sf::Font& font, const std::string& path, unsigned characterSize) {
    std::string fault = fileFault(path);
    if (fault.empty()) {
        if (const auto glyphs = largestGlyph(path, characterSize))
            fault = glyphFault(glyphs->widest, glyphs->tallest);
    }
    if (!fault.empty()) {
        refuse(path, fault);
        return false;
    }
    return font.loadFromFile(path);
}

bool loadSoundBuffer(sf::SoundBuffer& buffer, const std::string& path) {
    sf::InputSoundFile file;
    SoundFacts sound;
    if (!openPlayableSound(file, path, sound))
        return false;
    // Decoded here, whole, so that no more is held than the file really delivers: SFML
    // would reserve what the header claims before reading a sample.
    std::vector<sf::Int16> samples;
    sf::Int16 chunk[4096];
    const std::size_t frames = sizeof chunk / sizeof *chunk / sound.channels;
    for (std::uint64_t read; samples.size() <= budget::effectSamples &&
                             (read = file.read(chunk, frames * sound.channels)) > 0;)
        samples.insert(samples.end(), chunk, chunk + read);
    const std::string fault = decodedEffectFault(sound, samples.size());
    if (!fault.empty()) {
        refuse(path, fault);
        return false;
    }
    return buffer.loadFromSamples(samples.data(), samples.size(), sound.channels, sound.sampleRate);
}

bool openMusic(sf::Music& music, const std::string& path) {
    sf::InputSoundFile file;
    SoundFacts sound;
    if (!openPlayableSound(file, path, sound))
        return false;
    const WavLayout wav = readWavLayout(path);
    const std::string fault = wav.wav ? wavFramesFault(sound, wav.samplesHeld) : "";
    if (!fault.empty()) {
        refuse(path, fault);
        return false;
    }
    return music.openFromFile(path);
}

} // namespace assets
