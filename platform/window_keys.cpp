// SDL key events to the PC's key words, as a BIOS with a US keyboard
// delivers them.  The key words themselves come from keynames.cpp, which
// the script's key names share, so both hosts agree on every code.
#include "window.h"

#include <string>

namespace pc::window {

namespace {

// Keys by position, with the name named_key knows them by.
struct NamedScancode { SDL_Scancode scancode; const char* name; };
const NamedScancode kNamedKeys[] = {
    {SDL_SCANCODE_ESCAPE, "esc"},     {SDL_SCANCODE_RETURN, "enter"},   {SDL_SCANCODE_KP_ENTER, "enter"},
    {SDL_SCANCODE_SPACE, "space"},    {SDL_SCANCODE_TAB, "tab"},        {SDL_SCANCODE_BACKSPACE, "backspace"},
    {SDL_SCANCODE_UP, "up"},          {SDL_SCANCODE_DOWN, "down"},      {SDL_SCANCODE_LEFT, "left"},
    {SDL_SCANCODE_RIGHT, "right"},    {SDL_SCANCODE_HOME, "home"},      {SDL_SCANCODE_END, "end"},
    {SDL_SCANCODE_PAGEUP, "pgup"},    {SDL_SCANCODE_PAGEDOWN, "pgdn"},  {SDL_SCANCODE_INSERT, "ins"},
    {SDL_SCANCODE_DELETE, "del"},     {SDL_SCANCODE_F1, "f1"},          {SDL_SCANCODE_F2, "f2"},
    {SDL_SCANCODE_F3, "f3"},          {SDL_SCANCODE_F4, "f4"},          {SDL_SCANCODE_F5, "f5"},
    {SDL_SCANCODE_F6, "f6"},          {SDL_SCANCODE_F7, "f7"},          {SDL_SCANCODE_F8, "f8"},
    {SDL_SCANCODE_F9, "f9"},          {SDL_SCANCODE_F10, "f10"},        {SDL_SCANCODE_F11, "f11"},
    {SDL_SCANCODE_F12, "f12"},
};

// The digit and punctuation keys: the character each types unshifted.
struct CharScancode { SDL_Scancode scancode; char plain; };
const CharScancode kCharKeys[] = {
    {SDL_SCANCODE_1, '1'}, {SDL_SCANCODE_2, '2'}, {SDL_SCANCODE_3, '3'}, {SDL_SCANCODE_4, '4'},
    {SDL_SCANCODE_5, '5'}, {SDL_SCANCODE_6, '6'}, {SDL_SCANCODE_7, '7'}, {SDL_SCANCODE_8, '8'},
    {SDL_SCANCODE_9, '9'}, {SDL_SCANCODE_0, '0'}, {SDL_SCANCODE_MINUS, '-'}, {SDL_SCANCODE_EQUALS, '='},
    {SDL_SCANCODE_LEFTBRACKET, '['}, {SDL_SCANCODE_RIGHTBRACKET, ']'}, {SDL_SCANCODE_BACKSLASH, '\\'},
    {SDL_SCANCODE_SEMICOLON, ';'}, {SDL_SCANCODE_APOSTROPHE, '\''}, {SDL_SCANCODE_GRAVE, '`'},
    {SDL_SCANCODE_COMMA, ','}, {SDL_SCANCODE_PERIOD, '.'}, {SDL_SCANCODE_SLASH, '/'},
};

// The control characters that Ctrl gives on punctuation keys; Ctrl+2 is
// the NUL key word.
struct CtrlChar { char plain; uint8_t ch; };
const CtrlChar kCtrlChars[] = {{'[', 0x1B}, {']', 0x1D}, {'\\', 0x1C}, {'-', 0x1F}, {'2', 0x00}, {'6', 0x1E}};

// The keypad: the named key it is without Num Lock, the digit it types with.
struct PadKey { SDL_Scancode scancode; const char* name; char digit; };
const PadKey kPadKeys[] = {
    {SDL_SCANCODE_KP_0, "ins", '0'},  {SDL_SCANCODE_KP_1, "end", '1'},   {SDL_SCANCODE_KP_2, "down", '2'},
    {SDL_SCANCODE_KP_3, "pgdn", '3'}, {SDL_SCANCODE_KP_4, "left", '4'},  {SDL_SCANCODE_KP_5, nullptr, '5'},
    {SDL_SCANCODE_KP_6, "right", '6'}, {SDL_SCANCODE_KP_7, "home", '7'}, {SDL_SCANCODE_KP_8, "up", '8'},
    {SDL_SCANCODE_KP_9, "pgup", '9'}, {SDL_SCANCODE_KP_PERIOD, "del", '.'},
};

// The keypad's operator keys type their character whatever the locks.
struct PadOperator { SDL_Scancode scancode; uint16_t word; };
const PadOperator kPadOperators[] = {
    {SDL_SCANCODE_KP_DIVIDE, 0x352F}, {SDL_SCANCODE_KP_MULTIPLY, 0x372A},
    {SDL_SCANCODE_KP_MINUS, 0x4A2D},  {SDL_SCANCODE_KP_PLUS, 0x4E2B},
};

constexpr uint8_t kPadPeriodScan = 0x53;

KeyPress word_of(uint16_t word) { return KeyPress{KeyPress::key, word}; }

KeyPress named(const char* name, bool shift, bool ctrl, bool alt) {
    uint16_t word = 0;
    if (!named_key(name, shift, ctrl, alt, word)) return {};
    return word_of(word);
}

// The character a key types with Shift: the shifted character on its scan code.
uint8_t shifted_char(uint8_t scan) {
    for (int c = 33; c < 127; ++c) {
        bool shifted = false;
        if (scan_for_char(uint8_t(c), &shifted) == scan && shifted) return uint8_t(c);
    }
    return 0;
}

KeyPress char_key(char plain, bool shift, bool ctrl, bool alt) {
    if (alt) return named(std::string(1, plain).c_str(), false, false, true);
    const uint8_t scan = scan_for_char(uint8_t(plain), nullptr);
    if (ctrl) {
        for (const CtrlChar& c : kCtrlChars)
            if (c.plain == plain) return word_of(key_word(scan, c.ch));
        return {};
    }
    return word_of(key_for_char(shift ? shifted_char(scan) : uint8_t(plain)));
}

}  // namespace

KeyPress translate_key(SDL_Scancode scancode, uint16_t modifiers) {
    const bool shift = modifiers & KMOD_SHIFT, ctrl = modifiers & KMOD_CTRL, alt = modifiers & KMOD_ALT;
    const bool caps = modifiers & KMOD_CAPS, num = modifiers & KMOD_NUM;
    if (alt && (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER))
        return KeyPress{KeyPress::full_screen, 0};
    if (ctrl && (scancode == SDL_SCANCODE_PAUSE || scancode == SDL_SCANCODE_SCROLLLOCK))
        return KeyPress{KeyPress::ctrl_break, 0};
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        const char letter[2] = {char('a' + (scancode - SDL_SCANCODE_A)), 0};
        return named(letter, shift != caps, ctrl, alt);
    }
    for (const CharScancode& k : kCharKeys)
        if (k.scancode == scancode) return char_key(k.plain, shift, ctrl, alt);
    for (const NamedScancode& k : kNamedKeys)
        if (k.scancode == scancode) return named(k.name, shift, ctrl, alt);
    for (const PadKey& k : kPadKeys) {
        if (k.scancode != scancode) continue;
        // Shift turns the other way what Num Lock says.
        if (num != shift) {
            if (alt || ctrl) return {};
            if (k.digit == '.') return word_of(key_word(kPadPeriodScan, '.'));
            return named(std::string("pad").append(1, k.digit).c_str(), false, false, false);
        }
        return k.name ? named(k.name, false, ctrl, alt) : KeyPress{};
    }
    for (const PadOperator& k : kPadOperators)
        if (k.scancode == scancode) return word_of(k.word);
    return {};
}

}  // namespace pc::window
