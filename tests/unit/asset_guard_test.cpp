// The guard every asset load goes through: what each kind of file may cost, weighed
// against what its header declares and its data holds. Files within the budgets load,
// whatever format SFML reads; the others are refused in one line naming the file, and
// the object is left as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/OutputSoundFile.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Err.hpp>
#include <zlib.h>

#include "app/AssetBudget.h"
#include "app/AssetGuard.h"

namespace {

using Bytes = std::string;

// Four bytes, most significant first, as PNG lengths and CRCs and the PSD header's sizes are
// written; for example 13 gives 00 00 00 0D.
Bytes bigEndian(std::uint32_t value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

// The low `bytes` bytes of value, least significant first, as WAV, BMP and TGA fields are laid
// out; higher bytes are dropped, so littleEndian(0x12345, 2) gives 45 23.
Bytes littleEndian(std::uint64_t value, int bytes) {
    Bytes out;
    for (int i = 0; i < bytes; ++i)
        out += char(value >> (8 * i));
    return out;
}

// Reads the whole file as bytes; a file that cannot be opened yields an empty string, not an
// error, so a case built on a missing fixture loads an empty file instead.
Bytes readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

// A PNG of the declared size whose compressed pixel data is the given zlib stream.
Bytes png(std::uint32_t width, std::uint32_t height, const Bytes& idat = {}) {
    // Each chunk is its data length, type, data, then a CRC-32 over type and data; the length
    // counts the data only, so a decoder that checks CRCs gets past the chunk framing.
    const auto chunk = [](const Bytes& type, const Bytes& data) {
        const Bytes body = type + data;
        const auto check =
            crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
        return bigEndian(static_cast<std::uint32_t>(data.size())) + body +
               bigEndian(static_cast<std::uint32_t>(check));
    };
    // Width and height, then five header bytes shared by every image made here; only the declared
    // size varies between cases.
    const Bytes ihdr = bigEndian(width) + bigEndian(height) + Bytes("\x08\x06\0\0\0", 5);
    Bytes out = Bytes("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr);
    // Without idat the image carries no pixel data at all, which is enough for cases the guard
    // must refuse from the header alone.
    if (!idat.empty())
        out += chunk("IDAT", idat);
    return out + chunk("IEND", "");
}

// Compresses at level 9 into a buffer sized by compressBound's worst case, then trims to the size
// compress2 wrote back; this builds small pixel data that inflates far past its own size.
Bytes deflated(const Bytes& raw) {
    uLongf size = compressBound(raw.size());
    Bytes out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(raw.data()), raw.size(), 9);
    out.resize(size);
    return out;
}

// A PCM WAV whose data chunk declares dataBytes and holds `samples` silent samples.
Bytes wav(std::uint32_t dataBytes, int samples, std::uint32_t rate = 22050,
          std::uint16_t channels = 1, std::uint16_t format = 1, std::uint16_t bits = 16) {
    // Bytes per sample frame: two channels of 16 bits give 4; the byte rate and block alignment
    // fields below are derived from it.
    const int block = channels * bits / 8;
    const Bytes fmt = littleEndian(format, 2) + littleEndian(channels, 2) + littleEndian(rate, 4) +
                      littleEndian(std::uint64_t(rate) * block, 4) + littleEndian(block, 2) +
                      littleEndian(bits, 2);
    // The data chunk declares dataBytes but holds bits / 8 times samples bytes, so the two can
    // disagree: wav(1 << 20, 100) declares 524288 samples and holds 200 bytes, 100 samples; stereo
    // wav(202, 101) holds 202 bytes, 50.5 frames.
    const Bytes body = "WAVEfmt " + littleEndian(fmt.size(), 4) + fmt + "data" +
                       littleEndian(dataBytes, 4) + Bytes(bits / 8 * samples, '\0');
    // The RIFF size counts every byte after itself, which is exactly the body.
    return "RIFF" + littleEndian(body.size(), 4) + body;
}

// A WAV whose format chunk is misnamed, so that its data comes first.
Bytes lateFormat() {
    Bytes bytes = wav(200, 100);
    // Bytes 12 to 15 are the format chunk's id, right after the RIFF tag, its size and WAVE;
    // renamed, the chunk is not recognised as the format, so the data chunk is met with no sample
    // format before it.
    bytes.replace(12, 4, "fmt`");
    return bytes;
}

// A FLAC stream header whose STREAMINFO claims the given number of samples.
Bytes flac(std::uint64_t samples) {
    // STREAMINFO packs the 22050 Hz rate at bit 44 and the total sample count in the low 36 bits;
    // samples must stay below 2^36 or they would spill into the fields above.
    const std::uint64_t packed = (std::uint64_t(22050) << 44) | (std::uint64_t(15) << 36) | samples;
    Bytes info = Bytes("\x10\x00\x10\x00\0\0\0\0\0\0", 10);
    // The eight packed bytes go out most significant first.
    for (int shift = 56; shift >= 0; shift -= 8)
        info += char(packed >> shift);
    // Sixteen zero bytes bring STREAMINFO to 10 + 8 + 16 = 34 bytes; no audio frames follow.
    info += Bytes(16, '\0');
    return "fLaC" + Bytes("\x80\0\0\x22", 4) + info;
}

// A short tune whose damaged setup header makes libvorbis divide by zero once the
// stream loops back to its start (tests/data/damaged).
Bytes damagedTune() { return readFile("tests/data/damaged/vorbis-setup-divides-by-zero.ogg"); }

// The interface's font with its units per em cut to 16: every glyph grows 64 times.
Bytes fontWithHugeGlyphs() {
    Bytes font = readFile("assets/font/Minecraft.ttf");
    const auto byte = [&font](std::size_t at) { return std::uint32_t(std::uint8_t(font[at])); };
    // The table count sits in bytes 4 and 5 of the 12-byte file header, big-endian; one 16-byte
    // directory entry per table follows it.
    const std::size_t tables = byte(4) << 8 | byte(5);
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t entry = 12 + 16 * i;
        // Only the head table is edited; every other entry is skipped by its four-byte tag.
        if (font.compare(entry, 4, "head") != 0)
            continue;
        // The head table's offset in the file, read big-endian from bytes 8 to 11 of its directory
        // entry.
        const std::size_t head = byte(entry + 8) << 24 | byte(entry + 9) << 16 |
                                 byte(entry + 10) << 8 | byte(entry + 11);
        // Units per em lies 18 bytes into head; the table checksums are left as they were, and
        // only the glyph size is meant to change.
        font[head + 18] = 0; // units per em, big-endian
        font[head + 19] = 16;
    }
    return font;
}

// Files in a scratch folder, and sf::err() captured while a case runs.
class AssetGuard : public ::testing::Test {
protected:
    // Redirects sf::err() into errors so each case can read what a load reported; TearDown
    // restores the old buffer before removing the folder.
    void SetUp() override { saved = sf::err().rdbuf(errors.rdbuf()); }
    void TearDown() override {
        sf::err().rdbuf(saved);
        std::filesystem::remove_all(folder);
    }

    // Writes the bytes verbatim, creating the scratch folder on demand, and returns the path the
    // case then loads.
    std::string file(const std::string& name, const Bytes& bytes) {
        std::filesystem::create_directories(folder);
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // A tenth of a second of a tone, in the format the name's extension gives.
    std::string tone(const std::string& name, unsigned channels = 2) {
        std::filesystem::create_directories(folder);
        const std::string path = (folder / name).string();
        // 4410 frames at 44100 Hz make a tenth of a second; samples interleave channels, so i /
        // channels is the frame index and every channel of a frame gets the same value.
        std::vector<sf::Int16> samples(4410 * channels);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<sf::Int16>(8000 * std::sin(0.05 * double(i / channels)));
        sf::OutputSoundFile out;
        // The extension picks the encoder; the file is finished when out is destroyed at return,
        // before any case loads the path.
        EXPECT_TRUE(out.openFromFile(path, 44100, channels));
        out.write(samples.data(), samples.size());
        return path;
    }

    // A FIFO or a folder in the place of a file.
    std::string special(const std::string& name, bool fifo) {
        std::filesystem::create_directories(folder);
        const std::string path = (folder / name).string();
        // No writer is ever attached: a load that opened the FIFO for reading would block, so the
        // guard has to refuse it by its file type alone.
        if (fifo)
            EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
        else
            std::filesystem::create_directories(path);
        return path;
    }

    // What sf::err() was given since the last call.
    std::string reported() {
        const std::string text = errors.str();
        errors.str({});
        return text;
    }

    // A load's report: nothing, or one line that names the file and gives the reason.
    void expectReport(const std::string& path, bool loaded, const char* reason) {
        // A successful load must leave sf::err() silent; a refusal must be one newline-ended line
        // quoting the path in double quotes and holding the reason.
        const std::string report = reported();
        if (loaded) {
            EXPECT_EQ(report, "");
            return;
        }
        EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
        EXPECT_NE(report.find('"' + path + '"'), std::string::npos) << report;
        EXPECT_NE(report.find(reason), std::string::npos) << report;
    }

    // The process id and test name give each process and test its own folder, so parallel runs
    // never write into each other's files.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("tesmar-asset-guard-" + std::to_string(getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::ostringstream errors;
    std::streambuf* saved = nullptr;
};

// Each path is already written when the cases array is built, since file(), tone() and special()
// run inside its initializers.
struct Case {
    const char* name;
    std::string path;
    bool loads;
    const char* reason = ""; // words of the one-line report
};

// Facts as a decoder's header would state them, with known set so imageFault weighs the numbers
// instead of refusing an unknown format.
ImageFacts declared(std::uint64_t width, std::uint64_t height, unsigned bytesPerPixel = 4,
                    unsigned scans = 1) {
    ImageFacts image;
    image.known = true;
    image.width = width;
    image.height = height;
    image.workingBytesPerPixel = bytesPerPixel;
    image.scans = scans;
    return image;
}

} // namespace

TEST(AssetBudget, ImagesWithinTheTextureSizeAndTheDecodingBudget) {
    struct Row {
        const char* name;
        ImageFacts image;
        const char* reason; // empty: may load
    };
    // The 64 MiB budget at 4 working bytes a pixel: 4096 × 4096 × 4 is exactly 64 MiB and passes,
    // one more row fails; 8 bytes halve the rows, 16 bytes allow 2048 × 2048. The scan limit is
    // not a count alone: 10000 scans of 100 × 100 pass where 17 of 4096 × 4096 fail.
    const Row rows[] = {
        {"unknown format", ImageFacts{}, "not an image"},
        {"the landscape", declared(8192, 337), ""},
        {"wider than a texture", declared(8193, 1), "larger than a texture"},
        {"taller than a texture", declared(1, 8193), "larger than a texture"},
        {"64 MiB of pixels", declared(4096, 4096), ""},
        {"a row more", declared(4096, 4097), "needs more than 64 MiB"},
        {"16-bit PNG, half as many pixels", declared(4096, 2048, 8), ""},
        {"16-bit PNG", declared(4096, 4096, 8), "needs more than 64 MiB"},
        {"HDR", declared(2048, 2048, 16), ""},
        {"HDR, a row more", declared(2048, 2049, 16), "needs more than 64 MiB"},
        {"progressive, 16 scans", declared(4096, 4096, 4, 16), ""},
        {"progressive, 17 scans", declared(4096, 4096, 4, 17), "too much work"},
        {"progressive and small, 10000 scans", declared(100, 100, 4, 10000), ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The texture maximum is given as 8192 here, so 8193 in either direction is refused
        // whatever the graphics card's own limit.
        const std::string fault = imageFault(row.image, 8192);
        if (*row.reason)
            EXPECT_NE(fault.find(row.reason), std::string::npos) << fault;
        else
            EXPECT_EQ(fault, "");
    }
    // The inflated data may reach budget::imageBytes exactly and not one byte more; glyphs may be
    // 256 by 256, and 257 on either side is refused.
    EXPECT_EQ(inflatedFault(budget::imageBytes), "");
    EXPECT_NE(inflatedFault(budget::imageBytes + 1), "");
    EXPECT_EQ(glyphFault(256, 256), "");
    EXPECT_NE(glyphFault(257, 10), "");
    EXPECT_NE(glyphFault(10, 257), "");
}

TEST(AssetBudget, SoundsThatCanBePlayedAndHeld) {
    struct Row {
        const char* name;
        SoundFacts sound;
        std::uint64_t delivered; // by the effect's decoder
        const char* reason;      // from soundFault, then decodedEffectFault
    };
    const std::uint64_t most = budget::effectSamples;
    // Channel counts 1, 2 and 7 pass while 0, 3 and 9 fail; rates pass up to 384000 Hz. A claimed
    // length of 0 counts as unknown, so only the delivered count is judged: 600 mono samples pass,
    // 601 stereo samples leave half a frame.
    const Row rows[] = {
        {"the effect", {1, 44100, 24000}, 24000, ""},
        {"stereo", {2, 44100, 24000}, 24000, ""},
        {"seven channels", {7, 44100, 7000}, 7000, ""},
        {"no channels", {0, 44100, 0}, 0, "0 channels"},
        {"three channels", {3, 44100, 3000}, 3000, "3 channels"},
        {"nine channels", {9, 44100, 9000}, 9000, "9 channels"},
        {"0 Hz", {1, 0, 100}, 100, "sample rate of 0 Hz"},
        {"384000 Hz", {1, 384000, 100}, 100, ""},
        {"384001 Hz", {1, 384001, 100}, 100, "sample rate of 384001 Hz"},
        {"the whole budget", {2, 44100, most}, most, ""},
        {"claims more than the budget", {2, 44100, most + 2}, 0, "more than"},
        {"delivers more than the budget", {2, 44100, 0}, most + 2, "more than"},
        {"holds less than it claims", {1, 44100, 1000}, 600, "holds 600 of the 1000"},
        {"length unknown, holds some", {1, 44100, 0}, 600, ""},
        {"part of a frame at the end", {2, 44100, 0}, 601, "last sample frame is incomplete"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // soundFault judges the header alone; decodedEffectFault runs only when that passes,
        // comparing what the decoder delivered with the claim and the budget, so a row that claims
        // too much fails at the first stage whatever its delivered count.
        std::string fault = soundFault(row.sound);
        if (fault.empty())
            fault = decodedEffectFault(row.sound, row.delivered);
        if (*row.reason)
            EXPECT_NE(fault.find(row.reason), std::string::npos) << fault;
        else
            EXPECT_EQ(fault, "");
    }
    // Whole frames only: 600 stereo samples are 300 frames, 601 leave one sample over.
    EXPECT_EQ(wavFramesFault({2, 44100, 0}, 600), "");
    EXPECT_NE(wavFramesFault({2, 44100, 0}, 601), "");
}

TEST_F(AssetGuard, ImagesOfEveryFormatLoadWithinTheBudgetAndNoOthers) {
    sf::Image picture;
    // A 3 by 2 picture, so a load that succeeds shows as the texture growing from 1 by 1 to 3 by
    // 2.
    picture.create(3, 2, sf::Color(10, 200, 30));
    const auto saved = [&](const std::string& name) {
        std::filesystem::create_directories(folder);
        const std::string path = (folder / name).string();
        EXPECT_TRUE(picture.saveToFile(path));
        return path;
    };
    // One past the actual maximum, so the texture size, not decoding, refuses the wide PNG.
    const unsigned maximum = sf::Texture::getMaximumSize();
    // A 20000 by 20000 BMP is refused for its size first; 8000 × 8000 × 4 bytes is 256 MB, over
    // the decoding budget; the 1 by 1 PNG's 65 MiB and 5 bytes of zeros pass every header check
    // and only their inflated size is refused.
    const Case cases[] = {
        {"PNG", saved("image.png"), true},
        {"BMP", saved("image.bmp"), true},
        {"TGA", saved("image.tga"), true},
        {"JPEG", saved("image.jpg"), true},
        // GIF87a, 3x2, a four-colour table; its one LZW block made by PIL.
        {"GIF",
         file("image.gif", Bytes("GIF87a\x03\0\x02\0\x81\0\0\x0a\xc8\x1e", 16) + Bytes(9, '\0') +
                               Bytes(",\0\0\0\0\x03\0\x02\0\0", 10) +
                               Bytes("\x08\x06\x00\x01\x08\x1c\x18\x10\x00;", 10)),
         true},
        {"PPM", file("image.ppm", "P6\n3 2\n255\n" + Bytes(18, '\x80')), true},
        {"HDR",
         file("image.hdr", "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 2 +X 3\n" + Bytes(24, '\x80')),
         true},
        // Version 1, 3 channels, 2 rows of 3, 8 bits, RGB; no colour data, resources or
        // layers; raw channel planes.
        {"PSD",
         file("image.psd", "8BPS" + Bytes("\0\x01", 2) + Bytes(6, '\0') + Bytes("\0\x03", 2) +
                               bigEndian(2) + bigEndian(3) + Bytes("\0\x08\0\x03", 4) +
                               Bytes(14, '\0') + Bytes(18, '\x80')),
         true},
        {"wider than a texture", file("wide.png", png(maximum + 1, 1)), false,
         "larger than a texture"},
        {"BMP header of 20000x20000, no pixels",
         file("big.bmp", "BM" + littleEndian(54, 4) + littleEndian(0, 4) + littleEndian(54, 4) +
                             littleEndian(40, 4) + littleEndian(20000, 4) + littleEndian(20000, 4) +
                             littleEndian(1, 2) + littleEndian(24, 2) + Bytes(24, '\0')),
         false, "larger than a texture"},
        {"TGA header of 8000x8000, no pixels",
         file("big.tga", Bytes("\0\0\x02", 3) + Bytes(9, '\0') + littleEndian(8000, 2) +
                             littleEndian(8000, 2) + Bytes("\x20\0", 2)),
         false, "needs more than 64 MiB"},
        {"1x1 PNG whose data inflates past the budget",
         file("bomb.png", png(1, 1, deflated(Bytes((std::size_t(65) << 20) + 5, '\0')))), false,
         "inflate to more than 64 MiB"},
        {"not an image", file("text.png", "just some words, no picture"), false, "not an image"},
        {"zero bytes", file("empty.png", ""), false, "not an image"},
        {"folder", special("folder.png", false), false, "not a regular file"},
        {"FIFO", special("fifo.png", true), false, "not a regular file"},
        {"missing", (folder / "missing.png").string(), false, "Unable to open file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sf::Texture texture;
        // A refused load must leave the texture at the 1 by 1 created below; a successful one
        // takes the picture's 3 by 2.
        const sf::Vector2u before = c.loads ? sf::Vector2u(3, 2) : sf::Vector2u(1, 1);
        ASSERT_TRUE(texture.create(1, 1));
        EXPECT_EQ(assets::loadTexture(texture, c.path), c.loads);
        expectReport(c.path, c.loads, c.reason);
        EXPECT_EQ(texture.getSize(), before);
    }
}

TEST_F(AssetGuard, FontsLoadUnlessTheirGlyphsAreEnormous) {
    const Case cases[] = {
        {"the interface's font", "assets/font/Minecraft.ttf", true},
        {"its glyphs grown 64 times", file("huge.ttf", fontWithHugeGlyphs()), false,
         "glyphs of up to"},
        {"not a font", file("text.ttf", "no glyphs in here"), false, "failed to create"},
        {"FIFO", special("fifo.ttf", true), false, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sf::Font font;
        // The character size is given so the guard can weigh glyphs at the size they will be
        // drawn; the font whose glyphs grew 64 times is refused there.
        EXPECT_EQ(assets::loadFont(font, c.path, 16), c.loads);
        expectReport(c.path, c.loads, c.reason);
    }
}

TEST_F(AssetGuard, SoundEffectsLoadWhatTheyHoldWithinTheBudget) {
    // The budget is 16777216 samples: a data chunk claiming 0xFFFFFFF0 bytes of 16-bit samples
    // claims about 2^31, and the FLAC claims 2^35, both over; the 1 MB claim is within budget but
    // holds only 100 samples, so the held-versus-claimed check refuses it.
    const Case cases[] = {
        {"WAV", tone("tone.wav"), true},
        {"Ogg Vorbis", tone("tone.ogg"), true},
        {"FLAC", tone("tone.flac"), true},
        {"8-bit WAV", file("8.wav", wav(100, 100, 22050, 1, 1, 8)), true},
        {"24-bit WAV", file("24.wav", wav(300, 100, 22050, 1, 1, 24)), true},
        {"data chunk claiming 4 GB", file("4gb.wav", wav(0xFFFFFFF0u, 100)), false,
         "more than 16777216 samples"},
        {"data chunk claiming 1 MB in 200 bytes", file("1mb.wav", wav(1 << 20, 100)), false,
         "holds 100 of the 524288 samples"},
        {"FLAC claiming 2^35 samples", file("big.flac", flac(std::uint64_t(1) << 35)), false,
         "more than 16777216 samples"},
        {"stereo, half a frame at the end", file("odd.wav", wav(202, 101, 22050, 2)), false,
         "last sample frame is incomplete"},
        {"0 Hz", file("0hz.wav", wav(200, 100, 0)), false, "sample rate of 0 Hz"},
        {"three channels", file("3ch.wav", wav(300, 150, 22050, 3)), false, "3 channels"},
        {"float samples", file("float.wav", wav(400, 100, 22050, 1, 3, 32)), false,
         "invalid or unsupported file"},
        {"Vorbis setup that divides by zero", file("damaged.ogg", damagedTune()), false,
         "Vorbis decoder cannot be set up"},
        // SFML's reader would divide the data's size by a sample size it never read.
        {"samples before their format", file("late.wav", lateFormat()), false,
         "samples come before a sample format"},
        {"zero bytes", file("empty.wav", ""), false, "Failed to open sound file"},
        {"folder", special("folder.wav", false), false, "not a regular file"},
        {"FIFO", special("fifo.wav", true), false, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sf::SoundBuffer buffer;
        EXPECT_EQ(assets::loadSoundBuffer(buffer, c.path), c.loads);
        expectReport(c.path, c.loads, c.reason);
        // A refused load must leave the buffer empty and a successful one must hold samples, so a
        // load that reports failure yet fills the buffer fails here.
        EXPECT_EQ(buffer.getSampleCount() > 0, c.loads);
    }
}

TEST_F(AssetGuard, TunesOpenUnlessTheyCannotPlayOrLoop) {
    // Unlike an effect, a tune holding fewer bytes than it declares opens: short.wav holds 200
    // bytes, 50 whole stereo frames, while cut.wav holds 202 bytes, 50.5 frames, and is refused
    // for its half frame.
    const Case cases[] = {
        {"WAV", tone("tone.wav"), true},
        {"Ogg Vorbis", tone("tone.ogg"), true},
        {"FLAC", tone("tone.flac"), true},
        {"384000 Hz", file("fast.wav", wav(200, 100, 384000)), true},
        {"WAV cut short at a whole frame", file("short.wav", wav(4000, 100, 22050, 2)), true},
        {"384001 Hz", file("faster.wav", wav(200, 100, 384001)), false, "sample rate of 384001 Hz"},
        {"4294967295 Hz", file("4ghz.wav", wav(200, 100, 0xFFFFFFFFu)), false, "sample rate"},
        {"nine channels", file("9ch.wav", wav(180, 90, 22050, 9)), false, "9 channels"},
        {"WAV missing its last bytes", file("cut.wav", wav(4000, 101, 22050, 2)), false,
         "last sample frame is incomplete"},
        {"Vorbis setup that divides by zero on the loop", file("damaged.ogg", damagedTune()), false,
         "Vorbis decoder cannot be set up"},
        {"zero bytes", file("empty.ogg", ""), false, "Failed to open sound file"},
        {"FIFO", special("fifo.ogg", true), false, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sf::Music music;
        EXPECT_EQ(assets::openMusic(music, c.path), c.loads);
        expectReport(c.path, c.loads, c.reason);
    }
}
