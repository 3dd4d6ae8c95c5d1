#!/usr/bin/python3
"""Planned standard errors of the design fixture (KxDesignPlanTest): the weighting rules of the fixture's
settings evaluated with numpy on the point geometry, station A to the targets B, C and D.

Rules (the fixture's CONFIG.INI), D the horizontal distance in metres:
  distances   2.0 mm + 3.0 mm/km, parts added          c/1000 + D*p/1e6                        (m)
  directions  0.5 mgon, 1.5 mgon at 1 km, root of sum  sqrt((c/1000)^2 + (e/D)^2)              (gon)
  levelled    0.2 mm, 1.5 mm/sqrt(km)                  sqrt((c/1000)^2 + (sqrt(D/1000)*s/1000)^2)
  other       5 mm, 2 mm/sqrt(km), 3 mm/km, 40 mm/km2  root of the four parts
  zenith      0.6 mgon, 5 mm at D, refraction 0.13     sqrt((a/1000)^2 + (h/D*rho/1000)^2 + (k*D/(2R)*rho)^2)
  baselines   3 mm + 1 mm/sqrt(km) + 0.5 mm/km, centring 1.5 mm horizontal, 2.5 mm vertical:
              a = sum of the length parts (m); per component sqrt(centring variance rotated into X, Y, Z + a^2)

Geocentric coordinates of the points (ETRS89, UTM zone 32, ellipsoidal heights as given) from PROJ in one
pipeline (CCT below), so that no geographic position is rounded between two calls: printed with six decimals of a
degree, a latitude lies up to 5 cm off.
Run in this folder: /usr/bin/python3 planned_sigmas.py > planned_sigmas.txt
"""
import subprocess

import numpy as np

rho = 63.66197723
R = 6371000.0
points = {  # easting (without the zone prefix 32), northing, height
    "A": (500000.0, 5500000.0, 100.0),
    "B": (500300.0, 5500400.0, 102.5),
    "C": (500800.0, 5499900.0, 98.0),
    "D": (500000.0, 5500600.0, 105.0),
}
CCT = ["cct", "-d", "6", "+proj=pipeline", "+step", "+inv", "+proj=utm", "+zone=32", "+ellps=GRS80", "+step",
       "+proj=cart", "+ellps=GRS80"]


def geocentric(grid):
    text = "".join("%.3f %.3f %.3f\n" % p for p in grid.values())
    out = subprocess.run(CCT, input=text, capture_output=True, text=True, check=True).stdout.split("\n")
    return {name: np.array([float(v) for v in line.split()[:3]]) for name, line in zip(grid, out)}


xyz = geocentric(points)


def rules(D):
    km = D / 1000.0
    return {
        "E": 2.0 / 1000 + D * 3.0 / 1e6,
        "R": np.hypot(0.5 / 1000, 1.5 / D),
        "L": np.hypot(0.2 / 1000, np.sqrt(km) * 1.5 / 1000),
        "H": np.linalg.norm([5.0 / 1000, np.sqrt(km) * 2.0 / 1000, D * 3.0 / 1e6, D * D * 40.0 / 1e9]),
        "V": np.linalg.norm([0.6 / 1000, 5.0 / D * rho / 1000, D * 0.13 / (2 * R) * rho]),
    }


def baseline(station, vector):
    lam = np.arctan2(station[1], station[0])
    phi = np.arctan2(station[2], np.hypot(station[0], station[1]))
    length = np.linalg.norm(vector)
    a = 3.0 / 1000 + 1.0 / 1000 * np.sqrt(length / 1000) + 0.5 / 1e6 * length
    h2, v2 = (1.5 / 1000) ** 2, (2.5 / 1000) ** 2
    # The horizontal centring error in the local north and east axes and the vertical one along the normal,
    # rotated into geocentric X, Y, Z: the variances are the diagonal of J diag(h2, h2, v2) J^T.
    north = np.array([-np.sin(phi) * np.cos(lam), -np.sin(phi) * np.sin(lam), np.cos(phi)])
    east = np.array([-np.sin(lam), np.cos(lam), 0.0])
    up = np.array([np.cos(phi) * np.cos(lam), np.cos(phi) * np.sin(lam), np.sin(phi)])
    J = np.column_stack([north, east, up])
    cov = J @ np.diag([h2, h2, v2]) @ J.T
    return np.maximum(np.sqrt(np.diag(cov) + a * a), 2e-5)


for target in "BCD":
    d = np.subtract(points[target], points["A"])
    D = np.hypot(d[0], d[1])
    s = rules(D)
    b = baseline(xyz["A"], xyz[target] - xyz["A"])
    print(f"{target}: D={D:.6f} E={s['E']:.12f} R={s['R']:.12f} L={s['L']:.12f} H={s['H']:.12f} "
          f"V={s['V']:.12f} dX={b[0]:.12f} dY={b[1]:.12f} dZ={b[2]:.12f}")
