#include "murkbeads.h"

#include "fieldlib.h"
#include "headless.h"
#include "heap.h"
#include "probe.h"
#include "machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace murkbeads;
using pc::headless::Result;

const std::string kBanner = "Electric Field Murkbeads v0.2, Tobren K. Vallorm, 10/97, built with GCC\n";

Result run(const std::string& script) { return pc::headless::run(program, "time 10:00:00.00\n" + script); }

bool in_window(int x, int y) { return x >= 148 && x <= 171 && y >= 80 && y <= 119; }

// ---- The whole program ------------------------------------------------------

TEST(Murkbeads, FramesUntilAKeyThenTheBanner) {
    const auto r = run("wait 30 keytests\ncapture\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kBanner);
    EXPECT_EQ(r.mode, 3);
    EXPECT_EQ(r.row_text(0).substr(0, kBanner.size() - 1), kBanner.substr(0, kBanner.size() - 1));
    // The ending key is left unread.
    EXPECT_EQ(r.keys_left, (std::vector<uint16_t>{0x011B}));

    ASSERT_EQ(r.captures.size(), 1u);
    const auto& shot = r.captures[0];
    EXPECT_EQ(shot.mode, 0x13);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const uint8_t v = shot.pixel(x, y);
            ASSERT_TRUE(in_window(x, y) ? v <= 210 : v == 0) << x << "," << y << ": " << int(v);
        }
    // The palette: i / 4, trunc((i / 32)^2), i / 4.
    const std::pair<int, std::array<uint8_t, 3>> dac[] = {
        {0, {0, 0, 0}}, {15, {3, 0, 3}}, {100, {25, 9, 25}}, {210, {52, 43, 52}}, {255, {63, 63, 63}}};
    for (const auto& [index, rgb] : dac) EXPECT_EQ(shot.dac[size_t(index)], rgb) << index;
}

TEST(Murkbeads, AnExtendedKeyIsLeftWhole) {
    const auto r = run("wait 5 keytests\nkey Up\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.keys_left, (std::vector<uint16_t>{0x4800}));
    EXPECT_EQ(pc::machine().dos_pending, -1);
}

TEST(Murkbeads, NoBackBufferEndsAbnormally) {
    heap::fail_allocation(0);
    const auto r = run("key Esc\n");
    heap::fail_allocation(-1);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "Abnormal program termination\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.mode, 3);
}

// ---- Charges placed by hand -------------------------------------------------

// Every charge without strength, away from every ray: it adds nothing.
void clear_charges() {
    for (Charge& c : scene.charge) c = Charge{0, 100, 100, 100, 0};
}

struct Placed { float q, x, y, z; };

// The window traced and shown once for these charges.
Result trace(const std::vector<Placed>& placed) {
    return probe::run([&] {
        scene = {};
        fieldlib::back_buffer = std::make_unique<fieldlib::FrameBuffer>();
        fieldlib::set_mode_13h();
        set_light_dir();
        clear_charges();
        for (size_t k = 0; k < placed.size(); ++k)
            scene.charge[k] = Charge{placed[k].q, placed[k].x, placed[k].y, placed[k].z, 0};
        trace_window();
        show_window();
    });
}

TEST(MurkbeadsShading, TheRayThroughTheWindowsMiddle) {
    // The pixel (160, 100) is the ray at x = 0, y = 0.  Its first sample is
    // at z = -4.3; light_dir is about (-0.36784, 0.13794, -0.91960).
    const float first = float(-5 + 0.7);
    struct Case { const char* what; std::vector<Placed> charges; uint8_t colour; };
    const std::vector<Case> cases = {
        {"a ray that meets nothing", {{1, -20, -30, 0}}, 15},
        // Charge straight ahead: field 1 / 4.3^2 = 0.054 at the first
        // sample, normal (0, 0, -1): trunc(210 x 0.91960).
        {"a surface facing the light", {{1, 0, 0, 0}}, 193},
        // Charge 3 to the left at the sample's depth: normal (1, 0, 0).
        {"a surface facing away", {{1, -3, 0, first}}, 0},
        // Two equal charges either side: their normals cancel.
        {"a zero normal", {{1, -2, 0, first}, {1, 2, 0, first}}, 0},
        // The sample lies on the first charge, which adds no term; the second
        // gives the normal (-1, 0, 0): trunc(210 x 0.36784).
        {"a sample on a charge", {{1, 0, 0, first}, {1, 2, 0, first}}, 77},
        // Field 0.0027 at z = -4.3 sends the ray on to z = 11.98, past 5; the
        // field there, 0.099, is recomputed and shaded.
        {"a march that passes z = 5", {{1, 1, 0, 15}}, 207},
    };
    for (const Case& c : cases) {
        const auto r = trace(c.charges);
        ASSERT_EQ(r.status, 0) << c.what << ": " << r.err;
        EXPECT_EQ(r.pixel(160, 100), c.colour) << c.what;
    }
}

TEST(MurkbeadsShading, OnlyTheWindowIsDrawn) {
    const auto r = trace({});
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(r.pixel(x, y), in_window(x, y) ? 15 : 0) << x << "," << y;
}

TEST(MurkbeadsCharges, RebirthAtTheTop) {
    std::array<Charge, kCharges> after{}, later{};
    probe::run([&] {
        scene = {};
        clear_charges();
        scene.charge[0] = Charge{1.5f, 3, 40, 1, 0.5f};         // at 40: falls on
        scene.charge[1] = Charge{1.5f, 3, 40.001f, 1, 0.5f};    // just past: reborn
        move_charges();
        after = scene.charge;
        move_charges();
        later = scene.charge;
    });
    EXPECT_EQ(after[0].y, 40.5f);
    EXPECT_EQ(after[0].q, 1.5f);
    // Reborn at -40 and fallen by its new speed (10 r / 100 + 10) / 12 at once.
    const Charge& c = after[1];
    EXPECT_GE(c.vy, 10.0f / 12 - 1e-6f);
    EXPECT_LE(c.vy, 19.9f / 12 + 1e-6f);
    EXPECT_EQ(c.y, -40 + c.vy);
    EXPECT_GE(c.q, 1.0f);
    EXPECT_LE(c.q, 1.99f + 1e-6f);
    EXPECT_GE(c.x, (0 - 25 / 3.0f) * 0.8f - 1e-5f);
    EXPECT_LE(c.x, (24.75f - 25 / 3.0f) * 0.8f + 1e-5f);
    EXPECT_GE(c.z, -4.0f - 1e-6f);
    EXPECT_LE(c.z, 3.92f + 1e-6f);
    // The first one is reborn a frame later.
    EXPECT_LT(later[0].y, -38.0f);
}

}  // namespace
