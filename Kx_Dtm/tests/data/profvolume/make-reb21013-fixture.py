#!/usr/bin/env python3
"""Writes REB21013.6D, the control data file of a volume run after REB 21.013, line by line from its layout.

The run: title "Musterstraße" on 01.01.2027 at 12:00:00; two involved projects (numbers 90 and 91); the straight
alignment "A" from (1000, 2000) northwards to station 100; three positions of which only the second is selected,
numbered 10 x (index + 1) = 20, its largest extension value 0.25 m and its 068 records 10-20 (upper 90, lower 91)
and a limit at 25; the first project's cross sections at -0.5, 10 and 20 (points without HZ code, and HZ03 at 10
and 20), the second project's at 10 and 20.

Layout: lines end with CR LF, trailing blanks dropped, Latin-1. The 67 record: "67" in columns 1-2, 100000 in
13-18, 50000 in 24-28, 10000 in 30-34, the extension in mm right-aligned in 52-58, 100000 in 68-73. 050: 1-2 "50",
10-18 begin station (mm), 22-30 end station (mm), 31-40 radius, 41-50 parameter A, then east, north (mm) and the
direction (1e-7 gon) in 10 columns each. 068: 1-2 "68", 3-9 position number, 10-18 begin (mm), 22-30 end (mm), 41-42
upper, 51-52 lower horizon number. 066: 1-2 "66", 3-7 alignment name, 8-9 horizon number, 10-18 station (mm), 19-20
record number, up to four pairs of offset (8 columns, mm) and elevation (7 columns, mm) from column 21, 15 apart;
horizon 0 under the number of the section's project, the horizons in ascending order, points by offset.
Run from this folder: python3 make-reb21013-fixture.py
"""

FIRST, SECOND = "Bestand", "Aushub"  # the display names of the unsaved test projects


def record(fields, width=80):
    line = [" "] * width
    for column, length, value in fields:
        text = str(value).rjust(length)
        assert len(text) == length, (column, length, value)
        for k, c in enumerate(text):
            line[column - 1 + k] = c
    return "".join(line).rstrip()


def mm(value):
    return int(round(value * 1000))


def r067(extension):
    return record([(1, 2, "67"), (13, 6, 100000), (24, 5, 50000), (30, 5, 10000), (52, 7, int(extension * 1000)),
                   (68, 6, 100000)])


def r050(begin, end, east, north, direction_gon):
    return record([(1, 2, "50"), (10, 9, mm(begin)), (22, 9, mm(end)), (31, 10, 0), (41, 10, 0), (51, 10, mm(east)),
                   (61, 10, mm(north)), (71, 10, int(round(direction_gon * 1e7)))])


def r068(number, begin, end, upper, lower=None):
    fields = [(1, 2, "68"), (3, 7, number), (10, 9, mm(begin)), (22, 9, mm(end)), (41, 2, upper)]
    if lower is not None:
        fields.append((51, 2, lower))
    return record(fields)


def r066(name, code, station, pairs):
    lines = []
    for n in range(0, len(pairs), 4):
        fields = [(1, 2, "66"), (3, 5, name.ljust(5)), (8, 2, code), (10, 9, mm(station)), (19, 2, n // 4 + 1)]
        for k, (offset, elevation) in enumerate(pairs[n:n + 4]):
            fields += [(21 + 15 * k, 8, mm(offset)), (29 + 15 * k, 7, mm(elevation))]
        lines.append(record(fields))
    return lines


lines = [
    "00 ORTELA 21.013    Musterstraße",
    "**",
    "**  Datenaufbereitung für REB 21.013",
    "**  Erzeugt aus ORTELA am 01.01.2027 um 12:00:00",
    "**",
    "**  Beteiligte Projekte:",
    "**    " + FIRST,
    "**    " + SECOND,
    "**",
    r067(0.25),
    "**",
    "**  Achse:",
    "**    A",
    "**",
    r050(0.0, 100.0, 1000.0, 2000.0, 0.0),
    "**",
    "**  Positionen:",
    "**    %6d %s" % (20, "Aushub Baugrube"),
    "**",
    r068(20, 10.0, 20.0, 90, 91),
    r068(20, 25.0, 25.0, 0),
    "**",
    "**  Horizonte aus Projekten:",
    "**    %2d -> %2d %s" % (0, 90, FIRST),
    "**    %2d       %s" % (3, FIRST),
    "**    %2d -> %2d %s" % (0, 91, SECOND),
    "**",
]
lines += r066("A", 90, -0.5, [(-5.0, 100.0), (5.0, 100.0)])
for station in (10.0, 20.0):
    lines += r066("A", 90, station, [(-5.0, 100.0), (5.0, 100.0)])
    lines += r066("A", 3, station, [(-4.0, 99.0), (4.0, 99.0)])
    lines += r066("A", 91, station, [(-5.0, 99.5), (5.0, 99.5)])
lines.append("99")

with open("REB21013.6D", "w", encoding="latin-1", newline="") as out:
    out.write("".join(line + "\r\n" for line in lines))
