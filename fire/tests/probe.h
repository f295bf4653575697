// Runs a few lines of program code on the headless host, as a program with
// the Pascal-style console would.
#pragma once

#include "headless.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace probe {

inline std::function<void()> body;
inline void run_body() { body(); }
inline const pc::Program kProbe{"probe", run_body, true};

inline pc::headless::Result run(std::function<void()> code, const std::string& script = "") {
    body = std::move(code);
    return pc::headless::run(kProbe, script);
}

// The text screen's first rows hold these lines, blank after their ends,
// and the cursor stands at the start of row `cursor_row`.
inline void expect_lines(const pc::headless::Snapshot& s, const std::vector<std::string>& lines, int cursor_row) {
    for (size_t row = 0; row < lines.size(); ++row) {
        const std::string text = s.row_text(int(row));
        EXPECT_EQ(text.substr(0, lines[row].size()), lines[row]) << "row " << row;
        EXPECT_EQ(text.find_first_not_of(' ', lines[row].size()), std::string::npos) << "row " << row;
    }
    EXPECT_EQ(s.cursor_row, cursor_row);
    EXPECT_EQ(s.cursor_col, 0);
}

}  // namespace probe
