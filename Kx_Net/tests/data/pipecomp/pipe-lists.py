#!/usr/bin/python3
# The expected values of the pipe comparison's lists over its standard site, worked with numpy: 40 points P1..P40
# over three epochs (1 January 2020, 1 July 2020 12:00, 1 January 2021), P7 missing in the second epoch, P9 without
# height there; all points of at least two epochs listed. The coordinates follow the same rule as the test's
# fixture (SurveyPoint in KxPipeCompFixture.h). The lists' test adds Q1, first observed in the second epoch, at the
# place of a 41st point.
# Per point: the change since the first observation over the time since the first epoch of the comparison, and the
# change since the previous observation over the time between the two. Per epoch: the change since the point's
# first observation over the time since that observation, and since the previous one; empty in a point's first
# epoch. Lengths in the unit, velocities per year of 365.25 days; horizontal and spatial distances of the changes.
# Lines: "pt MASK DIM UNIT TEMPLATE POINT ROW FIELD VALUE" (ROW counts the list's rows from 0) and
# "ep MASK DIM UNIT TEMPLATE EPOCH POINT FIELD VALUE"; VALUE "-" for an empty field.
# Run in this folder: /usr/bin/python3 pipe-lists.py > pipe-lists.txt
import datetime
import numpy as np

t0 = datetime.datetime(2020, 1, 1)
times = np.array([(d - t0).total_seconds() / 86400.0 for d in
                  (t0, datetime.datetime(2020, 7, 1, 12), datetime.datetime(2021, 1, 1))])


def survey_point(k, e):
    return np.array([1000.0 + 10.0 * (k % 8) + 0.001 * e * (k % 5), 2000.0 + 10.0 * (k // 8) - 0.002 * e * (k % 3),
                     300.0 + 0.5 * k + 0.0015 * e * e * (k % 4)])


def has(k, e, mask):
    if k == 41:
        return e > 0
    if k == 7 and e == 1:
        return False
    if k == 9 and e == 1 and mask & 4:
        return False
    return True


PLAN = ["EAST", "NORTH", "XDIFF0", "YDIFF0", "XDIFF", "YDIFF", "HZDIST0", "HZDIST"]
HEIGHT = ["HEIGHT", "DIFF0", "DIFF"]
SPATIAL = ["EAST", "NORTH", "XDIFF0", "YDIFF0", "XDIFF", "YDIFF", "HEIGHT", "DIFF0", "DIFF", "HZDIST0", "HZDIST",
           "SLDIST0", "SLDIST"]
# The lists are written for the rows of P1..P12 only (the writer takes the rows to list).
LISTED = 12
FACTORS = [1000.0, 100.0, 10.0, 1.0, 0.001]


def convert(delta_m, days, dim, unit):
    value = delta_m * FACTORS[unit]
    years = days / 365.25
    if dim == 1 and abs(years) > 1e-10:
        value = value / years
    return "%.6f" % value


def fields(at, first, first_days, previous, previous_days, dim, unit):
    out = {"EAST": "%.7f" % at[0], "NORTH": "%.7f" % at[1], "HEIGHT": "%.7f" % at[2]}
    for suffix, base, days in (("0", first, first_days), ("", previous, previous_days)):
        for name in ("XDIFF", "YDIFF", "DIFF", "HZDIST", "SLDIST"):
            out[name + suffix] = "-"
        if base is None:
            continue
        d = at - base
        out["XDIFF" + suffix] = convert(d[0], days, dim, unit)
        out["YDIFF" + suffix] = convert(d[1], days, dim, unit)
        out["DIFF" + suffix] = convert(d[2], days, dim, unit)
        out["HZDIST" + suffix] = convert(np.hypot(d[0], d[1]), days, dim, unit)
        out["SLDIST" + suffix] = convert(np.linalg.norm(d), days, dim, unit)
    return out


def lists_of(mask):
    lists = []
    if mask & 3:
        lists.append(("2", PLAN))
    if mask & 4:
        lists.append(("3", HEIGHT))
    if mask == 7:
        lists.append(("4", SPATIAL))
    return lists


def rows(mask):
    return [k for k in list(range(1, LISTED + 1)) + [41] if sum(has(k, e, mask) for e in range(3)) >= 2]


def point_name(k):
    return "Q1" if k == 41 else "P%d" % k


for mask, dim, unit in ((3, 1, 0), (4, 0, 1), (7, 1, 0)):
    for number, names in lists_of(mask):
        template = "Geo.CompareMulti" + number
        for k in rows(mask):
            present = [e for e in range(3) if has(k, e, mask)]
            first = previous = None
            previous_time = 0.0
            for n, e in enumerate(present):
                at = survey_point(k, e)
                values = fields(at, first, times[e] - times[0], previous, times[e] - previous_time, dim, unit)
                for name in names:
                    print("pt", mask, dim, unit, template, point_name(k), n, name, values[name])
                if first is None:
                    first = at
                previous, previous_time = at, times[e]
        for e in range(3):
            for k in rows(mask):
                if not has(k, e, mask):
                    continue
                earlier = [f for f in range(e) if has(k, f, mask)]
                at = survey_point(k, e)
                if earlier:
                    f, p = earlier[0], earlier[-1]
                    values = fields(at, survey_point(k, f), times[e] - times[f], survey_point(k, p),
                                    times[e] - times[p], dim, unit)
                else:
                    values = fields(at, None, 0, None, 0, dim, unit)
                for name in names:
                    print("ep", mask, dim, unit, template + "P", e, point_name(k), name, values[name])
