/*
 * Checks the emulated time of day, the BIOS tick count and the random generator. The tests hand
 * probe::run a body and mostly a script, whose "time" line sets the clock the run starts with.
 * Values read inside the body land in captured locals and are compared after the run, except in
 * the range test, which asserts inside the body.
 */
#include "probe.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using probe::run;

int hundredths(const pc::DosTime& t) {
    return ((t.hour * 60 + t.minute) * 60 + t.second) * 100 + t.hundredths;
}

TEST(Clock, ReadingsWithinOneTickAreEqual) {
    std::vector<int> seen;
    run([&] {
        seen.push_back(hundredths(pc::dos_get_time()));
        pc::delay_ms(20);
        seen.push_back(hundredths(pc::dos_get_time()));
        pc::delay_ms(40);                                  // 60 ms: past one tick
        seen.push_back(hundredths(pc::dos_get_time()));
    }, "time 18:12:10.00\n");
    EXPECT_EQ(seen[0], (18 * 3600 + 12 * 60 + 10) * 100);
    EXPECT_EQ(seen[1], seen[0]);
    EXPECT_EQ(seen[2], seen[0] + 5);                       // one tick is 5.49 hundredths
}

// The clock moves in whole ticks of about 54.93 ms and the reading is cut to hundredths. 110 ms
// holds two ticks, 10.98 hundredths, so 59.95 s becomes 60.0598 s and reads 10:00:00.05; 10000 ms
// holds 182 ticks, 9.996 s, and reads 9.99.
TEST(Clock, TimeOfDayCrossesTheHourAndMidnight) {
    struct Case { const char* start; int ms; int h, m, s, hs; };
    const Case cases[] = {
        {"09:59:59.95", 110, 10, 0, 0, 5},
        {"23:59:59.99", 60, 0, 0, 0, 4},
        {"00:00:00.00", 10000, 0, 0, 9, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        pc::DosTime t{};
        run([&] { pc::delay_ms(uint32_t(c.ms)); t = pc::dos_get_time(); }, std::string("time ") + c.start + "\n");
        EXPECT_EQ(t.hour, c.h);
        EXPECT_EQ(t.minute, c.m);
        EXPECT_EQ(t.second, c.s);
        EXPECT_EQ(t.hundredths, c.hs);
    }
}

TEST(Clock, BiosTicksCountFromMidnight) {
    uint32_t a = 0, b = 0;
    run([&] { a = pc::bios_ticks(); pc::delay_ms(1000); b = pc::bios_ticks(); }, "time 01:00:00.00\n");
    EXPECT_EQ(a, 65543u);          // 3600 s at 18.2065 ticks a second
    // 3601 s make 65561.6 ticks, cut to 65561, which is 18 more than the first count.
    EXPECT_EQ(b - a, 18u);
}

TEST(Random, UnseededRunsDrawTheSameAndSeedsRepeat) {
    // Each call is a run of its own, so equal results show that generator state does not leak from
    // one run to the next.
    auto draw = [](bool seed_from_clock, const std::string& script) {
        std::vector<uint32_t> v;
        run([&] {
            if (seed_from_clock) pc::random_seed_from_clock();
            for (int i = 0; i < 8; ++i) v.push_back(pc::random_below(1000));
        }, script);
        return v;
    };
    EXPECT_EQ(draw(false, ""), draw(false, ""));
    EXPECT_EQ(draw(true, "time 10:00:00.00\n"), draw(true, "time 10:00:00.00\n"));
    EXPECT_NE(draw(true, "time 10:00:00.00\n"), draw(true, "time 10:00:01.00\n"));
    EXPECT_NE(draw(false, ""), draw(true, "time 10:00:00.00\n"));
}

TEST(Random, DrawsStayInRange) {
    run([] {
        for (int i = 0; i < 10000; ++i) {
            ASSERT_LT(pc::random_below(7), 7u);
            const double u = pc::random_unit();
            ASSERT_GE(u, 0.0);
            ASSERT_LT(u, 1.0);
        }
        // An empty range must give 0 rather than divide by zero.
        ASSERT_EQ(pc::random_below(0), 0u);
    });
}

}  // namespace
