#!/usr/bin/env python3
"""Inside sets and boundary distances of points against a polygon, from OGR (python3-gdal).

Usage:
  polygon_select_oracle.py "X1 Y1 X2 Y2 ..." "X1 Y1 X2 Y2 ..."
      the first argument is the polygon ring (closed here when open), the second the points, or "@" and the
      path of a file holding them (point sets too long for a command line); one line per point: "I D" with I 1
      when the point lies in the polygon's interior (Contains), else 0, and D the distance of the point from the
      polygon's boundary.

Exit code 2 when osgeo.ogr cannot be imported (kx_ogr), with the reason on stderr.
"""
import sys

from kx_ogr import coordinates, point, polygon


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 1
    area = polygon(coordinates(argv[1]))
    boundary = area.GetBoundary()
    points = argv[2]
    if points.startswith("@"):
        with open(points[1:]) as text:
            points = text.read()
    for x, y in coordinates(points):
        where = point(x, y)
        inside = 1 if area.Contains(where) else 0
        print("%d %.17g" % (inside, boundary.Distance(where)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
