#!/usr/bin/env python3
"""Writes the fixtures of the native alignment file from its column tables.

Data line (16-character layout): name in columns 1-16 (left-aligned, blank-padded), column 17 blank, kind in 18
(0 description, 3 horizontal element, 4 gradient element), subtype in 19; a description from column 21; element
values right-aligned in the columns

    20-33  "#########.####"  easting (gradient: start elevation)
    34-47  "#########.####"  northing (gradient: end elevation)
    48-59  "####.#######"    start direction, gon (gradient: 0)
    60-71  "#####.######"    start station
    72-85  "###.##########"  start curvature x 1000
    86-99  "###.##########"  end curvature x 1000
   100-109 "#####.####"      length

with "." as decimal point, rounded half up, a value too wide giving up decimals from the right; trailing blanks are
dropped, lines end with CR LF. The older layout has an 8-character name (kind in column 10, subtype in 11) and, with
column 62 blank, the values in columns 12 (14), 26 (14), 40 (10), 50 (12), 62 (14), 76 (14), 90 (12): curvatures in
1/m and the end station. The values are given as decimal strings so that no binary rounding enters the fixtures.

Run from this folder: python3 make_fixtures.py
"""

from decimal import Decimal, ROUND_HALF_UP
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# (width, decimals) of the current value columns, in order.
COLUMNS = [(14, 4), (14, 4), (12, 7), (12, 6), (14, 10), (14, 10), (10, 4)]
SEPARATOR = "!" + "-" * 85


def field(value, width, decimals):
    """A value as the writer puts it into a mask of `width` places with `decimals` decimals."""
    number = Decimal(value)
    for places in range(decimals, -1, -1):
        text = format(number.quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP), "f")
        if text.startswith("-") and Decimal(text) == 0:
            text = text[1:]
        if len(text) <= width:
            return text.rjust(width)
    raise ValueError(value)


def name_field(name):
    return name.lstrip(" ")[:16].ljust(16)


def element(name, kind, subtype, values):
    """A kind-3 or kind-4 line of the current 16-character layout from seven decimal strings."""
    line = name_field(name) + " " + str(kind) + str(subtype)
    for value, (width, decimals) in zip(values, COLUMNS):
        line += field(value, width, decimals)
    return line.rstrip(" ")


def description(name, text):
    return (name_field(name) + " 00 " + text[:108]).rstrip(" ")


def old_element(name, kind, subtype, values):
    """A line of the old layout: 8-character name, values at columns 12, 26, 40, 50, 62, 76, 90 (curvatures 1/m,
    end station)."""
    widths = [(14, 4), (14, 4), (10, 5), (12, 4), (14, 8), (14, 8), (12, 4)]
    line = name[:8].ljust(8) + " " + str(kind) + str(subtype)
    for value, (width, decimals) in zip(values, widths):
        line += field(value, width, decimals)
    assert line[61] == " ", line
    return line.rstrip(" ")


def write(name, lines, encoding="cp1252", bom=b""):
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(bom + "".join(line + "\r\n" for line in lines).encode(encoding))


# Every element type 1..7, each from the end station of the one before; a description of 108 characters; a
# parabolic gradient with roundings; a second alignment with circular roundings.
DESCRIPTION = ("Ortsumgehung Nord, Bauabschnitt 2: Achse der Fahrbahn mit allen Übergangsbögen, Stand Dezember, "
               "Blatt 17-B/C")
assert len(DESCRIPTION) == 108
ALL_TYPES = [
    description("Achse 1", DESCRIPTION),
    element("Achse 1", 3, 1, ["4512345.1234", "5612345.5678", "12.3456789", "0", "0", "0", "120.5"]),
    element("Achse 1", 3, 1, ["4512400.25", "5612450.75", "12.3456789", "120.5", "0", "2.5", "80"]),
    element("Achse 1", 3, 2, ["4512430.5", "5612520.125", "24.5", "200.5", "2.5", "-2.5", "100"]),
    element("Achse 1", 3, 3, ["4512470.0001", "5612600.9999", "30", "300.5", "0", "3.3333333333", "60"]),
    element("Achse 1", 3, 4, ["4512490.5", "5612660.25", "35.75", "360.5", "3.3333333333", "0", "60"]),
    element("Achse 1", 3, 5, ["4512510.125", "5612720.5", "40.125", "420.5", "0", "4", "70"]),
    element("Achse 1", 3, 6, ["4512530.5", "5612790.5", "45.5", "490.5", "0", "2", "50"]),
    element("Achse 1", 3, 7, ["4512550.5", "5612840.5", "399.9999999", "540.5", "0", "-1.25", "45.125"]),
    element("Achse 1", 4, 1, ["101.25", "103.75", "0", "0", "0", "0.125", "250"]),
    element("Achse 1", 4, 1, ["103.75", "99.5", "0", "250", "0.125", "0.2", "200"]),
    element("Achse 1", 4, 1, ["99.5", "100.0001", "0", "450", "0.2", "0", "135.625"]),
    element("Gleis 2", 3, 1, ["1000", "2000", "100", "1000", "0", "0", "500"]),
    element("Gleis 2", 4, 2, ["50", "55", "0", "1000", "0", "0.05", "300"]),
    element("Gleis 2", 4, 2, ["55", "52.5", "0", "1300", "0.05", "0", "200"]),
]
write("all_types.A", ALL_TYPES)

# The same in the encodings of the written files (setting 37: 1 UTF-8, 2 UTF-16 LE, 3 UTF-16 BE, 4 DOS).
UMLAUTS = [
    description("Straße Ö", "Änderung für Überführung"),
    element("Straße Ö", 3, 1, ["100", "200", "50", "0", "0", "0", "25"]),
]
write("umlauts_ansi.A", UMLAUTS, "cp1252")
write("umlauts_utf8.A", UMLAUTS, "utf-8", b"\xef\xbb\xbf")
write("umlauts_utf16le.A", UMLAUTS, "utf-16-le", b"\xff\xfe")
write("umlauts_utf16be.A", UMLAUTS, "utf-16-be", b"\xfe\xff")
write("umlauts_dos.A", UMLAUTS, "cp437")

# The comment header of setting 27 before the alignments (program, date and time as the test gives them).
HEADER = [
    SEPARATOR,
    "! Folgende Achsen wurden von ORTELA 12/26 am 31.12.2026 um 10:15:30 gespeichert.",
    SEPARATOR,
    "! Achsname       3=Hz: Rechtswert      Hochwert      RiWi     A-Station  A-Krümm*1000  E-Krümm*1000    Länge",
    "! Achsname       4=Gr:     A-Höhe        E-Höhe               A-Station  A-Krümm*1000  E-Krümm*1000    Länge",
    SEPARATOR,
]
write("header.A", HEADER + ALL_TYPES[12:15])

# Old and current layouts mixed in one alignment: an 8-character name in the old layout (column 62 blank,
# curvatures in 1/m, end station), the same name in the current 8-character layout and in the 16-character one.
MIXED = [
    old_element("ALT", 3, 1, ["1000", "2000", "50", "0", "0", "-0.004", "40"]),
    "ALT      31" + "".join(field(v, w, d) for v, (w, d) in zip(
        ["1010", "2010", "60", "40", "-4", "-4", "30"], COLUMNS)),
    element("ALT", 3, 1, ["1020", "2020", "70", "70", "-4", "0", "25.5"]),
    old_element("ALT", 4, 2, ["10", "12", "0", "0", "0", "0.01", "60"]),
]
write("mixed_layouts.A", [line.rstrip(" ") for line in MIXED])

# Odd lines: "-" in column 20 (a first value that fills its field), "," as decimal point, a name in two runs.
ODD = [
    element("Minus", 3, 1, ["-123456789.123", "5000", "100", "0", "0", "0", "10"]),
    element("Zwei", 3, 1, ["100", "200", "0", "0", "0", "0", "10"]),
    element("Minus", 3, 1, ["-123456789.123", "5010", "100", "10", "0", "0", "10"]).replace(" 5010.0000", " 5010,0000"),
    element("Komma", 3, 1, ["100.5", "200.25", "50.125", "0", "0", "1.5", "10.75"]).replace(".", ","),
    element("Zwei", 3, 1, ["100", "210", "0", "10", "0", "0", "5"]),
]
assert ODD[0][19] == "-"
write("odd_lines.A", ODD)

# Gradient lines only: the alignment fails to load.
write("gradient_only.A", [element("Nur Gradiente", 4, 1, ["10", "12", "0", "0", "0", "0", "60"])])
