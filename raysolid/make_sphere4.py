#!/usr/bin/env python3
"""Writes sphere4.raw for raysolid_mesh: an icosahedron with each face cut
into four, its corners pushed out onto a sphere of radius 10 about the origin
(80 triangles, 240 vertices).  The file holds the vertex count, then z, y
and x of each vertex, one number a line; every three vertices are a
triangle, wound the same way round (outward normals)."""
import math
import sys

RADIUS = 10.0


def icosahedron():
    t = (1 + math.sqrt(5)) / 2
    points = [(-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0),
              (0, -1, t), (0, 1, t), (0, -1, -t), (0, 1, -t),
              (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1)]
    faces = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11),
             (1, 5, 9), (5, 11, 4), (11, 10, 2), (10, 7, 6), (7, 1, 8),
             (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8), (3, 8, 9),
             (4, 9, 5), (2, 4, 11), (6, 2, 10), (8, 6, 7), (9, 8, 1)]
    return [tuple(points[i] for i in face) for face in faces]


def on_sphere(p):
    length = math.sqrt(sum(c * c for c in p))
    return tuple(RADIUS * c / length for c in p)


def midpoint(a, b):
    return tuple((x + y) / 2 for x, y in zip(a, b))


def subdivided(triangles):
    for a, b, c in triangles:
        ab, bc, ca = midpoint(a, b), midpoint(b, c), midpoint(c, a)
        yield from ((a, ab, ca), (ab, b, bc), (ca, bc, c), (ab, bc, ca))


def main():
    triangles = [tuple(on_sphere(p) for p in t) for t in subdivided(icosahedron())]
    lines = [str(3 * len(triangles))]
    for triangle in triangles:
        for x, y, z in triangle:
            lines += ["%.4f" % z, "%.4f" % y, "%.4f" % x]
    out = open(sys.argv[1], "w") if len(sys.argv) > 1 else sys.stdout
    out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
