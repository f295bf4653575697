#include "fast_trace.h"

#include "viewer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace fast_trace {

using raycast::camera;
using raycast::mesh;
using raycast::Vec3;
using viewer::view;

namespace {

// ---------------------------------------------------------------------------
// The pool: threads started once, each frame's tiles handed out one at a
// time from a shared ticket, so a thread that is slow to start or is held up
// leaves its share to the others instead of making them wait.

void pause_briefly() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

struct Pool {
    std::vector<std::thread> threads;
    std::mutex mutex;
    std::condition_variable wake;
    std::atomic<uint32_t> generation{0};   // one step per batch of work
    std::atomic<int> sleepers{0};
    // The batch's item count (high half) and the next item to take (low
    // half): a thread still looking at the last batch cannot take an item
    // of the next one unless it is a valid one, seen with its work.
    std::atomic<uint64_t> ticket{0};
    std::atomic<int> done{0};
    void (*work)(int item) = nullptr;
    std::atomic<bool> stop{false};

    Pool() {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 1; i < cores; ++i) threads.emplace_back([this] { serve(); });
    }
    ~Pool() {
        stop = true;
        { std::lock_guard<std::mutex> hold(mutex); }
        wake.notify_all();
        for (std::thread& t : threads) t.join();
    }

    void take_items() {
        for (;;) {
            const uint64_t t = ticket.fetch_add(1, std::memory_order_acq_rel);
            const uint32_t item = uint32_t(t), items = uint32_t(t >> 32);
            if (item >= items) return;
            work(int(item));
            done.fetch_add(1, std::memory_order_release);
        }
    }

    void serve() {
        // Between frames a thread spins a little while (the next frame
        // follows at once when nothing else waits), then sleeps.
        constexpr auto kSpin = std::chrono::microseconds(100);
        uint32_t seen = 0;
        while (!stop) {
            const auto since = std::chrono::steady_clock::now();
            for (int n = 1; generation.load() == seen && !stop; ++n) {
                pause_briefly();
                if (n % 256 == 0 && std::chrono::steady_clock::now() - since > kSpin) {
                    std::unique_lock<std::mutex> hold(mutex);
                    ++sleepers;
                    wake.wait(hold, [&] { return generation.load() != seen || stop; });
                    --sleepers;
                }
            }
            seen = generation.load();
            take_items();
        }
    }

    // Runs work(0) .. work(items - 1) on the pool and this thread.
    void run(int items, void (*batch)(int item)) {
        if (threads.empty() || items <= 1) {
            for (int i = 0; i < items; ++i) batch(i);
            return;
        }
        work = batch;
        done.store(0);
        ticket.store(uint64_t(uint32_t(items)) << 32, std::memory_order_release);
        generation.fetch_add(1);
        if (sleepers.load() > 0) {
            { std::lock_guard<std::mutex> hold(mutex); }
            wake.notify_all();
        }
        take_items();
        while (done.load(std::memory_order_acquire) < items) pause_briefly();
    }
};

Pool& pool() {
    static Pool the_pool;
    return the_pool;
}

// ---------------------------------------------------------------------------
// A frame's triangles as the tiles use them.

constexpr int kTile = 8;                 // pixels a side; a tile row is one vector

struct Packed {
    float nx, ny, nz, eye_term;
    float slope[3], intercept[3], side[3];
    uint8_t axis;
    int number;
    // The hit bound seen from the eye: the unit direction to its centre and
    // the half-angle it fills (cosine, sine, angle), or `always` when no
    // bound could be made (the triangle is tested by every ray).
    bool always;
    double wx, wy, wz, cos_g, sin_g, g;
    // The planes through the eye and each edge of the region the hit points
    // lie near (unit normals, inward), and the angle beta by which a ray
    // through a hit point may stray outside them: a tile all of whose rays
    // lie more than beta outside one of them meets nothing of the triangle.
    int planes;
    double plane_n[7][3], cos_b, sin_b, b;
};

struct Frame {
    Trace trace;
    ResultPut put;
    viewer::PixelMapping mapping;
    Vec3 eye;
    float near_limit;
    bool culled;                         // only when no skipped triangle can be chosen
    int count;                           // triangles in `packed`
    Packed packed[raycast::kMaxTriangles];
    int tiles_x;
};
Frame frame;

void sign_edge(int t, int e, float& slope, float& intercept, float& side) {
    const raycast::EdgeLine& line = raycast::edge[t][e];
    slope = line.slope;
    intercept = line.intercept;
    side = line.side;
}

bool finite(double x) { return std::isfinite(x); }

struct Point2 {
    double u, v;
};

// Keeps the part of the convex polygon `in` where sigma (m u + b - v) + tol
// is not negative.
int clip(const Point2* in, int n, double m, double b, double sigma, double tol, Point2* out) {
    const auto f = [&](const Point2& p) { return sigma * (m * p.u + b - p.v) + tol; };
    int k = 0;
    for (int i = 0; i < n; ++i) {
        const Point2& a = in[i];
        const Point2& c = in[(i + 1) % n];
        const double fa = f(a), fc = f(c);
        if (fa >= 0) out[k++] = a;
        if ((fa >= 0) != (fc >= 0)) {
            const double s = fa / (fa - fc);
            out[k++] = Point2{a.u + s * (c.u - a.u), a.v + s * (c.v - a.v)};
        }
    }
    return k;
}

// A sphere about every point a hit inside triangle t can be computed at.
// The inside test looks only at the hit point's (u, v): the points it can
// accept lie in the triangle its three edge lines make, widened by the
// rounding of the test (a relative 1e-6, some five times what single
// precision can lose).  A hit point lies on the ray within rounding of the
// triangle's plane; the box over that (u, v) region and the plane across
// it, widened by a margin far above the rounding of the hit point, holds
// every such point.  False when no such bound can be made: the lines are
// not finite or make no small closed region, or a side is 0.
constexpr double kSlack = 1e-6;          // radians added to every angle compared

struct Region {
    double centre[3], radius;
    int corners;                         // the region's corners in space, on the plane
    double corner[7][3];
    double reach;                        // how far from them a hit point may lie
};

bool hit_bound(const Packed& p, int t, Region& region) {
    const raycast::TrianglePlane& plane = raycast::plane[t];
    const double n[3] = {p.nx, p.ny, p.nz};
    if (!finite(n[0]) || !finite(n[1]) || !finite(n[2]) || !finite(plane.plane_d)) return false;
    double sigma[3];
    for (int e = 0; e < 3; ++e) {
        if (!finite(p.slope[e]) || !finite(p.intercept[e]) || !finite(p.side[e]) || p.side[e] == 0) return false;
        sigma[e] = p.side[e] > 0 ? 1 : -1;
    }
    // The (u, v, w) axes of the triangle's pair: w is the one left over.
    int iu, iv, iw;
    if (p.axis == 1) { iu = 2; iv = 1; iw = 0; }
    else if (p.axis == 2) { iu = 0; iv = 2; iw = 1; }
    else { iu = 0; iv = 1; iw = 2; }
    if (!(std::fabs(n[iw]) >= 0.5)) return false;
    double reach = 1;
    const int corners[3] = {mesh.corner_a[t], mesh.corner_b[t], mesh.corner_c[t]};
    for (int c : corners) {
        const double q[3] = {mesh.vx[c], mesh.vy[c], mesh.vz[c]};
        reach = std::max({reach, std::fabs(q[iu]), std::fabs(q[iv])});
    }
    if (!finite(reach)) return false;
    const double big = 16 * reach;
    Point2 a[8] = {{-big, -big}, {big, -big}, {big, big}, {-big, big}}, b[8];
    int count = 4;
    for (int e = 0; e < 3; ++e) {
        const double m = p.slope[e], k = p.intercept[e];
        const double tol = 1e-6 * (std::fabs(m) * big + std::fabs(k) + big) + 1e-30;
        count = clip(a, count, m, k, sigma[e], tol, b);
        std::copy(b, b + count, a);
        if (count == 0) return false;
    }
    double u0 = a[0].u, u1 = a[0].u, v0 = a[0].v, v1 = a[0].v;
    for (int i = 1; i < count; ++i) {
        u0 = std::min(u0, a[i].u);
        u1 = std::max(u1, a[i].u);
        v0 = std::min(v0, a[i].v);
        v1 = std::max(v1, a[i].v);
    }
    // A region that reaches the edge of the square may run on beyond it.
    if (std::max({-u0, u1, -v0, v1}) >= big * (1 - 1e-9)) return false;
    const Vec3 eye = frame.eye;
    const double scale = std::max({double(std::fabs(eye.x)), double(std::fabs(eye.y)), double(std::fabs(eye.z)),
                                   std::fabs(double(plane.plane_d)), double(frame.trace.far_limit), big});
    const double margin = 1e-5 * scale;
    u0 -= margin;
    u1 += margin;
    v0 -= margin;
    v1 += margin;
    double w0 = HUGE_VAL, w1 = -HUGE_VAL;
    for (double u : {u0, u1})
        for (double v : {v0, v1}) {
            const double w = -(n[iu] * u + n[iv] * v + plane.plane_d) / n[iw];
            w0 = std::min(w0, w);
            w1 = std::max(w1, w);
        }
    w0 -= 10 * margin / std::fabs(n[iw]);
    w1 += 10 * margin / std::fabs(n[iw]);
    double low[3], high[3];
    low[iu] = u0, high[iu] = u1, low[iv] = v0, high[iv] = v1, low[iw] = w0, high[iw] = w1;
    for (int k = 0; k < 3; ++k) region.centre[k] = (low[k] + high[k]) / 2;
    region.radius = std::sqrt((high[0] - low[0]) * (high[0] - low[0]) + (high[1] - low[1]) * (high[1] - low[1]) +
                              (high[2] - low[2]) * (high[2] - low[2])) / 2 * (1 + 1e-9) + margin;
    // The region's corners lifted onto the plane; a hit point lies within
    // some 24 margins of the polygon they make (its (u, v) within a margin
    // of the region, its w within ten margins over |n_w| of the plane).
    region.corners = count;
    for (int i = 0; i < count; ++i) {
        region.corner[i][iu] = a[i].u;
        region.corner[i][iv] = a[i].v;
        region.corner[i][iw] = -(n[iu] * a[i].u + n[iv] * a[i].v + plane.plane_d) / n[iw];
    }
    region.reach = 30 * margin;
    return finite(region.centre[0]) && finite(region.centre[1]) && finite(region.centre[2]) &&
           finite(region.radius);
}

// The inward planes through the eye and the region's edges, or none when
// the eye lies too near the region's plane or an edge for them to hold.
void edge_planes(Packed& p, const Region& region, double nearest) {
    p.planes = 0;
    if (!(nearest > 2 * region.reach)) return;
    const Vec3 eye = frame.eye;
    const double e[3] = {eye.x, eye.y, eye.z};
    double middle[3] = {0, 0, 0};
    for (int i = 0; i < region.corners; ++i)
        for (int k = 0; k < 3; ++k) middle[k] += (region.corner[i][k] - e[k]) / region.corners;
    for (int i = 0; i < region.corners; ++i) {
        const double* c0 = region.corner[i];
        const double* c1 = region.corner[(i + 1) % region.corners];
        const double a[3] = {c0[0] - e[0], c0[1] - e[1], c0[2] - e[2]};
        const double b[3] = {c1[0] - e[0], c1[1] - e[1], c1[2] - e[2]};
        double n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
        const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        const double side = n[0] * middle[0] + n[1] * middle[1] + n[2] * middle[2];
        // An edge seen end on, or a region seen edge on: no planes.
        if (!finite(length) || !(length > 1e-9 * (a[0] * a[0] + a[1] * a[1] + a[2] * a[2])) ||
            !(std::fabs(side) > 1e-6 * length * std::sqrt(middle[0] * middle[0] + middle[1] * middle[1] +
                                                          middle[2] * middle[2]))) {
            p.planes = 0;
            return;
        }
        const double sign = side > 0 ? 1 : -1;
        for (int k = 0; k < 3; ++k) p.plane_n[p.planes][k] = sign * n[k] / length;
        ++p.planes;
    }
    p.b = std::asin(std::min(1.0, region.reach / nearest)) + kSlack;
    p.cos_b = std::cos(p.b);
    p.sin_b = std::sin(p.b);
}

// Fills the packed triangles of the frame; with culling, drops those whose
// bound lies wholly at or beyond the far limit, and sizes every bound as
// the eye sees it.
void pack_frame() {
    const int count = std::min<int>(mesh.triangle_count, frame.trace.capacity);
    const EdgeSource edges = frame.trace.edges ? frame.trace.edges : sign_edge;
    const Vec3 eye = frame.eye;
    frame.count = 0;
    for (int t = 1; t <= count; ++t) {
        Packed& p = frame.packed[frame.count];
        const raycast::TrianglePlane& plane = raycast::plane[t];
        p.nx = plane.nx;
        p.ny = plane.ny;
        p.nz = plane.nz;
        p.eye_term = raycast::plane_eye_term(t);
        p.axis = plane.axis;
        p.number = t;
        for (int e = 0; e < 3; ++e) edges(t, e + 1, p.slope[e], p.intercept[e], p.side[e]);
        p.always = true;
        if (frame.culled) {
            Region region;
            p.planes = 0;
            if (hit_bound(p, t, region)) {
                const double radius = region.radius;
                const double dx = region.centre[0] - eye.x, dy = region.centre[1] - eye.y,
                             dz = region.centre[2] - eye.z;
                const double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
                // |r| is 1 within rounding, so a hit's distance along the ray
                // is within 1e-6 of its distance in space.
                if (distance - radius >= double(frame.trace.far_limit) * (1 + 1e-5) + 1e-9) continue;
                if (distance > radius * (1 + 1e-9) + 1e-9) {
                    p.always = false;
                    p.wx = dx / distance;
                    p.wy = dy / distance;
                    p.wz = dz / distance;
                    p.g = std::asin(std::min(1.0, radius / distance)) + kSlack;
                    p.cos_g = std::cos(p.g);
                    p.sin_g = std::sin(p.g);
                    edge_planes(p, region, distance - radius);
                }
            }
        }
        ++frame.count;
    }
}

// ---------------------------------------------------------------------------
// Eight rays at once.  Every lane runs the plain trace's operations in its
// order and precision (no fused multiply-add: the build keeps products and
// sums apart), so it gives the plain trace's result for its pixel.

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

typedef float F8 __attribute__((vector_size(32)));
typedef int32_t I8 __attribute__((vector_size(32)));

}  // namespace
}  // namespace fast_trace

template <>
struct raycast::LaneOps<fast_trace::F8> {
    using F8 = fast_trace::F8;
    // Correctly rounded, as the single square root is.
    static inline __attribute__((always_inline)) F8 square_root(F8 x) {
#if defined(__SSE__)
        typedef float F4 __attribute__((vector_size(16)));
        F4 half[2];
        std::memcpy(half, &x, sizeof half);
        half[0] = __builtin_ia32_sqrtps(half[0]);
        half[1] = __builtin_ia32_sqrtps(half[1]);
        std::memcpy(&x, half, sizeof half);
        return x;
#else
        F8 root;
        for (int i = 0; i < 8; ++i) root[i] = std::sqrt(x[i]);
        return root;
#endif
    }
    static inline __attribute__((always_inline)) F8 guard_length(F8 length) {
        return length == 0.0f ? F8{} + 0.0001f : length;
    }
};

namespace fast_trace {
namespace {

inline __attribute__((always_inline)) F8 splat(float x) { return F8{} + x; }

inline __attribute__((always_inline)) bool any(I8 m) {
    uint64_t w[4];
    std::memcpy(w, &m, sizeof w);
    return (w[0] | w[1] | w[2] | w[3]) != 0;
}

struct Rays {
    F8 x, y, z;
};

struct RowResult {
    I8 best, count;
    F8 first_x, first_y, first_z, second_x, second_y, second_z;
};

template <Sides S>
inline __attribute__((always_inline)) I8 inside(const Packed& p, F8 qx, F8 qy, F8 qz) {
    F8 u, v;
    if (p.axis == 1) { u = qz; v = qy; }
    else if (p.axis == 2) { u = qx; v = qz; }
    else { u = qx; v = qy; }
    const F8 zero = F8{};
    I8 pass = ~I8{};
    for (int e = 0; e < 3; ++e) {
        const F8 s = p.slope[e] * u + p.intercept[e] - v;
        if constexpr (S == Sides::sign) {
            const I8 positive = s > zero;
            pass &= p.side[e] > 0 ? positive : ~positive;
        } else {
            pass &= s * p.side[e] > zero;
        }
    }
    return pass;
}

template <Search K, Sides S>
inline __attribute__((always_inline)) void search_row(const Rays& r, const Packed* const* list, int n,
                                                      RowResult& out) {
    const F8 near_limit = splat(frame.near_limit), far_limit = splat(frame.trace.far_limit);
    const F8 ex = splat(frame.eye.x), ey = splat(frame.eye.y), ez = splat(frame.eye.z);
    const F8 zero = F8{}, one = splat(1.0f);
    F8 best_distance = far_limit;
    I8 best = I8{}, count = I8{};
    F8 fx = zero, fy = zero, fz = zero, sx = zero, sy = zero, sz = zero;
    for (int k = 0; k < n; ++k) {
        const Packed& p = *list[k];
        const F8 den = p.nx * r.x + p.ny * r.y + p.nz * r.z;
        const I8 nonzero = den != zero;
        const F8 d = p.eye_term / (nonzero ? den : one);
        const I8 in_range = nonzero & (near_limit < d) & (d < far_limit);
        if constexpr (K == Search::nearest) {
            F8 distance = nonzero ? d : zero;
            if (any(in_range)) {
                const F8 qx = ex + d * r.x, qy = ey + d * r.y, qz = ez + d * r.z;
                distance = (in_range & ~inside<S>(p, qx, qy, qz)) ? zero : distance;
            }
            const I8 nearer = (distance > near_limit) & (distance < best_distance);
            best_distance = nearer ? distance : best_distance;
            best = nearer ? I8{} + p.number : best;
        } else {
            if (!any(in_range)) continue;
            const F8 qx = ex + d * r.x, qy = ey + d * r.y, qz = ez + d * r.z;
            const I8 hit = in_range & inside<S>(p, qx, qy, qz);
            count -= hit;                // a true lane is -1
            const I8 first = hit & (count == 1), second = hit & (count == 2);
            fx = first ? qx : fx;
            fy = first ? qy : fy;
            fz = first ? qz : fz;
            sx = second ? qx : sx;
            sy = second ? qy : sy;
            sz = second ? qz : sz;
        }
    }
    out.best = best;
    out.count = count;
    out.first_x = fx, out.first_y = fy, out.first_z = fz;
    out.second_x = sx, out.second_y = sy, out.second_z = sz;
}

// One tile: its rays (eight pixels of a row at a time, mapped as the plain
// path maps them), the triangles whose bounds they can meet, the search.
template <Search K, Sides S>
inline __attribute__((always_inline)) void trace_tile(int item) {
    const int x0 = 1 + item % frame.tiles_x * kTile, y0 = 1 + item / frame.tiles_x * kTile;
    const int width = std::min(kTile, view.window_width - x0 + 1), height = std::min(kTile, view.window_height - y0 + 1);
    Rays rays[kTile];
    I8 columns;                          // lanes beyond the window repeat its last pixel
    for (int i = 0; i < kTile; ++i) columns[i] = x0 + std::min(i, width - 1) - view.half_width;
    const F8 u = __builtin_convertvector(columns, F8) / float(view.half_width);
    for (int j = 0; j < height; ++j) {
        const float v = float(y0 + j - view.half_height) / float(view.half_height);
        F8 px, py, pz;
        viewer::map_point(frame.mapping, u, splat(v), px, py, pz);
        raycast::unit_ray(px, py, pz, rays[j].x, rays[j].y, rays[j].z);
    }
    const Packed* list[raycast::kMaxTriangles];
    int n = 0;
    bool cone = frame.culled;
    double ax = 0, ay = 0, az = 0, cos_a = 0, sin_a = 0, a = 0;
    if (cone) {
        // The cone about the tile's mean direction that holds all its rays.
        // Each ray is of unit length within rounding (else no cone), so its
        // cosine with the axis is its dot product within 1e-5.
        for (int j = 0; j < height; ++j)
            for (int i = 0; i < width; ++i) {
                ax += rays[j].x[i];
                ay += rays[j].y[i];
                az += rays[j].z[i];
            }
        const double length = std::sqrt(ax * ax + ay * ay + az * az);
        ax /= length, ay /= length, az /= length;
        double least = 1;
        bool unit = true;
        for (int j = 0; j < height; ++j)
            for (int i = 0; i < width; ++i) {
                const double x = rays[j].x[i], y = rays[j].y[i], z = rays[j].z[i];
                const double square = x * x + y * y + z * z;
                unit = unit && square > 1 - 1e-5 && square < 1 + 1e-5;
                least = std::min(least, ax * x + ay * y + az * z);
            }
        a = std::acos(std::clamp(least - 1e-5, -1.0, 1.0)) + kSlack;
        cone = unit && std::isfinite(a) && length > 0 && a < M_PI / 2;
        cos_a = std::cos(a);
        sin_a = std::sin(a);
    }
    for (int k = 0; k < frame.count; ++k) {
        const Packed& p = frame.packed[k];
        if (cone && !p.always && a + p.g < M_PI &&
            ax * p.wx + ay * p.wy + az * p.wz < cos_a * p.cos_g - sin_a * p.sin_g)
            continue;                    // no ray of the tile comes near it
        if (cone && p.planes > 0 && a + p.b < M_PI / 2) {
            // Every ray more than beta outside one edge plane: the axis lies
            // more than a right angle plus alpha plus beta from its normal.
            const double outside = -(sin_a * p.cos_b + cos_a * p.sin_b);
            bool apart = false;
            for (int i = 0; i < p.planes && !apart; ++i)
                apart = ax * p.plane_n[i][0] + ay * p.plane_n[i][1] + az * p.plane_n[i][2] < outside;
            if (apart) continue;
        }
        list[n++] = &p;
    }
    RayResult result{};
    for (int j = 0; j < height; ++j) {
        RowResult row;
        if (n > 0) {
            search_row<K, S>(rays[j], list, n, row);
        } else {                         // nothing to meet: no hit on any ray
            row.best = row.count = I8{};
            row.first_x = row.first_y = row.first_z = row.second_x = row.second_y = row.second_z = F8{};
        }
        for (int i = 0; i < width; ++i) {
            result.best = row.best[i];
            if constexpr (K == Search::two_hits) {
                result.hits.count = row.count[i];
                result.hits.first = Vec3{row.first_x[i], row.first_y[i], row.first_z[i]};
                result.hits.second = Vec3{row.second_x[i], row.second_y[i], row.second_z[i]};
                result.hits.direction = Vec3{rays[j].x[i], rays[j].y[i], rays[j].z[i]};
            }
            frame.put(viewer::pixel_offset(x0 + i, y0 + j), result);
        }
    }
}

using TileWork = void (*)(int item);

#define TILE_WORK(suffix, target)                                                           \
    target void nearest_sign_##suffix(int item) { trace_tile<Search::nearest, Sides::sign>(item); }   \
    target void nearest_real_##suffix(int item) { trace_tile<Search::nearest, Sides::real>(item); }   \
    target void hits_sign_##suffix(int item) { trace_tile<Search::two_hits, Sides::sign>(item); }     \
    target void hits_real_##suffix(int item) { trace_tile<Search::two_hits, Sides::real>(item); }

TILE_WORK(plain, )
#if defined(__x86_64__) || defined(__i386__)
TILE_WORK(avx2, __attribute__((target("avx2"))))
#endif

#pragma GCC diagnostic pop

// The tile work for this trace, with AVX2 where the processor has it.
TileWork tile_work(Search k, Sides s) {
#if defined(__x86_64__) || defined(__i386__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2 && use_avx2) {
        if (k == Search::nearest) return s == Sides::sign ? nearest_sign_avx2 : nearest_real_avx2;
        return s == Sides::sign ? hits_sign_avx2 : hits_real_avx2;
    }
#endif
    if (k == Search::nearest) return s == Sides::sign ? nearest_sign_plain : nearest_real_plain;
    return s == Sides::sign ? hits_sign_plain : hits_real_plain;
}

}  // namespace

bool use_avx2 = true;

int pool_threads() { return int(pool().threads.size()) + 1; }

void draw_window(const Trace& trace, ResultPut put) {
    if (view.window_width <= 0 || view.window_height <= 0) return;
    frame.trace = trace;
    frame.put = put;
    frame.mapping = viewer::frame_mapping();
    frame.eye = camera.eye;
    frame.near_limit = camera.screen_distance;
    // A triangle the ray misses gets distance 0, which only a screen plane
    // behind the eye lets count: then every triangle is tested.
    frame.culled = camera.screen_distance >= 0;
    pack_frame();
    frame.tiles_x = (view.window_width + kTile - 1) / kTile;
    const int tiles_y = (view.window_height + kTile - 1) / kTile;
    pool().run(frame.tiles_x * tiles_y, tile_work(trace.search, trace.sides));
}

}  // namespace fast_trace
