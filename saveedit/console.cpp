/*
 * Screen and keyboard helpers over the pc:: console calls that hold no state of their own;
 * poll_key spins until a key arrives, so its result is never empty.
 */
#include "console.h"

#include "pc.h"

#include <cstdint>

namespace saveedit {

void set_foreground(int colour) {
    pc::con_set_attr(uint8_t((pc::con_attr() & 0xF0) | (colour & 0x0F)));
}

void print_at(int row, int column, std::string_view text) {
    pc::bios_set_cursor(row - 1, column - 1);
    pc::con_write(text);
}

void print_line(std::string_view text) {
    pc::con_write(text);
    pc::con_write("\r\n");
}

std::string poll_key() {
    for (;;)
        if (std::string key = pc::inkey(); !key.empty()) return key;
}

}  // namespace saveedit
