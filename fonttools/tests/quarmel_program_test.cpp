// quarmel run whole on the headless host, in a fresh start folder.
#include "quarmel.h"

#include "font_files.h"

#include <sys/stat.h>

using namespace font_test;
using fonttools::glyph;

namespace {

uint8_t six_bit_colours[256][3];

// A palette in the DAC's range 0..63 with a different triple for each index, so that a colour in a
// wrong slot shows up. Index 200 gives 8, 50, 55; index 0 gives 0, 0, 63, which can't pass for the
// black of an empty slot.
const uint8_t (&colours())[256][3] {
    for (int i = 0; i < 256; ++i) {
        six_bit_colours[i][0] = uint8_t(i % 64);
        six_bit_colours[i][1] = uint8_t((i / 4) % 64);
        six_bit_colours[i][2] = uint8_t((255 - i) % 64);
    }
    return six_bit_colours;
}

// Separator columns 0, 10, 25 and rows 0, 8, 20 in colour 0 (the column at
// 10 partly 255); everything else in colours 21..25, one pixel of colour 200
// and one of colour 20.  C = -1 0 10 25 320, R = -1 0 8 20 200.
Bytes grid_pixels() {
    Bytes pixels(64000);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const bool line = x == 0 || x == 10 || x == 25 || y == 0 || y == 8 || y == 20;
            pixels[size_t(y * 320 + x)] = line ? (x == 10 && y > 100 ? 255 : 0) : uint8_t(21 + (x + y) % 5);
        }
    // Both odd pixels lie in cell (2, 2), which starts at (1, 1), so glyph row and column equal y
    // and x there: 200 is looked up at [2][3] and 20 at [3][4].
    pixels[2 * 320 + 3] = 200;
    pixels[3 * 320 + 4] = 20;
    return pixels;
}

// Each Space stores the selected cell for the next character code, from 33 up to 96, so a run
// takes 64 of them before the font is written.
std::string spaces(int count) {
    std::string script;
    for (int i = 0; i < count; ++i) script += "key Space\n";
    return script;
}

// quarmel on a disk that takes only the first 100 bytes written.
void quarmel_on_a_full_disk() {
    // Has to come before quarmel_main() to count for its output. The fixed part of a font file
    // alone takes 595 bytes, so the write can't finish.
    pc::dos::set_write_limit(100);
    quarmel::quarmel_main();
}
const pc::Program full_disk_quarmel{"quarmel", quarmel_on_a_full_disk, false};

std::unique_ptr<fonttools::Font> load(const Bytes& bytes, fonttools::FontFileHeader& header) {
    auto font = std::make_unique<fonttools::Font>();
    EXPECT_TRUE(fonttools::read_font_file(bytes, *font, header));
    return font;
}

// Mode 13h text has 25 rows of 40 columns. Joined without breaks, a message that runs over the end
// of a row can still be found: row 1 starts at index 40.
std::string graphics_text(const pc::headless::Result& r) {
    std::string flat;
    for (int row = 0; row < 25; ++row) flat += r.row_text(row).substr(0, 40);
    return flat;
}

}  // namespace

TEST(Quarmel, WritesTheFontOfThePickedCells) {
    Folder folder;
    const Bytes pixels = grid_pixels();
    // The script types this name in another case: the picture must be found all the same, and the
    // font takes its base name as typed.
    folder.write("sheet.tga", targa_bytes(colours(), pixels));
    // Code 33 from cell (2, 2), code 34 and the rest from cell (3, 3).
    const std::string script = "line Sheet.TgA\nkey Right\nkey Down\nkey Space\n"
                               "key Right\nkey Down\n" + spaces(63);
    const auto r = folder.run(quarmel::program, script);
    ASSERT_EQ(r.status, 0) << r.err << r.screen;
    EXPECT_EQ(r.mode, 2);
    EXPECT_EQ(r.row_text(0).substr(0, 25), "Writing font to Sheet.FNT");
    ASSERT_TRUE(folder.has("Sheet.FNT"));

    fonttools::FontFileHeader header;
    const Bytes bytes = folder.read("Sheet.FNT");
    auto font = load(bytes, header);
    EXPECT_EQ(std::string(header.version, 4), "1.00");
    EXPECT_EQ(header.left_colour, 20);
    EXPECT_EQ(header.right_colour, 179);
    EXPECT_EQ(header.current_code, 65);
    EXPECT_EQ(font->height, 12);                  // the taller cell, its separator row included
    // Code 32 isn't picked and stays a blank 42 columns wide. The others are as wide as their
    // cells, right separator included: 10 - 0 = 10 and 25 - 10 = 15.
    EXPECT_EQ(font->widths[32], 42);
    EXPECT_EQ(font->widths[33], 10);
    for (int code = 34; code <= 96; ++code) EXPECT_EQ(font->widths[code], 15) << code;
    // 595 is 50 bytes of header, 160 slots of 3 bytes and a width byte for each of 65 codes. The
    // maps take a byte a pixel, 12 rows of 42 + 10 + 945 = 997, which makes 12559 bytes in all.
    EXPECT_EQ(bytes.size(), 595u + 12u * (42 + 10 + 63 * 15));

    // Colours 21..25 keep their slots; 20 moves to 26, then 0 to 27, 200 to 28, 255 to 29.
    const auto& a = glyph(*font, 33);             // x 1..10, y 1..8
    EXPECT_EQ(a[1][1], 21 + 2 % 5);
    EXPECT_EQ(a[3][4], 26);
    EXPECT_EQ(a[2][3], 28);
    EXPECT_EQ(a[7][9], 21 + 16 % 5);
    EXPECT_EQ(a[1][10], 20);                       // the separator column
    EXPECT_EQ(a[8][1], 20);                        // the separator row, and below it
    EXPECT_EQ(a[12][1], 20);
    const auto& b = glyph(*font, 34);             // x 11..25, y 9..20
    EXPECT_EQ(b[1][1], 21 + 20 % 5);
    // Row r, column k of this glyph is the pixel (10 + k, 8 + r), so [11][14] is (24, 19): 43 % 5
    // = 3 gives slot 24.
    EXPECT_EQ(b[11][14], 21 + (24 + 19) % 5);
    EXPECT_EQ(b[12][14], 20);
    EXPECT_EQ(glyph(*font, 96)[1][1], b[1][1]);
    for (int r2 = 1; r2 <= 12; ++r2) EXPECT_EQ(glyph(*font, 32)[r2][42], 20);

    // A colour of -1 marks slot 20, which has to be black. Picture colour 0 has blue 63 here, so
    // slot 27 shows that the components moved along with the index.
    const struct { int slot, colour; } palette[] = {{20, -1}, {21, 21}, {25, 25}, {26, 20}, {27, 0}, {28, 200}, {29, 255}};
    for (const auto& p : palette) {
        const int red = p.colour < 0 ? 0 : colours()[p.colour][0];
        const int blue = p.colour < 0 ? 0 : colours()[p.colour][2];
        EXPECT_EQ(font->palette_red[p.slot], red) << p.slot;
        EXPECT_EQ(font->palette_blue[p.slot], blue) << p.slot;
    }
    EXPECT_EQ(font->palette_green[30], 0);         // a slot no colour took is black
}

TEST(Quarmel, PickerScreenShowsGridBoxAndPrompt) {
    Folder folder;
    folder.write("sheet.tga", targa_bytes(colours(), grid_pixels()));
    // The wait lets the picker deal with both arrow keys before the capture. The snapshot shows it
    // still running, whereas r itself describes the end of the run, after Esc.
    const auto r = folder.run(quarmel::program, "line sheet\nkey Right\nkey Down\nwait input\ncapture pick\nkey Esc\n");
    ASSERT_EQ(r.captures.size(), 1u);
    const auto& pick = r.captures[0];
    EXPECT_EQ(pick.mode, 0x13);
    // The picker sets these two entries itself: the file's own colour 255 is 63, 63, 0.
    EXPECT_EQ(pick.dac[255], (std::array<uint8_t, 3>{30, 0, 0}));
    EXPECT_EQ(pick.dac[254], (std::array<uint8_t, 3>{0, 63, 0}));
    EXPECT_EQ(pick.pixel(25, 100), 255);           // a grid line
    EXPECT_EQ(pick.pixel(10, 4), 254);             // the box round cell (2, 2)
    EXPECT_EQ(pick.pixel(0, 4), 254);
    EXPECT_EQ(pick.pixel(5, 8), 254);
    EXPECT_EQ(pick.pixel(5, 0), 254);
    EXPECT_EQ(pick.row_text(23).substr(1, 25), " Select ! and press SPACE");
    // Esc: "ABORTED" on the text screen, nothing written.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.mode, 2);
    EXPECT_EQ(r.row_text(0).substr(0, 7), "ABORTED");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"sheet.tga"}));
}

TEST(Quarmel, StartScreenAndNameLine) {
    Folder folder;
    // There is no nothing.tga, so the run ends in an error after the name line and key a answers
    // its prompt; the checks look at the captured start screen alone.
    const auto r = folder.run(quarmel::program, "wait input\ncapture start\nline nothing\nkey a\n");
    ASSERT_EQ(r.captures.size(), 1u);
    const auto& start = r.captures[0];
    EXPECT_EQ(start.mode, 2);
    EXPECT_EQ(start.row_text(0).substr(0, 68),
              "THE Marrowgate FONT EDITOR v1.00" + std::string(16, ' ') + "\x10 Qel of Quillfen \x11 ");
    EXPECT_EQ(start.row_text(2).substr(0, 23), "FONT CONVERSION UTILITY");
    EXPECT_EQ(start.cell(2, 0).attr & 15, 15);
    EXPECT_EQ(start.row_text(8).substr(0, 48), "Enter name of Targa to read in (w/o extension): ");
    EXPECT_EQ(start.cell(8, 0).attr & 15, 13);
    EXPECT_EQ(start.cursor_row, 9);
    EXPECT_EQ(start.cursor_col, 0);
}

TEST(Quarmel, ColoursBeyondTheSlotsStopWithoutWriting) {
    // Colours 0..n-1 in use: 159 fit into slots 21..179, 160 do not.
    for (const int used : {159, 160}) {
        Folder folder;
        Bytes pixels(64000);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i % size_t(used));
        folder.write("many.tga", targa_bytes(colours(), pixels));
        const auto r = folder.run(quarmel::program, "line many\nkey Esc\n");
        if (used == 159) {
            EXPECT_EQ(r.status, 0) << r.screen;
            EXPECT_EQ(r.row_text(0).substr(0, 7), "ABORTED");
        } else {
            EXPECT_EQ(r.status, quarmel::kTooManyColoursStatus);
            EXPECT_NE(quarmel::kTooManyColoursStatus, 0);
            EXPECT_EQ(r.mode, 0x13);
            EXPECT_EQ(graphics_text(r).substr(0, quarmel::kTooManyColours.size()), quarmel::kTooManyColours);
        }
        EXPECT_EQ(folder.names(), (std::vector<std::string>{"many.tga"})) << used;
    }
}

TEST(Quarmel, BrokenPicturesStopWithTheNamedError) {
    const Bytes whole = targa_bytes(colours(), grid_pixels());
    const Bytes short_map(whole.begin(), whole.begin() + 18 + 500);
    const Bytes short_pixels(whole.begin(), whole.end() - 1);
    Bytes no_rows(64000, 0);
    for (size_t i = 0; i < no_rows.size(); ++i) no_rows[i] = i % 320 == 7 ? 0 : 30;   // one column only
    const Bytes no_row_picture = targa_bytes(colours(), no_rows);
    // A null file means that no picture is written. The keys go between the name line and the
    // closing key a, which answers the error screen's prompt.
    const struct { const char* what; const Bytes* file; const char* keys; int status; const char* name; } cases[] = {
        {"missing picture", nullptr, "", 5, "Illegal function call"},
        {"short colour map", &short_map, "", 5, "Illegal function call"},
        {"one pixel short", &short_pixels, "", 5, "Illegal function call"},
        {"no separator row", &no_row_picture, "key Down\n", 9, "Subscript out of range"},
    };
    for (const auto& c : cases) {
        Folder folder;
        folder.write("pic.FNT", Bytes(5, 'f'));
        if (c.file) folder.write("pic.tga", *c.file);
        const auto r = folder.run(quarmel::program, std::string("line pic\n") + c.keys + "key a\n");
        EXPECT_EQ(r.status, c.status) << c.what << r.err;
        EXPECT_EQ(r.mode, 0x13) << c.what;
        const std::string text = graphics_text(r);
        EXPECT_NE(text.find(std::string(c.name) + " in module QUARMEL"), std::string::npos) << c.what << "\n" << r.screen;
        EXPECT_NE(text.find("Hit any key to return to system"), std::string::npos) << c.what;
        EXPECT_EQ(folder.read("pic.FNT"), Bytes(5, 'f')) << c.what;
        if (!c.file) {
            EXPECT_EQ(folder.read("pic.TGA").size(), 0u);   // created empty, left there
        }
    }
}

TEST(Quarmel, ReadOnlyPictureConvertsAndReplacesTheOldFont) {
    Folder folder;
    folder.write("ro.tga", targa_bytes(colours(), grid_pixels()));
    folder.write("ro.FNT", Bytes(3, 'x'));
    ASSERT_EQ(::chmod((folder / "ro.tga").c_str(), 0444), 0);
    // No arrow key is sent, so all 64 characters come from the starting cell (1, 1).
    const auto r = folder.run(quarmel::program, "line ro\n" + spaces(64));
    EXPECT_EQ(r.status, 0) << r.screen;
    fonttools::FontFileHeader header;
    auto font = load(folder.read("ro.FNT"), header);
    EXPECT_EQ(font->height, 1);                    // cell (1, 1): the pixel (0, 0) alone
    EXPECT_EQ(font->widths[33], 1);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"ro.FNT", "ro.tga"}));
}

TEST(Quarmel, FailedWriteKeepsTheOldFont) {
    Folder folder;
    folder.write("sheet.tga", targa_bytes(colours(), grid_pixels()));
    folder.write("sheet.FNT", Bytes(7, 'f'));
    const auto r = folder.run(full_disk_quarmel, "line sheet\n" + spaces(64) + "key a\n");
    EXPECT_EQ(r.status, 61) << r.err;
    EXPECT_NE(r.screen.find("Disk full in module QUARMEL"), std::string::npos) << r.screen;
    EXPECT_EQ(folder.read("sheet.FNT"), Bytes(7, 'f'));
    // No third file may remain, so a partly written font has to be gone as well.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"sheet.FNT", "sheet.tga"}));
}

TEST(Quarmel, EachKeyThenWaitInputCapturesTheBoxWhereTheKeyMovedIt) {
    Folder folder;
    folder.write("sheet.tga", targa_bytes(colours(), grid_pixels()));
    const auto r = folder.run(quarmel::program, "line sheet\nkey Right\nwait input\ncapture a\nkey Down\nwait input\n"
                                                "capture b\nkey Right\nwait input\ncapture c\nkey Esc\n");
    ASSERT_EQ(r.captures.size(), 3u);
    // The box (colour 254) round cell (column, row) ends at C[column], R[row]
    // of the grid: cells (2, 1), (2, 2) and (3, 2) end at (10, 0), (10, 8), (25, 8).
    struct Corner { int x = -1, y = -1; bool operator==(const Corner&) const = default; };
    // Takes the largest x and the largest y over all pixels of colour 254, and (-1, -1) if there
    // are none. This works because the sheet itself has no pixel of that colour.
    auto far_corner = [](const pc::headless::Snapshot& shot) {
        Corner c;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                if (shot.pixel(x, y) == 254) c = Corner{std::max(c.x, x), std::max(c.y, y)};
        return c;
    };
    EXPECT_EQ(far_corner(r.captures[0]), (Corner{10, 0}));
    EXPECT_EQ(far_corner(r.captures[1]), (Corner{10, 8}));
    EXPECT_EQ(far_corner(r.captures[2]), (Corner{25, 8}));
}
