#!/usr/bin/env python3
"""Writes stakeout.dc, a Trimble DC file of two stations with staked-out points, in the record layout the DC
reader takes (columns from 0; record type in 0-1, status 2-3, 16-character fields from column 4):

    python3 make-stakeout-fixture.py        (run in this folder)

00 header ("SC" at 4-5, version at 6-19, unit "1" metres at 41, "1" at 44: north first); 10 job; 69 points
(name 4-19, north v(20), east v(36), height v(52), code 68-83; "RS" at 2-3 makes a station); 02 stations;
79 observations (target 20-35); A5 stake-out differences (north v(4), east v(20), height v(36)); A1 alignment
(station v(21), offset v(36), height difference v(52)). S2 occurs twice in a row (one block), S1 again after it
(a new block).
"""


def f16(value):
    return ("%.4f" % value).rjust(16) if isinstance(value, float) else str(value).rjust(16)


def rec(kind, status, *fields):
    return kind + status + "".join(f16(v) for v in fields)


def point(name, north, east, height, code, status="KI"):
    return rec("69", status, name, north, east, height) + code.ljust(16)


header = "00NMSC" + " V10.70".ljust(14) + " " * 21 + "1" + "  " + "1" + " " * 10
lines = [
    header,
    rec("10", "NM", "BAUFELD 7"),
    point("S1", 5712345.678, 385123.456, 101.234, "GRENZ"),
    rec("02", "TP", "S1", 1.55),
    rec("79", "F1", "S1", "P1", 100.0, 95.0, 12.345),
    point("P1", 5712355.012, 385130.101, 100.512, "PFAHL"),
    rec("A5", "NM", 0.012, -0.008, 0.015),
    rec("79", "F1", "S1", "P2", 200.0, 99.0, 20.5),
    point("P2", 5712330.5, 385140.25, 100.75, "PFAHL"),
    rec("A5", "NM", -0.004, 0.021, -0.003),
    point("S2", 5712400.0, 385200.0, 102.0, "", status="RS"),
    rec("79", "F1", "S2", "P3", 50.0, 100.0, 30.0),
    point("P3", 5712410.0, 385230.0, 101.5, "ACHSE"),
    # the alignment fields overlap at column 36: the station ends at 35, the offset starts at 37
    "A1NM" + " " * 17 + "125.0000".rjust(15) + " " + "-2.5000".rjust(15) + f16(0.05),
    rec("02", "TP", "S2", 1.6),
    rec("79", "F1", "S2", "P4", 300.0, 101.0, 15.0),
    point("P4", 5712390.0, 385185.0, 101.9, "PFAHL"),
    rec("A5", "NM", 0.003, 0.002, -0.01),
    rec("02", "TP", "S1", 1.55),
    rec("79", "F1", "S1", "P5", 10.0, 100.0, 40.0),
    point("P5", 5712385.0, 385130.0, 101.0, "PFAHL"),
    rec("A5", "NM", 0.0, -0.001, 0.002),
]
with open("stakeout.dc", "w", newline="") as out:
    out.write("\r\n".join(lines) + "\r\n")
