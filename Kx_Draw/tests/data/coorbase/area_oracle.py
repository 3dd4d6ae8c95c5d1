#!/usr/bin/env python3
"""Area, centroid and perimeter of polygons from OGR (python3-gdal), for the polyline area tests.

Usage:
  area_oracle.py area "X1 Y1 X2 Y2 ..." ["X1 Y1 ..." ...]
      one line per ring (closed here when open): "area centroid_x centroid_y perimeter"

Exit code 2 when osgeo.ogr cannot be imported (kx_ogr), with the reason on stderr.
"""
import sys

from kx_ogr import coordinates, polygon


def main(argv):
    if len(argv) < 3 or argv[1] != "area":
        sys.stderr.write(__doc__)
        return 3
    for text in argv[2:]:
        shape = polygon(coordinates(text))
        centroid = shape.Centroid()
        print("%.9f %.9f %.9f %.9f" % (shape.GetArea(), centroid.GetX(), centroid.GetY(), shape.Boundary().Length()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
