// The text screen: teletype output, the runtimes' attributed console, the
// Pascal-style console layer and the DOS standard handles.  In mode 13h the
// BIOS draws text into video memory in 8 x 8 cells.
#include "machine.h"

namespace pc {

namespace {

bool graphics() { return machine().mode == 0x13; }
int columns() { return graphics() ? 40 : kTextColumns; }

TextCell& cell(int row, int col) { return machine().text[size_t(row * kTextColumns + col)]; }

// Draws one glyph into video memory: foreground `colour` on colour 0.
void draw_glyph(int row, int col, uint8_t ch, uint8_t colour) {
    const uint8_t* rows = glyph8(ch);
    uint8_t* v = video();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            v[(row * 8 + y) * 320 + col * 8 + x] = (rows[y] & (0x80 >> x)) ? colour : 0;
}

void put_cell(int row, int col, uint8_t ch, uint8_t attr) {
    Machine& m = machine();
    cell(row, col) = TextCell{ch, attr};
    if (row + 1 > m.text_rows_used) m.text_rows_used = row + 1;
    if (graphics()) draw_glyph(row, col, ch, attr);
}

void scroll_up(uint8_t attr) {
    Machine& m = machine();
    for (int r = 1; r < kTextRows; ++r)
        for (int c = 0; c < kTextColumns; ++c) cell(r - 1, c) = cell(r, c);
    for (int c = 0; c < kTextColumns; ++c) cell(kTextRows - 1, c) = TextCell{' ', attr};
    if (graphics()) {
        uint8_t* v = video();
        for (int i = 0; i < 192 * 320; ++i) v[i] = v[i + 8 * 320];
        for (int i = 192 * 320; i < 64000; ++i) v[i] = 0;
    }
    m.text_rows_used = kTextRows;
}

void line_feed(uint8_t attr) {
    Machine& m = machine();
    if (m.cursor_row + 1 < kTextRows) ++m.cursor_row;
    else scroll_up(attr);
}

// One byte of console output at the cursor.  `attr` is the cell attribute
// in text modes and the foreground colour in mode 13h; `keep_attr` leaves
// the cell's attribute as it is (teletype output in text modes).
void emit(uint8_t ch, uint8_t attr, bool keep_attr) {
    Machine& m = machine();
    switch (ch) {
    case 7: return;                                    // BEL: no sound here
    case 8: if (m.cursor_col > 0) --m.cursor_col; return;
    case 13: m.cursor_col = 0; return;
    case 10:
        // Teletype output scrolls in the attribute found at the cursor.
        line_feed(graphics() ? 0 : keep_attr ? cell(m.cursor_row, m.cursor_col).attr : attr);
        return;
    case 9:
        do emit(' ', attr, keep_attr); while (m.cursor_col % 8 != 0);
        return;
    default: break;
    }
    const uint8_t a = keep_attr && !graphics() ? cell(m.cursor_row, m.cursor_col).attr : attr;
    put_cell(m.cursor_row, m.cursor_col, ch, a);
    if (++m.cursor_col >= columns()) {
        m.cursor_col = 0;
        line_feed(graphics() ? 0 : a);
    }
}

// Ctrl-Break in a program whose console layer honours it: the buffer is
// emptied, "^C" and a line break are written, and the program ends.
void check_break() {
    Machine& m = machine();
    if (!m.break_pending) return;
    m.break_pending = false;
    if (!m.program || !m.program->crt_console) return;
    key_clear();
    for (char c : std::string_view("^C\r\n")) emit(uint8_t(c), m.crt_attr, false);
    exit_program(255);
}

}  // namespace

void bios_set_cursor(int row, int column) {
    Machine& m = machine();
    m.cursor_row = row < 0 ? 0 : row >= kTextRows ? kTextRows - 1 : row;
    m.cursor_col = column < 0 ? 0 : column >= columns() ? columns() - 1 : column;
}
int bios_cursor_row() { return machine().cursor_row; }
int bios_cursor_column() { return machine().cursor_col; }

void bios_write_tty(uint8_t ch, uint8_t colour) { emit(ch, colour, true); }

void bios_write_char_attr(uint8_t ch, uint8_t attr, int count) {
    Machine& m = machine();
    int row = m.cursor_row, col = m.cursor_col;
    for (int i = 0; i < count && row < kTextRows; ++i) {
        put_cell(row, col, ch, attr);
        if (++col >= columns()) { col = 0; ++row; }
    }
}

uint8_t con_attr() { return machine().attr; }
void con_set_attr(uint8_t attr) { machine().attr = attr; }
void con_set_colour(int foreground, int background) {
    machine().attr = uint8_t((background & 7) << 4 | (foreground & 15));
}

static void check_console_break() {
    host().poll(Poll::output, false);
    check_break();
}

void con_write(std::string_view bytes) {
    check_console_break();
    const uint8_t a = graphics() ? uint8_t(machine().attr & 15) : machine().attr;
    for (char c : bytes) emit(uint8_t(c), a, false);
}

void con_clear() {
    Machine& m = machine();
    for (int r = 0; r < kTextRows; ++r)
        for (int c = 0; c < kTextColumns; ++c) cell(r, c) = TextCell{' ', m.attr};
    if (graphics()) video_clear_visible();
    m.cursor_row = m.cursor_col = 0;
    m.text_rows_used = 0;
}

void crt_write(std::string_view bytes) {
    check_console_break();
    const uint8_t a = graphics() ? uint8_t(machine().crt_attr & 15) : machine().crt_attr;
    for (char c : bytes) emit(uint8_t(c), a, false);
}

void dos_write(int handle, std::string_view bytes) {
    recorded_output(handle).append(bytes);
    check_console_break();
    const uint8_t a = graphics() ? uint8_t(machine().attr & 15) : machine().attr;
    for (char c : bytes) emit(uint8_t(c), a, true);
}

void print(int handle, std::string_view text) {
    recorded_output(handle).append(text);
    check_console_break();
    const uint8_t a = graphics() ? uint8_t(machine().attr & 15) : machine().attr;
    for (char c : text) {
        if (c == '\n') emit('\r', a, true);
        emit(uint8_t(c), a, true);
    }
}

// Called by every key test and read: Ctrl-Break acts there too.
void check_break_at_key() { check_break(); }

}  // namespace pc
