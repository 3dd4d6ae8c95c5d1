#!/usr/bin/env python3
"""Expected values of the middle-line tests (KxMiddleLineTest, KxMiddleLineBuildTest, KxMiddleLineDialogTest).

Run: /usr/bin/python3 midline_oracle.py > midline_oracle.out

Conventions: x east, y north, metres; a signed radius is positive for an arc turning clockwise; a bulge is
tan(sweep / 4), positive counter-clockwise.
"""
import numpy as np

def circle(a, b, c):
    """Centre and radius of the circle through three points (numpy linear solve)."""
    a, b, c = map(np.asarray, (a, b, c))
    m = np.array([b - a, c - a]) * 2.0
    rhs = np.array([b @ b - a @ a, c @ c - a @ a])
    centre = np.linalg.solve(m, rhs)
    return centre, float(np.linalg.norm(a - centre))

def turn(a, b, c):
    """+1 counter-clockwise, -1 clockwise."""
    a, b, c = map(np.asarray, (a, b, c))
    return float(np.sign(np.cross(b - a, c - a)))

def signed_radius(a, b, c):
    _, r = circle(a, b, c)
    return -turn(a, b, c) * r

def bulge(p, q, centre, ccw):
    """tan(sweep/4) of the short arc from p to q about centre, signed."""
    u = np.asarray(p) - centre
    v = np.asarray(q) - centre
    sweep = abs(np.arctan2(np.cross(u, v), u @ v))
    return np.tan(sweep / 4.0) * (1.0 if ccw else -1.0)

print("# straight lines, line 2 digitised the other way")
line1 = np.array([[0.0, 0.0], [50.0, 2.0], [100.0, 0.0]])
line2 = np.array([[100.0, 10.0], [50.0, 12.0], [0.0, 10.0]])[::-1]
print("midpoints", ((line1 + line2) / 2.0).tolist())
h1 = np.array([100.0, 101.0, 102.0]); h2 = np.array([98.0, np.nan, 104.0])
print("mean", ((h1 + h2) / 2).tolist())
print("lower", np.minimum(h1, h2).tolist(), "higher", np.maximum(h1, h2).tolist())
print("dist12", np.linalg.norm(line2 - line1, axis=1).tolist())

print("# arcs through three points each (both corners rounded on one circle)")
a1 = np.array([[0.0, 0.0], [50.0, 10.0], [100.0, 0.0]])
a2 = np.array([[0.0, 30.0], [50.0, 45.0], [100.0, 30.0]])
a3 = np.array([[0.0, 30.0], [50.0, 15.0], [100.0, 30.0]])
r1, r2, r3 = (signed_radius(*a) for a in (a1, a2, a3))
print("radius1 %.9f radius2 %.9f radius3 %.9f" % (r1, r2, r3))
print("mean radius 1/2 %.9f" % ((r1 + r2) / 2.0))
mid = (a1 + a2) / 2.0
print("middle 1/2", mid.tolist())
print("dist12 arcs", np.linalg.norm(a2 - a1, axis=1).tolist())
c1, _ = circle(*a1)
print("bulge line1 seg0 %.12f seg1 %.12f" % (bulge(a1[0], a1[1], c1, False), bulge(a1[1], a1[2], c1, False)))
c2, _ = circle(*a2)
print("bulge line2 seg0 %.12f seg1 %.12f" % (bulge(a2[0], a2[1], c2, False), bulge(a2[1], a2[2], c2, False)))
c3, _ = circle(*a3)
print("bulge line3 seg0 %.12f seg1 %.12f" % (bulge(a3[0], a3[1], c3, True), bulge(a3[1], a3[2], c3, True)))
# the arc of the mean radius between middle vertices 0 and 1 (clockwise, short): its centre and sagitta
rm = (r1 + r2) / 2.0
p, q = mid[0], mid[1]
chord = np.linalg.norm(q - p)
h = np.sqrt(rm * rm - chord * chord / 4.0)
sweep = 2.0 * np.arcsin(chord / 2.0 / abs(rm))
print("middle seg0 chord %.9f sweep %.12f bulge %.12f" % (chord, sweep, -np.tan(sweep / 4.0)))
