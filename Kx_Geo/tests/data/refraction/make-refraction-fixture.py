#!/usr/bin/python3
"""Writes the raw Z-file of a synthetic reciprocal survey and the refraction coefficients of its pairs.

Run: /usr/bin/python3 make-refraction-fixture.py
(writes refraction.z, GERAET.DAT, PRISMA.DAT and refraction-expected.txt beside itself)

Point pairs 800 m to 3 km apart are observed from both ends within minutes, each pair under its own coefficient
k. The readings come from exact spherical geometry (earth radius 6371000 m at the mean height of the two marks):
the slope distance is the chord between the instrument and the prism, the zenith angle is the angle between the
local vertical and that chord, lessened by the refraction angle k * gamma / 2 (gamma the central angle). Seeded
noise (0.5 mm, 0.05 mgon) is added and the values are rounded as the Z-file writes them (0.1 mm, 0.01 mgon).
The reference k of each pair is scipy.optimize.least_squares over the written readings with the same exact
model, unknowns E (arc at the mean height), dH and k, weighted with the a-priori sigmas of the determination
(distances 0.01 m + 1e-5 E, zenith angles (0.8 + 8e-7 E^2) / E gon).
Further pairs the determination must not compute: one shorter than the minimum distance (500 m), one whose
reverse set-up lies outside the time window (15 min), one with forward zenith angles only.
Units: m, gon (rho = 63.66197723), mm in the Z-file's height fields.
"""
import os

import numpy as np
from scipy.optimize import least_squares

RHO = 63.66197723
RADIUS = 6371000.0
HERE = os.path.dirname(os.path.abspath(__file__))
rng = np.random.default_rng(20261219)


def point(gamma, height):
    """A point at central angle gamma (rad) and height (m) above the reference sphere, in the plane."""
    return np.array([(RADIUS + height) * np.sin(gamma), (RADIUS + height) * np.cos(gamma)])


def observe(e, dh, ih, th, k, reverse):
    """Slope distance (m) and zenith angle (gon) from the instrument (ih m above its mark) to the prism."""
    gamma = e / RADIUS
    s = -1 if reverse else 1
    g_from, g_to = (gamma, 0.0) if reverse else (0.0, gamma)
    p = point(g_from, -s * dh / 2 + ih)
    q = point(g_to, s * dh / 2 + th)
    chord = q - p
    up = p / np.linalg.norm(p)
    z = np.arccos(np.dot(up, chord) / np.linalg.norm(chord)) * RHO
    return np.linalg.norm(chord), z - k * gamma / 2 * RHO


def sigma_distance(e):
    return 0.01 + 1e-5 * e


def sigma_zenith(e):
    return (0.8 + 8e-7 * e * e) / e


def field(text, width):
    return text.rjust(width)[-width:]


class ZFile:
    def __init__(self):
        self.lines = []

    def record(self, code, codefield, name):
        stripped = codefield.lstrip(" ")
        return f"{len(self.lines) + 1:4d} {code:02d} {'0' * (7 - len(stripped)) + stripped} {field(name, 16)}"

    def date(self, day, hour):
        self.lines.append(self.record(5, hour, day))

    def station(self, name, ih):
        self.lines.append(self.record(10, f"01{ih:05d}", name) + " " * 38 + "|")

    def reading(self, name, th, d, hz, v):
        head = self.record(20, f"01{th:05d}", name)
        self.lines.append(f"{head} {field(f'{d:.4f}', 11)} {field(f'{hz:.5f}', 11)} {field(f'{v:.5f}', 11)}  |")

    def write(self, path):
        with open(path, "w", newline="") as f:
            for line in self.lines:
                f.write(line.rstrip(" ") + "\r\n")


def measure(e, dh, ih_mm, th_mm, k, reverse):
    d, z = observe(e, dh, ih_mm / 1000, th_mm / 1000, k, reverse)
    return round(d + rng.normal(0, 0.0005), 4), round(z + rng.normal(0, 0.00005), 5)


def solve(readings):
    """k of one pair by least squares over its readings (forward and reverse), the exact model."""
    def residuals(x):
        e, dh, k = x
        out = []
        for r in readings:
            d, z = observe(e, dh, r["ih"] / 1000, r["th"] / 1000, k, r["reverse"])
            out += [(r["d"] - d) / sigma_distance(e), (r["z"] - z) / sigma_zenith(e)]
        return out
    e0 = readings[0]["d"]
    return least_squares(residuals, [e0, 0.0, 0.0], x_scale=[1.0, 1.0, 0.01], xtol=1e-15, ftol=1e-15,
                         gtol=1e-15).x


# (A, B, E m, dH m, k, minute of A, minute of B, A's instrument height mm, B's, prism heights at B and at A)
PAIRS = [
    ("A1", "B1", 812.345, 14.321, 0.11, 0, 6, 1532, 1611, 1500, 1700),
    ("A2", "B2", 1523.9, -31.07, 0.13, 30, 42, 1450, 1502, 1800, 1300),
    ("A3", "B3", 2210.44, 52.6, 0.16, 60, 75, 1603, 1555, 1500, 1500),
    ("A4", "B4", 2987.0, -8.25, 0.09, 120, 127, 1499, 1477, 2000, 1600),
]
SHORT = ("A5", "B5", 320.0, 3.1, 0.13, 150, 155, 1500, 1500, 1500, 1500)
LATE = ("A6", "B6", 1200.0, 5.5, 0.13, 180, 196, 1500, 1500, 1500, 1500)


def minute_text(m):
    h = 8 + m // 60
    return f"{h:02d}{m % 60:02d}"


z = ZFile()
z.lines.append("! Gegenseitige Zenitwinkel (aus make-refraction-fixture.py)")
expected = []
for a, b, e, dh, k, ta, tb, iha, ihb, thb, tha in PAIRS + [SHORT, LATE]:
    readings = []
    for name, target, ih, th, t, reverse in ((a, b, iha, thb, ta, False), (b, a, ihb, tha, tb, True)):
        z.date("19.12.2026", minute_text(t))
        z.station(name, ih)
        for face in (1, 2):
            d, zen = measure(e, dh, ih, th, k, reverse)
            v = zen if face == 1 else 400 - zen
            hz = (37.5 + (200 if face == 2 else 0)) % 400
            z.reading(target, th, d, hz, v)
            readings.append(dict(ih=ih, th=th, d=d, z=zen if face == 1 else 400 - v, reverse=reverse))
    if (a, b) in [(p[0], p[1]) for p in PAIRS]:
        expected.append((a, b, ta, k, solve(readings)))

# Forward zenith angles only: a target seen from one end.
z.date("19.12.2026", minute_text(210))
z.station("A7", 1500)
for face in (1, 2):
    d, zen = measure(1500.0, 2.0, 1500, 1500, 0.13, False)
    z.reading("B7", 1500, d, 12.0 + (200 if face == 2 else 0), zen if face == 1 else 400 - zen)

z.write(os.path.join(HERE, "refraction.z"))
with open(os.path.join(HERE, "GERAET.DAT"), "w", newline="") as f:
    f.write("1|0.0|0.00|0.00|0.0|0.0|0.0|0.0|10.0000|0.00|1.0|1.0|0.30|0.30|0.0|0.0|0.0|0|0|0.00000|01.00|TS\r\n")
with open(os.path.join(HERE, "PRISMA.DAT"), "w", newline="") as f:
    f.write("1|0.0|0.0|0.0|0.0|1|Rund\r\n")
with open(os.path.join(HERE, "refraction-expected.txt"), "w") as f:
    f.write("# station target minute-after-08:00 k-true E dH k (scipy least_squares, exact spherical model)\n")
    for a, b, t, k, (e, dh, kk) in expected:
        f.write(f"{a} {b} {t} {k:.2f} {e:.6f} {dh:.6f} {kk:.6f}\n")
