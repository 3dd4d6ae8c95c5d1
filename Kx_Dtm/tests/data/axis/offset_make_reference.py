#!/usr/bin/python3
"""Checks the numbers of the golden lists of the alignment list and offset-point tests against numpy/scipy.

lists_alignment.lst (KxAxisListsTest.cpp): straight 0..60 from (1000, 2000) at 50 gon, right arc of 200 m 60..120,
clothoid to a straight 120..180, straight 180..250 (positions by scipy quad of the heading); gradient vertices
(0, 100), (80, 104), (160, 100), (250, 103.6), parabolic roundings of 600 m and 800 m.
offset_points.lst, offset_stakeout.lst (KxAxisOffsetPointsTest.cpp): the first two elements of that plan; gradient
vertices (10, 100), (60.00002, 103), (110, 101), parabolic rounding of 1000 m; points placed at (station, offset).
Every number of each golden row is compared with the value computed here within half a unit of its last decimal.
Run: /usr/bin/python3 offset_make_reference.py  (prints the rows checked; exits non-zero on a mismatch)
"""
import re
import sys

import numpy as np
from scipy.integrate import quad

GON = 200.0 / np.pi
PHI0 = 50.0 / GON
P0 = np.array([1000.0, 2000.0])
failures = 0


def heading(s):
    if s <= 60.0:
        return PHI0
    if s <= 120.0:
        return PHI0 + (s - 60.0) / 200.0
    phi120 = PHI0 + 60.0 / 200.0
    u = min(s, 180.0) - 120.0
    return phi120 + u / 200.0 - u * u / (2.0 * 200.0 * 60.0)


def plan(s):
    """Point and tangent at station s (extended along the tangent beyond 250)."""
    breaks = [b for b in (60.0, 120.0, 180.0) if b < s]
    e = quad(lambda u: np.sin(heading(u)), 0.0, s, points=breaks or None, epsabs=1e-12, limit=200)[0]
    n = quad(lambda u: np.cos(heading(u)), 0.0, s, points=breaks or None, epsabs=1e-12, limit=200)[0]
    phi = heading(s)
    return P0 + np.array([e, n]), np.array([np.sin(phi), np.cos(phi)])


def plan2(s):
    """The two-element plan of the offset tests: beyond 120 along the end tangent. As the alignment's element lookup
    does, a station up to 1e-4 m past the end of the straight still belongs to it (along its tangent)."""
    if 60.0 < s <= 60.0001:
        p, t = plan(60.0)
        return p + (s - 60.0) * t, t
    if s <= 120.0:
        return plan(s)
    p, t = plan(120.0)
    return p + (s - 120.0) * t, t


def offset_point(s, d):
    p, t = plan2(s)
    return p + d * np.array([t[1], -t[0]])


class Gradient:
    def __init__(self, vertices, radii):
        self.v = vertices
        self.r = radii

    def grades(self):
        return [(self.v[i + 1][1] - self.v[i][1]) / (self.v[i + 1][0] - self.v[i][0]) for i in range(len(self.v) - 1)]

    def tangent(self, j):
        g = self.grades()
        return abs(g[j] - g[j - 1]) / 2.0 * self.r[j] if j in self.r else 0.0

    def straight(self, s):
        g = self.grades()
        i = min(max(int(np.searchsorted([v[0] for v in self.v], s, side="right")) - 1, 0), len(g) - 1)
        return self.v[i][1] + g[i] * (s - self.v[i][0]), g[i]

    def elevation(self, s):
        z, grade = self.straight(s)
        g = self.grades()
        for j in self.r:
            t = self.tangent(j)
            a = self.v[j][0] - t
            if a <= s <= self.v[j][0] + t:
                z = self.v[j - 1][1] + g[j - 1] * (s - self.v[j - 1][0]) + (g[j] - g[j - 1]) * (s - a) ** 2 / (4 * t)
                grade = g[j - 1] + (g[j] - g[j - 1]) * (s - a) / (2 * t)
        return z, grade * 100.0


def bearing(v):
    b = np.arctan2(v[0], v[1]) * GON
    return b + 400.0 if b < 0 else b


def check(file, key, row_pattern, expected):
    """The numbers of the golden row that holds `key` against the expected ones (None: not compared)."""
    global failures
    text = open(file, encoding="utf-8-sig").read()
    line = next((l for l in text.splitlines() if re.search(row_pattern, l)), None)
    if line is None:
        print("MISSING", file, key)
        failures += 1
        return
    numbers = re.findall(r"-?\d+\.\d+|-?\d+", line[len(re.match(r"\s*\S+", line).group(0)):] if key else line)
    for got, want in zip(numbers, expected):
        if want is None:
            continue
        unit = 10.0 ** -len(got.split(".")[1]) if "." in got else 1.0
        if abs(float(got) - want) > 0.5 * unit + 1e-9:
            print("MISMATCH", file, key, got, want)
            failures += 1
    print("checked", file, key, len([w for w in expected if w is not None]), "numbers")


# ---- lists_alignment.lst ----------------------------------------------------------------------------------
elements = [(0.0, 60.0, 0.0, 0.0), (60.0, 120.0, 0.005, 0.005), (120.0, 180.0, 0.005, 0.0), (180.0, 250.0, 0.0, 0.0)]
for no, (s1, s2, k1, k2) in enumerate(elements, 1):
    a, ta = plan(s1)
    b, tb = plan(s2)
    r1 = 1 / k1 if k1 else None
    r2 = 1 / k2 if k2 else None
    row = ([109.5445] if no == 3 else []) + [a[0], a[1], s1, bearing(ta)] + ([r1] if r1 else []) + \
          [b[0], b[1], s2, bearing(tb)] + ([r2] if r2 else []) + [s2 - s1]
    if no == 2:
        c = a + 200.0 * np.array([ta[1], -ta[0]])
        row += [c[0], c[1]]
    check("lists_alignment.lst", "List1 %d" % no, r"^\s+%d  (Gerade|Kreisbogen|Klothoide)" % no, row)
g = Gradient([(0.0, 100.0), (80.0, 104.0), (160.0, 100.0), (250.0, 103.6)], {1: 600.0, 2: 800.0})
gr = g.grades()
for i, (s, h) in enumerate(g.v):
    t1 = g.tangent(i) if 0 < i < 3 else 0.0
    t2 = t1
    onGradient = g.elevation(s)[0]
    row = [s, h, onGradient]
    if 0 < i < 3:
        row += [g.r[i], gr[i] * 100, g.v[i + 1][0] - s, t2, t1 + t2, h - onGradient, s - t1, h - gr[i - 1] * t1,
                s + t2, h + gr[i] * t2]
    elif i == 0:
        row += [gr[0] * 100, g.v[1][0] - s, 0.0, 0.0, h - onGradient]
    check("lists_alignment.lst", "List2 %d" % (i + 1), r"^\s+%d\s+%.4f\s+%.4f" % (i + 1, s, h), row)

# ---- offset_points.lst ------------------------------------------------------------------------------------
g2 = Gradient([(10.0, 100.0), (60.00002, 103.0), (110.0, 101.0)], {1: 1000.0})
for name, s, d, z, element in (("P6", 5.0, 1.5, 100.25, 1), ("P1", 30.0, 5.0, 104.5, 1), ("P2", 60.0, -3.0, 106.0, 1),
                               ("P4", 90.0, -7.0, None, 2), ("P3", 125.0, 2.0, 103.0, 3)):
    p = offset_point(s, d)
    row = [p[0], p[1]] + ([z] if z is not None else []) + [s, d, d - 2.0]
    if 10.0 <= s <= 110.0:
        e, grade = g2.elevation(s)
        row += [e] + ([e - z] if z is not None else []) + [grade]
    start = {1: 0.0, 2: 60.0, 3: 120.0}[element]
    row += [element, s - start]
    check("offset_points.lst", name, r"^\s+%s\s" % name, row)

# ---- offset_stakeout.lst ----------------------------------------------------------------------------------
for name, t in (("P1", 0.0), ("P3", 10.0), ("P4", 50.0), ("P5", 60.00002), ("P6", 100.0), ("P7", 110.0),
                ("P8", 120.0)):
    p = offset_point(t, -2.5)
    _, tangent = plan2(t)
    row = [t, p[0], p[1]]
    if 10.0 <= t <= 110.0:
        e, grade = g2.elevation(t)
        row += [e + 0.5, bearing(tangent)]
        row += [200.0, 202.5] if t > 60.0 + 1e-3 else []
        row += [e, grade]
    else:
        row += [bearing(tangent)] + ([200.0, 202.5] if t > 60.0 + 1e-3 else [])
    check("offset_stakeout.lst", name, r"^\s+%s\s+\d" % name, row)
base = [np.array([990.0, 1990.0]), np.array([1080.0, 2020.0]), np.array([1140.0, 2110.0])]
for seg, t in ((1, 0.0), (1, 50.0), (1, 60.00002), (2, 60.00002), (2, 100.0), (2, 120.0)):
    a, b = base[seg - 1], base[seg]
    d = (b - a) / np.linalg.norm(b - a)
    p = offset_point(t, -2.5)
    v = p - a
    u, o = float(v @ d), float(v[0] * d[1] - v[1] * d[0])
    direc = bearing(v)
    row = [t, p[0], p[1], u, o, direc, (direc - bearing(b - a)) % 400.0, float(np.linalg.norm(v))]
    text = open("offset_stakeout.lst", encoding="utf-8-sig").read().split("Abschnitt")[seg]
    line = next(l for l in text.splitlines() if re.match(r"\s+P9\s+%.3f" % t, l))
    numbers = re.findall(r"-?\d+\.\d+", line)
    bad = [(x, w) for x, w in zip(numbers, row) if abs(float(x) - w) > 0.5 * 10.0 ** -len(x.split(".")[1]) + 1e-9]
    failures += len(bad)
    print("checked offset_stakeout.lst segment", seg, "station", t, "mismatches", bad)
sys.exit(1 if failures else 0)
