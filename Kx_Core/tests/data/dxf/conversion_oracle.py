#!/usr/bin/env python3
"""Prints the expected values of the shared DXF import conversions as ezdxf computes them.

Usage: conversion_oracle.py > conversion_expected.txt
Lines (fields separated by blanks, %.12g):
    to_wcs NX NY NZ X Y Z WX WY WZ     ezdxf OCS(extrusion).to_wcs of the object point (X, Y, Z)
    from_wcs NX NY NZ X Y Z OX OY OZ   ezdxf OCS(extrusion).from_wcs of the world point (X, Y, Z)
    angle NX NY NZ A W                 the OCS angle A (degrees) as the direction of its world projection W,
                                       degrees in [0, 360): atan2 of OCS.to_wcs(cos A, sin A, 0) in x and y
    arc CX CY Z RX RY ROT START END REV N   then N lines "point X Y Z": the points of the elliptic arc at the
                                       parameters of the import's rule (count = int(|END - START| / 57.2957795 /
                                       0.1 + 1.5) steps, from the end backwards with REV = 1), taken from ezdxf's
                                       ConstructionEllipse (major axis RX turned by ROT, ratio RY / RX)
The extrusions are unit vectors: (0, 0, 1), (0, 0, -1), (0.6, 0, 0.8), one just inside and one just outside the
1/64 rule of the arbitrary axis.
"""
import math
import sys

try:
    import ezdxf  # noqa: F401
    from ezdxf.math import OCS, ConstructionEllipse, Vec3
except ImportError as error:
    sys.stderr.write("ezdxf is missing: %s\n" % error)
    sys.exit(2)

DEGREE = 57.2957795
EXTRUSIONS = [(0, 0, 1), (0, 0, -1), (0.6, 0, 0.8), (0.01, 0.012, math.sqrt(1 - 0.01 ** 2 - 0.012 ** 2)),
              (0.02, 0.0, math.sqrt(1 - 0.02 ** 2))]
POINTS = [(1, 2, 0), (100, 200, 5), (-3.5, 0.25, -7)]
ANGLES = [0, 30, 90, 135, 270, 359]
ARCS = [  # cx cy z rx ry rot start end reverse
    (0, 0, 0, 1, 1, 0, 0, 90, 0),
    (0, 0, 0, 2, 2, 0, 0, 360, 0),
    (100, 200, 3, 5, 2.5, 30, 10, 250, 0),
    (100, 200, 3, 5, 2.5, 30, 10, 250, 1),
    (10, 20, 0, 4, 1, -45, 300, 60, 0),
    (0, 0, 0, 1, 1, 0, 45, 45, 0),
]


def g(value):
    return "%.12g" % (0.0 if abs(value) < 1e-15 else value)


def main():
    for n in EXTRUSIONS:
        ocs = OCS(n)
        for p in POINTS:
            w = ocs.to_wcs(Vec3(p))
            print("to_wcs", *map(g, n), *map(g, p), *map(g, w))
            o = ocs.from_wcs(Vec3(p))
            print("from_wcs", *map(g, n), *map(g, p), *map(g, o))
        for a in ANGLES:
            w = ocs.to_wcs(Vec3(math.cos(math.radians(a)), math.sin(math.radians(a)), 0))
            print("angle", *map(g, n), g(a), g(math.degrees(math.atan2(w.y, w.x)) % 360.0))
    for cx, cy, z, rx, ry, rot, start, end, reverse in ARCS:
        count = int(abs(end - start) / DEGREE / 0.1 + 1.5)
        step = (end - start) / DEGREE / count
        params = [(end / DEGREE - i * step) if reverse else (start / DEGREE + i * step) for i in range(count + 1)]
        r = math.radians(rot)
        ellipse = ConstructionEllipse(center=(cx, cy, z), major_axis=(rx * math.cos(r), rx * math.sin(r), 0),
                                      ratio=ry / rx)
        points = list(ellipse.vertices(params))
        print("arc", *map(g, (cx, cy, z, rx, ry, rot, start, end, reverse)), len(points))
        for p in points:
            print("point", *map(g, p))
    return 0


if __name__ == "__main__":
    sys.exit(main())
