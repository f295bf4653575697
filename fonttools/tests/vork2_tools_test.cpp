// The glyph tools, called directly on a font set up by the test.
#include "vork_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

using namespace vork_test;
using vork::ed;
using vork::font;

namespace {

using Square = int16_t[kMaxSide + 1][kMaxSide + 1];

// Copies the glyph's whole stored square, row and column 0 and the cells beyond its width and
// height included, so an equality check also catches writes outside the visible area.
struct Snapshot {
    Square cells;
    explicit Snapshot(int code) { std::memcpy(cells, glyph(font(), code), sizeof cells); }
    bool operator==(const Snapshot& other) const { return std::memcmp(cells, other.cells, sizeof cells) == 0; }
};

// Row comes first, as in the font's storage. It reads the live font, while a Snapshot keeps the
// values from before the tool ran.
int16_t cell(int y, int x, int code = 65) { return glyph(font(), code)[y][x]; }

struct RotationCase {
    const char* name;
    void (*rotate)();
    int steps_to_return;   // 0: the glyph's height, 1: its width
    int to_y, to_x;        // where pixel (1, 1) goes after one step
};

// Each direction is checked in two ways: one step must carry the corner to a known cell, and a
// full turn must restore the whole square.
TEST(GlyphTools, RotationsWrapAndReturnAfterAFullTurn) {
    // A 5 x 7 glyph (height 7): the pixel at (1, 1) moves to the far edge.
    const RotationCase cases[] = {
        {"up", vork::rotate_glyph_up, 7, 7, 1},
        {"down", vork::rotate_glyph_down, 7, 2, 1},
        {"left", vork::rotate_glyph_left, 5, 1, 5},
        {"right", vork::rotate_glyph_right, 5, 1, 2},
    };
    for (const RotationCase& c : cases) {
        SCOPED_TRACE(c.name);
        run_routine([&] {
            blank_font(5, 7);
            pattern_glyph(65);
            const Snapshot before(65);
            // The pattern gives 20 + (43 + 1) mod 160 = 64 here, a value no other cell of the 5 x
            // 7 area has, so finding it again proves where the corner went.
            const int16_t corner = cell(1, 1);
            c.rotate();
            EXPECT_EQ(cell(c.to_y, c.to_x), corner);
            // Cells outside the 7 x 5 area keep their values.
            EXPECT_EQ(cell(8, 1), before.cells[8][1]);
            EXPECT_EQ(cell(1, 6), before.cells[1][6]);
            // Counting starts at 1 because one step is already done: "up" takes 6 more for 7 in
            // all, "left" 4 more for 5.
            for (int i = 1; i < c.steps_to_return; ++i) c.rotate();
            EXPECT_TRUE(Snapshot(65) == before);
        });
    }
}

// With height 1 the row wraps onto itself. Comparing whole squares also shows that rows 0 and 2
// were not touched.
TEST(GlyphTools, VerticalRotationsOfAOneRowFontChangeNothing) {
    run_routine([] {
        blank_font(6, 1);
        pattern_glyph(65);
        const Snapshot before(65);
        vork::rotate_glyph_up();
        vork::rotate_glyph_down();
        EXPECT_TRUE(Snapshot(65) == before);
    });
}

TEST(GlyphTools, FlipTwiceGivesTheGlyphBackAndKeepsAnOddMiddleRow) {
    for (const char* axis : {"v", "h"}) {
        SCOPED_TRACE(axis);
        // The axis key is scripted twice because each of the two flip_glyph calls reads its own
        // key.
        const std::string script = std::string("key ") + axis + "\nkey " + axis + "\n";
        run_routine([&] {
            blank_font(4, 5);
            pattern_glyph(65);
            const Snapshot before(65);
            vork::flip_glyph();
            if (axis[0] == 'v') {
                // With height 5, row y trades places with row 6 - y: row 1 gets row 5, and row 3
                // maps to itself.
                EXPECT_EQ(cell(1, 1), before.cells[5][1]);
                EXPECT_EQ(cell(3, 2), before.cells[3][2]);   // the middle row stays
            } else {
                // With width 4, column x trades places with column 5 - x, so 1 pairs with 4 and an
                // even width has no middle column.
                EXPECT_EQ(cell(1, 1), before.cells[1][4]);
                EXPECT_EQ(cell(2, 4), before.cells[2][1]);
            }
            EXPECT_EQ(cell(6, 1), before.cells[6][1]);       // outside the area
            // The key stays in upper case although the script typed it in lower case; key table
            // rows tested after the flip can still see it.
            EXPECT_EQ(ed().key, axis[0] == 'v' ? "V" : "H");
            vork::flip_glyph();
            EXPECT_TRUE(Snapshot(65) == before);
        }, script);
    }
}

TEST(GlyphTools, NarrowingThenWideningBringsBackTheHiddenColumn) {
    run_routine([] {
        blank_font(10, 10);
        pattern_glyph(65);
        const Snapshot before(65);
        // Only the width drops to 9. Column 10 stays in storage, which is what lets widening show
        // it again.
        vork::narrow_glyph();
        EXPECT_EQ(vork::current_width(), 9);
        EXPECT_EQ(ed().previous_width, 10);
        vork::clear_glyph();                      // clears the 10 x 9 area only
        vork::widen_glyph();
        EXPECT_EQ(vork::current_width(), 10);
        EXPECT_EQ(cell(4, 10), before.cells[4][10]);
        // Column 9 was still inside the narrowed width when the glyph was cleared, so it is blank
        // while column 10 kept its pattern.
        EXPECT_EQ(cell(4, 9), kBlankSlot);
    });
}

// The first letter of the name is the key for the tool. Each case starts with one side already at
// its limit, 1 or 42.
struct LimitCase {
    const char* name;
    void (*tool)();
    int width, height;
};

TEST(GlyphTools, WidthAndHeightStopAtTheirLimitsWithoutARedraw) {
    const LimitCase cases[] = {
        {"X at 42", vork::widen_glyph, 42, 10},
        {"x at 1", vork::narrow_glyph, 1, 10},
        {"Y at 42", vork::grow_height, 10, 42},
        {"y at 1", vork::shrink_height, 10, 1},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = run_routine([&] {
            blank_font(c.width, c.height);
            vork::switch_to_drawing_screen();
            vork::redraw_screen();
            // Marks in enlarged cell (1, 1) and on the actual-size view's
            // bevel, which a redraw would paint over.
            vork::set_pixel(103, 3, 99);
            vork::set_pixel(319, 0, 99);
            // A negative number cannot be a glyph's width, so finding it unchanged shows that the
            // tool returned before updating anything.
            ed().previous_width = -7;             // a redraw would set it
            c.tool();
            EXPECT_EQ(vork::current_width(), c.width);
            EXPECT_EQ(font().height, c.height);
            EXPECT_EQ(ed().previous_width, -7);
        });
        EXPECT_EQ(r.pixel(103, 3), 99) << "nothing was redrawn";
        EXPECT_EQ(r.pixel(319, 0), 99) << "nothing was redrawn";
        // The frame keeps its place: (100, 0)-(width x zoom + 102, zoom x height + 2).
        const int zoom = c.width == 42 || c.height == 42 ? 4 : 8;
        // The right edge for width 42 at zoom 4 is 42 x 4 + 102 = 270, and for width 1 at zoom 8
        // it is 110. Colour 7 is the frame's in drawing mode.
        EXPECT_EQ(r.pixel(c.width * zoom + 102, 1), 7);
        EXPECT_EQ(r.pixel(101, zoom * c.height + 2), 7);
    }
}

// Height is one value for the font, while widths are kept per code, so these tools change the
// height of every glyph.
TEST(GlyphTools, HeightIsTheFontsAndShrinkingBlanksTheOldBottom) {
    auto r = run_routine([] {
        blank_font(10, 10);
        vork::switch_to_drawing_screen();
        // Colour 9 covers the screen first, so a pixel that reads 0 at the end must have been
        // painted by the tools. The height then goes 10, 11, 10, 9.
        vork::fill_box(0, 0, 319, 199, 9);
        vork::grow_height();
        EXPECT_EQ(font().height, 11);
        vork::shrink_height();
        vork::shrink_height();
        EXPECT_EQ(font().height, 9);
    });
    EXPECT_EQ(r.status, 0) << r.err;
    // Zoom 8: the old bottom rows (80..96) of the enlargement and the line
    // under the old actual-size bevel are blanked to UI colour 0.
    EXPECT_EQ(r.pixel(150, 88), 0);
    EXPECT_EQ(r.pixel(310, 13), 0);
}

TEST(GlyphTools, CopyTakesTheSourcesWidthAndPixels) {
    // key_left is what the prompt leaves in `key`: empty once a glyph was chosen, otherwise the
    // refused key, which later rows of the key table may act on.
    struct Case { const char* key; int expected_width; bool copied; const char* key_left; };
    const Case cases[] = {
        {"B", 7, true, ""},
        {"b", 7, true, ""},          // a lower-case letter copies the upper-case glyph
        {"Space", 10, false, " "},
        {"Esc", 10, false, "\x1B"},
        {"A", 10, true, ""},         // onto itself: nothing changes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        run_routine([&] {
            blank_font(10, 12);
            pattern_glyph(66);
            // A width different from the target's 10 shows that the copy takes the width along
            // with the pixels.
            font().widths[66] = 7;
            glyph(font(), 65)[1][1] = 33;
            vork::copy_glyph();
            EXPECT_EQ(vork::current_width(), c.expected_width);
            EXPECT_EQ(ed().key, c.key_left);
            if (std::string(c.key) == "A") {
                EXPECT_EQ(cell(1, 1), 33);
            } else if (c.copied) {
                // This is the bottom right corner of the copied 7 x 12 area. Its pattern value is
                // 20 + 523 mod 160 = 63, so it cannot be mistaken for a blank.
                EXPECT_EQ(cell(12, 7), cell(12, 7, 66));
                EXPECT_EQ(cell(13, 1), kBlankSlot);   // below the height: not copied
                EXPECT_EQ(cell(1, 8), kBlankSlot);    // beyond the width: not copied
            } else {
                EXPECT_EQ(cell(1, 1), 33);
            }
        }, std::string("key ") + c.key + "\n");
    }
}

// blank_font gives the map, code 32, a width of 42, so the 9 found afterwards can only come from
// the source glyph.
TEST(GlyphTools, CopyIntoTheMapGivesTheMapTheSourcesWidth) {
    run_routine([] {
        blank_font(9, 9);
        pattern_glyph(90);
        ed().current_code = 32;
        vork::copy_glyph();
        EXPECT_EQ(font().widths[32], 9);
        EXPECT_EQ(cell(3, 3, 32), cell(3, 3, 90));
    }, "key Z\n");
}

// Letters are upper-cased, so "q" leads to 81. "{" lies above the last glyph, 96, so the glyph
// stays and the key is left in `key`.
TEST(GlyphTools, GoToMovesToTheTypedGlyphAndIgnoresOthers) {
    struct Case { const char* key; int code; const char* key_left; };
    const Case cases[] = {
        {"q", 81, ""},
        {"!", 33, ""},
        {"Space", 65, " "},
        {"{", 65, "{"},
        {"F10", 65, "\0D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        run_routine([&] {
            blank_font(10, 10);
            vork::go_to_glyph();
            EXPECT_EQ(ed().current_code, c.code);
            // F10 arrives as a zero byte followed by "D". strlen would stop at the zero byte and
            // give 0, so its length of 2 is passed explicitly.
            EXPECT_EQ(ed().key, std::string(c.key_left, std::string(c.key) == "F10" ? 2 : std::strlen(c.key_left)));
        }, std::string("key ") + c.key + "\n");
    }
}

// The scripted "A" is bait: had the tool read a key, the current glyph would have become 65.
TEST(GlyphTools, GoToWhileTheMapIsEditedDoesNothing) {
    auto r = run_routine([] {
        blank_font(10, 10);
        ed().current_code = 32;
        ed().key = "G";
        vork::go_to_glyph();
        EXPECT_EQ(ed().current_code, 32);
        EXPECT_EQ(ed().key, "G");
    }, "key A\n");
    EXPECT_EQ(r.row_text(23).find("Press"), std::string::npos);   // no prompt
}

TEST(GlyphTools, ArrayshadeRules) {
    // Slot 20 is black; slot 64 is black too (red 64 mod 64 = 0, green set 0).
    struct Case { int pixel, map; bool only_left; int expected; };
    const Case cases[] = {
        {30, 40, false, 40},
        {20, 40, false, 20},     // a black pixel stays
        {30, 20, false, 30},     // a black map colour is not used
        {30, 64, false, 30},
        {64, 40, false, 64},
        {30, 180, false, 30},    // a map value outside 20..179 never replaces
        {30, 19, false, 30},
        {200, 40, false, 40},    // a pixel outside the slots is not black
        {179, 40, true, 40},     // W: the left colour (179) is shaded
        {30, 40, true, 30},      // W: other colours are not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixel << " with map " << c.map << (c.only_left ? " (W)" : " (Z)"));
        run_routine([&] {
            blank_font(3, 3);
            // Every slot but 20 starts with green 1, so this makes slot 64 the second black one
            // and shows that black is judged by the palette, not by slot number.
            font().palette_green[64] = 0;
            glyph(font(), 65)[2][2] = int16_t(c.pixel);
            // The map is applied position by position: its cell (2, 2) decides the colour of the
            // glyph's cell (2, 2).
            glyph(font(), 32)[2][2] = int16_t(c.map);
            glyph(font(), 32)[1][1] = 50;        // blank pixels stay blank
            if (c.only_left) vork::apply_arrayshade_to_left_colour();
            else vork::apply_arrayshade();
            EXPECT_EQ(cell(2, 2), c.expected);
            EXPECT_EQ(cell(1, 1), kBlankSlot);
        });
    }
}

TEST(GlyphTools, RandomFillDrawsBelowTheHigherColourAndKeepsBlanks) {
    // The higher colour is excluded whichever button holds it, so 40 and 43 give 40..42. Equal
    // colours leave an empty range, and the fill then uses that colour itself.
    struct Case { int left, right; std::set<int> allowed; };
    const Case cases[] = {
        {40, 43, {40, 41, 42}},
        {43, 40, {40, 41, 42}},
        {40, 40, {40}},
    };
    for (const Case& c : cases) {
        run_routine([&] {
            blank_font(42, 42);
            auto& cells = glyph(font(), 65);
            // A checkerboard: cell (1, 1) has an even sum and is blank, (1, 2) is painted. Colour
            // 100 is in no allowed set, so a painted cell the fill missed would show up.
            for (int y = 1; y <= 42; ++y)
                for (int x = 1; x <= 42; ++x) cells[y][x] = (x + y) % 2 ? 100 : kBlankSlot;
            ed().left_colour = int16_t(c.left);
            ed().right_colour = int16_t(c.right);
            vork::random_fill_glyph();
            std::set<int> seen;
            for (int y = 1; y <= 42; ++y)
                for (int x = 1; x <= 42; ++x) {
                    if ((x + y) % 2) seen.insert(cells[y][x]);
                    else EXPECT_EQ(cells[y][x], kBlankSlot);
                }
            // Equality asks for more than staying in range: each allowed colour must also turn up,
            // which 882 painted cells make all but certain for three colours.
            EXPECT_EQ(seen, c.allowed);
        });
    }
}

TEST(GlyphTools, FlushKeyboardDropsWaitingKeys) {
    auto r = run_routine([] {
        blank_font(3, 3);
        vork::flush_keyboard();
        EXPECT_EQ(ed().key, "");
    }, "type abcdef\n");
    // Checked on the result as well, because an empty `key` alone would not show that all six
    // typed keys were taken from the keyboard.
    EXPECT_TRUE(r.keys_left.empty());
}

}  // namespace
