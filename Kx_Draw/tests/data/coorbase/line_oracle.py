#!/usr/bin/env python3
"""Lengths of curves and distances to line strings from OGR (python3-gdal) for the polyline tests.

Usage:
  line_oracle.py length WKT [WKT ...]
      one line per curve (LINESTRING, CIRCULARSTRING or COMPOUNDCURVE): its length
  line_oracle.py distance "X1 Y1 X2 Y2 ..." "QX QY" ["QX QY" ...]
      one line per query point: its distance from the line string

Exit code 2 when osgeo.ogr cannot be imported (kx_ogr), with the reason on stderr.
"""
import sys

from kx_ogr import coordinates, line_string, ogr, point


def main(argv):
    if len(argv) < 3 or argv[1] not in ("length", "distance"):
        sys.stderr.write(__doc__)
        return 3
    if argv[1] == "length":
        for wkt in argv[2:]:
            print(repr(ogr.CreateGeometryFromWkt(wkt).Length()))
        return 0
    line = line_string(coordinates(argv[2]))
    for query in argv[3:]:
        print(repr(line.Distance(point(*coordinates(query)[0]))))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
