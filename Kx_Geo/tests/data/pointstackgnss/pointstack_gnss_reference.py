#!/usr/bin/env python3
"""Reference values of the point stack's GNSS runs in an ETRS89/UTM 32 project with a plane geoid.

The points carry heights above the geoid H; the geoid undulation is the plane
N = 47 m + 1e-4 (E - 500000 m) + 2e-5 (N - 5700000 m). Their ellipsoidal heights h = H + N are converted with
PROJ's cct (inverse UTM 32, then geocentric cartesian, both on GRS 80) into geocentric coordinates, whose
differences are the baselines of the test. Printed: the geocentric coordinates (m, 5 decimals) and the heights
the runs must give:
  G1 from A and B with the geoid: its H; without the geoid: the mean of H_A + h_G1 - h_A and H_B + h_G1 - h_B;
  G2 from A alone by the polar run of a GNSS station (ellipsoidal differences): H_A + h_G2 - h_A;
  T1 and T2 on the GNSS traverse A - T1 - T2 - B with the geoid: their H (the baselines close exactly).
"""
import subprocess

import numpy as np

POINTS = {  # name: east (m, without the zone number), north (m), H (m)
    "A": (500000.000, 5700000.000, 100.000),
    "B": (502345.678, 5701234.567, 120.500),
    "G1": (501200.250, 5700850.125, 110.250),
    "G2": (499100.500, 5699300.750, 95.125),
    "T1": (500800.000, 5700400.000, 105.500),
    "T2": (501600.000, 5700900.000, 112.750),
}


def undulation(e, n):
    return 47.0 + 1e-4 * (e - 500000.0) + 2e-5 * (n - 5700000.0)


def geocentric(rows):
    pipeline = ["+proj=pipeline", "+step", "+inv", "+proj=utm", "+zone=32", "+ellps=GRS80",
                "+step", "+proj=cart", "+ellps=GRS80"]
    text = "".join(f"{e:.4f} {n:.4f} {h:.6f}\n" for e, n, h in rows)
    out = subprocess.run(["cct", "-d", "6"] + pipeline, input=text, capture_output=True, text=True, check=True)
    return np.array([[float(v) for v in line.split()[:3]] for line in out.stdout.strip().splitlines()])


names = list(POINTS)
h = {k: POINTS[k][2] + undulation(*POINTS[k][:2]) for k in names}
xyz = geocentric([(POINTS[k][0], POINTS[k][1], h[k]) for k in names])
for k, p in zip(names, xyz):
    print(f"{k:3s} X {p[0]:.6f}  Y {p[1]:.6f}  Z {p[2]:.6f}  h {h[k]:.6f}")
H = {k: POINTS[k][2] for k in names}
g1_without = np.mean([H["A"] + h["G1"] - h["A"], H["B"] + h["G1"] - h["B"]])
print(f"G1 with the geoid    {H['G1']:.6f}")
print(f"G1 without the geoid {g1_without:.6f}")
print(f"G2 polar from A      {H['A'] + h['G2'] - h['A']:.6f}")
