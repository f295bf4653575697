/*
 * Calls the ray-casting core directly on small scenes whose results can be worked out by hand. The
 * core keeps its state in globals, so a test that uses them starts with reset_core, fills mesh and
 * camera, and then reads the globals back. Tracing depends on an order: the vertices must be in
 * place before setup_triangles derives planes and edges from them, and inside_triangle and
 * trace_pixel work on those. Only the box test needs the headless platform, because its jitter
 * comes from the platform's random generator.
 */
#include "raycast.h"

#include "fixtures.h"
#include "headless.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace raycast;

constexpr float kHalfPi = 1.57079632679f;

// A tolerance is needed because kHalfPi is not exactly a quarter turn in single precision: its
// cosine is about -4e-8 instead of 0.
void expect_near(Vec3 got, Vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-6) << what;
    EXPECT_NEAR(got.y, want.y, 1e-6) << what;
    EXPECT_NEAR(got.z, want.z, 1e-6) << what;
}

// The last case pins the order. X takes (0, 1, 0) to (0, 0, 1), Y takes that to (1, 0, 0), and the
// sign change gives (-1, 0, 0). With Y first, the point would end at (0, 0, 1).
TEST(Rotation, TurnsAboutXThenYThenZAndFlipsXAndY) {
    struct Case { const char* what; float a, b, c; Vec3 in, out; };
    const Case cases[] = {
        {"no turn", 0, 0, 0, {1, 2, 3}, {-1, -2, 3}},
        {"X: y towards z", kHalfPi, 0, 0, {0, 1, 0}, {0, 0, 1}},
        {"Y: x towards -z", 0, kHalfPi, 0, {1, 0, 0}, {0, 0, -1}},
        {"Y: z towards x", 0, kHalfPi, 0, {0, 0, 1}, {-1, 0, 0}},
        {"Z: x towards y", 0, 0, kHalfPi, {1, 0, 0}, {0, -1, 0}},
        {"X then Y", kHalfPi, kHalfPi, 0, {0, 1, 0}, {-1, 0, 0}},
    };
    for (const Case& c : cases) expect_near(rotate(make_rotation(c.a, c.b, c.c), c.in), c.out, c.what);
}

TEST(Rotation, VertexRangeStartsFromTheSourceEveryTime) {
    // The zeros this leaves in the turned vertices are what the check for untouched neighbours
    // relies on.
    reset_core();
    for (int i = 1; i <= 3; ++i) {
        mesh.src_x[i] = float(i);
        mesh.src_y[i] = 2.0f * float(i);
        mesh.src_z[i] = 3.0f;
    }
    // With angles of 0 the sines are exactly 0 and the cosines exactly 1, so the results can be
    // compared without a tolerance.
    rotate_vertex_range(0, 0, 0, 2, 2);
    EXPECT_EQ(mesh.vx[2], -2.0f);
    EXPECT_EQ(mesh.vy[2], -4.0f);
    EXPECT_EQ(mesh.vz[2], 3.0f);
    EXPECT_EQ(mesh.vx[1], 0.0f);           // outside the range: untouched
    EXPECT_EQ(mesh.vx[3], 0.0f);
    rotate_vertex_range(0.5f, 0.25f, 1.0f, 1, 3);
    const float once = mesh.vx[3];
    rotate_vertex_range(0.5f, 0.25f, 1.0f, 1, 3);
    EXPECT_EQ(mesh.vx[3], once);           // absolute angles: nothing accumulates
    rotate_vertex_range(0, 0, 0, 3, 2);    // first beyond last: nothing happens
    EXPECT_EQ(mesh.vx[3], once);
}

// Sets no angles before the first check, so it also relies on reset_core leaving them at 0.
TEST(Directions, ZeroAnglesLookDownMinusZ) {
    reset_core();
    view_dir_from_angles();
    light_dir_from_angles();
    expect_near(camera.view_direction, {0, 0, -1}, "view");
    expect_near(camera.light_direction, {0, 0, -1}, "light");
    // Half a turn about X takes the light from -z to +z. The angle is about 7e-6 more than pi, and
    // y is off by that much, hence its wider tolerance; the error in z is of second order and far
    // smaller.
    camera.light_angle_x = 3.1416f;
    light_dir_from_angles();
    // 3.1416 is not quite pi.
    EXPECT_NEAR(camera.light_direction.y, 0.0f, 1e-5);
    EXPECT_NEAR(camera.light_direction.z, 1.0f, 1e-6);
}

TEST(VectorLength, IsNeverZero) {
    EXPECT_EQ(vector_length(3, 4, 0), 5.0f);
    // The small floor lets a caller divide by the length without a check: a zero vector divided by
    // it stays a zero vector, which the degenerate triangle further down depends on.
    EXPECT_EQ(vector_length(0, 0, 0), 0.0001f);
    EXPECT_EQ(vector_length(-2, 0, 0), 2.0f);
}

// A box run with the platform's generator: every coordinate lies less than
// 1/16 beyond the exact corner; the corners and faces follow the fixed order.
TEST(AddBox, CornersFacesAndJitter) {
    // The program body has to be a plain function pointer, so the lambda cannot capture anything
    // and reports back through a static.
    static bool ran;
    static void (*body)() = [] {
        reset_core();
        add_box(1, 2, 3, 4);
        // The second box shows that numbering continues: it gets vertices 9 to 16 and triangles 13
        // to 24.
        add_box(0, 0, 0, 1);
        ran = true;
    };
    const pc::Program program{"box", body, false};
    pc::headless::run(program, "");
    ASSERT_TRUE(ran);
    ASSERT_EQ(mesh.vertex_count, 16);
    ASSERT_EQ(mesh.triangle_count, 24);
    // Corner signs along x, y and z in vertex order. Vertex 1 of the first box, with centre (1, 2,
    // 3) and half-size 4, lies at (-3, 6, 7) before the jitter.
    const int signs[8][3] = {{-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1},
                             {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}};
    for (int box = 0; box < 2; ++box) {
        const float c[3] = {box ? 0.0f : 1.0f, box ? 0.0f : 2.0f, box ? 0.0f : 3.0f};
        const float d = box ? 1.0f : 4.0f;
        for (int i = 0; i < 8; ++i) {
            const int n = box * 8 + i + 1;
            const float got[3] = {mesh.vx[n], mesh.vy[n], mesh.vz[n]};
            for (int k = 0; k < 3; ++k) {
                const float exact = float(signs[i][k]) * d + c[k];
                // The jitter goes one way only: from 0 up to, but not including, 1/16.
                EXPECT_GE(got[k], exact) << "vertex " << n;
                EXPECT_LT(got[k], exact + 1.0f / 16) << "vertex " << n;
            }
        }
    }
    // Each triangle's corners share its face: axis and sign.
    const int face_axis[12] = {2, 2, 1, 1, 0, 0, 0, 0, 1, 1, 2, 2};
    // Read together with the axis table, the triangles go in pairs: +z, +y, +x, -x, -y, -z.
    // Sharing axis and sign shows that a triangle's corners lie on one face of the box.
    const int face_sign[12] = {1, 1, 1, 1, 1, 1, -1, -1, -1, -1, -1, -1};
    for (int t = 1; t <= 24; ++t) {
        // Triangle 13 gives k = 0 and base = 8: the first face again, with its corners among
        // vertices 9 to 16.
        const int k = (t - 1) % 12, base = (t - 1) / 12 * 8;
        for (int corner : {mesh.corner_a[t], mesh.corner_b[t], mesh.corner_c[t]}) {
            EXPECT_GT(corner, base);
            EXPECT_LE(corner, base + 8);
            EXPECT_EQ(signs[corner - base - 1][face_axis[k]], face_sign[k]) << "triangle " << t;
        }
    }
    EXPECT_EQ(mesh.corner_a[13], 9);
    EXPECT_EQ(mesh.corner_b[13], 10);
    EXPECT_EQ(mesh.corner_c[13], 11);
}

// The line is v = slope * u + intercept, and side is 1 when the centroid lies below it, otherwise
// -1. In the near-vertical cases the difference in v, 0 - 3, is multiplied by 1000 instead of
// being divided by a tiny number, and the intercept makes the line pass through the second point.
TEST(SetupEdge, SlopeOrSteepLineAndCentroidSide) {
    reset_core();
    struct Case { float ua, va, ub, vb, ug, vg, slope, intercept; int side; };
    const Case cases[] = {
        {0, 0, 2, 4, 0, -1, 2, 0, 1},          // quotient; centroid below the line
        {0, 0, 2, 4, 0, 1, 2, 0, -1},          // centroid above
        {1, 0, 1.0005f, 3, 0, 0, -3000, 3 + 3000 * 1.0005f, 1},   // |du| <= 0.001: times 1000
        {1, 0, 1, 3, 5, 0, -3000, 3 + 3000, -1},
        {0, 1, 3, 1, 1, 1, 0, 1, -1},          // centroid on the line: -1
    };
    for (const Case& c : cases) {
        // The first argument is the edge and the second the triangle, while the table is indexed
        // the other way round, as edge[triangle][edge].
        setup_edge(2, 5, c.ua, c.va, c.ub, c.vb, c.ug, c.vg);
        EXPECT_FLOAT_EQ(edge[5][2].slope, c.slope);
        EXPECT_FLOAT_EQ(edge[5][2].intercept, c.intercept);
        EXPECT_EQ(edge[5][2].side, c.side);
    }
    // The difference in u is 0.002, just past the threshold, so the slope is the true quotient,
    // 500.
    setup_edge(1, 1, 0, 0, 0.002f, 1, 0, 0);   // more than 0.001 apart: divided
    EXPECT_FLOAT_EQ(edge[1][1].slope, -1.0f / -0.002f);
}

using fixtures::set_triangle;

// The axis is the one where the normal is largest in size: 1 for x, 2 for y, 3 for z. The last
// three triangles have equal components and fix which of them wins.
TEST(SetupTriangles, AxisTiesFallToTheHigherCode) {
    reset_core();
    struct Case { Vec3 a, b, c; int axis; };
    const Case cases[] = {
        {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, 1},     // normal along x
        {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 2},     // along y
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 3},     // along z
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 3},     // |nx| = |ny| = |nz|
        {{0, 0, 0}, {1, -1, 0}, {0, 0, 1}, 2},    // |nx| = |ny| > |nz|
        {{0, 0, 0}, {0, 1, 0}, {1, 0, -1}, 3},    // |nx| = |nz| > |ny|
    };
    int t = 0;
    for (const Case& c : cases) set_triangle(++t, c.a, c.b, c.c);
    setup_triangles();
    for (t = 1; t <= 6; ++t) {
        EXPECT_EQ(plane[t].axis, cases[t - 1].axis) << "triangle " << t;
        const float n = vector_length(plane[t].nx, plane[t].ny, plane[t].nz);
        EXPECT_NEAR(n, 1.0f, 1e-6) << "triangle " << t;
    }
    // The normal is (1, 1, 1) / sqrt(3), and plane_d is minus its product with a corner; for (1,
    // 0, 0) that is -0.577.
    EXPECT_FLOAT_EQ(plane[4].plane_d, -1.0f / std::sqrt(3.0f));
}

TEST(SetupTriangles, DegenerateTriangleKeepsAZeroNormal) {
    reset_core();
    // Two corners coincide, so the cross product is zero. All three components then tie, which
    // gives axis 3.
    set_triangle(1, {1, 1, 1}, {1, 1, 1}, {3, 2, 1});
    setup_triangles();
    EXPECT_EQ(plane[1].nx, 0.0f);
    EXPECT_EQ(plane[1].ny, 0.0f);
    EXPECT_EQ(plane[1].nz, 0.0f);
    EXPECT_EQ(plane[1].plane_d, 0.0f);
    EXPECT_EQ(plane[1].axis, 3);
    camera.screen_distance = 0.5f;
    camera.eye = {2, 1.5f, 5};
    // The ray runs straight down z through (2, 1.5, 1), the middle of the segment the triangle has
    // shrunk to, and must still report no hit.
    EXPECT_EQ(trace_pixel(2, 1.5f, 4), 0);
}

TEST(InsideTriangle, PointsOnAnEdgeLieOnItsNegativeSide) {
    reset_core();
    set_triangle(1, {0, 0, 0}, {2, 0, 0}, {0, 2, 0});   // centroid above edge 1 (side -1)
    set_triangle(2, {0, 2, 0}, {2, 2, 0}, {0, 0, 0});   // centroid below edge 1 (side +1)
    setup_triangles();
    // The edge cases below depend on these two signs, so the test stops here if they differ.
    ASSERT_EQ(edge[1][1].side, -1);
    ASSERT_EQ(edge[2][1].side, 1);
    struct Case { float x, y; int t; bool inside; };
    const Case cases[] = {
        {0.5f, 0.5f, 1, true},  {1.5f, 1.5f, 1, false}, {-0.1f, 0.5f, 1, false},
        {1.0f, 0.0f, 1, true},   // on edge 1, centroid's side -1: inside
        {1.0f, 2.0f, 2, false},  // on edge 1, centroid's side +1: outside
        {0.5f, 1.5f, 2, true},
    };
    // The height 7 is far off the plane z = 0; for triangles with axis 3 the answer must come from
    // x and y alone.
    for (const Case& c : cases)
        EXPECT_EQ(inside_triangle(c.x, c.y, 7.0f, c.t), c.inside) << c.x << "," << c.y << " in " << c.t;
}

// A scene seen from (0, 0, 5) looking down -z at big triangles in planes z = k.
void plane_scene(std::initializer_list<float> depths) {
    reset_core();
    int t = 0;
    for (float z : depths) {
        set_triangle(++t, {-10, -10, z}, {10, -10, z}, {0, 10, z});
        // The base colour tells which triangle was hit: 10 for the first, 20 for the second. With
        // the light along the normal the shading adds its full 1 + 59 = 60.
        mesh.base_colour[t] = uint8_t(10 * t);
    }
    setup_triangles();
    camera.eye = {0, 0, 5};
    camera.screen_distance = 2;
    camera.light_direction = {0, 0, 1};
}

// The eye is at z = 5, so a plane z = k is met at distance 5 - k by the straight ray. Both limits,
// 2 and 32, are exclusive.
TEST(TracePixel, NearestHitWithinTheLimits) {
    plane_scene({0, -1});
    EXPECT_EQ(trace_pixel(0, 0, 3), 10 + 60);           // triangle 1 is nearer
    plane_scene({-1, 0});
    EXPECT_EQ(trace_pixel(0, 0, 3), 20 + 60);
    plane_scene({3});                                   // exactly at the near limit
    EXPECT_EQ(trace_pixel(0, 0, 3), 0);
    plane_scene({5 - 32.0f});                           // exactly at the far limit
    EXPECT_EQ(trace_pixel(0, 0, 3), 0);
    plane_scene({2.5f, 5 - 31.5f});                     // just inside both
    EXPECT_EQ(trace_pixel(0, 0, 3), 10 + 60);
    plane_scene({5 - 31.5f});
    EXPECT_EQ(trace_pixel(0, 0, 3), 10 + 60);
    plane_scene({0});
    // Sideways 30 for 2 down brings the ray to x = 75 at z = 0, far outside the triangle.
    EXPECT_EQ(trace_pixel(30, 0, 3), 0);                // misses the triangle
    EXPECT_EQ(trace_pixel(1, 0, 5), 0);                 // parallel to the plane
}

TEST(TracePixel, EqualDistancesKeepTheLowerNumber) {
    plane_scene({0, 0, 0});
    EXPECT_EQ(trace_pixel(0, 0, 3), 10 + 60);
    // Had triangle 2 won the tie, the result would be 160. The sum 260 also shows that the colour
    // is kept in one byte: 260 - 256 = 4.
    mesh.base_colour[1] = 200;
    mesh.base_colour[2] = 100;
    EXPECT_EQ(trace_pixel(0, 0, 3), 4);     // 200 + 1 + 59 wraps to 4
}

TEST(TracePixel, ShadingFromTheLight) {
    plane_scene({0});
    struct Case { Vec3 light; uint8_t colour; };
    // On the lit side the colour is the base plus 1 plus 59 * l, rounded with halves going to the
    // even integer; on the unlit side it is the base alone. The hexadecimal literal fixes the
    // exact single-precision value that makes the product land on a half.
    const Case cases[] = {
        {{0, 0, 1}, 10 + 60},            // facing the light squarely
        {{0, 0, -1}, 10},                // the eye on the unlit side: e * l < 0
        {{1, 0, 0}, 10 + 1},             // perpendicular: e * l = 0 counts as lit
        {{0.6f, 0, 0.8f}, 10 + 1 + 47},  // 59 * 0.8 = 47.2
        {{0, 0.8660254f, 0.5f}, 10 + 1 + 30},  // 59 * 0.5 = 29.5, a half: to the even 30
        {{0, 0.8722813f, 0x1.eea4e2p-2f}, 10 + 1 + 28},  // 59 times this l is 28.5 in single precision: 28
    };
    for (const Case& c : cases) {
        camera.light_direction = c.light;
        EXPECT_EQ(trace_pixel(0, 0, 3), c.colour);
    }
}

}  // namespace
