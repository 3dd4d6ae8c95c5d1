#!/usr/bin/env python3
"""Writes the DESY fixtures of this folder column by column from the record layout (29 columns):

columns 1-3     "*  ", "66,", "66." or "-7 ": the line is passed over
columns 3-13    station (m), right-aligned; a line whose last non-blank character within columns 1-13 stands at
                column 2 or later is a station line
columns 14-21   offset (m), right-aligned
columns 22-29   elevation (m), right-aligned
Lines end with CR LF and carry no trailing blanks.

sections.des: a comment, a point line before the first station line (ignored), the cross section at 100 with its
station line (-5.000 / 50.120), a continuation at -0.050 (near the axis), a continuation with a single character
in column 1 at 0.100, a "66," line, the cross section at 150 written with decimal commas (3,500 / 49,900), a "-7 "
line and a continuation at 0.100.
bad-number.des: a station line whose elevation is no number (line 2).
none.des: only skip lines and continuation lines.

Run: python3 make-desy-fixtures.py (in this folder)."""


def record(head="", station="", offset="", elevation=""):
    """One line: columns 1-2 the head, 3-13 the station, 14-21 the offset, 22-29 the elevation."""
    line = head.ljust(2)[:2] + station.rjust(11) + offset.rjust(8) + elevation.rjust(8)
    assert len(line) == 29, line
    return line.rstrip()


def write(name, lines):
    with open(name, "wb") as out:
        out.write(("\r\n".join(lines) + "\r\n").encode("latin-1"))


write("sections.des", [
    "*  DESY Querprofile Testdatei",
    record("", "", "-9.000", "1.000"),
    record("", "100.000", "-5.000", "50.120"),
    record("", "", "-0.050", "50.300"),
    record("X", "", "0.100", "50.310"),
    "66,0000000000000000000000000",
    record("", "150,000", "3,500", "49,900"),
    "-7 kommentar",
    record("", "", "0.100", "49.950"),
])
write("bad-number.des", ["*  kaputt", record("", "10.000", "1.000", "4x.000")])
write("none.des", ["*  nur Kommentar", record("", "", "1.000", "2.000"), "66.1"])
