// Saving and loading fonts in the editor, whole, on the headless host in a
// temporary start folder.
#include "dos.h"
#include "headless.h"
#include "vork.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sys/stat.h>

using namespace vork;
namespace fs = std::filesystem;

namespace {

struct Folder {
    fs::path path;
    Folder() {
        std::random_device seed;
        path = fs::temp_directory_path() / ("vork_test_" + std::to_string(seed()));
        fs::create_directories(path);
    }
    ~Folder() {
        std::error_code ignored;
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path, ignored);
    }
    std::vector<uint8_t> read(const std::string& name) const {
        std::ifstream in(path / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::ofstream out(path / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto& entry : fs::directory_iterator(path)) all.push_back(entry.path().filename().string());
        std::sort(all.begin(), all.end());
        return all;
    }
};

const std::string kNewFont = "key Space\nkey n\nline\nline\nwait input\n";
const std::string kLoadAtStart = "key Space\nkey l\nwait input\n";

std::string at(int x, int y) { return "mouse " + std::to_string(2 * x) + " " + std::to_string(y) + "\n"; }
std::string press_at(int x, int y, const char* button = "left") {
    return at(x, y) + "press " + button + "\nwait 2 ms\nrelease " + button + "\nwait 2 ms\n";
}

void mode_13h_entry() { pc::bios_set_mode(0x13); }
const pc::Program mode_13h_program{"vork", mode_13h_entry, false};

int64_t g_write_limit = -1;
void limited_entry() {
    pc::dos::set_write_limit(g_write_limit);
    main_routine();
}
const pc::Program limited_program{"vork", limited_entry, false};

pc::headless::Result run_in(const Folder& folder, const std::string& script, int64_t write_limit = -1) {
    pc::headless::Options options;
    options.script = script;
    options.start_folder = folder.path.string();
    g_write_limit = write_limit;
    return pc::headless::run(limited_program, options);
}

// A font made in the editor: glyph A painted at (1, 1) in the left colour 109
// (picked from the grid) and at (2, 1) with the right colour 20, saved as `name`.
std::string make_and_save(const std::string& name) {
    return kNewFont + press_at(61, 50) + press_at(105, 5) + "key F3\nline " + name + "\nwait input\n";
}

std::vector<uint8_t> valid_font_bytes() {
    auto f = std::make_unique<fonttools::Font>();
    f->height = 3;
    for (int code = 32; code <= 96; ++code) {
        f->widths[code] = 2;
        for (auto& row : fonttools::glyph(*f, code))
            for (auto& cell : row) cell = 20;
    }
    fonttools::glyph(*f, 70)[2][2] = 26;
    for (int slot = 20; slot <= 179; ++slot) f->palette_red[slot] = int16_t(slot % 64);
    std::vector<uint8_t> bytes;
    fonttools::write_font_file(bytes, *f, "1.00", 20, 179, 65);
    return bytes;
}

}  // namespace

TEST(VorkFiles, SavedNewFontHasTheFileLayout) {
    Folder folder;
    auto r = run_in(folder, make_and_save("font1.fnt") + "capture saved\nkey F10\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto bytes = folder.read("font1.fnt");
    ASSERT_EQ(bytes.size(), 595u + 15u * 1002u);
    EXPECT_EQ(std::string(bytes.begin() + 41, bytes.begin() + 46), "1.01]");
    EXPECT_EQ(bytes[46], 15);
    EXPECT_EQ(bytes[47], 109);
    EXPECT_EQ(bytes[48], 20);
    EXPECT_EQ(bytes[49], 65);
    size_t a_record = 530 + 1 + 15 * 42 + (65 - 33) * 226;
    EXPECT_EQ(bytes[a_record], 15);
    EXPECT_EQ(bytes[a_record + 1], 109);
    EXPECT_EQ(bytes[a_record + 2], 20);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"font1.fnt"}) << "no temporary file is left";
    ASSERT_EQ(r.captures.size(), 1u);
    EXPECT_EQ(r.captures[0].mode, 0x13);
    EXPECT_EQ(r.captures[0].pixel(10, 108), 109) << "back on the drawing screen";
}

TEST(VorkFiles, SaveThenLoadGivesTheSameFont) {
    Folder folder;
    run_in(folder, make_and_save("Round.FNT") + "key F10\n");
    auto saved_palette_red = font().palette_red[109];
    auto r = run_in(folder, kLoadAtStart + "line round.fnt\nwait input\ncapture loaded\nkey F10\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ed().left_colour, 109);
    EXPECT_EQ(ed().right_colour, 20);
    EXPECT_EQ(ed().current_code, 65);
    EXPECT_EQ(font().height, 15);
    EXPECT_EQ(fonttools::glyph(font(), 65)[1][1], 109);
    EXPECT_EQ(font().palette_red[109], saved_palette_red);
    ASSERT_EQ(r.captures.size(), 1u);
    const auto& shot = r.captures[0];
    EXPECT_EQ(shot.dac[109], (std::array<uint8_t, 3>{56, 56, 56}));
    EXPECT_EQ(shot.dac[0], (std::array<uint8_t, 3>{30, 30, 30}));
    EXPECT_EQ(shot.pixel(105, 5), 109) << "the enlargement shows the loaded glyph";
}

TEST(VorkFiles, SavingTwiceCutsTheFileToTheNewLength) {
    Folder folder;
    folder.write("big.fnt", std::vector<uint8_t>(100000, 7));
    run_in(folder, make_and_save("big.fnt") + "key F4\nwait 2 ms\nwait input\nkey F10\n");
    EXPECT_EQ(folder.read("big.fnt").size(), 595u + 15u * 1002u);
}

TEST(VorkFiles, FailedSaveLeavesTheOldFileWhole) {
    Folder folder;
    std::vector<uint8_t> old(20000);
    for (size_t i = 0; i < old.size(); ++i) old[i] = uint8_t(i * 7);
    folder.write("keep.fnt", old);
    auto r = run_in(folder, make_and_save("keep.fnt") + "capture error\nkey a\nwait input\ncapture after\nkey F10\n", 1000);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.captures.size(), 2u);
    EXPECT_EQ(r.captures[0].row_text(0).substr(0, 27), "Error saving!  Press a key.");
    EXPECT_EQ(r.captures[1].pixel(10, 108), 109) << "the drawing screen is back";
    EXPECT_EQ(folder.read("keep.fnt"), old);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"keep.fnt"});
    EXPECT_EQ(fonttools::glyph(font(), 65)[1][1], 109) << "the font in memory is unchanged";
}

TEST(VorkFiles, BadNameAtTheSavePromptIsASaveError) {
    Folder folder;
    auto r = run_in(folder, make_and_save("no\\such\\dir\\x.fnt") + "capture error\nkey a\nwait input\nkey F10\n");
    ASSERT_EQ(r.captures.size(), 1u);
    EXPECT_EQ(r.captures[0].row_text(0).substr(0, 13), "Error saving!");
    EXPECT_TRUE(folder.names().empty());
}

TEST(VorkFiles, LoadsThatMustFail) {
    const auto good = valid_font_bytes();
    struct Case { const char* what; std::vector<uint8_t> bytes; bool create; };
    auto with = [&](size_t offset, uint8_t value) { auto b = good; b[offset] = value; return b; };
    const Case cases[] = {
        {"missing", {}, false},
        {"empty", {}, true},
        {"short", std::vector<uint8_t>(good.begin(), good.end() - 1), true},
        {"component 64", with(50 + 7, 64), true},
        {"height 43", with(46, 43), true},
        {"width 43", with(530, 43), true},
        {"left colour 200", with(47, 200), true},
        {"current code 100", with(49, 100), true},
    };
    // The load switches to the drawing screen with the mode's own palette
    // before it reads; a failed load leaves that palette as it is.
    const auto default_dac = pc::headless::run(mode_13h_program, "").dac;
    for (const Case& c : cases) {
        Folder folder;
        if (c.create) folder.write("bad.fnt", c.bytes);
        auto r = run_in(folder, "key Space\nkey l\nline bad.fnt\nwait input\ncapture error\n"
                                "key a\nwait input\ncapture dialogue\nline\nline\nwait input\nkey F10\n");
        ASSERT_EQ(r.status, 0) << c.what << r.err;
        ASSERT_EQ(r.captures.size(), 2u) << c.what;
        EXPECT_EQ(r.captures[0].row_text(0).substr(0, 30), "Error loading!  You'll have to") << c.what;
        EXPECT_EQ(r.captures[0].row_text(1).substr(0, 31), "start a new font.  Press a key.") << c.what;
        EXPECT_EQ(r.captures[1].row_text(3).substr(0, 12), "Enter WIDTH ") << c.what;
        for (int slot = 20; slot <= 179; ++slot)
            ASSERT_EQ(r.captures[0].dac[size_t(slot)], default_dac[size_t(slot)]) << c.what << " slot " << slot;
        EXPECT_EQ(folder.read("bad.fnt"), c.bytes) << c.what << ": the file stays as it was (a missing one empty)";
    }
}

TEST(VorkFiles, FourAfterAFailedLoadAsksForAName) {
    Folder folder;
    folder.write("bad.fnt", {1, 2, 3});
    auto r = run_in(folder, kLoadAtStart + "line bad.fnt\nwait input\nkey a\nline\nline\nwait input\nkey F4\nwait 2 ms\nwait input\n"
                                           "capture prompt\nline other.fnt\nwait input\nkey F10\n");
    ASSERT_EQ(r.captures.size(), 1u);
    EXPECT_EQ(r.captures[0].row_text(0).substr(0, 13), "Save font as:");
    EXPECT_EQ(folder.read("bad.fnt"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(folder.read("other.fnt").size(), 595u + 15u * 1002u);
}

TEST(VorkFiles, ReadOnlyFontLoads) {
    Folder folder;
    folder.write("ro.fnt", valid_font_bytes());
    fs::permissions(folder.path / "ro.fnt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    auto r = run_in(folder, kLoadAtStart + "line RO.FNT\nwait input\ncapture loaded\nkey F10\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(font().height, 3);
    EXPECT_EQ(fonttools::glyph(font(), 70)[2][2], 26);
    EXPECT_EQ(ed().left_colour, 20);
    EXPECT_EQ(ed().right_colour, 179);
    EXPECT_EQ(ed().current_code, 65);
    ASSERT_EQ(r.captures.size(), 1u);
    EXPECT_EQ(r.captures[0].dac[21], (std::array<uint8_t, 3>{21, 0, 0}));
}

TEST(VorkFiles, LoadPromptWordsAndCommands) {
    Folder folder;
    fs::create_directories(folder.path / "sub");
    folder.write("sub/f.fnt", valid_font_bytes());
    auto r = run_in(folder, kLoadAtStart + "line dir\nwait input\ncapture listed\nline cd sub\nline f.fnt\nwait input\n"
                                           "key F2\nkey y\nline new\nwait input\ncapture dialogue\nline 5\nline 6\nwait input\nkey F10\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.captures.size(), 2u);
    EXPECT_NE(r.captures[0].screen.find("SUB"), std::string::npos) << r.captures[0].screen;
    EXPECT_EQ(r.captures[0].screen.find("Error"), std::string::npos);
    EXPECT_NE(r.captures[1].screen.find("Enter WIDTH"), std::string::npos) << "new in lower case starts a new font";
    EXPECT_EQ(font().widths[40], 5);
    EXPECT_EQ(font().height, 6);
    EXPECT_EQ(ed().font_file_name, "new");
}

TEST(VorkFiles, EmptyNameAfterAConfirmedLoadStartsANewFont) {
    Folder folder;
    run_in(folder, kNewFont + press_at(105, 5) + "key F2\nkey Enter\nline\nwait input\nline 3\nline 4\nwait input\nkey F10\n");
    EXPECT_EQ(font().widths[65], 3);
    EXPECT_EQ(font().height, 4);
    EXPECT_EQ(fonttools::glyph(font(), 65)[1][1], 20) << "the old font is gone";
}
