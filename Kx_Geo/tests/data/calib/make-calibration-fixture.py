#!/usr/bin/python3
"""Writes the raw Z-file of a synthetic pillar baseline and the calibration the least-squares adjustment must give.

Run: /usr/bin/python3 make-calibration-fixture.py
(writes baseline.z and calibration-expected.txt beside itself; GERAET.DAT and PRISMA.DAT are committed beside it)

Eight pillars on a straight baseline at bearing 37 gon (project coordinates, heights 100.0 to 101.4 m) are measured
from each of them to every other one with instrument 3 and prism 1. The distances the instrument shows are
made from the true slope distances between the pillar marks (EDM axis and prism pivot above the marks, lateral
prism offset, earth radius 6371000 m, zero level 0) and the true distance parameters below, with the
meteorological correction of BBI 282 ppm at 15 degC and 980 hPa, seeded noise of 0.2 mm and the 0.1 mm of the
Z-file. Pillar P4 stands 1.2 mm further along the baseline than the project says.

The reference solves, for each case, the linearised observation equations D + corrections = S0 by numpy lstsq
on the weighted design matrix (the same columns as the adjustment: position along the baseline of an estimated
pillar, then the estimated parameters), starting from the instrument's table values (all parameters 0), and
gives the parameters in mm, mm/km and mm*km with their sigmas sqrt(diag(inv(A'PA))) * s0.
"""
import os

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
RHO = 63.66197723
R = 6371000.0
H0 = 0.0
rng = np.random.default_rng(20261219)

INSTRUMENT = dict(ADD=0.0, PPM=0.0, CORR=0.0, CYC11=0.0, CYC21=0.0, CYC12=0.0, CYC22=0.0, WAVE=10.0, BBI=282.0,
                  SIGMA1=1.0, SIGMA2=1.0, H2=150.0, H3=5.0)
TRUE = dict(ADD=1.8, PPM=3.2, CORR=0.0, CYC11=0.4, CYC21=-0.3, CYC12=0.2, CYC22=0.15)
PARAMS = ["ADD", "PPM", "CORR", "CYC11", "CYC21", "CYC12", "CYC22"]
FACTOR = dict(ADD=1000, PPM=1e6, CORR=1, CYC11=1000, CYC21=1000, CYC12=1000, CYC22=1000)
PRISM = dict(add=-17.5, t2=40.0, t3=10.0)
IH, TH = 210, 180          # instrument and target heights (mm) on the pillars
TEMP, PRESS = 15, 980
ALONG = [0.0, 23.7, 54.4, 96.2, 148.9, 217.6, 301.3, 402.8]
ACROSS = [0.0, 0.012, -0.008, 0.021, -0.015, 0.006, -0.011, 0.0]
HEIGHTS = [100.0, 100.35, 100.62, 100.91, 101.18, 101.27, 101.33, 101.4]
SHIFT_P4 = 0.0012
BEARING = 37.0 / RHO
E0, N0 = 385210.0, 5712340.0


def project(a, c):
    return E0 + a * np.sin(BEARING) + c * np.cos(BEARING), N0 + a * np.cos(BEARING) - c * np.sin(BEARING)


# Rounded as the fixture gives them to the test's project.
PILLARS = [("P%d" % (i + 1),) + tuple(round(c, 6) for c in project(ALONG[i], ACROSS[i])) + (HEIGHTS[i],)
           for i in range(len(ALONG))]


def meteo(d):
    if PRESS < 500 or INSTRUMENT["BBI"] < 0.001:
        return 0.0
    return (INSTRUMENT["BBI"] + 0.4 - 79.5 * PRESS / (TEMP + 273.2)) / 1000 * d


def instrument(p, d):
    x = 6.28318531 * d / INSTRUMENT["WAVE"]
    return p["ADD"] + p["PPM"] * d / 1000 + p["CORR"] * 1000 / d + p["CYC11"] * np.sin(x) \
        + p["CYC12"] * np.sin(2 * x) + p["CYC21"] * np.cos(x) + p["CYC22"] * np.cos(2 * x)


def geometry(f, t, pillars):
    """k, the differences and S0 of the distance between pillars f and t (line-system positions)."""
    he = (INSTRUMENT["H2"] + IH) / 1000
    ht = (PRISM["t2"] + TH) / 1000
    ecc = (PRISM["t3"] - INSTRUMENT["H3"]) / 1000
    (ef, nf, hf), (et, nt, htt) = pillars[f], pillars[t]
    k = (1 + (he + ht) / R) * (1 + ((hf + htt) / 2 - H0) / R) ** 2
    dh = htt - hf - he + ht
    return k, et - ef, nt - nf, np.sqrt(k * ((et - ef) ** 2 + (nt - nf) ** 2) + dh * dh + ecc * ecc)


def line_system():
    """The pillars in the line system: origin P1 (first name), along the longest distance P1-P8."""
    (_, ea, na, _), (_, eb, nb, _) = PILLARS[0], PILLARS[-1]
    d = np.hypot(eb - ea, nb - na)
    c, s = (eb - ea) / d, (nb - na) / d
    return [(c * (e - ea) + s * (n - na), -s * (e - ea) + c * (n - na), h) for _, e, n, h in PILLARS]


def shown_distance(s_true):
    d = s_true
    for _ in range(30):
        d = s_true - (meteo(d) + instrument(TRUE, d) + PRISM["add"]) / 1000
    return d


PAIRS = [(f, t) for f in range(len(ALONG)) for t in range(len(ALONG)) if f != t]


def make_readings():
    true_pillars = line_system()
    e, n, h = true_pillars[3]
    true_pillars[3] = (e + SHIFT_P4, n, h)
    out = []
    for f, t in PAIRS:
        s = geometry(f, t, true_pillars)[3] + rng.normal(0, 0.0002)
        out.append(round(shown_distance(s), 4))
    return out


def solve(distances, estimated_pillars, estimated_params):
    pillars = line_system()
    rows, rhs, weights = [], [], []
    start = {p: INSTRUMENT[p] for p in PARAMS}
    for (f, t), d in zip(PAIRS, distances):
        k, de, dn, s0 = geometry(f, t, pillars)
        l = (meteo(d) + instrument(start, d) + PRISM["add"]) / 1000 + d - s0
        x = 6.283185306 * d / INSTRUMENT["WAVE"]
        design = dict(ADD=-1.0, PPM=-d, CORR=-1.0 / d, CYC11=-np.sin(x), CYC21=-np.cos(x), CYC12=-np.sin(2 * x),
                      CYC22=-np.cos(2 * x))
        row = []
        for p in estimated_pillars:
            row.append((k * de / s0 if t == p else 0.0) - (k * de / s0 if f == p else 0.0))
        row += [design[p] for p in estimated_params]
        rows.append(row)
        rhs.append(l)
        sd = INSTRUMENT["SIGMA2"] * d / 1000
        weights.append(0.003 ** 2 / (sd * sd + INSTRUMENT["SIGMA1"] ** 2))
    a = np.array(rows)
    sw = np.sqrt(np.array(weights))
    dx, _, rank, _ = np.linalg.lstsq(a * sw[:, None], np.array(rhs) * sw, rcond=None)
    assert rank == a.shape[1]
    v = a @ dx - np.array(rhs)
    s0 = np.sqrt(np.sum(np.array(weights) * v * v) / (len(rhs) - a.shape[1]))
    q = np.linalg.inv((a * np.array(weights)[:, None]).T @ a)
    sig = np.sqrt(np.diag(q)) * s0
    result = {}
    for i, p in enumerate(estimated_pillars):
        result["E%d" % (p + 1)] = (dx[i], sig[i])
    for i, p in enumerate(estimated_params, start=len(estimated_pillars)):
        result[p] = (start[p] + dx[i] * FACTOR[p], sig[i] * FACTOR[p])
    return result, s0


def field(text, width):
    return text.rjust(width)[-width:]


def main():
    distances = make_readings()
    lines = ["! Kalibrierstrecke (aus make-calibration-fixture.py)"]
    lines.append(f"{len(lines) + 1:4d} 06 0000000 {'':16s}"[:24] + f"{TEMP:04d}{PRESS:04d}")
    previous = -1
    for (f, t), d in zip(PAIRS, distances):
        if f != previous:
            lines.append(f"{len(lines) + 1:4d} 10 {3:02d}{IH:05d} {field(PILLARS[f][0], 16)}" + " " * 38 + "|")
            previous = f
        lines.append(f"{len(lines) + 1:4d} 20 {1:02d}{TH:05d} {field(PILLARS[t][0], 16)} {d:11.4f} "
                     f"{0.0:11.5f} {100.0:11.5f}  |")
    with open(os.path.join(HERE, "baseline.z"), "w", newline="") as out:
        for line in lines:
            out.write(line.rstrip(" ") + "\r\n")

    cases = [("cyclic", [], ["ADD", "PPM", "CYC11", "CYC21", "CYC12", "CYC22"]),
             ("pillar", [3], ["ADD", "PPM", "CYC11", "CYC21", "CYC12", "CYC22"]),
             ("default", [], ["ADD", "PPM"])]
    with open(os.path.join(HERE, "calibration-expected.txt"), "w") as out:
        out.write("# " + __doc__.strip().splitlines()[0] + "\n")
        out.write("# command: /usr/bin/python3 make-calibration-fixture.py (numpy %s)\n" % np.__version__)
        out.write("# pillar name east north height (project, m)\n")
        for name, e, n, h in PILLARS:
            out.write(f"pillar {name} {e:.6f} {n:.6f} {h:.4f}\n")
        out.write("# true parameter value\n")
        for p in PARAMS:
            out.write(f"true {p} {TRUE[p]}\n")
        out.write(f"true E4 {SHIFT_P4}\n")
        out.write("# case name: s0, then value sigma per unknown (pillars: shift along the baseline, m)\n")
        for name, pillars, params in cases:
            result, s0 = solve(distances, pillars, params)
            out.write(f"case {name} s0 {s0:.12g}\n")
            for key, (value, sigma) in result.items():
                out.write(f"case {name} {key} {value:.12g} {sigma:.12g}\n")


main()
