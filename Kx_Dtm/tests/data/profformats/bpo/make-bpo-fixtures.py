#!/usr/bin/env python3
"""Writes the golden files of the BPO ASPHALT width export from the file layout, and checks that python's csv
module reads them back into the expected fields.

Layout: the header "Station|Breite|Achse" with "|" replaced by the separator ";", then per cross section of the
alignment: station; width = largest - smallest offset of the edge points; middle = smallest + width * 0.5, each with
three decimals and a point, no padding; lines end with carriage return and line feed.

The cross sections of the test (alignment A1): 120 with complete points at -4.1 (code 47), -0.5 (3), 0 (3) and
3.4 (5); 130 with -1.0 (3) and 1.0 (3); 140 with one incomplete point. Run: python3 make-bpo-fixtures.py
"""
import csv
import io

SECTIONS = {120.0: [(-4.1, "47"), (-0.5, "3"), (0.0, "3"), (3.4, "5")], 130.0: [(-1.0, "3"), (1.0, "3")], 140.0: []}


def rows(code):
    out = []
    for station, points in SECTIONS.items():
        edges = [offset for offset, c in points if code is None or c == code]
        if not edges:
            continue
        width = max(edges) - min(edges)
        out.append(["%.3f" % station, "%.3f" % width, "%.3f" % (min(edges) + width * 0.5)])
    return out


def write(name, code, expected):
    lines = [["Station", "Breite", "Achse"]] + rows(code)
    text = "".join(";".join(fields) + "\r\n" for fields in lines)
    with open(name, "w", encoding="ascii", newline="") as out:
        out.write(text)
    parsed = list(csv.reader(io.StringIO(text, newline=""), delimiter=";"))
    assert parsed == [["Station", "Breite", "Achse"]] + expected, parsed


write("width.csv", None, [["120.000", "7.500", "-0.350"], ["130.000", "2.000", "0.000"]])
write("width-code47.csv", "47", [["120.000", "0.000", "-4.100"]])
