#include "mervil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using mervil::poly_flat_triangle;
using mervil::poly_gouraud_triangle;

constexpr uint8_t kGuard = 0xEE;

// The picture with a guard band before and after it, so that a write
// outside the 64000 bytes shows.
struct GuardedPicture {
    std::array<uint8_t, 4096> before;
    vgalib::FrameBuffer picture;
    std::array<uint8_t, 4096> after;
};

class Fill : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override {
        EXPECT_TRUE(guards_intact());
        mervil::back_buffer = nullptr;
    }
    void clear() {
        g_.before.fill(kGuard);
        g_.after.fill(kGuard);
        g_.picture.fill(0);
        mervil::back_buffer = &g_.picture;
    }
    bool guards_intact() const {
        auto guard = [](uint8_t v) { return v == kGuard; };
        return std::all_of(g_.before.begin(), g_.before.end(), guard) &&
               std::all_of(g_.after.begin(), g_.after.end(), guard);
    }
    uint8_t pixel(int x, int y) const { return g_.picture[size_t(y * 320 + x)]; }
    int written() const { return int(std::count_if(g_.picture.begin(), g_.picture.end(), [](uint8_t v) { return v; })); }
    // The first and last written column of a row; {-1, -1} for none.
    std::pair<int, int> span(int y) const {
        int first = -1, last = -1;
        for (int x = 0; x < 320; ++x)
            if (pixel(x, y)) { if (first < 0) first = x; last = x; }
        return {first, last};
    }
    std::vector<int> row(int y, int from, int to) const {
        std::vector<int> v;
        for (int x = from; x <= to; ++x) v.push_back(pixel(x, y));
        return v;
    }
    GuardedPicture g_;
};

struct Vertex { int16_t x, y; float i; };
struct Triangle { Vertex v[3]; };

void draw_flat(const Triangle& t, const std::array<int, 3>& order, uint8_t colour) {
    const Vertex &a = t.v[order[0]], &b = t.v[order[1]], &c = t.v[order[2]];
    poly_flat_triangle(a.x, a.y, b.x, b.y, c.x, c.y, colour);
}
void draw_shaded(const Triangle& t, const std::array<int, 3>& order, uint8_t colour) {
    const Vertex &a = t.v[order[0]], &b = t.v[order[1]], &c = t.v[order[2]];
    poly_gouraud_triangle(a.x, a.y, b.x, b.y, c.x, c.y, a.i, b.i, c.i, colour);
}
constexpr std::array<int, 3> kInOrder = {0, 1, 2};

// ---- Every vertex order, every shape -----------------------------------------

TEST_F(Fill, BothFillsDrawTheSameWhateverTheVertexOrder) {
    const Triangle shapes[] = {
        {{{50, 10, 0.1f}, {30, 11, 0.9f}, {70, 20, 0.5f}}},       // three rows, middle just below the top
        {{{10, 5, 0.0f}, {200, 80, 0.7f}, {60, 190, 0.95f}}},     // three rows
        {{{20, 30, 0.2f}, {90, 30, 0.8f}, {50, 70, 0.4f}}},       // flat top
        {{{50, 30, 0.6f}, {20, 70, 0.1f}, {90, 70, 0.9f}}},       // flat bottom
        {{{5, 40, 0.3f}, {300, 40, 0.3f}, {160, 40, 0.3f}}},      // one row
        {{{-50, -40, 0.0f}, {400, 60, 1.0f}, {100, 260, 0.5f}}},  // crossing every edge
    };
    for (auto draw : {draw_flat, draw_shaded}) {
        for (const Triangle& s : shapes) {
            std::array<int, 3> order = kInOrder;
            clear();
            draw(s, order, 9);
            const vgalib::FrameBuffer first = g_.picture;
            EXPECT_GT(written(), 0);
            while (std::next_permutation(order.begin(), order.end())) {
                clear();
                draw(s, order, 9);
                EXPECT_TRUE(first == g_.picture) << s.v[0].x << "," << s.v[0].y << " order " << order[0] << order[1]
                                                 << order[2];
            }
        }
    }
}

// ---- One row -------------------------------------------------------------------

TEST_F(Fill, ThreeCornersOnOneRowDrawOneSpanInTheColourArgument) {
    struct Case { const char* what; Triangle t; int y; std::pair<int, int> span; };
    const Case cases[] = {
        {"inside", {{{40, 0, 0.9f}, {10, 0, 0.1f}, {25, 0, 0.5f}}}, 0, {10, 40}},
        {"cut at both sides", {{{-5, 199, 0.5f}, {400, 199, 0.5f}, {3, 199, 0.5f}}}, 199, {0, 319}},
        {"left of the picture", {{{-10, 50, 0.5f}, {-1, 50, 0.5f}, {-3, 50, 0.5f}}}, 50, {-1, -1}},
        {"right of the picture", {{{320, 50, 0.5f}, {900, 50, 0.5f}, {321, 50, 0.5f}}}, 50, {-1, -1}},
        {"above the picture", {{{10, -1, 0.5f}, {300, -1, 0.5f}, {50, -1, 0.5f}}}, 0, {-1, -1}},
        {"below the picture", {{{10, 200, 0.5f}, {300, 200, 0.5f}, {50, 200, 0.5f}}}, 199, {-1, -1}},
    };
    for (auto draw : {draw_flat, draw_shaded}) {
        for (const Case& c : cases) {
            clear();
            draw(c.t, kInOrder, 77);
            EXPECT_EQ(span(c.y), c.span) << c.what;
            const int width = c.span.first < 0 ? 0 : c.span.second - c.span.first + 1;
            EXPECT_EQ(written(), width) << c.what;
            if (width) {
                EXPECT_EQ(pixel(c.span.first, c.y), 77) << c.what;
                EXPECT_EQ(pixel(c.span.second, c.y), 77) << c.what;
            }
        }
    }
}

// ---- Shading ---------------------------------------------------------------------

TEST_F(Fill, ShadesRunFromTheLeftEdgeAcrossEachRow) {
    // Flat top: row 50 from x 100 (0.25) to 107 (0.75), eight pixels a
    // sixteenth of intensity apart: trunc(63 x (0.25 + k / 16)).
    poly_gouraud_triangle(100, 50, 107, 50, 100, 58, 0.25f, 0.75f, 0.25f, 200);
    EXPECT_EQ(row(50, 100, 107), (std::vector<int>{15, 19, 23, 27, 31, 35, 39, 43}));
    EXPECT_EQ(row(58, 100, 100), std::vector<int>{15});  // the bottom corner alone
    EXPECT_EQ(span(49), std::make_pair(-1, -1));
    EXPECT_EQ(span(59), std::make_pair(-1, -1));

    // Flat bottom: from (200, 20) at 0.5 down to row 28, x 192 (0.5) to
    // 207 (1.0): sixteen pixels a thirty-second apart.
    clear();
    poly_gouraud_triangle(200, 20, 192, 28, 207, 28, 0.5f, 0.5f, 1.0f, 200);
    EXPECT_EQ(row(20, 200, 200), std::vector<int>{31});  // the top corner alone
    EXPECT_EQ(row(28, 192, 207),
              (std::vector<int>{31, 33, 35, 37, 39, 41, 43, 45, 47, 49, 51, 53, 55, 57, 59, 61}));
    EXPECT_EQ(span(21), std::make_pair(199, 200));
}

TEST_F(Fill, ShadesOfRowsCutByThePicturesEdges) {
    // The same flat bottom moved up by 28 rows: its top lies above the
    // picture, both edges and their shades are stepped down to row 0.
    poly_gouraud_triangle(200, -8, 192, 0, 207, 0, 0.5f, 0.5f, 1.0f, 200);
    EXPECT_EQ(row(0, 192, 207), (std::vector<int>{31, 33, 35, 37, 39, 41, 43, 45, 47, 49, 51, 53, 55, 57, 59, 61}));
    EXPECT_EQ(written(), 16);

    // A left edge at x -10 with intensity 0.5 all the way down: every row
    // cut at column 0 starts there with the edge's own 0.5, not with the
    // shade the row would have reached at column 0.
    clear();
    poly_gouraud_triangle(-10, 10, 30, 10, -10, 30, 0.5f, 1.0f, 0.5f, 200);
    for (int y = 10; y <= 25; ++y) EXPECT_EQ(pixel(0, y), 31) << y;  // the right edge leaves at row 26
    EXPECT_GT(pixel(1, 10), 31);
}

// The shades of one row from the left edge (xl, il) to the right (xr, ir),
// for the written columns from..to (unclipped: from = trunc(xl)).
std::vector<int> shaded_row(float xl, float xr, float il, float ir, int from, int to) {
    std::vector<int> v;
    const float step = (ir - il) / (xr - xl + 1);
    float i = il;
    for (int x = from; x <= to; ++x, i = i + step) v.push_back(int(std::trunc(63 * i)));
    return v;
}

TEST_F(Fill, TheMiddleRowOfAGouraudTriangleIsTheLowerHalfs) {
    // Corners (0, 0, 0.3), (1, 3, 0.1), (79, 6, 0.55): the long edge meets
    // row 3 at x 3 x 79 / 6 = 39.5, trunc 39, with intensity
    // 0.3 + 3 x 0.25 / 6.  The upper half reaches row 3 with its edges
    // summed over three steps; the lower half starts there afresh.
    const float i0 = 0.3f, i1 = 0.1f, i2 = 0.55f;
    const float im = i0 + 3.0f * (i2 - i0) / 6.0f;
    poly_gouraud_triangle(0, 0, 1, 3, 79, 6, i0, i1, i2, 200);

    const std::vector<int> lower = shaded_row(1, 39, i1, im, 1, 39);
    float il = i0, ir = i0, xl = 0, xr = 0;
    for (int k = 0; k < 3; ++k) {
        xl = xl + 1.0f / 3.0f;
        il = il + (i1 - i0) / 3.0f;
        xr = xr + 39.0f / 3.0f;
        ir = ir + (im - i0) / 3.0f;
    }
    const std::vector<int> upper = shaded_row(xl, xr, il, ir, 1, 39);
    ASSERT_NE(lower, upper) << "the fixture tells the halves apart";
    EXPECT_EQ(row(3, 1, 39), lower);
    EXPECT_EQ(span(3), std::make_pair(1, 39));
}

// ---- The flat fill's split ---------------------------------------------------------

TEST_F(Fill, FlatFillEndsTheUpperHalfOneRowAboveTheMiddleCorner) {
    // Corners (0, 0), (100, 10), (10, 20).  The long edge meets row 10 at
    // x 5.  The upper half runs from (0, 0) to row 9, its corners at
    // trunc(100 - 10) = 90 and trunc(5 - 0.5) = 4: its left edge steps 4/9
    // a row.  The lower half is the flat top from x 5..100 on row 10 to
    // (10, 20).
    poly_flat_triangle(0, 0, 100, 10, 10, 20, 5);
    const std::pair<int, int> flat[21] = {{0, 0},  {0, 10}, {0, 20}, {1, 30}, {1, 40},  {2, 50}, {2, 60},
                                          {3, 70}, {3, 80}, {4, 90}, {5, 100}, {5, 91}, {6, 82}, {6, 73},
                                          {7, 64}, {7, 55}, {8, 46}, {8, 37}, {9, 28},  {9, 19}, {10, 10}};
    for (int y = 0; y <= 20; ++y) EXPECT_EQ(span(y), flat[y]) << y;
    EXPECT_EQ(span(21), std::make_pair(-1, -1));

    // The Gouraud fill of the same corners keeps the long edge's own
    // corner on row 10: its upper left edge steps 0.5 a row.
    clear();
    poly_gouraud_triangle(0, 0, 100, 10, 10, 20, 0.5f, 0.5f, 0.5f, 5);
    for (int y = 0; y <= 20; ++y) {
        std::pair<int, int> expected = flat[y];
        if (y < 10) expected.first = y / 2;
        EXPECT_EQ(span(y), expected) << y;
    }
}

// ---- Clipping -------------------------------------------------------------------

TEST_F(Fill, TrianglesOutsideThePictureDrawNothing) {
    const Triangle off[] = {
        {{{10, -30, 0.5f}, {100, -1, 0.5f}, {50, -90, 0.5f}}},      // above row 0
        {{{10, 200, 0.5f}, {100, 260, 0.5f}, {50, 201, 0.5f}}},     // below row 199
        {{{-1, 10, 0.5f}, {-100, 100, 0.5f}, {-30, 150, 0.5f}}},    // left of column 0
        {{{320, 10, 0.5f}, {400, 100, 0.5f}, {1000, 150, 0.5f}}},   // right of column 319
        {{{10, -5, 0.5f}, {90, -5, 0.5f}, {50, -1, 0.5f}}},         // flat top above
        {{{50, 200, 0.5f}, {10, 230, 0.5f}, {90, 230, 0.5f}}},      // flat bottom below
        {{{-32768, -32768, 0.5f}, {32767, -32768, 0.5f}, {0, -1, 0.5f}}},  // as wide as 16 bits go, above
    };
    for (auto draw : {draw_flat, draw_shaded})
        for (const Triangle& t : off) draw(t, kInOrder, 8);
    EXPECT_EQ(written(), 0);
}

TEST_F(Fill, TrianglesAcrossTheEdgesAreCutThere) {
    // Each crosses one edge; the row or column along that edge is filled
    // to the edge, and nothing runs over into the next row.
    struct Case { const char* what; Triangle t; int x, y; };
    const Case cases[] = {
        {"column 0", {{{-100, 50, 0.5f}, {50, 20, 0.5f}, {50, 80, 0.5f}}}, 0, 50},
        {"column 319", {{{400, 50, 0.5f}, {250, 20, 0.5f}, {250, 80, 0.5f}}}, 319, 50},
        {"row 0", {{{100, -100, 0.5f}, {50, 30, 0.5f}, {150, 30, 0.5f}}}, 100, 0},
        {"row 199", {{{100, 300, 0.5f}, {50, 170, 0.5f}, {150, 170, 0.5f}}}, 100, 199},
        {"every edge", {{{-32000, -32000, 0.5f}, {32000, 100, 0.5f}, {-200, 32000, 0.5f}}}, 160, 100},
    };
    for (auto draw : {draw_flat, draw_shaded}) {
        for (const Case& c : cases) {
            clear();
            draw(c.t, kInOrder, 31);
            EXPECT_EQ(pixel(c.x, c.y), 31) << c.what;
            EXPECT_TRUE(guards_intact()) << c.what;
        }
    }
    // Cut at the left: the right end of the row above stays clear; cut at
    // the right: the left end of the row below.
    clear();
    poly_flat_triangle(-100, 50, 50, 20, 50, 80, 4);
    for (int y = 19; y <= 81; ++y) EXPECT_EQ(pixel(319, y), 0) << y;
    clear();
    poly_gouraud_triangle(400, 50, 250, 20, 250, 80, 0.5f, 0.5f, 0.5f, 4);
    for (int y = 19; y <= 81; ++y) EXPECT_EQ(pixel(0, y), 0) << y;
}

TEST_F(Fill, WithoutABufferNothingIsDrawn) {
    mervil::back_buffer = nullptr;
    poly_flat_triangle(0, 0, 100, 10, 10, 20, 5);
    poly_gouraud_triangle(0, 0, 100, 10, 10, 20, 0.5f, 0.5f, 0.5f, 5);
    EXPECT_EQ(written(), 0);
}

// ---- PolyMesh ---------------------------------------------------------------------

class Mesh : public ::testing::Test {
protected:
    void SetUp() override { mervil::poly_mesh = {}; }
    static const mervil::PolyMesh& m() { return mervil::poly_mesh; }
};

TEST_F(Mesh, TwoCubesNumberTheirVerticesAndTrianglesOnFromOneAnother) {
    mervil::add_cube(10, 20, 30, 7);           // half edge trunc(3.5) = 3
    mervil::add_cube(0, 0, 0, 90);
    EXPECT_EQ(m().vertex_count, 16);
    EXPECT_EQ(m().triangle_count, 24);

    struct Corner { int n; float x, y, z; };
    const Corner corners[] = {
        {1, 7, 23, 33}, {2, 7, 17, 33}, {3, 13, 17, 33}, {4, 13, 23, 33},
        {5, 7, 23, 27}, {6, 7, 17, 27}, {7, 13, 17, 27}, {8, 13, 23, 27},
        {9, -45, 45, 45}, {15, 45, -45, -45}, {16, 45, 45, -45},
    };
    for (const Corner& c : corners) {
        const size_t n = size_t(c.n);
        EXPECT_EQ(m().source_x[n], c.x) << c.n;
        EXPECT_EQ(m().source_y[n], c.y) << c.n;
        EXPECT_EQ(m().source_z[n], c.z) << c.n;
        EXPECT_EQ(m().moved_x[n], c.x) << c.n;
        EXPECT_EQ(m().moved_y[n], c.y) << c.n;
        EXPECT_EQ(m().moved_z[n], c.z) << c.n;
    }
    const std::array<int, 3> faces[12] = {{1, 2, 3}, {1, 3, 4}, {1, 5, 8}, {1, 4, 8}, {3, 4, 8}, {3, 7, 8},
                                          {1, 2, 5}, {2, 5, 6}, {2, 6, 7}, {2, 3, 7}, {5, 6, 7}, {5, 7, 8}};
    for (int cube = 0; cube < 2; ++cube)
        for (int k = 0; k < 12; ++k) {
            const size_t t = size_t(cube * 12 + k + 1);
            const std::array<int, 3> named = {m().first[t], m().second[t], m().third[t]};
            const std::array<int, 3> expected = {faces[k][0] + 8 * cube, faces[k][1] + 8 * cube,
                                                 faces[k][2] + 8 * cube};
            EXPECT_EQ(named, expected) << "triangle " << t;
        }
    // Element 0 stays empty.
    EXPECT_EQ(m().source_x[0], 0.0f);
    EXPECT_EQ(m().first[0], 0);
}

TEST_F(Mesh, AFullStoreTakesNoMoreCubes) {
    for (int k = 0; k < 16; ++k) mervil::add_cube(float(k), 0, 0, 2);
    EXPECT_EQ(m().vertex_count, 128);
    EXPECT_EQ(m().triangle_count, 192);
    mervil::add_cube(100, 0, 0, 2);            // 12 more triangles would pass 198
    EXPECT_EQ(m().vertex_count, 128);
    EXPECT_EQ(m().triangle_count, 192);
    EXPECT_EQ(m().source_x[129], 0.0f);
}

TEST_F(Mesh, RotationMovesOnlyTheRangeAsRotatePointDoes) {
    mervil::add_cube(1, 2, 3, 2);               // vertices (0..2, 1..3, 2..4)
    mervil::add_cube(10, 0, 0, 4);
    // No rotation mirrors x and y.
    mervil::rotate_vertices(0, 0, 0, 1, 1);
    EXPECT_EQ(m().moved_x[1], 0.0f);
    EXPECT_EQ(m().moved_y[1], -3.0f);
    EXPECT_EQ(m().moved_z[1], 4.0f);

    // A quarter turn about z takes (x, y, z) to (y, -x, z).
    mervil::rotate_vertices(0, 0, float(M_PI / 2), 3, 10);
    EXPECT_NEAR(m().moved_x[3], 1.0f, 1e-6);
    EXPECT_NEAR(m().moved_y[3], -2.0f, 1e-6);
    EXPECT_NEAR(m().moved_z[3], 4.0f, 1e-6);
    EXPECT_EQ(m().moved_x[2], 0.0f) << "vertex 2 is outside the range";
    EXPECT_EQ(m().moved_y[11], m().source_y[11]) << "vertex 11 is outside the range";

    mervil::rotate_vertices(0.3f, -1.2f, 2.5f, 1, 16);
    for (size_t k = 1; k <= 16; ++k) {
        vgalib::RotatedPoint p{0, 0, 0, m().source_x[k], m().source_y[k], m().source_z[k]};
        vgalib::rotate_point(p, 0.3f, -1.2f, 2.5f);
        EXPECT_EQ(m().moved_x[k], p.x) << k;
        EXPECT_EQ(m().moved_y[k], p.y) << k;
        EXPECT_EQ(m().moved_z[k], p.z) << k;
    }
    // A range beyond the store stays inside it.
    mervil::rotate_vertices(0.3f, 0, 0, -5, 32767);
}

}  // namespace
