/*
 * Prints the font tools' title line piece by piece; each piece sets its own foreground colour and
 * keeps the background, and the last colour stays in force.
 */
#include "title.h"

#include "pc.h"

#include <string>

namespace fonttools {

// The space after \xFE ends the hex escape; an A directly behind it would be read as another
// digit.
const std::string_view kEditorCredit = " Tobren Vallorm \xFE A.K.A. Qel ";

namespace {

void write_in(int colour, std::string_view text) {
    pc::con_set_attr(uint8_t((pc::con_attr() & 0xF0) | (colour & 0x0F)));
    pc::con_write(text);
}

}  // namespace

void print_title_line(std::string_view credit_text) {
    write_in(15, "THE");
    write_in(6, " Marrowgate ");
    write_in(15, "FONT EDITOR");
    write_in(7, " v1.00        ");
    write_in(7, "        \x10");
    write_in(8, credit_text);
    write_in(7, "\x11\r\n");
    write_in(7, "\r\n");
}

}  // namespace fonttools
