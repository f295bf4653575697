// The editor on the headless host: whole runs from scripts, and single
// routines run inside a small program of their own.
#include "vork_fixture.h"

#include <gtest/gtest.h>

using namespace vork;
using namespace vork_test;

namespace {

// The casts are required because a braced list refuses the narrowing from int to uint8_t. The
// levels compared below stay within 0..63, the range of a VGA DAC register.
std::array<uint8_t, 3> rgb(int r, int g, int b) { return {uint8_t(r), uint8_t(g), uint8_t(b)}; }

TEST(VorkPick, WaitInputWaitsWhereTheEditorLooksOnlyAtTheMouse) {
    // P outlines the glyph in colour 13 and waits for a click on it; the
    // click picks and the outline is drawn in 7 again.
    auto r = run_vork(new_font() + "key P\nwait input\ncapture pick\n" + at(110, 5) +
                      "click left\nwait input\ncapture picked\n" + kQuit);
    EXPECT_EQ(r.status, 0) << r.err;
    // ASSERT leaves the test when a capture is absent; with EXPECT the indexing below would go on
    // and read past the end of captures.
    ASSERT_EQ(r.captures.size(), 2u);
    // (100, 0) is the corner of the frame, one pixel up and left of the first grid crossing at
    // (101, 1).
    EXPECT_EQ(r.captures[0].pixel(100, 0), 13);
    EXPECT_EQ(r.captures[1].pixel(100, 0), 7);
}

}  // namespace

TEST(VorkStart, TitleLineAndQuestionScreen) {
    // No F10 is sent, so the script does not bring the program to its normal end. Only the capture
    // taken on the way is checked, not the status.
    auto r = pc::headless::run(vork::program, "key Space\nwait input\ncapture question\nkey n\n");
    ASSERT_EQ(r.captures.size(), 1u);
    const auto& q = r.captures[0];
    std::string title = q.row_text(0);
    EXPECT_EQ(title.substr(0, 26), "THE Marrowgate FONT EDITOR");
    // The pieces add up to 26 + 14 + 9 + 29 + 1 = 79 characters, which stays inside an 80-column
    // row. Characters 16 and 17 bracket the credit at columns 48 and 78.
    EXPECT_EQ(title.find_last_not_of(' '), 78u) << "79 characters";
    EXPECT_EQ(uint8_t(title[48]), 16);
    EXPECT_EQ(uint8_t(title[78]), 17);
    // Column 4 is the first letter after "THE ". The mask drops the background half of the
    // attribute.
    EXPECT_EQ(q.cell(0, 4).attr & 0x0F, 6);    // " Marrowgate " in brown
    EXPECT_EQ(q.cell(0, 50).attr & 0x0F, 8);   // the credit in dark grey
    EXPECT_EQ(q.row_text(1).find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(q.row_text(9).substr(0, 40), "Load a font from disk or begin a New one");
}

TEST(VorkStart, StartScreenGoesOnAtAMouseClick) {
    auto r = pc::headless::run(vork::program, "wait input\nclick left\nwait 5 keytests\nwait input\ncapture question\n");
    ASSERT_EQ(r.captures.size(), 1u);
    EXPECT_EQ(r.captures[0].row_text(9).substr(0, 4), "Load");
}

TEST(VorkNewFont, SizePrompts) {
    struct Case { const char* width; const char* height; int expect_width, expect_height; };
    // Sizes are held within 1..42, so 99 gives 42 and -5 gives 1, but an empty line and 0 both
    // give 15. The width "abc\nline 10" adds a second line command to the script: the first answer
    // is refused and the 10 is taken.
    const Case cases[] = {
        {"", "", 15, 15}, {"0", "0", 15, 15}, {"99", "-5", 42, 1}, {"43", "7", 42, 7}, {"1", "42", 1, 42},
        {"abc\nline 10", "20", 10, 20},
    };
    for (const Case& c : cases) {
        auto r = run_vork(new_font(c.width, c.height) + kQuit);
        EXPECT_EQ(r.status, 0) << r.err;
        // font() and ed() read module-wide state, which is reset when the program starts and not
        // when it ends. The values left by a run can therefore be checked until the next run
        // begins.
        EXPECT_EQ(font().height, c.expect_height) << c.width;
        for (int code = 33; code <= 96; ++code) ASSERT_EQ(font().widths[code], c.expect_width) << c.width;
        // Code 32 holds the ARRAYSHADE map and keeps the full width of 42 whatever was typed, so
        // the loop above starts at 33.
        EXPECT_EQ(font().widths[32], 42);
        EXPECT_EQ(ed().current_code, 65);
        EXPECT_EQ(ed().left_colour, 179);
        EXPECT_EQ(ed().right_colour, 20);
        EXPECT_EQ(r.mode, 2) << "F10 leaves on the font tools' text screen";
    }
    // The run is written out in full because the capture must fall between the refused answer and
    // the next one. The two empty lines then answer width and height.
    auto r = pc::headless::run(vork::program, "key Space\nkey n\nline abc\nwait input\ncapture redo\nline\nline\nkey F10\n");
    ASSERT_EQ(r.captures.size(), 1u);
    EXPECT_NE(r.captures[0].screen.find("Redo from start"), std::string::npos);
    // Blanking must cover the whole 42 x 42 square of each code, 32 included, and not just the 15
    // x 15 cells in use. Rows and columns count from 1.
    for (int code = 32; code <= 96; ++code)
        for (int row = 1; row <= 42; ++row)
            for (int column = 1; column <= 42; ++column)
                ASSERT_EQ(fonttools::glyph(font(), code)[row][column], 20);
}

TEST(VorkNewFont, DefaultRampsAndUiColours) {
    auto r = run_vork(new_font() + kQuit);
    EXPECT_EQ(r.dac[0], rgb(30, 30, 30));
    EXPECT_EQ(r.dac[1], rgb(15, 15, 15));
    EXPECT_EQ(r.dac[6], rgb(0, 44, 0));
    EXPECT_EQ(r.dac[8], rgb(15, 15, 15));
    struct Slot { int slot; std::array<uint8_t, 3> colour; };
    const Slot slots[] = {
        {20, rgb(0, 0, 0)}, {29, rgb(0, 56, 56)}, {24, rgb(0, 25, 25)}, {90, rgb(56, 56, 0)},
        {99, rgb(56, 56, 56)}, {151, rgb(50, 56, 6)}, {179, rgb(56, 56, 0)},
    };
    // The run ended in text mode; the palette of the drawing screen is in the capture.
    auto c = pc::headless::run(vork::program, new_font() + "capture drawing\nkey F10\n");
    ASSERT_EQ(c.captures.size(), 1u);
    for (const Slot& s : slots) {
        EXPECT_EQ(c.captures[0].dac[size_t(s.slot)], s.colour) << s.slot;
        // The levels exist twice, in the DAC and in the font's own arrays, and a change to a slot
        // must keep both in step.
        EXPECT_EQ(font().palette_red[s.slot], s.colour[0]) << s.slot;
        EXPECT_EQ(font().palette_blue[s.slot], s.colour[2]) << s.slot;
    }
}

TEST(VorkDrawing, ZoomSteps) {
    struct Case { int width, height, zoom; };
    // The tighter side decides. In height, 28 rows at zoom 7 take 196 of the 200 screen lines, but
    // 29 would take 203, so the zoom drops to 6. The width limits agree with keeping the last grid
    // line, at 101 + width x zoom, left of 317 - width, where the actual-size glyph begins: width
    // 23 at zoom 8 gives 285 against 294, while width 24 gives 293 against 293 and gets zoom 7.
    const Case cases[] = {
        {23, 24, 8}, {24, 24, 7}, {26, 1, 7}, {27, 1, 6}, {30, 40, 4}, {42, 42, 4}, {1, 25, 7}, {1, 28, 7},
        {1, 29, 6}, {35, 1, 5}, {36, 1, 4}, {1, 39, 5},
    };
    for (const Case& c : cases) {
        run_routine([&] {
            blank_font(c.width, c.height);
            compute_zoom();
        });
        EXPECT_EQ(ed().zoom, c.zoom) << c.width << " x " << c.height;
    }
}

TEST(VorkDrawing, PaintingHitsAndPointerHalving) {
    // Zoom 8 on a 15 x 15 glyph: cells start at x 102, y 2; grid lines at 101 + 8m, 1 + 8m.
    struct Case { int raw_x, y; int column, row; };   // column 0: nothing painted
    // Hits agree with column (x - 101) / 8 + 1 and row (y - 1) / 8 + 1 in whole numbers: x 108
    // gives 7 / 8 + 1 = 1 and x 109 gives 8 / 8 + 1 = 2. The first and last grid lines in each
    // direction are excluded.
    const Case cases[] = {
        {202, 10, 0, 0},    // x 101, the first grid line
        {204, 10, 1, 2},    // x 102
        {201, 10, 0, 0},    // 100.5 -> 100
        {203, 10, 1, 2},    // 101.5 -> 102
        {217, 10, 1, 2},    // 108.5 -> 108
        {219, 10, 2, 2},    // 109.5 -> 110
        {218, 10, 2, 2},    // x 109, the second grid line belongs to column 2
        {210, 1, 0, 0},     // y 1, the top grid line
        {210, 2, 1, 1},
        {440, 120, 15, 15}, // x 220, y 120: the last cell
        {442, 120, 0, 0},   // x 221: the last vertical grid line
        {440, 121, 0, 0},   // y 121: the last horizontal grid line
    };
    for (const Case& c : cases) {
        // The mouse command takes the driver's x, twice the drawing-screen x, so odd values can
        // test the rounding of halves.
        std::string script = new_font() + "mouse " + std::to_string(c.raw_x) + " " + std::to_string(c.y) +
                             "\npress left\nwait 3 keytests\nrelease left\nwait 3 keytests\n";
        auto r = run_vork(script + kQuit);
        ASSERT_EQ(r.status, 0) << r.err;
        // Counting over the whole glyph also catches a second cell painted by mistake, which a
        // look at the expected cell alone would miss.
        int painted = 0;
        for (int row = 1; row <= 15; ++row)
            for (int column = 1; column <= 15; ++column)
                if (fonttools::glyph(font(), 65)[row][column] != 20) {
                    ++painted;
                    EXPECT_EQ(column, c.column) << c.raw_x << "," << c.y;
                    EXPECT_EQ(row, c.row) << c.raw_x << "," << c.y;
                    EXPECT_EQ(fonttools::glyph(font(), 65)[row][column], 179);
                }
        EXPECT_EQ(painted, c.column ? 1 : 0) << c.raw_x << "," << c.y;
    }
}

TEST(VorkDrawing, HeldButtonPaintsAlongThePathAndRightPaintsRightColour) {
    // at() takes drawing-screen pixels. With zoom 8, x 110, 126 and 142 fall in columns 2, 4 and
    // 6. The waits between the moves let the loop read the pointer at each stop while the button
    // is held.
    std::string script = new_font() + at(110, 10) + "press left\nwait 3 keytests\n" + at(126, 10) +
                         "wait 3 keytests\n" + at(142, 10) + "wait 3 keytests\nrelease left\nwait 3 keytests\n" +
                         at(110, 30) + "press right\nwait 3 keytests\nrelease right\nwait 3 keytests\ncapture end\n";
    auto r = run_vork(script + kQuit);
    const auto& cells = fonttools::glyph(font(), 65);
    EXPECT_EQ(cells[2][2], 179);
    EXPECT_EQ(cells[2][4], 179);
    EXPECT_EQ(cells[2][6], 179);
    EXPECT_EQ(cells[2][3], 20) << "the pointer jumped over it";
    EXPECT_EQ(cells[4][2], 20) << "right colour is 20, the blank";
    ASSERT_EQ(r.captures.size(), 1u);
    const auto& shot = r.captures[0];
    // Cell (2, 2) begins at (110, 10); the offsets land inside it, clear of the grid lines.
    EXPECT_EQ(shot.pixel(110 + 3, 10 + 2), 179) << "enlarged cell (2, 2)";
    EXPECT_EQ(shot.pixel(317 - 15 + 2, 2 + 1), 179) << "actual-size pixel (2, 2)";
}

TEST(VorkPalette, GridPickBounds) {
    struct Case { int x, y; const char* button; int left, right; };
    // Hits agree with slot 20 + 10 x ((y - 2) / 6) + (x - 2) / 6 in whole numbers: (30, 97) gives
    // 20 + 150 + 4 = 174. The edges 2 and 62 across and 2 and 98 down lie outside, where the start
    // colours 179 and 20 must survive.
    const Case cases[] = {
        {2, 50, "left", 179, 20},   {3, 50, "left", 100, 20},  {61, 50, "left", 109, 20},
        {62, 50, "left", 179, 20},  {30, 2, "left", 179, 20},  {30, 3, "left", 24, 20},
        {30, 97, "left", 174, 20},  {30, 98, "left", 179, 20}, {3, 3, "right", 179, 20 /*20 already*/},
        {61, 97, "right", 179, 179},
    };
    for (const Case& c : cases) {
        run_vork(new_font() + press_at(c.x, c.y, c.button) + kQuit);
        EXPECT_EQ(ed().left_colour, c.left) << c.x << "," << c.y << " " << c.button;
        EXPECT_EQ(ed().right_colour, c.right) << c.x << "," << c.y << " " << c.button;
    }
}

TEST(VorkPalette, RgbEditorClampsAndEscRestores) {
    // Left colour 179 is (56, 56, 0).  Ten "+" on red stop at 63; Up goes from red to blue,
    // where "-" stays at 0; Enter keeps, ESC restores.
    std::string keys;
    // Red starts at 56, so seven steps reach 63 and the other three must change nothing.
    for (int i = 0; i < 10; ++i) keys += "key +\n";
    keys += "key Up\nkey -\nkey -\nwait input\ncapture open\n";
    auto enter = run_vork(new_font() + press_at(10, 108) + keys + "key Enter\nwait input\ncapture closed\n" + kQuit);
    EXPECT_EQ(font().palette_red[179], 63);
    EXPECT_EQ(font().palette_green[179], 56);
    EXPECT_EQ(font().palette_blue[179], 0);
    ASSERT_EQ(enter.captures.size(), 2u);
    EXPECT_EQ(enter.captures[0].dac[179], rgb(63, 56, 0));
    EXPECT_EQ(enter.captures[0].row_text(23).substr(0, 38), "ESC - cancel, ENTER - ok, UP/DOWN, +/-");
    EXPECT_EQ(enter.captures[1].row_text(23).find_first_not_of(' '), std::string::npos);

    // The place of the press chooses the colour: (45, 108) is in the right indicator, so slot 20
    // is edited. Down moves from red to green, "+" makes it 1, and Esc must put back 0 in both the
    // font and the DAC.
    auto esc = run_vork(new_font() + press_at(45, 108, "right") + "key Down\nkey +\nkey Esc\nwait input\ncapture closed\n" + kQuit);
    EXPECT_EQ(font().palette_green[20], 0) << "right colour 20 restored";
    ASSERT_EQ(esc.captures.size(), 1u);
    EXPECT_EQ(esc.captures[0].dac[20], rgb(0, 0, 0));

    // Clicks while the editor is open do nothing; Down from blue wraps to red.
    auto click = run_vork(new_font() + press_at(10, 108) + "key Up\nkey Down\nkey -\n" + press_at(30, 50) +
                          "wait input\ncapture open\n" + at(200, 150) + "key Enter\nwait input\n" + kQuit);
    EXPECT_EQ(font().palette_red[179], 55);
    ASSERT_EQ(click.captures.size(), 1u);
    // (30, 50) lies in the palette grid and would pick slot 104 if the click were taken; the left
    // indicator would then change colour.
    EXPECT_EQ(click.captures[0].pixel(10, 108), 179) << "the left colour is unchanged while the editor is open";
    EXPECT_EQ(click.captures[0].row_text(23).substr(0, 3), "ESC");
}

TEST(VorkPalette, ShadeBetweenTwoSlots) {
    for (bool swapped : {false, true}) {
        auto r = run_routine([&] {
            blank_font(5, 5);
            pc::bios_set_mode(0x13);
            font().palette_red[23] = 63;
            font().palette_green[23] = 30;
            font().palette_red[21] = 9;
            ed().left_colour = swapped ? 20 : 23;
            ed().right_colour = swapped ? 23 : 20;
            shade_palette_range();
        });
        // Three steps separate slots 20 and 23, so slot 21 gets a third of (63, 30, 0) and slot 22
        // two thirds. The red 9 planted in slot 21 must be overwritten, and swapping the two ends
        // must give the same ramp.
        EXPECT_EQ(r.dac[21], rgb(21, 10, 0));
        EXPECT_EQ(r.dac[22], rgb(42, 20, 0));
        EXPECT_EQ(font().palette_red[23], 63);
        EXPECT_EQ(font().palette_green[23], 30);
        EXPECT_EQ(font().palette_red[20], 0);
    }
    // Neighbouring slots have nothing between them, so both ends must keep their levels.
    run_routine([] {
        blank_font(5, 5);
        pc::bios_set_mode(0x13);
        font().palette_red[40] = 5;
        font().palette_red[41] = 50;
        ed().left_colour = 40;
        ed().right_colour = 41;
        shade_palette_range();
    });
    EXPECT_EQ(font().palette_red[40], 5);
    EXPECT_EQ(font().palette_red[41], 50);
}

TEST(VorkPalette, ResetTouchesOnlyTheSlotsAndUiEntries) {
    auto r = run_routine([] {
        blank_font(5, 5);
        // The mode is set before the marker colours because a VGA BIOS loads its default palette
        // on a mode change, which would wipe them.
        pc::bios_set_mode(0x13);
        // 19 and 180 border the slot range 20..179, and 7 and 9 border UI entry 8, so a loop
        // running one entry too far shows up here.
        for (int entry : {7, 9, 19, 180, 255}) pc::bios_set_dac(uint8_t(entry), 1, 2, 3);
        font().palette_red[99] = 3;
        reset_default_palette();
    });
    for (int entry : {7, 9, 19, 180, 255}) EXPECT_EQ(r.dac[size_t(entry)], rgb(1, 2, 3)) << entry;
    EXPECT_EQ(r.dac[0], rgb(30, 30, 30));
    EXPECT_EQ(r.dac[99], rgb(56, 56, 56));
    EXPECT_EQ(font().palette_red[99], 56);
    // Neither truncating nor rounding 56 x k / 9 gives the whole series: at k = 3 the 18.67
    // becomes 18, but at k = 4 the 24.89 becomes 25.
    const int series[10] = {0, 6, 12, 18, 25, 31, 37, 44, 50, 56};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(r.dac[size_t(80 + k)], rgb(series[k], series[k], series[k])) << k;
    EXPECT_EQ(r.pixel(50, 197), 0) << "the progress strip is removed";
}

TEST(VorkPick, PickFromGlyph) {
    // Paint cell (1, 1) with the left colour (179), then P with the right button on it.
    std::string paint = new_font() + press_at(105, 5);
    // The letters are typed while P waits for its click. P must discard them, or the drawing loop
    // would act on them afterwards.
    auto r = run_vork(paint + "key P\nwait 2 ms\ntype xyz\n" + press_at(105, 5, "right") + "wait input\n" + kQuit);
    EXPECT_EQ(ed().right_colour, 179);
    EXPECT_EQ(ed().left_colour, 179);
    EXPECT_TRUE(r.keys_left.empty());
    EXPECT_EQ(font().widths[65], 15) << "the x typed during P was dropped";

    // Both buttons on a blank cell set both colours to 20.
    run_vork(new_font() + "key P\nwait 2 ms\n" + at(105, 5) +
             "press left\npress right\nwait 2 ms\nrelease left\nrelease right\nwait input\n" + kQuit);
    EXPECT_EQ(ed().left_colour, 20);
    EXPECT_EQ(ed().right_colour, 20);

    // The last grid lines and the top frame line end P but pick nothing; the frame is 7 again.
    struct Case { int x, y; };
    // With 15 cells of 8 pixels the last grid lines are x = 101 + 120 = 221 and y = 1 + 120 = 121.
    for (Case c : {Case{221, 50}, Case{105, 121}, Case{105, 0}}) {
        auto p = run_vork(new_font() + "key P\nwait 2 ms\n" + press_at(c.x, c.y, "right") + "wait input\ncapture after\n" + kQuit);
        EXPECT_EQ(ed().right_colour, 20) << c.x << "," << c.y;
        ASSERT_EQ(p.captures.size(), 1u);
        EXPECT_EQ(p.captures[0].pixel(100, 50), 7) << "frame back in the drawing colour";
    }
}

TEST(VorkPick, PressOutsideTheEnlargementDoesNotEndP) {
    // 222 and 122 are one pixel beyond the last grid lines, which do end P in the test above.
    auto r = pc::headless::run(vork::program, new_font() + "key P\nwait 2 ms\n" + press_at(222, 50, "right") +
                                                  press_at(105, 122, "right") + "capture waiting\n");
    ASSERT_EQ(r.captures.size(), 1u);
    EXPECT_EQ(r.captures[0].pixel(100, 50), 13) << "P still waits: the frame is light magenta";
    // Since P is still waiting, the script ends before the program does, and the status reports
    // that.
    EXPECT_EQ(r.status, pc::headless::kScriptRanOut);
}

TEST(VorkLoad, F2AnsweredNoKeepsTheFont) {
    for (const char* answer : {"n", "N"}) {
        // The painted cell marks the old font: a new blank one would hold 20 there.
        auto r = run_vork(new_font() + press_at(105, 5) + "key F2\nkey " + answer + "\nwait input\ncapture after\n" + kQuit);
        EXPECT_EQ(fonttools::glyph(font(), 65)[1][1], 179) << answer;
        ASSERT_EQ(r.captures.size(), 1u);
        EXPECT_EQ(r.captures[0].mode, 0x13);
        for (int x = 0; x < 312; ++x)
            for (int y = 184; y < 192; ++y) ASSERT_EQ(r.captures[0].pixel(x, y), 0) << "question row blanked";
    }
}
