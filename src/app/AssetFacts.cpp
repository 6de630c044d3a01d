/*
 * Reads, from asset files, the facts the budget rules weigh, without decoding the files in full.
 * Image sizes come from a private stb_image header reader fed through ifstream callbacks. PNG
 * chunks and JPEG markers are then walked by hand, and PNG pixel data is inflated with zlib only
 * to be counted. WAV chunks are walked as SFML walks them, and Ogg pages are split per chained
 * stream until a trial Vorbis decoder can be set up. Font glyph boxes are measured with FreeType.
 * Each function opens its own stream and holds no state between calls.
 */
#include "app/AssetFacts.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <ogg/ogg.h>
#include <vorbis/codec.h>
#include <zlib.h>

// Only the header reader of stb_image, in a copy of our own: SFML links its own stb_image,
// whose symbols must not meet these. The limit on dimensions is lifted, so that a header
// reports the size it declares and the budget decides.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_MAX_DIMENSIONS 0x7fffffff
#define STBI_NO_LINEAR
#define STBI_FAILURE_USERMSG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {

// Most significant byte first, as PNG stores lengths and sizes: bytes 00 00 01 00 give 256.
std::uint32_t bigEndian32(const unsigned char* bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
           std::uint32_t(bytes[2]) << 8 | std::uint32_t(bytes[3]);
}

// Least significant byte first, built from the last byte back: bytes 10 27 with count 2 give
// 0x2710, which is 10000.
std::uint32_t littleEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

// stb_image reads the header through these.
int readBytes(void* file, char* data, int size) {
    // The opaque pointer is the ifstream handed to stb; at the end of the file fewer bytes than
    // asked are returned.
    auto& in = *static_cast<std::ifstream*>(file);
    in.read(data, size);
    return static_cast<int>(in.gcount());
}
void skipBytes(void* file, int count) {
    auto& in = *static_cast<std::ifstream*>(file);
    // A short read leaves failbit set, under which seekg would not move, so the state is cleared
    // first.
    in.clear();
    in.seekg(count, std::ios::cur);
}
int atEnd(void* file) {
    auto& in = *static_cast<std::ifstream*>(file);
    // peek looks at the next byte without consuming it.
    return in.peek() == std::ifstream::traits_type::eof();
}
const stbi_io_callbacks fileCallbacks = {readBytes, skipBytes, atEnd};

// Bytes of a file one at a time, read in blocks.
class ByteReader {
public:
    // A file that cannot be opened reads as empty: next returns -1 at once.
    explicit ByteReader(const std::string& path) : in(path, std::ios::binary) {}

    int next() {
        // The block is refilled only when used up; -1 means a refill got nothing, so the file is
        // at its end.
        if (at == filled) {
            in.read(block.data(), static_cast<std::streamsize>(block.size()));
            filled = static_cast<std::size_t>(in.gcount());
            at = 0;
            if (filled == 0)
                return -1;
        }
        return static_cast<unsigned char>(block[at++]);
    }

    void skip(std::uint64_t count) {
        // A skip within the buffered bytes only moves the cursor; a longer one seeks past the rest
        // and drops the block so that the next call refills.
        const std::uint64_t buffered = filled - at;
        if (count <= buffered) {
            at += static_cast<std::size_t>(count);
            return;
        }
        in.clear();
        in.seekg(static_cast<std::streamoff>(count - buffered), std::ios::cur);
        at = filled = 0;
    }

private:
    std::ifstream in;
    std::array<char, 1 << 16> block{};
    std::size_t at = 0, filled = 0;
};

// A PNG's chunks: the declared bit depth, and the compressed pixel data.
void readPngChunks(std::ifstream& in, ImageFacts& facts) {
    // stb left the stream anywhere, perhaps at its end, so it is cleared and placed past the
    // 8-byte signature.
    in.clear();
    in.seekg(8);
    unsigned char header[8];
    // Each chunk starts with a 4-byte big-endian length and a 4-byte type; the walk ends when no
    // whole chunk header can be read.
    while (in.read(reinterpret_cast<char*>(header), 8)) {
        const std::uint32_t length = bigEndian32(header);
        const std::string type(reinterpret_cast<char*>(header) + 4, 4);
        if (type == "IHDR") {
            unsigned char ihdr[13];
            if (!in.read(reinterpret_cast<char*>(ihdr), 13))
                return;
            // Byte 8 of IHDR is the bit depth; a 16-bit image is weighed at 8 working bytes per
            // pixel.
            if (ihdr[8] == 16)
                facts.workingBytesPerPixel = 8;
            // Skips any IHDR data past the 13 bytes read, plus the 4-byte checksum; with the usual
            // length of 13 only the checksum is skipped.
            in.seekg(std::streamoff(length) - 13 + 4, std::ios::cur);
            continue;
        }
        // Lengths of all IDAT chunks add up.
        if (type == "IDAT")
            facts.deflatedBytes += length;
        if (type == "IEND")
            return;
        in.seekg(std::streamoff(length) + 4, std::ios::cur); // data and checksum
    }
}

// A JPEG's markers: the scans of a progressive picture. Entropy-coded data follows each
// scan header; in it a marker byte 0xff is followed by 0 or a restart marker.
void readJpegScans(const std::string& path, ImageFacts& facts) {
    // A second stream, read byte by byte with its own buffering.
    ByteReader in(path);
    in.skip(2); // start of image
    bool progressive = false;
    unsigned scans = 0;
    int byte = in.next();
    while (byte >= 0) {
        // Bytes that do not start a marker, including entropy-coded data, are passed one at a
        // time.
        if (byte != 0xff) {
            byte = in.next();
            continue;
        }
        int marker = in.next();
        // Repeated 0xff fill bytes before a marker code are collapsed.
        while (marker == 0xff)
            marker = in.next();
        if (marker < 0 || marker == 0xd9) // end of image
            break;
        if (marker == 0 || (marker >= 0xd0 && marker <= 0xd8) || marker == 0x01) {
            byte = in.next(); // stuffed byte, restart marker or start: no length
            continue;
        }
        // The two-byte big-endian length counts itself, hence length - 2; a length below 2 skips
        // nothing rather than wrapping.
        const int high = in.next(), low = in.next();
        if (low < 0)
            break;
        const int length = high << 8 | low;
        if (marker == 0xc2)
            progressive = true;
        if (marker == 0xda)
            ++scans;
        in.skip(length >= 2 ? length - 2 : 0);
        byte = in.next();
    }
    // Only a progressive picture sets scans, and to at least one even when no scan header was
    // found; otherwise facts.scans is left as it was.
    if (progressive)
        facts.scans = std::max(1u, scans);
}

} // namespace

// status follows links; an error or a missing path gives an empty fault, while a folder, FIFO or
// device gives a fault.
std::string fileFault(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || status.type() == std::filesystem::file_type::not_found)
        return {};
    if (status.type() != std::filesystem::file_type::regular)
        return "not a regular file";
    return {};
}

// known is false, and every other fact left at its default, when stb cannot read the header or
// reports a size of zero.
ImageFacts readImageFacts(const std::string& path) {
    ImageFacts facts;
    std::ifstream in(path, std::ios::binary);
    int width = 0, height = 0, components = 0;
    facts.known = stbi_info_from_callbacks(&fileCallbacks, &in, &width, &height, &components) &&
                  width > 0 && height > 0;
    if (!facts.known)
        return facts;
    facts.width = static_cast<std::uint64_t>(width);
    facts.height = static_cast<std::uint64_t>(height);

    // The header read left the stream mid-file or at its end, so it is cleared and rewound before
    // the signature is read.
    in.clear();
    in.seekg(0);
    unsigned char signature[8] = {};
    in.read(reinterpret_cast<char*>(signature), 8);
    if (signature[0] == 0x89 && signature[1] == 'P' && signature[2] == 'N' && signature[3] == 'G')
        readPngChunks(in, facts);
    // A JPEG is read again, by path, through ByteReader.
    if (signature[0] == 0xff && signature[1] == 0xd8)
        readJpegScans(path, facts);
    if (signature[0] == '#' && signature[1] == '?') {
        in.clear();
        in.seekg(0);
        // A file starting with "#?" counts as float data only when stb confirms it.
        if (stbi_is_hdr_from_callbacks(&fileCallbacks, &in))
            facts.workingBytesPerPixel = 16; // floats, then bytes
    }
    return facts;
}

// Walks the chunks as readPngChunks does, feeding only IDAT data to one zlib stream; 0 when zlib
// cannot be set up. The count overshoots the limit by at most one 64 KiB output block: with a
// limit of 100000, two blocks give 131072 and the walk stops.
std::uint64_t inflatedPngBytes(const std::string& path, std::uint64_t limit) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(8);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return 0;
    std::vector<unsigned char> input(1 << 16), output(1 << 16);
    std::uint64_t inflated = 0;
    int status = Z_OK;
    unsigned char header[8];
    // Ends too on any status but Z_OK: Z_STREAM_END after the last data, or an error on damaged
    // data, returning the count so far.
    while (status == Z_OK && inflated <= limit && in.read(reinterpret_cast<char*>(header), 8)) {
        std::uint64_t left = bigEndian32(header);
        if (std::string(reinterpret_cast<char*>(header) + 4, 4) != "IDAT") {
            in.seekg(static_cast<std::streamoff>(left) + 4, std::ios::cur);
            continue;
        }
        while (status == Z_OK && left > 0 && inflated <= limit) {
            in.read(reinterpret_cast<char*>(input.data()),
                    static_cast<std::streamsize>(std::min<std::uint64_t>(left, input.size())));
            const auto got = static_cast<uInt>(in.gcount());
            // Nothing read means the file ended inside the chunk.
            if (got == 0)
                break;
            left -= got;
            stream.next_in = input.data();
            stream.avail_in = got;
            // Inflated output is thrown away and only counted; the inner loop drains until inflate
            // leaves output room, meaning it has taken all the input it can.
            do {
                stream.next_out = output.data();
                stream.avail_out = static_cast<uInt>(output.size());
                status = inflate(&stream, Z_NO_FLUSH);
                inflated += output.size() - stream.avail_out;
            } while (status == Z_OK && stream.avail_out == 0 && inflated <= limit);
        }
        // Skips what the chunk still holds, when counting stopped early, and its checksum, so the
        // next read lands on a chunk header.
        in.seekg(static_cast<std::streamoff>(left) + 4, std::ios::cur);
    }
    // Reached on every path after a successful inflateInit.
    inflateEnd(&stream);
    return inflated;
}

WavLayout readWavLayout(const std::string& path) {
    WavLayout layout;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // A failed open makes tellg -1, which becomes a size of 0.
    const auto size = static_cast<std::uint64_t>(std::max<std::streamoff>(0, in.tellg()));
    in.seekg(0);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) ||
        std::string(reinterpret_cast<char*>(riff), 4) != "RIFF" ||
        std::string(reinterpret_cast<char*>(riff) + 8, 4) != "WAVE")
        return layout;
    layout.wav = true;
    // As SFML walks them: chunks one after the other, with no padding byte after an odd
    // size, until the format (which SFML may refuse) and the data.
    unsigned bytesPerSample = 0;
    unsigned char header[8];
    while (in.read(reinterpret_cast<char*>(header), 8)) {
        const std::uint32_t length = littleEndian(header + 4, 4);
        const std::string type(reinterpret_cast<char*>(header), 4);
        // Offset of the chunk's data, used to find the next chunk and to cut the data chunk at the
        // end of the file.
        const std::streamoff start = in.tellg();
        if (type == "fmt ") {
            unsigned char format[16];
            if (!in.read(reinterpret_cast<char*>(format), 16))
                return layout;
            // The format tag is at byte 0 of the format chunk, and the bits per sample at byte 14.
            const std::uint32_t tag = littleEndian(format, 2);
            const std::uint32_t bits = littleEndian(format + 14, 2);
            if ((tag != 1 && tag != 0xfffe) ||
                (bits != 8 && bits != 16 && bits != 24 && bits != 32))
                return layout; // SFML stops here and reports the format itself
            bytesPerSample = bits / 8;
        } else if (type == "data") {
            // Example: a data chunk at offset 44 claiming 1000000 bytes in a 5044-byte file of
            // 16-bit samples holds min(1000000, 5000) / 2 = 2500 samples.
            layout.samplesBeforeFormat = bytesPerSample == 0;
            if (bytesPerSample != 0)
                layout.samplesHeld =
                    std::min<std::uint64_t>(length, size - static_cast<std::uint64_t>(start)) /
                    bytesPerSample;
            return layout;
        }
        in.seekg(start + std::streamoff(length));
    }
    return layout;
}

namespace {

// One chained stream of an Ogg file, up to its three Vorbis headers.
struct VorbisStream {
    // Owns the Ogg and Vorbis state: set up in the constructor and cleared in the destructor, so
    // copies are deleted to keep it from being cleared twice.
    ogg_stream_state stream{};
    vorbis_info info{};
    vorbis_comment comment{};
    int headers = 0;      // read so far
    bool settled = false; // set up, or not Vorbis: nothing more to look at

    explicit VorbisStream(int serial) {
        ogg_stream_init(&stream, serial);
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~VorbisStream() {
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
        ogg_stream_clear(&stream);
    }
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    // Feeds a page; true once the decoder failed to set up.
    bool failsOn(ogg_page& page) {
        if (settled)
            return false;
        ogg_stream_pagein(&stream, &page);
        ogg_packet packet;
        // Only the first three packets go to the header reader; a page may carry several of them,
        // or just part of one.
        while (headers < 3 && ogg_stream_packetout(&stream, &packet) == 1) {
            if (vorbis_synthesis_headerin(&info, &comment, &packet) != 0) {
                settled = true; // not Vorbis, or headers that SFML's reader refuses itself
                return false;
            }
            ++headers;
        }
        // With fewer than three headers so far, the stream waits for its later pages.
        if (headers < 3)
            return false;
        settled = true;
        vorbis_dsp_state decoder;
        // A trial decoder is set up once, with all three headers; a non-zero result is the fault
        // sought.
        if (vorbis_synthesis_init(&decoder, &info) != 0)
            return true;
        vorbis_dsp_clear(&decoder);
        return false;
    }
};

} // namespace

std::string vorbisSetupFault(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char capture[4] = {};
    if (!in.read(capture, 4) || std::string(capture, 4) != "OggS")
        return {}; // not an Ogg file: nothing of it is read further
    in.seekg(0);
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    // Streams are keyed by serial; a new beginning-of-stream page replaces any stream of that
    // serial, and pages whose serial began no stream are ignored.
    std::map<int, std::unique_ptr<VorbisStream>> streams;
    std::string fault;
    constexpr long blockSize = 1 << 16;
    // Reads 64 KiB blocks into the sync buffer until a fault is found or a read fails at the end
    // of the file; the last, short block is still handed over.
    while (fault.empty() && in) {
        char* block = ogg_sync_buffer(&sync, blockSize);
        in.read(block, blockSize);
        ogg_sync_wrote(&sync, static_cast<long>(in.gcount()));
        ogg_page page;
        while (fault.empty() && ogg_sync_pageout(&sync, &page) == 1) {
            const int serial = ogg_page_serialno(&page);
            if (ogg_page_bos(&page))
                streams[serial] = std::make_unique<VorbisStream>(serial);
            const auto stream = streams.find(serial);
            if (stream != streams.end() && stream->second->failsOn(page))
                fault = "its Vorbis decoder cannot be set up (damaged codebooks)";
        }
    }
    // The per-stream states are freed by their unique_ptrs on return.
    ogg_sync_clear(&sync);
    return fault;
}

namespace {

// FreeType's 26.6 fixed point, rounded up to whole pixels; outlines that would not fit an
// int are as good as endless.
int pixels(FT_Pos distance) {
    // Rounds up: 64 units make 1 px and 65 make 2. The cap at 2^30 keeps any distance within an
    // int.
    return static_cast<int>(std::min<FT_Pos>((distance + 63) / 64, 1 << 30));
}

} // namespace

// nullopt when FreeType cannot start; otherwise an extent, zero in both fields when no printable
// character has an outline glyph.
std::optional<GlyphExtent> largestGlyph(const std::string& path, unsigned characterSize) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return std::nullopt;
    FT_Face face = nullptr;
    std::optional<GlyphExtent> extent;
    if (FT_New_Face(library, path.c_str(), 0, &face) == 0 &&
        FT_Set_Pixel_Sizes(face, 0, characterSize) == 0) {
        extent = GlyphExtent{};
        // From ' ' to '~', the 95 printable ASCII characters.
        for (FT_ULong character = ' '; character <= '~'; ++character) {
            const FT_UInt index = FT_Get_Char_Index(face, character);
            // Missing glyphs, glyphs that fail to load and glyphs with no outline are passed over;
            // the glyphs are measured unhinted and from outlines, not embedded bitmaps.
            if (index == 0 ||
                FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0 ||
                face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
                continue;
            FT_BBox box;
            // The control box takes in every outline point, control points too, so it may be
            // larger than the drawn shape.
            FT_Outline_Get_CBox(&face->glyph->outline, &box);
            extent->widest = std::max(extent->widest, pixels(box.xMax - box.xMin));
            extent->tallest = std::max(extent->tallest, pixels(box.yMax - box.yMin));
        }
    }
    // The face is freed only if it was made, the library in every case.
    if (face)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return extent;
}
