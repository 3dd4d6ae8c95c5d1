#!/usr/bin/env python3
"""Writes the two forms of one GND-Edit track database for the reader's tests: gnd.sql (the seven tables, run
through sqlite3) and gnd.dbb (the fixed-column text form of the point tables, CR LF). Run from this folder; both
outputs are committed beside it.

Tracks: 4711 direction 1 holds two chains of horizontal elements (A1-A2-A3 and A4-A5; the element A3-A4 lies in
another system), direction 2 one element, direction 3 chainage elements; 4712 a point of direction 5 and one of 7;
4713 a loop L1-L2-L3-L1; 4714 a single point; 4715 a point without position or height."""


def code(metres):
    """The GND station code of a station in metres."""
    k = int(metres / 1000)
    return metres - 1000 * k + 100000 * k + 100000000


# PAD, PART, VERMART, STATION as stored, PSTRECKE, PSTRRIKZ, PTEXT
POINTS = [
    ("A1", "HP", "1", code(12345.678), "4711", 1, "Anfang"),
    ("A2", "HP", "1", code(12445.678), "4711", 1, ""),
    ("A3", "HP", "2", code(12545.678), "4711", 1, ""),
    ("A4", "BW", "2", 12600.0, "4711", 1, "Weiche 12"),
    ("A5", "HP", "1", 12700.0, "4711", 1, ""),
    ("B1", "HP", "1", 500.0, "4711", 2, ""),
    ("B2", "HP", "1", 600.0, "4711", 2, ""),
    ("C1", "KM", "1", 1000.0, "4711", 3, ""),
    ("C2", "KM", "1", 1100.0, "4711", 3, ""),
    ("C3", "KM", "1", 1200.0, "4711", 3, ""),
    ("D5", "HP", "1", 0.0, "4712", 5, ""),
    ("D7", "HP", "1", 0.0, "4712", 7, ""),
    ("L1", "HP", "1", 0.0, "4713", 0, ""),
    ("L2", "HP", "1", 10.0, "4713", 0, ""),
    ("L3", "HP", "1", 20.0, "4713", 0, ""),
    ("S1", "HP", "1", 5.0, "4714", 0, ""),
    ("N1", "HP", "1", 7.0, "4715", 0, "ohne Lage"),
]

# PAD, LSTAT, LSYS, Y, X, MP, MPEXP, LTEXT
POSITIONS = [
    ("A1", "1", "ER0", 4500000.1234, 5600000.5678, 5, -3, "Lage A1"),
    ("A1", "2", "DR0", 4400000.25, 5500000.75, 2, -2, "alt"),
    ("A2", "1", "ER0", 4500100.0, 5600000.0, 5, -3, ""),
    ("A3", "1", "ER0", 4500200.0, 5600010.0, 5, -3, ""),
    ("A4", "1", "ER0", 4500255.0, 5600020.0, 1, 0, ""),
    ("A5", "1", "ER0", 4500355.0, 5600030.0, 1, 0, ""),
    ("B1", "1", "ER0", 4501000.0, 5601000.0, 1, 0, ""),
    ("B2", "1", "ER0", 4501100.0, 5601000.0, 1, 0, ""),
    ("C1", "1", "ER0", 4502000.0, 5602000.0, 1, 0, ""),
    ("C2", "1", "ER0", 4502100.0, 5602000.0, 1, 0, ""),
    ("L1", "1", "ER0", 0.0, 0.0, 1, 0, ""),
    ("L2", "1", "ER0", 10.0, 0.0, 1, 0, ""),
    ("L3", "1", "ER0", 10.0, 10.0, 1, 0, ""),
    ("S1", "1", "ER0", 1.0, 1.0, 1, 0, ""),
]

# PAD, HSTAT, HSYS, H, MH, MHEXP, HTEXT
HEIGHTS = [
    ("A1", "1", "R00", 101.25, 3, -3, "Hoehe A1"),
    ("A2", "1", "R00", 102.5, 3, -3, ""),
    ("A3", "1", "R00", 103.75, 3, -3, ""),
    ("A3", "1", "S00", 203.75, 3, -3, ""),
]

# PAD1, PAD2, ELSYS, ELTYP, ELPAR1, ELPAR2, ELPAR3, ELARIWI, ELTEXT
HORIZONTAL = [
    ("A1", "A2", "ER0", 2, 100.0, 0.005, -500.0, 50.0, ""),
    ("A2", "A3", "ER0", 1, 100.0, 0.0, 0.0, 55.0, ""),
    ("A3", "A4", "DR0", 1, 55.0, 0.0, 0.0, 60.0, ""),
    ("A4", "A5", "ER0", 1, 100.0, 0.0, 0.0, 65.0, ""),
    ("B1", "B2", "ER0", 1, 100.0, 0.0, 0.0, 100.0, ""),
    ("L1", "L2", "ER0", 1, 10.0, 0.0, 0.0, 100.0, ""),
    ("L2", "L3", "ER0", 1, 10.0, 0.0, 0.0, 0.0, ""),
    ("L3", "L1", "ER0", 1, 14.1421, 0.0, 0.0, 250.0, ""),
]

# PAD1, PAD2, EHSYS, EHTYP, EHPAR1, EHPAR2, EHPAR3, EHTEXT
VERTICAL = [
    ("A1", "A2", "R00", 1, 100.0, 12.5, 12.5, ""),
    ("A2", "A3", "R00", 1, 100.0, 12.5, 12.5, ""),
]

# PAD1, PAD2, EKSYS, EKTYP, EKPAR1, EKPAR2, EKPAR3, EKARIWI, EKAKM, EKEKM, EKTEXT
CHAINAGE = [
    ("C1", "C2", "ER0", 1, 100.0, 0.0, 0.0, 100.0, code(1000.0), code(1100.0), ""),
    ("C2", "C3", "ER0", 1, 100.0, 0.0, 0.0, 100.0, code(1100.0), code(1200.0), ""),
]

# PAD1, PAD2, EUTYP, EUPAR1, EUPAR2, EUPAR3
SUPER = [
    ("A1", "A2", 1, 100.0, 0.0, 0.1),
]

TABLES = [
    ("X_ASC11_PP", "PAD VARCHAR(11), PART VARCHAR(4), VERMART VARCHAR(3), STATION DOUBLE, PSTRECKE VARCHAR(4), "
     "PSTRRIKZ INTEGER, PTEXT VARCHAR(20)", POINTS),
    ("X_ASC12_PL", "PAD VARCHAR(11), LSTAT VARCHAR(1), LSYS VARCHAR(3), Y DOUBLE, X DOUBLE, MP DOUBLE, "
     "MPEXP INTEGER, LTEXT VARCHAR(20)", POSITIONS),
    ("X_ASC13_PH", "PAD VARCHAR(11), HSTAT VARCHAR(1), HSYS VARCHAR(3), H DOUBLE, MH DOUBLE, MHEXP INTEGER, "
     "HTEXT VARCHAR(20)", HEIGHTS),
    ("X_ASC21_EL", "PAD1 VARCHAR(11), PAD2 VARCHAR(11), ELSYS VARCHAR(3), ELTYP INTEGER, ELPAR1 DOUBLE, "
     "ELPAR2 DOUBLE, ELPAR3 DOUBLE, ELARIWI DOUBLE, ELTEXT VARCHAR(20)", HORIZONTAL),
    ("X_ASC22_EH", "PAD1 VARCHAR(11), PAD2 VARCHAR(11), EHSYS VARCHAR(3), EHTYP INTEGER, EHPAR1 DOUBLE, "
     "EHPAR2 DOUBLE, EHPAR3 DOUBLE, EHTEXT VARCHAR(20)", VERTICAL),
    ("X_ASC24_EK", "PAD1 VARCHAR(11), PAD2 VARCHAR(11), EKSYS VARCHAR(3), EKTYP INTEGER, EKPAR1 DOUBLE, "
     "EKPAR2 DOUBLE, EKPAR3 DOUBLE, EKARIWI DOUBLE, EKAKM DOUBLE, EKEKM DOUBLE, EKTEXT VARCHAR(20)", CHAINAGE),
    ("X_ASC23_EU", "PAD1 VARCHAR(11), PAD2 VARCHAR(11), EUTYP INTEGER, EUPAR1 DOUBLE, EUPAR2 DOUBLE, "
     "EUPAR3 DOUBLE", SUPER),
]


def sql_value(value):
    if isinstance(value, str):
        return "'" + value.replace("'", "''") + "'"
    return repr(value)


def write_sql():
    with open("gnd.sql", "w", newline="\n") as out:
        out.write("-- A GND-Edit track database for the reader's tests, written by make_gnd.py.\n")
        for name, columns, rows in TABLES:
            out.write(f"CREATE TABLE {name} ({columns});\n")
            for row in rows:
                out.write(f"INSERT INTO {name} VALUES ({', '.join(sql_value(v) for v in row)});\n")


def place(line, first, text):
    """The text into columns first (from 1) on."""
    for i, c in enumerate(text):
        line[first - 1 + i] = c


def record(kind, fields):
    line = [" "] * 120
    place(line, 1, f"{kind:02d}")
    for first, text in fields:
        place(line, first, text)
    return "".join(line).rstrip()


def write_dbb():
    lines = [record(21, [(3, "A1"), (14, "dieser Satz wird nicht gelesen")])]
    for pad, part, mark, station, track, direction, text in POINTS:
        lines.append(record(11, [(3, pad.ljust(11)), (14, part.ljust(4)), (18, mark.ljust(3)),
                                 (22, f"{station:13.3f}"), (67, text.ljust(20)), (87, track.ljust(4)),
                                 (91, str(direction))]))
    for pad, status, system, y, x, mp, exp, text in POSITIONS:
        lines.append(record(12, [(3, pad.ljust(11)), (14, status), (15, system), (32, f"{y:14.4f}"),
                                 (46, f"{x:14.4f}"), (60, f"{mp:3d}"), (63, f"{exp:2d}"), (98, text.ljust(20))]))
    for pad, status, system, h, mh, exp, text in HEIGHTS:
        lines.append(record(13, [(3, pad.ljust(11)), (14, status), (15, system), (32, f"{h:14.4f}"),
                                 (46, f"{mh:3d}"), (49, f"{exp:2d}"), (83, text.ljust(20))]))
    with open("gnd.dbb", "wb") as out:
        out.write("".join(line + "\r\n" for line in lines).encode("ascii"))


if __name__ == "__main__":
    write_sql()
    write_dbb()
