#!/usr/bin/python3
# Expected bulges of the vertex-list arc cases in KxDrawLineVerticesTest.cpp.
# Run: /usr/bin/python3 bulges.py > bulges.out
# Each case: start, end, signed radius (positive clockwise), large-arc flag. A radius below half the chord is
# taken as half the chord with its sign. The bulge is tan(theta / 4) of the central angle theta, positive for a
# counter-clockwise arc.
import numpy as np

cases = [
    # x1, y1, x2, y2, radius, large
    (1000.0, 0.0, 1000.0, 1000.0, 800.0, 0),
    (1000.0, 0.0, 1000.0, 1000.0, -800.0, 0),
    (1000.0, 0.0, 1000.0, 1000.0, 800.0, 1),
    (0.0, 0.0, 300.0, 400.0, -250.0, 0),
    (0.0, 0.0, 300.0, 400.0, 100.0, 0),
    (-50.0, 20.0, 10.0, -70.0, -1234.5, 1),
]
for x1, y1, x2, y2, r, large in cases:
    c = np.hypot(x2 - x1, y2 - y1)
    rr = max(abs(r), c / 2.0)
    theta = 2.0 * np.arcsin(min(1.0, c / (2.0 * rr)))
    if large:
        theta = 2.0 * np.pi - theta
    bulge = -np.sign(r) * np.tan(theta / 4.0)
    print("{%r, %r, %r, %r, %r, %d, %.17g}," % (x1, y1, x2, y2, r, large, bulge))
