// The coloured title line that the font tools print on their text screen.
#pragma once

#include <string_view>

namespace fonttools {

// The editor's credit text: " Tobren Vallorm ", character 254, " A.K.A. Qel ".
extern const std::string_view kEditorCredit;

// Prints the title line with `credit_text` at the cursor of the text screen,
// then an empty line.  The text colour is 7 afterwards.
void print_title_line(std::string_view credit_text);

}  // namespace fonttools
