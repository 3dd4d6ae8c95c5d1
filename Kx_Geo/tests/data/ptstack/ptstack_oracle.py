#!/usr/bin/env python3
"""Synthetic points for the point stack tests and their least-squares references.

Known points A to F and three new points N1, N2, N3, each observed by several kinds of observations with noise
(fixed seed) and with one planted blunder. The script prints the observations ("OBS" lines) and, per new point,
the reference computed with scipy.optimize.least_squares on the observations without the blunder ("REF" lines:
name east north height s0 major minor).

Observation lines: OBS station target kind value sigma, kind one of
  P  polar: distance and direction at the station
  R  direction only at the station
  E  distance only
  H  trigonometric height difference station -> target
  L  levelled height difference station -> target
  Z  zenith angle at the station
  B  GNSS baseline station -> target (three components)
Weights follow the rules of the engine: distance sigma 0.004 + 4e-6 d, direction 0.15 / max(1, d) + 0.0003 gon,
baseline component 4 sigma + 0.003; weight 9e-6 / sigma^2. Heights are the weighted mean (weights 1 / w, w 0.001
levelled, 0.01 otherwise) of the single-observation heights.
"""
import math
import sys

try:
    import numpy as np
    from scipy.optimize import least_squares
except ImportError as exc:  # pragma: no cover
    sys.stderr.write("missing module: %s\n" % exc)
    sys.exit(2)

RHO = 63.66197723
KNOWN = {
    "A": (0.0, 0.0, 100.0),
    "B": (800.0, 50.0, 110.0),
    "C": (750.0, 700.0, 95.0),
    "D": (-50.0, 650.0, 105.0),
    "E": (400.0, -300.0, 120.0),
    "F": (1200.0, 400.0, 90.0),
}
TRUE = {
    "N1": (300.0, 250.0, 102.0),
    "N2": (550.0, 420.0, 98.5),
    "N3": (900.0, 150.0, 104.0),
}
rng = np.random.default_rng(107)


def pos(name):
    return KNOWN.get(name) or TRUE[name]


def bearing(a, b):
    t = math.atan2(b[0] - a[0], b[1] - a[1]) * RHO
    return t + 400 if t < 0 else t


def hdist(a, b):
    return math.hypot(b[0] - a[0], b[1] - a[1])


def noise(s):
    return float(rng.normal(0.0, s))


obs = []  # (station, target, kind, value, sigma, blunder: True, or "d"/"r" for one part of a polar line)


def polar(st, tg, blunder_d=0.0, blunder_r=0.0, kind="P"):
    a, b = pos(st), pos(tg)
    d = hdist(a, b) + noise(0.002) + blunder_d
    r = (bearing(a, b) + 37.5 + noise(0.0004) + blunder_r) % 400
    obs.append((st, tg, kind, (d, r), (0.003, 0.0003), "d" if blunder_d else ("r" if blunder_r else "")))


def direction(st, tg, orient=37.5, blunder=0.0):
    a, b = pos(st), pos(tg)
    r = (bearing(a, b) + orient + noise(0.0004) + blunder) % 400
    obs.append((st, tg, "R", r, 0.0003, blunder != 0))


def distance(st, tg, blunder=0.0):
    a, b = pos(st), pos(tg)
    obs.append((st, tg, "E", hdist(a, b) + noise(0.002) + blunder, 0.003, blunder != 0))


def height(st, tg, kind="H", blunder=0.0):
    a, b = pos(st), pos(tg)
    obs.append((st, tg, kind, b[2] - a[2] + noise(0.004 if kind == "H" else 0.001) + blunder, 0.001, blunder != 0))


def zenith(st, tg):
    a, b = pos(st), pos(tg)
    z = math.atan2(hdist(a, b), b[2] - a[2]) * RHO + noise(0.0005)
    obs.append((st, tg, "Z", z, 0.0005, False))


def baseline(st, tg, blunder_n=0.0):
    a, b = pos(st), pos(tg)
    v = (b[0] - a[0] + noise(0.003), b[1] - a[1] + noise(0.003) + blunder_n, b[2] - a[2] + noise(0.005))
    obs.append((st, tg, "B", v, 0.002, blunder_n != 0))


# N1: polar observations at the point (a distance blunder), an oriented direction and a distance from E,
# trigonometric height differences (a height blunder) and a zenith angle.
polar("N1", "A")
polar("N1", "B")
polar("N1", "C", blunder_d=2.5)
polar("N1", "D")
direction("E", "A", orient=12.0)
direction("E", "N1", orient=12.0)
distance("E", "N1")
height("N1", "A")
height("N1", "B", blunder=1.5)
height("N1", "C")
zenith("N1", "D")
# N2: a direction set at the point, levelled (a blunder) and trigonometric height differences.
for t in ("A", "B", "C", "E", "F"):
    direction("N2", t)
height("D", "N2", kind="L", blunder=0.8)
height("N2", "A")
height("N2", "B")
# N3: GNSS baselines (a north blunder in one) and a distance.
baseline("E", "N3")
baseline("B", "N3")
baseline("F", "N3", blunder_n=2.0)
distance("N3", "F")


def oriented_value(st, tg_value):
    """The direction at a known station turned by the station's orientation from its known targets."""
    ref = [o for o in obs if o[0] == st and o[2] == "R" and o[1] in KNOWN]
    orient = sum(bearing(pos(st), pos(o[1])) - o[3] for o in ref) / len(ref)
    return (tg_value + orient) % 400


def equations(point):
    """Plan equations (kind, known point, value, sign, set id) and height candidates of one new point."""
    plan = []
    heights = []
    for st, tg, kind, value, sigma, blunder in obs:
        if blunder is True or point not in (st, tg):
            continue
        known = tg if st == point else st
        sign = 1.0 if st == known else -1.0
        if kind in ("P", "E") and blunder != "d":
            plan.append(("dist", known, value[0] if kind == "P" else value, sign, None))
        if kind in ("P", "R") and blunder != "r":
            r = value[1] if kind == "P" else value
            if st == point:
                plan.append(("dir", known, r, sign, point))
            else:
                plan.append(("bear", known, oriented_value(st, r), sign, None))
        if kind == "B":
            plan.append(("dx", known, value[0], sign, None))
            plan.append(("dy", known, value[1], sign, None))
            heights.append(("dz", known, value[2], sign, 0.01))
        if kind in ("H", "L"):
            heights.append(("dh", known, value, sign, 0.001 if kind == "L" else 0.01))
        if kind == "Z":
            heights.append(("z", known, value, sign, 0.01))
    return plan, heights


def sigma_of(kind, d, sigma=0.002):
    if kind == "dist":
        return 0.004 + 4e-6 * d
    if kind in ("dir", "bear"):
        return 0.15 / max(1.0, d) + 0.0003
    return 4 * sigma + 0.003


def centered(a):
    return (a + 200) % 400 - 200


def plan_residuals(x, plan, sigmas, sets):
    res = []
    for (kind, known, value, sign, set_id), s in zip(plan, sigmas):
        k = pos(known)
        dx, dy = x[0] - k[0], x[1] - k[1]
        if kind == "dist":
            res.append((value - math.hypot(dx, dy)) / s)
        elif kind == "bear":
            res.append(centered(value - bearing(k, x)) / s)
        elif kind == "dir":
            res.append(centered(value - (bearing(k, x) + x[2 + sets.index(set_id)])) / s)
        elif kind == "dx":
            res.append((value - sign * dx) / s)
        else:
            res.append((value - sign * dy) / s)
    return np.array(res)


def solve_plan(point):
    plan, _ = equations(point)
    sets = sorted({e[4] for e in plan if e[0] == "dir"})
    t = TRUE[point]
    x = np.array([t[0] + 0.3, t[1] - 0.2] + [0.0] * len(sets))
    for i, set_id in enumerate(sets):
        first = next(e for e in plan if e[4] == set_id)
        x[2 + i] = centered(first[2] - bearing(pos(first[1]), x))
    for _ in range(6):  # weights at the solution: refit until they settle
        sigmas = [sigma_of(e[0], hdist(pos(e[1]), x)) for e in plan]
        fit = least_squares(plan_residuals, x, args=(plan, sigmas, sets), xtol=1e-15, ftol=1e-15, gtol=1e-15)
        x = fit.x
    sigmas = [sigma_of(e[0], hdist(pos(e[1]), x)) for e in plan]
    fit = least_squares(plan_residuals, x, args=(plan, sigmas, sets), xtol=1e-15, ftol=1e-15, gtol=1e-15)
    x = fit.x
    n, u = len(plan), 2 + len(sets)
    # weights 9e-6 / sigma^2: the residuals above are v / sigma
    vpv = 9e-6 * float(fit.fun @ fit.fun)
    s0 = math.sqrt(vpv / (n - u)) if n > u else 0.0
    jac = fit.jac * 0.003  # rows scaled to the weights 9e-6 / sigma^2
    q = np.linalg.inv(jac.T @ jac)[:2, :2]
    # the direction unknown enters in gon per metre: the plan block is in metres already
    ev = np.linalg.eigvalsh(q)
    return x[:2], s0, s0 * math.sqrt(ev[1]), s0 * math.sqrt(ev[0])


def solve_height(point, xy):
    _, heights = equations(point)
    cands, weights = [], []
    for kind, known, value, sign, w in heights:
        k = pos(known)
        if kind == "z":
            d = math.hypot(xy[0] - k[0], xy[1] - k[1])
            cands.append(k[2] + sign * d / math.tan(value / RHO))
        else:
            cands.append(k[2] + sign * value)
        weights.append(w)
    c, w = np.array(cands), np.array(weights)
    fit = least_squares(lambda h: (h[0] - c) / np.sqrt(w), [c.mean()], xtol=1e-15, ftol=1e-15, gtol=1e-15)
    return float(fit.x[0])


def main():
    for st, tg, kind, value, sigma, blunder in obs:
        vals = value if isinstance(value, tuple) else (value,)
        print("OBS", st, tg, kind, " ".join("%.17g" % v for v in vals), "%.6f" % (sigma[0] if isinstance(sigma, tuple) else sigma))
    for point in TRUE:
        xy, s0, major, minor = solve_plan(point)
        h = solve_height(point, xy)
        print("REF %s %.10f %.10f %.10f %.12g %.12g %.12g" % (point, xy[0], xy[1], h, s0, major, minor))


main()
