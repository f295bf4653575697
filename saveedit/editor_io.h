// What both save-game editors do alike: colours, placed and whole-line
// prints in the line-oriented runtime's manner, the polled key read, and
// the raw reads of a save file.
#pragma once

#include "dos.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace saveedit {

// Sets the foreground colour, keeping the background.
void set_foreground(int colour);
// Moves the cursor to a 1-based row and column and prints there.
void print_at(int row, int column, std::string_view text);
// Prints the text and ends the screen line.
void print_line(std::string_view text = "");
// Polls the keyboard until a key arrives: one character, or a zero and the
// scan code for an extended key.
std::string poll_key();

// Opens a save file for reading; a name that does not exist is created as
// an empty file, as the runtime's raw open does.
pc::dos::Fault open_save_file(std::string_view name, pc::dos::File& file);
// Up to `count` bytes (fewer at the end); a failed read stops the program
// with its error, reported at `site`.
std::string read_up_to(pc::dos::File file, size_t count, uint16_t site);

}  // namespace saveedit
