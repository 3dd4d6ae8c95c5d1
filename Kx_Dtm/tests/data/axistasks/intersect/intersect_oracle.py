#!/usr/bin/env python3
"""Closed-form crossings of the intersection fixture (numpy), written as the C++ table of the test.

Reference R: a straight from (0, 0) east, stations 0..100, then a left arc of radius 50 about (100, 50) to
(150, 50), stations 100..100 + 25 pi; gradient 100 m at station 0 rising 2 %.
Partners: the alignments Q (from (50, -30) north, 60 m), V (from (120, -20) north, 100 m, gradient 200 m at 0
rising 10 %), E (from (70, 10) north, 30 m: reached only when lengthened), W (from (-20, -30) north, 60 m: meets
only the lengthened reference) and the polyline L from (130, 60, 300) to (180, 10, 320).
Offsets are positive to the right: the point at offset d of a line with unit direction t = (east, north) is
p + d * (t_north, -t_east). A lengthened line runs max(1000 m, half its length) beyond both ends along its end
tangents (the arc's end tangent runs north from (150, 50)).

Run: python3 intersect_oracle.py > table.txt
"""
import numpy as np

REACH = 1000.0
ARC_C = np.array([100.0, 50.0])
ARC_R = 50.0
ARC_LEN = 25.0 * np.pi


def straight(p0, t, length):
    return dict(kind="line", p0=np.array(p0, float), t=np.array(t, float) / np.linalg.norm(t), length=length)


PARTNERS = {
    "Q": straight((50, -30), (0, 1), 60.0),
    "V": straight((120, -20), (0, 1), 100.0),
    "E": straight((70, 10), (0, 1), 30.0),
    "W": straight((-20, -30), (0, 1), 60.0),
    "L": straight((130, 60), (1, -1), 50.0 * np.sqrt(2.0)),
}
ORDER = ["Q", "V", "E", "W", "L"]


def normal(t):
    return np.array([t[1], -t[0]])


def line_pieces(line, offset, extend):
    """(origin, direction, s_from, s_to, station at origin) of the offset line, lengthened when asked."""
    reach = max(REACH, line["length"] / 2.0) if extend else 0.0
    origin = line["p0"] + offset * normal(line["t"])
    return [(origin, line["t"], -reach, line["length"] + reach, 0.0)]


def reference_pieces(offset, extend):
    reach = max(REACH, (100.0 + ARC_LEN) / 2.0) if extend else 0.0
    straight_piece = ("line", np.array([0.0, -offset]), np.array([1.0, 0.0]), -reach, 100.0, 0.0)
    arc_piece = ("arc", ARC_R + offset)
    end = np.array([150.0 + offset, 50.0])
    tail = ("line", end, np.array([0.0, 1.0]), 0.0, reach, 100.0 + ARC_LEN)
    pieces = [straight_piece, arc_piece]
    if extend:
        pieces.append(tail)
    return pieces


def cross_lines(o1, t1, o2, t2):
    a = np.array([t1, -t2]).T
    if abs(np.linalg.det(a)) < 1e-12:
        return None
    u, v = np.linalg.solve(a, o2 - o1)
    return u, v


def crossings(name, p1, p2, ext1, ext2):
    out = []
    for (o2, t2, a2, b2, s2) in line_pieces(PARTNERS[name], p2, ext2):
        for piece in reference_pieces(p1, ext1):
            if piece[0] == "line":
                _, o1, t1, a1, b1, s1 = piece
                r = cross_lines(o1, t1, o2, t2)
                if r is None:
                    continue
                u, v = r
                if a1 - 1e-9 <= u <= b1 + 1e-9 and a2 - 1e-9 <= v <= b2 + 1e-9:
                    out.append((s1 + u, s2 + v, o1 + u * t1))
            else:
                radius = piece[1]
                # |o2 + v t2 - c|^2 = r^2
                d = o2 - ARC_C
                b = 2.0 * d.dot(t2)
                c = d.dot(d) - radius * radius
                disc = b * b - 4.0 * c
                if disc < 0:
                    continue
                for v in ((-b - np.sqrt(disc)) / 2.0, (-b + np.sqrt(disc)) / 2.0):
                    q = o2 + v * t2
                    rel = q - ARC_C
                    theta = np.arctan2(rel[0], -rel[1])
                    if -1e-12 <= theta <= np.pi / 2 + 1e-12 and a2 - 1e-9 <= v <= b2 + 1e-9:
                        out.append((100.0 + ARC_R * theta, s2 + v, q))
    return out


def height_ref(s):
    return 100.0 + 0.02 * s


def height_partner(name, s):
    if name == "V":
        return 200.0 + 0.1 * s
    if name == "L":
        return 300.0 + 20.0 * s / PARTNERS["L"]["length"]
    return None


CASES = [(0.0, 0.0, 0, 0), (5.0, 5.0, 0, 0), (-5.0, -5.0, 0, 0), (5.0, -5.0, 0, 0), (0.0, 0.0, 1, 1),
         (5.0, -5.0, 1, 1), (-5.0, 5.0, 1, 0), (5.0, 5.0, 0, 1)]

print("// intersect_oracle.py: parallel 1, parallel 2, extend 1, extend 2, partner, station on the reference,")
print("// station on the partner, east, north, reference height, partner height (1e100: none).")
for (p1, p2, e1, e2) in CASES:
    for name in ORDER:
        rows = sorted(crossings(name, p1, p2, e1, e2), key=lambda r: r[0])
        for s1, s2, q in rows:
            hp = height_partner(name, s2)
            print("    {%.1f, %.1f, %d, %d, \"%s\", %.9f, %.9f, %.9f, %.9f, %.9f, %s}," %
                  (p1, p2, e1, e2, name, s1, s2, q[0], q[1], height_ref(s1),
                   "%.9f" % hp if hp is not None else "1e100"))

# The clothoid partner C: from (60, -40) north, curvature 0 to 1/50 (a right turn) over 60 m, so A^2 = 3000.
# Its point at s: east = 60 + A sqrt(pi) S(t), north = -40 + A sqrt(pi) C(t), t = s / (A sqrt(pi)) (scipy's
# fresnel), bearing phi = s^2 / (2 A^2) clockwise from north; the parallel at d lies at d (cos phi, -sin phi).
# It meets the straight of R (north = -p1) once; brentq finds the station s on C.
from scipy.optimize import brentq
from scipy.special import fresnel

A2 = 3000.0
SCALE = np.sqrt(A2 * np.pi)


def clothoid(s, d):
    sf, cf = fresnel(s / SCALE)
    phi = s * s / (2.0 * A2)
    return np.array([60.0 + SCALE * sf + d * np.cos(phi), -40.0 + SCALE * cf - d * np.sin(phi)])


print("// The clothoid partner C (not lengthened): parallel 1, parallel 2, station on R, station on C, east, north.")
for (p1, p2) in [(0.0, 0.0), (5.0, 5.0), (-5.0, -5.0), (5.0, -5.0)]:
    s = brentq(lambda v: clothoid(v, p2)[1] + p1, 0.0, 60.0, xtol=1e-14)
    q = clothoid(s, p2)
    print("    {%.1f, %.1f, %.9f, %.9f, %.9f, %.9f}," % (p1, p2, q[0], s, q[0], q[1]))
