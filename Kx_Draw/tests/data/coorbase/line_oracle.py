#!/usr/bin/env python3
"""Lengths of curves and distances to line strings from OGR (python3-gdal) for the polyline tests.

Usage:
  line_oracle.py length WKT [WKT ...]
      one line per curve (LINESTRING, CIRCULARSTRING or COMPOUNDCURVE): its length
  line_oracle.py distance "X1 Y1 X2 Y2 ..." "QX QY" ["QX QY" ...]
      one line per query point: its distance from the line string

Exit code 2 when osgeo.ogr cannot be imported, with the reason on stderr.
"""
import sys

try:
    from osgeo import ogr
except ImportError as error:
    sys.stderr.write("python3-gdal is missing: %s\n" % error)
    sys.exit(2)


def line_string(text):
    numbers = [float(v) for v in text.split()]
    result = ogr.Geometry(ogr.wkbLineString)
    for x, y in zip(numbers[0::2], numbers[1::2]):
        result.AddPoint_2D(x, y)
    return result


def point(text):
    x, y = (float(v) for v in text.split())
    result = ogr.Geometry(ogr.wkbPoint)
    result.AddPoint_2D(x, y)
    return result


def main(argv):
    if len(argv) < 3 or argv[1] not in ("length", "distance"):
        sys.stderr.write(__doc__)
        return 3
    if argv[1] == "length":
        for wkt in argv[2:]:
            print(repr(ogr.CreateGeometryFromWkt(wkt).Length()))
        return 0
    line = line_string(argv[2])
    for query in argv[3:]:
        print(repr(line.Distance(point(query))))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
