#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/AssetBudget.h"

// Reading, from the files themselves, the facts the budget rules weigh. Each reads no
// more of a file than the file holds, and only as much as its rule needs: the work is
// bounded by the file's size, and by the budget where a count could run on.

// Why the file cannot be read like a file: a folder, a FIFO or a device at the path,
// where SFML's decoders would fail in their own ways or wait for good. Empty for a
// regular file, and for a missing one, which SFML reports itself.
std::string fileFault(const std::string& path);

// The image's format and declared size as the image decoder reads them, and what else
// its rules weigh (PNG's compressed data, a progressive JPEG's scans).
ImageFacts readImageFacts(const std::string& path);

// The bytes a PNG's compressed pixel data inflates to; the count stops once past limit.
std::uint64_t inflatedPngBytes(const std::string& path, std::uint64_t limit);

// A WAV file's chunks as SFML's reader walks them, up to the data chunk.
struct WavLayout {
    bool wav = false;                 // RIFF WAVE, which SFML hands to its WAV reader
    bool samplesBeforeFormat = false; // a data chunk came before any usable format chunk
    std::uint64_t samplesHeld = 0;    // the data chunk's samples, cut at the end of the file
};
WavLayout readWavLayout(const std::string& path);

// An Ogg Vorbis file whose decoder cannot be set up for one of its chained streams.
// libvorbis leaves such a decoder half made; setting it up again (as the looping tune
// does when it seeks back to its start) divides by zero on the half. Empty for any other
// file.
std::string vorbisSetupFault(const std::string& path);

// The widest and tallest glyph, in pixels at the given character size, among the
// printable ASCII characters of a font; empty when FreeType cannot open it.
struct GlyphExtent {
    int widest = 0;  // px
    int tallest = 0; // px
};
std::optional<GlyphExtent> largestGlyph(const std::string& path, unsigned characterSize);
