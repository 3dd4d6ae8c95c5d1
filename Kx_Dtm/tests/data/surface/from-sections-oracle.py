#!/usr/bin/env python3
"""Lane widths and crossfalls of a pavement book derived from cross sections, for KxSurfaceFromSectionsTest.

The alignment carries a level gradient at 100 m. Each cross section holds horizon points (offset m, positive right;
height m); lane k of a side ends at the k-th horizon point from the axis outward. Its width is the distance from
the inner edge (the axis for lane 1, else the previous lane's point), its crossfall in percent the height gained
from the inner edge's height (the gradient for lane 1, else the previous lane's point, which that lane reaches)
over that width. Prints "station lane width crossfall" lines. Run: /usr/bin/python3 from-sections-oracle.py."""
import numpy as np

gradient = 100.0
sections = {
    50.0: [(-7.2, 99.70), (-3.4, 99.90), (3.6, 99.88), (7.5, 99.75)],
    150.0: [(-7.6, 99.62), (-3.5, 99.93), (3.4, 99.91), (7.1, 99.80)],
}
for station, points in sections.items():
    pts = np.array(points)
    for side in (-1, 1):
        chosen = pts[np.sign(pts[:, 0]) == side]
        chosen = chosen[np.argsort(np.abs(chosen[:, 0]))]
        inner_offset, inner_height = 0.0, gradient
        for k, (offset, height) in enumerate(chosen, start=1):
            width = abs(offset - inner_offset)
            crossfall = (height - inner_height) / width * 100.0
            print(f"{station:.3f} {side * k} {width:.9f} {crossfall:.9f}")
            inner_offset, inner_height = offset, height
