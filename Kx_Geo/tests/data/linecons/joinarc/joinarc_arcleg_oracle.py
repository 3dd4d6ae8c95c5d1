#!/usr/bin/env python3
"""Expected values of the tangent arc joined to an arc leg (KxJoinArcSolverTest, KxLineJoinByArcTest).

Line 1: (0, 0) - (20, 0), then a quarter circle counter-clockwise (radius -20, centre C1 = (20, 20)) to (40, 20).
Line 2: the straight from (50, -10) to (50, 60) (northwards). Offsets are positive right of a line's direction; for
the counter-clockwise arc that is outside its circle. The centre near a rough position G: r = (|o1| + |o2|) / 2, the
parallels (the circle of radius 20 + r about C1, the line x = 50 - r) meet in Q (the one nearest G); the arc start is
Q's radial foot on the arc, the arc end its foot on line 2. A wanted radius R: the centre with x = 50 - R and
|Q - C1| = 20 + R. Run: /usr/bin/python3 joinarc_arcleg_oracle.py > joinarc_arcleg_oracle.out
"""
import numpy as np

C1, R1 = np.array([20.0, 20.0]), 20.0

def centre_of(r, g):
    dy = np.sqrt((R1 + r) ** 2 - (50.0 - r - C1[0]) ** 2)
    qs = [np.array([50.0 - r, C1[1] + s * dy]) for s in (1, -1)]
    return min(qs, key=lambda q: np.linalg.norm(q - g))

def report(title, q):
    f1 = C1 + R1 * (q - C1) / np.linalg.norm(q - C1)
    f2 = np.array([50.0, q[1]])
    r = np.linalg.norm(q - C1) - R1
    print("# %s: centre, radius, arc start, arc end, angle of the arc start on C1 (degrees)" % title)
    print("%.12f %.12f %.12f %.12f %.12f %.12f %.12f %.9f" % (q[0], q[1], r, f1[0], f1[1], f2[0], f2[1],
                                                              np.degrees(np.arctan2(*(f1 - C1)[::-1]))))
    # The joining arc turns clockwise (centre right of line 1) from the arc start to the arc end: its sweep.
    a0, a1 = np.arctan2(*(f1 - q)[::-1]), np.arctan2(*(f2 - q)[::-1])
    print("# sweep clockwise %.9f degrees; line 1's arc from (20, 0) to the arc start %.9f degrees" % (
        np.degrees(np.mod(a0 - a1, 2 * np.pi)), np.degrees(np.arctan2(*(f1 - C1)[::-1]) + np.pi / 2)))

g = np.array([44.0, 8.0])
o1 = np.linalg.norm(g - C1) - R1
o2 = g[0] - 50.0
report("near G (44, 8)", centre_of((abs(o1) + abs(o2)) / 2, g))
report("radius 8", centre_of(8.0, g))
# Swapped roles: line 1 the straight x = 50 southwards, line 2 the arc line reversed (clockwise, radius 20). The
# joining arc then runs clockwise from the foot on x = 50 to the foot on the arc.
q = centre_of((abs(o1) + abs(o2)) / 2, g)
f1 = C1 + R1 * (q - C1) / np.linalg.norm(q - C1)
a0, a1 = np.arctan2(*(np.array([50.0, q[1]]) - q)[::-1]), np.arctan2(*(f1 - q)[::-1])
print("# swapped: sweep clockwise from (50, %.12f) to the foot on the arc %.9f degrees; line 2's arc from the foot "
      "to (40, 20) %.9f degrees" % (q[1], np.degrees(np.mod(a0 - a1, 2 * np.pi)),
                                    -np.degrees(np.arctan2(*(f1 - C1)[::-1]))))
