/*
 * Runs the mesh viewer headless on small hand-made mesh files and checks what it read and what it
 * drew. A test builds the file's text, a temporary folder holds it while the program runs, and the
 * returned result carries the exit status, the screen and the captured frames. Vertices and counts
 * are read from the core's global mesh, which the run leaves filled, so they have to be checked
 * before the next run. The shaded pictures are judged against the double-precision geometry in
 * namespace reference.
 */
#include "mesh.h"

#include "fixtures.h"
#include "headless.h"
#include "raycast.h"
#include "reference.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using raycast::mesh;
using reference::V;

// A folder of its own for one run, with "sphere4.raw" holding `content`
// (none when there is no content); removed at the end.
struct MeshFolder {
    fs::path path;
    // The process id keeps test processes running side by side apart, and the counter does the
    // same for folders within one process. Without content the folder stays empty, which is how a
    // test gets a missing file.
    explicit MeshFolder(const std::optional<std::string>& content) {
        static int count;
        path = fs::temp_directory_path() / ("raysolid_mesh_" + std::to_string(getpid()) + "_" + std::to_string(++count));
        fs::create_directories(path);
        // Binary mode keeps CR LF and Ctrl-Z bytes as the test wrote them. The stream is a
        // temporary, so it is flushed and closed at the end of this statement, before the program
        // runs.
        if (content) std::ofstream(path / "sphere4.raw", std::ios::binary) << *content;
    }
    ~MeshFolder() { fs::remove_all(path); }
};

pc::headless::Result run_in(const fs::path& folder, const std::string& script) {
    pc::headless::Options options;
    options.script = script;
    options.start_folder = folder.string();
    return pc::headless::run(raysolid_mesh::program, options);
}

// The folder lives until the result has been built, then its destructor removes it, so a caller
// can inspect the result but no longer the file.
pc::headless::Result run_with(const std::optional<std::string>& content, const std::string& script) {
    const MeshFolder folder(content);
    return run_in(folder.path, script);
}

// The end mark follows the last item too, so a list of one item is still a complete line.
std::string lines(std::initializer_list<const char*> items, const char* end = "\n") {
    std::string s;
    for (const char* item : items) s += std::string(item) + end;
    return s;
}

// The window of 28 x 24 pixels at the start: pixel (x, y) on screen column
// 146 + x, row 88 + y.
constexpr int kLeft = 146, kTop = 88;

TEST(MeshReader, FileCases) {
    struct Vertex { int number; float x, y, z; };
    struct Case {
        const char* what;
        std::optional<std::string> content;
        int status, vertices, triangles;
        std::initializer_list<Vertex> check;
    };
    // The count 3, then nine numbers. Vertex 1 takes 1, 2, 3 as its z, y, x and so becomes (3, 2,
    // 1).
    const std::string nine = lines({"3", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    // Three vertices make a triangle and the remainder is dropped: a count of 2 gives 0 triangles,
    // 4 gives 1, 250 gives 83. Coordinates the file does not reach stay 0. The Ctrl-Z literal is
    // split in two because a hex escape would otherwise swallow the digit 3 after it. The 900
    // lines of the last case are more than the 750 numbers that 250 vertices take, so the limit
    // and not the end of the file stops the reading.
    const Case cases[] = {
        {"no file", std::nullopt, 2, 0, 0, {}},
        {"empty file", "", 0, 0, 0, {}},
        {"a count alone", "2\n", 0, 2, 0, {{1, 0, 0, 0}, {2, 0, 0, 0}}},
        {"a count of 0", lines({"0", "1", "2", "3"}), 0, 0, 0, {}},
        {"a count below 0", lines({"-5", "1", "2", "3"}), 0, 0, 0, {}},
        {"z, y and x in that order", nine, 0, 3, 1, {{1, 3, 2, 1}, {2, 6, 5, 4}, {3, 9, 8, 7}}},
        {"CR LF line ends", lines({"3", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, "\r\n"), 0, 3, 1,
         {{1, 3, 2, 1}, {3, 9, 8, 7}}},
        {"four vertices make one triangle", lines({"4", "1", "1", "1", "2", "2", "2", "3", "3", "3", "4", "4", "4"}), 0,
         4, 1, {{4, 4, 4, 4}}},
        {"what follows a number on its line is skipped", lines({"1 vertex", "1.5 2.5", "-2e1\tx", "3.25E-1"}), 0, 1, 0,
         {{1, 0.325f, -20, 1.5f}}},
        {"blank lines before a number", lines({"1", "", "  7", "", "", "8", "9"}), 0, 1, 0, {{1, 9, 8, 7}}},
        {"a file that ends early", lines({"3", "1", "2"}), 0, 3, 1, {{1, 0, 2, 1}, {3, 0, 0, 0}}},
        {"Ctrl-Z ends the file", "3\n1\n2\n\x1a" "3\n4\n", 0, 3, 1, {{1, 0, 2, 1}, {2, 0, 0, 0}}},
        {"a count that is no number", "abc\n", 106, 0, 0, {}},
        {"a count beyond 32 bits", "99999999999\n", 106, 0, 0, {}},
        {"a coordinate that is no number", lines({"3", "1", "x2"}), 106, 0, 0, {}},
        {"nan", lines({"3", "nan"}), 106, 0, 0, {}},
        {"inf", lines({"3", "1", "inf"}), 106, 0, 0, {}},
        {"a fraction for the count", lines({"2.5"}), 106, 0, 0, {}},
        {"a coordinate beyond single precision", lines({"1", "1e39", "0", "0"}), 0, 1, 0, {}},
        {"a huge count stops at 250 vertices", "30000\n" + fixtures::repeat("1\n", 900), 0, 250, 83,
         {{250, 1, 1, 1}}},
    };
    for (const Case& c : cases) {
        const auto r = run_with(c.content, "capture\nkey Esc\n");
        ASSERT_EQ(r.status, c.status) << c.what << r.err;
        if (c.status != 0) {
            // The report on the graphics screen, nothing else shown.
            EXPECT_EQ(r.mode, 0x13) << c.what;
            // The comparison stops after " at ", so the place the program reports is left open.
            const std::string report = "Runtime error " + std::to_string(c.status) + " at ";
            EXPECT_EQ(r.row_text(0).substr(0, report.size()), report) << c.what;
            EXPECT_EQ(r.screen.find("frames per second"), std::string::npos) << c.what;
            // The report takes up the top text row, so the check for a black screen begins at
            // pixel row 8.
            for (int row = 8; row < 200; ++row)
                for (int x = 0; x < 320; ++x) ASSERT_EQ(r.pixel(x, row), 0) << c.what;
            // The mesh is not looked at after a failed run; the zero counts in those table rows
            // are not compared.
            continue;
        }
        EXPECT_EQ(mesh.vertex_count, c.vertices) << c.what;
        EXPECT_EQ(mesh.triangle_count, c.triangles) << c.what;
        for (const Vertex& v : c.check) {
            EXPECT_FLOAT_EQ(mesh.src_x[v.number], v.x) << c.what << " vertex " << v.number;
            EXPECT_FLOAT_EQ(mesh.src_y[v.number], v.y) << c.what << " vertex " << v.number;
            EXPECT_FLOAT_EQ(mesh.src_z[v.number], v.z) << c.what << " vertex " << v.number;
        }
        // A vertex's z comes first in the file, so a reader that went one vertex too far would
        // show it here first. With the count 0 and the numbers 1, 2, 3 it would leave 1 in slot 1.
        EXPECT_EQ(mesh.src_z[c.vertices + 1], 0.0f) << c.what << ": nothing past the vertices read";
        if (c.triangles == 0) {   // nothing to draw: the whole window in the background colour
            for (int y = 1; y <= 24; ++y)
                for (int x = 1; x <= 28; ++x) ASSERT_EQ(r.captures.at(0).pixel(kLeft + x, kTop + y), 1) << c.what;
        }
    }
}

// The mesh file of one triangle with these corners as frame 1 shows them:
// the file's vertices turned by 0, 0, 0 (x and y change sign).
std::string one_triangle(V a, V b, V c) {
    std::string s = "3\n";
    // Undoes the viewer's sign change in advance and writes z, y, x: the corner (20, -20, 0) goes
    // out as 0, 20, -20 and is back at (20, -20, 0) in frame 1.
    for (V p : {a, b, c}) s += std::to_string(p.z) + "\n" + std::to_string(-p.y) + "\n" + std::to_string(-p.x) + "\n";
    return s;
}

TEST(MeshViewer, FirstFrameShadesFromTheLightWithinThirty) {
    // Frame 1: the eye at (0, 0, 28), pixel (x, y) traced towards (-u, -v,
    // 26), u = (x - 14) / 14, v = (y - 12) / 12; the light angles stepped
    // once from (1.5708, 0, 0).  A hit counts below distance 30 only.  The
    // window shows 1 + the trace: 1 for no hit, 3 for a face with eye and
    // light on opposite sides, else 3 + 20 |l| to the nearest integer.
    const double light_x = 1.5708f + 0.0625f, light_y = 0.05f, light_z = 1.0f / 14;
    // Comes to about (0.068, -0.996, 0.062), so the light runs almost along y. That is why the
    // triangle facing the eye along z gets a faint 1.25 and the tilted one nearly 15.
    const V light = reference::unit(reference::rotate(light_x, light_y, light_z, {0, 0, -1}));
    struct Case { const char* what; V a, b, c; int lit_colour; };
    const Case cases[] = {
        {"facing the eye", {20, 20, 0}, {-20, 20, 0}, {20, -20, 0}, 4},             // 20 * 0.062 = 1.25
        {"tilted to the light", {-200, -100, -100}, {200, -100, -100}, {0, 100, 100}, 18},   // 20 * 0.748
        {"eye and light apart", {-200, 100, -100}, {200, 100, -100}, {0, -100, 100}, 3},
    };
    const V eye{0, 0, 28};
    for (const Case& c : cases) {
        const auto r = run_with(one_triangle(c.a, c.b, c.c), "capture\nkey Esc\n");
        ASSERT_EQ(r.status, 0) << c.what;
        const V n = reference::unit(reference::cross(c.b - c.a, c.c - c.a));
        // Both products change sign together when the normal is flipped, so the order of a
        // triangle's corners does not affect the shade. A negative product of the two means that
        // eye and light are on opposite sides.
        const double e = reference::dot(n, eye), l = reference::dot(n, light);
        const int shade = e * l < 0 ? 3 : 3 + int(std::nearbyint(20 * std::fabs(l)));
        // Ties the formula to the colour written out in the table, so an error in the reference
        // maths cannot pass along with the picture.
        ASSERT_EQ(shade, c.lit_colour) << c.what;
        int hits = 0, misses = 0;
        for (int y = 1; y <= 24; ++y)
            for (int x = 1; x <= 28; ++x) {
                const double u = (x - 14) / 14.0, v = (y - 12) / 12.0;
                // The step from the eye at z = 28 to the traced point (-u, -v, 26). For the
                // triangle in the plane z = 0 the middle ray travels 28, while the one at u = 0, v
                // = 1 needs 31.3 and falls beyond the limit of 30.
                const V dir = reference::unit({-u, -v, -2});
                double d, inside;
                const bool crosses = reference::meet(eye, dir, c.a, c.b, c.c, d, inside);
                // Rays this close to an edge or to the far limit are passed over, because single
                // precision may decide them either way.
                if (crosses && (std::fabs(inside) < reference::kHair || std::fabs(d - 30) < 0.01)) continue;
                const bool hit = crosses && inside > 0 && d > 2 && d < 30;
                ASSERT_EQ(r.captures.at(0).pixel(kLeft + x, kTop + y), hit ? shade : 1) << c.what << " " << x << "," << y;
                ++(hit ? hits : misses);
            }
        // Both outcomes must occur in numbers; otherwise a blank or a fully covered window could
        // satisfy the loop.
        EXPECT_GT(hits, 50) << c.what;
        EXPECT_GT(misses, 50) << c.what;
    }
}

// Checks the mesh file in the data folder itself instead of a made-up one, so a change to that
// file has to keep these properties.
TEST(MeshViewer, ShipsItsSphere) {
    // As ./run starts it: with its data folder as drive C:.
    const auto r = run_in(fs::path(SOURCE_DIR) / "raysolid" / "data", "capture\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_GT(mesh.triangle_count, 40);
    EXPECT_LE(mesh.vertex_count, raysolid_mesh::kVertices);
    // No vertex is left over when the vertices are taken in threes.
    EXPECT_EQ(mesh.vertex_count % 3, 0);
    for (int i = 1; i <= mesh.vertex_count; ++i)   // a sphere of radius 10 about the origin
        EXPECT_NEAR(std::sqrt(mesh.src_x[i] * mesh.src_x[i] + mesh.src_y[i] * mesh.src_y[i] +
                              mesh.src_z[i] * mesh.src_z[i]), 10, 1e-3);
    const auto& shot = r.captures.at(0);
    // Pixel (14, 12) looks straight ahead, where the sphere of radius 10 is hit at about 18 from
    // the eye. Its shade lies between 3 and 3 + 20 = 23. The two corner rays below leave at over
    // 30 degrees, outside the 21 degrees or so the sphere covers.
    const uint8_t centre = shot.pixel(kLeft + 14, kTop + 12);
    EXPECT_GE(centre, 3);
    EXPECT_LE(centre, 23);
    EXPECT_EQ(shot.pixel(kLeft + 1, kTop + 1), 1);
    EXPECT_EQ(shot.pixel(kLeft + 28, kTop + 24), 1);
}

TEST(MeshViewer, Palette) {
    // A count of 0 is enough here: the viewer still runs and sets its palette.
    const auto r = run_with("0\n", "capture\nkey Esc\n");
    using C = std::array<uint8_t, 3>;
    // Grey values are rounded to the nearest integer: slot 3 is 8 * 1.732 = 13.86 and becomes 14.
    // The slots from 64 up are sampled at the first and last slot of their blocks of 64.
    struct Case { int slot; C rgb; };
    // Greys of sqrt(i) * 8; slot 1 the dark red background.
    const Case cases[] = {{0, {0, 0, 0}},      {1, {20, 0, 5}},    {2, {11, 11, 11}},  {3, {14, 14, 14}},
                          {23, {38, 38, 38}},  {63, {63, 63, 63}}, {64, {0, 0, 0}},    {127, {63, 15, 21}},
                          {128, {0, 0, 0}},    {191, {0, 63, 0}},  {192, {0, 0, 0}},   {255, {0, 0, 63}}};
    for (const Case& c : cases) EXPECT_EQ(r.captures.at(0).dac[size_t(c.slot)], c.rgb) << c.slot;
}

}  // namespace
