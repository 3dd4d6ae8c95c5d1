#!/usr/bin/env python3
"""Writes the Trimble DC profile fixtures of this folder column by column from the record layout (columns counted
from 1; every record one line, trailing blanks removed, CR LF):

header   1-24 "00NMSC       V10-70 0000", 25-26 day, 27 "-", 28-30 month (German, three letters), 31 "-",
         32-33 year, 34 blank, 35-36 hours, 37 ":", 38-39 minutes, 40-46 " 211121" (column 42: unit; "1" metres,
         "2" international feet, "3" US survey feet)
28       1-4 "28KI", 5-20 alignment name left-aligned, 21 "1"
B9       1-4 "B9NM", 5-20 station (6 decimals, left-aligned), 21 "0", 22-37 left template, 38 "0", 39-54 right template
39       1-4 "39KI", 5-20 template name, 21 "1"
46       1-5 "46KI3", 6-21 grade % (10 decimals), 22-37 run, 38-53 rise, 54-69 distance from the alignment,
         70-85 height above the gradient (6 decimals each, left-aligned), 86-87 "11"

The alignments' element records are not written: the tests read the alignments of a file with a reader of their
own that gives each "28" name a straight alignment with the gradient 100 + 0.02 x station.

Run: python3 make-dc-fixtures.py (in this folder)."""


def put(record, column, text):
    """Writes the text into the record from the column (from 1)."""
    record = record.ljust(column - 1 + len(text))
    return record[:column - 1] + text + record[column - 1 + len(text):]


def num(value, decimals):
    text = "%.*f" % (decimals, value)
    if text.startswith("-") and float(text) == 0.0:
        text = text[1:]
    return text[:16]


def header(day, month, year, hour, minute, unit="1", version="V10-70"):
    r = put("", 1, "00NMSC")
    r = put(r, 7, version.rjust(13) + " ")
    r = put(r, 21, "0000")
    r = put(r, 25, "%02d-%s-%02d %02d:%02d" % (day, month, year % 100, hour, minute))
    r = put(r, 40, " 211121")
    r = put(r, 42, unit)
    return r


def name28(name):
    return put(put("28KI", 5, name.ljust(16)), 21, "1")


def b9(station, left, right):
    r = put("B9NM", 5, num(station, 6).ljust(16))
    r = put(r, 21, "0")
    r = put(r, 22, left.ljust(16))
    r = put(r, 38, "0")
    r = put(r, 39, right)
    return r


def t39(name):
    return put(put("39KI", 5, name.ljust(16)), 21, "1")


def s46(steps):
    """The "46" records of a template from (distance, height) pairs."""
    out = []
    d0, h0 = 0.0, 0.0
    for d, h in steps:
        grade = (h - h0) * 100.0 / (d - d0) if d != d0 else 0.0
        r = put("46KI3", 6, num(grade, 10).ljust(16))
        r = put(r, 22, num(d - d0, 6).ljust(16))
        r = put(r, 38, num(h - h0, 6).ljust(16))
        r = put(r, 54, num(d, 6).ljust(16))
        r = put(r, 70, num(h, 6).ljust(16))
        r = put(r, 86, "11")
        out.append(r)
        d0, h0 = d, h
    return out


def write(name, records, encoding="cp1252"):
    with open(name, "wb") as f:
        for r in records:
            f.write(r.rstrip().encode(encoding) + b"\r\n")


# Two assignments of A1 at 100 and 200 with templates of two and three steps, a second alignment A2 whose templates
# carry the same names with other values, and an alignment A3 without "B9" records (not offered).
write("templates.dc", [header(5, "Mär", 2026, 9, 7)] +
      [name28("A1"), b9(100.0, "L100000", "R100000"), b9(200.0, "L200000", "R200000")] +
      [t39("L100000")] + s46([(2.0, -0.04), (4.0, -0.5)]) +
      [t39("R100000")] + s46([(3.0, -0.06), (5.0, -1.0)]) +
      [t39("L200000")] + s46([(4.0, -0.08), (6.0, -1.5), (9.0, -1.5)]) +
      [t39("R200000")] + s46([(5.0, -0.1), (7.0, -2.0)]) +
      [name28("A2"), b9(50.0, "L100000", "R100000")] +
      [t39("L100000")] + s46([(1.0, 1.0)]) +
      [t39("R100000")] + s46([(1.5, 2.0)]) +
      [name28("A3")])

# A header in international feet: stations, distances and heights are feet.
write("feet.dc", [header(1, "Jan", 2026, 12, 0, unit="2"), name28("F1"), b9(100.0, "L1", "R1")] +
      [t39("L1")] + s46([(10.0, -1.0)]) + [t39("R1")] + s46([(20.0, 2.0)]))

# Another version.
write("version.dc", [header(1, "Jan", 2026, 12, 0, version="V9-00"), name28("A1"), b9(10.0, "L1", "R1")])

# What the export writes on 5 March 2026, 09:07, for a cross section of A1 at 0.0004 with points at offsets -3, 0
# and 2.5 (elevations 99.0, 100.5 and 100.25; gradient 100.000008 there) and one at 150 outside the gradient.
h0 = 100.0 + 0.02 * 0.0004
write("export.dc", [header(5, "Mär", 2026, 9, 7), name28("A1"),
                    b9(0.0004, "L0", "R0"), b9(150.0, "L150000", "R150000"),
                    t39("L0")] + s46([(3.0, 99.0 - h0)]) + [t39("R0")] + s46([(2.5, 100.25 - h0)]))
