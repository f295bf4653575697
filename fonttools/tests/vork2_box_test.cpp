// Box mode: dragging boxes between grid corners with the mouse.
#include "vork_fixture.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace vork_test;
using vork::ed;
using vork::font;

namespace {

// Driver coordinates of a point inside the cell right of and below corner
// (a, b) at zoom 8 (x is halved by the editor).
std::string at_corner(int a, int b) {
    std::ostringstream s;
    s << "mouse " << 2 * (102 + 8 * a) << ' ' << (2 + 8 * b) << "\nwait 2 ms\n";
    return s.str();
}

struct Rect { int x0, y0, x1, y1; };   // cells x0..x1, y0..y1 filled; x0 = 0 for none

struct BoxCase {
    const char* name;
    std::string drag;                  // mouse steps from press to release
    bool right_button;
    Rect filled;
};

// Runs box mode on a blank 10 x 10 glyph; left colour 50, right colour 60.
void run_box(const std::string& drag, const Rect& expected, int colour) {
    auto r = run_routine([&] {
        blank_font(10, 10);
        ed().left_colour = 50;
        ed().right_colour = 60;
        vork::switch_to_drawing_screen();
        vork::box_mode_loop();
        EXPECT_EQ(vork::take_pending_step(), vork::Step::drawing_loop);
        EXPECT_EQ(ed().frame_colour, 14);
        const auto& cells = glyph(font(), 65);
        for (int y = 1; y <= kMaxSide; ++y)
            for (int x = 1; x <= kMaxSide; ++x) {
                const bool inside = expected.x0 && x >= expected.x0 && x <= expected.x1 &&
                                    y >= expected.y0 && y <= expected.y1;
                ASSERT_EQ(cells[y][x], inside ? colour : kBlankSlot) << "cell " << x << ", " << y;
            }
    }, drag + "wait 2 ms\nkey d\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(BoxMode, DraggedBoxesFillTheCellsBetweenTheirCorners) {
    const std::string left = "press left\nwait 2 ms\n", left_up = "release left\nwait 2 ms\n";
    const std::string right = "press right\nwait 2 ms\n", right_up = "release right\nwait 2 ms\n";
    const BoxCase cases[] = {
        {"whole glyph", at_corner(0, 0) + left + at_corner(10, 10) + left_up, false, {1, 1, 10, 10}},
        {"one row", at_corner(2, 3) + left + at_corner(5, 4) + left_up, false, {3, 4, 5, 4}},
        {"right to left, bottom to top", at_corner(5, 4) + left + at_corner(2, 3) + left_up, false, {3, 4, 5, 4}},
        {"right button", at_corner(1, 1) + right + at_corner(3, 3) + right_up, true, {2, 2, 3, 3}},
        {"both buttons take the left colour",
         at_corner(1, 1) + "press left\npress right\nwait 2 ms\n" + at_corner(3, 3) +
             "release left\nrelease right\nwait 2 ms\n", false, {2, 2, 3, 3}},
        {"clamped at the glyph's edge", at_corner(7, 7) + left + "mouse 639 199\nwait 2 ms\n" + left_up, false,
         {8, 8, 10, 10}},
        {"from left of and above the glyph", "mouse 210 0\nwait 2 ms\n" + left + at_corner(2, 2) + left_up, false,
         {1, 1, 2, 2}},
        {"pressed below the glyph starts on the bottom row", "mouse 236 190\nwait 2 ms\n" + left + at_corner(0, 8) +
             left_up, false, {1, 9, 2, 10}},
        {"a click fills nothing", at_corner(4, 4) + "click left\nwait 2 ms\n", false, {0, 0, 0, 0}},
        {"along one grid line fills nothing", at_corner(2, 2) + left + at_corner(6, 2) + left_up, false, {0, 0, 0, 0}},
        {"a press left of the enlargement begins no box",
         "mouse 190 20\nwait 2 ms\n" + left + at_corner(3, 3) + left_up, false, {0, 0, 0, 0}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        run_box(c.drag, c.filled, c.right_button ? 60 : 50);
    }
}

// A right click made while the left button drags a box to the palette grid
// is dropped with the fill: it picks no right colour there afterwards.
TEST(BoxMode, PressesDuringADragAreDroppedAfterTheFill) {
    auto r = run_routine([] {
        blank_font(10, 10);
        ed().left_colour = 50;
        ed().right_colour = 60;
        vork::switch_to_drawing_screen();
        vork::redraw_screen();
        vork::box_mode_loop();
        // From corner (1, 1) to the pointer at (30, 50): corner (0, 6).
        const auto& cells = glyph(font(), 65);
        EXPECT_EQ(cells[2][1], 50);
        EXPECT_EQ(cells[6][1], 50);
        EXPECT_EQ(cells[7][1], kBlankSlot);
        EXPECT_EQ(cells[2][2], kBlankSlot);
    }, at_corner(1, 1) + "press left\nwait 2 ms\nmouse 60 50\nwait 2 ms\npress right\nwait 2 ms\n"
       "release right\nwait 2 ms\nrelease left\nwait 5 ms\ncapture after\nkey d\n");
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.captures.size(), 1u);
    EXPECT_TRUE(filled(r.captures[0], 34, 103, 62, 114, 60)) << "the right indicator keeps colour 60";
    EXPECT_TRUE(filled(r.captures[0], 102, 10, 108, 16, 50)) << "enlarged cell (1, 2)";
    EXPECT_TRUE(filled(r.captures[0], 102, 42, 108, 48, 50)) << "enlarged cell (1, 6)";
    EXPECT_TRUE(filled(r.captures[0], 102, 50, 108, 56, kBlankSlot)) << "enlarged cell (1, 7)";
}

TEST(BoxMode, MarkerFollowsThePointerAndKeysGoThroughTheTable) {
    auto r = run_routine([] {
        blank_font(10, 10);
        vork::switch_to_drawing_screen();
        vork::box_mode_loop();
        EXPECT_EQ(vork::current_width(), 9);   // "x" went through the key table
        EXPECT_EQ(ed().current_code, 65);      // "B" does nothing in box mode
    }, at_corner(3, 2) + "capture marker\nkey x\nwait 2 ms\nkey B\nwait 2 ms\nkey D\n");
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.captures.size(), 1u);
    EXPECT_EQ(r.captures[0].pixel(101 + 3 * 8, 1 + 2 * 8), 15);
    EXPECT_EQ(r.pixel(101 + 3 * 8, 1 + 2 * 8), 8);   // erased to the grid colour on "D"
}

}  // namespace
