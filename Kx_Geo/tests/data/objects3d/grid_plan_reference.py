#!/usr/bin/python3
"""The planarity grid's plan frames, computed with numpy from the grid corners of planarity.out (CORNERS): a new
sheet turned to the first row, and two existing sheets enlarged around themselves and the grid. Prints
grid_plan.out beside this script:
    /usr/bin/python3 grid_plan_reference.py > grid_plan.out
EDGE the first row's direction (radians); NEW origin east, north and the frame's world width and height (m); SHEET<k>
origin east, north, world width, height, the sheet's scale and turn (radians) and whether the grid touches it.
"""
import numpy as np

corners = np.array([500.00007262016442, 799.99998954277305, 509.19022415178819, 803.93971072306056,
                    506.03913687906169, 811.29266593609066, 496.84898534743792, 807.35294475580315]).reshape(4, 2)


def turn(a):
    return np.array([[np.cos(a), np.sin(a)], [-np.sin(a), np.cos(a)]])


def grown(points):
    lo, hi = points.min(axis=0), points.max(axis=0)
    centre, half = (lo + hi) / 2, (hi - lo) / 2 * 1.2
    return centre - half, centre + half


edge = np.arctan2(*(corners[1] - corners[0])[::-1]) % (2 * np.pi)
print("EDGE {%.17g}" % edge)
lo, hi = grown((corners - corners[0]) @ turn(edge).T)
origin = corners[0] + turn(edge).T @ lo
print("NEW {%.17g, %.17g, %.17g, %.17g}" % (*origin, *(hi - lo)))

# Sheets: origin east, north, scale, turn (degrees), width and height (cm).
sheets = [(490.0, 795.0, 250, 30.0, 8.0, 6.0), (900.0, 900.0, 500, 0.0, 4.0, 3.0)]
for k, (e0, n0, scale, degrees, width, height) in enumerate(sheets):
    a = np.radians(degrees)
    f = 100.0 / scale
    paper = lambda p: f * (turn(a) @ (p - np.array([e0, n0])))
    grid = np.array([paper(c) for c in corners])
    covered = not (all(grid[:, 0] < 0) or all(grid[:, 1] < 0) or all(grid[:, 0] > width) or all(grid[:, 1] > height))
    lo, hi = grown(np.vstack([grid, [[0, 0], [width, height]]]))
    origin = np.array([e0, n0]) + turn(a).T @ lo / f
    print("SHEET%d {%.17g, %.17g, %.17g, %.17g, %d, %.17g, %d}" % (k, *origin, *((hi - lo) / f), scale, a, covered))
