#!/usr/bin/env python3
"""Writes the Timpan SZ fixtures of this folder from the record layout: a record is a line "SZ" and the four-digit
type (columns 1-6) followed by blank-separated integer words in centimetres; lines that do not begin with "SZ"
continue the record before them (2122 only). Column 15 of a 2051 line holds "0" for a cross section of the main
lines. Lines end with CR LF.

2051 station | 2060 east1 north1 east2 north2 | 2070 1 level | 2084 left bottom edge | 2085 right bottom edge |
2090 1 depth left-slope right-slope (run per unit depth x 100) | 2122 (position elevation distance-right)...

The river alignment of the tests runs east along the x axis from station 0 at (0, 0); the fixed points of a
cross section at station s stand at (s, 50) and (s, -50).

Run: python3 make-sz-fixtures.py (in this folder)."""


def put(record, column, text):
    record = record.ljust(column - 1 + len(text))
    return record[:column - 1] + text + record[column - 1 + len(text):]


def r2051(station_cm, main):
    line = "SZ2051 %d" % station_cm
    return put(line, 15, "0") if main else line + " 2"


def write(name, lines):
    with open(name, "wb") as f:
        for line in lines:
            f.write(line.encode("ascii") + b"\r\n")


write("river.sz", [
    r2051(10000, True),
    "SZ2060 10000 5000 10000 -5000",
    "SZ2070 1 1000",
    "SZ2084 500",
    "SZ2085 2500",
    "SZ2090 1 200 300 250",
    # Survey points over three lines: (along, elevation, right) in cm.
    "SZ2122 0 1000 0 1000 850 0",
    " 5000 700 -200",
    " 9000 950 300 10000 1000 0",
    # A main cross section at 110 m: its 2051 has no "0" in column 15 (an intermediate line).
    r2051(11000, False),
    "SZ2060 11000 5000 11000 -5000",
    "SZ2122 4000 600 0",
    # 12345.67 m: no HM names, nothing of it is read.
    r2051(1234567, True),
    "SZ2060 1234567 5000 1234567 -5000",
    "SZ2122 4000 600 0",
    r2051(20000, True),
    "SZ2060 20000 5000 20000 -5000",
    "SZ2070 1 1100",
    "SZ2122 2500 1050 0",
])

write("one.sz", [r2051(10000, True), "SZ2060 10000 5000 10000 -5000"])

# Fixed points that do not fit the river: 10 m apart in station, or the first on the right.
write("apart.sz", [r2051(10000, True), "SZ2060 10000 5000 11000 -5000", r2051(20000, True),
                   "SZ2060 20000 5000 20000 -5000"])
write("swapped.sz", [r2051(10000, True), "SZ2060 10000 -5000 10000 5000", r2051(20000, True),
                     "SZ2060 20000 5000 20000 -5000"])

# The export of a cross section at 100 with the channel points at -51, -45, -25 and -20 (elevations 10, 8, 8,
# 10, horizon 1), survey points (horizon 2) at offsets -50 .. 50 and a cross section at 200 with three channel
# points only.
survey = [(-50.0, 10.0), (-40.0, 8.5), (-30.0, 7.25), (-20.0, 7.0), (-10.0, 6.5), (0.0, 6.0), (10.0, 6.5),
          (20.0, 7.0), (30.0, 8.0), (40.0, 9.5), (50.0, 10.0)]
lines = []
record = "SZ2122"
for offset, elevation in survey:
    triple = " %d %d %d" % (round((offset + 50.0) * 100), round(elevation * 100), 0)
    if len(record) + len(triple) > 79:
        lines.append(record)
        record = ""
    record += triple
lines.append(record)
write("export.sz", [
    "SZ2051 10000 2",
    "SZ2060 10000 5000 10000 -5000",
    "SZ2070 1 1000",
    "SZ2084 500",
    "SZ2085 2500",
    "SZ2090 1 200 300 250",
] + lines + [
    "SZ2051 20000 2",
    "SZ2060 20000 5000 20000 -5000",
])
