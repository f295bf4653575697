// What the display shows: the picture through the DAC, or the text screen
// in the 8 x 16 font; and the text of the screen as UTF-8.
#include "machine.h"

namespace pc {

static uint8_t scale6(uint8_t v) { return uint8_t((v << 2) | (v >> 4)); }

Picture render_display(bool cursor_on) {
    const Machine& m = machine();
    return render_screen(ScreenView{m.mode, m.video, m.dac, m.text, m.cursor_row, m.cursor_col}, cursor_on);
}

void render_text_cell(const ScreenView& m, bool cursor_on, int r, int c, Picture& p) {
    const TextCell& cell = m.text[size_t(r * kTextColumns + c)];
    const uint8_t* rows = glyph16(cell.ch);
    const auto& fg = text_colours()[cell.attr & 15];
    const auto& bg = text_colours()[(cell.attr >> 4) & 7];
    const bool cursor = cursor_on && r == m.cursor_row && c == m.cursor_col;
    for (int y = 0; y < 16; ++y) {
        // The text modes' cursor: scan lines 13 and 14 of the cell.
        const uint8_t bits = (cursor && (y == 13 || y == 14)) ? 0xFF : rows[y];
        for (int x = 0; x < 8; ++x) {
            const auto& col = (bits & (0x80 >> x)) ? fg : bg;
            const size_t at = size_t(((r * 16 + y) * p.width + c * 8 + x) * 3);
            for (int k = 0; k < 3; ++k) p.rgb[at + size_t(k)] = char(scale6(col[size_t(k)]));
        }
    }
}

Picture render_screen(const ScreenView& m, bool cursor_on) {
    Picture p;
    if (m.mode == 0x13) {
        p.width = 320;
        p.height = 200;
        p.rgb.resize(320 * 200 * 3);
        for (int i = 0; i < 64000; ++i) {
            const auto& c = m.dac[m.video[size_t(i)]];
            for (int k = 0; k < 3; ++k) p.rgb[size_t(i * 3 + k)] = char(scale6(c[size_t(k)]));
        }
        return p;
    }
    p.width = kTextColumns * 8;
    p.height = kTextRows * 16;
    p.rgb.resize(size_t(p.width * p.height * 3));
    for (int r = 0; r < kTextRows; ++r)
        for (int c = 0; c < kTextColumns; ++c) render_text_cell(m, cursor_on, r, c, p);
    return p;
}

namespace {

// Whether the 8 x 8 cell of the graphics screen still shows the glyph the
// BIOS drew there: its pixels one colour other than 0, on colour 0.  A cell
// the program has since cleared or painted over shows no text.
bool cell_shows(const Machine& m, int row, int col, uint8_t ch) {
    const uint8_t* rows = glyph8(ch);
    int colour = -1;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const uint8_t v = m.video[size_t((row * 8 + y) * 320 + col * 8 + x)];
            if (!(rows[y] & (0x80 >> x))) {
                if (v != 0) return false;
            } else if (colour < 0) {
                if (v == 0) return false;
                colour = v;
            } else if (v != colour) {
                return false;
            }
        }
    return colour >= 0;
}

}  // namespace

// In mode 13h each cell shows its character only while the picture does.
std::string screen_text(bool all_rows) {
    const Machine& m = machine();
    const int cols = m.mode == 0x13 ? 40 : kTextColumns;
    const int rows = all_rows ? kTextRows : m.text_rows_used;
    std::string out;
    for (int r = 0; r < rows; ++r) {
        std::string line;
        uint8_t shown[kTextColumns];
        for (int c = 0; c < cols; ++c) {
            const uint8_t ch = m.text[size_t(r * kTextColumns + c)].ch;
            shown[c] = m.mode == 0x13 && !cell_shows(m, r, c, ch) ? ' ' : ch;
        }
        int end = cols;
        while (end > 0 && shown[end - 1] == ' ') --end;
        for (int c = 0; c < end; ++c) line += utf8(shown[c] == 0 ? U' ' : cp437_to_unicode(shown[c]));
        out += line + "\n";
    }
    return out;
}

}  // namespace pc
