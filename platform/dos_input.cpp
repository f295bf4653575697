// Line input and number printing of the line-oriented runtime.
#include "dos.h"
#include "pc.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace pc::dos {

namespace {

constexpr size_t kMaxLine = 255;

int screen_columns() { return bios_video_mode() == 0x13 ? 40 : 80; }

// Steps the cursor back one cell and blanks it, across a line start.
void erase_cell() {
    int row = bios_cursor_row(), col = bios_cursor_column();
    if (col > 0) --col;
    else if (row > 0) { --row; col = screen_columns() - 1; }
    else return;
    bios_set_cursor(row, col);
    bios_write_char_attr(' ', bios_video_mode() == 0x13 ? 0 : con_attr(), 1);
}

// Reads one line with echo: printable characters and Tab are taken,
// Backspace takes back the last one, Esc the whole line; Enter ends the
// line and the screen line.  Extended and other control keys are ignored.
std::string read_edited_line() {
    std::string line;
    std::vector<int> cells;             // screen cells each character's echo took
    for (;;) {
        const uint16_t key = bios_read_key();
        const uint8_t ch = uint8_t(key & 0xFF);
        if (ch == 13) {
            con_write("\r\n");
            return line;
        }
        if (ch == 8 || ch == 27) {
            do {
                if (line.empty()) break;
                for (int i = 0; i < cells.back(); ++i) erase_cell();
                line.pop_back();
                cells.pop_back();
            } while (ch == 27);
            continue;
        }
        if ((ch < 32 && ch != 9) || ch == 0xE0 || line.size() >= kMaxLine) continue;
        const int before = bios_cursor_row() * screen_columns() + bios_cursor_column();
        if (ch == 9) {
            do con_write(" ");
            while (bios_cursor_column() % 8 != 0);
        } else {
            con_write(std::string_view(reinterpret_cast<const char*>(&ch), 1));
        }
        const int after = bios_cursor_row() * screen_columns() + bios_cursor_column();
        line += char(ch);
        cells.push_back(after > before ? after - before : 1);
    }
}

bool blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// One text field; false when the line holds more than one field.
bool parse_text_field(std::string_view line, std::string& field) {
    while (!line.empty() && blank(line.front())) line.remove_prefix(1);
    if (!line.empty() && line.front() == '"') {
        const size_t close = line.find('"', 1);
        if (close == std::string_view::npos) {
            field = std::string(line.substr(1));
            return true;
        }
        field = std::string(line.substr(1, close - 1));
        return trimmed(line.substr(close + 1)).empty();
    }
    if (line.find(',') != std::string_view::npos) return false;
    field = std::string(trimmed(line));
    return true;
}

bool digits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// A number field: [sign] digits [. digits] [E|D [sign] digits], with digits
// on at least one side of the point; an empty field is 0.
bool parse_number_field(std::string_view line, double& value) {
    if (line.find(',') != std::string_view::npos) return false;
    std::string_view s = trimmed(line);
    if (s.empty()) { value = 0; return true; }
    std::string text(s);
    std::string_view body = s;
    if (body.front() == '+' || body.front() == '-') body.remove_prefix(1);
    const size_t e = body.find_first_of("eEdD");
    const std::string_view mantissa = body.substr(0, e);
    const size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : mantissa.substr(point + 1);
    if (!digits(whole) || !digits(fraction) || whole.size() + fraction.size() == 0) return false;
    if (e != std::string_view::npos) {
        std::string_view exponent = body.substr(e + 1);
        if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) exponent.remove_prefix(1);
        if (exponent.empty() || !digits(exponent)) return false;
        text[text.size() - body.size() + e] = 'E';
    }
    value = std::strtod(text.c_str(), nullptr);
    return true;
}

void redo() { con_write("Redo from start\r\n"); }

// Asks until the line is a number in lowest..highest (after rounding half to
// even when `whole`); one outside prints "Overflow" first.
double ask_number(std::string_view prompt, bool whole, double lowest, double highest) {
    for (;;) {
        double value;
        if (parse_number_field(input_line(prompt), value)) {
            if (whole) value = std::nearbyint(value);
            if (value >= lowest && value <= highest) return value;
            con_write("Overflow\r\n");
        }
        redo();
    }
}

}  // namespace

std::string input_line(std::string_view prompt) {
    con_write(prompt);
    return read_edited_line();
}

std::string input_text(std::string_view prompt) {
    for (;;) {
        std::string field;
        if (parse_text_field(input_line(prompt), field)) return field;
        redo();
    }
}

int16_t input_integer(std::string_view prompt) {
    return int16_t(ask_number(prompt, true, -32768.0, 32767.0));
}

float input_real(std::string_view prompt) {
    return float(ask_number(prompt, false, -double(FLT_MAX), double(FLT_MAX)));
}

// Up to seven significant digits, as single precision prints; a value
// below 1 has no leading zero (" .5 "), a large one an exponent.
std::string number_text(double value) {
    char digits_text[32];
    std::snprintf(digits_text, sizeof digits_text, "%.7G", std::fabs(value));
    std::string text = digits_text;
    if (text.size() > 1 && text[0] == '0' && text[1] == '.') text.erase(0, 1);
    return (std::signbit(value) && value != 0 ? "-" : " ") + text + " ";
}

void print_number(double value) { con_write(number_text(value)); }

}  // namespace pc::dos
