#!/usr/bin/env python3
"""Writes the Zeiss recording-file fixtures column by column from the record layout (columns counted from 1).

REC 500 point record (tachymeter): 9-20 point name, 22-35 station of the cross section, 37 "y", 38-50 offset,
52 "x", 53-66 station of the point, 68 "Z", 69-78 elevation.
REC 500 levelling record (DiNi): 9-16 point name, 32-35 alignment number, 37-38 "Lz" (intermediate sight),
68 "Z", 69-78 elevation; code lines hold their value in 9-30 (the code in 9-16) and nothing beyond column 35.
REC-E (M5) record: the REC 500 columns 2-7, 9-35, 37-38, 39-51, 52-53, 54-67, 68-69 and 70-78 come from the
REC-E columns 11-16, 22-48, 50-51, 55-67, 73-74, 77-90, 96-97 and 104-112.

Run: python3 make-zeiss-fixtures.py (in this folder).
"""


def put(record, column, text):
    """The text into the record from the 1-based column on."""
    start = column - 1
    if len(record) < start:
        record.extend(" " * (start - len(record)))
    for k, ch in enumerate(text):
        if start + k < len(record):
            record[start + k] = ch
        else:
            record.append(ch)
    return record


def line(*fields):
    record = []
    for column, text in fields:
        put(record, column, text)
    return "".join(record).rstrip()


def right(value, width):
    return value.rjust(width)


def tachy_point(name, section, y, x, z):
    return line((9, right(name, 12)), (22, right(section, 14)), (37, "y"), (38, right(y, 13)), (52, "x"),
                (53, right(x, 14)), (68, "Z"), (69, right(z, 10)))


def rece_point(name, section, y, x, z):
    # Values right-aligned in the REC-E fields that the REC 500 reading sees whole (the last column of the
    # y and x fields stays blank, as the REC-E records keep a blank after each value).
    return line((1, "For M5"), (11, "  1234"), (22, right(name, 12)), (35, right(section, 14)), (50, "y "),
                (55, right(y, 12)), (73, "x "), (77, right(x, 13)), (96, "Z "), (104, right(z, 9)))


def level_code(value):
    return line((9, value))


def level_sight(name, axis, z):
    return line((9, right(name, 8)), (32, right(axis, 4)), (37, "Lz"), (68, "Z"), (69, right(z, 10)))


def write(name, lines):
    with open(name, "w", encoding="latin-1", newline="") as out:
        for text in lines:
            out.write(text + "\r\n")


TACHY = [
    line((9, "Projekt Querprofile")),
    line((9, "1. Ger.Pkt Y"), (40, "1000.000")),
    tachy_point("V1", "50.00", "-1.000", "50.000", "90.000"),  # before the second set-up line: no point
    line((9, "2. Ger.Pkt Y"), (40, "1010.000")),
    tachy_point("P1", "100.00", "-5.000", "100.050", "101.000"),
    tachy_point("P2", "100.00", "0.020", "100.070", "101.500"),
    tachy_point("P3", "100.00", "5.000", "100.090", "101.200"),
    tachy_point("ABCD1000-Q1", "200.00", "-2.500", "200.000", "99.000"),
    line((9, "1. Ger.Pkt Y"), (40, "1020.000")),
    tachy_point("V2", "300.00", "1.000", "300.000", "95.000"),  # after a new set-up without its second line
]

RECE = [
    line((1, "For M5"), (22, "1. Ger.Pkt Y")),
    line((1, "For M5"), (22, "2. Ger.Pkt Y")),
    rece_point("R1", "100.00", "-5.000", "100.050", "101.000"),
    rece_point("R2", "100.00", "0.020", "100.070", "101.500"),
    rece_point("R3", "100.00", "5.000", "100.090", "101.200"),
]

LEVEL = [
    line((9, "Zugbeginn")),
    level_code("1.5"),
    level_sight("N0", "1", "100.000"),  # no station known yet: error entry, no point
    level_code("66"),
    level_code("12.5"),
    line((9, "Zwischenblicke"), (40, "--------------------")),  # not remembered
    level_code("3.2"),
    level_sight("N1", "1", "101.000"),  # station 12.5, offset 3.2
    level_code("4.0"),
    level_sight("N2", "1", "101.500"),  # station 12.5, offset 4.0
    level_code("0.05"),
    level_sight("N3", "2", "99.000"),  # alignment A2, station 12.5, offset 0.05
    line((9, "Rueckblick"), (37, "Lr"), (68, "Z"), (69, right("100.000", 10))),
    level_sight("N4", "1", "98.000"),  # the previous line is long: passed over
]

BAD = [
    line((9, "1. Ger.Pkt Y")),
    line((9, "2. Ger.Pkt Y")),
    tachy_point("P1", "100.00", "-5.000", "100.050", "101.000"),
    tachy_point("P2", "100.00", "12a.5", "100.070", "101.500"),
    tachy_point("P3", "100.00", "5.000", "100.090", "101.200"),
]

NONE = [line((9, "Messdaten ohne Aufstellung")), line((9, "Ende"))]

write("tachymeter.dat", TACHY)
write("tachymeter-rece.dat", RECE)
write("level.dat", LEVEL)
write("bad-number.dat", BAD)
write("none.dat", NONE)
