#include "boxes.h"

#include "fixtures.h"
#include "headless.h"
#include "raycast.h"
#include "vgatime.h"
#include "viewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

using viewer::view;

using fixtures::keys;
using fixtures::repeat;

pc::headless::Result run(const std::string& script) {
    return pc::headless::run(raysolid_boxes::program, "time 08:30:00.00\n" + script);
}

// Nothing of the frame lies outside the window, nor beyond the screen.
void expect_only_window_drawn(const pc::headless::Snapshot& shot) {
    const int left = 160 - view.half_width + 1, top = 100 - view.half_height + 1;
    int lit = 0;
    for (int i = 0; i < 65536; ++i) {
        const int x = i % 320, y = i / 320;
        const bool in = i < 64000 && x >= left && x < left + view.window_width && y >= top &&
                        y < top + view.window_height;
        if (in) {
            lit += shot.video[size_t(i)] != 0;
            continue;
        }
        ASSERT_EQ(shot.video[size_t(i)], 0) << "pixel " << x << "," << y;
    }
    if (view.window_width > 20) {
        EXPECT_GT(lit, 0);
    }
}

TEST(BoxViewer, ResizeSequences) {
    struct Case { const char* what; std::string keys; int width, height; };
    const Case cases[] = {
        {"start", "", 49, 42},
        {"six smaller", repeat("-", 6), 7, 6},
        {"seven smaller: empty", repeat("-", 7), 0, 0},
        {"into negative sizes and back", repeat("-", 9) + repeat("+", 9), 49, 42},
        {"grow, grow, shrink", "++-", 56, 48},
        {"largest", repeat("+", 26), 231, 198},
        {"held at the largest", repeat("+", 40), 231, 198},
        {"presses at the largest do not count", repeat("+", 40) + repeat("-", 26), 49, 42},
        {"other keys do nothing", "ab+0", 56, 48},
    };
    for (const Case& c : cases) {
        auto r = run(keys(c.keys) + "wait 3 frames\ncapture\nkey Esc\n");
        ASSERT_EQ(r.status, 0) << c.what << r.err;
        EXPECT_EQ(view.window_width, c.width) << c.what;
        EXPECT_EQ(view.window_height, c.height) << c.what;
        ASSERT_EQ(r.captures.size(), 1u);
        EXPECT_EQ(r.captures[0].mode, 0x13);
        expect_only_window_drawn(r.captures[0]);
    }
}

TEST(BoxViewer, ManyShrinksStopBeforeTheCounterWraps) {
    auto r = run(keys(repeat("-", 6000)) + "wait 2 frames\ncapture\n" + keys(repeat("+", 4688)) +
                 "wait 2 frames\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // 4688 shrinks reach -32767 wide; the next would not fit 16 bits.
    EXPECT_TRUE(std::all_of(r.captures[0].video.begin(), r.captures[0].video.end(), [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(view.window_width, 49);
    EXPECT_EQ(view.window_height, 42);
}

TEST(BoxViewer, OnlyTheLastKeyOfAFrameEndsIt) {
    auto grow_then_esc = run("key +\nkey Esc\nwait 5 frames\n");
    EXPECT_EQ(grow_then_esc.status, 0);
    EXPECT_EQ(view.frame_count, 1u);
    EXPECT_EQ(view.window_width, 56);

    auto esc_then_grow = run("key Esc\nkey +\nwait 5 frames\ncapture\nkey Esc\n");
    EXPECT_EQ(esc_then_grow.status, 0);
    EXPECT_GE(view.frame_count, 6u);
    ASSERT_EQ(esc_then_grow.captures.size(), 1u);
    EXPECT_EQ(esc_then_grow.captures[0].mode, 0x13);
    EXPECT_EQ(view.window_width, 56);
}

TEST(BoxViewer, ExtendedKeysArriveAsTwoBytes) {
    run("key Alt+X\nwait 2 frames\nkey Esc\n");   // 0, then scan code 45: "-"
    EXPECT_EQ(view.window_width, 42);
    EXPECT_EQ(view.window_height, 36);
    EXPECT_EQ(view.last_key, 27);
}

TEST(BoxViewer, DrawsOneFramePerRetrace) {
    auto r = run("wait 70 frames\nkey Esc\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_GE(view.frame_count, 70u);
    EXPECT_LE(view.frame_count, 71u);
}

TEST(BoxViewer, PaletteAndColours) {
    auto r = run("wait 2 frames\ncapture\nkey Esc\n");
    const auto& dac = r.captures[0].dac;
    using C = std::array<uint8_t, 3>;
    EXPECT_EQ(dac[0], (C{0, 0, 0}));
    EXPECT_EQ(dac[1], (C{0, 0, 42}));
    EXPECT_EQ(dac[2], (C{9, 5, 7}));
    EXPECT_EQ(dac[63], (C{24, 20, 22}));
    EXPECT_EQ(dac[64], (C{10, 10, 10}));
    EXPECT_EQ(dac[127], (C{41, 31, 25}));
    EXPECT_EQ(dac[128], (C{0, 0, 0}));
    EXPECT_EQ(dac[191], (C{0, 63, 0}));
    EXPECT_EQ(dac[192], (C{5, 0, 0}));
    EXPECT_EQ(dac[255], (C{15, 21, 12}));
    // Every pixel is the background or a face of one of the three boxes.
    for (uint8_t p : r.captures[0].video)
        EXPECT_TRUE(p == 0 || (p >= 1 && p <= 61) || (p >= 65 && p <= 125) || (p >= 193 && p <= 253)) << int(p);
}

TEST(BoxViewer, SameStartTimeSamePicture) {
    auto a = run("wait 4 frames\ncapture\nkey Esc\n");
    auto b = run("wait 4 frames\ncapture\nkey Esc\n");
    EXPECT_EQ(a.captures[0].video, b.captures[0].video);
    auto c = pc::headless::run(raysolid_boxes::program, "time 08:30:01.00\nwait 4 frames\ncapture\nkey Esc\n");
    EXPECT_NE(a.captures[0].video, c.captures[0].video);   // seeded from the clock
}

TEST(BoxViewer, ReportsTheFrameRate) {
    struct Case { std::string script; const char* rate; };
    const Case cases[] = {
        // More frames than 16 bits hold (in an empty window, so quickly).
        {"time 12:00:00.00\n" + keys(repeat("-", 7)) + "wait 33000 frames\nkey Esc\n",
         "70.003 frames per second."},
        {"time 18:12:10.00\nwait 700 frames\nkey Esc\n", "70.170 frames per second."},
        {"time 23:59:59.00\nwait 140 frames\nkey Esc\n", "71.574 frames per second."},
        {"time 10:00:00.00\nkey Esc\n", "18.207 frames per second."},   // one frame, no tick
    };
    for (const Case& c : cases) {
        auto r = pc::headless::run(raysolid_boxes::program, c.script);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.mode, 3);
        const char* lines[] = {"", c.rate, "v1.3/TV/NP/96", "", "Next up : shadows.",
                               "Controls were +/- (screen size), P/p (perspective), ESC (quit).", ""};
        for (int row = 0; row < 7; ++row) {
            std::string text = r.row_text(row);
            text.erase(text.find_last_not_of(' ') + 1);
            EXPECT_EQ(text, lines[row]) << c.script << " row " << row;
        }
        EXPECT_EQ(r.cursor_row, 7);
        EXPECT_EQ(r.cursor_col, 0);
    }
}

TEST(BoxViewer, CtrlBreakEndsInTheKeyHandling) {
    auto r = run("wait 3 frames\nbreak\nwait 3 frames\nkey Esc\n");
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.mode, 0x13);
    EXPECT_EQ(r.row_text(0).substr(0, 2), "^C");
    EXPECT_EQ(r.cursor_row, 1);
    EXPECT_EQ(r.row_text(2).find("frames per second"), std::string::npos);
}

// ---- The picture against the scene it shows --------------------------------

// A hand-worked scene through the viewer's mapping: one triangle in the plane
// z = 0 facing the eye at (0, 0, 10), the camera unturned.  Window pixel
// (x, y) maps to the screen point (-u, -v, 8), so its ray meets z = 0 at
// (-5u, -5v) with u = (x - 24) / 24 and v = (y - 21) / 21 in the 49 x 42
// window.  The triangle (0, 0), (-5, 0), (0, -5) covers u, v >= 0, u + v <= 1.
uint8_t hand_scene_pixel[50][43];
void record_traced(uint16_t offset, float px, float py, float pz) {
    const int x = offset % 320 - (160 - 24), y = offset / 320 - (100 - 21);
    if (x >= 1 && x <= 49 && y >= 1 && y <= 42) hand_scene_pixel[x][y] = raycast::trace_pixel(px, py, pz);
}

TEST(BoxViewer, OneTriangleFacingTheEyeCoversTheWorkedPixels) {
    raycast::reset_core();
    using raycast::mesh;
    mesh.vertex_count = 3;
    mesh.triangle_count = 1;
    const float corners[3][3] = {{0, 0, 0}, {-5, 0, 0}, {0, -5, 0}};
    for (int i = 0; i < 3; ++i) {
        mesh.vx[i + 1] = corners[i][0];
        mesh.vy[i + 1] = corners[i][1];
        mesh.vz[i + 1] = corners[i][2];
    }
    mesh.corner_a[1] = 1;
    mesh.corner_b[1] = 2;
    mesh.corner_c[1] = 3;
    mesh.base_colour[1] = 100;
    raycast::camera.eye = {0, 0, 10};
    raycast::camera.view_direction = {0, 0, -1};
    raycast::camera.screen_distance = 2;
    raycast::camera.light_direction = {0, 0, 1};     // the normal (0, 0, 1): fully lit, 100 + 1 + 59
    raycast::setup_triangles();
    view = {};
    viewer::fill_row_offsets();
    view.window_width = 49;
    view.window_height = 42;
    viewer::set_window_geometry();
    for (auto& column : hand_scene_pixel) std::fill(std::begin(column), std::end(column), 99);
    viewer::map_pixels(record_traced);
    int covered = 0;
    for (int x = 1; x <= 49; ++x)
        for (int y = 1; y <= 42; ++y) {
            const double u = (x - 24) / 24.0, v = (y - 21) / 21.0;
            // Pixels on an edge line are left to the inside test's rule.
            if (std::fabs(u) < 1e-9 || std::fabs(v) < 1e-9 || std::fabs(u + v - 1) < 1e-9) continue;
            const bool inside = u > 0 && v > 0 && u + v < 1;
            covered += inside;
            EXPECT_EQ(hand_scene_pixel[x][y], inside ? 160 : 0) << x << "," << y;
        }
    EXPECT_GT(covered, 200);
    // The mapping divides u by the half-width and v by the half-height.
    EXPECT_EQ(hand_scene_pixel[44][24], 160);       // u = 0.833, v = 0.143: inside
    EXPECT_EQ(hand_scene_pixel[30][38], 0);         // u = 0.25, v = 0.810: outside
}

// The start frames against the scene as described, cast independently: the
// three boxes as exact oriented boxes (their jitter of less than 1/16 left
// out) met by slab intersection in double precision.  Only pixels whose box
// and face stay the same when every box grows or shrinks by a margin are
// compared; those show that box's colours, lit or unlit as the light falls.
struct D3 { double x, y, z; };
D3 turn(double a, double b, double c, D3 p) {
    const double y1 = p.y * std::cos(a) - p.z * std::sin(a), z1 = p.z * std::cos(a) + p.y * std::sin(a);
    const double x2 = p.x * std::cos(b) + z1 * std::sin(b), z2 = z1 * std::cos(b) - p.x * std::sin(b);
    const double x3 = x2 * std::cos(c) - y1 * std::sin(c), y3 = y1 * std::cos(c) + x2 * std::sin(c);
    return {-x3, -y3, z2};
}
double dot(D3 a, D3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
D3 unit(D3 a) { const double l = std::sqrt(dot(a, a)); return {a.x / l, a.y / l, a.z / l}; }

struct SceneBox { D3 axis[3]; double half[3]; int base; };
struct Entry { double distance = std::numeric_limits<double>::infinity(); int face = -1; };

Entry enter(const SceneBox& box, D3 eye, D3 ray, double grow) {
    double t_in = -1e30, t_out = 1e30;
    int face = -1;
    for (int k = 0; k < 3; ++k) {
        const double o = dot(eye, box.axis[k]), d = dot(ray, box.axis[k]), h = box.half[k] + grow;
        if (std::fabs(d) < 1e-12) {
            if (std::fabs(o) > h) return {};
            continue;
        }
        double t1 = (-h - o) / d, t2 = (h - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > t_in) { t_in = t1; face = k; }
        t_out = std::min(t_out, t2);
    }
    if (t_in >= t_out || t_in <= 0) return {};
    return {t_in, face};
}

// The scene of frame n, its parameters stepped n times in single precision
// as the program steps them (the boxes turn with the values before the step).
struct SceneFrame { SceneBox boxes[3]; D3 eye, light, centre; float roll, ax, ay, az; };
SceneFrame scene_frame(int n) {
    float spin_p = 0, spin_q = 0, spin_r = 0, roll = 0, ax = 0, ay = 0, az = 0;
    float lx = 3.1416f, ly = 0, lz = 0;
    SceneFrame f{};
    for (int k = 1; k <= n; ++k) {
        const double turns[3][3] = {{spin_p, spin_q, spin_r},
                                    {0.9f * spin_q, spin_r - 0.3f, 0.7f * spin_p},
                                    {0.7f * spin_r, 1.15f * spin_p, 2.0f - spin_q}};
        const double halves[3][3] = {{5.6, 5.6, 7.0}, {5.6, 5.6, 7.0}, {5.76, 5.76, 7.2}};
        const int bases[3] = {1, 65, 193};
        for (int b = 0; b < 3; ++b) {
            const D3 basis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
            for (int a = 0; a < 3; ++a) {
                f.boxes[b].axis[a] = turn(turns[b][0], turns[b][1], turns[b][2], basis[a]);
                f.boxes[b].half[a] = halves[b][a];
            }
            f.boxes[b].base = bases[b];
        }
        spin_p -= 1.0f / 22; spin_q += 1.0f / 14; spin_r += 1.0f / 12;
        roll += 1.0f / 15; az += 1.0f / 7; ay += 0.1f; ax += 0.125f;
        lz += 1.0f / 7; ly += 0.1f; lx += 0.125f;
    }
    const D3 view_dir = unit(turn(ax, ay, az, {0, 0, -1}));
    f.eye = {-24 * view_dir.x, -24 * view_dir.y, -24 * view_dir.z};
    f.light = unit(turn(lx, ly, lz, {0, 0, -1}));
    f.centre = {f.eye.x + 2 * view_dir.x, f.eye.y + 2 * view_dir.y, f.eye.z + 2 * view_dir.z};
    f.roll = roll; f.ax = ax; f.ay = ay; f.az = az;
    return f;
}

// Pixels compared, and those that disagree: with the wrong box (or the
// background), or with the right box but a shade more than a step off.  The
// boxes' corners are jittered, so a ray along the seam between a face's two
// triangles can pass through to the face behind: a few such shades are left.
struct Agreement { int lit = 0, background = 0, wrong = 0, off_shade = 0; std::string first_wrong; };

// Compares the 49 x 42 window of a picture with frame n of the scene.
Agreement compare_with_scene(const pc::headless::Snapshot& shot, int n) {
    const SceneFrame f = scene_frame(n);
    const double margin = 0.25;
    Agreement a;
    auto wrong = [&](int x, int y, const std::string& what) {
        if (a.wrong++ == 0) a.first_wrong = "pixel " + std::to_string(x) + "," + std::to_string(y) + ": " + what;
    };
    for (int y = 1; y <= 42; ++y)
        for (int x = 1; x <= 49; ++x) {
            const double u = (x - 24) / 24.0, v = (y - 21) / 21.0;
            const double p = u * std::cos(f.roll) - v * std::sin(f.roll), q = v * std::cos(f.roll) + u * std::sin(f.roll);
            const D3 d = turn(f.ax, f.ay, f.az, {p, q, 0});
            const D3 ray = unit({f.centre.x + d.x - f.eye.x, f.centre.y + d.y - f.eye.y, f.centre.z + d.z - f.eye.z});
            const int got = shot.pixel(160 - 24 + x, 100 - 21 + y);
            Entry nominal[3], grown[3], shrunk[3];
            int nearest = -1;
            for (int b = 0; b < 3; ++b) {
                nominal[b] = enter(f.boxes[b], f.eye, ray, 0);
                grown[b] = enter(f.boxes[b], f.eye, ray, margin);
                shrunk[b] = enter(f.boxes[b], f.eye, ray, -margin);
                if (nominal[b].face >= 0 && (nearest < 0 || nominal[b].distance < nominal[nearest].distance))
                    nearest = b;
            }
            if (nearest < 0) {
                if (grown[0].face < 0 && grown[1].face < 0 && grown[2].face < 0) {
                    ++a.background;
                    if (got != 0) wrong(x, y, "background, got " + std::to_string(got));
                }
                continue;
            }
            const SceneBox& box = f.boxes[nearest];
            const Entry& inner = shrunk[nearest];
            bool clear = inner.face == nominal[nearest].face && grown[nearest].face == inner.face;
            for (int b = 0; b < 3; ++b)
                if (b != nearest && grown[b].face >= 0 && grown[b].distance <= inner.distance) clear = false;
            if (!clear) continue;
            const D3 normal = box.axis[inner.face];
            const double e = dot(normal, f.eye), l = dot(normal, f.light);
            if (std::fabs(e) < 1 || std::fabs(l) < 0.05) continue;
            // The light turns with the camera: a face the eye sees is lit.
            const int shade = e * l < 0 ? box.base : box.base + 1 + int(std::nearbyint(59 * std::fabs(l)));
            ++a.lit;
            if (got < box.base || got > box.base + 60)
                wrong(x, y, "box " + std::to_string(nearest + 1) + " shade " + std::to_string(shade) + ", got " +
                                std::to_string(got));
            else if (got < shade - 1 || got > shade + 1)
                ++a.off_shade;
        }
    return a;
}

TEST(BoxViewer, StartFramesShowTheBoxesTheSceneDescribes) {
    const int captures = 40;
    std::string script = "wait input\ncapture\n";
    for (int n = 2; n <= captures; ++n) script += "wait 1 frames\ncapture\n";
    const auto r = run(script + "key Esc\n");
    ASSERT_EQ(r.captures.size(), size_t(captures));
    // Each capture is one of the frames drawn so far, in order; the first
    // follows the first frame (wait input ends once the viewer has drawn and
    // looks for a key again, which may be after its second frame).
    int lit = 0, background = 0, off_shade = 0, frame = 0;
    for (int i = 0; i < captures; ++i) {
        Agreement best;
        int best_frame = -1;
        for (int n = std::max(frame, 1); n <= frame + 3; ++n) {
            const Agreement a = compare_with_scene(r.captures[size_t(i)], n);
            if (best_frame < 0 || a.wrong < best.wrong) { best = a; best_frame = n; }
        }
        EXPECT_EQ(best.wrong, 0) << "capture " << i << " (frame " << best_frame << "): " << best.first_wrong;
        if (i == 0) {
            EXPECT_LE(best_frame, 2);
        }
        frame = best_frame;
        off_shade += best.off_shade;
        lit += best.lit;
        background += best.background;
    }
    EXPECT_GT(frame, 30);
    EXPECT_GT(lit, 10000);
    EXPECT_GT(background, 10000);
    EXPECT_LT(off_shade, lit / 1000);
}

TEST(BoxViewer, FastPathDrawsThePlainPictureFrameByFrame) {
    // Largest window (banded), then a small one (one thread), frame by frame.
    const std::string script = keys(repeat("+", 26)) + repeat("wait 1 frames\ncapture\n", 24) +
                               keys(repeat("-", 24)) + repeat("wait 1 frames\ncapture\n", 8) + "key Esc\n";
    raysolid_boxes::fast_path = false;
    const auto plain = run(script);
    raysolid_boxes::fast_path = true;
    const auto fast = run(script);
    ASSERT_EQ(plain.captures.size(), 32u);
    ASSERT_EQ(fast.captures.size(), plain.captures.size());
    for (size_t i = 0; i < plain.captures.size(); ++i)
        EXPECT_EQ(plain.captures[i].video, fast.captures[i].video) << "frame " << i;
    EXPECT_NE(plain.captures[0].video, plain.captures[1].video);    // the boxes turn
}

TEST(BoxViewer, AKeyThenWaitInputCapturesTheFrameTheKeyDrew) {
    // "+" grows the window from 49 x 42 to 56 x 48: its left edge moves from
    // column 137 to 133, and the capture must show the grown frame, not the
    // cleared screen the resize leaves before the next frame is drawn.
    auto r = run("wait input\ncapture small\nkey +\nwait input\ncapture large\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.captures.size(), 2u);
    auto lit_left_of_137 = [](const pc::headless::Snapshot& shot) {
        int lit = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 133; x < 137; ++x) lit += shot.pixel(x, y) != 0;
        return lit;
    };
    EXPECT_EQ(lit_left_of_137(r.captures[0]), 0);
    EXPECT_GT(lit_left_of_137(r.captures[1]), 0);
    expect_only_window_drawn(r.captures[1]);
}

}  // namespace
