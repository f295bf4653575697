// The editor whole on the headless host: the key table's rows that lead to
// other screens, box mode entered and left with B and D, the & picture,
// and a font drawn with the tools, previewed and saved.
#include "stamplex.h"
#include "targa.h"
#include "vork_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace fs = std::filesystem;
using namespace vork_test;

namespace {

TEST(VorkEditor, FTenEndsOnTheTextScreen) {
    Folder folder;
    auto r = run_vork(new_font("10", "10") + "key F10\n", folder);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.mode, 2);
}

// F3 and F2 closing the help go on to their dialogues; Esc only redraws.
TEST(VorkEditor, TheKeyClosingTheHelpGoesOnToTheLaterRows) {
    struct Case { const char* key; int mode; int row; const char* shows; const char* answer; };
    const Case cases[] = {
        {"F3", 2, 0, "Save font as:", "line x.fnt"},
        {"F2", 0x13, 23, "Load without saving.  You SURE?  [Y/n]", "key n"},
        {"Esc", 0x13, 0, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Folder folder;
        auto r = run_vork(new_font("10", "10") + "key F1\nwait input\nkey " + c.key +
                              "\nwait input\ncapture after\n" + c.answer + "\nwait 5 ms\nkey F10\n", folder);
        EXPECT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(r.captures.size(), 1u);
        const auto& after = r.captures[0];
        EXPECT_EQ(after.mode, c.mode);
        if (c.shows) {
            EXPECT_EQ(after.row_text(c.row).substr(0, std::string(c.shows).size()), c.shows);
        } else {
            EXPECT_EQ(after.row_text(0).find("Save"), std::string::npos);
        }
        if (c.mode == 0x13) {
            EXPECT_EQ(after.pixel(100, 0), 7) << "the frame is back";
        }
    }
}

TEST(VorkEditor, BoxModeFillsADraggedBoxAndDGoesBackToDrawing) {
    Folder folder;
    // Zoom 8 on a 10 x 10 glyph: corner (a, b) at (101 + 8a, 1 + 8b).
    auto r = run_vork(new_font("10", "10") + "key b\nwait 2 ms\ncapture box\n"
                      "mouse 204 2\nwait 2 ms\npress left\nwait 2 ms\nmouse 252 26\nwait 2 ms\n"
                      "release left\nwait 2 ms\nkey d\nwait 2 ms\ncapture drawing\nkey F10\n", folder);
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.captures.size(), 2u);
    EXPECT_EQ(r.captures[0].pixel(100, 0), 14);   // yellow frame in box mode
    EXPECT_EQ(r.captures[1].pixel(100, 0), 7);
    const auto& cells = fonttools::glyph(vork::font(), 65);
    EXPECT_EQ(cells[3][3], 179);
    EXPECT_EQ(cells[4][3], fonttools::kBlankSlot);
    EXPECT_EQ(cells[3][4], fonttools::kBlankSlot);
}

TEST(VorkEditor, SwitchingModesManyTimesKeepsRunning) {
    Folder folder;
    std::string script = new_font("5", "5");
    for (int i = 0; i < 300; ++i) script += "key b\nwait input\nkey d\nwait input\n";
    auto r = run_vork(script + "key F10\n", folder);
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(VorkEditor, AmpersandWritesTheFontSheetPicture) {
    Folder folder;
    auto r = run_vork(new_font("10", "10") + "mouse 206 3\nwait 2 ms\npress left\nwait 2 ms\nrelease left\nwait 2 ms\n"
                      "key &\nline sheet.tga\nwait input\nkey F10\n", folder);
    EXPECT_EQ(r.status, 0) << r.err;
    const Bytes picture = folder.read("sheet.tga");
    ASSERT_EQ(picture.size(), fonttools::kPictureSize);
    EXPECT_TRUE(std::equal(std::begin(fonttools::kTargaHeader), std::end(fonttools::kTargaHeader), picture.begin()));
    // Colour map: slot 29 of the default ramps is (0, 56, 56), stored blue,
    // green, red times 4; entries outside the slots are black.
    EXPECT_EQ(uint8_t(picture[18 + 29 * 3]), 224);
    EXPECT_EQ(uint8_t(picture[18 + 29 * 3 + 2]), 0);
    EXPECT_EQ(uint8_t(picture[18 + 3 * 3 + 1]), 0);
    // The painted pixel (1, 1) of A: cell 34 at (120, 60), one in.
    const size_t pixels = 18 + 768;
    EXPECT_EQ(uint8_t(picture[pixels + 61 * 320 + 121]), 179);
    EXPECT_EQ(uint8_t(picture[pixels + 61 * 320 + 122]), 0);    // blank pixels as colour 0
    // F4 still asks for the font's own name: the picture name is not kept.
    EXPECT_EQ(vork::ed().font_file_name, "");
}

TEST(VorkEditor, AmpersandPictureIsTheSheetOfTheSavedFont) {
    Folder folder;
    // Paint two pixels of A, narrow B to 3, saving the font and the picture.
    auto r = run_vork(new_font("12", "9") + "mouse 206 3\nwait 2 ms\npress left\nwait 2 ms\nrelease left\nwait 2 ms\n"
                      "mouse 260 40\nwait 2 ms\npress right\nwait 2 ms\nrelease right\nwait 2 ms\n"
                      "key Right\nkey x\nkey x\nkey x\nkey q\nwait 5 ms\n"
                      "key F3\nline font.fnt\nwait 5 ms\nkey &\nline sheet.tga\nwait 5 ms\nkey F10\n", folder);
    ASSERT_EQ(r.status, 0) << r.err;
    auto sheet = folder.run(stamplex::program, "line font.fnt\n");
    ASSERT_EQ(sheet.status, 0) << sheet.err;
    const Bytes ours = folder.read("sheet.tga"), theirs = folder.read("stamplex.tga");
    ASSERT_EQ(ours.size(), theirs.size());
    EXPECT_TRUE(ours == theirs);
}

TEST(VorkEditor, AFailedPictureSaveShowsTheSaveErrorAndGoesOnDrawing) {
    for (const char* name : {"a*b.tga", "sub", "nodir/x.tga"}) {
        SCOPED_TRACE(name);
        Folder folder;
        fs::create_directory(folder.path / "sub");
        auto r = run_vork(new_font("10", "10") + "key &\nline " + name +
                              "\nwait input\ncapture error\nkey Space\nwait input\ncapture drawing\nkey F10\n", folder);
        EXPECT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(r.captures.size(), 2u);
        EXPECT_EQ(r.captures[0].row_text(0).substr(0, 27), "Error saving!  Press a key.");
        EXPECT_EQ(r.captures[1].pixel(100, 0), 7);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 1);
    }
}

TEST(VorkEditor, AFontDrawnWithTheToolsIsPreviewedAndSaved) {
    Folder folder;
    // Paint A's pixel (1, 1), copy A to B, flip B vertically, widen it,
    // preview with typed text, save with F3, quit.
    auto r = run_vork(new_font("4", "4") + "mouse 206 3\nwait 2 ms\npress left\nwait 2 ms\nrelease left\nwait 2 ms\n"
                      "key Right\nkey k\nkey a\nwait 5 ms\nkey f\nkey v\nwait 5 ms\nkey X\nwait 5 ms\n"
                      "key v\nkey Space\nline ab\nwait 5 ms\ncapture preview\nkey Esc\nwait 5 ms\n"
                      "key F3\nline font.fnt\nwait 5 ms\nkey F10\n", folder);
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.captures.size(), 1u);
    // The text: A at x 2..5, then B (5 wide) from x 6, its pixel (4, 1).
    EXPECT_EQ(r.captures[0].pixel(2, 2), 179);
    EXPECT_EQ(r.captures[0].pixel(6, 5), 179);
    const Bytes file = folder.read("font.fnt");
    ASSERT_EQ(file.size(), 595u + 4u * (42u + 63u * 4u + 5u));
    // The record of B follows those of 32..65: width 5, row 4 starts with 179.
    const size_t b = 530 + (1 + 4 * 42) + 33 * (1 + 4 * 4);
    EXPECT_EQ(uint8_t(file[b]), 5);
    EXPECT_EQ(uint8_t(file[b + 1 + 3 * 5]), 179);
}

}  // namespace
