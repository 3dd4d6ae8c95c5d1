#!/usr/bin/env python3
"""Writes the geoid point-file fixtures from the record layout of the standard geographic point file.

Record columns (from 0): name 0-15 right-aligned, validity digit at 17, x 19-31 with the decimal point at 22
(9 decimals), y 33-45 with the point at 36, z 47-58 with the point at 53 (5 decimals), "|" at 60 before the
object info; lines end with CR LF, text in the Windows-1252 code page; "!" in the first column starts a comment line. Longitude and latitude are
sexagesimal degrees dd.mmss (the decimals after the degrees: two of minutes, then seconds).
"""
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
DASH = "!" + "-" * 85
HEADER = "!     Punkt-Name W   Geogr.Länge  Geogr.Breite     Ell.Höhe |Objektart|Attribute..."
ETRS = "ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000"
SHIFTED = "GEOIDTEST|14|100.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000"

# name, validity digit, longitude dd.mmss, latitude dd.mmss, undulation (m)
POINTS = [
    ("G1", 7, 9.0, 51.25, 47.1234),
    ("G2", 7, 9.05, 51.25, 47.2345),
    ("NOHEIGHT", 3, 9.02, 51.26, 0.0),
    ("G3", 7, 9.0, 51.3, 47.3456),
    ("G4", 7, 9.05, 51.3, 47.4567),
    ("G5", 7, 9.023, 51.273, 47.3012),
]

# The whole-metre UTM 32 positions that the points of geoid_points.DAT are stored at, carried back to ETRS89
# longitude and latitude with PROJ (cs2cs -f %.12f +proj=utm +zone=32 +ellps=GRS80 +to +proj=longlat +ellps=GRS80) and written as dd.mmss.
SAVED = [
    ("G1", 500000, 5696161, 47.1234),
    ("G2", 505795, 5696165, 47.2345),
    ("G3", 500000, 5705429, 47.3456),
    ("G4", 505784, 5705432, 47.4567),
    ("G5", 502895, 5700796, 47.3012),
]


def record(name, digit, x, y, z):
    return f"{name:>16} {digit} {x:13.9f} {y:13.9f} {z:12.5f} |"


def dms(degrees):
    """Decimal degrees as dd.mmss with 9 decimals (seconds rounded to 5 decimals, 60 carried)."""
    sign = -1 if degrees < 0 else 1
    degrees = abs(degrees)
    total = round(degrees * 3600 * 1e5)
    d, rest = divmod(total, 3600 * 100000)
    m, s = divmod(rest, 60 * 100000)
    return sign * (d + m / 100 + s / 1e5 / 10000)


def write(name, lines):
    (HERE / name).write_bytes(("\r\n".join(lines) + "\r\n").encode("cp1252"))


def main():
    records = [record(n, v, x, y, z) for n, v, x, y, z in POINTS]
    write("geoid_points.DAT", ["! DATUM/ELLIPSOID=" + ETRS] + records)
    comment = "! Folgende Daten wurden von ORTELA 12/26 am 30.12.2026 um 21:00:00 erzeugt."
    write("geoid_points_shifted.DAT", [DASH, comment, "! DATUM/ELLIPSOID=" + SHIFTED, DASH, HEADER, DASH] + records)
    write("geoid_points_noref.DAT", records)
    write("geoid_points_badname.DAT", [records[0], records[1], record("P*3", 7, 9.0, 51.3, 47.3456), records[4]])
    write("geoid_points_nopoint.DAT", ["! DATUM/ELLIPSOID=" + ETRS, record("NOHEIGHT", 3, 9.02, 51.26, 0.0)])
    import subprocess
    text = "".join(f"{e} {n}\n" for _, e, n, _ in SAVED)
    out = subprocess.run(["cs2cs", "-f", "%.12f", "+proj=utm", "+zone=32", "+ellps=GRS80", "+to",
                          "+proj=longlat", "+ellps=GRS80"], input=text, capture_output=True, text=True,
                         check=True).stdout.split("\n")
    saved = ["! DATUM/ELLIPSOID=" + ETRS]
    listed = ["! DATUM/ELLIPSOID=" + ETRS]
    for (name, _, _, z), line in zip(SAVED, out):
        lon, lat = (float(v) for v in line.split()[:2])
        saved.append(record(name, 7, dms(lon), dms(lat), z))
        # The editors list undulations in millimetres, so saving the listed points writes them rounded so.
        listed.append(record(name, 7, dms(lon), dms(lat), round(z, 3)))
    write("geoid_points_saved.DAT", saved)
    write("geoid_points_listed.DAT", listed)


if __name__ == "__main__":
    main()
