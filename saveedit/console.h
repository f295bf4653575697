// The text-screen calls both save-game editors make: colours, placed and
// whole-line prints in the line-oriented runtime's manner, and the polled
// key read.
#pragma once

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

}  // namespace saveedit
