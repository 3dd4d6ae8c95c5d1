# Oracle of the trim and extend tests (KxTrimCutTest.cpp): crossings of a polyline with a cutting edge that is
# prolonged beyond both ends along its end tangents by 10000 plan units, the stations of the crossings along
# both lines and the heights there (linear along the stations, continued from the end segments outside).
# Run: /usr/bin/python3 trim_oracle.py   (shapely 1.8, numpy)
import numpy as np
from shapely.geometry import LineString, Point

LINE = [(0, 0, 1), (4, 1, 3), (8, -1, 2), (12, 0.5, 6)]
EDGE = [(2, -3, 10), (2.5, 3, 12), (6, -3, 14), (9, -1.2, 18)]
# A line that ends short of the edge, for extending: the edge's prolongation is met beyond both ends.
SHORT = [(3, 0, 5), (5, 0.4, 7)]


def prolonged(v, length=10000.0):
    p = np.array([(x, y) for x, y, _ in v], float)
    a = p[0] - (p[1] - p[0]) / np.linalg.norm(p[1] - p[0]) * length
    b = p[-1] + (p[-1] - p[-2]) / np.linalg.norm(p[-1] - p[-2]) * length
    return LineString([tuple(a)] + [tuple(q) for q in p] + [tuple(b)]), length


def station(v, pt):
    # Signed station of a point on the polyline or on its prolongation.
    g, ext = prolonged(v)
    return g.project(Point(pt)) - ext


def height(v, s):
    p = np.array([(x, y) for x, y, _ in v], float)
    z = np.array([c for _, _, c in v], float)
    st = np.concatenate([[0], np.cumsum(np.linalg.norm(np.diff(p, axis=0), axis=1))])
    if s < 0:
        return z[0] + (z[1] - z[0]) * s / st[1]
    if s > st[-1]:
        return z[-1] + (z[-1] - z[-2]) * (s - st[-1]) / (st[-1] - st[-2])
    return float(np.interp(s, st, z))


def crossings(line, edge, prolong_line):
    lg = prolonged(line)[0] if prolong_line else LineString([(x, y) for x, y, _ in line])
    hits = lg.intersection(prolonged(edge)[0])
    pts = [hits] if hits.geom_type == "Point" else list(hits.geoms)
    pts = sorted(((p.x, p.y) for p in pts), key=lambda q: station(line, q))
    for q in pts:
        sl, se = station(line, q), station(edge, q)
        print("{%.15g, %.15g, %.15g, %.15g, %.15g, %.15g}," % (q[0], q[1], sl, se, height(line, sl), height(edge, se)))


print("trim: x, y, line station, edge station, line height, edge height")
crossings(LINE, EDGE, False)
print("extend of the short line:")
crossings(SHORT, EDGE, True)
