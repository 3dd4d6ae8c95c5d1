#!/usr/bin/env python3
"""Writes the REB profile fixtures (data types 055, 066 and 054) column by column from the record layouts.

Each record is a list of (first column counted from 1, width, text) fields placed into an 80-character line;
lines are written without trailing blanks, ended by CR LF. Run from this folder: python3 make-reb-fixtures.py
"""


def record(fields):
    line = [" "] * 80
    for column, width, text in fields:
        assert len(text) <= width, (column, width, text)
        text = text.rjust(width)
        for k, c in enumerate(text):
            line[column - 1 + k] = c
    return "".join(line).rstrip()


def left(text, width):
    return text.ljust(width)


def fixed(value, width, decimals):
    return f"{value:{width}.{decimals}f}"


def mm(value, width):
    return f"{round(value * 1000):{width}d}"


# ---- 055: 1-3 "055", 4-5 record number, 6-15 station (3 decimals), pairs at 16, 29, 42, 55, 68 of offset
# (6, 2 decimals, no sign) and elevation (7, 2 decimals).
def da55(number, station, pairs, blank_elevation_end=()):
    fields = [(1, 3, "055"), (4, 2, f"{number:2d}"), (6, 10, fixed(station, 10, 3))]
    for k, (offset, elevation) in enumerate(pairs):
        column = 16 + 13 * k
        if offset is None:
            continue
        fields.append((column, 6, fixed(offset, 6, 2)))
        text = fixed(elevation, 7, 2)
        if k in blank_elevation_end:
            text = text[:-1] + " "  # the elevation field ends in a blank: no point
        fields.append((column + 6, 7, text))
    return record(fields)


# ---- 066: 1-2 "66", 3-7 name, 8-9 code, 10-18 station (mm), 19-20 record number, pairs at 21, 36, 51, 66 of
# offset (8, mm) and elevation (7, mm).
def da66(name, code, station, number, pairs):
    fields = [(1, 2, "66"), (3, 5, left(name[:5], 5)), (8, 2, f"{code:2d}"), (10, 9, mm(station, 9)),
              (19, 2, f"{number:2d}")]
    for k, (offset, elevation) in enumerate(pairs):
        column = 21 + 15 * k
        fields.append((column, 8, mm(offset, 8)))
        fields.append((column + 8, 7, mm(elevation, 7)))
    return record(fields)


# ---- 054: 1-2 "54", 3-9 position (written right-aligned in 3-8), 10-18 station (mm), 19-20 record number, pairs
# as 066 (None: an empty pair). 053: 1-2 "53", 3-9 position, 21-60 description.
def da54(position, station, number, pairs):
    fields = [(1, 2, "54"), (3, 6, position), (10, 9, mm(station, 9)), (19, 2, f"{number:2d}")]
    for k, pair in enumerate(pairs):
        if pair is None:
            continue
        column = 21 + 15 * k
        fields.append((column, 8, mm(pair[0], 8)))
        fields.append((column + 8, 7, mm(pair[1], 7)))
    return record(fields)


def da53(position, description):
    return record([(1, 2, "53"), (3, 7, left(position, 7)), (21, 40, left(description, 40))])


def write(name, lines):
    with open(name, "w", newline="") as f:
        for line in lines:
            f.write(line + "\r\n")


# Import fixtures.
write("import55.d55", [
    "REB-Datei Querprofile",
    da55(-2, 120.0, [(12.5, 101.25), (11.0, 101.0), (9.5, 100.75), (8.0, 100.5), (6.5, 100.25)]),
    da55(-1, 120.0, [(0.0, 100.0), (2.0, 100.1), (4.0, 100.2)]),
    da55(1, 120.0, [(0.0, 100.0), (3.0, 99.9), (5.0, 99.8)], blank_elevation_end=(1,)),
    da66("A1", 0, 120.0, 1, [(7.0, 1.0)]),
    da55(1, 140.0, [(1.5, 98.25)]),
    "99",
])

write("import66.d66", [
    da66("A1", 0, 120.0, 1, [(-4.0, 100.0), (0.0, 100.5), (4.0, 100.0)]),
    da66("A1", 3, 120.0, 1, [(-2.0, 99.0), (1.25, 99.1), (1.25, 99.2), (3.0, 99.3)]),
    da66("A1", 3, 120.0, 2, [(3.0, 99.4)]),
    da66("A1", 7, 120.0, 1, [(-1.0, 98.0), (1.0, 98.0)]),
    da66("A1", 7, 140.0, 1, [(1.0, 97.5)]),
    "99",
])

write("import54.d54", [
    da53("BOE", "Boeschung links"),
    da54("BOE", 120.0, 1, [(-6.0, 99.0), (-4.0, 100.0), None, (2.0, 100.0)]),
    da54("BOE", 120.0, 2, [(4.0, 99.5), (6.0, 98.0)]),
    da54("12", 120.0, 1, [(-1.0, 99.0), (1.0, 99.0), (1.0, 98.0), (-1.0, 98.0)]),
    da54("BOE", 140.0, 1, [(-5.0, 99.0), (0.05, 99.5)]),
    "99",
])

# Export goldens: what the writers must give for the cross sections the tests build.
# Offsets -3, 0, 2 at station 10.5 (elevations 100 + offset / 10); six points right at station 20.
write("export55.d55", [
    da55(-1, 10.5, [(0.0, 100.0), (3.0, 99.7)]),
    da55(1, 10.5, [(0.0, 100.0), (2.0, 100.2)]),
    da55(1, 20.0, [(1.0, 50.0), (2.0, 50.0), (3.0, 50.0), (4.0, 50.0), (5.0, 50.0)]),
    da55(2, 20.0, [(6.0, 50.0)]),
])

# Horizons 0 (written with default code 5), 3 and 7 of alignment "ROAD12" at station 1234.5.
write("export66.d66", [
    da66("ROAD1", 5, 1234.5, 1, [(-5.0, 10.0), (0.0, 10.25), (5.0, 10.0), (6.0, 9.5)]),
    da66("ROAD1", 5, 1234.5, 2, [(7.5, 9.0)]),
    da66("ROAD1", 3, 1234.5, 1, [(-2.0, 9.8), (2.0, 9.8)]),
    da66("ROAD1", 7, 1234.5, 1, [(-1.0, -0.5)]),
    "99",
])

# Position 4, lines 1 (three points) and 2 (two points); position 12, one line with a point at 0/0.
write("export54.d54", [
    record([(1, 2, "54"), (3, 6, "4"), (10, 9, mm(80.0, 9)), (19, 2, " 1"),
            (21, 8, mm(-3.0, 8)), (29, 7, mm(100.0, 7)), (36, 8, mm(-2.0, 8)), (44, 7, mm(101.0, 7)),
            (51, 8, mm(-1.0, 8)), (59, 7, mm(100.0, 7))]),
    record([(1, 2, "54"), (3, 6, "4"), (10, 9, mm(80.0, 9)), (19, 2, " 2"),
            (21, 8, mm(1.0, 8)), (29, 7, mm(100.0, 7)), (36, 8, mm(2.0, 8)), (44, 7, mm(101.0, 7))]),
    record([(1, 2, "54"), (3, 6, "12"), (10, 9, mm(80.0, 9)), (19, 2, " 1"),
            (36, 8, mm(0.5, 8)), (44, 7, mm(99.0, 7))]),
    "99",
])
