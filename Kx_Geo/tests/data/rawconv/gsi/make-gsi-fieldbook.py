#!/usr/bin/env python3
"""Writes a field book of two set-ups in GSI-16 and in GSI-8, and the stations and observations a conversion with
the sheet's default rows must give, read from the words with numpy.

A set-up is the code block 41 = 10 with the station name in word 42, the instrument number in word 44 and the
instrument height (mm) in the standard word 88; each of its three targets is word 11 with direction 21 and zenith
angle 22 (gon, unit 2: five decimals), slope distance 31 (mm, unit 0), the target height 87 (mm) and a remark in
word 71 that names no eccentricity. GSI word (from 0): 0-1 index, 2-4 information, 5 unit, 6 sign, 16 (GSI-16) or
8 (GSI-8) data digits, a blank; GSI-16 lines begin with "*". Lines end with CR LF.

FIELD.txt lists what the conversion gives, one record per line: "10 name number height" for a station and
"20 name height distance direction zenith" for an observation (metres and gon).

Run: /usr/bin/python3 make-gsi-fieldbook.py
"""

import numpy as np

SETUPS = [
    ("S1", 7, 1552, [("1001", 12345678, 9876543, 123456, 1301), ("1002", 25000123, 10012345, 45678, 1700),
                     ("S2", 37899999, 9999001, 250011, 1550)]),
    ("S2", 7, 1604, [("S1", 5000000, 10000999, 250013, 1552), ("1001", 19912345, 9500000, 187654, 1300),
                     ("1003", 39999999, 10299999, 9999, 2000)]),
]


def word(index, info, unit, number, digits):
    sign = "-" if number < 0 else "+"
    return f"{index:02d}{info}{unit}{sign}{str(abs(number)).rjust(digits, '0')[-digits:]} "


def text_word(index, text, digits):
    return f"{index:02d}0000+{text.rjust(digits, '0')[-digits:]} "


def lines(digits):
    star = "*" if digits == 16 else ""
    out = []
    for station, number, height, targets in SETUPS:
        out.append(star + word(41, "000", 1, 10, digits) + text_word(42, station, digits) +
                   word(44, "000", 1, number, digits) + word(88, "..1", 0, height, digits))
        for name, direction, zenith, distance, target in targets:
            out.append(star + text_word(11, name, digits) + word(21, ".32", 2, direction, digits) +
                       word(22, ".32", 2, zenith, digits) + word(31, "..0", 0, distance, digits) +
                       word(87, "..1", 0, target, digits) + text_word(71, "MAUER", digits))
    return out


def expected():
    out = []
    for station, number, height, targets in SETUPS:
        out.append(f"10 {station} {number} {height}")
        words = np.array([[t[1], t[2], t[3]] for t in targets], dtype=np.int64)
        gon = words[:, :2] / np.float64(10 ** 5)
        metres = words[:, 2] / np.float64(1000)
        for k, (name, _, _, _, target) in enumerate(targets):
            out.append(f"20 {name} {target} {metres[k]:.10f} {gon[k, 0]:.10f} {gon[k, 1]:.10f}")
    return out


def write(name, rows):
    with open(name, "wb") as f:
        for row in rows:
            f.write(row.rstrip(" ").encode("ascii") + b"\r\n")


write("FIELD16.GSI", lines(16))
write("FIELD8.GSI", lines(8))
with open("FIELD.txt", "w", newline="\n") as f:
    f.write("\n".join(expected()) + "\n")
