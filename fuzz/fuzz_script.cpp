// The headless host's script parser; a script it takes is run against a
// program that reads and tests keys and looks at the mouse.
#include "fuzz_host.h"
#include "pc.h"

#include <stdexcept>

namespace {

void key_and_mouse_loop() {
    pc::mouse_show();
    for (int i = 0; i < 200; ++i) {
        if (pc::bios_key_waiting()) pc::bios_read_key();
        pc::mouse_status();
        pc::mouse_press_info(i % 2);
        pc::mouse_release_info(1 - i % 2);
        pc::delay_ms(5);
    }
    pc::bios_read_key();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        pc::headless::parse_script(text);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    static pc::Program probe{"probe", key_and_mouse_loop, false};
    pc::headless::Options options;
    options.script = text;
    options.start_folder = fuzz_host::fresh_folder();
    options.frame_cap = 5000;
    pc::headless::run(probe, options);
    return 0;
}
