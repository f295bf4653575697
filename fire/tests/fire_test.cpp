/*
 * Checks the shared fire code: the averaging step, the source row writers, the palettes and the
 * pixel map allocation. The tests run calls inside probe::run and then compare the fire buffer or
 * the captured DAC with values worked out by hand or recomputed here. Where the code draws random
 * numbers, a test seeds the generator, repeats the same draws itself, and seeds again before the
 * real call. This ties the tests to the order and the ranges of the draws, so a changed draw order
 * fails them even if the picture looks alike.
 */
#include "fire.h"

#include "heap.h"
#include "pc.h"
#include "probe.h"
#include "vgamode.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

namespace {

using Rgb = std::array<uint8_t, 3>;
// Shared by column_draws and the step test, so that both see the same sequence.
constexpr uint32_t kSeed = 4711;

// Row 200 is the source row, at offset 64000; the cast keeps the index inside the 65536 bytes.
uint8_t& at(int x, int r) { return fire::fire_bytes()[uint16_t(r * 320 + x)]; }

// The 320 noise-index draws of one fire step after seeding with kSeed.
std::array<uint32_t, 320> column_draws() {
    std::array<uint32_t, 320> d{};
    pc::random_seed(kSeed);
    // One draw for each column, left to right, in the range 0..749. The step test places noise
    // bytes relative to these values.
    for (uint32_t& v : d) v = pc::random_below(750);
    return d;
}

// A byte at column x of fire row r, used both to set up the buffer and to state what is expected.
struct Poke { int x, r, value; };
struct StepCase {
    const char* what;
    int first_row;
    std::vector<Poke> set;
    std::vector<std::pair<int, int>> noise;   // (column, k): noise byte at that column's draw + k is 1
    std::vector<Poke> expect;
};

TEST(FireStep, HandSetBuffers) {
    // A pixel becomes a quarter of the sum of itself and the three pixels below it, less a noise
    // byte. In the first case four times 200 is 800, which is 32 in 8 bits, so the result is 8. In
    // the lower-left case pixel (199, 199) has already become 13, so (200, 198) is (41 + 13 + 20 +
    // 30) / 4 = 26; the old value 10 would give 25.
    const StepCase cases[] = {
        {"the sum is taken in 8 bits", 199,
         {{99, 200, 200}, {100, 200, 200}, {101, 200, 200}, {100, 199, 200},
          {109, 200, 64}, {110, 200, 64}, {111, 200, 64}, {110, 199, 64},
          {119, 200, 63}, {120, 200, 63}, {121, 200, 63}, {120, 199, 63}},
         {},
         {{100, 199, 8}, {110, 199, 0}, {120, 199, 63}}},
        {"a zero below keeps the target, however bright", 199,
         {{129, 200, 60}, {131, 200, 60}, {130, 199, 50}},
         {},
         {{130, 199, 50}}},
        {"column 0 takes pixel 319 of its own row as its lower left", 199,
         {{0, 200, 40}, {1, 200, 40}, {0, 199, 40}, {319, 199, 80}},
         {},
         {{0, 199, 50}}},
        {"the lower right of pixel (319, 199) is always 0", 199,
         {{0, 200, 40}, {318, 200, 80}, {319, 200, 80}, {319, 199, 80}},
         {},
         {{319, 199, 60}}},
        {"the lower left is already this step's value, the rest the last step's", 198,
         {{198, 200, 100}, {199, 200, 100}, {200, 200, 100}, {199, 199, 10}, {200, 199, 20},
          {201, 199, 30}, {200, 198, 41}},
         {},
         {{199, 199, 13}, {200, 198, 26}, {200, 199, 55}, {201, 199, 30}}},
        {"a value of 0 is written without advancing the noise index", 198,
         {{50, 198, 64}, {50, 199, 64}, {51, 199, 64}, {49, 199, 64}, {50, 200, 40}, {51, 200, 40}},
         {{50, 1}},
         {{50, 198, 0}, {50, 199, 35}}},
        {"a skipped pixel does not advance the noise index", 197,
         {{60, 197, 30}, {60, 200, 40}, {61, 200, 40}},
         {{60, 1}},
         {{60, 197, 30}, {60, 198, 0}, {60, 199, 19}}},
        {"the noise takes an averaged 1 to 0, never below", 199,
         {{80, 200, 1}, {81, 200, 1}, {79, 200, 1}, {80, 199, 1}, {90, 200, 1}, {91, 200, 1}, {89, 200, 1},
          {90, 199, 1}},
         {{80, 1}, {90, 2}},
         {{80, 199, 0}, {90, 199, 1}}},
        {"each column draws its own index, in column order, empty ones too", 199,
         {{300, 200, 100}, {300, 199, 100}, {301, 199, 0}},
         {{300, 1}},
         {{300, 199, 49}}},
    };
    for (const StepCase& c : cases) {
        std::array<uint32_t, 320> draws{};
        auto r = probe::run([&] {
            // Taken first, because the noise bytes set below are placed by these draws.
            draws = column_draws();
            fire::reset_fire_state();
            fire::alloc_pixel_maps();
            for (const Poke& p : c.set) at(p.x, p.r) = uint8_t(p.value);
            // The index moves on before it is read, so k = 1 is the noise byte of the first pixel
            // in the column that is written with a value above 0.
            for (auto [column, k] : c.noise) fire::fire_bytes()[draws[size_t(column)] + uint32_t(k)] = 1;
            // Starts the sequence again, so that fire_step draws the same 320 indices as
            // column_draws did.
            pc::random_seed(kSeed);
            fire::fire_step(c.first_row);
        });
        ASSERT_EQ(r.status, 0) << c.what << r.err;
        // The buffer is read after the run has ended, so these checks rely on it outliving
        // probe::run.
        for (const Poke& p : c.expect) EXPECT_EQ(at(p.x, p.r), p.value) << c.what << " at " << p.x << "," << p.r;
    }
}

TEST(FireStep, NeverWritesTheSourceRowNorAboveTheFire) {
    auto r = probe::run([] {
        fire::reset_fire_state();
        fire::alloc_pixel_maps();
        // Source values 155..254 keep every column fed, as no pixel below the last fire row is 0.
        for (int x = 0; x < 320; ++x) at(x, 200) = uint8_t(155 + x % 100);
        // Every third byte of the first 960 is 1, so the noise dims some pixels and leaves others
        // alone.
        for (int k = 0; k < 960; ++k) fire::fire_bytes()[k] = uint8_t(k % 3 == 0);
        for (int step = 0; step < 300; ++step) fire::fire_step(50);
    });
    ASSERT_EQ(r.status, 0) << r.err;
    const uint8_t* f = fire::fire_bytes();
    for (int x = 0; x < 320; ++x) EXPECT_EQ(at(x, 200), 155 + x % 100);
    // Rows 3 to 49 lie between the noise bytes and the first row the step may write, so they must
    // stay 0.
    for (int k = 960; k < 50 * 320; ++k) ASSERT_EQ(f[k], 0) << k;
    // The step reads byte 64320 as the lower right of pixel (319, 199). A write here would leak
    // into that corner.
    for (int k = 64320; k < 65536; ++k) ASSERT_EQ(f[k], 0) << k;
    int lit = 0;
    for (int k = 50 * 320; k < 64000; ++k) {
        // A quarter of an 8-bit sum is at most 255 / 4 = 63.
        ASSERT_LE(f[k], 63) << k;
        lit += f[k] != 0;
    }
    // Guards against a step that writes nothing, which would pass all the checks above.
    EXPECT_GT(lit, 0);
}

TEST(FillSourceSpan, WritesFirstToLast) {
    struct Case { int16_t first, last; std::vector<int> written; };
    // Both ends are included: 7..7 writes one byte, while 5..4, with the last before the first,
    // writes none.
    const Case cases[] = {{5, 4, {}}, {7, 7, {7}}, {316, 319, {316, 317, 318, 319}}};
    for (const Case& c : cases) {
        auto r = probe::run([&] {
            fire::reset_fire_state();
            fire::alloc_pixel_maps();
            fire::fill_source_span(c.first, c.last, 200);
        });
        ASSERT_EQ(r.status, 0) << r.err;
        const std::set<int> written(c.written.begin(), c.written.end());
        // The whole buffer is compared, so a stray write anywhere fails, not just one near the
        // span.
        for (int k = 0; k < 65536; ++k) {
            const bool hot = k >= 64000 && written.count(k - 64000);
            ASSERT_EQ(fire::fire_bytes()[k], hot ? 200 : 0) << c.first << ".." << c.last << " at " << k;
        }
    }
}

TEST(SeedHotSpots, FourSpansFromTwelveDrawsInTableOrder) {
    // First column range, length base and length range of each span.
    const int spans[4][3] = {{310, 4, 6}, {305, 7, 6}, {300, 8, 8}, {302, 7, 9}};
    // Built with the same draws as the real call: first column, length, then value for each span.
    // Later spans overwrite earlier ones where they overlap, so the order of the table matters
    // too.
    std::array<uint8_t, 320> expected{};
    auto r = probe::run([&] {
        pc::random_seed(kSeed);
        for (const auto& span : spans) {
            const int first = int(pc::random_below(uint32_t(span[0])));
            const int last = first + span[1] + int(pc::random_below(uint32_t(span[2])));
            const uint8_t value = uint8_t(155 + pc::random_below(100));
            for (int x = first; x <= last; ++x) expected[size_t(x)] = value;
        }
        fire::reset_fire_state();
        fire::alloc_pixel_maps();
        // Rewinds the generator, which the loop above has moved on by twelve draws.
        pc::random_seed(kSeed);
        fire::seed_hot_spots();
    });
    ASSERT_EQ(r.status, 0) << r.err;
    for (int x = 0; x < 320; ++x) EXPECT_EQ(at(x, 200), expected[size_t(x)]) << x;
}

TEST(SeedHotSpots, StayInColumns0To318WithHotValues) {
    auto r = probe::run([] {
        fire::reset_fire_state();
        fire::alloc_pixel_maps();
        pc::random_seed(99);
        // Column 318 is reached only when the first span draws 309 and then 5, since 309 + 4 + 5 =
        // 318. That is one chance in 310 x 6 = 1860 a call, so thousands of calls are needed to
        // light it.
        for (int call = 0; call < 3000; ++call) fire::seed_hot_spots();
    });
    ASSERT_EQ(r.status, 0) << r.err;
    // No span reaches the last column; the largest ends of the four are 318, 316, 314 and 316.
    EXPECT_EQ(at(319, 200), 0);
    for (int x = 0; x < 319; ++x) {
        EXPECT_GE(at(x, 200), 155) << x;
        EXPECT_LE(at(x, 200), 254) << x;
    }
    for (int k = 0; k < 64000; ++k) ASSERT_EQ(fire::fire_bytes()[k], 0) << k;
    for (int k = 64320; k < 65536; ++k) ASSERT_EQ(fire::fire_bytes()[k], 0) << k;
}

// ---- Palettes --------------------------------------------------------------

pc::headless::Snapshot bios_palette() {
    // The DAC just after the mode is set, with nothing else written. Tests compare against it to
    // show that an entry was not sent.
    return probe::run([] { vgamode::vga_set_mode(0x13); });
}

TEST(FirePalette, EntriesOfTheTable) {
    const pc::headless::Snapshot bios = bios_palette();
    struct Case { int last_entry; };
    // With 64 the entries from 65 up must keep their values from the mode set; with 255 they must
    // all hold the last fire colour.
    for (const Case& c : {Case{64}, Case{255}}) {
        auto r = probe::run([&] {
            vgamode::vga_set_mode(0x13);
            // A colour that the fire palette does not use, so that a write to entry 0 would show.
            vgamode::vga_set_colour(0, 9, 9, 9);
            fire::reset_fire_state();
            fire::make_fire_palette(c.last_entry);
        });
        ASSERT_EQ(r.status, 0) << r.err;
        const std::pair<int, Rgb> named[] = {
            {1, {2, 0, 0}},     {15, {30, 0, 0}},   {16, {31, 0, 0}},   {31, {61, 30, 0}},
            {32, {63, 31, 0}},  {47, {63, 61, 0}},  {48, {63, 63, 0}},  {63, {63, 63, 15}},
            {64, {63, 63, 15}},
        };
        for (const auto& [entry, rgb] : named) EXPECT_EQ(r.dac[size_t(entry)], rgb) << entry;
        EXPECT_EQ(r.dac[0], (Rgb{9, 9, 9})) << "entry 0 is left as it was";
        for (int k = 65; k < 256; ++k) {
            const Rgb expected = c.last_entry == 255 ? Rgb{63, 63, 15} : bios.dac[size_t(k)];
            ASSERT_EQ(r.dac[size_t(k)], expected) << c.last_entry << " entry " << k;
        }
    }
}

// A seed whose draws make the stripey palette's steps these, call after call.
uint32_t seed_for_steps(std::vector<int> steps) {
    // Tries seeds until one fits and has no upper limit, so a step outside 10..30 would loop
    // forever. A step of 30 needs the draws 14 and 6, one chance in 105; the pair 30 and 10 is one
    // in 11025.
    for (uint32_t seed = 1;; ++seed) {
        pc::random_seed(seed);
        bool fits = true;
        for (int step : steps) {
            const int a = int(pc::random_below(15));
            if (a + int(pc::random_below(7)) + 10 != step) {
                fits = false;
                break;
            }
            // Uses up the three colour draws of each key so that the next step is tested at the
            // right place in the sequence. A step of 30 has keys at 1, 31, 61, 91 and 121, which
            // makes 15 draws.
            for (int k = 1; k <= 127; k += step)
                for (int channel = 0; channel < 3; ++channel) pc::random_below(64);
        }
        if (fits) return seed;
    }
}

// Entries k + 1 .. k + step - 1 blended from key k towards `next`.
void expect_blend(const pc::headless::Snapshot& s, int key, Rgb from, Rgb next, int step, int last) {
    for (int j = 1; j < step && key + j <= last; ++j) {
        // Entries 1 to 3 are forced to black after the blending, so the formula does not hold for
        // them.
        if (key + j <= 3) continue;
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_EQ(s.dac[size_t(key + j)][size_t(ch)], ((step - j) * from[size_t(ch)] + j * next[size_t(ch)]) / step)
                << "entry " << key + j << " channel " << ch;
    }
}

TEST(StripeyPalette, StepOf30KeysAndBlends) {
    const pc::headless::Snapshot bios = bios_palette();
    auto r = probe::run([] {
        vgamode::vga_set_mode(0x13);
        fire::reset_fire_state();
        fire::make_fire_palette(64);
        // The search leaves the generator further on, so the seed it returns has to be set again.
        pc::random_seed(seed_for_steps({30}));
        fire::make_stripey_palette();
    });
    ASSERT_EQ(r.status, 0) << r.err;
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(r.dac[size_t(k)], (Rgb{0, 0, 0})) << k;
    // Key 1 is black before the blends; keys at 31, 61, 91 and 121; the last
    // blend runs towards entry 151, the fire palette's (63, 63, 15).
    const int keys[] = {1, 31, 61, 91, 121};
    for (int i = 0; i < 4; ++i) {
        const Rgb from = keys[i] == 1 ? Rgb{0, 0, 0} : r.dac[size_t(keys[i])];
        expect_blend(r, keys[i], from, r.dac[size_t(keys[i + 1])], 30, 127);
    }
    // Entry 151 is not sent to the DAC, so its colour is given here instead of being read back.
    expect_blend(r, 121, r.dac[121], Rgb{63, 63, 15}, 30, 127);
    // Entries from 128 up keep the mode's own colours, since neither palette call sends them.
    for (int k = 128; k < 256; ++k) ASSERT_EQ(r.dac[size_t(k)], bios.dac[size_t(k)]) << k;
}

TEST(StripeyPalette, LastKeyBlendsTowardsWhatAnEarlierCallLeft) {
    // Step 30 writes entries up to 150 but sends only 1..127; a second call
    // with step 10 has its last key at 121 and blends towards entry 131 of
    // the first call.
    pc::headless::Snapshot first_call;
    auto r = probe::run([&] {
        vgamode::vga_set_mode(0x13);
        fire::reset_fire_state();
        fire::make_fire_palette(255);
        // One seed serves both calls, because the search also skips the colour draws made by the
        // first.
        pc::random_seed(seed_for_steps({30, 10}));
        fire::make_stripey_palette();
        // Key 121 of the first call is needed below, and the second call overwrites it in the DAC.
        first_call = pc::headless::snapshot("first");
        fire::make_stripey_palette();
    });
    ASSERT_EQ(r.status, 0) << r.err;
    Rgb entry_131{};
    const Rgb fire_top{63, 63, 15};
    for (int ch = 0; ch < 3; ++ch)
        entry_131[size_t(ch)] = uint8_t((20 * first_call.dac[121][size_t(ch)] + 10 * fire_top[size_t(ch)]) / 30);
    expect_blend(r, 121, r.dac[121], entry_131, 10, 127);
    for (int k = 128; k < 256; ++k) ASSERT_EQ(r.dac[size_t(k)], fire_top) << k;
}

TEST(SmoothPalette, CurvesAtTheirEntriesAndEntries62And63Kept) {
    // Curve values at i = 0, 1, 9 and 59, shown in DAC entries 2, 3, 11, 61.
    const int entries[4] = {2, 3, 11, 61};
    const uint8_t curves[7][4] = {
        {0, 0, 0, 0},        // 0
        {0, 8, 22, 58},      // sqrt(i) x 7.5: 7.5 and 22.5 go to the even neighbour
        {0, 0, 1, 51},       // i^2 / 68
        {1, 3, 15, 61},      // sin(i / 61 x pi / 2) x 60 + 1
        {2, 2, 4, 59},       // 63 - nearest(cos(i / 61 x pi / 2) x 60 + 1)
        {0, 3, 19, 58},      // ln(i / 10 + 1) x 30
        {0, 1, 9, 59},       // i
    };
    std::set<int> seen[3];
    // Forty seeds are enough for each channel to meet all seven curves, which the last check
    // confirms.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        int selector[3] = {};   // red, green, blue
        auto r = probe::run([&] {
            vgamode::vga_set_mode(0x13);
            fire::reset_fire_state();
            fire::make_fire_palette(64);
            pc::random_seed(seed);
            // The selectors are drawn in the order red, blue, green, so the index goes 0, 2, 1.
            selector[0] = int(pc::random_below(7));
            selector[2] = int(pc::random_below(7));
            selector[1] = int(pc::random_below(7));
            // Makes entry 1 visibly non-black first, so the later check shows that the smooth
            // palette itself blackens it.
            vgamode::vga_set_colour(1, 20, 20, 20);
            pc::random_seed(seed);
            fire::make_smooth_palette();
        });
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.dac[0], (Rgb{0, 0, 0}));
        EXPECT_EQ(r.dac[1], (Rgb{0, 0, 0}));
        EXPECT_EQ(r.dac[62], (Rgb{63, 63, 14})) << "entry 62 keeps the fire palette";
        EXPECT_EQ(r.dac[63], (Rgb{63, 63, 15})) << "entry 63 keeps the fire palette";
        for (int ch = 0; ch < 3; ++ch) {
            seen[ch].insert(selector[ch]);
            for (int e = 0; e < 4; ++e)
                EXPECT_EQ(r.dac[size_t(entries[e])][size_t(ch)], curves[selector[ch]][e])
                    << "seed " << seed << " channel " << ch << " entry " << entries[e];
        }
    }
    for (const std::set<int>& s : seen) EXPECT_EQ(s.size(), 7u) << "every curve seen in every channel";
}

TEST(PixelMaps, AHeapThatRefusesAnyBlockStopsWithHeapOverflow) {
    // Refuses the first, second and third block in turn, so that a missing check on any one of
    // them shows.
    for (int refused = 0; refused < 3; ++refused) {
        heap::fail_allocation(refused);
        auto r = probe::run([] {
            vgamode::vga_set_mode(0x13);
            fire::alloc_pixel_maps();
            pc::crt_write("not reached");
        });
        // Lifted outside the run, because the run stops at the error; left set, it could make
        // later tests fail.
        heap::fail_allocation(-1);
        EXPECT_EQ(r.status, 203) << refused;
        EXPECT_EQ(r.mode, 0x13);
        EXPECT_NE(r.screen.find("Runtime error 203 at "), std::string::npos) << r.screen;
        EXPECT_EQ(r.screen.find("not reached"), std::string::npos);
    }
}

}  // namespace
