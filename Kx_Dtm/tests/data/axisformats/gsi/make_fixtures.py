#!/usr/bin/env python3
"""Writes the Leica GSI and Trimble DC alignment fixtures from the word and record layouts of the two formats.

The chain of every fixture: straight 100 m, clothoid A = 100 (L = 50) into a right arc R = 200 of 60 m, clothoid
out (L = 50), straight 80 m, starting at station 1000 in bearing 50 gon. Its main points come from
scipy.special.fresnel (checked against a numerical integration of the heading to 1e-9 m); run from this folder:

    python3 make_fixtures.py

and it prints the main points that the tests hold as their oracle values.
"""
import math
import os

import numpy as np
from scipy.integrate import quad
from scipy.special import fresnel

HERE = os.path.dirname(os.path.abspath(__file__))
DC = os.path.join(os.path.dirname(HERE), "dc")

X0, Y0 = 3512345.678, 5612345.678
S0 = 1000.0
PHI0 = 50.0  # gon, clockwise from north
R, A = 200.0, 100.0
LC = A * A / R


def alpha_of(phi):
    return math.pi / 2 - phi * math.pi / 200


def phi_of(alpha):
    return ((math.pi / 2 - alpha) * 200 / math.pi) % 400


def clothoid_from_zero(length, a, sigma, alpha):
    """Offset of a clothoid starting at curvature 0, turning with math sign sigma, from heading alpha."""
    scale = a * math.sqrt(math.pi)
    s, c = fresnel(length / scale)
    u, v = scale * c, sigma * scale * s
    return u * math.cos(alpha) - v * math.sin(alpha), u * math.sin(alpha) + v * math.cos(alpha)


def integrate(alpha0, k0, k1, length):
    heading = lambda s: alpha0 + k0 * s + (k1 - k0) * s * s / (2 * length)
    dx = quad(lambda s: math.cos(heading(s)), 0, length, epsabs=1e-13)[0]
    dy = quad(lambda s: math.sin(heading(s)), 0, length, epsabs=1e-13)[0]
    return dx, dy


def chain():
    """Main points (station, x, y, bearing) and element kinds of the chain."""
    pts = [(S0, X0, Y0, PHI0)]
    s, x, y, alpha = S0, X0, Y0, alpha_of(PHI0)
    # straight
    x, y, s = x + 100 * math.cos(alpha), y + 100 * math.sin(alpha), s + 100
    pts.append((s, x, y, phi_of(alpha)))
    # clothoid in, right turn: math sign -1
    dx, dy = clothoid_from_zero(LC, A, -1, alpha)
    ix, iy = integrate(alpha, 0, -1 / R, LC)
    assert abs(dx - ix) < 1e-9 and abs(dy - iy) < 1e-9
    x, y, s, alpha = x + dx, y + dy, s + LC, alpha - LC / (2 * R)
    pts.append((s, x, y, phi_of(alpha)))
    # arc
    la = 60.0
    cx, cy = x + R * math.sin(alpha), y - R * math.cos(alpha)  # centre to the right
    alpha2 = alpha - la / R
    x, y = cx - R * math.sin(alpha2), cy + R * math.cos(alpha2)
    s, alpha = s + la, alpha2
    pts.append((s, x, y, phi_of(alpha)))
    # clothoid out: backwards from its end it is a clothoid from zero turning the other way
    alpha_end = alpha - LC / (2 * R)
    bx, by = clothoid_from_zero(LC, A, +1, alpha_end + math.pi)
    ix, iy = integrate(alpha, -1 / R, 0, LC)
    assert abs(-bx - ix) < 1e-9 and abs(-by - iy) < 1e-9
    x, y, s, alpha = x - bx, y - by, s + LC, alpha_end
    pts.append((s, x, y, phi_of(alpha)))
    # straight
    x, y, s = x + 80 * math.cos(alpha), y + 80 * math.sin(alpha), s + 80
    pts.append((s, x, y, phi_of(alpha)))
    return pts


# ---- Leica GSI ----------------------------------------------------------------------------------------------


def word_text(wi, text, width):
    return "%02d....+%s " % (wi, text[-width:].rjust(width, "0"))


def word_number(wi, value, width, scale, unit=None):
    digits = str(int(round(abs(value) * scale))).rjust(width, "0")
    info = "...." if unit is None else "...%d" % unit
    if unit is None and wi >= 80:
        info = "..10" if width == 8 else "..16"
    return "%02d%s%s%s " % (wi, info, "-" if value < 0 else "+", digits)


def gsi_lines(pts, width, scale, cx, cy, star):
    pre = "*" if star else ""
    types = [("STRAIGHT", None), ("SPIRIN", A), ("CURVE", R), ("SPIROUT", A), ("STRAIGHT", None)]
    lines = [pre + word_text(41, "ROAD", width) + word_text(42, "HZALIGNM", width) + word_text(43, "STACOORD", width)]
    for (s, x, y, _), (kind, p) in zip(pts, types):
        p72 = word_text(72, "NON", width) if p is None else word_number(72, p, width, scale)
        lines.append(pre + word_number(11, s, width, scale) + word_text(71, kind, width) + p72 +
                     word_number(73, 0, width, scale) + word_number(81, x - cx, width, scale) +
                     word_number(82, y - cy, width, scale))
    s, x, y, _ = pts[-1]
    lines.append(pre + word_number(11, s, width, scale) + word_text(71, "EOP", width) + word_text(72, "NON", width) +
                 word_number(73, 0, width, scale) + word_number(81, x - cx, width, scale) +
                 word_number(82, y - cy, width, scale))
    return lines


def write(path, lines, end="\r\n"):
    with open(path, "w", newline="", encoding="ascii") as f:
        for line in lines:
            f.write(line + end)


def gradient_lines(width, scale, star):
    """Gradient 1000/100.000 - 1200/104.000 - 1340/100.500, parabolic rounding R = 5000 at 1200."""
    pre = "*" if star else ""
    g1, g2 = 4.0 / 200, -3.5 / 140
    rr = 5000.0
    t = abs(g1 - g2) / 2 * rr
    h = lambda s: 104.0 + (g1 if s < 1200 else g2) * (s - 1200)
    rows = [(1000.0, "STRAIGHT", None), (1200 - t, "PARABOLA", -rr), (1200 + t, "STRAIGHT", None),
            (1340.0, "EOP", None)]
    lines = [pre + word_text(41, "ROAD", width) + word_text(42, "VALIGNM", width) + word_text(43, "STACOORD", width)]
    for s, kind, p in rows:
        p72 = word_text(72, "NON", width) if p is None else word_number(72, p, width, scale)
        lines.append(pre + word_number(11, s, width, scale) + word_text(71, kind, width) + p72 +
                     word_number(83, h(s), width, scale))
    return lines


def main():
    pts = chain()
    print("main points (station, x, y, bearing gon):")
    for p in pts:
        print("    {%.6f, %.6f, %.6f, %.9f}," % p)
    cx, cy = 3500000.0, 5600000.0
    aln8 = gsi_lines(pts, 8, 1000, cx, cy, False)
    # A station word with its own unit digit (6: 0.1 mm) is converted by that unit alone.
    s1 = pts[1][0]
    aln8[2] = aln8[2].replace(word_number(11, s1, 8, 1000), word_number(11, s1, 8, 10000, unit=6))
    # A line whose last word lacks its trailing blank is not read: such a copy of the first element line is skipped.
    broken = aln8[1].replace(word_number(81, pts[0][1] - cx, 8, 1000), word_number(81, 99999.999, 8, 1000))
    aln8.insert(1, broken[:-1])
    write(os.path.join(HERE, "ALNROAD.GSI"), aln8)
    write(os.path.join(HERE, "PRFROAD.GSI"), gradient_lines(8, 1000, False))
    write(os.path.join(HERE, "ALNROAD16.GSI"), gsi_lines(pts, 16, 10000, 0.0, 0.0, True))
    open(os.path.join(HERE, "PRFROAD16.GSI"), "w").close()
    print("gradient tangent points: %.4f %.4f" % (1200 - abs(4.0 / 200 + 3.5 / 140) / 2 * 5000,
                                                   1200 + abs(4.0 / 200 + 3.5 / 140) / 2 * 5000))

    # ---- Trimble DC --------------------------------------------------------------------------------------------
    def f(v, d):
        return ("%.*f" % (d, v))[:16].ljust(16)

    def dc_axis(name, pts, angle, dist, swap):
        a = lambda g: g / angle
        m = lambda v: v / dist
        s, x, y, phi = pts[0]
        lines = ["28KI" + name.ljust(16) + "1"]
        third, fourth = (y, x) if swap else (x, y)
        lines.append("84KI" + f(m(s), 4) + f(a(phi), 10) + f(m(third), 4) + f(m(fourth), 4) + "20.000000")
        lines.append("31KI" + f(a(pts[0][3]), 10) + f(m(100), 4))
        # The direction record before the clothoid is left out: the straight's record gives that direction.
        lines.append("33KI" + f(m(LC), 4) + f(m(R), 4))
        lines.append("32KI" + "0.0000".ljust(16) + f(m(R), 4))
        lines.append("31KI" + f(a(pts[2][3]), 10) + f(m(0.0001), 4))
        lines.append("32KI" + f(m(60), 4) + f(m(R), 4))
        lines.append("31KI" + f(a(pts[3][3]), 10) + f(m(0.0001), 4))
        lines.append("32KI" + "0.0000".ljust(16) + f(m(R), 4))
        lines.append("33KI" + f(m(LC), 4) + f(m(R), 4))
        lines.append("31KI" + f(a(pts[4][3]), 10) + f(m(0.0001), 4))
        lines.append("31KI" + f(a(pts[4][3]), 10) + f(m(80), 4))
        lines.append("31KI" + f(a(pts[4][3]), 10) + f(m(0), 4))
        lines.append("34KI" + f(m(1000), 4) + f(m(100), 4))
        lines.append("35KI" + f(m(1200), 4) + f(m(104), 4) + f(m(5000), 4))
        lines.append("37KI" + f(m(1340), 4) + f(m(100.5), 4))
        return [l.rstrip() for l in lines]

    header = "00NMSC       V10-70 0000%s 211121"
    second = [(0.0, 1000.0, 2000.0, 100.0), (50.0, 1050.0, 2000.0, 100.0)]
    two = [header % "31-Dez-26 12:00"] + dc_axis("ACHSE 1", pts, 1, 1, False) + [
        "28KI" + "ACHSE 2".ljust(16) + "1",
        ("84KI" + f(0, 4) + f(100, 10) + f(1000, 4) + f(2000, 4) + "20.000000"),
        ("31KI" + f(100, 10) + f(50, 4)).rstrip(),
        ("31KI" + f(100, 10) + f(0, 4)).rstrip(),
        ("34KI" + f(0, 4) + f(10, 4)).rstrip(),
        ("37KI" + f(50, 4) + f(11, 4)).rstrip()]
    write(os.path.join(DC, "two.dc"), two)
    # degrees in column 41, feet in column 42, record 84 with x and y swapped by column 45
    feet = ["00NMSC       V10-70 0000%s 122121" % "31-Dez-26 12:00"] + dc_axis("ACHSE 1", pts, 10 / 9, 0.3048, True)
    feet[0] = feet[0][:44] + "1" + feet[0][45:]
    write(os.path.join(DC, "degfeet.dc"), feet)
    write(os.path.join(DC, "v106.dc"), ["00NMSC       V10-60 0000%s 211121" % "31-Dez-26 12:00"] +
          dc_axis("ACHSE 1", pts, 1, 1, False))


if __name__ == "__main__":
    main()
