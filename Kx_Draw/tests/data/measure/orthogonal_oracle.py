# Oracle of the orthogonal dimensioning tests (KxSheetAxisTest.cpp, KxOrthogonalDimensionsTest.cpp): stations
# and signed offsets of points against a polyline that is prolonged beyond both ends along its end segments by
# 1500 plan units. The station is shapely's `project` on the prolonged line less the prolongation (negative
# before the start), the offset the distance to it, positive to the right of the line's direction.
# Run: /usr/bin/python3 orthogonal_oracle.py   (shapely, numpy)
import numpy as np
from shapely.geometry import LineString, Point

LINE = [(0, 0), (40, 0), (60, 30), (100, 30)]
POINTS = [(20, -10), (50, 30), (-15, 5), (120, 25), (40, 10), (70, 40), (80, 30), (45, -3), (30, 12)]
EXT = 1500.0


def prolonged(v):
    p = np.array(v, float)
    a = p[0] - (p[1] - p[0]) / np.linalg.norm(p[1] - p[0]) * EXT
    b = p[-1] + (p[-1] - p[-2]) / np.linalg.norm(p[-1] - p[-2]) * EXT
    return LineString([tuple(a)] + [tuple(q) for q in p] + [tuple(b)])


def measure(v, pt):
    g = prolonged(v)
    s = g.project(Point(pt))
    foot = g.interpolate(s)
    # The side from the segment that holds the foot.
    ahead = g.interpolate(min(s + 1e-6, g.length))
    behind = g.interpolate(max(s - 1e-6, 0.0))
    ux, uy = ahead.x - behind.x, ahead.y - behind.y
    cross = ux * (pt[1] - foot.y) - uy * (pt[0] - foot.x)
    d = g.distance(Point(pt))
    return s - EXT, (-d if cross > 0 else d), foot.x, foot.y


print("line", LINE, "length", LineString(LINE).length)
print("point x, y, station, offset, foot x, foot y")
for q in POINTS:
    s, d, fx, fy = measure(LINE, q)
    print("{%.15g, %.15g, %.15g, %.15g, %.15g, %.15g}," % (q[0], q[1], s, d, fx, fy))
