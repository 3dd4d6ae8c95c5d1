# Expected stations and signed offsets of the dropping tests (KxLineOffsetTest, KxAxesFacadeLineAxisTest).
# The line runs from A (2000, 5000) over M (2030, 5040) to B (2060, 5080), 100 m; offsets positive to the right.
# shapely's project clamps at the ends, so the line is prolonged by 1000 m at both ends and the station is the
# projection minus 1000; the sign of the offset is the side of the point (right of the direction: positive).
# Run: /usr/bin/python3 drop_points.py
import numpy as np
from shapely.geometry import LineString, Point

a = np.array([2000.0, 5000.0])
b = np.array([2060.0, 5080.0])
u = (b - a) / np.linalg.norm(b - a)
line = LineString([a - 1000.0 * u, a, (a + b) / 2, b, b + 1000.0 * u])
rng = np.random.default_rng(19)
points = [a + u * s + np.array([u[1], -u[0]]) * d
          for s, d in zip(rng.uniform(-30.0, 140.0, 8), rng.uniform(-55.0, 55.0, 8))]
points.append(a + u * 120.0 + np.array([u[1], -u[0]]) * 5.0)
for p in points:
    q = Point(p)
    station = line.project(q) - 1000.0
    side = np.sign(u[0] * (p[1] - a[1]) - u[1] * (p[0] - a[0]))
    offset = -side * line.distance(q)
    print(f"    {{{p[0]:.9f}, {p[1]:.9f}, {station:.9f}, {offset:.9f}}},")
