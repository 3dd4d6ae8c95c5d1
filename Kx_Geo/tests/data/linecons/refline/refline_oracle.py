#!/usr/bin/python3
"""Oracle for the measurement-line tests: a two-point similarity transformation of line coordinates
(abscissa along the line, ordinate positive to the right) into the plan (east, north), written with numpy
independently of the suite's code. The similarity takes tie point 1 (a1, o1) exactly onto A, turns the line
system so that the line direction of the tie points (a2 - a1, o2 - o1) points along A -> B, and scales by s.
With s = |B - A| / line distance both tie points map exactly (the two-point similarity); with another scale the
transformation keeps point 1 and the bearing. Run: /usr/bin/python3 refline_oracle.py > refline_oracle.txt"""
import numpy as np

rng = np.random.default_rng(20261231)


def similarity(A, B, t1, t2, s, q):
    # line coordinates as complex numbers: abscissa = north-like real axis, ordinate = east-like; turn to plan
    # with z = east + i north.  Line vector (a, o) -> local plan frame east = o, north = a.
    def local(p):
        a, o = p
        return complex(o, a)
    A_, B_ = complex(*A), complex(*B)
    rot = (B_ - A_) / (local(t2) - local(t1))
    rot /= abs(rot)
    z = A_ + s * rot * (local(q) - local(t1))
    return z.real, z.imag


print("# A_e A_n B_e B_n o1 a1 o2 a2 s | a o east north")
for case in range(6):
    A = rng.uniform(-1000, 1000, 2)
    B = A + rng.uniform(-300, 300, 2)
    o1, o2 = rng.uniform(-20, 20, 2)
    a1 = rng.uniform(-50, 50)
    a2 = a1 + rng.choice([-1, 1]) * rng.uniform(20, 200)
    g = np.hypot(*(B - A))
    e = np.hypot(o2 - o1, a2 - a1)
    s = g / e if case % 2 == 0 else rng.uniform(0.9, 1.1)
    qs = [(a1, o1), (a2, o2)] + [tuple(rng.uniform(-100, 300, 1)) + tuple(rng.uniform(-40, 40, 1)) for _ in range(3)]
    for a, o in qs:
        east, north = similarity(A, B, (a1, o1), (a2, o2), s, (a, o))
        print(" ".join("%.12f" % v for v in (*A, *B, o1, a1, o2, a2, s, a, o, east, north)))
