// The editor tests' fixture: fonts set up in memory, scripts of the editor's
// dialogues and mouse actions, whole runs in a fresh folder, single routines
// run inside a small program of their own, and what the drawing screen shows.
#pragma once

#include "dos.h"
#include "font_files.h"
#include "headless.h"
#include "vork.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

namespace vork_test {

using namespace fonttools;
using font_test::Bytes;
using font_test::Folder;

// ---- Fonts in memory --------------------------------------------------------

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

// ---- Single routines ------------------------------------------------------------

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

// ---- Scripts of whole runs ------------------------------------------------------

// Start screen, "N", the two size answers (empty: the default 15), then
// the drawing loop.
inline std::string new_font(const std::string& width = "", const std::string& height = "") {
    return "key Space\nkey n\nline " + width + "\nline " + height + "\nwait input\n";
}

// Start screen, "L": the load prompt without a confirmation.
inline const std::string kLoadAtStart = "key Space\nkey l\nwait input\n";
inline const std::string kQuit = "key F10\n";

// Driver coordinates of a drawing-screen point: the driver's x is doubled.
inline std::string at(int x, int y) { return "mouse " + std::to_string(2 * x) + " " + std::to_string(y) + "\n"; }

inline std::string press_at(int x, int y, const char* button = "left") {
    return at(x, y) + "press " + button + "\nwait 2 ms\nrelease " + button + "\nwait 2 ms\n";
}

// ---- Whole runs -----------------------------------------------------------------

inline int64_t& write_limit() {
    static int64_t limit = -1;
    return limit;
}

inline void limited_entry() {
    pc::dos::set_write_limit(write_limit());
    vork::main_routine();
}

inline const pc::Program kLimitedProgram{"vork", limited_entry, false};

// Runs the editor in `folder`; every write after `write_limit` bytes fails
// as a full disk (-1: no limit).
inline pc::headless::Result run_vork(const std::string& script, const Folder& folder, int64_t limit = -1) {
    write_limit() = limit;
    return folder.run(kLimitedProgram, script);
}

// Runs the editor in a fresh folder of its own.
inline pc::headless::Result run_vork(const std::string& script) {
    Folder folder;
    return run_vork(script, folder);
}

// ---- What the drawing screen shows -----------------------------------------------

// `text` at text row `row`, column `column` (both from 1) of the drawing
// screen: each character's 8 x 8 cell in `colour` where the PC's glyph has
// a dot, colour 0 elsewhere.
inline ::testing::AssertionResult shows_text(const pc::headless::Snapshot& shot, int row, int column,
                                             std::string_view text, int colour) {
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t* dots = pc::glyph8(uint8_t(text[i]));
        const int left = 8 * (column - 1 + int(i)), top = 8 * (row - 1);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const int want = (dots[y] & (0x80 >> x)) ? colour : 0, got = shot.pixel(left + x, top + y);
                if (got != want)
                    return ::testing::AssertionFailure()
                           << "\"" << text << "\" at row " << row << ", column " << column << " in colour " << colour
                           << ": character " << i << " has colour " << got << " at (" << left + x << ", " << top + y
                           << ") where " << want << " belongs";
            }
    }
    return ::testing::AssertionSuccess();
}

// Every pixel of the rectangle (x1, y1)-(x2, y2) has `colour`.
inline ::testing::AssertionResult filled(const pc::headless::Snapshot& shot, int x1, int y1, int x2, int y2,
                                         int colour) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (shot.pixel(x, y) != colour)
                return ::testing::AssertionFailure() << "(" << x << ", " << y << ") has colour " << int(shot.pixel(x, y))
                                                     << ", not " << colour;
    return ::testing::AssertionSuccess();
}

}  // namespace vork_test
