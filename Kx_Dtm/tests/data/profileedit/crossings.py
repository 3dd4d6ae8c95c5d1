"""Crossings of two profile lines with GDAL/ogr: the Intersection of the two LineStrings.

Argument: one JSON list of cases [[x1, y1, x2, y2, ...], [x1, y1, ...]] (offsets and raised elevations).
Output: one line per case with the crossing points "x y x y ..." in ascending x (empty when none).
"""
import json
import sys

import kx_ogr


def points_of(geometry):
    name = geometry.GetGeometryName()
    if name == "POINT":
        return [(geometry.GetX(), geometry.GetY())]
    found = []
    for i in range(geometry.GetGeometryCount()):
        found += points_of(geometry.GetGeometryRef(i))
    return found


def main():
    for first, second in json.loads(sys.argv[1]):
        a = kx_ogr.line_string(list(zip(first[0::2], first[1::2])))
        b = kx_ogr.line_string(list(zip(second[0::2], second[1::2])))
        crossing = sorted(points_of(a.Intersection(b)))
        print(" ".join("%.12f %.12f" % p for p in crossing))


if __name__ == "__main__":
    main()
