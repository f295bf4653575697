// vork: the mouse-and-keyboard editor of one VORK font and its palette.
//
// Control flow.  The program is one top-level loop (`main_routine`) that
// switches on a Step.  A screen loop (`drawing_mode_loop`, `box_mode_loop`)
// or a dialogue that "continues" somewhere else returns to it instead of
// calling the next one, so leaving a loop for another never nests a call:
// switching modes or failing a save a thousand times keeps the stack flat.
//
// Every routine that "never returns" ends by asking for the next step with
// `continue_at(step)` and returning.  Routines deep inside a pass (the key
// table's actions, the error handlers) do the same; the key table stops
// testing rows as soon as a step is pending (`leaving_pass()`), the screen
// loop ends its pass there and returns, and the top-level loop starts the
// pending step afresh.
#pragma once

#include "fontfile.h"
#include "pc.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vork {

using fonttools::Font;

extern const pc::Program program;
void main_routine();

// ---- Steps of the top-level loop ----------------------------------------

enum class Step : uint8_t {
    none,               // nothing pending: the pass goes on
    new_font_dialogue,  // width and height prompts, blank font, then drawing
    drawing_loop,       // (re)enter drawing_mode_loop from its start
    box_mode,           // (re)enter box_mode_loop from its start
    quit,               // back to the text screen of the font tools; the program ends
};

void continue_at(Step step);        // ask for a change of step (last one wins)
bool leaving_pass();                // a change of step is pending
Step take_pending_step();           // the pending step, which is cleared

// ---- Module state --------------------------------------------------------

constexpr int kMaxWidth = fonttools::kMaxSide, kMaxHeight = fonttools::kMaxSide;

// The editor's module-wide state; all of it starts at zero (the main routine
// resets it at entry) and the start-up dialogue sets the start values.
struct EditorState {
    int16_t current_code = 0;        // 33..96, or 32 while the ARRAYSHADE map is edited
    int16_t left_colour = 0, right_colour = 0;   // colour slots 20..179
    int16_t zoom = 0;                // side of an enlarged cell, 4..8
    int16_t frame_colour = 0;        // 7 drawing mode, 14 box mode
    int16_t grid_sign = 0;           // +1 grid shown, -1 hidden
    int16_t grid_grey = 0;           // grey level of UI colour 8
    int16_t min_width = 0, min_height = 0, max_width = 0, max_height = 0;
    int16_t previous_width = 0;      // width before the last change; set before draw_glyph
    int16_t new_width = 0;           // typed at the new-font dialogue
    int16_t pointer_x = 0, pointer_y = 0;        // drawing-screen pixels (x halved)
    int16_t left_button = 0, right_button = 0;   // -1 held / 0, or press counts
    std::string raw_key, key;        // key of the pass as read, and upper-cased

    // Font file fields.
    std::string version_text;        // "1.01"
    std::string font_file_name;      // last line typed at the load or save prompt
    int16_t new_font_requested = 0;  // left by load_font for its caller
    // Set when a load failed on a file that holds bytes (or could not be
    // read): F4 then asks for a name rather than write a font over a file
    // that is not one.  A failed name that was missing or empty is written.
    bool failed_name_holds_bytes = false;

    // Palette tools.
    int16_t selected_component = 0;  // 0 closed, 1 red, 2 green, 3 blue
    int16_t edited_colour = 0;       // slot under the open RGB editor
    int16_t saved_red = 0, saved_green = 0, saved_blue = 0;   // for ESC
    int16_t ramp_progress = 0;       // progress bar counter of the default palette
};

// Box-mode values (owned by the box-mode unit).
struct BoxState {
    int16_t corner_a = 0, corner_b = 0;          // corner under the pointer
    int16_t marker_a = 0, marker_b = 0;          // where the marker was last drawn
    int16_t start_a = 0, start_b = 0;            // start corner of the box dragged
    bool started_left = false;                   // which button began it
    int16_t end_a = 0, end_b = 0;                // corner under the pointer while dragging
    int16_t drawn_a = 0, drawn_b = 0;            // end corner of the band last drawn
};

struct Vork {
    EditorState ed;
    Font font;
    int16_t scratch[kMaxHeight + 1][kMaxWidth + 1] = {};   // the flip tool's grid
    BoxState box;
    fonttools::FontFileHeader file_header;   // header bytes of the load in progress
    bool file_holds_bytes = false;           // the file of the load in progress is not empty
    std::string preview_text;
    int16_t space_width = 0;
    Step pending = Step::none;
};

extern Vork state;                   // reset to {} at program start
inline EditorState& ed() { return state.ed; }
inline Font& font() { return state.font; }
void set_editor_defaults(EditorState& e);   // frame, grid, zoom, size limits at start

// Width of the current glyph, and its square.
inline int16_t& current_width() { return state.font.widths[state.ed.current_code]; }
inline auto& current_glyph() { return fonttools::glyph(state.font, state.ed.current_code); }

// ---- Screens, drawing and text (vork_screen.cpp) ---------------------------

void switch_to_text_screen();        // BIOS mode 2, cleared
void switch_to_drawing_screen();     // mode 13h; nothing happens when it is shown
void clear_drawing_screen();         // colour 0, text position row 1, column 1

// Drawing on mode 13h: clipped at the screen's edges, colour taken modulo 256.
void set_pixel(int x, int y, int colour);
void draw_line(int x1, int y1, int x2, int y2, int colour);
void draw_outline(int x1, int y1, int x2, int y2, int colour);   // box outline
void fill_box(int x1, int y1, int x2, int y2, int colour);       // corners in any order

// Text at the cursor of the screen shown, in the current text colour.
void set_text_colour(int foreground, int background = 0);
void locate(int row, int column);    // from 1
void print_text(std::string_view text);                          // no line end
void end_line();
void print_line(std::string_view text);                          // text, then line end
void print_at(int row, int column, std::string_view text);       // no line end
// A number as the runtime prints it is the caller's: these print digits only.
std::string number_text(int value);

// Keys: "" when none waits, one character, or 0 and the scan code.
std::string read_key_now();          // without waiting
std::string wait_key();              // polls until a key arrives
std::string upper_key(std::string_view key);   // a..z become A..Z
bool is_extended(std::string_view key, uint8_t scan);

// Line prompts of the font tools (prompt printed as given, "Redo from start").
std::string input_text(std::string_view prompt);
int16_t input_whole_number(std::string_view prompt);

// ---- Title line, UI colours, bevels, mouse (vork_screen.cpp) ---------------

void set_ui_palette();
void draw_bevel(int x1, int y1, int x2, int y2);
void draw_double_bevel(int x1, int y1, int x2, int y2);
void clear_prompt_row();
void show_mouse();
void hide_mouse();
void read_mouse_position(int16_t& x, int16_t& y);
void read_mouse_buttons(int16_t& left, int16_t& right);
void read_mouse_presses(int16_t& left, int16_t& right);

// ---- Font file operations (vork_files.cpp) ---------------------------------

bool read_font_file();               // false: the load failed (the caller runs on_load_error)
void save_font_as();
void quick_save_font();
void load_font();                    // asks for confirmation when the drawing screen is shown
void apply_glyph_palette();
void on_save_error();                // continues at the start of drawing_mode_loop
void on_load_error();                // continues at the start of new_font_dialogue

// ---- Start-up, screen and drawing loop (vork_main.cpp, vork_draw.cpp) -------

void run_start_dialogue();           // ends by continue_at(...)
void new_font_dialogue();            // ends by continue_at(Step::drawing_loop)
void drawing_mode_loop();            // passes until a step is pending
void redraw_screen();
void draw_glyph();
void draw_glyph_cell(int column, int row);
void draw_glyph_frame();
void compute_zoom();
void paint_left_pixel();
void paint_right_pixel();
void pick_colour_from_glyph();
int grid_colour();                   // grid_sign x 8 as a colour number

// ---- Palette tools (vork_palette.cpp) --------------------------------------

void draw_palette_cell(int slot);
void mark_palette_cell(int slot);
void unmark_palette_cell(int slot);
void pick_left_from_palette();
void pick_right_from_palette();
void show_left_colour_values();
void show_right_colour_values();
void edit_left_colour_rgb();
void edit_right_colour_rgb();
void step_rgb_component();
void shade_palette_range();
void reset_default_palette();
void make_palette_ramp(int first, const int start[3], const int end[3]);
void fill_left_indicator();          // box (1, 103)-(29, 114) in left_colour
void fill_right_indicator();         // box (34, 103)-(62, 114) in right_colour

// ===========================================================================
// vork2's section: the key table, glyph tools, box mode, help and preview.
// Declared here so both halves link; defined in vork_keys.cpp,
// vork_tools.cpp, vork_box.cpp and vork_help.cpp, which vork2 owns.
// ===========================================================================

// The key table: tests every row in order on `key` / `raw_key`; stops early
// when a row asked for a change of step (leaving_pass()).
void dispatch_key();

// Glyph tools (working on the current glyph).
void clear_glyph();
void widen_glyph();
void narrow_glyph();
void grow_height();
void shrink_height();
void rotate_glyph_up();
void rotate_glyph_down();
void rotate_glyph_left();
void rotate_glyph_right();
void flip_glyph();
void copy_glyph();
void go_to_glyph();
void apply_arrayshade();
void apply_arrayshade_to_left_colour();
void random_fill_glyph();
void flush_keyboard();
void save_font_as_targa();
std::string font_sheet_targa();      // the picture file "&" writes: header, colour map, pixels
void reset_box_marker();             // the Left and Right rows: marker to corner (0, 0)

// Box mode: passes until a step is pending: continue_at(Step::drawing_loop)
// after "D", or whatever a key's action asked for (F2 to a new font).
void box_mode_loop();
void move_corner_marker();
void erase_corner_marker();
void update_rubber_band();

// Help and preview.
void close_curtain();
void show_help();
void preview_font();

}  // namespace vork
