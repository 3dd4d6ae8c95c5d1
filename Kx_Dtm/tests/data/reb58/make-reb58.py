#!/usr/bin/env python3
"""Writes the REB terrain-model fixtures (058 triangle and 049 line records) from the record layout tables.

Columns count from 1; a name field holds the name right-aligned with blanks on the left.

two-horizons.reb  a 045 point record (passed over), then
                  horizon 10: triangles (P1,P2,P5) (P2,P3,P5) (LONGNAME9,P4,P5), the last corner field holding the
                              8 last characters "ONGNAME9" of a 9-character name
                  horizon 20: triangle (A,B,C)
                  049 of horizon 10: a connected line of 9 points P1..P9 in records with sequence 1 and 2,
                  a record with blank sequence holding Q1 Q2 (a new line), a single-line border record
                  "49  1  " with P1 P2 (passed over), a single-line breakline record "49  2  " with R1 R2 and a
                  record with sequence 1 holding S1 (a new line of one point);
                  049 of horizon 20: T1 T2
bad-horizon.reb   a 058 record whose columns 8-9 hold "x1" (record 2)
square.reb        horizon 1 of the model (x east, y north): P1 (0,0) P2 (10,0) P3 (10,10) P4 (0,10) P5 (5,5) and
                  P6 (5,20), which no triangle uses; triangles (P1,P2,P5) (P2,P3,P5) (P3,P4,P5) (P4,P1,P5), the
                  breakline P1 P5 P3 in one record; a triangle (P1,P2,P6) of horizon 2 and its line P2 P6
missing.reb       square.reb with the corner P3 of the second triangle written as P33, which is no point
line-missing.reb  square.reb with the breakline P1 P99 P5 P3, P99 being no point: only P5-P3 is a breakline
written.txt       the records as the writer makes them:
                  058 horizon 7, number 12, corners ABCDEFGHIJ (kept: last 7 "DEFGHIJ"), P2, 3
                  058 horizon 99, number 12345678901 (kept: last 10 digits "2345678901"), corners 1, 2, 3
                  049 connected: line 1, a breakline of 8 names N1..N8 in two records (sequence 1 and 2), then line
                  2, an outer border of 2 names B1 B2 (horizon 5)
                  049 single lines (horizon 5): the breakline N1 N2 N3 as segments N1-N2 and N2-N3, then the hole
                  H1 H2 as one segment; a chain of one point gives none
"""
from pathlib import Path

HERE = Path(__file__).resolve().parent


def put(line, first, text):
    """Writes text into line starting at column first (from 1)."""
    line = line.ljust(first - 1 + len(text))
    return line[:first - 1] + text + line[first - 1 + len(text):]


def rec058_read(horizon, corners):
    line = put("58", 8, "%2d" % horizon)
    for column, name in zip((23, 33, 43), corners):
        line = put(line, column, name[-8:].rjust(8))
    return line


def rec049_read(horizon, sequence, names, kind=" "):
    line = put("49", 5, kind)
    line = put(line, 8, "%2d" % horizon)
    line = put(line, 11, sequence)
    for column, name in zip((13, 23, 33, 43, 53, 63, 73), names):
        line = put(line, column, name.rjust(8))
    return line


def rec058_written(horizon, number, corners):
    line = put("58", 6, str(horizon)[-4:].rjust(4))
    line = put(line, 11, str(number)[-10:].rjust(10))
    for column, name in zip((24, 34, 44), corners):
        line = put(line, column, name[-7:].rjust(7))
    return line.ljust(50)


def rec049_connected(number, code, horizon, sequence, names):
    line = put("49", 3, "%3d" % number)
    line = put(line, 6, code)
    line = put(line, 8, "%2d" % horizon)
    line = put(line, 11, "%2d" % sequence)
    for column, name in zip((13, 23, 33, 43, 53, 63, 73), names):
        line = put(line, column, name.rjust(8))
    return line.ljust(80)


def rec049_single(code, horizon, a, b):
    line = put("49", 5, code)
    line = put(line, 8, "%2d" % horizon)
    line = put(line, 13, a.rjust(8))
    line = put(line, 23, b.rjust(8))
    return line.ljust(80)


def write(name, lines):
    (HERE / name).write_bytes(("\r\n".join(lines) + "\r\n").encode("latin-1"))


two = [
    "45     P1   1000000   2000000    100000",
    rec058_read(10, ("P1", "P2", "P5")),
    rec058_read(20, ("A", "B", "C")),
    rec058_read(10, ("P2", "P3", "P5")),
    rec058_read(10, ("LONGNAME9", "P4", "P5")),
    rec049_read(10, " 1", ["P%d" % k for k in range(1, 8)]),
    rec049_read(10, " 2", ["P8", "P9"]),
    rec049_read(10, "  ", ["Q1", "", "Q2"]),
    rec049_read(10, "  ", ["P1", "P2"], kind="1"),
    rec049_read(10, "  ", ["R1", "R2"], kind="2"),
    rec049_read(20, " 1", ["T1", "T2"]),
    rec049_read(10, " 1", ["S1"]),
]
write("two-horizons.reb", two)
write("bad-horizon.reb", [rec058_read(10, ("P1", "P2", "P3")), put(rec058_read(10, ("P1", "P2", "P4")), 8, "x1")])
written = [
    rec058_written(7, 12, ("ABCDEFGHIJ", "P2", "3")),
    rec058_written(99, 12345678901, ("1", "2", "3")),
    rec049_connected(1, "T", 5, 1, ["N%d" % k for k in range(1, 8)]),
    rec049_connected(1, "T", 5, 2, ["N8"]),
    rec049_connected(2, "R", 5, 1, ["B1", "B2"]),
    rec049_single("2", 5, "N1", "N2"),
    rec049_single("2", 5, "N2", "N3"),
    rec049_single("1", 5, "H1", "H2"),
]
write("written.txt", written)

square = [
    rec058_read(1, ("P1", "P2", "P5")),
    rec058_read(1, ("P2", "P3", "P5")),
    rec058_read(2, ("P1", "P2", "P6")),
    rec058_read(1, ("P3", "P4", "P5")),
    rec058_read(1, ("P4", "P1", "P5")),
    rec049_read(1, " 1", ["P1", "P5", "P3"]),
    rec049_read(2, " 1", ["P2", "P6"]),
]
write("square.reb", square)
missing = list(square)
missing[1] = rec058_read(1, ("P2", "P33", "P5"))
write("missing.reb", missing)
line_missing = list(square)
line_missing[5] = rec049_read(1, " 1", ["P1", "P99", "P5", "P3"])
write("line-missing.reb", line_missing)
