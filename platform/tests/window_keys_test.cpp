// The window's key translation: SDL key positions and modifiers to the key
// words a BIOS with a US keyboard delivers.
#include "window.h"

#include <gtest/gtest.h>

namespace {

using pc::window::KeyPress;
using pc::window::translate_key;

// One key press and the word expected for it: the scan code in the high byte and the character in
// the low byte. For 'a' that is 0x1E and 0x61, together 0x1E61.
struct KeyCase {
    const char* what;
    // A position on the keyboard, not a character: Shift+1 is still SDL_SCANCODE_1, and '!' (0x21)
    // has to come from the translation.
    SDL_Scancode scancode;
    // SDL's KMOD_ bits or-ed together. They hold lock states as well as held keys, and left and
    // right keys have separate bits, so the cases use both sides.
    uint16_t modifiers;
    // 0 is free for this use because a key without a character still has its scan code, as Ctrl+2
    // has with 0x0300.
    uint16_t word;              // 0: no key reaches the program
};

// Several rules show only when cases are compared. Caps Lock reverses Shift for letters, so both
// together give 'a' again, but it leaves digits alone. Ctrl with a letter gives its place in the
// alphabet, 0x1A for z, whether or not Shift is down. Alt leaves the low byte 0. On the keypad
// digits Num Lock and Shift cancel out: 8 types a digit (0x4838) with either one, and is Up
// (0x4800) with both or neither.
const KeyCase kKeyCases[] = {
    {"a", SDL_SCANCODE_A, KMOD_NONE, 0x1E61},
    {"Shift+a", SDL_SCANCODE_A, KMOD_LSHIFT, 0x1E41},
    {"Caps Lock a", SDL_SCANCODE_A, KMOD_CAPS, 0x1E41},
    {"Caps Lock Shift+a", SDL_SCANCODE_A, KMOD_CAPS | KMOD_RSHIFT, 0x1E61},
    {"Ctrl+a", SDL_SCANCODE_A, KMOD_LCTRL, 0x1E01},
    {"Ctrl+z", SDL_SCANCODE_Z, KMOD_RCTRL, 0x2C1A},
    {"Ctrl+Shift+c", SDL_SCANCODE_C, KMOD_LCTRL | KMOD_LSHIFT, 0x2E03},
    {"Alt+x", SDL_SCANCODE_X, KMOD_LALT, 0x2D00},
    {"Alt+Caps Lock x", SDL_SCANCODE_X, KMOD_LALT | KMOD_CAPS, 0x2D00},
    {"1", SDL_SCANCODE_1, KMOD_NONE, 0x0231},
    {"Shift+1", SDL_SCANCODE_1, KMOD_LSHIFT, 0x0221},
    {"Caps Lock 1", SDL_SCANCODE_1, KMOD_CAPS, 0x0231},
    {"Shift+0", SDL_SCANCODE_0, KMOD_LSHIFT, 0x0B29},
    {"Alt+1", SDL_SCANCODE_1, KMOD_LALT, 0x7800},
    {"Alt+0", SDL_SCANCODE_0, KMOD_LALT, 0x8100},
    {"Shift+'", SDL_SCANCODE_APOSTROPHE, KMOD_LSHIFT, 0x2822},
    {"/", SDL_SCANCODE_SLASH, KMOD_NONE, 0x352F},
    {"Shift+/", SDL_SCANCODE_SLASH, KMOD_LSHIFT, 0x353F},
    {"Shift+`", SDL_SCANCODE_GRAVE, KMOD_LSHIFT, 0x297E},
    {"Shift+\\", SDL_SCANCODE_BACKSLASH, KMOD_LSHIFT, 0x2B7C},
    {"Ctrl+[", SDL_SCANCODE_LEFTBRACKET, KMOD_LCTRL, 0x1A1B},
    {"Ctrl+2", SDL_SCANCODE_2, KMOD_LCTRL, 0x0300},
    {"Ctrl+1 types nothing", SDL_SCANCODE_1, KMOD_LCTRL, 0},
    {"Enter", SDL_SCANCODE_RETURN, KMOD_NONE, 0x1C0D},
    {"keypad Enter", SDL_SCANCODE_KP_ENTER, KMOD_NUM, 0x1C0D},
    {"Ctrl+Enter", SDL_SCANCODE_RETURN, KMOD_LCTRL, 0x1C0A},
    {"Esc", SDL_SCANCODE_ESCAPE, KMOD_NONE, 0x011B},
    {"Backspace", SDL_SCANCODE_BACKSPACE, KMOD_NONE, 0x0E08},
    {"Tab", SDL_SCANCODE_TAB, KMOD_NONE, 0x0F09},
    {"Shift+Tab", SDL_SCANCODE_TAB, KMOD_LSHIFT, 0x0F00},
    {"Space", SDL_SCANCODE_SPACE, KMOD_NONE, 0x3920},
    {"Up", SDL_SCANCODE_UP, KMOD_NONE, 0x4800},
    {"Shift+Up", SDL_SCANCODE_UP, KMOD_LSHIFT, 0x4800},
    {"Ctrl+Left", SDL_SCANCODE_LEFT, KMOD_LCTRL, 0x7300},
    {"Alt+Down", SDL_SCANCODE_DOWN, KMOD_LALT, 0xA000},
    {"Home", SDL_SCANCODE_HOME, KMOD_NONE, 0x4700},
    {"End", SDL_SCANCODE_END, KMOD_NONE, 0x4F00},
    {"PgUp", SDL_SCANCODE_PAGEUP, KMOD_NONE, 0x4900},
    {"PgDn", SDL_SCANCODE_PAGEDOWN, KMOD_NUM, 0x5100},
    {"Ins", SDL_SCANCODE_INSERT, KMOD_NONE, 0x5200},
    {"Del", SDL_SCANCODE_DELETE, KMOD_NONE, 0x5300},
    {"F1", SDL_SCANCODE_F1, KMOD_NONE, 0x3B00},
    {"F10", SDL_SCANCODE_F10, KMOD_NONE, 0x4400},
    {"Shift+F1", SDL_SCANCODE_F1, KMOD_LSHIFT, 0x5400},
    {"F12", SDL_SCANCODE_F12, KMOD_NONE, 0x8600},
    {"keypad 8, Num Lock", SDL_SCANCODE_KP_8, KMOD_NUM, 0x4838},
    {"keypad 8", SDL_SCANCODE_KP_8, KMOD_NONE, 0x4800},
    {"Shift+keypad 8", SDL_SCANCODE_KP_8, KMOD_LSHIFT, 0x4838},
    {"Shift+keypad 8, Num Lock", SDL_SCANCODE_KP_8, KMOD_NUM | KMOD_LSHIFT, 0x4800},
    {"keypad 0, Num Lock", SDL_SCANCODE_KP_0, KMOD_NUM, 0x5230},
    {"keypad 1", SDL_SCANCODE_KP_1, KMOD_NONE, 0x4F00},
    {"keypad 5", SDL_SCANCODE_KP_5, KMOD_NONE, 0},
    {"keypad 5, Num Lock", SDL_SCANCODE_KP_5, KMOD_NUM, 0x4C35},
    {"keypad ., Num Lock", SDL_SCANCODE_KP_PERIOD, KMOD_NUM, 0x532E},
    {"keypad .", SDL_SCANCODE_KP_PERIOD, KMOD_NONE, 0x5300},
    {"Ctrl+keypad 4", SDL_SCANCODE_KP_4, KMOD_LCTRL, 0x7300},
    {"keypad -", SDL_SCANCODE_KP_MINUS, KMOD_NONE, 0x4A2D},
    {"keypad *", SDL_SCANCODE_KP_MULTIPLY, KMOD_NUM, 0x372A},
    {"Shift alone", SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, 0},
    {"Caps Lock alone", SDL_SCANCODE_CAPSLOCK, KMOD_CAPS, 0},
    {"Pause alone", SDL_SCANCODE_PAUSE, KMOD_NONE, 0},
};

TEST(WindowKeys, TranslatesKeysAsTheBiosDelivers) {
    for (const KeyCase& c : kKeyCases) {
        const KeyPress k = translate_key(c.scancode, c.modifiers);
        // Where no key is expected only the kind is checked; the word then has no meaning to
        // compare.
        if (c.word == 0) {
            EXPECT_EQ(k.kind, KeyPress::none) << c.what;
        } else {
            EXPECT_EQ(k.kind, KeyPress::key) << c.what;
            // The expectations do not stop the loop, so one run reports every wrong case by its
            // label. The word is added in hex to match the table.
            EXPECT_EQ(k.word, c.word) << c.what << ": got " << std::hex << k.word;
        }
    }
}

// Some combinations are commands to the window and come back as a kind of their own. The modifier
// makes the difference: Enter alone is a key with the word 0x1C0D, but with Alt it asks for full
// screen, and Pause counts as a break only with Ctrl.
TEST(WindowKeys, HostKeysNeverReachTheProgram) {
    const struct { SDL_Scancode scancode; uint16_t modifiers; KeyPress::Kind kind; } cases[] = {
        {SDL_SCANCODE_PAUSE, KMOD_LCTRL, KeyPress::ctrl_break},
        {SDL_SCANCODE_SCROLLLOCK, KMOD_RCTRL, KeyPress::ctrl_break},
        {SDL_SCANCODE_RETURN, KMOD_LALT, KeyPress::full_screen},
        {SDL_SCANCODE_KP_ENTER, KMOD_RALT | KMOD_NUM, KeyPress::full_screen},
        {SDL_SCANCODE_SCROLLLOCK, KMOD_NONE, KeyPress::none},
    };
    // These cases have no label, so a failure prints the scancode number.
    for (const auto& c : cases) EXPECT_EQ(translate_key(c.scancode, c.modifiers).kind, c.kind) << c.scancode;
}

}  // namespace
