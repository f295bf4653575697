// Fixtures of the scroller tests: VORK font files built byte by byte (also
// malformed ones), scroll texts, and runs of the programs in a fresh start
// folder.
#pragma once

#include "font_files.h"
#include "scroller.h"

#include <functional>
#include <string>

namespace scroll_test {

using font_test::Bytes;
using font_test::Folder;

// Palette slot s of a fixture font: red s mod 64, green 3s mod 64, blue 7s mod 64.
inline std::array<uint8_t, 3> fixture_colour(int slot) {
    return {uint8_t(slot % 64), uint8_t(slot * 3 % 64), uint8_t(slot * 7 % 64)};
}

// A font file: the 50-byte header with this height, the fixture palette,
// then for each code 32..96 the width byte and height x width pixels.
inline Bytes font_bytes(int height, const std::function<int(int code)>& width,
                        const std::function<int(int code, int row, int column)>& pixel) {
    Bytes b(fonttools::kSignature.begin(), fonttools::kSignature.end());
    for (char c : std::string("1.01]")) b.push_back(uint8_t(c));
    for (int v : {height, 21, 22, 65}) b.push_back(uint8_t(v));
    for (int slot = 20; slot <= 179; ++slot)
        for (uint8_t component : fixture_colour(slot)) b.push_back(component);
    for (int code = 32; code <= 96; ++code) {
        const int w = width(code);
        b.push_back(uint8_t(w));
        for (int row = 1; row <= height; ++row)
            for (int column = 1; column <= w; ++column) b.push_back(uint8_t(pixel(code, row, column)));
    }
    return b;
}

inline Bytes text_bytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The screen's scene fonts: every glyph one column wide and `height` rows
// high, blank but for `ink` (every pixel of it `colour`).
constexpr int kInkColour = 100;
inline Bytes one_column_font(int height, int ink = 'I') {
    return font_bytes(height, [](int) { return 1; },
                      [ink](int code, int, int) { return code == ink ? kInkColour : 20; });
}

inline pc::headless::Result run_program(const Folder& folder, const scroller::Variant& variant,
                                        const std::string& script) {
    return folder.run(&variant == &scroller::kGlidrex ? scroller::glidrex : scroller::trimvell, script);
}

// Answers the question once the program waits at it, lets `frames` frames
// be drawn and captures the screen, then ends the program with a key.
// Frames are counted by key tests: the read of the answer is one, then each
// frame tests the keys once (the last frame of a pass through the text
// twice).
inline std::string frames_script(char answer, int frames) {
    return std::string("wait input\nkey ") + answer + "\nwait " + std::to_string(frames + 1) +
           " keytests\ncapture\nkey x\n";
}

}  // namespace scroll_test
