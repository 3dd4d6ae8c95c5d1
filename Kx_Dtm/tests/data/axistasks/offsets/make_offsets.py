#!/usr/bin/python3
"""Writes "offsets_reference.txt" for KxAxisOffsetDialogTest: 1000 points beside a mixed alignment, each with the
station and offset of its perpendicular foot found by scipy's minimize_scalar, and the station and offset on a
straight stationing alignment of the foot point and of the point itself.

Reference alignment (metres, bearings in gon clockwise from north, curvature positive to the right):
  straight 0..60 from (1000, 2000) at 50 gon; right arc of R 200 m 60..120; clothoid from 1/200 to 0 over 120..180;
  straight 180..250; extended along the end tangents before 0 and beyond 250. Positions by scipy quad of the heading.
Stationing alignment: straight from (980, 1990) at 60 gon, stations 0..400.
Points: placed at random (seed 4711) at a station in [-30, 280] and an offset in [-90, 90] from the reference; points
closer than 5 mm to a window edge (stations 0, 250, -30, 280; offsets +-60; stationing offsets +-50) are drawn again.
The foot: the nearest station on a 0.5 m grid over [-40, 290], refined by minimize_scalar (bounded, xatol 1e-11) of
the squared distance; the offset is the signed distance along the right normal.
Lines: name x y station offset foot_ref_station foot_ref_offset direct_ref_station direct_ref_offset
(a stationing value "-" when its offset exceeds 50 m or its station lies outside 0..400).
Run: /usr/bin/python3 make_offsets.py   (python3-numpy, python3-scipy)
"""
from pathlib import Path

import numpy as np
from scipy.integrate import quad
from scipy.optimize import minimize_scalar

HERE = Path(__file__).resolve().parent
GON = 200.0 / np.pi
PHI0 = 50.0 / GON
P0 = np.array([1000.0, 2000.0])
REF0 = np.array([980.0, 1990.0])
REFPHI = 60.0 / GON


def heading(s):
    if s <= 60.0:
        return PHI0
    if s <= 120.0:
        return PHI0 + (s - 60.0) / 200.0
    phi120 = PHI0 + 60.0 / 200.0
    u = min(s, 180.0) - 120.0
    return phi120 + u / 200.0 - u * u / (2.0 * 200.0 * 60.0)


def plan_inside(s):
    breaks = [b for b in (60.0, 120.0, 180.0) if b < s]
    e = quad(lambda u: np.sin(heading(u)), 0.0, s, points=breaks or None, epsabs=1e-13, limit=200)[0]
    n = quad(lambda u: np.cos(heading(u)), 0.0, s, points=breaks or None, epsabs=1e-13, limit=200)[0]
    return P0 + np.array([e, n])


END = plan_inside(250.0)


def plan(s):
    """Point and unit tangent at station s, along the end tangents outside 0..250."""
    if s < 0.0:
        t = np.array([np.sin(PHI0), np.cos(PHI0)])
        return P0 + s * t, t
    if s > 250.0:
        phi = heading(250.0)
        t = np.array([np.sin(phi), np.cos(phi)])
        return END + (s - 250.0) * t, t
    phi = heading(s)
    return plan_inside(s), np.array([np.sin(phi), np.cos(phi)])


def place(s, q):
    p, t = plan(s)
    return p + q * np.array([t[1], -t[0]])


GRID = np.arange(-40.0, 290.0001, 0.5)
GRID_POINTS = np.array([plan(s)[0] for s in GRID])


def foot(x, y):
    d = np.hypot(GRID_POINTS[:, 0] - x, GRID_POINTS[:, 1] - y)
    k = int(np.argmin(d))
    lo, hi = GRID[max(k - 1, 0)], GRID[min(k + 1, len(GRID) - 1)]
    res = minimize_scalar(lambda s: float(np.sum((plan(s)[0] - (x, y)) ** 2)), bounds=(lo, hi), method="bounded",
                          options={"xatol": 1e-11})
    s = res.x
    p, t = plan(s)
    q = (x - p[0]) * t[1] - (y - p[1]) * t[0]
    return s, q


def on_ref(x, y):
    t = np.array([np.sin(REFPHI), np.cos(REFPHI)])
    res = minimize_scalar(lambda s: float(np.sum((REF0 + s * t - (x, y)) ** 2)), bounds=(-1000.0, 1500.0),
                          method="bounded", options={"xatol": 1e-11})
    s = res.x
    p = REF0 + s * t
    q = (x - p[0]) * t[1] - (y - p[1]) * t[0]
    return s, q


def near(value, edges, margin=0.005):
    return any(abs(value - e) < margin for e in edges)


def text(s, q):
    if abs(q) > 50.0 or s < 0.0 or s > 400.0:
        return "- -"
    return f"{s:.9f} {q:.9f}"


def main():
    rng = np.random.default_rng(4711)
    lines = []
    while len(lines) < 1000:
        s0 = rng.uniform(-30.0, 280.0)
        q0 = rng.uniform(-90.0, 90.0)
        x, y = np.round(place(s0, q0), 6)
        s, q = foot(x, y)
        if near(s, (0.0, 250.0, -30.0, 280.0)) or near(q, (-60.0, 60.0)):
            continue
        fp = place(s, 0.0)
        fs, fq = on_ref(*fp)
        ds, dq = on_ref(x, y)
        if near(fq, (-50.0, 50.0)) or near(dq, (-50.0, 50.0)):
            continue
        lines.append(f"P{len(lines) + 1} {x:.6f} {y:.6f} {s:.9f} {q:.9f} {text(fs, fq)} {text(ds, dq)}")
    (HERE / "offsets_reference.txt").write_text("\n".join(lines) + "\n")


main()
