#!/usr/bin/env python3
"""Observations and reference solutions of the point stack's traverse and local-system runs
(Kx_Geo/tests/KxPointStackTraverseRunTest.cpp, KxPointStackLocalRunTest.cpp).

Every observation is computed here from true coordinates (gon, metres, x east, y north); some carry small errors so
that the traverse has a misclosure and the fit residuals. The reference solutions are computed independently of the
suite: the plane traverse by the rules of the traverse computation (angular misclosure shared equally over all
angles, coordinate misclosure over the legs by length), the polar point from its oriented direction and distance,
the local system and its fit by a least-squares similarity (numpy.linalg.lstsq).

Run: python3 pointstack_runs_reference.py  (numpy only; prints the values written into the tests).
"""
import numpy as np

RHO = 63.66197723  # gon per radian, as the suite uses it


def bearing(a, b):
    """Bearing (gon, 0..400) from a to b."""
    t = np.arctan2(b[0] - a[0], b[1] - a[1]) * RHO
    return t % 400.0


def dist(a, b):
    return float(np.hypot(b[0] - a[0], b[1] - a[1]))


def show(label, value):
    print(f"{label:28s} {value:.10f}")


# ---- Traverse A - P1 - P2 - C, oriented at A on R1 and at C on R2; Q polar from station R1 oriented on A -----
T = {
    "R1": (1000.0, 2000.0),
    "A": (1100.0, 1500.0),
    "P1": (1230.0, 1560.0),
    "P2": (1470.0, 1450.0),
    "C": (1480.0, 1610.0),
    "R2": (1600.0, 2100.0),
    "Q": (1050.0, 1700.0),
}
orient = {"A": 12.3456, "P1": 150.0, "P2": 300.5, "C": 77.7, "R1": 222.2}
# direction errors (gon) and distance errors (m) that make the misclosure
hz_err = {("P1", "P2"): 0.0012, ("P2", "C"): -0.0008}
d_err = {("A", "P1"): 0.004, ("P1", "A"): 0.002, ("P1", "P2"): -0.003, ("P2", "P1"): -0.001, ("P2", "C"): 0.009,
         ("C", "P2"): 0.003}


# The observations as written into the tests: directions to 1e-8 gon, distances to 1e-6 m.
def hz(s, t):
    return round((bearing(T[s], T[t]) - orient[s] + hz_err.get((s, t), 0.0)) % 400.0, 8)


def d(s, t):
    return round(dist(T[s], T[t]) + d_err.get((s, t), 0.0), 6)


print("# traverse observations: station target hz d")
for s, targets in {"A": ["R1", "P1"], "P1": ["A", "P2"], "P2": ["P1", "C"], "C": ["P2", "R2"],
                   "R1": ["A", "Q"]}.items():
    for t in targets:
        print(f"{s:3s} {t:3s} hz {hz(s, t):.8f} d {d(s, t):.6f}")

# the angles as the run forms them
oA = (bearing(T["A"], T["R1"]) - hz("A", "R1")) % 400.0
oC = (bearing(T["C"], T["R2"]) - hz("C", "R2")) % 400.0
beta = [(hz("A", "P1") + oA) % 400.0,
        (hz("P1", "P2") - hz("P1", "A")) % 400.0,
        (hz("P2", "C") - hz("P2", "P1")) % 400.0,
        (400.0 - (hz("C", "P2") + oC)) % 400.0]
legs = [(d("A", "P1") + d("P1", "A")) / 2, (d("P1", "P2") + d("P2", "P1")) / 2, (d("P2", "C") + d("C", "P2")) / 2]
n = len(beta)
end = -200.0 + sum(b - 200.0 for b in beta)
w = (0.0 - end + 200.0) % 400.0 - 200.0
c = w / n
t = -200.0
E, N = [T["A"][0]], [T["A"][1]]
raw = []
for i, li in enumerate(legs):
    t = (t + c + beta[i] - 200.0) % 400.0
    raw.append((li * np.sin(t / RHO), li * np.cos(t / RHO)))
fE = T["C"][0] - (T["A"][0] + sum(r[0] for r in raw))
fN = T["C"][1] - (T["A"][1] + sum(r[1] for r in raw))
L = sum(legs)
for i, li in enumerate(legs):
    E.append(E[-1] + raw[i][0] + fE * li / L)
    N.append(N[-1] + raw[i][1] + fN * li / L)
show("angular misclosure w", w)
show("fE", fE)
show("fN", fN)
show("P1 east", E[1])
show("P1 north", N[1])
show("P2 east", E[2])
show("P2 north", N[2])
oR1 = (bearing(T["R1"], T["A"]) - hz("R1", "A")) % 400.0
tq = (hz("R1", "Q") + oR1) / RHO
show("Q east", T["R1"][0] + d("R1", "Q") * np.sin(tq))
show("Q north", T["R1"][1] + d("R1", "Q") * np.cos(tq))

# ---- Height traverse A (100.000) - N1 - N2 - B (101.010), legs 50, 100, 50 m, rises 0.300, 0.400, 0.300 ---------
rises = np.array([0.3, 0.4, 0.3])
lengths = np.array([50.0, 100.0, 50.0])
f = 101.010 - (100.0 + rises.sum())
for label, weights in (("linear", lengths), ("quadratic", lengths ** 2)):
    share = np.cumsum(weights) / weights.sum()
    h = 100.0 + np.cumsum(rises) + f * share
    show(f"N1 height {label}", h[0])
    show(f"N2 height {label}", h[1])

# ---- Local system: stations S1, S2 (new), given G1, G2, G3 (with errors), new N1, N2 seen from both stations -----
L = {
    "G1": (5000.0, 3000.0),
    "G2": (5250.0, 3080.0),
    "G3": (5180.0, 2790.0),
    "S1": (5100.0, 2950.0),
    "S2": (5200.0, 2920.0),
    "N1": (5150.0, 3010.0),
    "N2": (5230.0, 2860.0),
}
lorient = {"S1": 37.1234, "S2": 251.9876}
given_err = {"G1": (0.004, -0.003), "G2": (-0.002, 0.005), "G3": (0.003, 0.001)}
stations = {"S1": ["S2", "G1", "G2", "N1", "N2"], "S2": ["S1", "G3", "N1", "N2", "G2"]}
print("# local observations: station target hz d")
for s, targets in stations.items():
    for t in targets:
        print(f"{s:3s} {t:3s} hz {(bearing(L[s], L[t]) - lorient[s]) % 400.0:.8f} d {dist(L[s], L[t]):.6f}")
given = {k: (L[k][0] + e[0], L[k][1] + e[1]) for k, e in given_err.items()}
for k, g in given.items():
    print(f"given {k} {g[0]:.4f} {g[1]:.4f}")
# x' = a x - b y + tx, y' = b x + a y + ty from the true coordinates of the common points onto the given ones
rows, rhs = [], []
for k, g in given.items():
    x, y = L[k]
    rows += [[x, -y, 1, 0], [y, x, 0, 1]]
    rhs += [g[0], g[1]]
(a, b, tx, ty), *_ = np.linalg.lstsq(np.array(rows), np.array(rhs), rcond=None)
show("fit scale", np.hypot(a, b))
for k in ("S1", "S2", "N1", "N2"):
    x, y = L[k]
    show(f"{k} east (fit)", a * x - b * y + tx)
    show(f"{k} north (fit)", b * x + a * y + ty)
for k in given:
    x, y = L[k]
    show(f"{k} residual east", given[k][0] - (a * x - b * y + tx))
    show(f"{k} residual north", given[k][1] - (b * x + a * y + ty))

# heights for the run with position and height: exact height differences, given heights with errors; the local
# heights hang from S1 at 100 m, the fit is a height shift (the mean of given minus local over the given points)
H = {"G1": 310.0, "G2": 305.0, "G3": 312.0, "S1": 300.0, "S2": 302.0, "N1": 307.0, "N2": 304.0}
h_err = {"G1": 0.006, "G2": -0.004, "G3": 0.001}
shift = np.mean([(H[k] + e) - (100.0 + H[k] - H["S1"]) for k, e in h_err.items()])
for k in ("S1", "S2", "N1", "N2"):
    show(f"{k} height (fit)", 100.0 + H[k] - H["S1"] + shift)

# ---- Local-only mode with directions only: S1 - N1, N2, S2 and S2 - N1, N2, S1 --------------------------------
# Without a distance the datum is the last pair scanned, S2 - S1: S2 at 10000 / 50000, S1 100 m east of it.
print("# local-only directions: station target hz")
for s, targets in {"S1": ["S2", "N1", "N2"], "S2": ["N1", "N2", "S1"]}.items():
    for t in targets:
        print(f"{s:3s} {t:3s} hz {(bearing(L[s], L[t]) - lorient[s]) % 400.0:.8f}")
base = 100.0
first, second = "S2", "S1"
scale = base / dist(L[first], L[second])
turn = (100.0 - bearing(L[first], L[second])) / RHO  # the clockwise turn that brings first -> second onto grid east
for k in ("S1", "S2", "N1", "N2"):
    dx, dy = L[k][0] - L[first][0], L[k][1] - L[first][1]
    ex = scale * (dx * np.cos(turn) + dy * np.sin(turn))
    ny = scale * (-dx * np.sin(turn) + dy * np.cos(turn))
    show(f"{k} east (local)", 10000.0 + ex)
    show(f"{k} north (local)", 50000.0 + ny)
