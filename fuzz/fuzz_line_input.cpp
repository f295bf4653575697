// The line input of the line-oriented runtime: typed keys (one per byte,
// Backspace and Enter among them) read as a text, a whole number and a
// single-precision number; and numbers as the runtime prints them.
#include "dos.h"
#include "fuzz_host.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

void ask() {
    pc::dos::input_text("Name: ");
    pc::dos::input_integer("Count: ");
    const float real = pc::dos::input_real("Amount: ");
    pc::dos::print_number(real);
    pc::dos::input_line("- >");
}

// A space or minus sign, then digits, at most one point, one trailing space.
void check_number_text(double value) {
    if (!std::isfinite(value)) return;
    const std::string text = pc::dos::number_text(value);
    if (text.size() < 3 || (text[0] != ' ' && text[0] != '-') || text.back() != ' ') std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size >= sizeof(double)) {
        double value;
        std::memcpy(&value, data, sizeof value);
        check_number_text(value);
        float single;
        std::memcpy(&single, data, sizeof single);
        check_number_text(single);
    }
    fuzz_host::fresh_folder();
    fuzz_host::run_body("ferrow", ask, fuzz_host::keys_of(data, size));
    return 0;
}
