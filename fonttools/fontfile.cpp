/*
 * Turns a Font into the bytes of a font file and back, and packs its palette for the DAC. Writing
 * appends header, palette and glyphs in one pass. Loading runs the same walk twice, first without
 * a Font to check the bytes and then with one to store them, so a bad file stops before the
 * caller's font is touched. A last sweep then blanks the cells that the file does not carry.
 */
#include "fontfile.h"

#include "pc.h"

namespace fonttools {

namespace {

void report(FontFileProgress progress, FontFileStage stage, int index = 0) {
    if (progress) progress(stage, index);
}

// Takes bytes from the front of a file's contents; a take past the end fails.
struct ByteReader {
    // Held by reference, so the bytes must outlive the reader.
    const std::vector<uint8_t>& bytes;
    size_t position = 0;
    bool take(uint8_t& value) {
        if (position >= bytes.size()) return false;
        value = bytes[position++];
        return true;
    }
    bool skip(size_t count) {
        // position never passes the size, so the subtraction cannot wrap, while position + count
        // could overflow.
        if (bytes.size() - position < count) return false;
        position += count;
        return true;
    }
};

bool in_range(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

// Starts from 530 + 65 = 595 bytes for header, palette and width bytes. With height 10 and width 8
// for codes 33 to 96, the widths add up to 42 + 64 * 8 = 554, giving 595 + 5540 = 6135.
size_t font_file_size(const Font& font) {
    size_t size = kGlyphsOffset + kGlyphCount;
    size_t widths = kMaxSide;
    for (int code = kFirstCode + 1; code <= kLastCode; ++code) widths += size_t(font.widths[code]);
    return size + size_t(font.height) * widths;
}

void build_palette_table(Font& font) {
    for (int entry = 0; entry < 256; ++entry) {
        if (entry < kFirstSlot || entry > kLastSlot) {
            font.palette_table[entry] = -1;
            continue;
        }
        // Red 63, green 32, blue 1 packs to 65536 + 8192 + 63 = 73791.
        font.palette_table[entry] = int32_t(font.palette_blue[entry]) * 65536 +
                                    int32_t(font.palette_green[entry]) * 256 + font.palette_red[entry];
    }
}

bool apply_palette_table(const Font& font) {
    int16_t table[256][3];
    for (int entry = 0; entry < 256; ++entry) {
        int32_t value = font.palette_table[entry];
        if (value == -1) {
            table[entry][0] = table[entry][1] = table[entry][2] = -1;
            continue;
        }
        // The limit is 63, 63, 63 in packed form. Nothing has gone to the DAC yet, so returning
        // here leaves it unchanged.
        if (value < 0 || value > 0x3F3F3F) return false;
        table[entry][0] = int16_t(value & 0xFF);
        table[entry][1] = int16_t((value >> 8) & 0xFF);
        table[entry][2] = int16_t((value >> 16) & 0xFF);
    }
    return pc::bios_set_dac_block(table);
}

void write_font_file(std::vector<uint8_t>& out, Font& font, std::string_view version,
                     uint8_t left_colour, uint8_t right_colour, uint8_t current_code,
                     FontFileProgress progress) {
    out.insert(out.end(), kSignature.begin(), kSignature.end());
    // Exactly four bytes go out, to keep the later offsets fixed: "1.0" is padded with a space and
    // a longer text is cut.
    for (size_t i = 0; i < 4; ++i) out.push_back(i < version.size() ? uint8_t(version[i]) : uint8_t(' '));
    out.push_back(']');
    out.push_back(uint8_t(font.height));
    out.push_back(left_colour);
    out.push_back(right_colour);
    out.push_back(current_code);
    report(progress, FontFileStage::header_done);

    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        report(progress, FontFileStage::palette_slot, slot);
        out.push_back(uint8_t(font.palette_red[slot]));
        out.push_back(uint8_t(font.palette_green[slot]));
        out.push_back(uint8_t(font.palette_blue[slot]));
    }
    report(progress, FontFileStage::palette_done);

    // Must come before the loop, which takes the width byte and the column count from this table;
    // font_file_size counts on 42 here too.
    font.widths[kFirstCode] = kMaxSide;
    for (int code = kFirstCode; code <= kLastCode; ++code) {
        report(progress, FontFileStage::glyph, code);
        int width = font.widths[code];
        out.push_back(uint8_t(width));
        const auto& cells = glyph(font, code);
        for (int row = 1; row <= font.height; ++row)
            for (int column = 1; column <= width; ++column) out.push_back(uint8_t(cells[row][column]));
    }
    report(progress, FontFileStage::glyphs_done);
    report(progress, FontFileStage::done);
}

namespace {

// One walk over the file.  Without `font` it only checks the file; with it,
// it stores what it reads and reports its progress.
bool walk_font_file(const std::vector<uint8_t>& bytes, Font* font, FontFileHeader& header,
                    FontFileProgress progress) {
    if (!font) progress = nullptr;
    ByteReader in{bytes};
    if (!in.skip(kVersionOffset)) return false;
    for (char& ch : header.version) {
        uint8_t value;
        if (!in.take(value)) return false;
        ch = char(value);
    }
    report(progress, FontFileStage::version_read);

    uint8_t height, left, right, code;
    // The skipped byte is the "]". The chain runs left to right and stops at the first failed
    // take, so the bytes are read in file order.
    if (!in.skip(1) || !in.take(height) || !in.take(left) || !in.take(right) || !in.take(code)) return false;
    header.height = height;
    header.left_colour = left;
    header.right_colour = right;
    header.current_code = code;
    // The height becomes a row index below, and the glyph arrays end at row 42, so it has to be
    // checked before it is used.
    if (!in_range(height, 1, kMaxSide) || !in_range(left, kFirstSlot, kLastSlot) ||
        !in_range(right, kFirstSlot, kLastSlot) || !in_range(code, kFirstCode, kLastCode))
        return false;
    if (font) font->height = height;

    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        uint8_t red, green, blue;
        if (!in.take(red) || !in.take(green) || !in.take(blue)) return false;
        if (red > kMaxComponent || green > kMaxComponent || blue > kMaxComponent) return false;
        if (!font) continue;
        font->palette_red[slot] = red;
        font->palette_green[slot] = green;
        font->palette_blue[slot] = blue;
    }
    // Built before the report, so a progress callback can already hand the new palette to the DAC.
    if (font) build_palette_table(*font);
    report(progress, FontFileStage::palette_done);

    for (int glyph_code = kFirstCode; glyph_code <= kLastCode; ++glyph_code) {
        report(progress, FontFileStage::glyph, glyph_code);
        uint8_t width;
        if (!in.take(width) || !in_range(width, 1, kMaxSide)) return false;
        if (!font) {
            // Cells may hold any byte value, so the checking walk only needs to know that height x
            // width bytes are there, at most 42 * 42 = 1764.
            if (!in.skip(size_t(height) * width)) return false;
            continue;
        }
        font->widths[glyph_code] = width;
        auto& cells = glyph(*font, glyph_code);
        for (int row = 1; row <= height; ++row)
            for (int column = 1; column <= width; ++column) {
                uint8_t value;
                if (!in.take(value)) return false;
                cells[row][column] = value;
            }
    }
    return true;
}

// Blanks every cell outside each glyph's height x width area.
void blank_outside_glyphs(Font& font, FontFileProgress progress) {
    // The font may still hold cells of a previously loaded one, and the walk overwrites only the
    // height x width part.
    for (int code = kFirstCode; code <= kLastCode; ++code) {
        report(progress, FontFileStage::cleanup_glyph, code);
        auto& cells = glyph(font, code);
        // With height 10 and width 8 this clears rows 11 to 42 in full, and the next loop clears
        // columns 9 to 42 of every row.
        for (int row = font.height + 1; row <= kMaxSide; ++row)
            for (int column = 1; column <= kMaxSide; ++column) cells[row][column] = kBlankSlot;
        for (int row = 1; row <= kMaxSide; ++row)
            for (int column = font.widths[code] + 1; column <= kMaxSide; ++column) cells[row][column] = kBlankSlot;
    }
}

}  // namespace

bool read_font_file(const std::vector<uint8_t>& bytes, Font& font, FontFileHeader& header,
                    FontFileProgress progress) {
    // The whole file is checked before anything is stored, so a failed load
    // changes neither the font nor, through the progress, the DAC.
    if (!walk_font_file(bytes, nullptr, header, nullptr)) return false;
    // The result can be ignored: the same bytes have just passed the same checks.
    walk_font_file(bytes, &font, header, progress);
    report(progress, FontFileStage::glyphs_done);
    // Runs after the storing walk because it needs the new height and widths.
    blank_outside_glyphs(font, progress);
    report(progress, FontFileStage::done);
    return true;
}

}  // namespace fonttools
