"""Level segments of a triangulated model, cut by numpy: one line "k x1 y1 x2 y2" for each triangle that level k
crosses (the two points where it meets the triangle's sides, by linear interpolation between the corners).

Arguments: a file of triangles (x1 y1 z1 x2 y2 z2 x3 y3 z3 a line), then the levels."""
import sys

try:
    import numpy as np
except ImportError as missing:
    sys.stderr.write(f"numpy is missing: {missing}")
    sys.exit(2)

triangles = np.loadtxt(sys.argv[1], ndmin=2).reshape(-1, 3, 3)
levels = [float(level) for level in sys.argv[2:]]
sides = ((0, 1), (1, 2), (2, 0))
for k, level in enumerate(levels):
    ends = []
    for p, q in sides:
        zp = triangles[:, p, 2] - level
        zq = triangles[:, q, 2] - level
        crossed = (zp < 0) != (zq < 0)
        t = np.where(crossed, zp / np.where(crossed, zp - zq, 1.0), np.nan)
        point = triangles[:, p, :2] + t[:, None] * (triangles[:, q, :2] - triangles[:, p, :2])
        ends.append(point)
    ends = np.stack(ends, axis=1)
    for triangle in ends:
        crossing = triangle[~np.isnan(triangle[:, 0])]
        if len(crossing) == 2:
            print(k, *(f"{v:.17g}" for v in crossing.ravel()))
