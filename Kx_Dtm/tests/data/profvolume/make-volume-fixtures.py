#!/usr/bin/env python3
"""Writes the fixtures of the quantity positions: data type 068 area records and position files "*.H", field by
field from their layouts.

068 records are 80 characters (columns counted from 1): 1-2 "68", 3-9 position number, 10-18 begin station (mm),
22-30 end station (mm), 41-42 upper horizon number, 45-50 upper value (mm), 51-52 lower horizon number, 55-60
lower value, 61-62 left horizon number, 65-70 left vertical's offset (mm), 71-72 right horizon number, 75-80 right
vertical's offset. Numbers are right-aligned. Lines end with CR LF. Run from this folder:
python3 make-volume-fixtures.py
"""


def record(fields, width=80):
    line = [" "] * width
    for column, length, value in fields:
        text = str(value).rjust(length)
        assert len(text) == length, (column, length, value)
        for k, c in enumerate(text):
            line[column - 1 + k] = c
    return "".join(line)


def r068(number, begin, end, upper=None, upper_value=None, lower=None, lower_value=None, left=None,
         left_value=None, right=None, right_value=None, width=80):
    fields = [(1, 2, "68"), (10, 9, begin), (22, 9, end)]
    if number is not None:
        fields.append((3, 7, number))
    for column, value in ((41, upper), (45, upper_value), (51, lower), (55, lower_value), (61, left),
                          (65, left_value), (71, right), (75, right_value)):
        if value is not None:
            fields.append((column, 2 if column in (41, 51, 61, 71) else 6, value))
    return record(fields, width)


def write(name, lines, strip=False):
    with open(name, "w", newline="") as f:
        for line in lines:
            f.write((line.rstrip() if strip else line) + "\r\n")


# Written by position number 20: stations 10, 20, 30 with upper 3 and lower 5 (one record 10-30), the right side
# 7 at 30 (a second record), a limit at 25, automatic left verticals at -7.5 and -7.4999.
write("written.d68", [
    r068(20, 10000, 30000, upper=3, lower=5),
    r068(20, 30000, 30000, upper=3, lower=5, right=7),
    r068(20, 25000, 25000, upper=0),
    r068(20, 40000, 40000, upper=3, lower=5, left_value=-7500),
    r068(20, 50000, 50000, upper=3, lower=5, left_value=-7499),
])

# Read: 0-50 and 50-80 with equal horizons are one interval; a limit record between them keeps two.
write("merge.d68", [
    r068(1, 0, 50000, upper=3, lower=5),
    r068(1, 50000, 80000, upper=3, lower=5),
])
write("barrier.d68", [
    r068(1, 0, 50000, upper=3, lower=5),
    r068(1, 60000, 60000, upper=0),
    r068(1, 50000, 80000, upper=3, lower=5),
    r068(1, 20000, 30000, upper=0),
], strip=True)
# An upper level (number 0 with a value), a height offset on the lower side, a vertical line on the left and a
# height offset on the right.
write("values.d68", [
    r068(1, 0, 10000, upper=0, upper_value=12500, lower=5),
    r068(1, 10000, 20000, upper=3, lower=5, lower_value=200, left_value=-5000, right=7, right_value=100),
], strip=True)
# Short lines: 43 characters end after the upper number, 52 after the lower number.
write("short.d68", [
    r068(1, 0, 10000, upper=3, width=43),
    r068(1, 10000, 20000, upper=3, lower=5, width=52),
])
