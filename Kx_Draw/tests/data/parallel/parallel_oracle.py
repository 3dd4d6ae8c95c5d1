#!/usr/bin/env python3
"""Distances of a parallel line from its input line, from GEOS through OGR (python3-gdal).

Usage:
  parallel_oracle.py distance "X1 Y1 B1 X2 Y2 B2 ..." "X1 Y1 B1 ..."
      the first list is the input line, the second the parallel, each vertex with the bulge of the segment that
      starts at it (0 straight, else tan(sweep / 4), positive counter-clockwise). Both are turned into line
      strings here, arcs by chords of at most 1e-4 radians (chord error below 2e-9 of the radius). Prints one
      line "V d" per vertex of the parallel and one line "M d" per point at a quarter, half and three quarters
      of each of its segments (placed on the arc for an arc), d the OGR Distance from the input line.
  parallel_oracle.py inward "X1 Y1 B1 ..." "X1 Y1 B1 ..." D
      the first list is a closed input ring, the second the inward parallel, D the distance: prints
      "A a b" with a the area of the parallel's ring and b the area of the input polygon's Buffer(-D), then
      "B d" for each vertex of the parallel with d its OGR Distance from the boundary of that buffer.

Exit code 2 when osgeo.ogr cannot be imported (kx_ogr), with the reason on stderr.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "..", "testing", "oracles"))
from kx_ogr import line_string, point, polygon  # noqa: E402


def vertices(text):
    numbers = [float(v) for v in text.split()]
    return list(zip(numbers[0::3], numbers[1::3], numbers[2::3]))


def arc_of(a, b):
    """Centre, radius, start angle and signed sweep of the arc from a with a's bulge to b."""
    (x1, y1, bulge), (x2, y2) = a, b[:2]
    sweep = 4.0 * math.atan(bulge)
    chord = math.hypot(x2 - x1, y2 - y1)
    radius = chord / (2.0 * math.sin(abs(sweep) / 2.0))
    # The centre lies on the chord's bisector, on the left for a counter-clockwise arc below a half circle.
    height = math.sqrt(max(0.0, radius * radius - chord * chord / 4.0))
    if abs(sweep) > math.pi:
        height = -height
    side = 1.0 if sweep > 0 else -1.0
    mx, my = (x1 + x2) / 2.0, (y1 + y2) / 2.0
    cx = mx - side * height * (y2 - y1) / chord
    cy = my + side * height * (x2 - x1) / chord
    return cx, cy, radius, math.atan2(y1 - cy, x1 - cx), sweep


def at(a, b, f):
    """The point at the fraction f along the segment from a to b."""
    if abs(a[2]) <= 1e-16:
        return a[0] + f * (b[0] - a[0]), a[1] + f * (b[1] - a[1])
    cx, cy, r, start, sweep = arc_of(a, b)
    return cx + r * math.cos(start + f * sweep), cy + r * math.sin(start + f * sweep)


def chords(line):
    points = []
    for a, b in zip(line, line[1:]):
        steps = 1 if abs(a[2]) <= 1e-16 else max(1, int(math.ceil(4.0 * math.atan(abs(a[2])) / 1e-4)))
        points.extend(at(a, b, k / steps) for k in range(steps))
    points.append(line[-1][:2])
    return points


def distance_mode(original, parallel):
    reference = line_string(chords(original))
    for x, y, _ in parallel:
        print("V %.12f" % reference.Distance(point(x, y)))
    for a, b in zip(parallel, parallel[1:]):
        for f in (0.25, 0.5, 0.75):
            print("M %.12f" % reference.Distance(point(*at(a, b, f))))


def inward_mode(original, parallel, distance):
    inner = polygon(chords(original)).Buffer(-distance, 2000)
    print("A %.9f %.9f" % (polygon(chords(parallel)).GetArea(), inner.GetArea()))
    boundary = inner.Boundary()
    for x, y, _ in parallel:
        print("B %.12f" % boundary.Distance(point(x, y)))


def main():
    mode, original, parallel = sys.argv[1], vertices(sys.argv[2]), vertices(sys.argv[3])
    if mode == "distance":
        distance_mode(original, parallel)
    else:
        inward_mode(original, parallel, float(sys.argv[4]))


main()
