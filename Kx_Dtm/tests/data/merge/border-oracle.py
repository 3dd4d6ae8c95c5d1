"""Checks a merged outer border with OGR: argument 1 the border, arguments 2.. the outlines ("X1 Y1 X2 Y2 ...").

Prints "simple <0|1>" (the closed border as a line string has no self-intersection) and then "contains <0|1>" per
outline (the border's polygon, widened by a micrometre against rounding, contains the outline's polygon).
"""
import sys

import kx_ogr

border_points = kx_ogr.coordinates(sys.argv[1])
print("simple %d" % (1 if kx_ogr.line_string(border_points).IsSimple() else 0))
border = kx_ogr.polygon(border_points).Buffer(1e-6)
for text in sys.argv[2:]:
    print("contains %d" % (1 if border.Contains(kx_ogr.polygon(kx_ogr.coordinates(text))) else 0))
