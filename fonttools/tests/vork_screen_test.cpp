// What the drawing screen shows, by position and colour: the palette grid
// and its marks, the colour indicators and value panels, the enlargement
// with its frame and grid, the actual-size view, the character label and
// the prompt rows, on a new 15 x 15 font (zoom 8) after a few keys.
#include "vork_fixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vork_test;

namespace {

// One thing the screen must show: text at a text row and column (from 1)
// in a colour, or a rectangle of pixels all of one colour.
struct Check {
    int row = 0, column = 0;
    const char* text = nullptr;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int colour = 0;
};

Check text(int row, int column, const char* text, int colour) { return {row, column, text, 0, 0, 0, 0, colour}; }
Check box(int x1, int y1, int x2, int y2, int colour) { return {0, 0, nullptr, x1, y1, x2, y2, colour}; }
Check pixel(int x, int y, int colour) { return box(x, y, x, y, colour); }

// A palette cell's 6 x 6 square: slot s at column s mod 10, row s div 10.
int cell_x(int slot) { return 6 * (slot % 10) + 2; }
int cell_y(int slot) { return 6 * (slot / 10) - 10; }

// Marked: the border in UI colour 0 round the slot's own colour.
std::vector<Check> marked(int slot) {
    const int x = cell_x(slot), y = cell_y(slot);
    return {box(x, y, x + 5, y, 0), box(x, y + 5, x + 5, y + 5, 0), box(x, y, x, y + 5, 0),
            box(x + 5, y, x + 5, y + 5, 0), box(x + 1, y + 1, x + 4, y + 4, slot)};
}

std::vector<Check> unmarked(int slot) { return {box(cell_x(slot), cell_y(slot), cell_x(slot) + 5, cell_y(slot) + 5, slot)}; }

// The frame round the enlargement of a glyph w wide at zoom z (height 15).
std::vector<Check> frame(int w, int z, int colour) {
    const int right = w * z + 102, bottom = z * 15 + 2;
    return {box(100, 0, right, 0, colour), box(100, bottom, right, bottom, colour), box(100, 0, 100, bottom, colour),
            box(right, 0, right, bottom, colour)};
}

// Grid lines of a 15 x 15 glyph at zoom 8: x = 101 + 8m, y = 1 + 8m.
std::vector<Check> grid(int colour) {
    return {box(101, 1, 101, 121, colour), box(109, 1, 109, 121, colour), box(221, 1, 221, 121, colour),
            box(101, 1, 221, 1, colour), box(101, 9, 221, 9, colour), box(101, 121, 221, 121, colour)};
}

// The left value panel of left colour 179, default ramp (56, 56, 0), with
// the component `selected` (1 red .. 3 green, 0 none) in colour 13.
std::vector<Check> left_panel(const char* slot, const char* red, const char* green, const char* blue, int selected) {
    auto value = [&](int component) { return selected == component ? 13 : 7; };
    return {text(16, 1, slot, 15), text(17, 1, "r", 4), text(17, 2, red, value(1)),   text(18, 1, "g", 5),
            text(18, 2, green, value(2)), text(19, 1, "b", 6), text(19, 2, blue, value(3))};
}

// The right value panel of right colour 20, black: digits from column 6,
// labels at column 6, values at column 7.
std::vector<Check> right_panel(int selected) {
    auto value = [&](int component) { return selected == component ? 13 : 7; };
    return {text(16, 5, " 20", 15), text(17, 6, "r", 4), text(17, 7, "0", value(1)), text(18, 6, "g", 5),
            text(18, 7, "0", value(2)), text(19, 6, "b", 6), text(19, 7, "0", value(3))};
}

std::vector<Check> operator+(std::vector<Check> a, const std::vector<Check>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Check kPromptRowsBlank = box(0, 176, 319, 191, 0);

struct Case {
    const char* what;
    std::string font;      // the new-font dialogue's answers
    std::string keys;      // then these, then the capture
    std::string finish;    // what ends an open prompt after the capture
    std::vector<Check> shows;
};

TEST(DrawingScreen, ShowsPanelsMarksAndPromptsWhereTheyBelong) {
    const std::string fifteen = new_font();
    const std::vector<Case> cases = {
        {"a new font", fifteen, "", "",
         marked(179) + marked(20) + unmarked(21) + unmarked(178) +
             std::vector<Check>{
                 // double bevel round the grid: dark top and left, light bottom and right
                 box(0, 0, 63, 0, 1), box(0, 0, 0, 98, 1), box(1, 1, 62, 1, 1), box(63, 1, 63, 99, 2),
                 box(0, 99, 63, 99, 2), box(62, 2, 62, 98, 2),
                 // indicators in their bevels
                 box(1, 103, 29, 114, 179), box(0, 102, 30, 102, 1), box(30, 103, 30, 115, 2),
                 box(34, 103, 62, 114, 20), box(33, 102, 63, 102, 1), box(63, 103, 63, 115, 2),
                 text(1, 12, "A", 15),
                 // the cells of the enlargement and the actual-size view, all blank
                 box(102, 2, 108, 8, 20), box(214, 114, 220, 120, 20), pixel(223, 60, 0),
                 box(303, 2, 317, 16, 20), box(302, 1, 318, 1, 3), box(302, 1, 302, 17, 3), box(318, 1, 318, 17, 3),
                 box(302, 17, 318, 17, 3), box(301, 0, 319, 0, 1), box(301, 0, 301, 17, 1), box(319, 1, 319, 18, 2),
                 box(301, 18, 319, 18, 2), box(300, 0, 300, 20, 0), kPromptRowsBlank,
             } +
             left_panel("179", "56", "56", "0", 0) + right_panel(0) + frame(15, 8, 7) + grid(8)},
        {"I hides the grid in colour 248", fifteen, "key i\nwait input\n", "", grid(248) + frame(15, 8, 7)},
        {"I twice shows it again", fifteen, "key I\nwait input\nkey I\nwait input\n", "", grid(8)},
        {"the left RGB editor highlights red", fifteen, press_at(10, 108) + "wait input\n", "key Esc\nwait input\n",
         left_panel("179", "56", "56", "0", 1) + right_panel(0) +
             std::vector<Check>{text(24, 1, "ESC - cancel, ENTER - ok, UP/DOWN, +/-", 14)}},
        {"Down in the left RGB editor highlights green", fifteen, press_at(10, 108) + "key Down\nwait input\n",
         "key Esc\nwait input\n", left_panel("179", "56", "56", "0", 2)},
        {"Up in the left RGB editor highlights blue", fifteen, press_at(10, 108) + "key Up\nwait input\n",
         "key Esc\nwait input\n", left_panel("179", "56", "56", "0", 3)},
        {"the right RGB editor highlights red", fifteen, press_at(45, 108) + "wait input\n", "key Esc\nwait input\n",
         right_panel(1) + left_panel("179", "56", "56", "0", 0)},
        {"Enter closes the editor and keeps the new value", fifteen,
         press_at(10, 108) + "key +\nkey Enter\nwait input\n", "",
         left_panel("179", "57", "56", "0", 0) + std::vector<Check>{kPromptRowsBlank}},
        // Slot 178 of the default ramps is (56, 50, 6).
        {"Up moves the mark and the indicator to the slot before", fifteen, "key Up\nwait input\n", "",
         unmarked(179) + marked(178) + marked(20) + left_panel("178", "56", "50", "6", 0) +
             std::vector<Check>{box(1, 103, 29, 114, 178)}},
        {"Down from 179 wraps to 20, the right colour too", fifteen, "key Down\nwait input\n", "",
         unmarked(179) + marked(20) + std::vector<Check>{box(1, 103, 29, 114, 20), text(16, 1, "20 ", 15)}},
        // The prompts of F, K and G print in the text colour last set: the
        // label's white.
        {"the flip prompt waits on row 23", fifteen, "key f\nwait input\n", "key v\nwait input\n",
         {text(23, 1, "Vertical or Horizontal? (press V or H)", 15)}},
        {"the flip prompt is erased after its key", fifteen, "key f\nkey v\nwait input\n", "", {kPromptRowsBlank}},
        {"the copy prompt waits on row 24", fifteen, "key k\nwait input\n", "key Esc\nwait input\n",
         {text(24, 1, "Press the letter you want to copy from:", 15)}},
        {"the copy prompt is cleared after its key", fifteen, "key k\nkey Esc\nwait input\n", "", {kPromptRowsBlank}},
        {"the go-to prompt waits on row 24", fifteen, "key g\nwait input\n", "key Esc\nwait input\n",
         {text(24, 1, "Press the letter you want...", 15)}},
        {"F2 asks on row 24", fifteen, "key F2\nwait input\n", "key n\nwait input\n",
         {text(24, 1, "Load without saving.  You SURE?  [Y/n]", 15)}},
        {"P waits with the frame in light magenta", fifteen, "key p\nwait 2 ms\n", press_at(105, 5),
         frame(15, 8, 13)},
        {"box mode has a yellow frame", fifteen, "key b\nwait input\n", "key d\nwait input\n", frame(15, 8, 14)},
        {"E labels the map with character 240", fifteen, "key e\nwait input\n", "", {text(1, 12, "\xF0", 15)}},
        // Narrowing clears the old last column of the enlargement and the
        // strip left of the actual-size view's new bevel.
        {"x clears what the wider glyph covered", fifteen, "key x\nwait input\n", "",
         frame(14, 8, 7) + std::vector<Check>{box(215, 0, 222, 122, 0), box(301, 0, 301, 18, 0),
                                              box(302, 0, 319, 0, 1), box(303, 1, 318, 1, 3)}},
        // Width 23 to 24 lowers the zoom from 8 to 7: the frame shrinks to
        // (100, 0)-(270, 107), and what the old one covered is cleared.
        {"X past width 23 clears what the larger zoom covered", new_font("23", "15"), "key X\nwait input\n", "",
         std::vector<Check>{box(100, 0, 270, 0, 7), box(100, 107, 270, 107, 7), box(270, 0, 270, 107, 7),
                            box(271, 0, 286, 122, 0), box(100, 108, 286, 122, 0), box(102, 2, 107, 7, 20)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = run_vork(c.font + c.keys + "capture screen\n" + c.finish + kQuit);
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(r.captures.size(), 1u);
        const auto& shot = r.captures[0];
        ASSERT_EQ(shot.mode, 0x13);
        for (const Check& check : c.shows) {
            if (check.text) {
                EXPECT_TRUE(shows_text(shot, check.row, check.column, check.text, check.colour));
            } else {
                EXPECT_TRUE(filled(shot, check.x1, check.y1, check.x2, check.y2, check.colour));
            }
        }
    }
}

}  // namespace
