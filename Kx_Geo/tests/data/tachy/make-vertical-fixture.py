#!/usr/bin/python3
"""Writes a Z-file of one set-up with a long and a short sight in two faces, and the height differences that the
list of zenith angles and heights must show for each zenith angle.

Run: /usr/bin/python3 make-vertical-fixture.py
(writes vertical.z and vertical-expected.txt beside itself; the tables are GERAET.DAT and PRISMA.DAT of this
folder: instrument 2, prism 1)

The two faces of each target differ by 1.2 mgon in their zenith angles, so that each face's height difference is
the root of its own zenith equation (curvature and refraction with rho / 2 = 31.8309886 gon), found here by
scipy.optimize.brentq at the target's E, which comes from scipy.optimize.least_squares on the slope distances and
zenith angles of both faces (instrument addition and scale, prism addition, instrument and target heights).
Units: m, gon (rho = 63.66197723), mm in the Z-file's height fields.
"""
import os

import numpy as np
from scipy.optimize import brentq, least_squares

RHO = 63.66197723
RADIUS = 6371000.0
K = 0.13
HERE = os.path.dirname(os.path.abspath(__file__))

# Instrument 2 and prism 1 of GERAET.DAT and PRISMA.DAT (mm; no cyclic terms, no weather correction).
ADD, PPM, H1, H2, H3, INDEX = -0.8, 1.5, 190.0, 205.0, 2.0, -0.002
PRISM_ADD, T1, T2, T3 = -17.5, 20.0, 0.0, 0.0
IH, TH = 1550, 1500
TM = dict(ih1=(H1 + IH) / 1000, ih2=(H2 + IH) / 1000, th1=(T1 + TH) / 1000, th2=(T2 + TH) / 1000,
          ec=(T3 - H3) / 1000)
SPLIT = 0.0006  # gon, face I above and face II below the zenith of the target


def correction(d):
    """Instrument and prism correction of a slope distance (mm)."""
    return d * PPM / 1000 + ADD + PRISM_ADD


def slope(e, dh):
    u = dh / 2
    h1, h2 = TM["ih2"] - u, u + TM["th2"]
    delta = TM["th2"] - TM["ih2"] + dh
    hs = TM["ih2"] + TM["th2"]
    s2 = e * e + delta * delta + e * e * hs / RADIUS + e * e * h1 * h2 / RADIUS ** 2 + TM["ec"] ** 2 \
        - e ** 4 * (1 + hs / RADIUS) / (12 * RADIUS ** 2)
    return np.sqrt(s2)


def zenith(e, dh):
    u = dh / 2
    delta = TM["th1"] - TM["ih1"] + dh
    c = e / RADIUS
    q = delta / e / ((u + TM["th1"]) / RADIUS + 1) - e / (2 * RADIUS) + delta * e / (6 * RADIUS ** 2) - c ** 3 / 24
    return 100 - np.arctan(q) * RHO - c * RHO * 0.5 * K


def record(line, code, codefield, name):
    return f"{line:4d} {code:02d} {codefield} {name.rjust(16)}"


targets = [("T1", 3000.0, 0.6, 50.0), ("T2", 150.0, -1.0, 120.0)]
lines = [record(1, 10, f"02{IH:05d}", "S1") + " " * 38 + "|"]
written = {}
for face in (1, 2):
    for name, e, dh, hz in targets:
        s = slope(e, dh)
        d = s
        for _ in range(20):
            d = s - correction(d) / 1000
        d = round(d, 4)
        zen = zenith(e, dh) + (SPLIT if face == 1 else -SPLIT)
        v = round(zen - INDEX if face == 1 else 400 - zen - INDEX, 5)
        h = round((hz + (200 if face == 2 else 0)) % 400, 5)
        head = record(len(lines) + 1, 20, f"01{TH:05d}", name)
        lines.append(f"{head} {d:11.4f} {h:11.5f} {v:11.5f}  |")
        written.setdefault(name, []).append((d, v))

with open(os.path.join(HERE, "vertical.z"), "w", newline="") as f:
    for line in lines:
        f.write(line + "\r\n")

with open(os.path.join(HERE, "vertical-expected.txt"), "w") as f:
    f.write("# target E (m), then per zenith angle in file order: face-I zenith (gon), height difference (m)\n")
    for name, e_true, dh_true, _ in targets:
        obs = [(d + correction(d) / 1000, v + INDEX if v + INDEX < 200 else 400 - v - INDEX)
               for d, v in written[name]]

        def residuals(x):
            return [r for s, z in obs for r in ((s - slope(x[0], x[1])) / 0.001, (z - zenith(x[0], x[1])) / 0.0003)]

        e, dh = least_squares(residuals, [e_true + 0.1, dh_true + 0.1], xtol=1e-15, ftol=1e-15, gtol=1e-15).x
        heights = [brentq(lambda g, z=z: zenith(e, g) - z, dh - 1, dh + 1, xtol=1e-12) for _, z in obs]
        f.write(f"{name} {e:.7f}" + "".join(f" {z:.7f} {g:.7f}" for (_, z), g in zip(obs, heights)) + "\n")
