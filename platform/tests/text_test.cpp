/*
 * Runs small programs on the headless host and checks what they leave on the text screen, in the
 * mode 13h picture and in the recorded output. Most tests hand their statements to run as a
 * lambda, which writes through the console, BIOS or DOS calls, and then inspect the returned
 * result for cells, pixels, cursor and exit status. The break tests also pass a script of keys,
 * waits and breaks, and choose between the plain and the crt program, since that flag decides
 * whether a break ends the program. The font test reads the glyph tables directly and needs no
 * run.
 */
#include "probe.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using probe::run;

TEST(Text, ConsoleWritesInItsAttributeAndWrapsAtTheEdge) {
    auto r = run([] {
        pc::con_set_colour(14, 1);
        // The 79 letters fill columns 0 to 78, so 'b' lands in column 79 and moves the cursor past
        // the edge. That wraps it at once, and 'c' goes to row 1, column 0.
        pc::con_write(std::string(79, 'a') + "bc");
    });
    EXPECT_EQ(r.cell(0, 79).ch, 'b');
    // Background 1 in the high four bits and foreground 14 in the low four make 0x1E.
    EXPECT_EQ(r.cell(0, 79).attr, 0x1E);
    EXPECT_EQ(r.cell(1, 0).ch, 'c');
    EXPECT_EQ(r.cursor_row, 1);
    EXPECT_EQ(r.cursor_col, 1);
}

TEST(Text, ControlCharacters) {
    struct Case { const char* text; int row, col; const char* row0; };
    const Case cases[] = {
        {"abc\bX", 0, 3, "abX"},          // BS moves back without erasing
        {"abc\rX", 0, 1, "Xbc"},          // CR returns to column 0
        {"ab\nX", 1, 3, "ab"},            // LF goes down, keeps the column
        {"a\tb", 0, 9, "a       b"},      // TAB to the next multiple of 8
        {"a\ab", 0, 2, "ab"},             // BEL writes nothing
        {"\b\bX", 0, 1, "X"},             // BS stops at column 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto r = run([&] { pc::con_write(c.text); });
        EXPECT_EQ(r.cursor_row, c.row);
        EXPECT_EQ(r.cursor_col, c.col);
        std::string row0 = r.row_text(0);
        // Cuts the blanks that pad the row. On an all-blank row the search gives npos, and npos +
        // 1 is 0, so the whole string goes.
        row0.erase(row0.find_last_not_of(' ') + 1);
        EXPECT_EQ(row0, c.row0);
    }
}

TEST(Text, BottomLineScrollsTheScreenUp) {
    auto r = run([] {
        for (int i = 0; i < 26; ++i) pc::con_write("line " + std::to_string(i) + "\r\n");
    });
    EXPECT_EQ(r.row_text(0).substr(0, 6), "line 2");
    EXPECT_EQ(r.row_text(23).substr(0, 7), "line 25");
    EXPECT_EQ(r.cursor_row, 24);
}

TEST(Text, TeletypeScrollsInTheAttributeAtTheCursor) {
    auto r = run([] {
        pc::con_set_colour(14, 1);
        pc::bios_set_cursor(24, 0);
        pc::con_write(" ");
        // Writing the blank moved the cursor to column 1. It must return to the coloured cell,
        // because the line feed takes its fill attribute from the cell under the cursor.
        pc::bios_set_cursor(24, 0);
        pc::bios_write_tty('\n', 0);       // the colour means nothing in text modes
        pc::bios_write_tty('x', 0);
    });
    EXPECT_EQ(r.cell(24, 0).ch, 'x');
    EXPECT_EQ(r.cell(24, 0).attr, 0x1E);
    EXPECT_EQ(r.cell(24, 79).attr, 0x1E);
}

TEST(Text, GraphicsTextIsDrawnInEightByEightCells) {
    auto r = run([] {
        pc::bios_set_mode(0x13);
        // Colour 9 is neither the glyph's 12 nor its background 0, so pixels the BIOS draws differ
        // from those it leaves alone.
        std::fill(pc::video(), pc::video() + 64000, uint8_t(9));
        pc::bios_set_cursor(2, 3);
        pc::bios_write_tty(0xDB, 12);      // the full block: every pixel on
        pc::bios_write_tty(' ', 12);       // a blank: every pixel colour 0
    });
    for (int y = 16; y < 24; ++y)
        for (int x = 24; x < 32; ++x) ASSERT_EQ(r.pixel(x, y), 12) << x << "," << y;
    for (int y = 16; y < 24; ++y)
        for (int x = 32; x < 40; ++x) ASSERT_EQ(r.pixel(x, y), 0) << x << "," << y;
    // One pixel left of the first cell and one above it: drawing must stay inside x 24 to 31 and y
    // 16 to 23.
    EXPECT_EQ(r.pixel(23, 16), 9);
    EXPECT_EQ(r.pixel(24, 15), 9);
    EXPECT_EQ(r.cursor_col, 5);
}

TEST(Text, GraphicsTextWrapsAtFortyColumnsAndScrollsThePicture) {
    auto r = run([] {
        pc::bios_set_mode(0x13);
        pc::video()[8 * 320] = 7;           // row 1 of cells, moves to row 0
        pc::bios_set_cursor(24, 39);
        pc::bios_write_tty('x', 15);
    });
    EXPECT_EQ(r.pixel(0, 0), 7);
    EXPECT_EQ(r.cursor_row, 24);
    EXPECT_EQ(r.cursor_col, 0);
    // The character record scrolls along with the picture, so the 'x' written on row 24 is found
    // on row 23.
    EXPECT_EQ(r.cell(23, 39).ch, 'x');
}

// The text of a graphics screen is what its cells show now: a cell cleared,
// painted over, or given a stray pixel since the BIOS drew it shows no text;
// a glyph drawn again in another colour still does.
TEST(Text, GraphicsScreenTextShowsOnlyCellsThatStillShowTheirGlyph) {
    auto r = run([] {
        pc::bios_set_mode(0x13);
        for (char c : std::string("Success! \xDB")) pc::bios_write_tty(uint8_t(c), 14);
        uint8_t* v = pc::video();
        auto cell = [v](int col, int y, int x) -> uint8_t& { return v[y * 320 + col * 8 + x]; };
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                cell(1, y, x) = 0;                                   // 'u' cleared
                cell(2, y, x) = 3;                                   // 'c' painted over
                // Recolours only the lit pixels, so the shape stays whole in a single colour and
                // still reads as 'e'. The 's' below ends up in two colours and no longer counts.
                if (cell(4, y, x)) cell(4, y, x) = 4;                // 'e' in another colour
                if (cell(5, y, x) && y < 4) cell(5, y, x) = 4;       // 's' half recoloured
            }
        cell(7, 7, 0) = 9;                                           // a stray pixel by the '!'
    });
    EXPECT_EQ(r.cell(0, 1).ch, 'u');                // the BIOS's own record is kept
    EXPECT_EQ(r.screen.substr(0, r.screen.find('\n')), "S  ce s  \xE2\x96\x88");
}

TEST(Text, GraphicsScrollBlanksTheBottomCellRow) {
    auto r = run([] {
        pc::bios_set_mode(0x13);
        std::fill(pc::video(), pc::video() + 64000, uint8_t(9));
        pc::bios_set_cursor(24, 0);
        pc::bios_write_tty('\n', 15);
    });
    // These lines hold what stood at 192 to 199 before the scroll. The new bottom lines are colour
    // 0, not the 15 passed to the call.
    for (int y = 184; y < 192; ++y) ASSERT_EQ(r.pixel(5, y), 9) << y;
    for (int y = 192; y < 200; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(r.pixel(x, y), 0) << x << "," << y;
}

TEST(Text, ClearingFillsEveryCellWithTheAttribute) {
    auto r = run([] {
        pc::con_write("left over");
        pc::con_set_colour(14, 1);
        pc::con_clear();
    });
    for (int row = 0; row < 25; ++row)
        for (int col = 0; col < 80; ++col) {
            ASSERT_EQ(r.cell(row, col).ch, ' ') << row << "," << col;
            ASSERT_EQ(r.cell(row, col).attr, 0x1E) << row << "," << col;
        }
    EXPECT_EQ(r.cursor_row, 0);
    EXPECT_EQ(r.cursor_col, 0);
}

TEST(Text, StandardOutputIsRecordedAndShown) {
    auto r = run([] {
        // On the screen print puts a carriage return before each line feed, so "two" starts in
        // column 0, while the recorded output keeps the bytes as given. Handle 2 goes on at the
        // same cursor, hence "twoerr".
        pc::print(1, "one\ntwo");
        pc::dos_write(2, "err");
    });
    EXPECT_EQ(r.out, "one\ntwo");
    EXPECT_EQ(r.err, "err");
    EXPECT_EQ(r.row_text(0).substr(0, 3), "one");
    EXPECT_EQ(r.row_text(1).substr(0, 6), "twoerr");
}

TEST(Text, CrtConsoleStartsInTextAndBreakEndsWithCaretC) {
    auto r = run(
        [] {
            pc::crt_write("running");
            // The loop has no exit of its own, so the break has to end the program from within a
            // key test.
            for (;;) pc::crt_key_pressed();
        },
        "key a\nkey b\nwait 2 frames\nbreak\n", probe::crt);
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.row_text(0).substr(0, 9), "running^C");
    EXPECT_EQ(r.cursor_row, 1);
    // The program never read a or b, so an empty list shows that the break emptied the key buffer.
    EXPECT_TRUE(r.keys_left.empty());
}

TEST(Text, BreakAtTheScriptsEndEndsAProgramWaitingForAKey) {
    auto r = run([] { pc::crt_write("waiting"); pc::crt_read_key(); }, "wait 5 frames\nbreak\n", probe::crt);
    EXPECT_EQ(r.status, 255) << r.err;
    EXPECT_EQ(r.row_text(0).substr(0, 9), "waiting^C");
}

TEST(Text, BreakIsIgnoredWithoutTheCrtConsole) {
    // With crt_console false the pending break is dropped, so the read still gets its key and the
    // program ends normally.
    auto r = run([] { pc::bios_read_key(); pc::con_write("still here"); }, "break\nkey a\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.row_text(0).substr(0, 10), "still here");
}

TEST(Text, EveryVisibleCharacterHasAGlyphInBothFonts) {
    for (int c = 1; c < 256; ++c) {
        if (c == ' ' || c == 255) continue;            // the two blanks
        SCOPED_TRACE(c);
        const uint8_t* small = pc::glyph8(uint8_t(c));
        const uint8_t* large = pc::glyph16(uint8_t(c));
        EXPECT_TRUE(std::any_of(small, small + 8, [](uint8_t row) { return row != 0; }));
        EXPECT_TRUE(std::any_of(large, large + 16, [](uint8_t row) { return row != 0; }));
    }
}

TEST(Text, ScreenTextIsUtf8) {
    // A hex escape takes in every hex digit that follows, so the character after one must not be
    // such a digit; here a blank and 't' end them.
    auto r = run([] { pc::con_write("\xC9\xCD\xBB \x82t\x82"); });
    EXPECT_EQ(r.screen.substr(0, r.screen.find('\n')), "╔═╗ été");
}

}  // namespace
