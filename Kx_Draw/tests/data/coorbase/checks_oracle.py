#!/usr/bin/env python3
"""Whether line strings are simple, from OGR (python3-gdal), for the polyline self-intersection tests.

Usage:
  checks_oracle.py simple "X1 Y1 X2 Y2 ..." ["X1 Y1 ..." ...]
      one line per line string: 1 when OGR's IsSimple holds, else 0

Exit code 2 when osgeo.ogr cannot be imported (kx_ogr), with the reason on stderr.
"""
import sys

from kx_ogr import coordinates, line_string


def main(argv):
    if len(argv) < 3 or argv[1] != "simple":
        sys.stderr.write(__doc__)
        return 3
    for text in argv[2:]:
        print(1 if line_string(coordinates(text)).IsSimple() else 0)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
