// The checks every asset load goes through: files that make SFML hang or allocate
// gigabytes are refused with a reason on sf::err() and leave the object as it was;
// every other file goes on to SFML, which loads it or reports it in its own words.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Err.hpp>

#include "app/AssetChecks.h"

namespace {

using Bytes = std::string;

Bytes bigEndian(std::uint32_t value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

Bytes littleEndian(std::uint64_t value, int bytes) {
    Bytes out;
    for (int i = 0; i < bytes; ++i)
        out += char(value >> (8 * i));
    return out;
}

// A PNG header; its pixel data is left out unless given (zlib stream of the rows).
Bytes png(std::uint32_t width, std::uint32_t height, const Bytes& idat = {}) {
    Bytes ihdr = "IHDR" + bigEndian(width) + bigEndian(height) + Bytes("\x08\x06\0\0\0", 5);
    Bytes out = Bytes("\x89PNG\r\n\x1a\n", 8) + bigEndian(13) + ihdr + bigEndian(0);
    if (!idat.empty())
        out += bigEndian(static_cast<std::uint32_t>(idat.size())) + "IDAT" + idat + bigEndian(0);
    return out + bigEndian(0) + "IEND" + bigEndian(0);
}

// One white pixel: a stored (uncompressed) zlib stream of the row "filter 0, RGBA".
const Bytes onePixel = png(1, 1,
                           Bytes("\x78\x01\x01\x05\x00\xfa\xff\x00\xff\xff\xff\xff"
                                 "\x05\xf8\x01\xfd",
                                 16));

// A 16-bit PCM WAV whose data chunk claims dataBytes and holds `samples` silent samples.
Bytes wav(std::uint32_t dataBytes, int samples, std::uint32_t rate = 22050,
          std::uint16_t channels = 1) {
    const Bytes fmt = littleEndian(1, 2) + littleEndian(channels, 2) + littleEndian(rate, 4) +
                      littleEndian(std::uint64_t(rate) * channels * 2 & 0xFFFFFFFF, 4) +
                      littleEndian(channels * 2, 2) + littleEndian(16, 2);
    const Bytes body = "WAVEfmt " + littleEndian(fmt.size(), 4) + fmt + "data" +
                       littleEndian(dataBytes, 4) + Bytes(2 * samples, '\0');
    return "RIFF" + littleEndian(body.size(), 4) + body;
}

// A FLAC stream header whose STREAMINFO claims the given number of samples.
Bytes flac(std::uint64_t samples) {
    const std::uint64_t packed = (std::uint64_t(22050) << 44) | (std::uint64_t(15) << 36) | samples;
    Bytes info = Bytes("\x10\x00\x10\x00\0\0\0\0\0\0", 10);
    for (int shift = 56; shift >= 0; shift -= 8)
        info += char(packed >> shift);
    info += Bytes(16, '\0');
    return "fLaC" + Bytes("\x80\0\0\x22", 4) + info;
}

// A short tune whose damaged setup header makes libvorbis divide by zero once the
// stream loops back to its start (tests/data/damaged).
Bytes damagedTune() {
    std::ifstream file("tests/data/damaged/vorbis-setup-divides-by-zero.ogg", std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

// Files in a scratch folder, and sf::err() captured while a case runs.
class AssetChecks : public ::testing::Test {
protected:
    void SetUp() override { saved = sf::err().rdbuf(errors.rdbuf()); }
    void TearDown() override {
        sf::err().rdbuf(saved);
        std::filesystem::remove_all(folder);
    }

    std::string file(const std::string& name, const Bytes& bytes) {
        std::filesystem::create_directories(folder);
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // The reason given on sf::err() since the last call.
    std::string reported() {
        const std::string text = errors.str();
        errors.str({});
        return text;
    }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("tesmar-asset-checks-" +
         std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::ostringstream errors;
    std::streambuf* saved = nullptr;
};

struct Case {
    const char* name;
    Bytes bytes;
    bool loads;
    const char* reason; // in the one-line report; empty: SFML reports it, not the check
};

TEST_F(AssetChecks, ImagesTooLargeOrNotPngAreRefusedAndLeaveTheTexture) {
    const unsigned maximum = sf::Texture::getMaximumSize();
    const Case cases[] = {
        {"one pixel", onePixel, true, ""},
        {"20000 wide", png(20000, 1), false, "larger than a texture can be"},
        {"20000 tall", png(1, 20000), false, "larger than a texture can be"},
        {"just over the maximum", png(maximum + 1, 1), false, "larger than a texture can be"},
        // At the maximum the check lets it through; the decoder finds no pixels.
        {"the maximum, no pixels", png(maximum, 1), false, ""},
        {"BMP header of 20000 x 20000", "BM" + Bytes(52, '\x40'), false, "not a PNG image"},
        {"TGA header of 16000 x 16000",
         Bytes("\0\0\x02\0\0\0\0\0\0\0\0\0\x80\x3e\x80\x3e\x20\0", 18), false, "not a PNG image"},
        {"zero bytes", "", false, ""},
        {"signature only", Bytes("\x89PNG\r\n\x1a\n", 8), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sf::Texture texture;
        ASSERT_TRUE(texture.loadFromFile(file("before.png", onePixel)));
        reported();
        const std::string path = file("image.png", c.bytes);
        EXPECT_EQ(assets::loadTexture(texture, path), c.loads);
        const std::string report = reported();
        EXPECT_EQ(texture.getSize(), sf::Vector2u(1, 1)) << "the texture changed";
        if (!c.loads)
            EXPECT_NE(report.find('"' + path + '"'), std::string::npos) << report;
        if (*c.reason)
            EXPECT_NE(report.find(c.reason), std::string::npos) << report;
        else
            EXPECT_EQ(report.find("Reason: not a PNG"), std::string::npos) << report;
    }
}

TEST_F(AssetChecks, MissingImageAndFolderAreLeftToSfml) {
    sf::Texture texture;
    EXPECT_FALSE(assets::loadTexture(texture, (folder / "missing.png").string()));
    std::filesystem::create_directories(folder / "folder.png");
    EXPECT_FALSE(assets::loadTexture(texture, (folder / "folder.png").string()));
    EXPECT_EQ(reported().find("not a PNG"), std::string::npos);
}

// SFML never returns from opening a folder as a sound.
TEST_F(AssetChecks, FolderInThePlaceOfASoundIsRefused) {
    std::filesystem::create_directories(folder / "sound.wav");
    const std::string path = (folder / "sound.wav").string();
    sf::SoundBuffer buffer;
    EXPECT_FALSE(assets::loadSoundBuffer(buffer, path));
    sf::Music music;
    EXPECT_FALSE(assets::openMusic(music, path));
    const std::string report = reported();
    EXPECT_NE(report.find("Reason: not a file"), std::string::npos) << report;
}

TEST_F(AssetChecks, SoundsClaimingFarMoreSamplesThanTheyHoldAreRefused) {
    const Case cases[] = {
        {"honest WAV", wav(200, 100), true, ""},
        {"data chunk claiming 4 GB", wav(0xFFFFFFF0u, 100), false, "header claims"},
        // Up to 8192 sample bytes per byte of file are believed: SFML reserves a few
        // megabytes, then finds the samples missing and fails in its own words.
        {"data chunk claiming 1 MB", wav(1 << 20, 100), false, ""},
        {"FLAC claiming 2^36 samples", flac((std::uint64_t(1) << 36) - 1), false, "header claims"},
        {"zero bytes", "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sf::SoundBuffer buffer;
        const std::string path = file("sound.wav", c.bytes);
        EXPECT_EQ(assets::loadSoundBuffer(buffer, path), c.loads);
        const std::string report = reported();
        if (*c.reason) {
            EXPECT_NE(report.find(c.reason), std::string::npos) << report;
            EXPECT_EQ(buffer.getSampleCount(), 0u);
        } else {
            EXPECT_EQ(report.find("header claims"), std::string::npos) << report;
        }
    }
}

TEST_F(AssetChecks, TunesWithImpossibleRatesOrChannelsAreRefused) {
    const Case cases[] = {
        {"22050 Hz mono", wav(200, 100), true, ""},
        {"384000 Hz", wav(200, 100, 384000), true, ""},
        {"384001 Hz", wav(200, 100, 384001), false, "sample rate 384001 Hz"},
        {"4294967295 Hz", wav(200, 100, 0xFFFFFFFFu), false, "sample rate"},
        {"9 channels", wav(180, 90, 22050, 9), false, "with 9 channels"},
        {"zero bytes", "", false, ""},
        {"Vorbis setup that divides by zero on the loop", damagedTune(), false,
         "the decoder crashed on it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sf::Music music;
        const std::string path = file("tune.wav", c.bytes);
        EXPECT_EQ(assets::openMusic(music, path), c.loads);
        const std::string report = reported();
        if (*c.reason)
            EXPECT_NE(report.find(c.reason), std::string::npos) << report;
        else if (!c.loads)
            EXPECT_EQ(report.find("sample rate"), std::string::npos) << report;
    }
}

} // namespace
