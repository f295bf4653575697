// Key words as a PC/AT keyboard on a US layout delivers them through the
// BIOS: the character for the key with its shift state, and the set 1 scan
// code.  Shared by the hosts: the script names keys, the window translates.
#include "machine.h"

#include <cctype>
#include <cstring>
#include <map>

namespace pc {

namespace {

// Unshifted and shifted characters by scan code.
struct KeyRow { uint8_t scan; const char* plain; const char* shifted; };
const KeyRow kRows[] = {
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\", "|"},
    {0x2C, "zxcvbnm,./", "ZXCVBNM<>?"},
};

// Extended keys: scan codes plain, with Shift, Ctrl and Alt (0 = none).
struct Named { const char* name; uint8_t plain, shift, ctrl, alt; };
const Named kNamed[] = {
    {"up", 0x48, 0x48, 0x8D, 0x98},    {"down", 0x50, 0x50, 0x91, 0xA0},
    {"left", 0x4B, 0x4B, 0x73, 0x9B},  {"right", 0x4D, 0x4D, 0x74, 0x9D},
    {"home", 0x47, 0x47, 0x77, 0x97},  {"end", 0x4F, 0x4F, 0x75, 0x9F},
    {"pgup", 0x49, 0x49, 0x84, 0x99},  {"pgdn", 0x51, 0x51, 0x76, 0xA1},
    {"ins", 0x52, 0x52, 0x92, 0xA2},   {"del", 0x53, 0x53, 0x93, 0xA3},
    {"f1", 0x3B, 0x54, 0x5E, 0x68},    {"f2", 0x3C, 0x55, 0x5F, 0x69},
    {"f3", 0x3D, 0x56, 0x60, 0x6A},    {"f4", 0x3E, 0x57, 0x61, 0x6B},
    {"f5", 0x3F, 0x58, 0x62, 0x6C},    {"f6", 0x40, 0x59, 0x63, 0x6D},
    {"f7", 0x41, 0x5A, 0x64, 0x6E},    {"f8", 0x42, 0x5B, 0x65, 0x6F},
    {"f9", 0x43, 0x5C, 0x66, 0x70},    {"f10", 0x44, 0x5D, 0x67, 0x71},
    {"f11", 0x85, 0x87, 0x89, 0x8B},   {"f12", 0x86, 0x88, 0x8A, 0x8C},
};

// The keypad with Num Lock on: digit, scan code.
const uint8_t kPadScan[10] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};

// The character a key of the rows above gives with Shift (0 for none).
uint8_t shifted_char(uint8_t scan) {
    for (const KeyRow& row : kRows)
        if (scan >= row.scan && scan < row.scan + std::strlen(row.plain))
            return uint8_t(row.shifted[scan - row.scan]);
    return 0;
}

// Ctrl with the keys that give a control character besides the letters.
uint16_t ctrl_word(uint8_t scan) {
    switch (scan) {
    case 0x03: return 0x0300;                 // Ctrl+2: NUL
    case 0x07: return 0x071E;                 // Ctrl+6
    case 0x0C: return 0x0C1F;                 // Ctrl+-
    case 0x1A: return 0x1A1B;                 // Ctrl+[
    case 0x1B: return 0x1B1D;                 // Ctrl+]
    case 0x2B: return 0x2B1C;                 // Ctrl+backslash
    default: return 0;
    }
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(uint8_t(c)));
    return out;
}

}  // namespace

uint8_t scan_for_char(uint8_t ch, bool* shifted) {
    if (shifted) *shifted = false;
    if (ch == ' ') return 0x39;
    for (const KeyRow& row : kRows) {
        if (const char* p = std::strchr(row.plain, ch); p && ch) return uint8_t(row.scan + (p - row.plain));
        if (const char* p = std::strchr(row.shifted, ch); p && ch) {
            if (shifted) *shifted = true;
            return uint8_t(row.scan + (p - row.shifted));
        }
    }
    return 0;
}

uint16_t key_for_char(uint8_t ch) {
    switch (ch) {
    case 13: return 0x1C0D;
    case 27: return 0x011B;
    case 8: return 0x0E08;
    case 9: return 0x0F09;
    default: break;
    }
    if (ch >= 1 && ch <= 26) return key_word(scan_for_char(uint8_t('a' + ch - 1), nullptr), ch);
    return key_word(scan_for_char(ch, nullptr), ch);
}

bool named_key(std::string_view name, bool shift, bool ctrl, bool alt, uint16_t& word) {
    const std::string n = lower(name);
    static const std::map<std::string, uint8_t> simple = {
        {"esc", 27}, {"enter", 13}, {"space", ' '}, {"tab", 9}, {"backspace", 8}};
    if (auto it = simple.find(n); it != simple.end()) {
        const uint8_t ch = it->second;
        if (alt) {
            word = ch == ' ' ? 0x3920 : ch == 9 ? 0xA500 : key_word(uint8_t(key_for_char(ch) >> 8), 0);
            return true;
        }
        if (ch == 9 && (shift || ctrl)) { word = ctrl ? 0x9400 : 0x0F00; return true; }
        if (ctrl && ch == 13) { word = 0x1C0A; return true; }
        if (ctrl && ch == 8) { word = 0x0E7F; return true; }
        word = key_for_char(ch);
        return true;
    }
    for (const Named& k : kNamed)
        if (n == k.name) {
            const uint8_t scan = alt ? k.alt : ctrl ? k.ctrl : shift ? k.shift : k.plain;
            word = key_word(scan, 0);
            return true;
        }
    if (n.size() == 4 && n.compare(0, 3, "pad") == 0 && std::isdigit(uint8_t(n[3]))) {
        const int d = n[3] - '0';
        word = key_word(kPadScan[d], uint8_t('0' + d));
        return true;
    }
    if (name.size() == 1) {
        uint8_t ch = uint8_t(name[0]);
        bool needs_shift = false;
        uint8_t scan = scan_for_char(ch, &needs_shift);
        if (std::isalpha(ch)) {
            const uint8_t low = uint8_t(std::tolower(ch));
            // Alt wins over Ctrl, as the BIOS's own table has it.
            if (alt) { word = key_word(scan, 0); return true; }
            if (ctrl) { word = key_word(scan, uint8_t(low - 'a' + 1)); return true; }
            if (shift && !needs_shift) ch = uint8_t(std::toupper(ch));
            word = key_word(scan, ch);
            return true;
        }
        // Alt with the top row (1..0, -, =) gives the codes 78h..83h.
        if (alt && scan >= 0x02 && scan <= 0x0D) { word = key_word(uint8_t(0x76 + scan), 0); return true; }
        if (alt) { word = key_word(scan, 0); return true; }
        if (ctrl && ctrl_word(scan)) { word = ctrl_word(scan); return true; }
        if (shift && !needs_shift && shifted_char(scan)) ch = shifted_char(scan);
        word = key_word(scan, ch);
        return true;
    }
    return false;
}

}  // namespace pc
