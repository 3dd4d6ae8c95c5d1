#!/usr/bin/env python3
# Writes the native profile-file fixtures of this folder straight from the record columns of the ".6" file (ASCII,
# CR LF, no comment header, trailing blanks dropped), not by our writer. Run: python3 make-profile-fixtures.py
#
# Columns from 0: name 0-15, "-" at 16 in a header, flag digit (lane header: lane code 17-20) at 17, x 19-31 with
# the decimal point at 27, y 33-45 with the point at 41, z 47-58 with the point at 53, "|" and the object type at
# 60 in a point record, the lane name from 64 in a lane header.
from pathlib import Path

HERE = Path(__file__).resolve().parent


def put(line, start, text):
    line[start:start + len(text)] = list(text)


def number(line, value, point, decimals, end):
    """The value right-aligned so that its decimal point stands at `point` (field ending at `end`)."""
    text = f"{value:.{decimals}f}"
    start = point - text.index(".")
    assert start >= end - 13 and start + len(text) - 1 <= end, (value, point)
    put(line, start, text)


def record(name="", right=True, dash=False, digit=" ", x=None, y=None, z=None, info=None, code=None, lane=None,
           xpoint=27, ypoint=41, ydecimals=4):
    line = [" "] * 128
    put(line, 0, name.rjust(16) if right else name.ljust(16))
    if dash:
        line[16] = "-"
    line[17] = digit
    if code is not None:
        put(line, 17, code.ljust(4))
    if x is not None:
        number(line, x, xpoint, 4, 31)
    if y is not None:
        number(line, y, ypoint, ydecimals, 45)
    if z is not None:
        number(line, z, 53, 5, 58)
    if info is not None:
        put(line, 60, "|" + info)
    if lane is not None:
        put(line, 64, lane)
    return "".join(line).rstrip()


def profile_header(axis, kind, x=None, y=None):
    return record(axis, right=False, dash=True, digit=str(kind), x=x, y=y)


def point(name, flags, offset, station, elevation=None, info=""):
    return record(name, digit=str(flags), x=offset, y=station, z=elevation if flags & 4 else None, info=info)


def lane_header(axis, code, name, kind=0, unit=0, vertical=0):
    big = lambda v: v if abs(v) > 1e-5 else None
    return record(axis, right=False, dash=True, code=code, x=big(kind), y=big(unit), z=big(vertical), lane=name)


def lane_point(flags, width, station, crossfall):
    return record("", digit=str(flags), x=width, y=station, z=crossfall if flags & 4 else None, info="")


def continuation(width_rounding, station, crossfall_rounding):
    return record("", digit="0", x=width_rounding, y=station, z=crossfall_rounding, info="")


# road.6: the collection's order (per alignment: longitudinal profiles, then cross sections by station), then the
# pavement book (right lanes, then left lanes). The longitudinal profile stands at axis distance 0.00005, which is
# too small to be written; lane L2 has a point with the width rounding length 2.5 (its continuation record).
ROAD = [
    profile_header("A1", 2),
    point("L1", 7, 0.0, 0.0, 100.0, "GRD"),
    point("L2", 7, 0.0, 50.0, 100.75, "GRD"),
    profile_header("A1", 3, y=0.0),
    point("Q01", 7, -3.5, 0.0, 99.93, "HZ01"),
    point("Q02", 3, 0.0, 0.0, info="HZ01"),
    point("Q03", 7, 3.5, 0.0, 99.93, "HZ01"),
    profile_header("A1", 3, y=100.0),
    point("P11", 7, -5.0, 100.0, 101.234, "HZ01"),
    point("P12", 3, -2.0, 100.0, info="HZ01"),
    point("P13", 7, 0.0, 100.0, 101.5, "HZ01|Achse"),
    point("P14", 7, 3.0, 100.0, 101.44, "EP03|1"),
    point("P15", 7, 7.0, 100.0, 101.36, ""),
    lane_header("A1", "R1", "Fahrbahn rechts", unit=1, vertical=1),
    lane_point(7, 3.5, 0.0, -2.5),
    lane_point(7, 3.5, 100.0, -2.5),
    lane_header("A1", "L1", "Fahrbahn links", unit=1),
    lane_point(7, 3.25, 0.0, -2.5),
    lane_point(3, 3.75, 50.0, 0.0),
    continuation(2.5, 50.0, 0.0),
    lane_point(7, 3.25, 100.0, 2.5),
    lane_header("A1", "L2", "Hochbord", kind=1),
    lane_point(7, 0.5, 0.0, 15.0),
    lane_point(6, 0.5, 60.0, 12.0),
    continuation(0.0, 60.0, 30.0),
    lane_point(7, 0.5, 100.0, 15.0),
]

# reader.6: the reader's cases - point records with the flag digits "4" and "0" under a profile header (skipped),
# a second header of the same cross section (station within 5e-5) that fills the same profile, a comment line
# between a lane point and its continuation, and the lane code "L" with its number in the middle of its columns.
READER = [
    profile_header("A1", 3, y=20.0),
    point("R1", 7, -1.0, 20.0, 50.0),
    point("R2", 4, 0.0, 20.0, 50.5),
    record("R3", digit="0", x=0.5, y=20.0, z=50.25, info=""),
    "! zweiter Kopf desselben Querprofils",
    record("A1", right=False, dash=True, digit="3", y=20.00004, ypoint=40, ydecimals=5),
    point("R4", 7, 1.0, 20.0, 50.0),
    lane_header("A1", "L 2", "Bankett", unit=1),
    lane_point(7, 1.5, 0.0, -6.0),
    "! Kommentar vor der Fortsetzung",
    continuation(4.0, 0.0, 0.0),
    lane_point(7, 1.5, 80.0, -6.0),
]


def write(name, lines):
    (HERE / name).write_bytes("".join(line + "\r\n" for line in lines).encode("ascii"))


write("road.6", ROAD)
write("reader.6", READER)
