// The run-time error reports of both runtimes and "Abnormal program
// termination".
#include "dos.h"
#include "machine.h"

#include <cstdio>

namespace pc::dos {

std::string code_address(uint16_t site) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X:%04X", 0x1000u, unsigned(site));
    return text;
}
void runtime_error(int number, uint16_t site) {
    pc::print(2, "Runtime error " + std::to_string(number) + " at " + code_address(site) + "\n");
    pc::exit_program(number);
}
void runtime_error_if(Fault fault, uint16_t site) {
    if (fault != Fault::none) runtime_error(runtime_error_number(fault), site);
}
void raise_error(int number, uint16_t) { pc::exit_program(number); }
void raise_error_if(Fault fault, uint16_t site) {
    if (fault != Fault::none) raise_error(named_error_number(fault), site);
}
void set_error_handler(void (*)(int)) {}
void abnormal_termination() {
    pc::print(2, "Abnormal program termination\n");
    pc::exit_program(3);
}

}  // namespace pc::dos
