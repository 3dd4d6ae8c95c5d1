#!/usr/bin/python3
"""Mitred offset curves of the road edge BORD-N of the sample project, from shapely (GEOS).

Usage: bord_n_offset.py
  reads the polyline BORD-N-0 from data/samples/Musterhausen/Musterhausen.L and prints, for the distances
  +-2, +-10 and +-50 m (positive to the right of the line's direction, as the project's parallels count it), the
  vertices of shapely's offset curve with mitre joins as the C++ table of KxCoorLineParallelTest.cpp.

Taken with /usr/bin/python3, shapely 1.8.5 on GEOS 3.11.1 (LineString.parallel_offset, join_style=2 mitre,
mitre_limit 5); shapely 2 offers the same as offset_curve. Each curve keeps the line's direction. GEOS places
these vertices within 2e-7 m of the exact meeting points of the offset legs (checked with mpmath at 40 digits),
hence the test's bound of 1e-6 m.
"""
import math
import os

from shapely.geometry import LineString

SAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "data", "samples",
                      "Musterhausen", "Musterhausen.L")
DISTANCES = (2.0, -2.0, 10.0, -10.0, 50.0, -50.0)


def polyline(name):
    """The vertices (x, y) of the polyline's block: the point rows after its name row up to the next name row."""
    points, inside = [], False
    with open(SAMPLE, encoding="latin-1") as f:
        for row in f:
            fields = row.split("|")[0].split()
            if len(fields) == 1:
                inside = fields[0] == name
                continue
            if inside and len(fields) >= 4:
                points.append((float(fields[2]), float(fields[3])))
    return points


def offset(line, distance):
    """The mitred offset at the distance (positive right), in the direction of the line."""
    if hasattr(line, "offset_curve"):
        curve = line.offset_curve(-distance, join_style=2, mitre_limit=5.0)
    else:
        curve = line.parallel_offset(abs(distance), "right" if distance > 0 else "left", join_style=2,
                                     mitre_limit=5.0)
    coords = list(curve.coords)
    start = line.coords[0]
    if math.dist(coords[-1], start) < math.dist(coords[0], start):
        coords.reverse()
    return coords


def main():
    points = polyline("BORD-N-0")
    line = LineString(points)
    print("// %d vertices" % len(points))
    for distance in DISTANCES:
        coords = offset(line, distance)
        print("{%.1f, {" % distance)
        for x, y in coords:
            print("    {%.9f, %.9f}," % (x, y))
        print("}},")


if __name__ == "__main__":
    main()
