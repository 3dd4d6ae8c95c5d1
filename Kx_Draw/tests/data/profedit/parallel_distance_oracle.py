#!/usr/bin/env python3
"""Distances of the vertices of a construction line from the profile line it was made from, by OGR (python3-gdal),
for the preview tests of the cross-section dialogs.

Usage:
  parallel_distance_oracle.py "X1 Y1 X2 Y2 ..." "U1 V1 U2 V2 ..." [...]
      per pair of arguments (the profile line, the vertices) one output line: the distance of each vertex from the
      line string (Geometry.Distance), separated by blanks, with 17 significant digits

Exit code 2 when osgeo.ogr cannot be imported, with the reason on stderr.
"""
import sys

import kx_ogr


def main(arguments):
    for k in range(0, len(arguments), 2):
        line = kx_ogr.line_string(kx_ogr.coordinates(arguments[k]))
        vertices = kx_ogr.coordinates(arguments[k + 1])
        print(" ".join("%.17g" % kx_ogr.point(x, y).Distance(line) for x, y in vertices))


if __name__ == "__main__":
    main(sys.argv[1:])
