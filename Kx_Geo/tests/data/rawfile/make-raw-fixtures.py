#!/usr/bin/env python3
"""Writes the native raw file fixtures from the record layout alone (columns from 0):
source line 0-3, record code 5-6, code field 8-14 (leading blanks as "0"), name 16-31 right-aligned,
values 33-43, 45-55, 57-67 (distances 4, angles 5, height differences 5 decimals; a missing value a bare
"0"), "|" at 70 with the line information after it. Lines end with CR LF.

Run: python3 make-raw-fixtures.py   (writes written.z, old8.z, comments.z, damaged.z, garbage.z)
"""


def field(text, width):
    return text.rjust(width)[-width:]


def code_field(text):
    text = field(text, 7)
    stripped = text.lstrip(" ")
    return "0" * (7 - len(stripped)) + stripped


def value(v, decimals):
    if v is None:
        return field("0", 11)
    return field(f"{v:.{decimals}f}", 11)


def record(line, code, codefield, name):
    return f"{line:4d} {code:02d} {code_field(codefield)} {field(name, 16)}"


def measurement(line, code, prism, height, name, v1, v2, v3, info=""):
    head = record(line, code, f"{prism:02d}{height:05d}", name)
    return f"{head} {v1} {v2} {v3}  |{info}"


def station(line, number, height, name, info=""):
    return record(line, 10, f"{number % 100:02d}{height:05d}", name) + " " * 38 + "|" + info


D, A, H = 4, 5, 5
written = [
    record(11, 4, "AB", "Projekt1"),
    record(12, 5, "1230", "19.12.2026"),
    record(13, 6, "0", "") [:24] + "00201013",
    station(14, 1234567, 1550, "S1"),
    measurement(15, 20, 3, 1300, "P1", value(123.4567, D), value(12.34567, A), value(98.7654, A), "BAUM"),
    measurement(6, 20, 3, 1300, "P2", value(50, D), value(100, A), value(100, A)),
    measurement(7, 60, 3, 0, "P2", value(49.9, D), value(None, 0), value(None, 0)),
    measurement(8, 70, 3, 1300, "P2", value(None, 0), value(None, 0), value(0.5, H)),
    measurement(9, 80, 3, 0, "P3", value(None, 0), value(250.5, A), value(None, 0)),
    # An eccentric target without eccentricity records: the eccentric distance (mm) in columns 10-14.
    measurement(10, 22, 3, 250, "P4", value(10, D), value(20, A), value(100, A)),
    record(11, 11, "120", "P5"),
    measurement(12, 20, 3, 1300, "P5", value(5, D), value(30, A), value(99, A)),
    record(13, 6, "0", "")[:24] + "-9990000",
    measurement(14, 30, 3, 1300, "P6", value(7, D), value(None, 0), value(None, 0)),
    measurement(15, 40, 3, 1300, "P7", value(None, 0), value(None, 0), value(100, A)),
]


def old_line(line, code, name, v1, v2, v3):
    # The old layout: 8-character names in 16-23, values in 24-35, 36-47, 48-59.
    return f"{line:4d} {code:02d} 0301300 {field(name, 8)}{v1:>12.4f}{v2:>12.5f}{v3:>12.5f}"


old8 = [old_line(i, 20, f"P{i}", 10.0 + i, 100.0, 100.0) for i in range(1, 6)]
comments = ["! nur Kommentare", "!" + "-" * 85]


def cut(line, column):
    # The line broken off after `column` (from 0), as an interrupted transfer leaves it.
    return line[:column + 1]


# Records whose fields do not hold what the layout puts there, between records that do. Line 3 stops after the
# "5" of the direction 57.63000 (column 48), line 5 inside the station name, line 8 has a letter in its distance,
# line 9 stops inside the pressure; line 6 follows the station record that is not taken.
damaged = [
    station(1, 1, 1550, "S1"),
    measurement(2, 20, 1, 1300, "P1", value(123.4567, D), value(57.63, A), value(99.1234, A)),
    cut(measurement(3, 20, 1, 1300, "P2", value(45.6789, D), value(57.63, A), value(100.1234, A)), 48),
    measurement(4, 20, 1, 1300, "P3", value(67.891, D), value(157.63, A), value(101.2345, A)),
    cut(station(5, 1, 1600, "S2"), 30),
    measurement(6, 20, 1, 1300, "P4", value(10.0, D), value(20.0, A), value(100.0, A)),
    station(7, 1, 1650, "S3"),
    measurement(8, 20, 1, 1300, "P5", value(12.3456, D).replace("2", "a", 1), value(30.0, A), value(99.0, A)),
    cut(record(9, 6, "0", "")[:24] + "00201013", 29),
    measurement(10, 20, 1, 1300, "P6", value(23.4567, D), value(40.0, A), value(98.0, A)),
]
# No line of it has the shape of a record: a letter and a comma-separated point list.
garbage = ["Sehr geehrte Damen und Herren,", "anbei die Koordinaten:", "1001,5432101.123,5678901.234,123.45",
           "1002,5432150.456,5678950.789,124.56"]


def write(name, lines):
    with open(name, "w", newline="") as f:
        for line in lines:
            f.write(line.rstrip(" ") + "\r\n")


write("written.z", written)
write("old8.z", old8)
write("comments.z", comments)
write("damaged.z", damaged)
write("garbage.z", garbage)
