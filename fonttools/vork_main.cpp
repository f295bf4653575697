// The editor's entry: the top-level loop, the start screen and the
// new-font dialogue.
#include "title.h"
#include "vork.h"

#include <algorithm>

namespace vork {

// The editor's settings when it starts: frame, grid, zoom and size limits.
void set_editor_defaults(EditorState& e) {
    e.frame_colour = 7;
    e.grid_sign = 1;
    e.zoom = 8;
    e.grid_grey = 15;
    e.min_width = 1;
    e.min_height = 1;
    e.max_width = kMaxWidth;
    e.max_height = kMaxHeight;
}

Vork state;

const pc::Program program{"vork", main_routine, false};

void continue_at(Step step) { state.pending = step; }
bool leaving_pass() { return state.pending != Step::none; }

Step take_pending_step() {
    Step step = state.pending;
    state.pending = Step::none;
    return step;
}

void main_routine() {
    state = {};
    run_start_dialogue();
    for (;;) {
        switch (take_pending_step()) {
        case Step::new_font_dialogue: new_font_dialogue(); break;
        case Step::box_mode: box_mode_loop(); break;
        case Step::quit: switch_to_text_screen(); return;
        case Step::drawing_loop:
        case Step::none: drawing_mode_loop(); break;
        }
    }
}

namespace {

// Waits for a key (read and dropped) or a press of either mouse button.
void wait_key_or_click() {
    for (;;) {
        if (!read_key_now().empty()) return;
        int16_t left, right;
        read_mouse_presses(left, right);
        if (left > 0 || right > 0) return;
    }
}

void print_in(int colour, std::string_view text) {
    set_text_colour(colour);
    print_text(text);
}

}  // namespace

void run_start_dialogue() {
    EditorState& e = ed();
    Font& f = font();
    e.version_text = "1.01";
    std::fill(std::begin(f.palette_table), std::end(f.palette_table), -1);

    set_text_colour(7);
    pc::con_clear();
    fonttools::print_title_line(fonttools::kEditorCredit);
    locate(10, 1);
    print_line("Press F1 for help once inside the program.");
    locate(11, 31);
    set_text_colour(15, 4);
    print_text(" \x10 I will \x11 ");
    set_text_colour(7);
    wait_key_or_click();

    pc::random_seed_from_clock();
    set_editor_defaults(e);
    f.widths[fonttools::kFirstCode] = e.max_width;

    set_text_colour(7, 0);
    pc::con_clear();
    fonttools::print_title_line(fonttools::kEditorCredit);
    locate(10, 1);
    print_in(15, "L");
    print_in(7, "oad a font from disk or begin a ");
    print_in(15, "N");
    print_in(7, "ew one?");
    end_line();

    if (upper_key(wait_key()) == "L") {
        load_font();
        if (leaving_pass()) return;   // a failed load goes on to the new-font dialogue
        continue_at(e.new_font_requested ? Step::new_font_dialogue : Step::drawing_loop);
        return;
    }
    continue_at(Step::new_font_dialogue);
}

namespace {

int16_t clamp16(int16_t value, int16_t low, int16_t high) { return std::clamp(value, low, high); }

}  // namespace

void new_font_dialogue() {
    EditorState& e = ed();
    Font& f = font();
    end_line();
    e.new_width = input_whole_number("Enter WIDTH  [1-42] [15]  \x10");
    f.height = input_whole_number("Enter HEIGHT [1-42] [15]  \x10");
    if (f.height == 0) f.height = 15;
    if (e.new_width == 0) e.new_width = 15;
    f.height = clamp16(f.height, e.min_height, e.max_height);
    e.new_width = clamp16(e.new_width, e.min_width, e.max_width);

    switch_to_drawing_screen();
    set_ui_palette();
    for (int level = 0; level <= 30; ++level) pc::bios_set_dac(0, uint8_t(level), uint8_t(level), uint8_t(level));
    reset_default_palette();
    e.current_code = 65;
    e.left_colour = 179;
    e.right_colour = 20;

    draw_bevel(0, 195, 66, 199);
    for (int code = fonttools::kFirstCode; code <= fonttools::kLastCode; ++code) {
        draw_line(code - 31, 196, code - 31, 198, 15);
        f.widths[code] = e.new_width;
        auto& cells = fonttools::glyph(f, code);
        for (int row = 1; row <= kMaxHeight; ++row)
            for (int column = 1; column <= kMaxWidth; ++column) cells[row][column] = fonttools::kBlankSlot;
    }
    f.widths[fonttools::kFirstCode] = e.max_width;
    fill_box(0, 195, 65, 199, 0);

    redraw_screen();
    show_mouse();
    continue_at(Step::drawing_loop);
}

}  // namespace vork
