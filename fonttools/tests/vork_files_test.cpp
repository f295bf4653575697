// Saving and loading fonts in the editor, whole, on the headless host in a
// temporary start folder.
#include "vork_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

using namespace vork;
using namespace vork_test;
namespace fs = std::filesystem;

namespace {

// The whole program is one mode switch, so the palette left after a run is mode 13h's own.
// LoadsThatMustFail takes its reference colours from it.
void mode_13h_entry() { pc::bios_set_mode(0x13); }
const pc::Program mode_13h_program{"vork", mode_13h_entry, false};

// A font made in the editor: glyph A painted at (1, 1) in the left colour 109
// (picked from the grid) and at (2, 1) with the right colour 20, saved as `name`.
std::string make_and_save(const std::string& name) {
    // The press at (61, 50) hits the corner of slot 109's square in the grid: x = 6 * 9 + 2 = 56
    // to 61, y = 6 * 10 - 10 = 50 to 55. At zoom 8 the enlargement's first cell spans x 102 to
    // 108, so (105, 5) paints cell (1, 1). The script ends in the drawing loop, so a caller must
    // append its own way out.
    return new_font() + press_at(61, 50) + press_at(105, 5) + "key F3\nline " + name + "\nwait input\n";
}

// Builds a small font straight through the file writer, without running the editor, as input for
// the load tests and as the base from which the malformed files are made.
std::vector<uint8_t> valid_font_bytes() {
    auto f = std::make_unique<fonttools::Font>();
    f->height = 3;
    for (int code = 32; code <= 96; ++code) {
        f->widths[code] = 2;
        for (auto& row : fonttools::glyph(*f, code))
            for (auto& cell : row) cell = 20;
    }
    // One cell that differs from the 20s around it, so a load can be checked for putting cells in
    // their places.
    fonttools::glyph(*f, 70)[2][2] = 26;
    // The remainder keeps each value within the 0 to 63 of a VGA colour component: slot 21 gives
    // 21, slot 179 gives 51. Green and blue are not set here.
    for (int slot = 20; slot <= 179; ++slot) f->palette_red[slot] = int16_t(slot % 64);
    std::vector<uint8_t> bytes;
    // The last three arguments come back from a load as left colour 20, right colour 179 and
    // current glyph 65.
    fonttools::write_font_file(bytes, *f, "1.00", 20, 179, 65);
    return bytes;
}

}  // namespace

TEST(VorkFiles, SavedNewFontHasTheFileLayout) {
    Folder folder;
    auto r = run_vork(make_and_save("font1.fnt") + "capture saved\nkey F10\n", folder);
    ASSERT_EQ(r.status, 0) << r.err;
    auto bytes = folder.read("font1.fnt");
    // Codes 32 to 96 make 65 glyphs, each a width byte and width * height cells. Glyph 32 is 42
    // wide and the other 64 are 15, so at height 15 the size is 530 + 65 + 15 * (42 + 64 * 15) =
    // 15625.
    ASSERT_EQ(bytes.size(), 595u + 15u * 1002u);
    EXPECT_EQ(std::string(bytes.begin() + 41, bytes.begin() + 46), "1.01]");
    EXPECT_EQ(bytes[46], 15);
    EXPECT_EQ(bytes[47], 109);
    EXPECT_EQ(bytes[48], 20);
    EXPECT_EQ(bytes[49], 65);
    // Skips the 530 bytes before the glyphs, glyph 32 with its 1 + 15 * 42 bytes, and glyphs 33 to
    // 64 at 1 + 15 * 15 = 226 each: 1161 + 32 * 226 = 8393. The record starts with the width, then
    // the cells.
    size_t a_record = 530 + 1 + 15 * 42 + (65 - 33) * 226;
    EXPECT_EQ(bytes[a_record], 15);
    EXPECT_EQ(bytes[a_record + 1], 109);
    EXPECT_EQ(bytes[a_record + 2], 20);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"font1.fnt"}) << "no temporary file is left";
    ASSERT_EQ(r.captures.size(), 1u);
    EXPECT_EQ(r.captures[0].mode, 0x13);
    // The point lies inside the left colour's indicator, x 1 to 29 and y 103 to 114.
    EXPECT_EQ(r.captures[0].pixel(10, 108), 109) << "back on the drawing screen";
    // "Success!" shows at row 1 until the redraw clears the picture, at once;
    // the text the BIOS keeps for the screen still holds it.
    EXPECT_EQ(r.captures[0].row_text(0).substr(0, 8), "Success!");
}

// Two runs share one folder, and the second types the name in another letter case, so the lookup
// must ignore case.
TEST(VorkFiles, SaveThenLoadGivesTheSameFont) {
    Folder folder;
    run_vork(make_and_save("Round.FNT") + "key F10\n", folder);
    // Read before the second run, because the editor's font is global state that the load
    // overwrites.
    auto saved_palette_red = font().palette_red[109];
    auto r = run_vork(kLoadAtStart + "line round.fnt\nwait input\ncapture loaded\nkey F10\n", folder);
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
    // Slot 0 is below the font's range of 20 to 179, so this grey belongs to the editor's own
    // colours.
    EXPECT_EQ(shot.dac[0], (std::array<uint8_t, 3>{30, 30, 30}));
    EXPECT_EQ(shot.pixel(105, 5), 109) << "the enlargement shows the loaded glyph";
}

// The file starts at 100000 bytes and a save needs 15625, so an old tail would show in the size.
// F3 saves first, then F4 saves again under the same name without a prompt.
TEST(VorkFiles, SavingTwiceCutsTheFileToTheNewLength) {
    Folder folder;
    folder.write("big.fnt", std::vector<uint8_t>(100000, 7));
    run_vork(make_and_save("big.fnt") + "key F4\nwait 2 ms\nwait input\nkey F10\n", folder);
    EXPECT_EQ(folder.read("big.fnt").size(), 595u + 15u * 1002u);
}

// The limit of 1000 bytes stops the 15625-byte save partway. The old contents follow a pattern, so
// a partly overwritten or shortened file would fail the comparison.
TEST(VorkFiles, FailedSaveLeavesTheOldFileWhole) {
    Folder folder;
    std::vector<uint8_t> old(20000);
    for (size_t i = 0; i < old.size(); ++i) old[i] = uint8_t(i * 7);
    folder.write("keep.fnt", old);
    auto r = run_vork(make_and_save("keep.fnt") + "capture error\nkey a\nwait input\ncapture after\nkey F10\n", folder, 1000);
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
    auto r = run_vork(make_and_save("no\\such\\dir\\x.fnt") + "capture error\nkey a\nwait input\nkey F10\n", folder);
    ASSERT_EQ(r.captures.size(), 1u);
    EXPECT_EQ(r.captures[0].row_text(0).substr(0, 13), "Error saving!");
    EXPECT_TRUE(folder.names().empty());
}

TEST(VorkFiles, LoadsThatMustFail) {
    struct Case { std::string what; Bytes bytes; bool create; };
    std::vector<Case> cases = {{"missing", {}, false}};
    // Each malformed variant is written to disk before its run; the missing case above has no file
    // at all.
    for (auto& bad : font_test::malformed_fonts(valid_font_bytes())) cases.push_back({bad.what, bad.bytes, true});
    // The load switches to the drawing screen with the mode's own palette
    // before it reads; a failed load leaves that palette as it is.
    const auto default_dac = pc::headless::run(mode_13h_program, "").dac;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder;
        if (c.create) folder.write("bad.fnt", c.bytes);
        // The key dismisses the error and the new-font dialogue follows. Two empty answers accept
        // its default sizes and reach the drawing loop, where F10 can quit.
        auto r = run_vork(kLoadAtStart + "line bad.fnt\nwait input\ncapture error\n"
                          "key a\nwait input\ncapture dialogue\nline\nline\nwait input\n" + kQuit, folder);
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(r.captures.size(), 2u);
        EXPECT_EQ(r.captures[0].row_text(0).substr(0, 30), "Error loading!  You'll have to");
        EXPECT_EQ(r.captures[0].row_text(1).substr(0, 31), "start a new font.  Press a key.");
        EXPECT_EQ(r.captures[1].row_text(3).substr(0, 12), "Enter WIDTH ");
        // These are the slots a font sets, so a palette applied before the file was found bad
        // would show here.
        for (int slot = 20; slot <= 179; ++slot)
            ASSERT_EQ(r.captures[0].dac[size_t(slot)], default_dac[size_t(slot)]) << "slot " << slot;
        EXPECT_EQ(folder.read("bad.fnt"), c.bytes) << "the file stays as it was (a missing one empty)";
    }
}

// F4 writes to the name last typed without asking; it asks for a name
// while none has been typed, and after a failed load of a file that holds
// bytes, which is not a font to write over.  A name that failed to load
// because it was missing or empty is how a new font gets its name.
TEST(VorkFiles, FourWritesToTheFailedNameUnlessThatFileHoldsBytes) {
    const size_t new_font_size = 595u + 15u * 1002u;
    // A null `name` means the run starts with a new font instead of a load. An absent `file`
    // differs from an empty one: the first is never created, the second exists with zero bytes.
    struct Case { const char* what; const char* name; std::optional<Bytes> file; bool asks; };
    const Case cases[] = {
        {"no name typed yet", nullptr, std::nullopt, true},
        {"a missing name failed to load", "new.fnt", std::nullopt, false},
        {"an empty file failed to load", "empty.fnt", Bytes{}, false},
        {"a file of three bytes failed to load", "bad.fnt", Bytes{1, 2, 3}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder;
        if (c.file) folder.write(c.name, *c.file);
        // Both branches end on a new font of the default size, so the expected file length is the
        // same for every case.
        std::string script = c.name ? kLoadAtStart + "line " + c.name + "\nwait input\nkey a\nline\nline\nwait input\n"
                                    : new_font();
        script += "key F4\nwait input\ncapture after\n";
        // An open prompt needs an answer before F10 can reach the drawing loop.
        if (c.asks) script += "line other.fnt\nwait input\n";
        auto r = run_vork(script + kQuit, folder);
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(r.captures.size(), 1u);
        const auto& after = r.captures[0];
        if (c.asks) {
            EXPECT_EQ(after.mode, 2);
            EXPECT_EQ(after.row_text(0).substr(0, 13), "Save font as:");
            EXPECT_EQ(after.row_text(1).substr(0, 3), "- >");
            EXPECT_EQ(folder.read("other.fnt").size(), new_font_size);
            // The case without a name has no file either, so the null name is not read here.
            if (c.file) {
                EXPECT_EQ(folder.read(c.name), *c.file) << "the file that failed to load is kept";
            }
        } else {
            EXPECT_EQ(after.mode, 0x13) << "no prompt: straight back to drawing";
            EXPECT_TRUE(shows_text(after, 1, 12, "A", 15));
            const Bytes saved = folder.read(c.name);
            ASSERT_EQ(saved.size(), new_font_size);
            EXPECT_EQ(std::string(saved.begin() + 41, saved.begin() + 46), "1.01]");
            EXPECT_EQ(folder.names(), std::vector<std::string>{c.name});
        }
    }
}

// The file has no write permission, so a load that opened it for writing would be refused on a
// host that enforces this.
TEST(VorkFiles, ReadOnlyFontLoads) {
    Folder folder;
    folder.write("ro.fnt", valid_font_bytes());
    fs::permissions(folder.path / "ro.fnt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    auto r = run_vork(kLoadAtStart + "line RO.FNT\nwait input\ncapture loaded\nkey F10\n", folder);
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
    // The prompt stays open after `dir` and after `cd sub`, so f.fnt is looked up in the new
    // folder. F2 then asks for confirmation, and `new` at the next prompt leads to the size
    // dialogue.
    auto r = run_vork(kLoadAtStart + "line dir\nwait input\ncapture listed\nline cd sub\nline f.fnt\nwait input\n"
                                           "key F2\nkey y\nline new\nwait input\ncapture dialogue\nline 5\nline 6\nwait input\nkey F10\n", folder);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.captures.size(), 2u);
    EXPECT_NE(r.captures[0].screen.find("SUB"), std::string::npos) << r.captures[0].screen;
    EXPECT_EQ(r.captures[0].screen.find("Error"), std::string::npos);
    EXPECT_NE(r.captures[1].screen.find("Enter WIDTH"), std::string::npos) << "new in lower case starts a new font";
    EXPECT_EQ(font().widths[40], 5);
    EXPECT_EQ(font().height, 6);
    // The word typed to start the font also stays behind as the file name.
    EXPECT_EQ(ed().font_file_name, "new");
}

// Enter counts as yes to F2's question. The press first paints cell (1, 1) in the default left
// colour 179, so finding the blank colour 20 there proves that the glyph was reset.
TEST(VorkFiles, EmptyNameAfterAConfirmedLoadStartsANewFont) {
    Folder folder;
    run_vork(new_font() + press_at(105, 5) + "key F2\nkey Enter\nline\nwait input\nline 3\nline 4\nwait input\nkey F10\n", folder);
    EXPECT_EQ(font().widths[65], 3);
    EXPECT_EQ(font().height, 4);
    EXPECT_EQ(fonttools::glyph(font(), 65)[1][1], 20) << "the old font is gone";
}
