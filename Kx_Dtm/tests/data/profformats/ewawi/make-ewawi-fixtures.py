#!/usr/bin/env python3
"""Writes the golden STA, PRO and EPL files of the EWAWI+ export from the record layout, and checks that python's
csv module reads them back (tab-separated) into the expected fields.

Field forms: station in km with five decimals followed by a field "0"; two-digit code = last two characters of
"00" + object code; east and north with three decimals, elevation with five; an empty attribute is "-".
STA (18 fields): 1100, water code, km, 0, last 2 of the name, code, E, N, Z, date, -, -, -, -, remark, kind, line
name, images. PRO (13): 1100, water code, km, 0, last 2 of the name, code, offset (3), point station - section
station (3), Z - reference Z of the line (5), date, horizon "%02d", remark, number from 1. EPL vertex (17): line
code, water code, km|-, 0, last 4 of the name, code, E, N, Z, date, -, -, -, -, remark, kind, line name. EPL single
point (18): 3000, water code, km|-, 0, 0, -, code, E, N, Z, date, -, -, -, -, remark, kind, name.

The test's projects (horizon 00 and 01): profile line P7 a straight north from (500, 1000) stationed from 1234.5 (the
point at station s and offset o lies at east 500 + o, north 1000 + s - 1234.5), P8 (project 00 only) a straight
north from (600, 1000) stationed from 0. Attributes: 1 date, 2 kind, 3 remark, 4 images.
Run: python3 make-ewawi-fixtures.py (in this folder).
"""
import csv
import io

WATER = "5621200009"
# name, offset, point station, elevation, code, attributes (date, kind, remark, images)
H00_P7 = [("1000-01", -10.0, 1234.5, 100.0, "1", ("2026-05-04", "Vermessung", "links", "a.jpg")),
          ("1000-02", 0.0, 1234.52, 98.5, "7", ("2026-05-04", "", "Sohle", "")),
          ("1000-03", 10.0, 1234.5, 100.2, "2", ("", "", "", ""))]
H01_P7 = [("2000-01", -9.5, 1234.5, 100.5, "1", ("2026-06-01", "Planung", "", "")),
          ("2000-05", 0.0, 1234.5, 98.0, "47", ("", "", "", "")),
          ("2000-02", 9.5, 1234.5, 100.4, "2", ("", "", "", ""))]
H00_P8 = [("3000-11", -3.0, 0.0, 95.0, "1", ("", "", "", ""))]
LINES = [("P7", 1234.5, (500.0, 1000.0, 1234.5), [(0, H00_P7), (1, H01_P7)]),
         ("P8", 0.0, (600.0, 1000.0, 0.0), [(0, H00_P8)])]


def km(station):
    return ["%0.5f" % (station * 0.001), "0"]


def code2(code):
    return ("00" + code)[-2:]


def attr(value):
    return value if value else "-"


def plan(start, offset, station):
    east0, north0, s0 = start
    return east0 + offset, north0 + station - s0


def sta():
    rows = []
    for name, section, start, horizons in LINES:
        for _, points in horizons:
            for wanted in ("1", "2"):
                for p in points:
                    if p[4] != wanted:
                        continue
                    e, n = plan(start, p[1], p[2])
                    date, kind, remark, images = p[5]
                    rows.append(["1100", WATER] + km(section) + [p[0][-2:], code2(p[4]), "%.3f" % e, "%.3f" % n,
                                "%.5f" % p[3], attr(date), "-", "-", "-", "-", attr(remark), attr(kind), name,
                                attr(images)])
                    break
    return rows


def pro():
    rows = []
    for name, section, start, horizons in LINES:
        reference = next(p[3] for p in horizons[0][1] if p[4] == "1")
        for horizon, points in horizons:
            for k, p in enumerate(points, 1):
                date, kind, remark, images = p[5]
                rows.append(["1100", WATER] + km(section) + [p[0][-2:], code2(p[4]), "%.3f" % p[1],
                            "%.3f" % (p[2] - section), "%.5f" % (p[3] - reference), attr(date), "%02d" % horizon,
                            attr(remark), "%d" % k])
    return rows


# Project 00's points: (name, east, north, elevation, code, attributes); the polyline U1 (code 1234) runs through
# V90000001 and G2. Stations on P7 within its stations 1234.5 to 1254.5: 1234.5 + north - 1000.
POINTS = {"V90000001": (550.0, 1010.0, 20.0, "3", ("2026-07-01", "", "Ufer", "")),
          "G2": (560.0, 1010.0, 21.0, "3", ("", "", "", "")),
          "X90123456": (505.0, 1005.0, 30.0, "5", ("", "Einzel", "", "")),
          "Y90ABCDEF": (505.0, 2000.0, 1.0, "5", ("", "", "", ""))}


def station_on_p7(north):
    station = 1234.5 + north - 1000.0
    return km(station) if 1234.5 <= station <= 1254.5 else ["-", "0"]


def epl():
    rows = []
    for vertex in ("V90000001", "G2"):
        e, n, z, code, (date, kind, remark, images) = POINTS[vertex]
        rows.append(["1234", WATER] + station_on_p7(n) + [vertex[-4:], code2(code), "%.3f" % e, "%.3f" % n,
                    "%.5f" % z, attr(date), "-", "-", "-", "-", attr(remark), attr(kind), "U1"])
    for single in ("X90123456", "Y90ABCDEF"):
        e, n, z, code, (date, kind, remark, images) = POINTS[single]
        rows.append(["3000", WATER] + station_on_p7(n) + ["0", "-", code2(code), "%.3f" % e, "%.3f" % n, "%.5f" % z,
                    attr(date), "-", "-", "-", "-", attr(remark), attr(kind), single])
    return rows


def write(name, rows, width):
    text = "".join("\t".join(row) + "\r\n" for row in rows)
    with open(name, "w", encoding="ascii", newline="") as out:
        out.write(text)
    parsed = list(csv.reader(io.StringIO(text, newline=""), delimiter="\t"))
    assert parsed == rows, parsed
    assert all(len(row) == (width(row) if callable(width) else width) for row in parsed), name


write("rivers.sta", sta(), 18)
write("rivers.pro", pro(), 13)
rows = epl()
write("rivers.epl", rows, lambda row: 18 if row[0] == "3000" else 17)
