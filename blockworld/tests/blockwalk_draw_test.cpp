#include "blockwalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace blockwalk;

class Drawing : public ::testing::Test {
protected:
    void SetUp() override {
        world = {};
        allocate_world();
    }
    static uint8_t pixel(int x, int y) { return (*world.back_buffer)[size_t(y * 320 + x)]; }
    static int count(uint8_t colour) {
        return int(std::count(world.back_buffer->begin(), world.back_buffer->end(), colour));
    }
    // Pixels of this colour in one row, as [first, last]; {-1, -1} for none.
    static std::pair<int, int> span(int y, uint8_t colour) {
        int first = -1, last = -1;
        for (int x = 0; x < 320; ++x)
            if (pixel(x, y) == colour) { if (first < 0) first = x; last = x; }
        return {first, last};
    }
};

// ---- The triangle fill ------------------------------------------------------

struct Triangle { float x1, y1, x2, y2, x3, y3; };

TEST_F(Drawing, TriangleIsTheSameWhateverTheVertexOrder) {
    const Triangle shapes[] = {
        {50, 10, 30, 11, 70, 20},            // three rows, middle one row below the top
        {10, 5, 200, 80, 60, 190},           // three rows
        {20, 30, 90, 30, 50, 70},            // flat top
        {50, 30, 20, 70, 90, 70},            // flat bottom
        {5, 40, 300, 40, 160, 40},           // one row
        {-50, -40, 400, 60, 100, 260},       // crossing every edge
    };
    for (const Triangle& s : shapes) {
        const std::array<std::pair<float, float>, 3> v = {{{s.x1, s.y1}, {s.x2, s.y2}, {s.x3, s.y3}}};
        std::array<int, 3> order = {0, 1, 2};
        vgalib::FrameBuffer first{};
        bool have_first = false;
        do {
            world.back_buffer->fill(0);
            fill_triangle_flat(v[size_t(order[0])].first, v[size_t(order[0])].second, v[size_t(order[1])].first,
                               v[size_t(order[1])].second, v[size_t(order[2])].first, v[size_t(order[2])].second, 9);
            if (!have_first) { first = *world.back_buffer; have_first = true; }
            EXPECT_TRUE(first == *world.back_buffer) << s.x1 << "," << s.y1 << " order " << order[0] << order[1]
                                                     << order[2];
        } while (std::next_permutation(order.begin(), order.end()));
        EXPECT_GT(count(9), 0);
    }
}

TEST_F(Drawing, TriangleRowsAndSpans) {
    fill_triangle_flat(40, 0, 10, 0, 25, 0, 3);      // all on row 0: one span
    EXPECT_EQ(span(0, 3), std::make_pair(10, 40));
    EXPECT_EQ(count(3), 31);

    // Rows 10, 11 and 20: row 10 is a one-row span at the top vertex, rows
    // 11..20 a flat top from the middle vertex to the long edge.
    fill_triangle_flat(50, 10, 30, 11, 70, 20, 4);
    EXPECT_EQ(span(9, 4), std::make_pair(-1, -1));
    EXPECT_EQ(span(10, 4), std::make_pair(50, 50));
    EXPECT_EQ(span(11, 4), std::make_pair(30, 52));
    EXPECT_NE(span(20, 4).first, -1);
    EXPECT_EQ(span(21, 4), std::make_pair(-1, -1));

    fill_triangle_flat(100, 100, 140, 100, 120, 110, 5);  // flat top narrowing downward
    EXPECT_EQ(span(100, 5), std::make_pair(100, 140));
    EXPECT_EQ(span(105, 5), std::make_pair(110, 130));
    EXPECT_EQ(span(110, 5), std::make_pair(120, 120));

    fill_triangle_flat(200, 100, 180, 110, 220, 110, 6);  // flat bottom
    EXPECT_EQ(span(100, 6), std::make_pair(200, 200));
    EXPECT_EQ(span(110, 6), std::make_pair(180, 220));

    // Span ends come from the row's base offset plus the edge position,
    // summed in single precision: an edge a hair short of a column lands on
    // it, so a triangle ends on its own corners.
    struct Case { Triangle t; int y; std::pair<int, int> span; };
    const Case ends[] = {
        {{83, 106, 77, 135, 93, 135}, 135, {77, 93}},   // flat bottom
        {{90, 119, 63, 106, 40, 106}, 119, {90, 90}},   // flat top
        {{29, 102, 22, 118, 69, 107}, 118, {22, 22}},   // three rows
    };
    for (const Case& c : ends) {
        world.back_buffer->fill(0);
        fill_triangle_flat(c.t.x1, c.t.y1, c.t.x2, c.t.y2, c.t.x3, c.t.y3, 7);
        EXPECT_EQ(span(c.y, 7), c.span) << c.t.x1 << "," << c.t.y1;
    }
}

// Row by row as the fill's steps give them, worked by hand.
TEST_F(Drawing, TriangleSpansRowByRow) {
    struct Case { const char* what; Triangle t; int first_row; std::vector<std::pair<int, int>> spans; };
    const Case cases[] = {
        // Flat bottom from (100, -50): left edge -0.5, right edge +1.5 a row.
        // Row 0 lies 50 steps down both edges.
        {"clipped at row 0", {100, -50, 50, 50, 250, 50}, 0, {{75, 175}, {74, 176}, {74, 178}}},
        // Split at the middle vertex (10, 4): s12 = 2.5, s13 = 0.25, xm = 1.
        // The upper half is (0, 0), (7, 3), (0, 3), ending one row above the
        // middle vertex; the lower half (2, 8), (10, 4), (1, 4) starts on it.
        {"split triangle", {0, 0, 10, 4, 2, 8}, 0,
         {{0, 0}, {0, 2}, {0, 4}, {0, 7}, {1, 10}, {1, 8}, {1, 6}, {1, 4}, {2, 2}}},
    };
    for (const Case& c : cases) {
        world.back_buffer->fill(0);
        fill_triangle_flat(c.t.x1, c.t.y1, c.t.x2, c.t.y2, c.t.x3, c.t.y3, 7);
        for (size_t k = 0; k < c.spans.size(); ++k)
            EXPECT_EQ(span(c.first_row + int(k), 7), c.spans[k]) << c.what << ", row " << c.first_row + int(k);
        if (c.first_row > 0) {
            EXPECT_EQ(span(c.first_row - 1, 7), std::make_pair(-1, -1)) << c.what;
        }
    }
}

// A one-row triangle on a row just outside the screen writes nothing, not
// even into the bytes next to the buffer.
TEST_F(Drawing, OneRowJustOffTheScreenTouchesNothingAroundTheBuffer) {
    struct Guarded {
        std::array<uint8_t, 640> before;
        vgalib::FrameBuffer buffer;
        std::array<uint8_t, 640> after;
    };
    auto guarded = std::make_unique<Guarded>();
    guarded->before.fill(0xA5);
    guarded->buffer.fill(0);
    guarded->after.fill(0xA5);
    std::unique_ptr<vgalib::FrameBuffer> own = std::move(world.back_buffer);
    world.back_buffer.reset(&guarded->buffer);
    const Triangle rows[] = {
        {10, 200, 300, 200, 50, 200}, {0, 200, 319, 200, 160, 200}, {10, -1, 300, -1, 50, -1},
        {-20, 201, 400, 201, 3, 201},
    };
    for (const Triangle& t : rows) fill_triangle_flat(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, 8);
    (void)world.back_buffer.release();
    world.back_buffer = std::move(own);
    for (uint8_t b : guarded->before) ASSERT_EQ(b, 0xA5);
    for (uint8_t b : guarded->after) ASSERT_EQ(b, 0xA5);
    EXPECT_EQ(std::count(guarded->buffer.begin(), guarded->buffer.end(), 8), 0);
}

TEST_F(Drawing, TriangleOffTheScreenDrawsNothing) {
    const Triangle off[] = {
        {10, -30, 100, -1, 50, -90},         // above row 0
        {10, 200, 100, 260, 50, 201},        // below row 199
        {-1, 10, -100, 100, -30, 150},       // left of column 0
        {320, 10, 400, 100, 1000, 150},      // right of column 319
        {320, 50, 500, 50, 900, 50},         // one row, right of the screen
        {-9, 50, -500, 50, -90, 50},         // one row, left of the screen
        {10, -1, 300, -1, 50, -1},           // one row above
        {10, 200, 300, 200, 50, 200},        // one row below
    };
    for (const Triangle& t : off) fill_triangle_flat(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, 8);
    EXPECT_EQ(count(8), 0);
}

TEST_F(Drawing, TriangleCrossingTheEdgesIsCut) {
    struct Case { Triangle t; int x, y; };
    const Case cases[] = {
        {{-100, 50, 50, 20, 50, 80}, 0, 50},         // crosses column 0
        {{400, 50, 250, 20, 250, 80}, 319, 50},      // crosses column 319
        {{100, -100, 50, 30, 150, 30}, 100, 0},      // crosses row 0
        {{100, 300, 50, 170, 150, 170}, 100, 199},   // crosses row 199
        {{-32000, -32000, 32000, 100, -200, 32000}, 160, 100},  // the 16-bit extremes
    };
    for (const Case& c : cases) {
        world.back_buffer->fill(0);
        fill_triangle_flat(c.t.x1, c.t.y1, c.t.x2, c.t.y2, c.t.x3, c.t.y3, 2);
        EXPECT_EQ(pixel(c.x, c.y), 2) << c.t.x1 << "," << c.t.y1;
    }
    // Far beyond the 16-bit range the split wraps: whatever is drawn stays
    // inside the buffer.
    fill_triangle_flat(-1e9f, -1e9f, 1e9f, 5, 3, 2e9f, 2);
    fill_triangle_flat(3e38f, -3e38f, -3e38f, 3e38f, 0, 0, 2);
    // Not numbers at all: nothing drawn, and no endless splitting.
    world.back_buffer->fill(0);
    fill_triangle_flat(NAN, 10, 20, NAN, 30, 40, 2);
    fill_triangle_flat(INFINITY, 10, 20, 30, 30, -INFINITY, 2);
    EXPECT_EQ(count(2), 0);
}

// ---- One cell ---------------------------------------------------------------

// A fixture ground: vertex (i, j) on a skewed lattice well inside the guard box.
void lay_out_grid() {
    for (int i = -1; i <= kMapSize; ++i)
        for (int j = -1; j <= kMapSize; ++j) vertex(i, j) = {float(40 * (j - 3) + 10 * (i - 3)), float(40 * (i - 3))};
}

void set_cell(int row, int col, uint8_t h00, uint8_t h01, uint8_t h10, uint8_t h11) {
    corner_height(0, row, col) = h00;
    corner_height(1, row, col) = h01;
    corner_height(2, row, col) = h10;
    corner_height(3, row, col) = h11;
}

TEST_F(Drawing, CellTopColours) {
    lay_out_grid();
    struct Case { int row, col; uint8_t height; uint8_t colour; };
    const Case cases[] = {
        {4, 4, 0, 15},                       // even cell of height 0
        {4, 5, 0, 19},                       // odd cell
        {4, 4, 10, 25},
        {4, 5, 29, 48},
        {4, 4, 25, 0},                       // all four corners 25: the background colour
    };
    for (const Case& c : cases) {
        world.heights->map = {};
        world.back_buffer->fill(99);
        for (int r = 0; r < kMapSize; ++r)
            for (int col = 0; col < kMapSize; ++col) set_cell(r, col, c.height, c.height, c.height, c.height);
        for (int q = 1; q <= 4; ++q) draw_cell(c.row, c.col, q);
        // The top lies on the parallelogram of the cell's vertices, raised.
        const int x = 40 * (c.col - 3) + 10 * (c.row - 3) + 25, y = 40 * (c.row - 3) + 20 - c.height;
        EXPECT_EQ(pixel(x, y), c.colour) << c.row << "," << c.col << " h" << int(c.height);
        EXPECT_EQ(count(c.colour) + count(99), vgalib::kFrameBytes) << "only the top is drawn";
    }
}

// A top is the two triangles (0,0) (0,1) (1,0) and (0,1) (1,0) (1,1), each
// corner raised by its own height.
TEST_F(Drawing, CellTopIsTwoTrianglesOfItsRaisedCorners) {
    lay_out_grid();
    world.heights->map = {};
    world.back_buffer->fill(99);
    // Cell (4, 4): vertices (50, 40), (90, 40), (60, 80), (100, 80); raised by
    // 0, 4, 8 and 12 to (50, 40), (90, 36), (60, 72), (100, 68).
    set_cell(4, 4, 0, 4, 8, 12);
    draw_cell(4, 4, 1);
    struct Case { int x, y; uint8_t colour; const char* where; };
    const Case cases[] = {
        {67, 49, 15, "inside the first triangle"},
        {56, 50, 15, "first triangle only"},
        {83, 59, 15, "inside the second triangle"},
        {92, 50, 15, "second triangle only, by the edge (0,1)-(1,1)"},
        {97, 66, 15, "near corner (1,1)"},
        {92, 40, 99, "right of corner (0,1)"},
        {62, 78, 99, "under corner (1,0) at ground level"},
        {98, 76, 99, "under corner (1,1) at ground level"},
        {50, 75, 99, "left of the top"},
    };
    for (const Case& c : cases) EXPECT_EQ(pixel(c.x, c.y), c.colour) << c.where;
    EXPECT_EQ(count(50) + count(51), 0) << "lower neighbours: no walls";
}

// Every vertex on screen row 100: tops shrink to one row, walls stand clear.
void lay_out_line() {
    for (int i = -1; i <= kMapSize; ++i)
        for (int j = -1; j <= kMapSize; ++j) vertex(i, j) = {float(40 * (j - 3) + 15 * (i - 3)), 100.0f};
}

TEST_F(Drawing, CellWallsRiseToTallerNeighbours) {
    lay_out_line();
    // Quadrant 1, cell (4, 4): corners A (5, 5), B (5, 4), C (4, 4), D (4, 5).
    // Edge BC faces the neighbour (4, 3) and is colour 50; AB faces (5, 4)
    // and CD faces (3, 4), both colour 51.
    struct Case { const char* what; int nrow, ncol; std::array<uint8_t, 4> n; uint8_t colour; bool drawn; };
    const Case cases[] = {
        {"taller at X only", 4, 3, {0, 0, 0, 20}, 50, true},      // B is its corner (1, 1)
        {"taller at Y only", 4, 3, {0, 20, 0, 0}, 50, true},      // C is its corner (0, 1)
        {"taller at both", 4, 3, {0, 20, 0, 20}, 50, true},
        {"equal", 4, 3, {0, 0, 0, 0}, 50, false},
        {"lower", 4, 3, {0, 0, 0, 0}, 50, false},
        {"taller across AB", 5, 4, {20, 20, 0, 0}, 51, true},
        {"taller across CD", 3, 4, {0, 0, 20, 20}, 51, true},
        {"taller on the camera's side", 4, 5, {20, 20, 20, 20}, 51, false},
    };
    std::vector<int> pixels;
    for (const Case& c : cases) {
        world.heights->map = {};
        world.back_buffer->fill(0);
        if (std::string(c.what) == "lower") set_cell(4, 4, 5, 5, 5, 5);
        set_cell(c.nrow, c.ncol, c.n[0], c.n[1], c.n[2], c.n[3]);
        draw_cell(4, 4, 1);
        EXPECT_EQ(count(c.colour) > 0, c.drawn) << c.what;
        EXPECT_EQ(count(uint8_t(101 - c.colour)), 0) << c.what << ": one wall colour only";
        pixels.push_back(count(c.colour));
    }
    // Taller at one end draws one triangle, at both ends two.
    EXPECT_LT(pixels[0], pixels[2]);
    EXPECT_LT(pixels[1], pixels[2]);
}

TEST_F(Drawing, CellFacesStartingOutOfViewAreSkipped) {
    lay_out_grid();
    world.heights->map = {};
    set_cell(4, 3, 20, 20, 20, 20);           // a wall on edge BC of (4, 4) in quadrant 1
    vertex(5, 4) = {-200, -200};             // B, the wall's first corner: skipped
    draw_cell(4, 4, 1);
    EXPECT_EQ(count(50), 0);
    EXPECT_GT(count(15), 0) << "the top starts at vertex (4, 4), still in view";

    world.back_buffer->fill(0);
    lay_out_grid();
    vertex(4, 4) = {-200, -200};             // the top's first corner
    draw_cell(4, 4, 1);
    EXPECT_EQ(count(15), 0);
    EXPECT_GT(count(50), 0);
}

TEST_F(Drawing, CellsOnTheMapEdgeSeeFlatGroundBeyond) {
    lay_out_grid();
    for (int r = 0; r < kMapSize; ++r)
        for (int col = 0; col < kMapSize; ++col) set_cell(r, col, 10, 10, 10, 10);
    const std::pair<int, int> edge_cells[] = {{0, 0}, {0, 149}, {149, 0}, {149, 149}, {0, 70}, {149, 70}};
    for (auto [row, col] : edge_cells)
        for (int q = 1; q <= 4; ++q) draw_cell(row, col, q);
    EXPECT_EQ(count(50) + count(51), 0);
}

// ---- The whole frame --------------------------------------------------------

std::vector<std::array<int, 3>> drawn;
void record(int row, int col, int q) { drawn.push_back({row, col, q}); }

TEST_F(Drawing, EveryWindowCellOnceInPainterOrder) {
    world.heights->map = {};
    struct Case { float camx, camz, yaw; int q; int tlo, thi, rlo, rhi; };
    const Case cases[] = {
        {0, 0, 0.0f, 1, 57, 93, 54, 81},             // the start
        {0, 0, 1.6f, 2, 68, 95, 57, 93},
        {0, 0, 3.0f, 3, 57, 93, 68, 95},
        {0, 0, 4.7f, 4, 54, 81, 57, 93},
        {70, -74, 0.0f, 1, 131, 149, 0, 11},         // against two edges
        {-80, 0, 0.0f, 1, 57, 93, 134, 149},         // camera cell beyond the last column
        {80, 0, 3.0f, 3, 57, 93, 0, 16},             // camera cell before the first column
        {0, 80, 4.7f, 4, 0, 2, 57, 93},              // camera cell above the first row
        {0, -80, 1.6f, 2, 148, 149, 57, 93},         // and below the last
        {-300, 0, 0.0f, 1, 0, -1, 0, -1},            // far off: nothing
        {0, 100, 0.0f, 1, 0, -1, 0, -1},
        {1e9f, -1e9f, 0.0f, 1, 0, -1, 0, -1},
    };
    for (const Case& c : cases) {
        lay_out_grid();
        drawn.clear();
        draw_world(CameraState{c.camx, c.camz, c.yaw, 0.44f}, c.q, record);
        const std::string where = std::to_string(c.camx) + "," + std::to_string(c.camz) + " q" + std::to_string(c.q);
        // Exactly the window, each cell once.
        std::set<std::pair<int, int>> cells;
        for (auto [row, col, q] : drawn) {
            EXPECT_EQ(q, c.q);
            EXPECT_TRUE(row >= c.tlo && row <= c.thi && col >= c.rlo && col <= c.rhi) << where;
            cells.insert({row, col});
        }
        const size_t expected = c.thi < c.tlo ? 0 : size_t((c.thi - c.tlo + 1) * (c.rhi - c.rlo + 1));
        EXPECT_EQ(drawn.size(), expected) << where;
        EXPECT_EQ(cells.size(), expected) << where;
        if (drawn.empty()) continue;
        // Outer lines from the far side toward the camera; within each, the
        // inner line from both ends toward one split line that comes last.
        const bool by_column = c.q == 1 || c.q == 3;
        const int outer_step = c.q == 1 || c.q == 4 ? 1 : -1;
        const int low = by_column ? c.tlo : c.rlo, high = by_column ? c.thi : c.rhi;
        const size_t line = size_t(high - low + 1);
        int split = -1;
        for (size_t n = 0; n < drawn.size(); n += line) {
            const int outer = by_column ? drawn[n][1] : drawn[n][0];
            if (n > 0) {
                EXPECT_EQ(outer - (by_column ? drawn[n - 1][1] : drawn[n - 1][0]), outer_step) << where;
            }
            std::vector<int> inner;
            for (size_t k = n; k < n + line; ++k) {
                EXPECT_EQ(by_column ? drawn[k][1] : drawn[k][0], outer) << where;
                inner.push_back(by_column ? drawn[k][0] : drawn[k][1]);
            }
            if (split < 0) split = inner.back();
            EXPECT_EQ(inner.back(), split) << where;
            size_t k = 0;
            for (int v = low; v < split; ++v, ++k) EXPECT_EQ(inner[k], v) << where;
            for (int v = high; v >= split; --v, ++k) EXPECT_EQ(inner[k], v) << where;
        }
    }
}

// The split: by quadrant, the first place where two neighbouring vertex
// lines cross on screen, scanned over the window.
int split_as_scanned(int q, int r, int t, const Window& w) {
    int split = -1;
    switch (q) {
    case 1:
        for (int k = w.tlo; k <= w.thi && split < 0; ++k)
            if (vertex(k, r - 1).sx > vertex(k, r).sx) split = k - 1;
        return std::clamp(split, int(w.tlo), int(w.thi));
    case 2:
        for (int k = w.rhi; k >= w.rlo && split < 0; --k)
            if (vertex(t, k).sx > vertex(t + 1, k).sx) split = k;
        return std::clamp(split, int(w.rlo), int(w.rhi));
    case 3:
        for (int k = w.thi; k >= w.tlo && split < 0; --k)
            if (vertex(k, r + 1).sx > vertex(k, r).sx) split = k;
        return std::clamp(split, int(w.tlo), int(w.thi));
    default:
        for (int k = w.rlo; k <= w.rhi && split < 0; ++k)
            if (vertex(t, k).sx > vertex(t - 1, k).sx) split = k - 1;
        return std::clamp(split, int(w.rlo), int(w.rhi));
    }
}

TEST_F(Drawing, SplitLineFallsWhereTheVertexLinesCross) {
    world.heights->map = {};
    // At the start position every quadrant's scan finds a crossing near the
    // camera's cell (column 72 and row 75 at yaw 0).
    struct Case { float yaw; int q, r, t; };
    const Case cases[] = {{0.0f, 1, 72, 75}, {1.6f, 2, 75, 77}, {3.0f, 3, 77, 75}, {4.7f, 4, 75, 72}};
    for (const Case& c : cases) {
        drawn.clear();
        draw_world(CameraState{0, 0, c.yaw, 0.44f}, c.q, record);
        const Window w = world.window;
        const bool by_column = c.q == 1 || c.q == 3;
        const int low = by_column ? w.tlo : w.rlo;
        const int split = split_as_scanned(c.q, c.r, c.t, w);
        EXPECT_GT(split, low) << "q" << c.q << ": the scan finds a crossing";
        // The last cell of every outer line lies on the split line.
        const size_t line = size_t(by_column ? w.thi - w.tlo + 1 : w.rhi - w.rlo + 1);
        ASSERT_FALSE(drawn.empty());
        for (size_t n = line - 1; n < drawn.size(); n += line)
            EXPECT_EQ(by_column ? drawn[n][0] : drawn[n][1], split) << "q" << c.q << " cell " << n;
    }
}

TEST_F(Drawing, TheVertexLineBeyondTheWindowIsProjected) {
    world.heights->map = {};
    const ProjectedVertex stale{12345.0f, 12345.0f};
    world.grid->vertex.fill(stale);
    draw_world(CameraState{0, 0, 0, 0.44f}, 1);
    const Window w = world.window;                     // rows 57..93, columns 54..81
    ASSERT_EQ(w.tlo, 57);
    ASSERT_EQ(w.rhi, 81);
    auto fresh = [&](int i, int j) { return vertex(i, j).sx != stale.sx || vertex(i, j).sy != stale.sy; };
    for (int j = w.rlo - 1; j <= w.rhi + 1; ++j) {
        EXPECT_TRUE(fresh(w.tlo - 1, j)) << j;
        EXPECT_TRUE(fresh(w.thi + 1, j)) << j;
        EXPECT_FALSE(fresh(w.tlo - 2, j)) << j;
        EXPECT_FALSE(fresh(w.thi + 2, j)) << j;
    }
    for (int i = w.tlo - 1; i <= w.thi + 1; ++i) {
        EXPECT_TRUE(fresh(i, w.rlo - 1)) << i;
        EXPECT_TRUE(fresh(i, w.rhi + 1)) << i;
        EXPECT_FALSE(fresh(i, w.rlo - 2)) << i;
        EXPECT_FALSE(fresh(i, w.rhi + 2)) << i;
    }
}

TEST_F(Drawing, StartViewProjectsTheGroundAheadIntoTheLowerScreen) {
    world.heights->map = {};
    draw_world(CameraState{0, 0, 0, 0.44f}, 1);
    // Flat ground at height 0: every pixel drawn is a top colour (15 or 19),
    // and the bottom row of the screen is covered.
    EXPECT_EQ(count(15) + count(19) + count(0), vgalib::kFrameBytes);
    EXPECT_GT(count(15), 1000);
    EXPECT_NE(pixel(160, 199), 0);
}

}  // namespace
