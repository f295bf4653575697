// Interim definitions of routines not built yet.
#include "vork.h"

namespace vork {

void read_font_file() {}
void save_font_as() {}
void quick_save_font() {}
// Raises the request flag and does nothing else; no font data changes here.
void load_font() { ed().new_font_requested = 1; }
void apply_glyph_palette() {}
void on_save_error() {}
void on_load_error() {}
// Blocks until one key arrives and drops it, so a caller does not get control back at once.
void drawing_mode_loop() { wait_key(); }
void redraw_screen() {}
void draw_glyph() {}
void draw_glyph_cell(int, int) {}
void draw_glyph_frame() {}
void compute_zoom() {}
void paint_left_pixel() {}
void paint_right_pixel() {}
void pick_colour_from_glyph() {}
// Entry 8 is the one set_ui_palette loads from grid_grey, so the grid's shade follows that
// setting.
int grid_colour() { return 8; }
void draw_palette_cell(int) {}
void mark_palette_cell(int) {}
void unmark_palette_cell(int) {}
void pick_left_from_palette() {}
void pick_right_from_palette() {}
void show_left_colour_values() {}
void show_right_colour_values() {}
void edit_left_colour_rgb() {}
void edit_right_colour_rgb() {}
void step_rgb_component() {}
void shade_palette_range() {}
void reset_default_palette() {}
void make_palette_ramp(int, const int[3], const int[3]) {}
void fill_left_indicator() {}
void fill_right_indicator() {}

}  // namespace vork
