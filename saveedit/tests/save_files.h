// Fixtures of the save-editor tests: a fresh start folder (drive C:) per
// test, and a look at the text screen by 1-based rows and columns.
#pragma once

#include "dos_probe.h"
#include "headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace save_test {

namespace fs = std::filesystem;
using Bytes = std::string;

// A temporary folder that the program starts in, as drive C:.
using Folder = dos_probe::TempFolder;

inline pc::headless::Result run_in(const Folder& folder, const pc::Program& program, const std::string& script) {
    pc::headless::Options options;
    options.script = script;
    options.start_folder = folder.path.string();
    return pc::headless::run(program, options);
}

// Every entry below the folder, hidden ones too, as "a/b" lines in order.
inline std::string listing(const Folder& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder.path))
        names.push_back(fs::relative(e.path(), folder.path));
    std::sort(names.begin(), names.end());
    std::string all;
    for (const auto& n : names) all += n + "\n";
    return all;
}

// One text row, trailing blanks dropped.
inline std::string row(const pc::headless::Snapshot& s, int row_number) {
    std::string text = s.row_text(row_number - 1);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Text at a 1-based row and column, `length` characters.
inline std::string text_at(const pc::headless::Snapshot& s, int row_number, int column, size_t length) {
    return s.row_text(row_number - 1).substr(size_t(column - 1), length);
}

inline uint8_t attr_at(const pc::headless::Snapshot& s, int row_number, int column) {
    return s.cell(row_number - 1, column - 1).attr;
}

// The 1-based row whose text starts with `start`; 0 for none.
inline int find_row(const pc::headless::Snapshot& s, std::string_view start) {
    for (int r = 1; r <= 25; ++r)
        if (s.row_text(r - 1).starts_with(start)) return r;
    return 0;
}

}  // namespace save_test
