#!/usr/bin/env python3
"""Writes the fixtures of the REB point and line records "Datenart 001" and "Datenart 030".

Each record is put together column by column from the layout tables of the data types, with Python's decimal
arithmetic rounding half away from zero, so that the lines do not come from the formatter under test. Lines end
with CR LF and carry no trailing blanks, as the suite writes them. Run it in this folder.

001: 1-3 "001", 5 "3" for a position that is not valid, 12-15 code, 16-19 name, 20-31 x and 32-43 y in metres
     with three decimals, 44 "3" for a height that is not valid, 45-52 the height with three decimals, 53-56 the
     line number.
030: 1-2 "30", 8-10 line number, 13-20 name, 21-24 code, 51-60 x and 61-70 y in whole millimetres, 71-80 the
     height in whole millimetres when it is valid.
"""

from decimal import ROUND_HALF_UP, Decimal


def fixed(value, width, decimals):
    """The value right-aligned in `width` places with `decimals` decimals, halves away from zero."""
    quantum = Decimal(1).scaleb(-decimals)
    text = str(Decimal(value).quantize(quantum, rounding=ROUND_HALF_UP))
    if text.startswith("-") and Decimal(text) == 0:
        text = text[1:]
    assert len(text) <= width, (value, width)
    return text.rjust(width)


def cols(*parts):
    line = [" "] * 80
    for column, text in parts:  # columns counted from 1, as in the layout tables
        line[column - 1:column - 1 + len(text)] = list(text)
    return "".join(line).rstrip()


def da1(name, x=None, y=None, z=None, code="", line=""):
    """A 001 record; None for a position or height that is not valid (written as 0.000 under its "3")."""
    parts = [(1, "001"), (12, code.rjust(4)), (16, name.rjust(4)[-4:])]
    parts.append((20, fixed(0 if x is None else x, 12, 3)))
    parts.append((32, fixed(0 if y is None else y, 12, 3)))
    parts.append((45, fixed(0 if z is None else z, 8, 3)))
    if x is None:
        parts.append((5, "3"))
    if z is None:
        parts.append((44, "3"))
    if line:
        parts.append((53, line.rjust(4)))
    return cols(*parts)


def da30(name, x, y, z=None, code="", line=""):
    parts = [(1, "30"), (13, name.rjust(8)[-8:]), (21, code.rjust(4)), (51, fixed(x * 1000, 10, 0)),
             (61, fixed(y * 1000, 10, 0))]
    if z is not None:
        parts.append((71, fixed(z * 1000, 10, 0)))
    if line:
        parts.append((8, line.rjust(3)))
    return cols(*parts)


def write(name, lines):
    with open(name, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp1252"))


# Points as the writer puts them: heights and positions that are not valid, codes, halves of the last decimal
# (1.0625 and -2.0625 are exact in binary).
write("points.d01", [
    da1("1001", 3512060.123, 5805930.456, 45.678, "GEB"),
    da1("1002", 1.0625, -2.0625, None),
    da1("1003", None, None, 12.5, "MAU"),
    da1("A7", -0.0005, 0.0015, -1.0625),
])

# What a reader meets besides: other data types, a data-type code with blanks for zeros, decimal commas, the old
# layout (x and y with two decimals, the height in columns 44-51, no marks), a "3" in column 44 of the old layout.
write("variants.d01", [
    "000 Kopfsatz der Datei",
    cols((1, "  1"), (16, "2001"), (20, "12.500".rjust(12)), (32, "7.250".rjust(12)), (45, "1.000".rjust(8))),
    cols((1, "001"), (16, "2002"), (20, "12,500".rjust(12)), (32, "7,250".rjust(12)), (45, "1,500".rjust(8))),
    cols((1, "001"), (16, "2003"), (20, "100.25".rjust(11)), (32, "200.75".rjust(11)), (44, "12.345".rjust(8))),
    cols((1, "001"), (16, "2004"), (20, "100.25".rjust(11)), (32, "200.75".rjust(11)), (44, "312.345"), ),
    cols((1, "001"), (16, "2005"), (20, "5.000".rjust(12)), (32, "6.000".rjust(12))),
    "999 Endesatz",
])

# Points, then two polylines, as saved: the points without line number, the vertices of the n-th polyline with n.
write("lines.d01", [
    da1("1", 10.0, 20.0, 1.0),
    da1("2", 11.0, 21.0, None),
    da1("11", 100.0, 200.0, 5.0, "ZAUN", "1"),
    da1("12", 101.0, 201.0, 5.5, "ZAUN", "1"),
    da1("13", 102.0, 202.0, 6.0, "ZAUN", "1"),
    da1("21", 300.0, 400.0, None, "", "2"),
    da1("22", 301.0, 401.0, None, "", "2"),
])

# Records 1-3 with line number 7, record 4 with 5, records 5-6 with 7.
write("runs.d01", [da1(str(k), k, 10 * k, None, "", n) for k, n in enumerate(["7", "7", "7", "5", "7", "7"], 1)])

# Line numbers with leading zeros, right-aligned, left-aligned, all zeros and blank.
write("numbers.d01", [da1(str(k), k, k, None, "", n)
                      for k, n in enumerate(["0012", "  12", "12  ", "12  ", "0000", ""], 1)])

write("points.d30", [
    da30("1001", 3512060.123, 5805930.456, 45.678, "GEB"),
    da30("2001", 1.0625, -2.0625),
    da30("ABCD1234", -0.5, 0.0005, -12.345, "MAU"),
])

# A line of exactly 70 characters (no height), one of 71 (a height of one millimetre), another data type.
write("variants.d30", [
    "45   1001 35120601235805930456     45678",
    cols((1, "30"), (13, "P1".rjust(8)), (51, "1234567".rjust(10)), (61, "7654321".rjust(10))),
    cols((1, "30"), (13, "P2".rjust(8)), (51, "1000".rjust(10)), (61, "2000".rjust(10)), (71, "1")),
])

write("lines.d30", [
    da30("1", 10.0, 20.0, 1.0),
    da30("2", 11.0, 21.0),
    da30("11", 100.0, 200.0, 5.0, "ZAUN", "1"),
    da30("12", 101.0, 201.0, 5.5, "ZAUN", "1"),
    da30("13", 102.0, 202.0, 6.0, "ZAUN", "1"),
    da30("21", 300.0, 400.0, None, "", "2"),
    da30("22", 301.0, 401.0, None, "", "2"),
])


def da48_records(names):
    """The 048 records of one polyline: seven names a record, a full record's seventh name repeated."""
    records, record = [], []
    for k, name in enumerate(names):
        if len(record) == 7:
            records.append(record)
            record = [names[k - 1]]
        record.append(name)
    if record:
        records.append(record)
    return ["48     10 " + "".join(n[-10:].rjust(10) for n in r) for r in records]


def da49_records(names):
    """The 049 records of one polyline: numbered from 1, seven names a record."""
    chunks = [names[k:k + 7] for k in range(0, len(names), 7)] or [[]]
    return ["49     10 " + str(n).rjust(2) + "  ".join(name[-8:].rjust(8) for name in chunk)
            for n, chunk in enumerate(chunks, 1)]


# 8 names (two records, the second repeating the seventh), 14 names (three records), then two full records of
# seven names whose second does not begin with the seventh name of the first: two polylines.
write("lines.d48", da48_records([f"P{k}" for k in range(1, 9)]) + ["45 kein Satz"]
      + da48_records([f"Q{k}" for k in range(1, 15)]) + da48_records([f"C{k}" for k in range(1, 8)])
      + da48_records([f"D{k}" for k in range(1, 8)]))

# 14 names (records 1 and 2), then 3 names of an 8-character name and a shorter one.
write("lines.d49", da49_records([f"R{k}" for k in range(1, 15)]) + da49_records(["ABCDEFGH", "S2", "S3"]))


def da80(name, code, x, y, z=None, infos=()):
    """A 080 record: name characters 1-5 in columns 1-5 and 6-16 in 10-20, the code in 6-8, x and y in millimetres,
    the height in 0.1 mm, and (column, text, right-justified) info entries."""
    name = name.ljust(16)
    parts = [(1, name[:5]), (6, code.rjust(3)), (10, name[5:16]), (21, fixed(x * 1000, 10, 0)),
             (31, fixed(y * 1000, 10, 0))]
    if z is not None:
        parts.append((48, fixed(z * 10000, 7, 0)))
    parts.extend(infos)
    return cols(*parts)


# The header (4 waterway points, written 3 January 2027 for office 631 into "wsv"), a "W" line, a "w" line, a line
# of another kind, a name whose columns 17-20 hold "12" and two blanks, and the info slots of the defaults.
write("points.d80", [
    "   4Ob  030127631 wsv      ORTELA     4",
    da80("W1234ABCDEF0001", "12", 3512060.123, 5805930.456, 12.3456,
         [(41, "030127"), (47, "2"), (55, "030127"), (79, "01")]),
    da80("w0001KILOMETER12", "7", 1.0, 2.0, None, [(41, "010199")]),
    "X kein Wasserstrassenpunkt",
    cols((1, "W0002"), (10, "       12"), (21, "1000".rjust(10)), (31, "2000".rjust(10))),
])
