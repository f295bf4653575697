// The viewers' geometry worked out again in double precision, from the
// rules the viewers follow, so that a test can tell what a window pixel must
// show.  A pixel whose ray passes within a hair of an edge, a limit or a
// rounding boundary is left out (`sure` false): there the single-precision
// picture may go either way.
#pragma once

#include <cmath>

namespace reference {

struct V {
    double x, y, z;
};
inline V operator+(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V operator-(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V operator*(double k, V a) { return {k * a.x, k * a.y, k * a.z}; }
inline double dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V cross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline V unit(V a) { return (1 / std::sqrt(dot(a, a))) * a; }

// The viewers' rotation: about X by a, then Y by b, then Z by c, and x and
// y change sign.
inline V rotate(double a, double b, double c, V p) {
    const double y1 = p.y * std::cos(a) - p.z * std::sin(a), z1 = p.z * std::cos(a) + p.y * std::sin(a);
    const double x2 = p.x * std::cos(b) + z1 * std::sin(b), z2 = z1 * std::cos(b) - p.x * std::sin(b);
    const double x3 = x2 * std::cos(c) - y1 * std::sin(c), y3 = y1 * std::cos(c) + x2 * std::sin(c);
    return {-x3, -y3, z2};
}

struct Camera {
    V eye, view;                         // view: unit direction
    double screen_distance;
    double roll, angle_x, angle_y, angle_z;
};

// The point on the screen plane that window pixel (x, y) of a window of
// width x height traces towards.
inline V pixel_point(const Camera& c, int x, int y, int width, int height) {
    const int hw = width / 2, hh = height / 2;
    const double u = double(x - hw) / hw, v = double(y - hh) / hh;
    const double p = u * std::cos(c.roll) - v * std::sin(c.roll), q = v * std::cos(c.roll) + u * std::sin(c.roll);
    return c.eye + c.screen_distance * c.view + rotate(c.angle_x, c.angle_y, c.angle_z, {p, q, 0});
}

// Where the ray from `eye` along the unit `r` meets the plane of triangle
// (a, b, c): the distance along r, and how far inside the triangle the point
// lies (the smallest barycentric coordinate; below 0 outside).  False when
// the ray runs parallel to the plane.
inline bool meet(V eye, V r, V a, V b, V c, double& distance, double& inside) {
    const V e1 = b - a, e2 = c - a, p = cross(r, e2);
    const double det = dot(e1, p);
    if (std::fabs(det) < 1e-12) return false;
    const V s = eye - a, q = cross(s, e1);
    const double w1 = dot(s, p) / det, w2 = dot(r, q) / det;
    distance = dot(e2, q) / det;
    inside = std::fmin(std::fmin(w1, w2), 1 - w1 - w2);
    return true;
}

constexpr double kHair = 1e-3;

// True when x lies clearly off a rounding boundary (a half).
inline bool clear_of_half(double x) { return std::fabs(x - std::floor(x) - 0.5) > 0.02; }

}  // namespace reference
