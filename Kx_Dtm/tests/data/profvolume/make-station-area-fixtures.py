#!/usr/bin/env python3
"""Writes station_areas_fixtures.txt: cross-section lines of the station-area cases and their oracle values, the
faces that GDAL/OGR polygonizes from the lines (station_areas_oracle.faces).

The cases, on the integers from -10 to 10 unless said otherwise: the upper horizon at 0 over a bowl (two crossings,
one area), over a cap (the lower one above: a negative area only), over a cubic wave (three crossings: an area and
a negative one), 10 over 0 (apart, no sides: nothing), over a line touching within 5e-5 at one vertex and over a line
running along it from -3 to 3 (no sliver); 10 over x / 10 between vertical sides at -4 and 6 (the sides close the
area); a flat and a broken line crossing where a right side at 1.5 passes (the area beside the side counted once).

One case a line: "name|upper|lower|left|right|area negative centroid_x centroid_y", each line "x y x y ...".
Run from this folder: python3 make-station-area-fixtures.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from station_areas_oracle import faces  # noqa: E402


def sampled(f, xs=range(-10, 11)):
    values = []
    for x in xs:
        values += [float(x), float(f(x))]
    return values


def vertical(x, low, high):
    return [x, low, x, high]


zero = sampled(lambda x: 0.0)
CASES = [
    ("two crossings", zero, sampled(lambda x: (x * x - 25.0) / 10.0), [], []),
    ("lower above", zero, sampled(lambda x: -(x * x - 25.0) / 10.0), [], []),
    ("three crossings", zero, sampled(lambda x: (x + 6.0) * x * (x - 6.0) / 60.0), [], []),
    ("apart", sampled(lambda x: 10.0), zero, [], []),
    ("touching", zero, sampled(lambda x: -0.00005 - abs(x) / 2.0), [], []),
    ("collinear", zero, sampled(lambda x: 0.0 if abs(x) <= 3 else -(abs(x) - 3.0)), [], []),
    ("sides close", sampled(lambda x: 10.0), sampled(lambda x: x / 10.0), vertical(-4.0, -5.0, 15.0),
     vertical(6.0, -5.0, 15.0)),
    ("side at a crossing", [-5.0, 1.6, 5.0, 2.4], [-5.0, -0.06, -2.5, 2.67, 0.0, 2.09, 2.5, 2.14, 5.0, -0.87], [],
     vertical(1.5, -3.0, 6.0)),
]


def text(values):
    return " ".join(repr(v) for v in values)


def main():
    with open("station_areas_fixtures.txt", "w", newline="\n") as out:
        for name, upper, lower, left, right in CASES:
            result = "%.12f %.12f %.12f %.12f" % faces(upper, lower, left, right)
            out.write("|".join([name, text(upper), text(lower), text(left), text(right), result]) + "\n")


main()
