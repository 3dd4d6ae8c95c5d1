#!/usr/bin/env python3
# Writes book.YXZ, the machine-control file expected in KxSurfaceYXZTest, from numpy's positions and heights.
# Run: /usr/bin/python3 yxz-fixture.py (the system python3 with python3-numpy); it writes book.YXZ beside itself.
#
# Alignment: straight east from (1000, 2000) over stations 0..50, then a right arc of R = 100 m (centre (1050, 1900)) over
# 50..110; gradient 100 m at station 0 rising 10 %. Positions at offset o (positive right): on the straight
# (1000 + s, 2000 - o), on the arc centre + (100 - o) (sin t, cos t) with t = (s - 50) / 100.
# Book: left lanes -1 (3.0 m, -2 %) and -2 (0.5 m, 4 %); right lane 1 (3.5 m, -2.5 %, carries the gradient) and
# right lane 2 narrowing from 0.5 m at 0 to 0 m at 100 (4 %); right lane 3 has no points. Heights are the
# gradient plus the shift 0.25 plus the rise from the alignment to the offset less the rise at the outer edge of
# right lane 1 (4.0 * -0.025). A track within 0.001 m of the one before it moves 0.001 m right; beyond the surface
# the rise is 0. Station 120 lies beyond the alignment and is not written.
import os
import numpy as np

shift = 0.25
stations = [0.0, 40.0, 80.0, 100.0, 120.0]
written = [s for s in stations if 0.0 - 0.001 <= s <= 110.0 + 0.001]


def position(s, o):
    if s <= 50.0:
        return np.array([1000.0 + s, 2000.0 - o])
    t = (s - 50.0) / 100.0
    return np.array([1050.0, 1900.0]) + (100.0 - o) * np.array([np.sin(t), np.cos(t)])


def right2(s):
    return np.interp(s, [0.0, 100.0], [0.5, 0.0])


def rise(s, o):
    """The rise relative to the edge of right lane 1; 0 beyond the surface."""
    if o >= 0.0:
        w2 = right2(s)
        if o > 4.0 + w2:
            return 0.0
        r = -0.025 * o if o <= 4.0 else -0.1 + 0.04 * (o - 4.0)
    else:
        d = -o
        r = -0.02 * d if d <= 3.0 else -0.06 + 0.04 * (d - 3.0)
    return r + 0.1


lines = ["YXZ-Datei erzeugt von ORTELA am DATE um TIME", "aus Projekt: Strasse", "",
         "Deckenbuch zur Achse 'S1' mit Höhenversatz %.3f" % shift, "@", "#define", "MAXSTAT=%d" % len(written),
         "MAXTRACK=5", "DATAMODE=0", "#end"]
for s in written:
    offsets = [-3.5, -3.0, 0.0, 4.0, 4.0 + right2(s)]
    placed = []
    for k, o in enumerate(offsets):
        if k > 0 and abs(o - placed[-1]) <= 0.001:
            o += 0.001
        placed.append(o)
        x, y = position(s, o)
        z = 100.0 + 0.1 * s + shift + rise(s, o)
        lines.append("%12.3f %12.3f %12.3f %12.3f" % (s, x, y, z))
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "book.YXZ"), "wb") as out:
    out.write(("\r\n".join(lines) + "\r\n").encode("cp1252"))
