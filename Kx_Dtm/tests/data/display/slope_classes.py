#!/usr/bin/env python3
"""Slope classes of the triangles of a native terrain-model file with numpy: the first argument is the model file
(tag "DTM+", points of 16 name bytes and x, y, z; rows of first point, second point, the third points on either side,
information word), each further argument the upper inclination (rise over run) of a class, ascending. The first
line is "margin m", the smallest distance of a triangle's slope from a class limit; then one line "x1 y1 x2 y2 x3 y3 k"
per triangle, its corners in tenths of a millimetre (rounded), ordered by x and then y, since a model renumbers the
points it loads: the slope is |(nx, ny)| / |nz| of the normal n = (B - A) x (C - A), k the first class whose limit is
not below it, or the number of limits when none is. Exits 2 without numpy."""
import struct
import sys

from kx_numpy import np


def read_model(path):
    data = open(path, "rb").read()
    count, rows = struct.unpack_from("<ii", data, 28)
    points = np.array([struct.unpack_from("<ddd", data, 36 + 40 * k + 16) for k in range(count)])
    start = 36 + 40 * count
    triangles = set()
    for r in range(rows):
        a, b, left, right, _ = struct.unpack_from("<iiiii", data, start + 20 * r)
        for third in (left, right):
            if third > 0:
                triangles.add(tuple(sorted((a, b, third))))
    return points, np.array(sorted(triangles), dtype=np.int64)


def main(arguments):
    points, triangles = read_model(arguments[0])
    limits = np.array([float(v) for v in arguments[1:]], dtype=np.float64)
    corners = points[triangles - 1]
    normal = np.cross(corners[:, 1] - corners[:, 0], corners[:, 2] - corners[:, 0])
    with np.errstate(divide="ignore"):
        slope = np.hypot(normal[:, 0], normal[:, 1]) / np.abs(normal[:, 2])
    classes = np.searchsorted(limits, slope, side="left")
    print("margin %.17g" % np.min(np.abs(slope[:, None] - limits[None, :])))
    for corner, k in zip(corners, classes):
        key = sorted((int(round(x * 1e4)), int(round(y * 1e4))) for x, y, _ in corner)
        print(" ".join("%d %d" % xy for xy in key), int(k))


if __name__ == "__main__":
    main(sys.argv[1:])
