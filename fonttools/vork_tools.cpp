// The glyph tools of the key table: clear, width and height, the four
// rotations, flip, copy, go to, the two ARRAYSHADE tools, random fill and the
// short keyboard flush.  Every tool works on the height x width area of the
// current glyph; the rest of its 42 x 42 square keeps its pixels, so a glyph
// made wider or higher again shows its old pixels there.
#include "vork.h"

#include <algorithm>

namespace vork {

using fonttools::glyph;
using fonttools::kBlankSlot;
using fonttools::kFirstCode;
using fonttools::kFirstSlot;
using fonttools::kLastCode;
using fonttools::kLastSlot;

namespace {

// Records the width shown before a change and redraws the glyph.
void redraw_glyph_after_change(int16_t width_before) {
    ed().previous_width = width_before;
    draw_glyph();
}

void redraw_hidden(int16_t width_before) {
    hide_mouse();
    redraw_glyph_after_change(width_before);
    show_mouse();
}

// A colour slot whose red, green and blue are all 0.  A value outside the
// font's slots has no palette entry and is never looked up: it is not black.
bool is_black(int slot) {
    if (slot < kFirstSlot || slot > kLastSlot) return false;
    const Font& f = font();
    return f.palette_red[slot] == 0 && f.palette_green[slot] == 0 && f.palette_blue[slot] == 0;
}

// Each pixel takes the ARRAYSHADE map's colour at the same place, unless the
// pixel or the map colour is black or the map colour is not a font slot.
void shade_with_map(bool only_left_colour) {
    auto& cells = current_glyph();
    const auto& map = glyph(font(), kFirstCode);
    for (int y = 1; y <= font().height; ++y)
        for (int x = 1; x <= current_width(); ++x) {
            const int16_t p = cells[y][x], m = map[y][x];
            if (only_left_colour && p != ed().left_colour) continue;
            if (is_black(p) || is_black(m) || m < kFirstSlot || m > kLastSlot) continue;
            cells[y][x] = m;
        }
    redraw_glyph_after_change(current_width());
}

}  // namespace

void flush_keyboard() {
    for (int i = 0; i < 20; ++i) ed().key = read_key_now();
}

void clear_glyph() {
    auto& cells = current_glyph();
    for (int y = 1; y <= font().height; ++y)
        for (int x = 1; x <= current_width(); ++x) cells[y][x] = kBlankSlot;
    redraw_glyph_after_change(current_width());
}

// ---- Width and height: limits 1 and 42 --------------------------------------

void widen_glyph() {
    const int16_t width = current_width();
    if (width >= kMaxWidth) return;
    current_width() = int16_t(width + 1);
    redraw_hidden(width);
}

void narrow_glyph() {
    const int16_t width = current_width();
    if (width <= 1) return;
    current_width() = int16_t(width - 1);
    redraw_hidden(width);
}

// The height is the font's: it changes every glyph, the map included.
void grow_height() {
    if (font().height >= kMaxHeight) return;
    ++font().height;
    redraw_hidden(current_width());
}

void shrink_height() {
    Font& f = font();
    if (f.height <= 1) return;
    const int width = current_width(), h = f.height, z = ed().zoom;
    hide_mouse();
    // draw_glyph leaves what lies below the new bottom: blank the old bottom
    // rows of the enlargement and the old bottom line of the view's bevel.
    fill_box(100, (h - 1) * z, width * z + z + 100, (h + 1) * z, 0);
    draw_line(314 - width, h + 3, 319, h + 3, 0);
    --f.height;
    redraw_glyph_after_change(int16_t(width));
    show_mouse();
}

// ---- Rotations: one pixel with wrap-around ------------------------------------

void rotate_glyph_up() {
    auto& cells = current_glyph();
    const int width = current_width(), h = font().height;
    int16_t saved[kMaxWidth + 1];
    std::copy_n(cells[1], width + 1, saved);
    for (int y = 2; y <= h; ++y) std::copy_n(cells[y] + 1, width, cells[y - 1] + 1);
    std::copy_n(saved + 1, width, cells[h] + 1);
    draw_glyph();
}

void rotate_glyph_down() {
    auto& cells = current_glyph();
    const int width = current_width(), h = font().height;
    int16_t saved[kMaxWidth + 1];
    std::copy_n(cells[h], width + 1, saved);
    for (int y = h - 1; y >= 1; --y) std::copy_n(cells[y] + 1, width, cells[y + 1] + 1);
    std::copy_n(saved + 1, width, cells[1] + 1);
    draw_glyph();
}

void rotate_glyph_right() {
    auto& cells = current_glyph();
    const int width = current_width();
    for (int y = 1; y <= font().height; ++y)
        std::rotate(cells[y] + 1, cells[y] + width, cells[y] + width + 1);
    draw_glyph();
}

void rotate_glyph_left() {
    auto& cells = current_glyph();
    const int width = current_width();
    for (int y = 1; y <= font().height; ++y)
        std::rotate(cells[y] + 1, cells[y] + 2, cells[y] + width + 1);
    draw_glyph();
}

// ---- Flip, copy, go to ------------------------------------------------------------

void flip_glyph() {
    EditorState& e = ed();
    print_at(23, 1, "Vertical or Horizontal? (press V or H)");
    end_line();
    e.key = upper_key(wait_key());
    print_at(23, 1, std::string(38, ' '));
    end_line();
    const bool vertical = e.key == "V";
    if (!vertical && e.key != "H") return;
    auto& cells = current_glyph();
    auto& scratch = state.scratch;
    const int width = current_width(), h = font().height;
    for (int y = 1; y <= h; ++y) std::copy_n(cells[y] + 1, width, scratch[y] + 1);
    for (int y = 1; y <= h; ++y)
        for (int x = 1; x <= width; ++x)
            cells[y][x] = vertical ? scratch[h - y + 1][x] : scratch[y][width - x + 1];
    redraw_glyph_after_change(int16_t(width));
}

namespace {

bool is_glyph_code(int code) { return code > kFirstCode && code <= kLastCode; }

}  // namespace

void copy_glyph() {
    EditorState& e = ed();
    print_at(24, 1, "Press the letter you want to copy from:");
    e.key = upper_key(wait_key());
    const int source = uint8_t(e.key[0]);   // an extended key gives 0
    if (!is_glyph_code(source)) {
        clear_prompt_row();
        return;
    }
    const int16_t width = current_width();
    current_width() = font().widths[source];
    const auto& from = glyph(font(), source);
    auto& to = current_glyph();
    for (int y = 1; y <= font().height; ++y) std::copy_n(from[y] + 1, current_width(), to[y] + 1);
    redraw_glyph_after_change(width);
    flush_keyboard();
    clear_prompt_row();
}

void go_to_glyph() {
    EditorState& e = ed();
    if (e.current_code == kFirstCode) return;
    print_at(24, 1, "Press the letter you want...");
    e.key = wait_key();
    const int target = uint8_t(upper_key(e.key)[0]);
    if (!is_glyph_code(target)) {
        clear_prompt_row();
        return;
    }
    const int16_t width = current_width();
    e.current_code = int16_t(target);
    redraw_glyph_after_change(width);
    flush_keyboard();
    clear_prompt_row();
}

// ---- ARRAYSHADE and random fill ----------------------------------------------------

void apply_arrayshade() { shade_with_map(false); }
void apply_arrayshade_to_left_colour() { shade_with_map(true); }

// Every pixel that is not blank gets a colour drawn uniformly from
// lo..hi-1 (lo alone when both drawing colours are the same slot).
void random_fill_glyph() {
    const int lo = std::min(ed().left_colour, ed().right_colour);
    const int hi = std::max(ed().left_colour, ed().right_colour);
    auto& cells = current_glyph();
    for (int y = 1; y <= font().height; ++y)
        for (int x = 1; x <= current_width(); ++x)
            if (cells[y][x] != kBlankSlot)
                cells[y][x] = int16_t(lo + int(pc::random_below(uint32_t(hi - lo))));
    redraw_glyph_after_change(current_width());
}

}  // namespace vork
