/*
 * Drives the emulated display through BIOS calls and VGA ports inside a probe program, then checks
 * the palette, video memory and timing in the returned result. Values the program reads back are
 * stored as pixels, which carries them out to the expectations. Those tests set mode 13h first,
 * because the switch clears video memory and reloads the palette.
 */
#include "probe.h"

#include <gtest/gtest.h>

namespace {

using probe::run;

TEST(Video, ModeSwitchLoadsDefaultPalette) {
    auto r = run([] { pc::bios_set_mode(0x13); });
    EXPECT_EQ(r.mode, 0x13);
    // Components run from 0 to 63. Entry 6 is brown, so its green is 21 and not 42.
    struct { int index, red, green, blue; } cases[] = {
        {0, 0, 0, 0}, {1, 0, 0, 42}, {6, 42, 21, 0}, {7, 42, 42, 42}, {13, 63, 21, 63},
        {14, 63, 63, 21}, {15, 63, 63, 63}, {16, 0, 0, 0}, {23, 24, 24, 24}, {31, 63, 63, 63},
        {32, 0, 0, 63}, {36, 63, 0, 63}, {40, 63, 0, 0}, {44, 63, 63, 0}, {48, 0, 63, 0},
        {52, 0, 63, 63}, {55, 0, 16, 63}, {56, 31, 31, 63}, {80, 45, 45, 63}, {104, 0, 0, 28},
        {176, 0, 0, 16}, {247, 11, 12, 16}, {248, 0, 0, 0}, {255, 0, 0, 0}};
    for (auto c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(r.dac[size_t(c.index)][0], c.red);
        EXPECT_EQ(r.dac[size_t(c.index)][1], c.green);
        EXPECT_EQ(r.dac[size_t(c.index)][2], c.blue);
    }
}

TEST(Video, ModeSwitchClearsEvenTheModeShown) {
    auto r = run([] {
        pc::bios_set_mode(0x13);
        pc::video()[100] = 9;
        // Offset 65000 lies beyond the 64000 visible pixels; the switch must clear that part too.
        pc::video()[65000] = 9;
        pc::bios_set_mode(0x13);
    });
    EXPECT_EQ(r.video[100], 0);
    EXPECT_EQ(r.video[65000], 0);
}

TEST(Video, DacPortsAutoIncrementAndKeepSixBits) {
    auto r = run([] {
        pc::bios_set_mode(0x13);
        pc::outp(0x3C8, 10);
        // Three writes fill entry 10, then the index moves on to 11. Only the low six bits stay:
        // 0xFF gives 63, 0x40 gives 0 and 0x7F gives 63.
        for (uint8_t v : {1, 2, 3, 0xFF, 0x40, 0x7F}) pc::outp(0x3C9, v);
        uint8_t back[3];
        // Reading has its own index port, 0x3C7; 0x3C8 sets the index for writing.
        pc::outp(0x3C7, 11);
        for (auto& b : back) b = pc::inp(0x3C9);
        pc::video()[0] = back[0];
        pc::video()[1] = back[2];
    });
    EXPECT_EQ(r.dac[10][0], 1);
    EXPECT_EQ(r.dac[10][2], 3);
    EXPECT_EQ(r.dac[11][0], 63);
    EXPECT_EQ(r.dac[11][1], 0);
    EXPECT_EQ(r.dac[11][2], 63);
    EXPECT_EQ(r.video[0], 63);
    EXPECT_EQ(r.video[1], 63);
}

TEST(Video, DacReadIndexRunsOnAcrossEntries) {
    auto r = run([] {
        pc::bios_set_mode(0x13);
        pc::outp(0x3C8, 20);
        for (uint8_t v = 1; v <= 9; ++v) pc::outp(0x3C9, v);
        pc::outp(0x3C7, 20);
        for (int i = 0; i < 9; ++i) pc::video()[i] = pc::inp(0x3C9);
        pc::video()[9] = pc::inp(0x3C9);          // entry 23, as the mode switch left it
    });
    for (int i = 0; i < 9; ++i) EXPECT_EQ(r.video[size_t(i)], i + 1) << i;
    EXPECT_EQ(r.video[9], 24);
}

TEST(Video, BiosDacRegisterKeepsSixBits) {
    auto r = run([] {
        pc::bios_set_mode(0x13);
        // The low six bits of 69, 130 and 255 are 5, 2 and 63.
        pc::bios_set_dac(30, 64 + 5, 130, 255);
    });
    EXPECT_EQ(r.dac[30], (std::array<uint8_t, 3>{5, 2, 63}));
}

TEST(Video, DacBlockIsCheckedWholeFirst) {
    auto r = run([] {
        pc::bios_set_mode(0x13);
        static int16_t table[256][3];
        // A component of -1 is left as it is, so the table changes just the ones set below.
        for (auto& e : table) e[0] = e[1] = e[2] = -1;
        table[5][0] = 10;
        table[9][1] = 64;                       // one bad entry: nothing changes
        // 64 is above the largest component, 63, so the whole block is refused and the pixel gets
        // 0. With 20 in its place the block is accepted and the pixel gets 1.
        pc::video()[0] = pc::bios_set_dac_block(table);
        table[9][1] = 20;
        pc::video()[1] = pc::bios_set_dac_block(table);
    });
    EXPECT_EQ(r.video[0], 0);
    EXPECT_EQ(r.video[1], 1);
    EXPECT_EQ(r.dac[5][0], 10);
    EXPECT_EQ(r.dac[5][2], 42);                 // -1 left it as the default had it
    EXPECT_EQ(r.dac[9][1], 20);
}

TEST(Video, CrtcRegisterNineReadsBack) {
    auto r = run([] {
        pc::bios_set_mode(0x13);
        pc::outp(0x3D4, 9);
        const uint8_t v = pc::inp(0x3D5);
        // Keeps the top three bits and sets the low five, the scan lines per row less one, to 3.
        // The expected 0x43 therefore includes bit 6 as the mode switch set it.
        pc::outp(0x3D5, uint8_t((v & 0xE0) + 3));
        pc::video()[0] = pc::inp(0x3D5);
    });
    EXPECT_EQ(r.video[0], 0x43);
}

TEST(Video, TextCursorCoversScanLinesThirteenAndFourteen) {
    auto r = run([] { pc::bios_set_cursor(1, 2); });
    const pc::ScreenView view{r.mode, r.video, r.dac, r.text, r.cursor_row, r.cursor_col};
    const pc::Picture p = pc::render_screen(view, true);
    for (int y = 12; y < 16; ++y) {
        SCOPED_TRACE(y);
        // Widens six bits to eight: 168 + 2 = 170. It is a char like the elements of rgb, so both
        // sides compare alike where char is signed.
        const char grey = char(42 * 4 + 42 / 16);          // light grey on black
        EXPECT_EQ(p.rgb[size_t(((16 + y) * p.width + 16 + 3) * 3)], (y == 13 || y == 14) ? grey : 0);
    }
}

TEST(Video, RetraceComesSeventyTimesASecond) {
    auto r = run([] {
        pc::bios_set_mode(0x13);
        for (int frame = 0; frame < 70; ++frame) {
            // Bit 3 is set during vertical retrace. Waiting for it to clear and then to set counts
            // each retrace once, even if the loop starts within one.
            while (pc::inp(0x3DA) & 8) {}
            while (!(pc::inp(0x3DA) & 8)) {}
        }
        const pc::DosTime t = pc::dos_get_time();
        pc::video()[0] = uint8_t(t.second * 100 + t.hundredths);
    });
    // 18 ticks at about 18.2 a second are 0.989 seconds, cut to 98 hundredths.
    EXPECT_EQ(r.video[0], 98);   // 18 whole ticks after 12:00:00.00
    EXPECT_EQ(r.frames, 70u);
}

}  // namespace
