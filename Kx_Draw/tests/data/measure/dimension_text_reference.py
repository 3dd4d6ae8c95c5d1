#!/usr/bin/env python3
"""Reference texts of the length, gradient and angle labels, written from the formatting rules by hand.

Run: python3 dimension_text_reference.py  - prints the rows that KxDimensionTextTest.cpp holds.
"""
from decimal import Decimal, ROUND_HALF_UP, ROUND_DOWN
import math

UNITS = ["(m)", "m", "km", "mm", "cm", "Fuß", "#'##", "#'##''##"]


def half_away(value, places):
    q = Decimal(1).scaleb(-places)
    return Decimal(repr(value)).quantize(q, rounding=ROUND_HALF_UP)


def length(value, decimals, hyphens, unit, m3d=0, mk=0, mdh=0):
    decimals = max(decimals, 0)
    u = abs(unit)
    v = {2: value / 1000, 3: value * 1000, 4: value * 100, 5: value / 0.3048, 6: value / 0.3048,
         7: value / 0.3048}.get(u, value)
    n = min(decimals, 6)
    sep = "'" if unit > 5 else ("." if decimals > 0 else "")
    if u <= 5:
        text = f"{half_away(v, n):.{n}f}"
        text = text.replace(".", sep) if n else text
    elif u == 6:
        digits = int(half_away(v, n).scaleb(n))
        s = str(abs(digits)).rjust(n + 1, "0")
        text = ("-" if digits < 0 else "") + s[:len(s) - n] + (sep + s[len(s) - n:] if n or sep else "")
    else:
        f = math.trunc(v)
        digits = int(half_away(f * 100 + (v - f) * 12, n).scaleb(n))
        s = str(abs(digits)).rjust(n + 3, "0")
        text = ("-" if digits < 0 else "") + s[:len(s) - n - 2] + sep + s[len(s) - n - 2:len(s) - n] + '"' + s[len(s) - n:]
    if 1 <= unit <= 5:
        text += " " + UNITS[unit]
    if m3d or mk or mdh:
        text += " (" + ("dH" if mdh else ("3D" + ("/k" if mk else "")) if m3d else "k") + ")"
    return f"- {text} -" if hyphens else text


def grade(g, decimals, form, corrected):
    n = min(max(decimals, 0), 10)
    if form == 0:
        text = f"{half_away(g * 100, n):.{n}f} %"
    elif form == 1:
        text = f"{half_away(g * 1000, n):.{n}f} ‰"
    elif abs(g) < 1e-8:
        text = "1 : unendlich"
    else:
        text = f"1 : {half_away(1 / g, n):.{n}f}"
    return text + (" (k)" if corrected else "")


def angle_gon(degrees, decimals, unit, mark):
    n = min(max(decimals, 0), 8)
    gon = half_away(degrees * 63.66197723 / 57.2957795, n)
    text = f"{gon:.{n}f}" if n else str(int(gon.to_integral_value(rounding=ROUND_DOWN)))
    return text + (" gon" if unit == 1 else "") + (" (k)" if mark else "")


LENGTHS = [(12.34567, 3, 0, 1), (12.34567, 3, 0, 0), (12.34567, 3, 1, 1), (1234.5, 1, 0, 2), (0.12, 0, 0, 3),
           (12.34567, 9, 0, 1), (2.5, 0, 0, 1), (-3.25, 2, 0, 4), (1.0, 2, 0, 5), (1.0, 2, 0, 6), (1.0, 2, 0, 7),
           (1.0, 2, 0, -1), (1.0, 2, 0, -6), (12.5, -2, 0, 1), (0.9, 0, 0, 6)]
MARKS = [(5.0, 2, 0, 1, 1, 1, 0), (5.0, 2, 0, 1, 0, 1, 0), (5.0, 2, 0, 1, 1, 0, 1)]
GRADES = [(-0.05, 1, 0, 0), (0.005, 3, 1, 0), (0.0, 2, 2, 0), (0.02, 0, 2, 0), (0.0234, 2, 0, 0), (0.0234, 2, 2, 0),
          (0.02, 5, 0, 1), (1.0 / 3.0, 12, 0, 0)]
ANGLES = [(90.0, 4, 1, 0), (90.0, 4, 0, 0), (90.0, 0, 0, 0), (-45.0, 0, 0, 0), (359.99999, 3, 0, 0),
          (12.3456789, 12, 0, 0), (90.0, 4, 1, 1), (-300.0, 4, 0, 0)]

if __name__ == "__main__":
    for row in LENGTHS:
        print(row, repr(length(*row)))
    for row in MARKS:
        print(row, repr(length(*row)))
    for row in GRADES:
        print(row, repr(grade(*row)))
    for row in ANGLES:
        print(row, repr(angle_gon(*row)))
