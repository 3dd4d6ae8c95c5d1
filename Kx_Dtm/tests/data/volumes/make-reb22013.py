#!/usr/bin/python3
# Writes reb22013.10D: the file of a volume run after REB 22.013 as its line table gives it, for the models of
# KxDtmReb22013FileTest (earlier "Urgelaende": 1 (0, 0, 100), 2 (10, 0, 101), 3 (0, 10, 102); later "Aushub":
# 1 (0, 0, 100), 5 (10, 0, 100.8), 6 (0, 10, 99.25); earlier shift 0.0004 m, later shift -1.5 m; 30.12.2026 15:20).
# Point records: data type 045, one a line ("45", name right-justified in 3-9, east 11-20, north 21-30, height
# 32-40, whole millimetres). Triangle records: data type 058 ("58", horizon in 8-9, number in 11-20, the corners
# right-justified in 23-30, 33-40, 43-50, as ../reb58/written.txt). Lines end with CR LF (the suite's text file
# writes no end-of-file character).

def point(name, x, y, z):
    return "45" + name.rjust(7) + " " + str(round(x * 1000)).rjust(10) + str(round(y * 1000)).rjust(10) + " " + \
        str(round(z * 1000)).rjust(9)

def triangle(horizon, number, a, b, c):
    return "58" + " " * 5 + str(horizon).rjust(2) + " " + str(number).rjust(10) + " " * 2 + a.rjust(8) + "  " + \
        b.rjust(8) + "  " + c.rjust(8)

lines = [
    "00 ORTELA 22.013    Aushub",
    "**",
    "**  Datenaufbereitung für REB 22.013",
    "**  Erzeugt aus ORTELA am 30.12.2026 um 15:20",
    "**",
    "**  Beteiligte Projekte:",
    "**",
    "** HZ 10  Urgelaende",
    "** HZ 20  Aushub",
    "**",
    # min(100, 99.25) - 5 m = 94.25 m
    "57           " + "94250".rjust(7) + "     50000     25000",
    "**",
    "**  Positionen:",
    "**",
    # later shift -1.5 m, earlier shift 0.0004 m (below 1 mm: blank)
    "59    100                               20" + "-1500".rjust(8) + "10" + " " * 8,
    "**",
    "**  Punkte:",
    "**",
    point("1", 0, 0, 100), point("2", 10, 0, 101), point("3", 0, 10, 102),
    point("5", 10, 0, 100.8), point("6", 0, 10, 99.25),
    "**",
    "**  Dreiecke:",
    "**",
    triangle(10, 1, "1", "3", "2"),
    triangle(20, 1, "1", "6", "5"),
    "99",
]
with open("reb22013.10D", "wb") as out:
    out.write(("\r\n".join(lines) + "\r\n").encode("cp1252"))
