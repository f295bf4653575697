// What the display shows: the picture through the DAC, or the text screen
// in the 8 x 16 font; and the text of the screen as UTF-8.
#include "machine.h"

namespace pc {

static uint8_t scale6(uint8_t v) { return uint8_t((v << 2) | (v >> 4)); }

Picture render_display(bool cursor_on) {
    const Machine& m = machine();
    return render_screen(ScreenView{m.mode, m.video, m.dac, m.text, m.cursor_row, m.cursor_col}, cursor_on);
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
        for (int c = 0; c < kTextColumns; ++c) {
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
    return p;
}

std::string screen_text(bool all_rows) {
    const Machine& m = machine();
    const int cols = m.mode == 0x13 ? 40 : kTextColumns;
    const int rows = all_rows ? kTextRows : m.text_rows_used;
    std::string out;
    for (int r = 0; r < rows; ++r) {
        std::string line;
        int end = cols;
        while (end > 0 && m.text[size_t(r * kTextColumns + end - 1)].ch == ' ') --end;
        for (int c = 0; c < end; ++c) {
            const uint8_t ch = m.text[size_t(r * kTextColumns + c)].ch;
            line += utf8(ch == 0 ? U' ' : cp437_to_unicode(ch));
        }
        out += line + "\n";
    }
    return out;
}

}  // namespace pc
