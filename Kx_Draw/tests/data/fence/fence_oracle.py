#!/usr/bin/env python3
"""Inside and crossing classes of element point sets against a fence, from OGR (python3-gdal).

Usage:
  fence_oracle.py "X1 Y1 X2 Y2 ..." "X1 Y1 ..." ["X1 Y1 ..." ...]
      the first argument is the fence ring (closed here when open), each further one the points of one
      element in order; one line per element: "W I" with W 1 when the points lie within the fence
      (MultiPoint Within) and I 1 when the element's outline (the line string through its points, the
      point itself for one point) intersects the fence polygon (Intersects), else 0.

Exit code 2 when osgeo.ogr cannot be imported (kx_ogr), with the reason on stderr.
"""
import sys

from kx_ogr import coordinates, line_string, ogr, point, polygon


def multi_point(points):
    result = ogr.Geometry(ogr.wkbMultiPoint)
    for x, y in points:
        result.AddGeometry(point(x, y))
    return result


def outline(points):
    if len(points) == 1:
        return point(*points[0])
    return line_string(points)


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 3
    fence = polygon(coordinates(argv[1]))
    for text in argv[2:]:
        points = coordinates(text)
        within = multi_point(points).Within(fence)
        crossing = outline(points).Intersects(fence)
        print("%d %d" % (1 if within else 0, 1 if crossing else 0))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
