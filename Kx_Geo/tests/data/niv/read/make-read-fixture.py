#!/usr/bin/env python3
"""Writes the levelling file fixture lines.z from its readings and evaluates the same readings with numpy.

Layout of a native levelling file line (columns from 0): line number 0-3, code 5-6, staff field 8-14 ("2" at 8
for a reading with a second scale, the staff number in 11-14), name 16-31 right-aligned ("0" for a change point),
distance 33-43 (4 decimals), staff reading 45-55 (5 decimals), 57-67 the second reading (5 decimals) or 0 (4
decimals), "|" at 70. Context records 04, 05, 06, 15, 16 as 32 columns. Lines end with CR LF. The record number of
a line is its position in the file (from 1).

The file: line L1 from A over B to C (change points between, three-wire readings from B on, a sight without
distance), a kind-15 record naming line L2, the loop C-D-C with two-scale readings and side shots (S2 after the
fore sight on D), C-E after the loop, and F to a change point at the end (not closed).

Evaluation: a reduced reading is the reading, or the mean of both scales of a two-scale reading (the standard
staff); a three-wire sight reads the middle wire at the distance 100 x (upper - lower); a distance under 1 mm
counts as 20 m. A section's height difference is the sum of its back readings minus the sum of its fore readings,
its distance sum the sum of its back and fore distances; the loop's misclosure is the sum of its sections' height
differences.

Run: /usr/bin/python3 make-read-fixture.py   (writes lines.z, prints the expected values)
"""
import numpy as np


def right(text, width):
    return text.rjust(width)[-width:]


def context(code, codefield, name):
    stripped = right(codefield, 7).lstrip(" ")
    return f"#### {code:02d} {'0' * (7 - len(stripped)) + stripped} {right(name, 16)}"


def wires(upper, middle, lower):
    """A three-wire sight: the middle reading at the distance from the outer wires."""
    return round(100.0 * (upper - lower), 4), middle


def sight(code, name, distance, value, second=None):
    """A sight record: code, name, distance, reading, the second reading or None."""
    return ("S", code, name, distance, value, second)


rows = [
    ("C", context(4, "XY", "Nivellement")),
    ("C", context(5, "0815", "19.12.2026")),
    ("C", context(6, "0", "")[:24] + "00181005"),
    ("C", context(15, "4711", "L1")),
    ("C", context(16, "0", "")[:24] + "10011002"),
    sight(25, "A", 25.30, 1.52341),
    sight(26, "0", 24.80, 0.98712),
    sight(25, "0", 30.10, 1.41230),
    sight(26, "B", 29.70, 1.12001),
    sight(25, "B", *wires(1.75430, 1.60430, 1.45430)),
    sight(26, "0", *wires(1.21150, 1.08650, 0.96150)),
    sight(25, "0", 0.0, 1.30000),
    sight(26, "C", 22.00, 1.70000),
    ("C", context(15, "4711", "L2")),
    sight(25, "C", 20.00, 1.23450, 1.23470),
    sight(27, "S1", 12.00, 1.80000),
    sight(26, "0", 21.00, 1.10000, 1.10010),
    sight(25, "0", 19.00, 1.50000, 1.50030),
    sight(26, "D", 18.00, 0.90000, 0.90020),
    sight(27, "S2", 9.00, 1.05000),
    sight(25, "D", 25.00, 1.20000),
    sight(26, "0", 24.00, 1.60000),
    sight(25, "0", 23.00, 1.30000),
    sight(26, "C", 22.00, 1.63160),
    sight(25, "C", 15.00, 1.40000),
    sight(26, "E", 16.00, 1.25000),
    sight(25, "F", 10.00, 1.50000),
    sight(26, "0", 11.00, 1.20000),
]


def line_text(number, row):
    if row[0] == "C":
        return f"{number:4d}" + row[1][4:]
    _, code, name, distance, value, second = row
    field = ("2" if second is not None else "0") + "000000"
    third = "0.0000" if second is None else f"{second:.5f}"
    return (f"{number:4d} {code:02d} {field} {right(name, 16)} {right(f'{distance:.4f}', 11)} "
            f"{right(f'{value:.5f}', 11)} {right(third, 11)}  |")


def reduced(row):
    _, _, _, _, value, second = row
    return value if second is None else 0.5 * (value + second)


def counted(distance):
    return 20.0 if distance < 0.001 else distance


def section(first, last):
    """Height difference and distance sum of the records first..last (from 1)."""
    chosen = [rows[i - 1] for i in range(first, last + 1) if rows[i - 1][0] == "S"]
    back = np.array([reduced(r) for r in chosen if r[1] == 25])
    fore = np.array([reduced(r) for r in chosen if r[1] == 26])
    distances = np.array([counted(r[3]) for r in chosen if r[1] in (25, 26)])
    return back.sum() - fore.sum(), distances.sum()


if __name__ == "__main__":
    with open("lines.z", "w", newline="") as out:
        for number, row in enumerate(rows, start=1):
            out.write(line_text(number, row) + "\r\n")
    # The sections by record numbers: A-B, B-C, C-D (with S2 after D), D-C, C-E.
    sections = {"A-B": (6, 9), "B-C": (10, 13), "C-D": (15, 20), "D-C": (21, 24), "C-E": (25, 26)}
    values = {}
    for name, (first, last) in sections.items():
        dh, dist = section(first, last)
        values[name] = dh
        print(f"{name}: dH = {dh:.6f} m, distance sum = {dist:.4f} m")
    print(f"loop C-D-C misclosure = {values['C-D'] + values['D-C']:.6f} m")
