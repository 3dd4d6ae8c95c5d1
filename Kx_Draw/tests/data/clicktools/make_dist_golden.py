#!/usr/bin/env python3
"""Writes the golden lists of the polar and follow distance tools (polar_reduced.lst, follow_plain.lst) for the
fixture project of KxDistDialogTest, in the layout of tools.tpl.

Distances and bearings from the coordinates; the reduced horizontal distance in the observation horizon is the
ellipsoidal length of the leg (pyproj Geod on GRS 1980, the grid inverted through pyproj's transverse Mercator of UTM
zone 32 with the zone number in the easting) plus the height part h / (h + R) of the grid length, R = 6371000 m, h
the mean of the leg's known heights (else the one known height).

Run: python3 make_dist_golden.py (needs python3-pyproj); the files are written beside the script.
"""
import math
import os

from pyproj import Geod, Proj

R = 6371000.0
UTM = Proj("+proj=tmerc +lon_0=9 +k=0.9996 +x_0=32500000 +ellps=GRS80")
GEOD = Geod(ellps="GRS80")

# name, east, north, height (None: no height) - the same points as in KxDistDialogTest.cpp
S = ("S", 32750000.0, 5300000.0, 410.0)
POINTS = [S,
          ("A", S[1] - 40.0, S[2] + 40.0, 412.5),
          ("B", S[1] + 30.0, S[2] + 30.0, 409.25),
          ("C", S[1] + 25.0, S[2] - 10.0, None)]


def bearing(a, b):
    t = math.atan2(b[1] - a[1], b[2] - a[2]) * 200.0 / math.pi
    return t + 400.0 if t < 0 else t


def grid(a, b):
    return math.hypot(b[1] - a[1], b[2] - a[2])


def horizon(a, b):
    heights = [p[3] for p in (a, b) if p[3] is not None]
    h = sum(heights) / len(heights)
    lon1, lat1 = UTM(a[1], a[2], inverse=True)
    lon2, lat2 = UTM(b[1], b[2], inverse=True)
    return GEOD.inv(lon1, lat1, lon2, lat2)[2] + h / (h + R) * grid(a, b)


def right(text, width):
    return text.rjust(width)


def head(kind, reduce_text, start):
    lines = ["  %s %s" % (kind, reduce_text),
             "  %s %s  %16.3f  %15.3f  %10.3f" % ("Standpunkt" if kind.startswith("Polare") else "Anfang",
                                                  right(start[0], 16), start[1], start[2], start[3])]
    return lines


def number_or_blank(value, width, decimals):
    return " " * width if value is None else "%*.*f" % (width, decimals, value)


def leg_values(a, b, reduced):
    w = grid(a, b)
    d = horizon(a, b) if reduced else w
    dh = b[3] - a[3] if a[3] is not None and b[3] is not None else None
    return w, d, dh


def polar(reduced):
    start = POINTS[0]
    first = None
    lines = head("Polare Strecken:", "Korrektion (aus Koordinaten -> in den Beobachtungshorizont)" if reduced else
                 "Keine Korrektion (alle Strecken direkt aus Koordinaten)", start)
    for p in POINTS[1:]:
        t = bearing(start, p)
        first = t if first is None else first
        red = t - first
        while red < 0:
            red += 400.0
        w, d, dh = leg_values(start, p, reduced)
        scale = (d / w - 1.0) * 1e6
        slope = None if dh is None else dh / d * 100.0
        lines.append("  %s  %8.4f  %8.4f  %10.3f  %10.3f  %7.1f  %s  %s" % (
            right(p[0], 16), t, red, d, w, scale, number_or_blank(dh, 9, 3), number_or_blank(slope, 10, 4)))
    return lines


def follow(reduced):
    lines = head("Fortlaufende Strecken:", "Korrektion (aus Koordinaten -> in den Beobachtungshorizont)" if reduced
                 else "Keine Korrektion (alle Strecken direkt aus Koordinaten)", POINTS[0])
    sums = [0.0, 0.0, 0.0, 0.0]
    for a, b in zip(POINTS, POINTS[1:]):
        w, d, dh = leg_values(a, b, reduced)
        s = None if dh is None else math.hypot(d, dh)
        sums[0] += d
        sums[1] += w
        if dh is not None:
            sums[2] += s
            sums[3] += math.hypot(w, dh)
        lines.append("  %s  %8.4f  %10.3f  %10.3f  %7.1f  %s  %s" % (
            right(b[0], 16), bearing(a, b), d, w, (d / w - 1.0) * 1e6, number_or_blank(dh, 9, 3), number_or_blank(s, 11, 4)))
    lines.append("  Summe  %10.3f  %10.3f  %11.4f  %11.4f" % (sums[0], sums[1], sums[2], sums[3]))
    return lines


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    for name, lines in (("polar_reduced.lst", polar(True)), ("follow_plain.lst", follow(False))):
        with open(os.path.join(folder, name), "w", encoding="utf-8", newline="\n") as out:
            out.write("\n".join(line.rstrip() for line in lines) + "\n")


if __name__ == "__main__":
    main()
