// The key table.  Interim version: only the rows of the file, palette, pick
// and quit keys; the full table replaces this file.
#include "vork.h"

namespace vork {

namespace {

void step_left_colour(int delta) {
    EditorState& e = ed();
    hide_mouse();
    unmark_palette_cell(e.left_colour);
    fill_left_indicator();
    e.left_colour = int16_t(e.left_colour + delta);
    if (e.left_colour < fonttools::kFirstSlot) e.left_colour = fonttools::kLastSlot;
    if (e.left_colour > fonttools::kLastSlot) e.left_colour = fonttools::kFirstSlot;
    mark_palette_cell(e.left_colour);
    show_left_colour_values();
    fill_left_indicator();
    mark_palette_cell(e.right_colour);
    show_mouse();
}

}  // namespace

void dispatch_key() {
    EditorState& e = ed();
    if (is_extended(e.key, 72)) step_left_colour(-1);
    if (is_extended(e.key, 80)) step_left_colour(+1);
    if (e.key == "P") pick_colour_from_glyph();
    if (e.key == "S") shade_palette_range();
    if (e.key == "R") reset_default_palette();
    if (is_extended(e.key, 68)) {
        switch_to_text_screen();
        pc::exit_program(0);
    }
    if (is_extended(e.key, 62)) quick_save_font();
    if (leaving_pass()) return;
    if (is_extended(e.key, 61)) save_font_as();
    if (leaving_pass()) return;
    if (is_extended(e.key, 60)) {
        load_font();
        if (!leaving_pass() && e.new_font_requested) continue_at(Step::new_font_dialogue);
    }
}

}  // namespace vork
