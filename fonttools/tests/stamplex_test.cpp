// stamplex run whole on the headless host, in a fresh start folder.
#include "stamplex.h"

#include "font_files.h"

#include <cstdio>

using namespace font_test;
using fonttools::glyph;

namespace {

// A font whose glyph of code c holds c + row + column in its non-blank
// pixels, with a blank (20) pixel at row 1, column 2 of every glyph.
std::unique_ptr<fonttools::Font> patterned_font() {
    auto font = blank_font(5, 4);
    for (int code = 32; code <= 96; ++code)
        for (int r = 1; r <= 42; ++r)
            for (int k = 1; k <= 42; ++k)
                glyph(*font, code)[r][k] = int16_t(r == 1 && k == 2 ? 20 : 21 + (code + r + k) % 150);
    return font;
}

// stamplex on a disk that takes only the first 1000 bytes written.
void stamplex_on_a_full_disk() {
    pc::dos::set_write_limit(1000);
    stamplex::stamplex_main();
}
const pc::Program full_disk_stamplex{"stamplex", stamplex_on_a_full_disk, false};

uint8_t file_pixel(const Bytes& picture, int x, int y) { return picture[786 + size_t(y) * 320 + size_t(x)]; }

}  // namespace

TEST(Stamplex, WritesTheSheetAsAColourMappedTarga) {
    Folder folder;
    auto font = patterned_font();
    folder.write("font.fnt", font_bytes(*font));
    const auto r = folder.run(stamplex::program, "line font.fnt\n");
    ASSERT_EQ(r.status, 0) << r.err << r.screen;
    EXPECT_EQ(r.mode, 2);
    EXPECT_EQ(r.out, "");

    const Bytes picture = folder.read("stamplex.tga");
    ASSERT_EQ(picture.size(), 64786u);
    EXPECT_EQ(Bytes(picture.begin(), picture.begin() + 18),
              (Bytes{0, 1, 1, 0, 0, 0, 1, 24, 0, 0, 0, 0, 64, 1, 200, 0, 8, 32}));
    for (int index = 0; index < 256; ++index) {
        const bool slot = index >= 20 && index <= 179;
        const size_t at = 18 + 3 * size_t(index);
        EXPECT_EQ(picture[at], slot ? font->palette_blue[index] * 4 : 0) << index;
        EXPECT_EQ(picture[at + 1], slot ? font->palette_green[index] * 4 : 0) << index;
        EXPECT_EQ(picture[at + 2], slot ? font->palette_red[index] * 4 : 0) << index;
    }

    // Cell n = c - 31 at (30 (n mod 10), 20 (n div 10)), the glyph one pixel in.
    const struct { int code, x0, y0; } cells[] = {{40, 270, 0}, {41, 0, 20}, {96, 150, 120}, {70, 270, 60}};
    for (const auto& c : cells) {
        EXPECT_EQ(file_pixel(picture, c.x0 + 1, c.y0 + 1), glyph(*font, c.code)[1][1]) << c.code;
        EXPECT_EQ(file_pixel(picture, c.x0 + 5, c.y0 + 4), glyph(*font, c.code)[4][5]) << c.code;
        EXPECT_EQ(file_pixel(picture, c.x0 + 2, c.y0 + 1), 0) << c.code;       // blank is 0
        EXPECT_EQ(file_pixel(picture, c.x0, c.y0 + 1), 0) << c.code;           // free first column
        EXPECT_EQ(file_pixel(picture, c.x0 + 6, c.y0 + 1), 0) << c.code;       // beyond the width
        EXPECT_EQ(file_pixel(picture, c.x0 + 1, c.y0 + 5), 0) << c.code;       // beyond the height
    }
    // The map of code 32 is 42 wide (x 31..72); code 33 is drawn over x 61..65.
    EXPECT_EQ(file_pixel(picture, 31, 1), glyph(*font, 32)[1][1]);
    EXPECT_EQ(file_pixel(picture, 61, 1), glyph(*font, 33)[1][1]);
    EXPECT_EQ(file_pixel(picture, 72, 4), glyph(*font, 32)[4][42]);
    // The last row and every row without glyphs are black: no progress mark.
    for (int x = 0; x < 320; ++x) ASSERT_EQ(file_pixel(picture, x, 199), 0) << x;
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"font.fnt", "stamplex.tga"}));
}

TEST(Stamplex, TwentySixAndWidthZeroAreOrdinaryBytes) {
    Folder folder;
    auto font = blank_font(0, 26);
    font->palette_red[26] = 26;
    Bytes bytes = font_bytes(*font);        // map of code 32: 42 x 26 blank
    bytes[530 + 1 + 10] = 26;               // its pixel at row 1, column 11
    folder.write("F26", bytes);
    const auto r = folder.run(stamplex::program, "line F26\n");
    ASSERT_EQ(r.status, 0) << r.screen;
    const Bytes picture = folder.read("stamplex.tga");
    ASSERT_EQ(picture.size(), 64786u);
    EXPECT_EQ(picture[18 + 3 * 26 + 2], 26 * 4);
    EXPECT_EQ(file_pixel(picture, 41, 1), 26);
    size_t nonzero = 0;
    for (size_t i = 786; i < picture.size(); ++i) nonzero += picture[i] != 0;
    EXPECT_EQ(nonzero, 1u);
}

TEST(Stamplex, FailuresStopWithTheNamedErrorAndKeepTheOldPicture) {
    auto font = patterned_font();
    const Bytes good = font_bytes(*font);
    const Bytes cut(good.begin(), good.end() - 1);
    Bytes bright = good;
    bright[50 + 3 * 7 + 1] = 64;            // green of slot 27
    const struct {
        const char* what;
        const Bytes* file;
        int status;
        const char* name;
        const pc::Program* program = &stamplex::program;
    } cases[] = {
        {"missing font", nullptr, 53, "File not found"},
        {"cut in the last record", &cut, 62, "Input past end of file"},
        {"component above 63", &bright, 5, "Illegal function call"},
        {"disk full while writing the picture", &good, 61, "Disk full", &full_disk_stamplex},
    };
    const Bytes old(3, 'o');
    for (const auto& c : cases) {
        Folder folder;
        folder.write("stamplex.tga", old);
        if (c.file) folder.write("font.fnt", *c.file);
        const auto r = folder.run(*c.program, "line font.fnt\nkey a\n");
        EXPECT_EQ(r.status, c.status) << c.what << r.err;
        EXPECT_EQ(r.mode, 0x13) << c.what;
        std::string flat;
        for (int row = 0; row < 25; ++row) flat += r.row_text(row).substr(0, 40);
        EXPECT_NE(flat.find(std::string(c.name) + " in module STAMPLEX"), std::string::npos) << c.what << "\n" << r.screen;
        EXPECT_NE(flat.find("Hit any key to return to system"), std::string::npos) << c.what;
        EXPECT_EQ(folder.read("stamplex.tga"), old) << c.what;
        EXPECT_EQ(folder.names().size(), c.file ? 2u : 1u) << c.what;   // nothing created
    }
}

// The picture opens in ImageMagick as a 320 x 200 colour-mapped image.  The
// tool is part of the set-up; without it this test fails.
TEST(Stamplex, PictureOpensInImageMagick) {
    Folder folder;
    auto font = patterned_font();
    folder.write("font.fnt", font_bytes(*font));
    ASSERT_EQ(folder.run(stamplex::program, "line font.fnt\n").status, 0);
    const std::string command =
        "identify -format '%m %w %h %r' '" + (folder / "stamplex.tga").string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string answer;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) answer += buffer;
    const int status = ::pclose(pipe);
    ASSERT_EQ(status, 0) << "identify (Debian package imagemagick) failed or is missing: " << answer;
    EXPECT_EQ(answer.substr(0, 15), "TGA 320 200 Pse") << answer;   // PseudoClass: colour-mapped
}
