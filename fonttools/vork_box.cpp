// Box mode: the user drags rectangles between grid corners of the
// enlargement, and each is filled with the left or right drawing colour.
// Corner (a, b), a = 0..width and b = 0..height, is the crossing of grid
// lines at (101 + a x zoom, 1 + b x zoom); a box covers the cells between
// its two corners.
#include "vork.h"

#include <algorithm>
#include <cmath>

namespace vork {

namespace {

struct Corner { int16_t a, b; };

int corner_x(int a) { return 101 + a * ed().zoom; }
int corner_y(int b) { return 1 + b * ed().zoom; }

// Rounds down also for a pointer left of or above the enlargement.
int floor_div(int value, int divisor) {
    const int quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// The top-left corner of the cell under the pointer, clamped into the glyph.
Corner corner_under_pointer() {
    const EditorState& e = ed();
    const int a = floor_div(e.pointer_x - 101, e.zoom), b = floor_div(e.pointer_y - 1, e.zoom);
    return Corner{int16_t(std::clamp(a, 0, int(current_width()))),
                  int16_t(std::clamp(b, 0, int(font().height)))};
}

// The driver reports x as 0..639 in mode 13h; half goes to the even pixel.
void read_pointer() {
    EditorState& e = ed();
    read_mouse_position(e.pointer_x, e.pointer_y);
    e.pointer_x = int16_t(std::nearbyint(e.pointer_x / 2.0));
}

void draw_band(Corner from, Corner to, int colour) {
    draw_outline(corner_x(from.a), corner_y(from.b), corner_x(to.a), corner_y(to.b), colour);
}

// Answers presses on the palette grid and on the two colour indicators.
void answer_palette_presses() {
    const EditorState& e = ed();
    const int x = e.pointer_x, y = e.pointer_y;
    const bool left = e.left_button != 0, right = e.right_button != 0;
    if (x > 2 && x < 62 && y > 2 && y < 98) {
        if (left) pick_left_from_palette();
        if (right) pick_right_from_palette();
    }
    if ((left || right) && y > 102 && y < 115) {
        if (x > 0 && x < 30) edit_left_colour_rgb();
        if (x > 33 && x < 63) edit_right_colour_rgb();
    }
}

// Follows the pointer with the rubber band while either button is held.
void drag_box() {
    EditorState& e = ed();
    BoxState& box = state.box;
    do {
        read_pointer();
        read_mouse_buttons(e.left_button, e.right_button);
        const Corner end = corner_under_pointer();
        box.end_a = end.a;
        box.end_b = end.b;
        if (box.end_a != box.drawn_a || box.end_b != box.drawn_b) update_rubber_band();
    } while (e.left_button != 0 || e.right_button != 0);
}

// Fills the cells between the start and end corners; false for a box of no
// area, which fills nothing.
bool fill_dragged_box() {
    const BoxState& box = state.box;
    if (box.end_a == box.start_a || box.end_b == box.start_b) return false;
    const int a0 = std::min(box.start_a, box.end_a), a1 = std::max(box.start_a, box.end_a);
    const int b0 = std::min(box.start_b, box.end_b), b1 = std::max(box.start_b, box.end_b);
    const int16_t colour = box.started_left ? ed().left_colour : ed().right_colour;
    auto& cells = current_glyph();
    for (int y = b0 + 1; y <= b1; ++y)
        for (int x = a0 + 1; x <= a1; ++x) cells[y][x] = colour;
    return true;
}

void enter_box_mode() {
    ed().frame_colour = 14;
    draw_glyph_frame();
}

}  // namespace

void reset_box_marker() {
    state.box.marker_a = 0;
    state.box.marker_b = 0;
}

void move_corner_marker() {
    BoxState& box = state.box;
    hide_mouse();
    set_pixel(corner_x(box.marker_a), corner_y(box.marker_b), grid_colour());
    set_pixel(corner_x(box.corner_a), corner_y(box.corner_b), 15);
    show_mouse();
    box.marker_a = box.corner_a;
    box.marker_b = box.corner_b;
}

void erase_corner_marker() {
    hide_mouse();
    set_pixel(corner_x(state.box.marker_a), corner_y(state.box.marker_b), grid_colour());
}

void update_rubber_band() {
    BoxState& box = state.box;
    const Corner start{box.start_a, box.start_b};
    hide_mouse();
    draw_band(start, Corner{box.drawn_a, box.drawn_b}, grid_colour());
    draw_band(start, Corner{box.end_a, box.end_b}, 15);
    show_mouse();
    box.drawn_a = box.end_a;
    box.drawn_b = box.end_b;
}

void box_mode_loop() {
    EditorState& e = ed();
    BoxState& box = state.box;
    enter_box_mode();
    while (!leaving_pass()) {
        read_pointer();
        read_mouse_presses(e.left_button, e.right_button);
        const int16_t left_presses = e.left_button, right_presses = e.right_button;
        answer_palette_presses();

        const Corner corner = corner_under_pointer();
        box.corner_a = corner.a;
        box.corner_b = corner.b;
        if (box.corner_a != box.marker_a || box.corner_b != box.marker_b) move_corner_marker();

        e.raw_key = read_key_now();
        e.key = upper_key(e.raw_key);
        if (e.key == "D") {
            erase_corner_marker();
            continue_at(Step::drawing_loop);
            return;
        }
        if (!e.raw_key.empty()) {
            erase_corner_marker();
            dispatch_key();
            if (leaving_pass()) return;
            move_corner_marker();
            show_mouse();
        }

        // A press anywhere right of x = 100 begins a box, its corner clamped
        // into the glyph.
        if (e.pointer_x <= 100 || (left_presses == 0 && right_presses == 0)) continue;
        box.started_left = left_presses != 0;
        box.start_a = box.drawn_a = box.end_a = box.corner_a;
        box.start_b = box.drawn_b = box.end_b = box.corner_b;
        drag_box();
        if (!fill_dragged_box()) {
            e.previous_width = current_width();
            draw_glyph();
            enter_box_mode();
            continue;
        }
        for (int i = 0; i < 5; ++i) read_mouse_presses(e.left_button, e.right_button);
        e.previous_width = current_width();
        draw_glyph();
        flush_keyboard();
    }
}

}  // namespace vork
