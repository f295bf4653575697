// The VORK font file and the in-memory Font of the font tools.
//
// File layout (all numbers single unsigned bytes, every byte value stored
// as it is):
//   0   41  signature "QEL THE ALMIGHTY, MAY HE LIVE FOREVER...["
//   41   4  version text ("1.01" from the editor, "1.00" from the converter)
//   45   1  "]"
//   46   1  glyph height 1..42
//   47   1  left colour 20..179
//   48   1  right colour 20..179
//   49   1  current character code 32..96
//   50 480  FontPalette: red, green, blue 0..63 for slots 20..179
//   530     65 GlyphRecord, codes 32..96: width byte 1..42, then
//           height x width colour slots, rows from the top, each from the left
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fonttools {

constexpr int kFirstCode = 32, kLastCode = 96;       // 65 glyph records
constexpr int kGlyphCount = kLastCode - kFirstCode + 1;
constexpr int kMaxSide = 42;                         // glyph square, rows and columns 1..42
constexpr int kFirstSlot = 20, kLastSlot = 179;      // the font's colour slots
constexpr int kSlotCount = kLastSlot - kFirstSlot + 1;
constexpr int kBlankSlot = 20;
constexpr int kMaxComponent = 63;

constexpr std::string_view kSignature = "QEL THE ALMIGHTY, MAY HE LIVE FOREVER...[";
constexpr size_t kVersionOffset = 41, kHeightOffset = 46;
constexpr size_t kHeaderSize = 50;
constexpr size_t kPaletteOffset = kHeaderSize;
constexpr size_t kPaletteSize = 3 * kSlotCount;      // 480
constexpr size_t kGlyphsOffset = kPaletteOffset + kPaletteSize;   // 530

// The in-memory font.  Every glyph keeps its whole 42 x 42 square, also the
// cells beyond its width and the font's height; the file stores only the
// height x width part.  Index 0 of each pixel dimension is never used.
struct Font {
    int16_t height = 0;                              // 1..42, one for all glyphs
    int16_t widths[kLastCode + 1] = {};              // codes 32..96 used, each 1..42
    int16_t pixels[kGlyphCount + 1][kMaxSide + 1][kMaxSide + 1] = {};  // [code - 31][row][column]
    int16_t palette_red[kLastSlot + 2] = {};         // slots 20..179 used, 0..63
    int16_t palette_green[kLastSlot + 2] = {};
    int16_t palette_blue[kLastSlot + 2] = {};
    // Handed to the DAC in one step: blue << 16 | green << 8 | red for slots
    // 20..179, -1 (leave the entry as it is) everywhere else.
    int32_t palette_table[256] = {};
};

// The editor bytes and version of a FontFileHeader.
struct FontFileHeader {
    char version[4] = {};
    uint8_t height = 0, left_colour = 0, right_colour = 0, current_code = 0;
};

// The glyph square of a character code 32..96.
inline auto& glyph(Font& font, int code) { return font.pixels[code - (kFirstCode - 1)]; }
inline const auto& glyph(const Font& font, int code) { return font.pixels[code - (kFirstCode - 1)]; }

// Size in bytes of the file that write_font_file makes of this font
// (with the map of code 32 at its full width).
size_t font_file_size(const Font& font);

// Fills palette_table from the three component tables.
void build_palette_table(Font& font);

// Hands palette_table to the DAC in one step: checked whole first, then every
// entry other than -1 written.  False (and no entry changed) when a
// component lies outside 0..63.
bool apply_palette_table(const Font& font);

// Points at which the writer and the reader report their progress, so the
// editor can draw its progress strip (index: a slot or a character code).
enum class FontFileStage {
    version_read,       // reader: signature and version taken
    header_done,        // writer: the 50 header bytes are out
    palette_slot,       // writer: before slot `index` is written
    palette_done,       // both: the palette is through (reader: validated, in palette_table)
    glyph,              // both: before the record of code `index`
    glyphs_done,        // both: all 65 records are through
    cleanup_glyph,      // reader: before the cells outside glyph `index` are blanked
    done,
};
using FontFileProgress = void (*)(FontFileStage stage, int index);

// Appends the whole font to `out`: header with the 4-character version and
// the three editor bytes, palette, 65 glyph records.  Sets widths[32] to 42
// first, as both writers do.  Every value is written as its low byte.
void write_font_file(std::vector<uint8_t>& out, Font& font, std::string_view version,
                     uint8_t left_colour, uint8_t right_colour, uint8_t current_code,
                     FontFileProgress progress = nullptr);

// Reads a VORK font file from its bytes into `font` and `header`.  The whole
// file is checked first: a failed read changes nothing in `font` and reports
// no progress (`header` holds what was read before the fault).  Fails on a file too short for what its header and widths
// need, a palette component above 63, a height or width outside 1..42, a
// left or right colour outside 20..179 or a current code outside 32..96.
// On success every cell outside each glyph's height x width area is blank
// (20) and palette_table holds the palette.  Bytes after the last record
// are ignored; the signature, version and "]" are not looked at.
bool read_font_file(const std::vector<uint8_t>& bytes, Font& font, FontFileHeader& header,
                    FontFileProgress progress = nullptr);

}  // namespace fonttools
