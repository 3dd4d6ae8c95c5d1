#!/usr/bin/env python3
"""Expected values of the VIS-All export tests, computed with numpy from the fixture's coordinates.

Prints the gable ridges of the 20 m by 8 m outline and of the square, the ridge heights of the ridge lines in the
6-cornered outline (absolute mode: vertex height less the highest outline point plus the building height), the
corner order of every visible triangle of the terrain fixture so that it turns counter-clockwise seen from above,
the line sizes of three project extents and a breakline vertex height.
"""
import numpy as np


def gable(p):
    """Ridge between the midpoints of the two shorter sides, 1 % shorter at each end."""
    p = np.asarray(p, dtype=float)
    a = np.linalg.norm(p[1] - p[0])
    b = np.linalg.norm(p[2] - p[1])
    if b < a:
        m1, m2 = (p[1] + p[2]) / 2, (p[3] + p[0]) / 2
    else:
        m1, m2 = (p[0] + p[1]) / 2, (p[2] + p[3]) / 2
    return m1[:2] + 0.01 * (m2[:2] - m1[:2]), m2[:2] + 0.01 * (m1[:2] - m2[:2])


print("gable 20x8:", *[f"{v:.10g}" for v in np.concatenate(gable([[120, 200, 100], [140, 200, 100], [140, 208, 100], [120, 208, 100]]))])
print("gable square:", *[f"{v:.10g}" for v in np.concatenate(gable([[150, 200, 100], [160, 200, 100], [160, 210, 100], [150, 210, 100]]))])

reference = 101.0 + 6.0
ridges = np.array([110.5, 111.0, 110.0, 110.5, 110.5])
print("ridge heights:", *[f"{v:.10g}" for v in ridges - reference])

grid = np.array([[300 + 10 * c, 200 + 10 * r, 100 + 0.5 * c + 0.25 * r] for r in range(3) for c in range(3)])
triangles = [[0, 1, 4], [0, 4, 3], [1, 5, 2], [1, 4, 5], [3, 4, 7], [3, 7, 6], [4, 8, 5], [4, 7, 8]]
hidden = {5, 7}
ordered = []
for t, (a, b, c) in enumerate(triangles):
    if t in hidden:
        continue
    turn = np.cross(grid[b, :2] - grid[a, :2], grid[c, :2] - grid[a, :2])
    ordered.append((a, b, c) if turn > 0 else (a, c, b))
print("triangles:", " ".join(f"{a},{b},{c}" for a, b, c in ordered))


def line_size(w, h):
    size = 0.1
    if min(w, h) <= 350:
        size *= 0.5
    if min(w, h) <= 75:
        size *= 0.33333333
    return size


print("line sizes:", *[f"{line_size(w, h):.10g}" for w, h in [(400, 400), (300, 1000), (70, 500)]])
print("breakline vertex:", f"{100.0 - 0.05 / 3:.10g}")
