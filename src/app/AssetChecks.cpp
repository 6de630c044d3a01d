#include "app/AssetChecks.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Err.hpp>

#include "app/AudioDevice.h"
#include "app/QuietErrors.h"

#if defined(__unix__)
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// stb_image decodes a BMP, TGA or PSD header's full size from a file of a few bytes,
// filling gigabytes with zeros for seconds. The game's images are all PNGs, so nothing
// else is handed to the decoder.
const unsigned char pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// No encoder SFML reads packs more than this many bytes of 16-bit samples into one byte
// of file (FLAC's constant blocks come nearest at about 6500). A header that claims
// more is lying, and sf::SoundBuffer would reserve all of it before reading a sample.
constexpr std::uint64_t maxSampleBytesPerFileByte = 8192;

// sf::Music reserves one second of samples from the header before it streams.
constexpr unsigned maxSampleRate = 384000; // Hz, the highest rate audio hardware plays
constexpr unsigned maxChannels = 8;        // the most channels SFML can play

// Opens the sound file's header, quietly: sf::InputSoundFile reports a file it cannot
// open, and the load that follows reports it again. False when SFML cannot read it.
bool openHeader(sf::InputSoundFile& file, const std::string& path) {
    const QuietErrors quiet;
    return file.openFromFile(path);
}

// SFML hangs for good on a folder in the place of a sound. libvorbis 1.3.7 divides by
// zero on some damaged setup headers once the tune loops back to its start, which kills
// the game from the stream thread; that shows in no glance at the header, so each
// sound is decoded once in a child process first, the way the tune plays it: a child
// that dies or does not finish in time means a damaged file.
constexpr int decodeLimitMilliseconds = 10000;

std::string decodeFault(const std::string& path) {
    std::error_code error;
    if (std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error))
        return "not a file";
#if defined(__unix__)
    const pid_t child = fork();
    if (child < 0)
        return {}; // no trial possible: hand the file over as it is
    if (child == 0) {
        sf::err().rdbuf(nullptr);
        sf::InputSoundFile file;
        if (file.openFromFile(path)) {
            // Through to the end, then again from the start, as the looping tune goes.
            sf::Int16 samples[4096];
            for (int pass = 0; pass < 2; ++pass) {
                while (file.read(samples, 4096) > 0) {
                }
                file.seek(0);
            }
        }
        _exit(0);
    }
    int status = 0;
    for (int waited = 0; waited < decodeLimitMilliseconds; waited += 5) {
        if (waitpid(child, &status, WNOHANG) == child) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
                return {};
            return "the decoder crashed on it";
        }
        usleep(5000);
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return "the decoder did not finish in " + std::to_string(decodeLimitMilliseconds / 1000) + " s";
#else
    (void)path;
    return {};
#endif
}

void refuse(const std::string& path, const std::string& reason) {
    sf::err() << "Failed to load \"" << path << "\". Reason: " << reason << std::endl;
}

std::uint32_t bigEndian32(const unsigned char* bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
           std::uint32_t(bytes[2]) << 8 | std::uint32_t(bytes[3]);
}

// Size of the file in bytes, or -1 when it cannot be read.
std::int64_t fileSize(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return -1;
    return static_cast<std::int64_t>(file.tellg());
}

// Empty when the image may go to SFML, otherwise why not. An unreadable or empty file
// goes to SFML too, which reports it in its own words.
std::string imageFault(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    unsigned char header[24] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    const std::streamsize got = file.gcount();
    if (!file && got == 0)
        return {};
    if (got < 8 || !std::equal(pngSignature, pngSignature + 8, header))
        return "not a PNG image";
    if (got < 24)
        return {}; // too short to claim a size; the decoder fails at once
    const std::uint32_t width = bigEndian32(header + 16);
    const std::uint32_t height = bigEndian32(header + 20);
    const unsigned maximum = sf::Texture::getMaximumSize();
    if (width > maximum || height > maximum)
        return "image of " + std::to_string(width) + "x" + std::to_string(height) +
               " pixels is larger than a texture can be (" + std::to_string(maximum) + ")";
    return {};
}

} // namespace

namespace assets {

bool loadTexture(sf::Texture& texture, const std::string& path) {
    const std::string fault = imageFault(path);
    if (!fault.empty()) {
        refuse(path, fault);
        return false;
    }
    return texture.loadFromFile(path);
}

bool loadSoundBuffer(sf::SoundBuffer& buffer, const std::string& path) {
    if (!audioDeviceOpen())
        return false; // nothing would play it
    const std::string fault = decodeFault(path);
    if (!fault.empty()) {
        refuse(path, fault);
        return false;
    }
    sf::InputSoundFile file; // reads the header only
    if (openHeader(file, path)) {
        const std::uint64_t claimed = file.getSampleCount() * sizeof(sf::Int16);
        const std::int64_t size = fileSize(path);
        if (size >= 0 && claimed / maxSampleBytesPerFileByte > static_cast<std::uint64_t>(size)) {
            refuse(path, "header claims " + std::to_string(file.getSampleCount()) +
                             " samples in a file of " + std::to_string(size) + " bytes");
            return false;
        }
    }
    return buffer.loadFromFile(path);
}

bool openMusic(sf::Music& music, const std::string& path) {
    if (!audioDeviceOpen())
        return false; // nothing would play it
    const std::string fault = decodeFault(path);
    if (!fault.empty()) {
        refuse(path, fault);
        return false;
    }
    sf::InputSoundFile file;
    if (openHeader(file, path) &&
        (file.getSampleRate() > maxSampleRate || file.getChannelCount() > maxChannels)) {
        refuse(path, "sample rate " + std::to_string(file.getSampleRate()) + " Hz with " +
                         std::to_string(file.getChannelCount()) + " channels");
        return false;
    }
    return music.openFromFile(path);
}

} // namespace assets

void startMusic(sf::Music& music) {
    assets::openMusic(music, "assets/sound/bksong.ogg");
    music.setVolume(9.f);
    music.setLoop(true);
    music.play();
}
