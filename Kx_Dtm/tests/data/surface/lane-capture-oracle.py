#!/usr/bin/env python3
"""Width and crossfall of a lane point captured from the plan, for the lane dialog's test.

The alignment runs straight east from (0, 0) to (500, 0) with a level gradient at 100 m; offsets are positive to
the right (south). Lane 1 is 3.5 m wide at -2.5 %, so lane 2's inner edge lies 3.5 m right of the alignment,
0.0875 m below the gradient. A point at (x, y, z) becomes the outer edge of lane 2: its width is the distance from
the inner edge, its crossfall the height above the pavement at that edge over the width, in percent.
Prints "name station width crossfall" per point (metres, percent). Run: /usr/bin/python3 lane-capture-oracle.py."""
import numpy as np

start = np.array([0.0, 0.0])
direction = np.array([1.0, 0.0])
right = np.array([direction[1], -direction[0]])  # clockwise normal: the right side
gradient = 100.0
inner_offset = 3.5
inner_rise = inner_offset * -2.5 / 100.0

points = {"P1": (250.0, -5.0, 100.2), "P2": (120.0, -9.25, 99.5)}
for name, (x, y, z) in points.items():
    d = np.array([x, y]) - start
    station = float(d @ direction)
    offset = float(d @ right)
    width = abs(offset - inner_offset)
    crossfall = (z - (gradient + inner_rise)) / width * 100.0
    print(f"{name} {station:.9f} {width:.9f} {crossfall:.9f}")
