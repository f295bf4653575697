/*
 * Checks the stopwatch and the VGA steps by running short lambdas as a program on a headless host
 * and then looking at what they left behind. A test passes its code to run, which stores it in
 * body and starts kProbe; run_body then calls the stored code. The outcome is read from the
 * returned Result, from a static the lambda wrote, or from vgatime::stopwatch, which outlives the
 * run.
 */
#include "headless.h"
#include "vgatime.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs a few lines of program code on the headless host.
std::function<void()> body;
// The program is given this plain function, so the test's lambda reaches it through body.
void run_body() { body(); }
const pc::Program kProbe{"probe", run_body, true};

pc::headless::Result run(std::function<void()> code, const std::string& script = "") {
    body = std::move(code);
    // Cleared so that a reading from an earlier run cannot pass for one of this run.
    vgatime::stopwatch = {};
    return pc::headless::run(kProbe, script);
}

TEST(Stopwatch, ReadsTheTimeOfDayInSeconds) {
    struct Case { const char* time; double seconds; uint16_t h, m, s, hs; };
    // 18:12:10 is 18 * 3600 + 12 * 60 + 10 = 65530, just below 65536, and the last row goes past
    // it, so a sum kept in 16 bits would show.
    const Case cases[] = {
        {"00:00:00.00", 0.0, 0, 0, 0, 0},
        {"18:12:10.00", 65530.0, 18, 12, 10, 0},
        {"09:59:59.95", 35999.95, 9, 59, 59, 95},
        {"10:00:00.05", 36000.05, 10, 0, 0, 5},
        {"23:59:59.99", 86399.99, 23, 59, 59, 99},
    };
    for (const Case& c : cases) {
        run([] { vgatime::timer_start(); }, std::string("time ") + c.time + "\n");
        const vgatime::Stopwatch& w = vgatime::stopwatch;
        EXPECT_DOUBLE_EQ(w.start_seconds, c.seconds) << c.time;
        EXPECT_EQ(w.time_hour, c.h) << c.time;
        EXPECT_EQ(w.time_minute, c.m) << c.time;
        EXPECT_EQ(w.time_second, c.s) << c.time;
        EXPECT_EQ(w.time_hundredths, c.hs) << c.time;
    }
}

TEST(Stopwatch, ReadingsAreTenSecondsAndATenthApart) {
    // Readings of 18:12:10.00 and 18:12:20.00, 09:59:59.95 and 10:00:00.05.
    run([] { vgatime::timer_start(); }, "time 18:12:20.00\n");
    // Copied out, since the next run clears the stopwatch.
    const double later = vgatime::stopwatch.start_seconds;
    run([] { vgatime::timer_start(); }, "time 18:12:10.00\n");
    EXPECT_DOUBLE_EQ(later - vgatime::stopwatch.start_seconds, 10.0);
    run([] { vgatime::timer_start(); }, "time 10:00:00.05\n");
    const double after = vgatime::stopwatch.start_seconds;
    run([] { vgatime::timer_start(); }, "time 09:59:59.95\n");
    // Near 36000, doubles lie about 7e-12 apart, so this difference is not 0.10 to the last bit;
    // the whole seconds above subtract exactly.
    EXPECT_NEAR(after - vgatime::stopwatch.start_seconds, 0.10, 1e-9);
}

TEST(Stopwatch, TwoReadingsWithinOneTickAreEqual) {
    run([] {
        vgatime::timer_start();
        // 20 ms is less than one clock tick of about 55 ms. Equal time fields give the same
        // double, hence the exact comparison below.
        pc::delay_ms(20);
        vgatime::timer_stop();
    });
    EXPECT_EQ(vgatime::stopwatch.stop_seconds, vgatime::stopwatch.start_seconds);
}

TEST(VgaSetColour, SendsTheIndexBeforeTheComponents) {
    auto r = run([] {
        vgatime::vga_mode_13h();
        pc::outp(0x3C8, 40);
        pc::outp(0x3C9, 9);               // a component left half-written
        // The index write starts a new red, green, blue triple, so the stray component above does
        // not shift these three.
        vgatime::vga_set_colour(0, 0, 0, 0);
        vgatime::vga_set_colour(256 + 7, 10, 20, 30);   // only the low byte counts
        vgatime::vga_set_colour(8, 63, 0, 63);
    });
    EXPECT_EQ(r.dac[0], (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(r.dac[7], (std::array<uint8_t, 3>{10, 20, 30}));
    EXPECT_EQ(r.dac[8], (std::array<uint8_t, 3>{63, 0, 63}));
}

TEST(VgaClear, BlanksTheVisibleScreenOnly) {
    auto r = run([] {
        vgatime::vga_mode_13h();
        // A non-zero fill tells the bytes that vga_clear leaves alone from the cleared ones.
        std::fill(pc::video(), pc::video() + pc::kVideoSize, uint8_t(5));
        vgatime::vga_clear();
    });
    EXPECT_TRUE(std::all_of(r.video.begin(), r.video.begin() + 64000, [](uint8_t b) { return b == 0; }));
    EXPECT_TRUE(std::all_of(r.video.begin() + 64000, r.video.end(), [](uint8_t b) { return b == 5; }));
}

TEST(VgaWaitRetrace, ReturnsAtTheStartOfTheNextRetrace) {
    // The run starts inside the first retrace: the first wait lets it end
    // and returns as the second begins, so n waits take n display periods.
    for (int waits : {1, 2, 70}) {
        static int n;
        n = waits;
        auto r = run([] {
            for (int i = 0; i < n; ++i) vgatime::vga_wait_retrace();
        });
        EXPECT_EQ(r.frames, uint64_t(waits));
    }
}

TEST(VgaModes, SwitchBetweenGraphicsAndText) {
    static uint8_t graphics_mode;
    auto r = run([] {
        vgatime::vga_mode_13h();
        // Saved during the run, because r.mode shows the mode at its end.
        graphics_mode = pc::bios_video_mode();
        vgatime::vga_text_mode();
    });
    EXPECT_EQ(graphics_mode, 0x13);
    EXPECT_EQ(r.mode, 3);
}

}  // namespace
