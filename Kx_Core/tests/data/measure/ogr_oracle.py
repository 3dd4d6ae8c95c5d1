#!/usr/bin/env python3
"""Area, centroid and line intersections from OGR (python3-gdal) for the measuring tests.

Usage:
  ogr_oracle.py area "X1 Y1 X2 Y2 ..." ["X1 Y1 ..." ...]
      one line per ring (closed here when open): area, centroid x, centroid y
  ogr_oracle.py cross "X1 Y1 X2 Y2 ..." "X1 Y1 ..." [line pair ...]
      one line per pair of line strings: the crossing points x y x y ... (empty line for none)

Exit code 2 when osgeo.ogr cannot be imported (kx_ogr), with the reason on stderr.
"""
import sys

from kx_ogr import coordinates, line_string, ogr, polygon


def points_of(geometry):
    if geometry is None or geometry.IsEmpty():
        return []
    if geometry.GetGeometryType() in (ogr.wkbPoint, ogr.wkbPoint25D):
        return [(geometry.GetX(), geometry.GetY())]
    result = []
    for i in range(geometry.GetGeometryCount()):
        result.extend(points_of(geometry.GetGeometryRef(i)))
    return result


def main(argv):
    if len(argv) < 2 or argv[1] not in ("area", "cross"):
        sys.stderr.write(__doc__)
        return 3
    if argv[1] == "area":
        for ring in argv[2:]:
            shape = polygon(coordinates(ring))
            centre = shape.Centroid()
            print(repr(shape.Area()), repr(centre.GetX()), repr(centre.GetY()))
        return 0
    if len(argv) % 2:
        sys.stderr.write("expected pairs of lines\n")
        return 3
    for first, second in zip(argv[2::2], argv[3::2]):
        found = points_of(line_string(coordinates(first)).Intersection(line_string(coordinates(second))))
        print(" ".join("%r %r" % point for point in found))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
