// Where the window puts the picture, the mouse driver's positions, the
// pointer, the scaling, and the pace rule.
#include "window.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using pc::Picture;
using pc::window::View;

TEST(WindowView, PictureIsTheLargestWholeMultipleOf320By240Centred) {
    const struct { int w, h; View view; } cases[] = {
        {640, 480, {0, 0, 640, 480}},
        {700, 480, {30, 0, 640, 480}},
        {1000, 700, {180, 110, 640, 480}},
        {1920, 1080, {320, 60, 1280, 960}},
        {320, 1000, {0, 380, 320, 240}},
        {200, 300, {0, 75, 200, 150}},       // smaller than one step: the largest 4:3 area
    };
    for (const auto& c : cases) {
        const View v = pc::window::view_for(c.w, c.h);
        EXPECT_EQ(v.x, c.view.x) << c.w << "x" << c.h;
        EXPECT_EQ(v.y, c.view.y) << c.w << "x" << c.h;
        EXPECT_EQ(v.w, c.view.w) << c.w << "x" << c.h;
        EXPECT_EQ(v.h, c.view.h) << c.w << "x" << c.h;
    }
}

TEST(WindowView, StartingWindowFitsTheScreen) {
    EXPECT_EQ(pc::window::starting_scale(1920, 1050), 4);     // 1280 x 960
    EXPECT_EQ(pc::window::starting_scale(1280, 1024), 4);
    EXPECT_EQ(pc::window::starting_scale(1024, 768), 2);
    EXPECT_EQ(pc::window::starting_scale(300, 200), 1);
}

TEST(WindowView, MousePositionsAreTheDriversInBothModes) {
    const View v{30, 0, 640, 480};
    const struct { int x, y; uint8_t mode; int dx, dy; } cases[] = {
        {30, 0, 0x13, 0, 0},
        {31, 3, 0x13, 1, 1},                 // odd x values occur in mode 13h
        {669, 479, 0x13, 639, 199},
        {0, 0, 0x13, 0, 0},                  // on the bars: clamped
        {700, 600, 0x13, 639, 199},
        {45, 20, 3, 8, 8},                   // text modes: steps of 8
        {669, 479, 3, 632, 192},
    };
    for (const auto& c : cases) {
        int dx = -1, dy = -1;
        pc::window::driver_position(v, c.x, c.y, c.mode, dx, dy);
        EXPECT_EQ(dx, c.dx) << c.x << "," << c.y << " mode " << int(c.mode);
        EXPECT_EQ(dy, c.dy) << c.x << "," << c.y << " mode " << int(c.mode);
    }
}

Picture gradient(int width, int height) {
    Picture p{width, height, std::string(size_t(width * height * 3), '\0')};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t at = size_t((y * width + x) * 3);
            p.rgb[at] = char(x);
            p.rgb[at + 1] = char(y);
            p.rgb[at + 2] = char(7);
        }
    return p;
}

TEST(WindowView, ScalingTakesTheNearestPicturePixel) {
    const Picture p = gradient(320, 200);
    std::vector<uint32_t> out;
    pc::window::scale_picture(p, View{0, 0, 640, 480}, out);
    ASSERT_EQ(out.size(), 640u * 480u);
    auto at = [&](int x, int y) { return out[size_t(y * 640 + x)]; };
    auto rgb = [](int r, int g) { return 0xFF000000u | uint32_t(r & 255) << 16 | uint32_t(g) << 8 | 7u; };
    EXPECT_EQ(at(0, 0), rgb(0, 0));
    EXPECT_EQ(at(1, 2), rgb(0, 0));          // 2.4 rows a picture row
    EXPECT_EQ(at(2, 3), rgb(1, 1));
    EXPECT_EQ(at(639, 479), rgb(319, 199));
    EXPECT_EQ(at(300, 240), rgb(150, 100));
}

// Only what changed is scaled again: the rectangle of the changes, scaled
// over the old image, gives the image of the new picture, at whole and
// uneven scales and for changes at the edges.
TEST(WindowView, AChangedRectangleScaledOverTheOldImageGivesTheNewImage) {
    using pc::window::Rect;
    struct Case { View view; std::vector<std::pair<int, int>> pixels; Rect rect; };
    const Case cases[] = {
        {View{0, 0, 960, 720}, {{10, 20}}, Rect{10, 20, 11, 21}},
        {View{0, 0, 960, 720}, {{0, 0}, {319, 199}}, Rect{0, 0, 320, 200}},
        {View{0, 0, 500, 375}, {{100, 50}, {40, 60}, {101, 199}}, Rect{40, 50, 102, 200}},
        {View{0, 0, 320, 240}, {{319, 7}}, Rect{319, 7, 320, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view.w);
        const Picture before = gradient(320, 200);
        Picture after = before;
        for (auto [x, y] : c.pixels) after.rgb[size_t((y * 320 + x) * 3 + 2)] = char(99);
        const Rect r = pc::window::changed_rect(after, before);
        EXPECT_EQ(std::tie(r.x0, r.y0, r.x1, r.y1), std::tie(c.rect.x0, c.rect.y0, c.rect.x1, c.rect.y1));
        std::vector<uint32_t> image, whole;
        pc::window::scale_picture(before, c.view, image);
        pc::window::scale_rect(after, c.view, r, image);
        pc::window::scale_picture(after, c.view, whole);
        EXPECT_TRUE(image == whole);
    }
    const Rect none = pc::window::changed_rect(gradient(320, 200), gradient(320, 200));
    EXPECT_GE(none.x0, none.x1);
}

TEST(WindowView, PointerIsDrawnAtTheDriverPosition) {
    // Mode 13h: the tip at (x / 2, y); black outline, white inside.
    Picture p = gradient(320, 200);
    pc::window::draw_pointer(p, 101, 40);
    auto pixel = [&](const Picture& q, int x, int y) { return uint8_t(q.rgb[size_t((y * q.width + x) * 3)]); };
    EXPECT_EQ(pixel(p, 50, 40), 0);
    EXPECT_EQ(pixel(p, 51, 42), 255);
    EXPECT_EQ(pixel(p, 49, 40), 49);          // left of the tip: the picture
    EXPECT_EQ(pixel(p, 55, 40), 55);
    // Text modes: 640 x 400, the arrow twice the size.
    Picture t = gradient(640, 400);
    pc::window::draw_pointer(t, 80, 16);
    EXPECT_EQ(pixel(t, 80, 32), 0);
    EXPECT_EQ(pixel(t, 81, 33), 0);
    EXPECT_EQ(pixel(t, 82, 36), 255);
    // At the corner it is cut off, not drawn outside.
    Picture c = gradient(320, 200);
    pc::window::draw_pointer(c, 639, 199);
    EXPECT_EQ(pixel(c, 319, 199), 0);
}

TEST(WindowPace, WaitingProgramsKeepTheirOwnPace) {
    pc::window::Pacer pacer;
    EXPECT_EQ(pacer.key_test(100000, true), 100000u);
    EXPECT_EQ(pacer.key_test(114000, true), 114000u);
}

TEST(WindowPace, AFrameOfWorkWaitsForTheNextRefresh) {
    pc::window::Pacer pacer;
    pacer.key_test(100000, true);
    // 5 ms of drawing since the previous key test: held to the next display period.
    const uint64_t pass = pacer.key_test(105000, false);
    EXPECT_EQ(pass, pc::frame_start(pc::frame_at(105000) + 1));
    // A test right after it is quick and passes.
    EXPECT_EQ(pacer.key_test(pass + 10, false), pass + 10);
}

// A program polling while its picture stays as it is gets one key test a
// display refresh, not one each 50 microseconds; one that waits keeps its pace.
TEST(WindowPace, AStillPictureHoldsKeyTestsToOneARefresh) {
    pc::window::Pacer pacer;
    pacer.key_test(100000, true);
    const uint64_t next = pc::frame_start(pc::frame_at(100010) + 1);
    EXPECT_EQ(pacer.key_test(100010, false, false, true), next);
    EXPECT_EQ(pacer.key_test(next + 5, false, false, true), pc::frame_start(pc::frame_at(next + 5) + 1));
    EXPECT_EQ(pacer.key_test(200000, true, false, true), 200000u);
}

TEST(WindowPace, AFrameDrawnQuicklyWaitsForTheNextRefresh) {
    pc::window::Pacer pacer;
    pacer.key_test(100000, true);
    // 20 us of work that changed much of the picture: a frame all the same.
    EXPECT_EQ(pacer.key_test(100020, false, true), pc::frame_start(pc::frame_at(100020) + 1));
}

TEST(WindowPace, ChangesOfThePictureAreCountedAndTakenOver) {
    std::vector<uint8_t> seen(1000, 0), now(1000, 0);
    EXPECT_EQ(pc::window::take_changes(seen.data(), now.data(), now.size()), 0u);
    now[0] = 1;
    now[130] = 2;
    now[999] = 3;
    EXPECT_EQ(pc::window::take_changes(seen.data(), now.data(), now.size()), 3u);
    EXPECT_EQ(seen, now);
    EXPECT_EQ(pc::window::take_changes(seen.data(), now.data(), now.size()), 0u);
}

TEST(WindowPace, TheHostsTimeIsNoWorkOfTheProgram) {
    pc::window::Pacer pacer;
    pacer.key_test(100000, true);
    // The host woke 3 ms late and then made a picture for 0.5 ms: the next
    // test, 10 us of work later, is quick.
    pacer.resume(103000);
    pacer.host_time(500);
    EXPECT_EQ(pacer.key_test(103510, false), 103510u);
}

TEST(WindowPace, QuickKeyTestsPassAtMostOneEvery50Microseconds) {
    pc::window::Pacer pacer;
    uint64_t t = 100000;
    pacer.key_test(t, true);
    // A program testing the keys every 5 us: 64000 tests (one per pixel of
    // a picture) take about 3.2 seconds, the waits taken a millisecond at a time.
    uint64_t slept = 0;
    for (int i = 0; i < 64000; ++i) {
        t += 5;
        const uint64_t pass = pacer.key_test(t, false);
        if (pass > t) {
            EXPECT_GE(pass - t, pc::window::Pacer::kBatchMicros);
            slept += pass - t;
            t = pass;
        }
    }
    // The last millisecond is not slept yet.
    EXPECT_GE(t - 100000 + pc::window::Pacer::kBatchMicros, 64000u * 50u);
    EXPECT_LE(t - 100000, 64000u * 52u);
    EXPECT_GT(slept, 0u);
}

}  // namespace
