// A small program for trying the platform by hand and in tests: it prints
// a line, waits for a key, switches to mode 13h, draws colour bars and text,
// then echoes keys until Esc and leaves a line on the text screen.  F10
// stops it with a run-time error report.
#include "demo.h"

#include "dos.h"
#include "pc.h"

#include <string>

namespace demo {

void main_routine() {
    pc::con_write("Platform demo. Press a key.\r\n");
    pc::bios_read_key();
    pc::bios_set_mode(0x13);
    uint8_t* v = pc::video();
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) v[y * 320 + x] = uint8_t(x / 20 + 32);
    pc::bios_set_cursor(12, 2);
    for (char c : std::string("keys (Esc ends):")) pc::bios_write_tty(uint8_t(c), 15);
    pc::mouse_show();
    int count = 0;
    for (;;) {
        const uint16_t key = pc::bios_read_key();
        if ((key & 0xFF) == 27) break;
        if (key >> 8 == 68) pc::dos::raise_error(pc::dos::kIllegalFunctionCall, 1);
        ++count;
        pc::bios_set_cursor(14, 2);
        const std::string s = "key " + std::to_string(key >> 8) + "," + std::to_string(key & 0xFF) + "   ";
        for (char c : s) pc::bios_write_tty(uint8_t(c), 14);
        const pc::MouseState m = pc::mouse_status();
        v[m.y * 320 + m.x / 2] = 15;
    }
    pc::bios_set_mode(3);
    pc::con_write("Demo ended after " + std::to_string(count) + " keys.\r\n");
}

const pc::Program program{"pcdemo", main_routine, false};

}  // namespace demo
