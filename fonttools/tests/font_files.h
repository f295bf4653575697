// Files for the font tools' tests: a fresh start folder per test, the bytes
// of fonts and pictures built in the test, and the malformed font files that
// every reader must refuse.
#pragma once

#include "fontfile.h"
#include "headless.h"
#include "targa.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace font_test {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A temporary start folder, removed with everything in it at the end.
struct Folder {
    fs::path path;
    Folder() {
        static int made = 0;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string test = info ? std::string(info->test_suite_name()) + "_" + info->name() : "none";
        path = fs::temp_directory_path() /
               ("fonttools_" + test + "_" + std::to_string(::getpid()) + "_" + std::to_string(++made));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() {
        std::error_code ignored;
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    fs::path operator/(const std::string& name) const { return path / name; }
    void write(const std::string& name, const Bytes& bytes) const {
        std::ofstream out(path / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    Bytes read(const std::string& name) const {
        std::ifstream in(path / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    bool has(const std::string& name) const { return fs::exists(path / name); }
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto& entry : fs::directory_iterator(path)) all.push_back(entry.path().filename().string());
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
    auto font = std::make_unique<fonttools::Font>();
    font->height = int16_t(height);
    for (int code = fonttools::kFirstCode; code <= fonttools::kLastCode; ++code) {
        font->widths[code] = int16_t(width);
        for (auto& row : fonttools::glyph(*font, code))
            for (auto& cell : row) cell = fonttools::kBlankSlot;
    }
    for (int slot = fonttools::kFirstSlot; slot <= fonttools::kLastSlot; ++slot) {
        font->palette_red[slot] = int16_t(slot % 64);
        font->palette_green[slot] = int16_t((slot * 3) % 64);
        font->palette_blue[slot] = int16_t((slot * 7) % 64);
    }
    return font;
}

inline Bytes font_bytes(fonttools::Font& font) {
    Bytes bytes;
    fonttools::write_font_file(bytes, font, "1.01", 21, 22, 65);
    return bytes;
}

// A ColourMappedTarga of these 6-bit colours (index order) and pixels.
inline Bytes targa_bytes(const uint8_t (&rgb)[256][3], const Bytes& pixels) {
    Bytes bytes(std::begin(fonttools::kTargaHeader), std::end(fonttools::kTargaHeader));
    for (const auto& c : rgb) {
        bytes.push_back(uint8_t(c[2] * 4));
        bytes.push_back(uint8_t(c[1] * 4));
        bytes.push_back(uint8_t(c[0] * 4));
    }
    bytes.insert(bytes.end(), pixels.begin(), pixels.end());
    return bytes;
}

// A font file that every reader must refuse, and what is wrong with it.
struct MalformedFont {
    const char* what;
    Bytes bytes;
};

// Malformed files made from `good`, a whole font file of height 3: cut
// short, or with one header byte, palette component or width out of range.
inline std::vector<MalformedFont> malformed_fonts(const Bytes& good) {
    auto cut = [&](size_t size) { return Bytes(good.begin(), good.begin() + std::ptrdiff_t(size)); };
    auto with = [&](size_t offset, uint8_t value) {
        Bytes bytes = good;
        bytes[offset] = value;
        return bytes;
    };
    const size_t second_record = fonttools::kGlyphsOffset + 1 + 3 * fonttools::kMaxSide;   // after the map's
    return {
        {"empty", {}},
        {"header only", cut(50)},
        {"cut in the palette", cut(300)},
        {"cut in the last record", cut(good.size() - 1)},
        {"height 0", with(46, 0)},
        {"height 43", with(46, 43)},
        {"left colour 19", with(47, 19)},
        {"left colour 200", with(47, 200)},
        {"right colour 180", with(48, 180)},
        {"current code 31", with(49, 31)},
        {"current code 97", with(49, 97)},
        {"current code 100", with(49, 100)},
        {"green of slot 22 is 64", with(50 + 3 * 2 + 1, 64)},
        {"green of slot 25 is 64", with(50 + 3 * 5 + 1, 64)},
        {"width 43", with(fonttools::kGlyphsOffset, 43)},
        {"width 0", with(second_record, 0)},
    };
}

}  // namespace font_test
