#!/usr/bin/env python3
"""Writes the golden files of the river profile export from the record layout, and checks that python's csv module
reads them back into the expected fields.

Record: position 12, horizontal value 10, point name 16, object code 8, east 12, north 12, elevation 9, alignment
name 16 - numbers with three decimals, everything right-aligned in its width, the first seven fields followed by
the separator; lines end with carriage return and line feed, trailing blanks dropped.

The test's project: alignment A1 a straight from (1000, 2000) to (3000, 2000) stationed from 0, so that the point
at station s and offset o (right of the direction east) lies at east 1000 + s, north 2000 - o; alignment "12.5" a
straight from (0, 0) to (100, 0); alignment "Main" a straight from (0, 100) to (0, 200) (north: east = o, north
= 100 + s). Cross sections of A1 at 1234.5 (P1 -3.25 code 47 101.2; P2 2.0 code 3 100.8; P3 0.5 without elevation)
and 1300 (Q1 -1.0 code 3 99.5; Q2 1.5 code 5 99.7); longitudinal profiles of "12.5" (L1 at 10.0 elevation 50.0, L2
at 20.0 elevation 51.25) and "Main" (M1 at 5.0 elevation 60.0). Run: python3 make-river-fixtures.py
"""
import csv
import io

CROSS = {
    1234.5: [("P1", -3.25, "47", 101.2), ("P2", 2.0, "3", 100.8)],
    1300.0: [("Q1", -1.0, "3", 99.5), ("Q2", 1.5, "5", 99.7)],
}
LONG = [("12.5", 12.5, [("L1", 10.0, "", 50.0, (10.0, 0.0)), ("L2", 20.0, "", 51.25, (20.0, 0.0))]),
        ("Main", 0.0, [("M1", 5.0, "", 60.0, (0.0, 105.0))])]


def num(value, width):
    return ("%.3f" % value).rjust(width)


def record(position, horizontal, name, code, east, north, elevation, axis, sep):
    fields = [num(position, 12), num(horizontal, 10), name.rjust(16), code.rjust(8), num(east, 12), num(north, 12),
              num(elevation, 9), axis.rjust(16)]
    return sep.join(fields).rstrip(), fields


def cross_lines(shift, mirror, sep):
    lines = []
    for station, points in CROSS.items():
        ordered = sorted(points, key=lambda p: -p[1] if mirror else p[1])
        move = 0.0
        if shift:
            zero = [p for p in ordered if p[2] == "47"]
            if zero:
                move = -(-zero[0][1] if mirror else zero[0][1])
        for name, offset, code, elevation in ordered:
            written = (-offset if mirror else offset) + move
            lines.append(record(station, written, name, code, 1000.0 + station, 2000.0 - offset, elevation, "A1",
                                sep))
    return lines


def long_lines(sep):
    lines = []
    for axis, position, points in LONG:
        for name, station, code, elevation, (east, north) in points:
            lines.append(record(position, station, name, code, east, north, elevation, axis, sep))
    return lines


def write(name, lines, sep):
    text = "".join(line + "\r\n" for line, _ in lines)
    with open(name, "w", encoding="ascii", newline="") as out:
        out.write(text)
    if len(sep) == 1:
        parsed = list(csv.reader(io.StringIO(text, newline=""), delimiter=sep))
        assert parsed == [fields for _, fields in lines], parsed
    else:
        parsed = [line.split(sep) for line in text.split("\r\n")[:-1]]
        assert parsed == [fields for _, fields in lines], parsed


write("default.prf", cross_lines(False, False, ";"), ";")
write("shift.prf", cross_lines(True, False, ";"), ";")
write("mirror.prf", cross_lines(False, True, ";"), ";")
write("long.prf", long_lines("||"), "||")
