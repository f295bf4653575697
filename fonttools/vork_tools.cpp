// Glyph tools.  Interim stubs; the glyph-tools unit replaces this file.
#include "vork.h"

namespace vork {

void flush_keyboard() {
    for (int i = 0; i < 20; ++i) ed().key = read_key_now();
}

void clear_glyph() {}
void widen_glyph() {}
void narrow_glyph() {}
void grow_height() {}
void shrink_height() {}
void rotate_glyph_up() {}
void rotate_glyph_down() {}
void rotate_glyph_left() {}
void rotate_glyph_right() {}
void flip_glyph() {}
void copy_glyph() {}
void go_to_glyph() {}
void apply_arrayshade() {}
void apply_arrayshade_to_left_colour() {}
void random_fill_glyph() {}
void save_font_as_targa() {}
void reset_box_marker() {}

}  // namespace vork
