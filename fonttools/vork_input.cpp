// Line prompts of the font tools.  Interim: a plain line editor until the
// platform's line input is in place.
#include "vork.h"

#include <cmath>
#include <cstdlib>

namespace vork {

namespace {

std::string read_line() {
    std::string line;
    for (;;) {
        std::string key = wait_key();
        if (key.size() != 1) continue;
        char ch = key[0];
        if (ch == '\r') {
            end_line();
            return line;
        }
        if (ch == '\b') {
            if (!line.empty()) {
                line.pop_back();
                print_text("\b \b");
            }
            continue;
        }
        if (uint8_t(ch) < 32) continue;
        line.push_back(ch);
        print_text(key);
    }
}

std::string trimmed(const std::string& line) {
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    size_t last = line.find_last_not_of(' ');
    return line.substr(first, last - first + 1);
}

}  // namespace

std::string input_text(std::string_view prompt) {
    for (;;) {
        print_text(prompt);
        std::string text = trimmed(read_line());
        if (!text.empty() && text[0] == '"') {
            size_t close = text.find('"', 1);
            std::string inner = text.substr(1, close == std::string::npos ? std::string::npos : close - 1);
            std::string rest = close == std::string::npos ? "" : trimmed(text.substr(close + 1));
            if (rest.empty()) return inner;
        } else if (text.find(',') == std::string::npos) {
            return text;
        }
        print_line("Redo from start");
    }
}

int16_t input_whole_number(std::string_view prompt) {
    for (;;) {
        print_text(prompt);
        std::string text = trimmed(read_line());
        if (text.empty()) return 0;
        char* end = nullptr;
        double value = std::strtod(text.c_str(), &end);
        if (end && *end == '\0' && std::isfinite(value)) {
            double rounded = std::nearbyint(value);
            if (rounded >= -32768 && rounded <= 32767) return int16_t(rounded);
            print_line("Overflow");
        }
        print_line("Redo from start");
    }
}

}  // namespace vork
