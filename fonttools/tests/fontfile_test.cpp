/*
 * Checks the font file writer and reader against each other and against fixed byte offsets. Most
 * tests build a font with blank_font, turn it into bytes and load those into a fresh Font.
 * Together they cover the layout, exact round trips, blanking around glyphs, refusal of damaged
 * files and the header values the converter writes. A last test checks the editor's credit text.
 */
#include "fontfile.h"
#include "font_files.h"
#include "title.h"

#include <gtest/gtest.h>

#include <memory>

using namespace fonttools;
using font_test::blank_font;

namespace {

// The default header values differ from one another, so swapped fields would show up in the layout
// test.
std::vector<uint8_t> saved(Font& font, uint8_t left = 179, uint8_t right = 20, uint8_t code = 65) {
    std::vector<uint8_t> bytes;
    write_font_file(bytes, font, "1.01", left, right, code);
    return bytes;
}

// A plain counter, because count_progress is passed as a callback without any context; reset it
// before each load that is checked.
int progress_reports = 0;
void count_progress(FontFileStage, int) { ++progress_reports; }

}  // namespace

TEST(FontFile, NewFifteenByFifteenLayout) {
    auto font = blank_font(15, 15);
    auto bytes = saved(*font);
    // 595 is 530 bytes of header and palette plus 65 width bytes. Each of the 15 rows then takes
    // 42 cells for code 32 and 64 * 15 = 960 for the others, 1002 in all.
    ASSERT_EQ(bytes.size(), 595u + 15u * 1002u);
    EXPECT_EQ(font_file_size(*font), bytes.size());
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 41), std::string(kSignature));
    EXPECT_EQ(std::string(bytes.begin() + 41, bytes.begin() + 46), "1.01]");
    EXPECT_EQ(bytes[46], 15);
    EXPECT_EQ(bytes[47], 179);
    EXPECT_EQ(bytes[48], 20);
    EXPECT_EQ(bytes[49], 65);
    // Offset 50 + 9 + 2 = 61, holding 161 % 64 = 33.
    EXPECT_EQ(bytes[50 + 3 * (23 - 20) + 2], (23 * 7) % 64);   // blue of slot 23
    // blank_font asked for width 15, yet code 32 is stored 42 wide.
    EXPECT_EQ(bytes[530], 42);                                 // the map of code 32
    // The first ordinary record starts at 1161, and each takes one width byte and 225 cells. After
    // 64 of them the offset is 15625, the whole file.
    size_t second = 530 + 1 + 15 * 42;
    for (int code = 33; code <= 96; ++code, second += 1 + 225) EXPECT_EQ(bytes[second], 15) << code;
    EXPECT_EQ(second, bytes.size());
}

TEST(FontFile, EveryByteValueRoundTrips) {
    auto font = blank_font(3, 2);
    // 10, 13 and 26 are line feed, carriage return and Ctrl-Z, the values that text-mode file
    // handling may change or take as the end. They are placed in both palette and glyphs.
    font->palette_red[26] = 26;
    font->palette_green[21] = 10;
    font->palette_blue[22] = 13;
    glyph(*font, 65)[1][1] = 26;
    glyph(*font, 65)[2][3] = 10;
    glyph(*font, 66)[1][2] = 13;
    glyph(*font, 67)[2][1] = 255;      // kept as it is, outside the slots
    auto bytes = saved(*font);
    auto back = std::make_unique<Font>();
    FontFileHeader header;
    ASSERT_TRUE(read_font_file(bytes, *back, header));
    EXPECT_EQ(std::string(header.version, 4), "1.01");
    EXPECT_EQ(back->palette_red[26], 26);
    EXPECT_EQ(back->palette_green[21], 10);
    EXPECT_EQ(back->palette_blue[22], 13);
    EXPECT_EQ(glyph(*back, 65)[1][1], 26);
    EXPECT_EQ(glyph(*back, 65)[2][3], 10);
    EXPECT_EQ(glyph(*back, 66)[1][2], 13);
    EXPECT_EQ(glyph(*back, 67)[2][1], 255);
    // The table packs blue, green and red from high to low: levels 54, 14 and 26 give 3542554.
    // Entries on either side of slots 20..179 hold -1.
    EXPECT_EQ(back->palette_table[26], (26 * 7 % 64) * 65536 + (26 * 3 % 64) * 256 + 26);
    EXPECT_EQ(back->palette_table[19], -1);
    EXPECT_EQ(back->palette_table[180], -1);
    std::vector<uint8_t> again;
    write_font_file(again, *back, "1.01", header.left_colour, header.right_colour, header.current_code);
    // Saving again with the loaded header values compares every byte, header included.
    EXPECT_EQ(again, bytes);
}

TEST(FontFile, CellsOutsideEachGlyphAreBlankAfterALoad) {
    auto font = blank_font(5, 4);
    // Fills the whole square, so values outside the 4 rows and the glyph's width must be dropped
    // by the save.
    for (int code = kFirstCode; code <= kLastCode; ++code)
        for (auto& row : glyph(*font, code))
            for (auto& cell : row) cell = 77;
    font->widths[70] = 2;
    auto bytes = saved(*font);
    auto back = std::make_unique<Font>();
    // Leftover values from an earlier font must be overwritten by the load, not just left at zero.
    for (auto& row : glyph(*back, 70))
        for (auto& cell : row) cell = 99;
    FontFileHeader header;
    ASSERT_TRUE(read_font_file(bytes, *back, header));
    for (int code = kFirstCode; code <= kLastCode; ++code)
        for (int row = 1; row <= kMaxSide; ++row)
            for (int column = 1; column <= kMaxSide; ++column) {
                bool inside = row <= 4 && column <= back->widths[code];
                ASSERT_EQ(glyph(*back, code)[row][column], inside ? 77 : kBlankSlot) << code << " " << row << " " << column;
            }
}

TEST(FontFile, MalformedFilesFail) {
    // The height must be 3, because malformed_fonts works out the offset of the second record from
    // it.
    auto font = blank_font(4, 3);
    for (const auto& bad : font_test::malformed_fonts(saved(*font))) {
        auto back = std::make_unique<Font>();
        // These two marks would be overwritten by a load that stored anything before refusing the
        // file.
        back->palette_red[20] = 33;
        glyph(*back, 33)[1][1] = 44;
        FontFileHeader header;
        progress_reports = 0;
        EXPECT_FALSE(read_font_file(bad.bytes, *back, header, count_progress)) << bad.what;
        // No report at all means that the file is checked in full before loading begins.
        EXPECT_EQ(progress_reports, 0) << bad.what;
        EXPECT_EQ(back->palette_red[20], 33) << bad.what << ": nothing is stored";
        EXPECT_EQ(glyph(*back, 33)[1][1], 44) << bad.what;
    }
    auto longer = saved(*font);
    longer.push_back(7);
    auto back = std::make_unique<Font>();
    FontFileHeader header;
    EXPECT_TRUE(read_font_file(longer, *back, header)) << "bytes after the last record are ignored";
}

TEST(FontFile, ConverterHeaderAndVersion) {
    auto font = blank_font(1, 1);
    std::vector<uint8_t> bytes;
    // The same version and colour numbers that quarmel passes when it writes its font.
    write_font_file(bytes, *font, "1.00", 20, 179, 65);
    // With height 1 the cells are 42 for code 32 and one for each of the other 64 codes, 106 in
    // all.
    EXPECT_EQ(bytes.size(), 595u + 106u);
    auto back = std::make_unique<Font>();
    FontFileHeader header;
    ASSERT_TRUE(read_font_file(bytes, *back, header));
    EXPECT_EQ(std::string(header.version, 4), "1.00");
    EXPECT_EQ(header.left_colour, 20);
    EXPECT_EQ(header.right_colour, 179);
    EXPECT_EQ(header.current_code, 65);
}

TEST(TitleLine, EditorCreditMakesSeventyNineCharacters) {
    EXPECT_EQ(kEditorCredit.size(), 29u);
    // Cast because a plain char may be signed, in which case this byte would compare as -2.
    EXPECT_EQ(uint8_t(kEditorCredit[16]), 254);
}
