// The help page and the actual-size preview.
#include "vork_fixture.h"

#include <gtest/gtest.h>

using namespace vork_test;
using vork::ed;
using vork::font;

namespace {

// Gives glyph `code` a width and fills its square with one colour.
void solid_glyph(int code, int width, int colour) {
    font().widths[code] = int16_t(width);
    for (auto& row : glyph(font(), code))
        for (auto& cell : row) cell = int16_t(colour);
}

pc::headless::Result run_preview(const std::string& script, int width = 15, int height = 15) {
    return run_routine([=] {
        blank_font(width, height);
        vork::switch_to_drawing_screen();
        vork::preview_font();
    }, script);
}

TEST(Preview, SheetPagesWaitForAKeyEach) {
    // Height 15, width 15: one page of rows of 20.  Height and widths 42:
    // rows of 7 and 4 rows a page, so two page waits before the last wait.
    struct Case { int size; int keys; };
    for (const Case c : {Case{15, 1}, Case{42, 3}}) {
        SCOPED_TRACE(c.size);
        std::string keys;
        for (int i = 0; i < c.keys - 1; ++i) keys += "key Space\nwait input\n";
        auto short_run = run_preview(keys, c.size, c.size);
        EXPECT_EQ(short_run.status, pc::headless::kScriptRanOut);
        EXPECT_EQ(short_run.row_text(0).find("Enter text"), std::string::npos);
        auto full_run = run_preview(keys + "key Space\nwait input\ncapture prompt\nkey Enter\n", c.size, c.size);
        EXPECT_EQ(full_run.status, 0) << full_run.err;
        ASSERT_EQ(full_run.captures.size(), 1u);
        EXPECT_EQ(full_run.captures[0].row_text(0).substr(0, 36), "Enter text to show; NO COMMAS, use |");
    }
}

TEST(Preview, SheetShowsGlyphsAtActualSizeSideBySide) {
    auto r = run_routine([] {
        blank_font(15, 15);
        vork::switch_to_drawing_screen();
        solid_glyph(33, 15, 40);
        solid_glyph(34, 15, 41);
        solid_glyph(53, 15, 42);   // the first glyph of the second row
        vork::preview_font();
    }, "wait input\ncapture sheet\nkey Space\nkey Enter\n");
    ASSERT_EQ(r.captures.size(), 1u);
    const auto& sheet = r.captures[0];
    // Pixel (y, x), both from 1, at (ox + 1 + x, oy + 1 + y); the pen from (1, 1).
    EXPECT_EQ(sheet.pixel(3, 3), 40);
    EXPECT_EQ(sheet.pixel(17, 17), 40);
    EXPECT_EQ(sheet.pixel(18, 3), 41);
    EXPECT_EQ(sheet.pixel(3, 19), 42);     // rows are height + 1 apart
    EXPECT_EQ(sheet.pixel(2, 2), 0);
    EXPECT_EQ(sheet.pixel(3, 18), 0);
    EXPECT_EQ(sheet.pixel(37, 3), 20);     // blank pixels show in slot 20
}

// Width 17: after 17 glyphs the pen stands at 290, which does not pass
// 290, so the 18th glyph still ends the first row.
TEST(Preview, SheetRowWrapsOnlyOnceThePenPasses290) {
    auto r = run_routine([] {
        blank_font(17, 15);
        vork::switch_to_drawing_screen();
        solid_glyph(33 + 17, 17, 43);
        solid_glyph(33 + 18, 17, 44);
        vork::preview_font();
    }, "wait input\ncapture sheet\nkey Space\nkey Enter\n");
    ASSERT_EQ(r.captures.size(), 1u);
    const auto& sheet = r.captures[0];
    EXPECT_EQ(sheet.pixel(290 + 1 + 1, 3), 43);
    EXPECT_EQ(sheet.pixel(290 + 1 + 17, 17), 43);
    EXPECT_EQ(sheet.pixel(3, 19), 44);
}

TEST(Preview, TypedTextIsSetInTheFont) {
    auto r = run_routine([] {
        blank_font(5, 2);
        vork::switch_to_drawing_screen();
        solid_glyph('A', 3, 40);
        solid_glyph(',', 2, 41);
        solid_glyph('B', 4, 42);
        solid_glyph('C', 5, 43);
        vork::preview_font();
        // (61 glyphs of 5, then 3 + 2 + 4 + 5) / 64
        EXPECT_EQ(vork::state.space_width, 4);
        EXPECT_EQ(vork::state.preview_text, "a,b  c{");
        EXPECT_EQ(ed().key, "\x1B");
    }, "key Space\nline a|b  c{\nwait input\ncapture text\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.captures.size(), 1u);
    const auto& text = r.captures[0];
    EXPECT_EQ(text.dac[0], (std::array<uint8_t, 3>{0, 0, 0}));
    // Pen from (1, 1); pixel (y, x) at (ox + x, oy + y).
    EXPECT_EQ(text.pixel(2, 2), 40);
    EXPECT_EQ(text.pixel(4, 3), 40);
    EXPECT_EQ(text.pixel(5, 2), 41);       // "|" became the comma
    EXPECT_EQ(text.pixel(7, 2), 42);
    EXPECT_EQ(text.pixel(10, 2), 42);
    EXPECT_EQ(text.pixel(11, 2), 0);       // two blanks: twice space_width
    EXPECT_EQ(text.pixel(18, 2), 0);
    EXPECT_EQ(text.pixel(19, 2), 43);
    EXPECT_EQ(text.pixel(23, 3), 43);
    EXPECT_EQ(text.pixel(24, 2), 0);       // "{" has no glyph and is skipped
    // Leaving restores UI colour 0.
    EXPECT_EQ(r.dac[0], (std::array<uint8_t, 3>{30, 30, 30}));
}

TEST(Preview, LongTextWrapsThreePixelsBelowTheLine) {
    auto r = run_routine([] {
        blank_font(10, 4);
        vork::switch_to_drawing_screen();
        for (int code = 33; code <= 96; ++code) solid_glyph(code, 10, 50);
        solid_glyph('Z', 10, 51);
        vork::preview_font();
    }, "key Space\nline " + std::string(27, 'a') + "zz\nwait input\ncapture text\nkey Esc\n");
    ASSERT_EQ(r.captures.size(), 1u);
    // After 28 glyphs the pen is at 281, and 281 + 42 passes 315: the 29th
    // glyph starts the next line at (1, 1 + 4 + 3).
    EXPECT_EQ(r.captures[0].pixel(280, 2), 51);
    EXPECT_EQ(r.captures[0].pixel(290, 2), 0);
    EXPECT_EQ(r.captures[0].pixel(2, 9), 51);
}

TEST(Preview, AnEmptyLineEndsThePreviewAtOnce) {
    auto r = run_preview("key Space\nkey Enter\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(vork::state.preview_text, "");
    EXPECT_EQ(vork::ed().key, " ");
}

TEST(Help, PageListsTheKeysUnderTheTitleLine) {
    auto r = run_routine([] {
        blank_font(5, 5);
        vork::switch_to_drawing_screen();
        vork::close_curtain();
        vork::show_help();
        EXPECT_EQ(ed().key, "\x1B");
    }, "wait input\ncapture help\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.captures.size(), 1u);
    const auto& help = r.captures[0];
    EXPECT_EQ(help.mode, 2);
    EXPECT_EQ(help.row_text(0).substr(0, 3), "THE");
    struct Line { int row; std::string text; };
    const Line lines[] = {
        {1, "  UP/DOWN: change -*left*- color"},
        {3, "\xDA\xC4" "B: Box-drawing mode"},
        {7, "\xC3\xC4" "Z: apply the ARRAYSHADE tool to the current letter"},
        {8, "\xC0\xC4" "W: apply the ARRAYSHADE tool to all pixels of the left color"},
        {17, "  F1: help             C: clear this letter"},
        {21, "  F10: quit            I: turn the grid on/off"},
        {22, std::string(23, ' ') + "&: SAVE AS TARGA-256"},
    };
    for (const Line& line : lines) EXPECT_EQ(help.row_text(line.row).substr(0, line.text.size()), line.text);
    // The second entries of lines 17..21 start at column 24.
    const std::string second = "CKFGI";
    for (int i = 0; i < 5; ++i) EXPECT_EQ(help.row_text(17 + i)[23], second[size_t(i)]);
    EXPECT_EQ(help.row_text(23).find_first_not_of(' '), std::string::npos);
    // Back on the drawing screen with the font's palette.
    EXPECT_EQ(r.mode, 0x13);
    EXPECT_EQ(r.dac[100], (std::array<uint8_t, 3>{36, 1, 0}));
}

TEST(Help, CurtainClosesTheScreenInColourThree) {
    auto r = run_routine([] {
        vork::switch_to_drawing_screen();
        vork::close_curtain();
    });
    for (int x : {0, 159, 160, 161, 319}) EXPECT_EQ(r.pixel(x, 100), 3) << x;
}

}  // namespace
