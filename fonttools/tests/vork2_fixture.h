// Runs one editor routine in-process on the headless host, on a font set up
// by the test, with a script of keys and mouse actions.
#pragma once

#include "headless.h"
#include "vork.h"

#include <functional>
#include <string>

namespace vork2_test {

using namespace fonttools;

// A blank font of one width and height as the new-font dialogue leaves it,
// on glyph A with left colour 179 and right colour 20.  Slot s has the
// components (s mod 64, 1, 0) except slot 20, which is black.
inline void blank_font(int width, int height) {
    vork::state = {};
    vork::EditorState& e = vork::ed();
    Font& f = vork::font();
    e.current_code = 65;
    e.left_colour = 179;
    e.right_colour = 20;
    vork::set_editor_defaults(e);
    f.height = int16_t(height);
    for (int code = kFirstCode; code <= kLastCode; ++code) {
        f.widths[code] = int16_t(code == kFirstCode ? kMaxSide : width);
        for (auto& row : glyph(f, code))
            for (auto& cell : row) cell = kBlankSlot;
    }
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        f.palette_red[slot] = int16_t(slot % 64);
        f.palette_green[slot] = 1;
        f.palette_blue[slot] = 0;
    }
    f.palette_green[kBlankSlot] = 0;
    f.palette_red[kBlankSlot] = 0;
}

// Fills glyph `code` with a pattern that tells every cell of the 42 x 42
// square apart: 20 + (row x 43 + column) mod 160.
inline void pattern_glyph(int code) {
    auto& cells = glyph(vork::font(), code);
    for (int y = 1; y <= kMaxSide; ++y)
        for (int x = 1; x <= kMaxSide; ++x) cells[y][x] = int16_t(20 + (y * 43 + x) % 160);
}

inline std::function<void()>& routine_body() {
    static std::function<void()> body;
    return body;
}

inline void run_body() {
    if (routine_body()) routine_body()();
}

inline const pc::Program kRoutineProgram{"vork", run_body, false};

// Runs `body` as the program's main routine.  The editor's state is what
// the test set up before (the program itself does not reset it here).
inline pc::headless::Result run_routine(std::function<void()> body, const std::string& script = "",
                                        const std::string& start_folder = "") {
    routine_body() = std::move(body);
    pc::headless::Options options;
    options.script = script;
    options.start_folder = start_folder;
    auto result = pc::headless::run(kRoutineProgram, options);
    routine_body() = nullptr;
    return result;
}

// Presses one key at the drawing loop: `key` as the pass reads it.
inline void press(const std::string& raw_key) {
    vork::ed().raw_key = raw_key;
    vork::ed().key = vork::upper_key(raw_key);
    vork::dispatch_key();
}

inline std::string extended(uint8_t scan) { return std::string(1, '\0') + char(scan); }

}  // namespace vork2_test
