#!/usr/bin/env python3
# Writes "sections.txt", the expected positions of the plane intersections and the 3D arc section, solved by numpy
# and scipy from observations of random well-conditioned configurations (fixed seed) and of hand-made cases.
# Each line: a kind, the input, the number of solutions and the solutions (x east, y north, z height; metres; angles
# in gon, bearings clockwise from north). The solvers here are independent of the suite's formulas: circle and line
# cuts through numpy.linalg.solve and quadratic roots, the rest through scipy.optimize (least_squares, brentq).
# Run: /usr/bin/python3 make-section-fixtures.py   (python3-numpy, python3-scipy)
from pathlib import Path

import numpy as np
import scipy
from scipy.optimize import brentq, least_squares

HERE = Path(__file__).resolve().parent
rng = np.random.default_rng(20261219)
GON = np.pi / 200.0
lines = []


def bearing(p, q):
    return (np.arctan2(q[0] - p[0], q[1] - p[1]) / GON) % 400.0


def wrap(a):
    return (a + 200.0) % 400.0 - 200.0


def fmt(values):
    return " ".join("%.9f" % v for v in values)


def emit(kind, inputs, solutions):
    flat = [c for s in solutions for c in s]
    lines.append("%s %s %d %s" % (kind, fmt(inputs), len(solutions), fmt(flat)))


def unique(points, tol=1e-6):
    kept = []
    for p in points:
        if all(np.hypot(*(np.asarray(p) - k)) > tol for k in kept):
            kept.append(np.asarray(p))
    return kept


def circle_cut(c1, r1, c2, r2):
    # Radical line through linalg.solve on the two tangent conditions, then the chord's half length.
    d = c2 - c1
    base = np.linalg.norm(d)
    foot_t = np.linalg.solve(np.array([[2 * base]]), np.array([r1 * r1 - r2 * r2 + base * base]))[0]
    half = np.sqrt(r1 * r1 - foot_t * foot_t)
    unit = d / base
    foot = c1 + foot_t * unit
    normal = np.array([unit[1], -unit[0]])  # to the right of c1 -> c2
    return foot + half * normal, foot - half * normal


def random_point(scale=400.0):
    return rng.uniform(-scale, scale, 2)


def well_apart(points, least=60.0):
    return all(np.hypot(*(a - b)) > least for i, a in enumerate(points) for b in points[i + 1:])


# Arc section: the cut right of P1 -> P2.
def cut2_case(p1, p2, r1, r2):
    right, _ = circle_cut(p1, r1, p2, r2)
    emit("cut2", [*p1, *p2, r1, r2], [right])


cut2_case(np.array([0.0, 0.0]), np.array([10.0, 0.0]), np.sqrt(50), np.sqrt(50))
cut2_case(np.array([10.0, 0.0]), np.array([0.0, 0.0]), np.sqrt(50), np.sqrt(50))
while sum(l.startswith("cut2") for l in lines) < 12:
    p1, p2, n = random_point(), random_point(), random_point()
    if not well_apart([p1, p2, n]):
        continue
    angle = abs(wrap(bearing(n, p1) - bearing(n, p2)))
    if not 30 < angle < 170:
        continue
    cut2_case(p1, p2, np.hypot(*(n - p1)), np.hypot(*(n - p2)))


# Forward section: two rays, linalg.solve of A + l uA = B + m uB.
def forward_case(a, b, ta, tb):
    ua = np.array([np.sin(ta * GON), np.cos(ta * GON)])
    ub = np.array([np.sin(tb * GON), np.cos(tb * GON)])
    lm = np.linalg.solve(np.column_stack([ua, -ub]), b - a)
    emit("forward", [*a, *b, ta, tb], [a + lm[0] * ua])


forward_case(np.array([0.0, 0.0]), np.array([100.0, 0.0]), 50.0, 350.0)
while sum(l.startswith("forward") for l in lines) < 12:
    a, b, n = random_point(), random_point(), random_point()
    if not well_apart([a, b, n]) or not 30 < abs(wrap(bearing(a, n) - bearing(b, n))) < 170:
        continue
    forward_case(a, b, bearing(a, n), bearing(b, n))


# Resection: station and orientation from three directions by least squares on the rays' offsets.
def resect_case(a, b, c, directions, start):
    targets = [a, b, c]

    def offsets(u):
        x, y, o = u
        return [(t[0] - x) * np.cos((r + o) * GON) - (t[1] - y) * np.sin((r + o) * GON)
                for t, r in zip(targets, directions)]

    best = None
    for attempt in range(40):
        guess = start + rng.normal(0, 5, 2) if attempt else start
        o0 = wrap(bearing(guess, a) - directions[0])
        fit = least_squares(offsets, [guess[0], guess[1], o0], xtol=1e-15, ftol=1e-15, gtol=1e-15)
        along = all(np.dot(t - fit.x[:2], [np.sin((r + fit.x[2]) * GON), np.cos((r + fit.x[2]) * GON)]) > 0
                    for t, r in zip(targets, directions))
        if fit.cost < 1e-20 and along:
            best = fit.x[:2]
            break
    emit("resect", [*a, *b, *c, *directions], [best])


resect_case(np.array([0.0, 10.0]), np.array([10.0, 0.0]), np.array([0.0, -10.0]), [0.0, 100.0, 200.0],
            np.array([1.0, 1.0]))
resect_case(np.array([0.0, 10.0]), np.array([10.0, 0.0]), np.array([0.0, -10.0]), [37.5, 137.5, 237.5],
            np.array([1.0, 1.0]))
while sum(l.startswith("resect") for l in lines) < 12:
    n = random_point(100)
    targets = [n + 250 * np.array([np.sin(t * GON), np.cos(t * GON)]) * rng.uniform(0.5, 1.5)
               for t in np.sort(rng.uniform(0, 400, 3))]
    r = [bearing(n, t) for t in targets]
    if min(abs(wrap(r[1] - r[0])), abs(wrap(r[2] - r[1])), abs(wrap(r[0] - r[2]))) < 40:
        continue
    o = rng.uniform(0, 400)
    # Far from the circle through the three targets.
    centre = np.linalg.solve(2 * np.array([targets[1] - targets[0], targets[2] - targets[0]]),
                             [np.dot(targets[1], targets[1]) - np.dot(targets[0], targets[0]),
                              np.dot(targets[2], targets[2]) - np.dot(targets[0], targets[0])])
    if abs(np.hypot(*(n - centre)) - np.hypot(*(targets[0] - centre))) < 60:
        continue
    resect_case(*targets, [(x - o) % 400 for x in r], n + 3)


# The stations on a distance circle that see A and B under rB - rA, from many starts of a least-squares fit.
def on_arc(s, a, b, ra, rb):
    return abs(wrap(bearing(s, b) - bearing(s, a) - (rb - ra))) < 1e-7


def circledist_case(a, b, p, ra, rb, d):
    def residuals(s):
        return [np.hypot(*(s - p)) - d, wrap(bearing(s, b) - bearing(s, a) - (rb - ra)) * GON * 100]

    found = []
    for k in range(72):
        guess = p + d * np.array([np.sin(k * 5.55 * GON), np.cos(k * 5.55 * GON)])
        fit = least_squares(residuals, guess, xtol=1e-15, ftol=1e-15, gtol=1e-15)
        if fit.cost < 1e-20 and on_arc(fit.x, a, b, ra, rb):
            found.append(fit.x)
    emit("circledist", [*a, *b, *p, ra, rb, d], unique(found))


while sum(l.startswith("circledist") for l in lines) < 10:
    a, b, p, n = random_point(), random_point(), random_point(), random_point()
    if not well_apart([a, b, p, n]) or not 30 < abs(wrap(bearing(n, b) - bearing(n, a))) < 170:
        continue
    o = rng.uniform(0, 400)
    circledist_case(a, b, p, (bearing(n, a) - o) % 400, (bearing(n, b) - o) % 400, np.hypot(*(n - p)))


# A bearing from P cut with the arc that sees A and B under rB - rA: sign changes of the angle misfit along the ray.
def bearingcircle_case(p, a, b, tp, ra, rb):
    u = np.array([np.sin(tp * GON), np.cos(tp * GON)])

    def misfit(s):
        return wrap(bearing(p + s * u, b) - bearing(p + s * u, a) - (rb - ra))

    grid = np.linspace(1e-3, 3000, 300001)
    values = np.array([misfit(s) for s in grid])
    found = []
    for i in range(len(grid) - 1):
        if np.sign(values[i]) != np.sign(values[i + 1]) and abs(values[i] - values[i + 1]) < 100:
            s = brentq(misfit, grid[i], grid[i + 1], xtol=1e-13)
            found.append(p + s * u)
    emit("bearingcircle", [*p, *a, *b, tp, ra, rb], unique(found))


while sum(l.startswith("bearingcircle") for l in lines) < 8:
    a, b, p, n = random_point(), random_point(), random_point(), random_point()
    if not well_apart([a, b, p, n]) or not 30 < abs(wrap(bearing(n, b) - bearing(n, a))) < 170:
        continue
    o = rng.uniform(0, 400)
    bearingcircle_case(p, a, b, bearing(p, n), (bearing(n, a) - o) % 400, (bearing(n, b) - o) % 400)


# A bearing from P cut with the circle of radius d about Q: the roots of |P + s u - Q|² = d², ahead of P.
def bearingdist_case(p, q, tp, d):
    u = np.array([np.sin(tp * GON), np.cos(tp * GON)])
    w = p - q
    roots = np.roots([1.0, 2 * np.dot(u, w), np.dot(w, w) - d * d])
    ahead = sorted((s.real for s in roots if abs(s.imag) < 1e-12 and s.real > 0), reverse=True)
    emit("bearingdist", [*p, *q, tp, d], [p + s * u for s in ahead])


bearingdist_case(np.array([0.0, 0.0]), np.array([0.0, 50.0]), 0.0, 20.0)      # both ahead
bearingdist_case(np.array([0.0, 0.0]), np.array([0.0, 10.0]), 0.0, 20.0)      # one behind the station
bearingdist_case(np.array([0.0, 0.0]), np.array([0.0, -50.0]), 0.0, 20.0)     # both behind
while sum(l.startswith("bearingdist") for l in lines) < 11:
    p, q, n = random_point(), random_point(), random_point()
    if not well_apart([p, q, n]):
        continue
    bearingdist_case(p, q, bearing(p, n), np.hypot(*(n - q)))


# Station from two targets: the circle cut on the side that the direction difference gives.
def station2_case(a, b, da, db, ra, rb):
    cuts = circle_cut(a, da, b, db)
    s = [c for c in cuts if abs(wrap(bearing(c, b) - bearing(c, a) - (rb - ra))) < 1e-6]
    emit("station2", [*a, *b, ra, rb, da, db], s[:1])


while sum(l.startswith("station2") for l in lines) < 10:
    a, b, n = random_point(), random_point(), random_point()
    if not well_apart([a, b, n]) or not 30 < abs(wrap(bearing(n, b) - bearing(n, a))) < 370:
        continue
    o = rng.uniform(0, 400)
    station2_case(a, b, np.hypot(*(n - a)), np.hypot(*(n - b)), (bearing(n, a) - o) % 400, (bearing(n, b) - o) % 400)


# 3D arc section: the two mirror solutions of least_squares on the three sphere equations, started above and below
# the plane of the reference points; the first on the side of (P2 - P1) x (P3 - P1).
def cut3_case(p1, p2, p3, r):
    refs = [p1, p2, p3]
    normal = np.cross(p2 - p1, p3 - p1)
    normal /= np.linalg.norm(normal)
    centre = (p1 + p2 + p3) / 3

    def residuals(x):
        return [np.linalg.norm(x - p) - d for p, d in zip(refs, r)]

    sols = [least_squares(residuals, centre + side * 30 * normal, xtol=1e-15, ftol=1e-15, gtol=1e-15).x
            for side in (1, -1)]
    emit("cut3", [*p1, *p2, *p3, *r], sols)


cut3_case(np.array([0.0, 0, 0]), np.array([10.0, 0, 0]), np.array([0.0, 10, 0]), [np.sqrt(75)] * 3)
while sum(l.startswith("cut3") for l in lines) < 8:
    refs = [np.array([*random_point(200), rng.uniform(90, 110)]) for _ in range(3)]
    n = np.array([*random_point(200), rng.uniform(60, 140)])
    normal = np.cross(refs[1] - refs[0], refs[2] - refs[0])
    if np.linalg.norm(normal) < 20000 or abs(np.dot(n - refs[0], normal / np.linalg.norm(normal))) < 20:
        continue
    cut3_case(*refs, [np.linalg.norm(n - p) for p in refs])

header = ("# Written by make-section-fixtures.py (/usr/bin/python3 make-section-fixtures.py; numpy %s, scipy %s); "
          "kind, input, count, solutions\n" % (np.__version__, scipy.__version__))
(HERE / "sections.txt").write_text(header + "\n".join(lines) + "\n")
