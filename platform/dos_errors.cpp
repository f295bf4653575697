// The run-time error reports of both runtimes and "Abnormal program
// termination".  Each is written at the cursor of the screen shown (in mode
// 13h as 8 x 8 text), recorded on the standard error and handed to the host
// at once (its colour may be black in the program's palette), and ends the
// program.
// A stop abandons every output file still open, so nothing half-written
// replaces an old file.
#include "dos_state.h"
#include "machine.h"

#include <cstdio>

namespace pc::dos {

namespace {

void (*g_handler)(int) = nullptr;

void reset_errors() { g_handler = nullptr; }
const bool registered = add_reset_hook(&reset_errors);

std::string program_name() {
    const Program* p = machine().program;
    return p && p->name ? p->name : "";
}

std::string module_name() {
    std::string name = program_name();
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    return name;
}

}  // namespace

// A stand-in address: the segment from the program's name, the offset from
// the site, so that each call site has its own address on every run.
std::string code_address(uint16_t site) {
    uint32_t hash = 2166136261u;
    for (char c : program_name()) hash = (hash ^ uint8_t(c)) * 16777619u;
    const unsigned segment = 0x1000u + (hash >> 20) % 0x8000u;
    const unsigned offset = (0x0040u + unsigned(site) * 0x0137u) & 0xFFFFu;
    char text[16];
    std::snprintf(text, sizeof text, "%04X:%04X", segment, offset);
    return text;
}

void runtime_error(int number, uint16_t site) {
    drop_all_outputs();
    std::string line = "Runtime error ";
    line += std::to_string(number);
    line += " at ";
    line += code_address(site);
    line += '\n';
    print(2, line);
    host().report_shown(false);
    exit_program(number);
}

void runtime_error_if(Fault fault, uint16_t site) {
    if (fault != Fault::none) runtime_error(runtime_error_number(fault), site);
}

void raise_error(int number, uint16_t site) {
    drop_all_outputs();
    if (void (*handler)(int) = g_handler) {
        g_handler = nullptr;
        handler(number);
    }
    std::string report = error_name(number);
    report += " in module ";
    report += module_name();
    report += " at address ";
    report += code_address(site);
    const std::string prompt = "Hit any key to return to system";
    con_write(report);
    con_write("\r\n");
    con_write(prompt);
    recorded_output(2) += report + "\n" + prompt + "\n";
    host().report_shown(true);
    bios_read_key();
    exit_program(number);
}

void raise_error_if(Fault fault, uint16_t site) {
    if (fault != Fault::none) raise_error(named_error_number(fault), site);
}

void set_error_handler(void (*handler)(int number)) { g_handler = handler; }

void abnormal_termination() {
    drop_all_outputs();
    print(2, "Abnormal program termination\n");
    host().report_shown(false);
    exit_program(3);
}

}  // namespace pc::dos
