#!/usr/bin/python3
# Reference values of the intersection of lines (KxCutLinesTest, KxLineCutDialogTest), computed with shapely for the
# lines and their parallels and numpy for heights along a line. Run: /usr/bin/python3 cut_lines_oracle.py
# The fixture's points (east, north, height or None):
#   P1 0 0 100, P2 100 0 110, P3 100 50 120, P4 0 50 -, Q1 -20 10 50, Q2 130 40 65, Q3 0 100 -, Q4 100 100 -,
#   Q5 150 -30 -, Q6 150 30 -
# Parallels are right of the line's direction for positive distances (shapely's parallel_offset takes a side).
import numpy as np
from shapely.geometry import LineString, LinearRing, Point

P = {"P1": (0, 0, 100.0), "P2": (100, 0, 110.0), "P3": (100, 50, 120.0), "P4": (0, 50, None),
     "Q1": (-20, 10, 50.0), "Q2": (130, 40, 65.0), "Q3": (0, 100, None), "Q4": (100, 100, None),
     "Q5": (150, -30, None), "Q6": (150, 30, None)}


def xy(names):
    return [P[n][:2] for n in names]


def extended(coords, far=1e4):
    """An open line extended beyond both ends along its first and last segment."""
    c = np.array(coords, dtype=float)
    d0 = (c[0] - c[1]) / np.linalg.norm(c[0] - c[1])
    d1 = (c[-1] - c[-2]) / np.linalg.norm(c[-1] - c[-2])
    return LineString([c[0] + far * d0, *c, c[-1] + far * d1])


def station(line_coords, closed, pt):
    """The station of a point on the line (before the start negative, after the end beyond the length)."""
    geom = LinearRing(line_coords) if closed else LineString(line_coords)
    c = np.array(line_coords, dtype=float)
    if not closed:
        a, b = c[0], c[1]
        t = np.dot(np.array(pt) - a, (b - a) / np.linalg.norm(b - a))
        if t < 0:
            return t
        a, b = c[-2], c[-1]
        t = np.dot(np.array(pt) - b, (b - a) / np.linalg.norm(b - a))
        if t > 0:
            return geom.length + t
    return geom.project(Point(pt))


def cut(name, c1, closed1, c2, closed2):
    g1 = LinearRing(c1) if closed1 else extended(c1)
    g2 = LinearRing(c2) if closed2 else extended(c2)
    inter = g1.intersection(g2)
    pts = [] if inter.is_empty else ([inter] if inter.geom_type == "Point" else list(inter.geoms))
    pts = sorted(((p.x, p.y) for p in pts), key=lambda p: station(c1, closed1, p))
    print(name, len(pts))
    for p in pts:
        print("  %.9f %.9f  s1 %.9f  s2 %.9f" % (p[0], p[1], station(c1, closed1, p), station(c2, closed2, p)))
    return pts


def right(coords, d):
    """The parallel at d (right positive), mitred corners, turned into the line's own direction when shapely hands
    it back reversed."""
    side = "right" if d > 0 else "left"
    out = list(LineString(coords).parallel_offset(abs(d), side, join_style=2).coords)
    start = np.array(coords[0], dtype=float)
    if np.linalg.norm(np.array(out[-1]) - start) < np.linalg.norm(np.array(out[0]) - start):
        out = out[::-1]
    return out


rect = xy(["P1", "P2", "P3", "P4"])
straight = xy(["Q1", "Q2"])
cut("parallel", xy(["Q3", "Q4"]), False, xy(["P1", "P2"]), False)
pts = cut("closed", rect, True, straight, False)
cut("beyond", xy(["P1", "P2"]), False, xy(["Q5", "Q6"]), False)
ell = xy(["P1", "P2", "P3"])
print("right5", right(ell, 5.0))
print("left3", right(straight, -3.0))
cut("parallels", right(ell, 5.0), False, right(straight, -3.0), False)
cut("parallels-swapped", right(ell, -5.0), False, right(straight, 3.0), False)

# Heights along the lines at the closed polygon's cuts: the rectangle's stations of its vertices and heights
# (P4 has none: the closing segment P4-P1 gives no height), the straight's from Q1 to Q2.
rs = [0.0, 100.0, 150.0, 250.0]
for p in pts:
    s1 = station(rect, True, p)
    s2 = station(straight, False, p)
    h1 = float(np.interp(s1, rs[:3], [100.0, 110.0, 120.0])) if s1 <= 150.0 else None
    h2 = float(np.interp(s2, [0.0, LineString(straight).length], [50.0, 65.0]))
    print("heights %.9f %.9f" % (p[0], p[1]), "h1", h1, "h2 %.9f" % h2, "mean", None if h1 is None else (h1 + h2) / 2)
# The straight from Q1 to Q2 turned by 100 gon clockwise about Q1: same length, bearing + 100 gon.
q1, q2 = np.array(P["Q1"][:2]), np.array(P["Q2"][:2])
bearing = np.arctan2(q2[0] - q1[0], q2[1] - q1[1]) + np.pi / 2
length = np.linalg.norm(q2 - q1)
print("turned %.9f %.9f" % (q1[0] + length * np.sin(bearing), q1[1] + length * np.cos(bearing)))
# The report of the closed polygon's cuts: per cut the segment A-E it lies on (P2-P3, P4-P1; the straight Q1-Q2),
# its length and bearing (gon), the distances A-cut and cut-E, and the angle bearing 2 - bearing 1 nearest 0.
def gon(dx, dy):
    return np.degrees(np.arctan2(dx, dy)) / 0.9 % 400.0


for p, (a, e) in zip(pts, [("P2", "P3"), ("P4", "P1")]):
    A, E, S = np.array(P[a][:2]), np.array(P[e][:2]), np.array(p)
    b1 = gon(*(E - A))
    b2 = gon(*(q2 - q1))
    angle = (b2 - b1 + 200.0) % 400.0 - 200.0
    print("report %s-%s L1 %.4f t1 %.4f e1 %.4f b1 %.5f  L2 %.4f t2 %.4f e2 %.4f b2 %.5f angle %.5f" % (
        a, e, np.linalg.norm(E - A), np.linalg.norm(S - A), np.linalg.norm(E - S), b1, np.linalg.norm(q2 - q1),
        np.linalg.norm(S - q1), np.linalg.norm(q2 - S), b2, angle))
