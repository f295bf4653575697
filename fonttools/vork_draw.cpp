// The drawing screen: full redraw, the enlargement and actual-size view of
// the current glyph, the drawing loop, painting and picking from the glyph.
#include "vork.h"

#include <cmath>

namespace vork {

namespace {

// Halves the driver's x (0..639) to a screen column, a half to the even neighbour.
int16_t halved(int16_t x) { return int16_t(std::nearbyint(x / 2.0)); }

// The cell of the enlargement under the pointer; floor division, since a
// pointer left of or above the first grid line gives column or row 0.
int cell_column() { return int(std::floor((ed().pointer_x - 101) / double(ed().zoom))) + 1; }
int cell_row() { return int(std::floor((ed().pointer_y - 1) / double(ed().zoom))) + 1; }

// The pointer lies strictly inside the enlargement's grid.
bool pointer_on_cells() {
    const EditorState& e = ed();
    int w = current_width(), h = font().height, z = e.zoom;
    return e.pointer_x > 101 && e.pointer_x < w * z + 101 && e.pointer_y > 1 && e.pointer_y < z * h + 1;
}

bool pointer_in(int left, int top, int right, int bottom) {
    const EditorState& e = ed();
    return e.pointer_x > left && e.pointer_x < right && e.pointer_y > top && e.pointer_y < bottom;
}

void fill_cell(int column, int row) {
    int z = ed().zoom, w = current_width();
    int colour = current_glyph()[row][column];
    fill_box(102 + (column - 1) * z, 2 + (row - 1) * z, 100 + column * z, row * z, colour);
    set_pixel(317 - w + column, row + 1, colour);
}

void draw_frame_in(int colour) {
    int z = ed().zoom;
    draw_outline(100, 0, current_width() * z + 102, z * font().height + 2, colour);
}

// The zoom step of one side: width and height steps differ.
int zoom_for(int side, const int (&limits)[4]) {
    for (int step = 0; step < 4; ++step)
        if (side <= limits[step]) return 8 - step;
    return 4;
}

void paint_pixel(int16_t colour) {
    int column = cell_column(), row = cell_row();
    if (current_glyph()[row][column] == colour) return;
    current_glyph()[row][column] = colour;
    draw_glyph_cell(column, row);
}

void set_from_glyph(int16_t& colour, int16_t value, void (*fill_indicator)(), void (*show_values)()) {
    unmark_palette_cell(colour);
    colour = value;
    mark_palette_cell(colour);
    fill_indicator();
    show_values();
}

}  // namespace

int grid_colour() { return ed().grid_sign * 8; }

void compute_zoom() {
    static constexpr int kWidthLimits[4] = {23, 26, 30, 35};
    static constexpr int kHeightLimits[4] = {24, 28, 32, 39};
    int zw = zoom_for(current_width(), kWidthLimits);
    int zh = zoom_for(font().height, kHeightLimits);
    ed().zoom = int16_t(zw < zh ? zw : zh);
}

void redraw_screen() {
    EditorState& e = ed();
    hide_mouse();
    switch_to_drawing_screen();
    clear_drawing_screen();
    for (int slot = fonttools::kFirstSlot; slot <= fonttools::kLastSlot; ++slot) draw_palette_cell(slot);
    draw_double_bevel(0, 0, 63, 99);
    draw_bevel(0, 102, 30, 115);
    draw_bevel(33, 102, 63, 115);
    mark_palette_cell(e.left_colour);
    fill_left_indicator();
    show_left_colour_values();
    mark_palette_cell(e.right_colour);
    fill_right_indicator();
    show_right_colour_values();
    draw_glyph();
    show_mouse();
}

void draw_glyph() {
    EditorState& e = ed();
    hide_mouse();
    int old_zoom = e.zoom;
    compute_zoom();
    int w = current_width(), h = font().height, z = e.zoom, p = e.previous_width;
    if (old_zoom * p > w * z) fill_box(w * z + 102, 0, old_zoom * p + 102, old_zoom * h + 2, 0);
    if (z < old_zoom) fill_box(100, z * h, old_zoom * p + 102, old_zoom * h + 2, 0);
    fill_box(316 - w, 0, 316 - p, h + 3, 0);
    draw_bevel(316 - w, 0, 319, h + 3);
    draw_outline(317 - w, 1, 318, h + 2, 3);
    draw_frame_in(e.frame_colour);
    for (int m = 0; m <= w; ++m) draw_line(101 + m * z, 1, 101 + m * z, z * h + 1, grid_colour());
    for (int m = 0; m <= h; ++m) draw_line(101, z * m + 1, w * z + 101, z * m + 1, grid_colour());
    for (int column = 1; column <= w; ++column)
        for (int row = 1; row <= h; ++row) fill_cell(column, row);
    set_text_colour(15);
    print_at(1, 12, std::string(1, e.current_code == fonttools::kFirstCode ? '\xF0' : char(e.current_code)));
    show_mouse();
}

void draw_glyph_cell(int column, int row) {
    hide_mouse();
    fill_cell(column, row);
    show_mouse();
}

void draw_glyph_frame() {
    hide_mouse();
    draw_frame_in(ed().frame_colour);
    show_mouse();
}

void paint_left_pixel() { paint_pixel(ed().left_colour); }
void paint_right_pixel() { paint_pixel(ed().right_colour); }

void drawing_mode_loop() {
    EditorState& e = ed();
    e.frame_colour = 7;
    draw_glyph_frame();
    show_mouse();
    while (!leaving_pass()) {
        e.raw_key = read_key_now();
        e.key = upper_key(e.raw_key);
        read_mouse_position(e.pointer_x, e.pointer_y);
        read_mouse_buttons(e.left_button, e.right_button);
        e.pointer_x = halved(e.pointer_x);
        if (e.left_button && pointer_on_cells()) paint_left_pixel();
        if (e.right_button && pointer_on_cells()) paint_right_pixel();
        read_mouse_presses(e.left_button, e.right_button);
        if (e.left_button && pointer_in(2, 2, 62, 98)) pick_left_from_palette();
        if (e.right_button && pointer_in(2, 2, 62, 98)) pick_right_from_palette();
        draw_bevel(0, 102, 30, 115);
        draw_bevel(33, 102, 63, 115);
        bool pressed = e.left_button || e.right_button;
        if (pressed && pointer_in(0, 102, 30, 115)) edit_left_colour_rgb();
        if (pressed && pointer_in(33, 102, 63, 115)) edit_right_colour_rgb();
        if (e.key == "B") {
            continue_at(Step::box_mode);
            return;
        }
        dispatch_key();
    }
}

void pick_colour_from_glyph() {
    EditorState& e = ed();
    hide_mouse();
    draw_frame_in(13);
    show_mouse();
    for (;;) {
        read_mouse_presses(e.left_button, e.right_button);
        read_mouse_position(e.pointer_x, e.pointer_y);
        e.pointer_x = halved(e.pointer_x);
        int z = e.zoom;
        if ((e.left_button || e.right_button) && e.pointer_x > 100 &&
            e.pointer_x < current_width() * z + 102 && e.pointer_y < z * font().height + 2)
            break;
    }
    int column = cell_column(), row = cell_row();
    bool on_cell = column >= 1 && column <= current_width() && row >= 1 && row <= font().height;
    int16_t value = on_cell ? current_glyph()[row][column] : int16_t(0);
    // A loaded file may hold a pixel outside the font's slots: it is never
    // taken as a drawing colour.
    if (on_cell && value >= fonttools::kFirstSlot && value <= fonttools::kLastSlot) {
        if (e.left_button) set_from_glyph(e.left_colour, value, fill_left_indicator, show_left_colour_values);
        if (e.right_button) set_from_glyph(e.right_colour, value, fill_right_indicator, show_right_colour_values);
    }
    draw_glyph_frame();
    flush_keyboard();
}

}  // namespace vork
