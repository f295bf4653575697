// The key table: its rows, their order, and the keys that tools leave in
// `key` for the rows after them.
#include "vork_fixture.h"

#include <gtest/gtest.h>

using namespace vork_test;
using vork::ed;
using vork::font;

namespace {

constexpr uint8_t kUp = 72, kDown = 80, kLeft = 75, kRight = 77;

// Up and Down step the left colour through the slots, Left and Right the
// glyph through 33..96; the indicator and the label show the new ones.
TEST(KeyTable, ArrowKeysStepTheLeftColourAndTheGlyphWithWrap) {
    struct Case { const char* name; uint8_t scan; int colour, code; int colour_after, code_after; };
    const Case cases[] = {
        {"Up from 20", kUp, 20, 65, 179, 65},
        {"Up", kUp, 100, 65, 99, 65},
        {"Down from 179", kDown, 179, 65, 20, 65},
        {"Down", kDown, 100, 65, 101, 65},
        {"Left from 33", kLeft, 100, 33, 100, 96},
        {"Right from 96", kRight, 100, 96, 100, 33},
        {"Left from the map", kLeft, 100, 32, 100, 96},
        {"Right from the map", kRight, 100, 32, 100, 33},
        {"Right", kRight, 100, 65, 100, 66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool glyph_key = c.scan == kLeft || c.scan == kRight;
        auto r = run_routine([&] {
            blank_font(5, 5);
            ed().left_colour = int16_t(c.colour);
            ed().current_code = int16_t(c.code);
            vork::switch_to_drawing_screen();
            vork::redraw_screen();
            vork::state.box.marker_a = 3;
            vork::state.box.marker_b = 4;
            press(extended(c.scan));
            EXPECT_EQ(ed().left_colour, c.colour_after);
            EXPECT_EQ(ed().current_code, c.code_after);
            if (glyph_key) {
                EXPECT_EQ(vork::state.box.marker_a, 0);
                EXPECT_EQ(vork::state.box.marker_b, 0);
            }
        });
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(filled(r, 1, 103, 29, 114, c.colour_after)) << "the left indicator";
        EXPECT_TRUE(shows_text(r, 1, 12, std::string(1, char(c.code_after)), 15)) << "the character label";
    }
}

TEST(KeyTable, EditsTheMapAndComesBackWithLeft) {
    auto r = run_routine([] {
        blank_font(5, 5);
        vork::switch_to_drawing_screen();
        press("e");
        EXPECT_EQ(ed().current_code, 32);
        press(extended(kLeft));
        EXPECT_EQ(ed().current_code, 96);
        press("E");
    });
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(uint8_t(r.row_text(0)[11]), 240);
}

TEST(KeyTable, SizeRowsAreCaseSensitiveAndLetterRowsAreNot) {
    struct Case { const char* raw; int width, height; bool cleared; };
    const Case cases[] = {
        {"x", 9, 10, false}, {"X", 11, 10, false}, {"y", 10, 9, false}, {"Y", 10, 11, false},
        {"c", 10, 10, true}, {"C", 10, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        run_routine([&] {
            blank_font(10, 10);
            pattern_glyph(65);
            press(c.raw);
            EXPECT_EQ(vork::current_width(), c.width);
            EXPECT_EQ(font().height, c.height);
            EXPECT_EQ(glyph(font(), 65)[1][1] == kBlankSlot, c.cleared);
        });
    }
}

TEST(KeyTable, DigitsRotateTheGlyph) {
    struct Case { const char* key; int y, x; };   // where pixel (1, 1) goes
    const Case cases[] = {{"8", 4, 1}, {"2", 2, 1}, {"4", 1, 6}, {"6", 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        run_routine([&] {
            blank_font(6, 4);
            glyph(font(), 65)[1][1] = 77;
            press(c.key);
            EXPECT_EQ(glyph(font(), 65)[c.y][c.x], 77);
        });
    }
}

TEST(KeyTable, KeypadDigitsRotateTooInAWholeRun) {
    // Pad8 is the keypad's Up with Num Lock: it arrives as the digit.
    auto r = run_routine([] {
        blank_font(6, 4);
        glyph(font(), 65)[1][1] = 77;
        press(vork::wait_key());
        EXPECT_EQ(glyph(font(), 65)[4][1], 77);
    }, "key Pad8\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(KeyTable, ExtendedKeysWithLetterScanCodesAreNotUpperCased) {
    // Ctrl+F7 (scan 100, "d") and Alt+F1 (104, "h") would read as F10 (68)
    // and Up (72) with their scan code upper-cased.
    run_routine([] {
        blank_font(5, 5);
        ed().left_colour = 100;
        press(extended(100));
        press(extended(104));
        EXPECT_EQ(vork::take_pending_step(), vork::Step::none);
        EXPECT_EQ(ed().left_colour, 100);
    });
}

// The grid lines are drawn in UI grey 8 while shown, in colour 248 (-8)
// while hidden.
TEST(KeyTable, GridSwitchesSign) {
    pc::headless::Snapshot hidden;
    auto r = run_routine([&] {
        blank_font(5, 5);
        vork::switch_to_drawing_screen();
        vork::redraw_screen();
        press("i");
        EXPECT_EQ(ed().grid_sign, -1);
        hidden = pc::headless::snapshot("hidden");
        press("I");
        EXPECT_EQ(ed().grid_sign, 1);
    });
    // Zoom 8 on a 5 x 5 glyph: grid lines at x = 101 + 8m and y = 1 + 8m.
    for (const auto& [x, y] : {std::pair{101, 5}, std::pair{141, 30}, std::pair{120, 41}}) {
        EXPECT_EQ(hidden.pixel(x, y), 248) << x << ", " << y << ": hidden, colour -8";
        EXPECT_EQ(r.pixel(x, y), 8) << x << ", " << y << ": shown again in UI grey";
    }
}

// A key read by a tool is tested by the rows after it.
TEST(KeyTable, FTenAtTheCopyOrGoToPromptEndsTheEditor) {
    for (const char* tool : {"K", "G"}) {
        SCOPED_TRACE(tool);
        auto r = run_routine([&] {
            blank_font(5, 5);
            pattern_glyph(66);
            press(tool);
            EXPECT_EQ(vork::take_pending_step(), vork::Step::quit);
            EXPECT_EQ(vork::current_width(), 5);
            EXPECT_EQ(ed().current_code, 65);
        }, "key F10\n");
        EXPECT_EQ(r.status, 0) << r.err;
    }
}

TEST(KeyTable, AZAtTheFlipPromptAppliesTheMapAndFlipsNothing) {
    run_routine([] {
        blank_font(3, 3);
        glyph(font(), 65)[1][1] = 30;
        glyph(font(), 32)[1][1] = 40;
        glyph(font(), 32)[3][1] = 50;
        press("f");
        EXPECT_EQ(glyph(font(), 65)[1][1], 40);
        EXPECT_EQ(glyph(font(), 65)[3][1], kBlankSlot);
    }, "key z\n");
}

TEST(KeyTable, TheKeyEndingThePreviewIsTestedByTheLaterRows) {
    struct Case { const char* key; bool filled; int width; };
    const Case cases[] = {
        {"Q", true, 5},     // upper case: random fill
        {"q", false, 5},    // lower case: the letter rows do not see it
        {"x", false, 5},    // the raw rows keep the key of the pass (V)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto r = run_routine([&] {
            blank_font(5, 5);
            vork::switch_to_drawing_screen();
            glyph(font(), 65)[1][1] = 100;
            ed().left_colour = ed().right_colour = 60;
            press("v");
            EXPECT_EQ(glyph(font(), 65)[1][1] == 60, c.filled);
            EXPECT_EQ(vork::current_width(), c.width);
            EXPECT_EQ(ed().key, c.key);
        }, std::string("key ") + c.key + "\nkey Enter\n");
        EXPECT_EQ(r.status, 0) << r.err;
    }
}

}  // namespace
