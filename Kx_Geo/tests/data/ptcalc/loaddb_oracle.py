#!/usr/bin/env python3
"""References of the tests that load points from a second project.

The active project holds six control points C1..C6 (east, north, height). The second project holds the same
points in a local system - the inverse of a plane similarity (rotation 37.5 gon, scale 1.00023, shift) and a
height shift of -12.345 m, with noise of a few millimetres from a fixed seed - and the new points N1..N4.
C6 carries a gross error of 0.25 m in position, C3 one of 0.3 m in height: the fit leaves them out.

Prints "ACT name x y z" (active project), "SRC name x y z" (second project), all rounded to 0.1 mm, and "EXP name x
y z": the new points carried into the active system by the similarity x' = tx + a x - b y, y' = ty + b x + a y
that numpy's lstsq fits on C1..C5 (rounded values) and the height shift that lstsq fits on C1, C2, C4, C5, C6.
Also checks that, fitted on all six pairs, only C6 has a plane residual and only C3 a height residual beyond
0.1 m, so that eliminating beyond 0.1 m leaves out exactly those.
"""
import math
import sys

try:
    import numpy as np
except ImportError as exc:  # pragma: no cover
    sys.stderr.write("missing module: %s\n" % exc)
    sys.exit(2)

rng = np.random.default_rng(106)
ACTIVE = {
    "C1": (4512100.0, 5401200.0, 101.20),
    "C2": (4512480.0, 5401150.0, 99.85),
    "C3": (4512530.0, 5401560.0, 103.40),
    "C4": (4512150.0, 5401620.0, 102.05),
    "C5": (4512320.0, 5401380.0, 100.70),
    "C6": (4512620.0, 5401330.0, 98.95),
}
NEW_LOCAL = {
    "N1": (120.0, 80.0, 88.5),
    "N2": (310.5, 260.25, 90.125),
    "N3": (-45.0, 410.0, 89.0),
    "N4": (505.0, -30.0, 87.75),
}
ANGLE = 37.5 / 63.66197723
SCALE = 1.00023
TX, TY, DZ = 4512000.0, 5401000.0, 12.345
A, B = SCALE * math.cos(ANGLE), SCALE * math.sin(ANGLE)


def to_local(x, y):
    dx, dy = x - TX, y - TY
    det = A * A + B * B
    return (A * dx + B * dy) / det, (-B * dx + A * dy) / det


def r4(v):
    return round(v, 4)


active = {n: tuple(r4(c) for c in p) for n, p in ACTIVE.items()}
source = {}
for name, (x, y, z) in ACTIVE.items():
    lx, ly = to_local(x, y)
    nx, ny, nz = rng.normal(0.0, 0.003, 3)
    if name == "C6":
        nx += 0.25
    if name == "C3":
        nz += 0.3
    source[name] = (r4(lx + nx), r4(ly + ny), r4(z - DZ + nz))
for name, p in NEW_LOCAL.items():
    source[name] = tuple(r4(c) for c in p)


def fit_plane(names):
    rows, rhs = [], []
    for n in names:
        x, y, _ = source[n]
        X, Y, _ = active[n]
        rows.append([1.0, 0.0, x, -y])
        rhs.append(X)
        rows.append([0.0, 1.0, y, x])
        rhs.append(Y)
    sol, *_ = np.linalg.lstsq(np.array(rows), np.array(rhs), rcond=None)
    return sol


def plane_residuals(sol, names):
    tx, ty, a, b = sol
    out = {}
    for n in names:
        x, y, _ = source[n]
        X, Y, _ = active[n]
        out[n] = math.hypot(X - (tx + a * x - b * y), Y - (ty + b * x + a * y))
    return out


def fit_height(names):
    d = np.array([[1.0] for _ in names])
    r = np.array([active[n][2] - source[n][2] for n in names])
    sol, *_ = np.linalg.lstsq(d, r, rcond=None)
    return sol[0]


controls = sorted(ACTIVE)
over = [n for n, r in plane_residuals(fit_plane(controls), controls).items() if r > 0.1]
shift_all = fit_height(controls)
over_h = [n for n in controls if abs(active[n][2] - source[n][2] - shift_all) > 0.1]
if over != ["C6"] or over_h != ["C3"]:
    sys.stderr.write("fixture does not isolate the gross errors: %s %s\n" % (over, over_h))
    sys.exit(1)

tx, ty, a, b = fit_plane([n for n in controls if n != "C6"])
dz = fit_height([n for n in controls if n != "C3"])
for n in controls:
    print("ACT %s %.4f %.4f %.4f" % ((n,) + active[n]))
for n in sorted(source):
    print("SRC %s %.4f %.4f %.4f" % ((n,) + source[n]))
for n in sorted(NEW_LOCAL):
    x, y, z = source[n]
    print("EXP %s %.6f %.6f %.6f" % (n, tx + a * x - b * y, ty + b * x + a * y, z + dz))
