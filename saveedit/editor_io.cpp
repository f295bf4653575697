/*
 * Thin wrappers over the pc:: console and DOS calls, in which a failed read becomes a run-time
 * error while a failed open is handed back to the caller.
 */
#include "editor_io.h"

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

pc::dos::Fault open_save_file(std::string_view name, pc::dos::File& file) {
    const pc::dos::Fault fault = pc::dos::open_input(name, file);
    // Just a missing file goes on to open_binary; another fault, such as a missing folder, is
    // returned unchanged.
    return fault == pc::dos::Fault::file_not_found ? pc::dos::open_binary(name, file) : fault;
}

std::string read_up_to(pc::dos::File file, size_t count, uint16_t site) {
    std::string bytes(count, '\0');
    size_t got = 0;
    pc::dos::raise_error_if(pc::dos::read(file, bytes.data(), count, got), site);
    // At the end of the file got is below count, so callers recognise the end by the size.
    bytes.resize(got);
    return bytes;
}

}  // namespace saveedit
