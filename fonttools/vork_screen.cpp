// The editor's screens, drawing primitives, text, keys, UI colours, bevels
// and the mouse-driver calls.
#include "dos.h"
#include "vork.h"

#include <algorithm>
#include <cstdlib>

namespace vork {

// ---- Screens ---------------------------------------------------------------

void switch_to_text_screen() { pc::bios_set_mode(2); }

// The current mode is checked first because a BIOS mode set clears the screen and reloads the
// default colours.
void switch_to_drawing_screen() {
    if (pc::bios_video_mode() != 0x13) pc::bios_set_mode(0x13);
}

void clear_drawing_screen() {
    std::fill_n(pc::video(), pc::kScreenWidth * pc::kScreenHeight, uint8_t(0));
    pc::bios_set_cursor(0, 0);
}

// ---- Drawing: clipped, colour modulo 256 -----------------------------------

void set_pixel(int x, int y, int colour) {
    // Without the test on x, a pixel just past the right edge would land at the start of the next
    // row.
    if (x < 0 || y < 0 || x >= pc::kScreenWidth || y >= pc::kScreenHeight) return;
    pc::video()[y * pc::kScreenWidth + x] = uint8_t(colour & 0xFF);
}

// Bresenham's line in whole numbers, both ends included, in any direction. dy is kept negative, so
// error weighs x steps against y steps. From (0, 0) to (4, 2) it plots (0, 0), (1, 1), (2, 1), (3,
// 2), (4, 2).
void draw_line(int x1, int y1, int x2, int y2, int colour) {
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        set_pixel(x1, y1, colour);
        if (x1 == x2 && y1 == y2) return;
        // Both tests use the error from before this step; that is what lets x and y move together
        // on a diagonal.
        int twice = 2 * error;
        if (twice >= dy) { error += dy; x1 += sx; }
        if (twice <= dx) { error += dx; y1 += sy; }
    }
}

void draw_outline(int x1, int y1, int x2, int y2, int colour) {
    draw_line(x1, y1, x2, y1, colour);
    draw_line(x1, y2, x2, y2, colour);
    draw_line(x1, y1, x1, y2, colour);
    draw_line(x2, y1, x2, y2, colour);
}

// Corners may come in any order and both edges are filled. Clipping happens once, before the
// loops: x from -5 to 3 becomes 0 to 3, while a box wholly off the screen ends with left above
// right or top below bottom and draws nothing.
void fill_box(int x1, int y1, int x2, int y2, int colour) {
    int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), pc::kScreenWidth - 1);
    int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), pc::kScreenHeight - 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) pc::video()[y * pc::kScreenWidth + x] = uint8_t(colour & 0xFF);
}

// ---- Text ------------------------------------------------------------------

void set_text_colour(int foreground, int background) { pc::con_set_colour(foreground, background); }
// Callers count rows and columns from 1, the BIOS from 0.
void locate(int row, int column) { pc::bios_set_cursor(row - 1, column - 1); }
void print_text(std::string_view text) { pc::con_write(text); }
void end_line() { pc::con_write("\r\n"); }

void print_line(std::string_view text) {
    print_text(text);
    end_line();
}

void print_at(int row, int column, std::string_view text) {
    locate(row, column);
    print_text(text);
}

std::string number_text(int value) { return std::to_string(value); }

// ---- Keys ------------------------------------------------------------------

std::string read_key_now() { return pc::inkey(); }

// Polls until a key arrives. The result is never empty, which copy_glyph and go_to_glyph rely on
// when they read its first character.
std::string wait_key() {
    for (;;) {
        std::string key = pc::inkey();
        if (!key.empty()) return key;
    }
}

std::string upper_key(std::string_view key) {
    std::string upper(key);
    // The scan code of an extended key is not a letter: upper-casing it would
    // turn Alt+F1 into Up, Alt+F4 into Left and Ctrl+F7 into F10 (quit).
    if (upper.size() == 2 && upper[0] == '\0') return upper;
    for (char& ch : upper)
        if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
    return upper;
}

bool is_extended(std::string_view key, uint8_t scan) {
    // The cast matters where char is signed: a scan code of 133 would otherwise compare as -123.
    return key.size() == 2 && key[0] == '\0' && uint8_t(key[1]) == scan;
}

std::string input_text(std::string_view prompt) { return pc::dos::input_text(prompt); }
int16_t input_whole_number(std::string_view prompt) { return pc::dos::input_integer(prompt); }

// ---- UI colours and bevels -------------------------------------------------

void set_ui_palette() {
    static constexpr uint8_t kUiColours[7][3] = {
        {30, 30, 30}, {15, 15, 15}, {45, 45, 45}, {0, 0, 0}, {44, 0, 0}, {0, 0, 44}, {0, 44, 0},
    };
    uint8_t grey = uint8_t(ed().grid_grey);
    // grid_grey is read on each call, so a new value shows after the next call.
    pc::bios_set_dac(8, grey, grey, grey);
    for (int entry = 0; entry < 7; ++entry)
        pc::bios_set_dac(uint8_t(entry), kUiColours[entry][0], kUiColours[entry][1], kUiColours[entry][2]);
}

// Entry 1 is darker than entry 2, which makes the area look sunken. The shortened sides settle the
// shared corners: top right stays dark, bottom left light.
void draw_bevel(int x1, int y1, int x2, int y2) {
    draw_line(x1, y1, x2, y1, 1);
    draw_line(x1, y1, x1, y2 - 1, 1);
    draw_line(x2, y2, x2, y1 + 1, 2);
    draw_line(x2, y2, x1, y2, 2);
}

void draw_double_bevel(int x1, int y1, int x2, int y2) {
    draw_bevel(x1, y1, x2, y2);
    draw_bevel(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
}

void clear_prompt_row() {
    hide_mouse();
    // 39 blanks cover the longest prompt put on this row and stop short of the 40th column, where
    // the cursor would move on to the next row.
    print_at(24, 1, std::string(39, ' '));
    show_mouse();
}

// ---- Mouse driver ----------------------------------------------------------

void show_mouse() { pc::mouse_show(); }
void hide_mouse() { pc::mouse_hide(); }

void read_mouse_position(int16_t& x, int16_t& y) {
    pc::MouseState status = pc::mouse_status();
    x = int16_t(status.x);
    y = int16_t(status.y);
}

// Bit 0 is the left button and bit 1 the right, so a mask of 2 gives left 0 and right -1. Test for
// non-zero, not for 1.
void read_mouse_buttons(int16_t& left, int16_t& right) {
    int buttons = pc::mouse_release_info(0).buttons;
    left = (buttons & 1) ? -1 : 0;
    right = (buttons & 2) ? -1 : 0;
}

// These are counts of presses, not states, so a value can be above 1.
void read_mouse_presses(int16_t& left, int16_t& right) {
    left = int16_t(pc::mouse_press_info(0).count);
    right = int16_t(pc::mouse_press_info(1).count);
}

}  // namespace vork
