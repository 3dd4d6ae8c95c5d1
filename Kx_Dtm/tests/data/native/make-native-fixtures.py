#!/usr/bin/env python3
# Writes the native terrain-model fixtures of this folder straight from the record layout of the ".G" file
# (little-endian; tag, name field, point count, line count, point records, line records of five int32; an
# information word of 16 or more stored as 15 minus the word). Run: python3 make-native-fixtures.py
import struct
from pathlib import Path

HERE = Path(__file__).resolve().parent

# A 10 m square split along 1-4: points in ascending x, rows sorted by (first, second).
POINTS = [("1", 0.0, 0.0, 100.25), ("M\u00fchle", 0.0, 10.0, 101.5), ("3", 10.0, 0.0, 99.75), ("4", 10.0, 10.0, 100.0)]
ROWS = [(1, 2, 4, 0, 0x08), (1, 3, 4, 0, 0x08), (1, 4, 2, 3, 0x02), (2, 4, 1, 0, 0x08), (3, 4, 1, 0, 0x30)]

# Surveyed corners whose millimetre coordinates have no exact binary value (441.603, 641.052, ...), with the names
# as the point store holds them (16 characters, right-aligned), so that a load and a save give these bytes again.
SURVEY = [("101".rjust(16), 441.603, 641.052, 52.317), ("102".rjust(16), 447.219, 659.874, 53.041),
          ("M\u00fchle".rjust(16), 458.731, 637.466, 51.882), ("104".rjust(16), 463.095, 652.308, 52.764)]
SURVEY_ROWS = [(1, 2, 4, 0, 0), (1, 3, 4, 0, 0), (1, 4, 2, 3, 0x02), (2, 4, 1, 0, 0), (3, 4, 1, 0, 0x10)]


def stored(info):
    return 15 - info if info >= 16 else info


def header(tag, n, m):
    if tag == b"DTMU":
        return tag + " ".encode("utf-16-le") * 24 + struct.pack("<ii", n, m)
    return tag + b" " * 24 + struct.pack("<ii", n, m)


def name_field(tag, name):
    if tag == b"DTMU":
        return name.encode("utf-16-le").ljust(32, b"\0")
    size = 8 if tag == b"DGM+" else 16
    return name.encode("cp1252").ljust(size, b"\0")


def model(tag, points=POINTS, rows=ROWS, n=None, m=None):
    out = header(tag, len(points) if n is None else n, len(rows) if m is None else m)
    for name, x, y, z in points:
        out += name_field(tag, name) + struct.pack("<ddd", x, y, z)
    for row in rows:
        out += struct.pack("<iiiii", row[0], row[1], row[2], row[3], stored(row[4]))
    return out


def write(name, data):
    (HERE / name).write_bytes(data)


write("square-ansi.G", model(b"DTM+"))
write("square-unicode.G", model(b"DTMU"))
write("survey-ansi.G", model(b"DTM+", points=SURVEY, rows=SURVEY_ROWS))
write("survey-unicode.G", model(b"DTMU", points=SURVEY, rows=SURVEY_ROWS))
write("square-old.G", model(b"DGM+", points=[("1234",) + p[1:] for p in POINTS]))
write("fewer-lines.G", model(b"DTM+", points=POINTS[:3], rows=ROWS[:2]))
write("index-beyond.G", model(b"DTM+", rows=ROWS[:4] + [(3, 5, 1, 0, 0)]))
write("third-beyond.G", model(b"DTM+", rows=ROWS[:4] + [(3, 4, 9, 0, 0)]))
write("truncated-line.G", model(b"DTM+")[:-7])
write("truncated-point.G", model(b"DTM+")[: 32 + 40 * 2 + 5])
write("counts-too-large.G", model(b"DTM+", n=1000000, m=3000000))
write("duplicate-row.G", model(b"DTM+", rows=ROWS[:3] + [ROWS[2]] + ROWS[3:4]))
write("unordered-rows.G", model(b"DTM+", rows=[ROWS[1], ROWS[0]] + ROWS[2:]))
write("reversed-row.G", model(b"DTM+", rows=ROWS[:4] + [(4, 3, 1, 0, 0)]))
write("unknown-tag.G", model(b"DTMX"))
# A north value that is no number: a merge cannot find the point again by its position.
write("nan-point.G", model(b"DTMU", points=POINTS[:1] + [("M\u00fchle", 0.0, float("nan"), 101.5)] + POINTS[2:]))
# An east value beyond any survey, as the other terrain-model files refuse it.
write("far-point.G", model(b"DTM+", points=POINTS[:2] + [("3", 1e160, 0.0, 99.75)] + POINTS[3:]))
