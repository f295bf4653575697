// The two full-screen views that the key table opens: the help page (F1),
// reached through the curtain, and the actual-size preview (V) with a line
// of typed text.  Both end on a key, which they leave in `key` as read for
// the key table's later rows.
#include "title.h"
#include "vork.h"

#include <algorithm>

namespace vork {

using fonttools::glyph;
using fonttools::kFirstCode;
using fonttools::kLastCode;

namespace {

// Code page 437 lead-ins that bracket related keys.
#define OPENS "\xDA\xC4"
#define CONTINUES "\xC3\xC4"
#define CLOSES "\xC0\xC4"
#define BLANKS "  "

constexpr const char* kHelpLines[] = {
    BLANKS "UP/DOWN: change -*left*- color",
    BLANKS "LEFT/RIGHT: previous/next character",
    OPENS "B: Box-drawing mode",
    CLOSES "D: regular Drawing mode",
    BLANKS "P: Pick colors from enlargement (press any key when done)",
    OPENS "E: Edit the ARRAYSHADE map (-left/right to get out)",
    CONTINUES "Z: apply the ARRAYSHADE tool to the current letter",
    CLOSES "W: apply the ARRAYSHADE tool to all pixels of the left color",
    BLANKS "Q: random-fill the letter (w/colors between left & right)",
    OPENS "R: Reset palette to default",
    CLOSES "S: Shade area on palette between the left & right colors",
    BLANKS "V: preView the font in actual size",
    OPENS "x/X: reduce/enlarge on X (horizontal)",
    CLOSES "y/Y: reduce/enlarge on Y (vertical)",
    BLANKS "SHIFT + LEFT/RIGHT/UP/DOWN: scroll the letter in any direction",
    BLANKS "TO EDIT COLORS IN PALETTE: click on the current L&R color indicators",
    BLANKS "F1: help             C: clear this letter",
    BLANKS "F2: load             K: kopy another letter to this one",
    BLANKS "F3: save             F: flip the letter",
    BLANKS "F4: quicksave        G: go to a certain character",
    BLANKS "F10: quit            I: turn the grid on/off",
    "                       &: SAVE AS TARGA-256",
};

#undef OPENS
#undef CONTINUES
#undef CLOSES
#undef BLANKS

// Draws glyph `code` with its pixel (y, x) at (left + x, top + y), its blank
// pixels included; what falls off the screen is not drawn.
void draw_glyph_at(int code, int left, int top) {
    const auto& cells = glyph(font(), code);
    for (int y = 1; y <= font().height; ++y)
        for (int x = 1; x <= font().widths[code]; ++x) set_pixel(left + x, top + y, cells[y][x]);
}

void wait_key_into_key() { ed().key = wait_key(); }

// Every glyph 33..96 at actual size, page after page, each page ended by a key.
void show_glyph_sheet() {
    const int h = font().height;
    int ox = 1, oy = 1;
    for (int code = kFirstCode + 1; code <= kLastCode; ++code) {
        draw_glyph_at(code, ox + 1, oy + 1);
        ox += font().widths[code];
        if (ox > 290) {
            ox = 1;
            oy += h + 1;
        }
        if (oy > 195 - h) {
            wait_key_into_key();
            clear_drawing_screen();
            ox = oy = 1;
        }
    }
}

// The blank advance: the mean width of the glyphs 33..96, at least 1.
int16_t mean_glyph_width() {
    int sum = 0;
    for (int code = kFirstCode + 1; code <= kLastCode; ++code) sum += font().widths[code];
    return int16_t(std::max(sum / 64, 1));
}

// The typed text set in the font, wrapping when the pen nears the right edge.
// Characters without a glyph (below 32 or above 96 once upper-cased) are
// skipped.
void show_preview_text(const std::string& text) {
    const int h = font().height;
    int ox = 1, oy = 1;
    for (const char ch : text) {
        int code = uint8_t(ch);
        if (code >= 'a' && code <= 'z') code -= 'a' - 'A';
        if (code < kFirstCode || code > kLastCode) continue;
        if (code == kFirstCode) {
            ox += state.space_width;
        } else {
            draw_glyph_at(code, ox, oy);
            ox += font().widths[code];
        }
        if (ox + 42 > 315) {
            ox = 1;
            oy += h + 3;
        }
    }
}

}  // namespace

void close_curtain() {
    hide_mouse();   // show_help shows it again on the drawing screen
    for (int i = 0; i <= 160; ++i) {
        draw_line(i, 0, i, 199, 3);
        draw_line(320 - i, 0, 320 - i, 199, 3);
    }
}

void show_help() {
    switch_to_text_screen();
    fonttools::print_title_line(fonttools::kEditorCredit);
    locate(2, 1);
    for (const char* line : kHelpLines) print_line(line);
    wait_key_into_key();
    switch_to_drawing_screen();
    apply_glyph_palette();
    redraw_screen();
    show_mouse();
}

void preview_font() {
    hide_mouse();
    clear_drawing_screen();
    show_glyph_sheet();
    wait_key_into_key();

    clear_drawing_screen();
    print_line("Enter text to show; NO COMMAS, use |");
    state.preview_text = input_text("");
    if (state.preview_text.empty()) {
        switch_to_drawing_screen();
        redraw_screen();
        show_mouse();
        return;
    }
    std::replace(state.preview_text.begin(), state.preview_text.end(), '|', ',');
    state.space_width = mean_glyph_width();
    clear_drawing_screen();
    pc::bios_set_dac(0, 0, 0, 0);
    show_preview_text(state.preview_text);
    wait_key_into_key();
    switch_to_drawing_screen();
    set_ui_palette();
    redraw_screen();
    show_mouse();
}

}  // namespace vork
