// Files for the converter tests: a fresh start folder per test, and the
// bytes of fonts and pictures built in the test.
#pragma once

#include "fontfile.h"
#include "headless.h"
#include "targa.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace convert_test {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A temporary start folder, removed with everything in it at the end.
struct Folder {
    // Pass a Folder by reference: the destructor of a copy would delete the directory while the
    // original still needs it.
    fs::path path;
    // Has to be built inside a running test, since current_test_info is null elsewhere. The
    // process id keeps parallel runs apart, but two Folders in one test would share a path, so
    // hold one at a time.
    Folder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = fs::temp_directory_path() /
               ("convert_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
                std::to_string(::getpid()));
        // Clears what a crashed run with the same process id may have left.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() {
        std::error_code ignored;
        // A test may have made the folder read-only, which would block the removal. The error_code
        // overloads keep a failure from throwing out of the destructor.
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path, ignored);
    }
    fs::path operator/(const std::string& name) const { return path / name; }
    void write(const std::string& name, const Bytes& bytes) const {
        std::ofstream out(path / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    Bytes read(const std::string& name) const {
        // A missing file reads as empty; use has() to tell the two apart.
        std::ifstream in(path / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    bool has(const std::string& name) const { return fs::exists(path / name); }
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto& entry : fs::directory_iterator(path)) all.push_back(entry.path().filename());
        // Directory order is unspecified, so sorting lets tests compare against a fixed list.
        std::sort(all.begin(), all.end());
        return all;
    }
    pc::headless::Result run(const pc::Program& program, const std::string& script) const {
        pc::headless::Options options;
        options.script = script;
        options.start_folder = path.string();
        return pc::headless::run(program, options);
    }
};

// A font of one width and height with every pixel blank and a palette
// that differs per slot.
inline std::unique_ptr<fonttools::Font> blank_font(int width, int height) {
    // make_unique zeroes the Font, so entries not set below are 0.
    auto font = std::make_unique<fonttools::Font>();
    font->height = int16_t(height);
    for (int code = fonttools::kFirstCode; code <= fonttools::kLastCode; ++code) {
        font->widths[code] = int16_t(width);
        for (auto& row : fonttools::glyph(*font, code))
            for (auto& cell : row) cell = fonttools::kBlankSlot;
    }
    for (int slot = fonttools::kFirstSlot; slot <= fonttools::kLastSlot; ++slot) {
        // The remainders keep every level within 0..63; slot 23 gets red 23, green 5 and blue 33.
        font->palette_red[slot] = int16_t(slot % 64);
        font->palette_green[slot] = int16_t((slot * 3) % 64);
        font->palette_blue[slot] = int16_t((slot * 7) % 64);
    }
    return font;
}

inline Bytes font_bytes(fonttools::Font& font) {
    Bytes bytes;
    // The three numbers are the header's left colour, right colour and current code.
    fonttools::write_font_file(bytes, font, "1.01", 21, 22, 65);
    return bytes;
}

// A ColourMappedTarga of these 6-bit colours (index order) and pixels.
inline Bytes targa_bytes(const uint8_t (&rgb)[256][3], const Bytes& pixels) {
    // Pixels are appended as given, without a length check; a whole picture needs 64000 of them.
    Bytes bytes(std::begin(fonttools::kTargaHeader), std::end(fonttools::kTargaHeader));
    for (const auto& c : rgb) {
        // Each entry is held as red, green, blue but stored blue first. Levels must stay below 64,
        // as 64 * 4 would wrap to 0.
        bytes.push_back(uint8_t(c[2] * 4));
        bytes.push_back(uint8_t(c[1] * 4));
        bytes.push_back(uint8_t(c[0] * 4));
    }
    bytes.insert(bytes.end(), pixels.begin(), pixels.end());
    return bytes;
}

}  // namespace convert_test
