#!/usr/bin/env python3
"""Writes utm32-project.kml, the document a save of KxCoorKmlFileTest's UTM zone 32 project (kKmlProjectPoints)
must give in the KML formats 49 and 81: points without object type, grouped by kind, without styles, the point
names as labels, heights carried. The longitudes and latitudes are PROJ's (cs2cs, 12 decimals) for the grid
positions; the document itself is built by Kx_Core's make_expected_documents.py from the format's layout. The
description holds the program's name and the dates of the run, so the test compares it apart from that line.

Run it from anywhere; it writes beside itself.
"""

import subprocess
import sys
from fractions import Fraction
from pathlib import Path

HERE = Path(__file__).resolve().parent
# The shared builder is imported from Kx_Core's test data: leave no compiled copy of it there.
sys.dont_write_bytecode = True
sys.path.insert(0, str(HERE.parents[3] / "Kx_Core" / "tests" / "data" / "kml"))
import make_expected_documents as kml  # noqa: E402

# name, easting, northing, height, validity (bit 4: a height)
POINTS = [
    ("1", "500000.0", "5320000.0", "300.0", 7),
    ("2", "455321.25", "5480123.5", "0.0", 3),
    ("3", "540000.0", "5250000.0", "1250.5", 7),
    ("4", "612345.678", "5123456.789", "12.25", 7),
]

# The default object type of the project: no code, no description, the colour of the empty layer (black).
TYPES = {"": ("", 0x000000, 0, "99", Fraction("0.1"), Fraction(0), [])}

OPTIONS = {"elev": 1, "groupBy": 0, "styles": 0, "labels": 0, "labelElev": 0, "decimals": 3}


def degrees():
    grid = "".join("%s %s\n" % (east, north) for _, east, north, _, _ in POINTS)
    out = subprocess.run(
        "cs2cs -f %.12f +proj=utm +zone=32 +ellps=GRS80 +towgs84=0,0,0 +to +proj=longlat +datum=WGS84".split(),
        input=grid, capture_output=True, text=True, check=True,
    ).stdout.split("\n")
    return [line.split()[:2] for line in out if line.strip()]


def records():
    return [
        (name, lon, lat, height, validity, "", [])
        for (name, _, _, height, validity), (lon, lat) in zip(POINTS, degrees())
    ]


if __name__ == "__main__":
    text = kml.document(OPTIONS, records(), TYPES, "Projekt", "Created by", Fraction)
    (HERE / "utm32-project.kml").write_bytes(text)
    print("utm32-project.kml")
