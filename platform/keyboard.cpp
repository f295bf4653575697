// The BIOS keyboard buffer and its three views (BIOS words, DOS console
// bytes, the runtime's key string), and the mouse driver.
#include "machine.h"

namespace pc {

namespace {


// Hosts deliver input through key_push, mouse_move and mouse_button, and programs take it out
// through the BIOS, DOS and string readers; all of them share the one Machine. A key reader first
// polls the host, then runs the break check, and only then looks at the buffer. The ring keeps its
// oldest word at key_head with key_count words from there on. pop_key does not test for an empty
// ring, so its callers make sure that a key is present.
uint16_t pop_key() {
    Machine& m = machine();
    const uint16_t w = m.keys[size_t(m.key_head)];
    m.key_head = (m.key_head + 1) % kKeyBufferSize;
    --m.key_count;
    return w;
}

bool key_ready(Poll kind) {
    host().poll(kind, false);
    check_break_at_key();
    return machine().key_count > 0;
}

// Waits until the buffer holds a key: the host delivers input or ends the run.
void await_key() {
    // This poll does not block, so the host is heard even when a key is already buffered; the loop
    // blocks only while the buffer is empty.
    host().poll(Poll::key_read, false);
    check_break_at_key();
    while (machine().key_count == 0) {
        host().poll(Poll::key_read, true);
        check_break_at_key();
    }
}

// 0 or E0h (the grey keys) before a scan code; E0h with scan code 0 is the
// character 224 typed on the keypad with Alt.
bool extended(uint16_t w) {
    const uint8_t ch = uint8_t(w);
    return ch == 0 || (ch == 0xE0 && (w >> 8) != 0);
}

}  // namespace

bool key_push(uint16_t word) {
    Machine& m = machine();
    if (m.key_count == kKeyBufferSize) return false;     // the BIOS beeps and drops it
    // The free slot lies key_count places past the head, wrapped: head 13 with 4 keys gives (13 +
    // 4) % 15 = 2.
    m.keys[size_t((m.key_head + m.key_count) % kKeyBufferSize)] = word;
    ++m.key_count;
    return true;
}

void key_clear() {
    Machine& m = machine();
    m.key_head = m.key_count = 0;
    // Without this the next DOS read would return the scan code of a key already thrown away.
    m.dos_pending = -1;
}

void raise_break() { machine().break_pending = true; }

bool bios_key_waiting() { return key_ready(Poll::key_test); }

uint16_t bios_read_key() {
    await_key();
    const uint16_t w = pop_key();
    return extended(w) ? uint16_t(w & 0xFF00) : w;
}

bool dos_key_waiting() {
    if (machine().dos_pending >= 0) {
        host().poll(Poll::key_test, false);
        check_break_at_key();
        return true;
    }
    return key_ready(Poll::key_test);
}

uint8_t dos_read_key() {
    Machine& m = machine();
    if (m.dos_pending >= 0) {
        host().poll(Poll::key_read, false);
        check_break_at_key();
        const uint8_t scan = uint8_t(m.dos_pending);
        m.dos_pending = -1;
        return scan;
    }
    await_key();
    const uint16_t w = pop_key();
    if (extended(w)) {
        // The word has left the ring, so its scan code must be kept here: Up (4800h) returns 0 now
        // and 48h on the next call.
        m.dos_pending = w >> 8;
        return 0;
    }
    return uint8_t(w);
}

uint8_t dos_read_key_echo() {
    const uint8_t ch = dos_read_key();
    const char c = char(ch);
    dos_write(1, std::string_view(&c, 1));
    return ch;
}

std::string inkey() {
    if (!key_ready(Poll::key_test)) return "";
    const uint16_t w = pop_key();
    // The count constructor is needed because a string built from the literal "\0" would be empty.
    if (extended(w)) return std::string(1, '\0') + char(w >> 8);
    return std::string(1, char(w));
}

bool crt_key_pressed() { return dos_key_waiting(); }
uint8_t crt_read_key() { return dos_read_key(); }

// ---- Mouse driver -----------------------------------------------------------

void mouse_show() { if (machine().mouse_counter < 0) ++machine().mouse_counter; }
// There is no lower limit, so hides nest: two hides from 0 give -2, and two shows are needed to
// return to 0.
void mouse_hide() { --machine().mouse_counter; }

MouseState mouse_status() {
    host().poll(Poll::mouse, false);
    const Machine& m = machine();
    return MouseState{m.mouse_x, m.mouse_y, m.mouse_buttons};
}

static MouseButtonInfo take_info(std::array<MouseButtonInfo, 2>& infos, int button) {
    host().poll(Poll::mouse, false);
    MouseButtonInfo info{machine().mouse_buttons, 0, 0, 0};
    if (button == 0 || button == 1) {
        info = infos[size_t(button)];
        info.buttons = machine().mouse_buttons;
        // Only the count is cleared; the position of the last event stays for later reads.
        infos[size_t(button)].count = 0;
    }
    return info;
}

MouseButtonInfo mouse_press_info(int button) { return take_info(machine().presses, button); }
MouseButtonInfo mouse_release_info(int button) { return take_info(machine().releases, button); }

void mouse_move(int x, int y) {
    Machine& m = machine();
    m.mouse_x = x < 0 ? 0 : x > 639 ? 639 : x;
    m.mouse_y = y < 0 ? 0 : y > 199 ? 199 : y;
}

void mouse_button(int button, bool down) {
    Machine& m = machine();
    if (button != 0 && button != 1) return;
    const int bit = 1 << button;
    // A repeated report of the same state is dropped, so the counts hold real changes only.
    if (down == bool(m.mouse_buttons & bit)) return;
    m.mouse_buttons = down ? (m.mouse_buttons | bit) : (m.mouse_buttons & ~bit);
    MouseButtonInfo& info = down ? m.presses[size_t(button)] : m.releases[size_t(button)];
    ++info.count;
    info.x = m.mouse_x;
    info.y = m.mouse_y;
}

}  // namespace pc
