#!/usr/bin/env python3
"""Inside sets and boundary distances of points against a polygon, from OGR (python3-gdal).

Usage:
  polygon_select_oracle.py "X1 Y1 X2 Y2 ..." "X1 Y1 X2 Y2 ..."
      the first argument is the polygon ring (closed here when open), the second the points; one line per
      point: "I D" with I 1 when the point lies in the polygon's interior (Contains), else 0, and D the
      distance of the point from the polygon's boundary.

Exit code 2 when osgeo.ogr cannot be imported, with the reason on stderr.
"""
import sys

try:
    from osgeo import ogr
except ImportError as error:
    sys.stderr.write("python3-gdal is missing: %s\n" % error)
    sys.exit(2)


def coordinates(text):
    numbers = [float(v) for v in text.split()]
    return list(zip(numbers[0::2], numbers[1::2]))


def polygon(points):
    if points[0] != points[-1]:
        points = points + [points[0]]
    ring = ogr.Geometry(ogr.wkbLinearRing)
    for x, y in points:
        ring.AddPoint_2D(x, y)
    result = ogr.Geometry(ogr.wkbPolygon)
    result.AddGeometry(ring)
    return result


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 1
    area = polygon(coordinates(argv[1]))
    boundary = area.GetBoundary()
    for x, y in coordinates(argv[2]):
        point = ogr.Geometry(ogr.wkbPoint)
        point.AddPoint_2D(x, y)
        inside = 1 if area.Contains(point) else 0
        print("%d %.17g" % (inside, boundary.Distance(point)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
