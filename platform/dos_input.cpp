// Line input and number printing of the line-oriented runtime.
#include "dos.h"
#include "pc.h"

namespace pc::dos {

std::string input_line(std::string_view prompt) { pc::con_write(prompt); return {}; }
std::string input_text(std::string_view prompt) { return input_line(prompt); }
int16_t input_integer(std::string_view prompt) { input_line(prompt); return 0; }
float input_real(std::string_view prompt) { input_line(prompt); return 0; }
std::string number_text(double value) { return " " + std::to_string(int(value)) + " "; }
void print_number(double value) { pc::con_write(number_text(value)); }

}  // namespace pc::dos
