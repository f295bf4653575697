// The key table.  An ordered list of independent tests, every one made on
// every call: an action that reads a key of its own leaves it in `key`, and
// the rows after it then test that key (F3 leaving the help opens Save as,
// F10 at the copy prompt ends the editor).  Letter rows compare `key`, which
// the drawing loop upper-cases; the x, X, y, Y rows compare `raw_key`, the
// key of the pass as read, so case matters there and a tool's key never
// reaches them.
#include "vork.h"

namespace vork {

namespace {

using fonttools::kFirstCode;
using fonttools::kFirstSlot;
using fonttools::kLastCode;
using fonttools::kLastSlot;

constexpr uint8_t kUp = 72, kDown = 80, kLeft = 75, kRight = 77;
constexpr uint8_t kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF10 = 68;

bool extended(uint8_t scan) { return is_extended(ed().key, scan); }

// Up moves the left colour to the lower slot number, Down to the higher.
void step_left_colour(int delta) {
    EditorState& e = ed();
    e.left_colour = int16_t(e.left_colour + delta);
    if (e.left_colour < kFirstSlot) e.left_colour = kLastSlot;
    if (e.left_colour > kLastSlot) e.left_colour = kFirstSlot;
}

// Left and Right run through the glyphs 33..96; from the map (32) Left
// leads to 96 and Right to 33.
void step_glyph(int delta) {
    EditorState& e = ed();
    e.previous_width = current_width();
    e.current_code = int16_t(e.current_code + delta);
    if (e.current_code < kFirstCode + 1) e.current_code = kLastCode;
    if (e.current_code > kLastCode) e.current_code = kFirstCode + 1;
}

void edit_arrayshade_map() {
    ed().previous_width = current_width();
    ed().current_code = kFirstCode;
    draw_glyph();
    hide_mouse();
    print_at(1, 12, "\xF0");
    show_mouse();
}

void switch_grid() {
    ed().grid_sign = int16_t(-ed().grid_sign);
    ed().previous_width = current_width();
    draw_glyph();
}

}  // namespace

void dispatch_key() {
    EditorState& e = ed();
    if (extended(kUp) || extended(kDown)) {
        hide_mouse();
        unmark_palette_cell(e.left_colour);
        fill_left_indicator();
    }
    if (extended(kUp)) step_left_colour(-1);
    if (extended(kDown)) step_left_colour(+1);
    if (extended(kUp) || extended(kDown)) {
        mark_palette_cell(e.left_colour);
        show_left_colour_values();
        fill_left_indicator();
        mark_palette_cell(e.right_colour);
        show_mouse();
    }
    if (extended(kLeft)) step_glyph(-1);
    if (extended(kRight)) step_glyph(+1);
    if (extended(kLeft) || extended(kRight)) {
        draw_glyph();
        reset_box_marker();
    }
    if (e.key == "P") pick_colour_from_glyph();
    if (e.key == "C") clear_glyph();
    if (e.key == "S") shade_palette_range();
    if (e.key == "V") preview_font();
    if (e.key == "K") copy_glyph();
    if (e.key == "G") go_to_glyph();
    if (e.raw_key == "x") narrow_glyph();
    if (e.raw_key == "X") widen_glyph();
    if (e.raw_key == "y") shrink_height();
    if (e.raw_key == "Y") grow_height();
    if (e.key == "R") reset_default_palette();
    if (e.key == "Q") random_fill_glyph();
    if (e.key == "F") flip_glyph();
    if (e.key == "Z") apply_arrayshade();
    if (e.key == "W") apply_arrayshade_to_left_colour();
    if (e.key == "E") edit_arrayshade_map();
    if (e.key == "I") switch_grid();
    if (e.key == "&") save_font_as_targa();
    if (leaving_pass()) return;
    if (e.key == "8") rotate_glyph_up();
    if (e.key == "2") rotate_glyph_down();
    if (e.key == "4") rotate_glyph_left();
    if (e.key == "6") rotate_glyph_right();
    if (extended(kF10)) {
        continue_at(Step::quit);
        return;
    }
    if (extended(kF4)) quick_save_font();
    if (leaving_pass()) return;
    if (extended(kF1)) {
        close_curtain();
        show_help();
    }
    if (extended(kF3)) save_font_as();
    if (leaving_pass()) return;
    if (extended(kF2)) {
        load_font();
        if (!leaving_pass() && e.new_font_requested) continue_at(Step::new_font_dialogue);
    }
}

}  // namespace vork
