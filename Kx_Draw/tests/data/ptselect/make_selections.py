#!/usr/bin/env python3
"""Writes criteria.txt: a small point set and, for each selection by validity, time and object type, the names that an
independent evaluation of the conditions selects. Run: python3 make_selections.py > criteria.txt

Conventions evaluated here (not taken from the program):
- validity v = word & 7; 'zero' means |z| < TOL with TOL = 0.0001 m.
  full3D v == 7; full3DZero v == 7 and zero; position v == 3; height v in (4, 5); heightZero v == 4 and zero;
  nothing (v & 4) == 0 and (v & 3) != 3.
- a time is a day count: days since 31.12.1949 plus the fraction of the day (1.1.1950 00:00 is 1.0).
  Date texts: fields split at . : , ; - / or blank, in the order of the format (dmy, mdy, ymd); a text of digits
  only is cut into two digits per day and month, the year the rest. Two-digit years 0..49 are 20xx, 50..99 19xx.
  Time texts: H, M (and S) fields the same way, two digits each when typed without separators.
- window with a date: [startDate + startTime - 1e-6, endDate + endTime + 1e-6] with a time attribute,
  [startDate, endDate + 0.999999] without one; with only a time the time of day is compared with
  [startTime - 1e-6, endTime + 1e-6].
"""
import datetime
import re

TOL = 0.0001
BASE = datetime.date(1949, 12, 31)

# name, validity, z, code, date text, time text
POINTS = [
    ("V7", 7, 101.0, "ZEITPKT", "31.12.2026", "10:30"),
    ("V7Z", 7, 0.00005, "ZEITPKT", "01.01.2027", "00:00"),
    ("V7N", 7, 0.0002, "ZEITPKT", "30.12.2026", "23:59"),
    ("V3", 3, 0.0, "ZEITGEB", "31.12.2026", "08:15"),
    ("V4", 4, 12.0, "ZEITGEB", "15.06.2026", "12:00"),
    ("V4Z", 4, 0.0, "ZEITPKT", "0102 2026", "0930"),
    ("V5", 5, 7.5, "ZEITBAUM", "", "11:00"),
    ("V5Z", 5, 0.0, "ZEITBAUM", "kein", ""),
    ("V1", 1, 0.0, "ZEITGEB", "29.12.2026", "18:45"),
    ("V2", 2, 0.0, "ZEITPKT", "01022026", ""),
    ("V6", 6, 3.0, "ZEITBAUM", "31.12.2026", "23:59"),
    ("V0", 0, 0.0, "ZEITPKT", "", ""),
]

VALIDITY_KEYS = ["full3D", "full3DZero", "position", "height", "heightZero", "nothing"]


def qualifies_validity(v, z, opts):
    v &= 7
    zero = abs(z) < TOL
    tests = {
        "full3D": v == 7,
        "full3DZero": v == 7 and zero,
        "position": v == 3,
        "height": v in (4, 5),
        "heightZero": v == 4 and zero,
        "nothing": (v & 4) == 0 and (v & 3) != 3,
    }
    return any(tests[k] for k in opts)


def fields(text, letters):
    parts = [p for p in re.split(r"[.:,;\-/ ]", text.strip()) if p != ""]
    if len(parts) < len(letters):
        digits = re.sub(r"\D", "", text)
        if len(digits) % 2:
            digits = "0" + digits
        pairs = sum(1 for c in letters if c not in "y")
        parts = []
        pos = 0
        for c in letters:
            want = max(len(digits) - 2 * pairs, 0) if c == "y" else 2
            parts.append(digits[pos:pos + want])
            pos += want
    return dict(zip(letters, parts))


def day_count(date_text, time_text, date_letters, time_letters):
    """None when the texts do not give a moment."""
    try:
        h = mi = s = 0
        if time_text:
            t = fields(time_text, time_letters)
            h = int(t.get("H", 0) or 0)
            mi = int(t.get("M", 0) or 0)
            s = int(t.get("S", 0) or 0)
        frac = (h * 3600 + mi * 60 + s) / 86400.0
        if date_letters is None:
            return frac if time_text else None
        if not date_text:
            return None
        d = fields(date_text, date_letters)
        year = int(d["y"])
        if year < 100:
            year += 2000 if year < 50 else 1900
        day = datetime.date(year, int(d["m"]), int(d["d"]))
        return (day - BASE).days + frac
    except (KeyError, ValueError):
        return None


def day_of(y, m, d):
    return (datetime.date(y, m, d) - BASE).days


def time_case(use_date, use_time, start_date, end_date, start_time, end_time, date_fmt, time_fmt):
    date_letters = ["dmy", "mdy", "ymd"][date_fmt] if use_date else None
    time_letters = ["HM", "HMS", "H"][time_fmt] if use_time else ""
    st = start_time[0] / 24.0 + start_time[1] / 1440.0
    et = end_time[0] / 24.0 + end_time[1] / 1440.0
    if use_date:
        start = day_of(*start_date) + (st if use_time else 0.0)
        end = day_of(*end_date) + (et if use_time else 0.0)
    else:
        start, end = st, et
    if use_time:
        start -= 1e-6
        end += 1e-6
    else:
        end += 0.999999
    names = []
    for name, _v, _z, _code, date_text, time_text in POINTS:
        value = day_count(date_text if use_date else "", time_text if use_time else "", date_letters, time_letters)
        if value is not None and start <= value <= end:
            names.append(name)
    return names


def main():
    print("# Written by make_selections.py; do not edit by hand.")
    print("# P|name|validity|z|code|date|time")
    for p in POINTS:
        print("P|%s|%d|%.6f|%s|%s|%s" % p)
    print("# V|ticked options|selected names")
    for opts in (["full3D"], ["full3DZero"], ["position"], ["height"], ["heightZero"], ["nothing"],
                 ["position", "heightZero"], ["full3DZero", "nothing"], []):
        names = [p[0] for p in POINTS if qualifies_validity(p[1], p[2], opts)]
        print("V|%s|%s" % (",".join(opts), ",".join(names)))
    print("# T|date|time|start date|end date|start time|end time|date format|time format|selected names")
    cases = [
        (1, 0, (2026, 12, 30), (2026, 12, 31), (0, 0), (0, 0), 0, 0),
        (1, 0, (2026, 1, 1), (2026, 12, 29), (0, 0), (0, 0), 0, 0),
        (1, 1, (2026, 12, 30), (2026, 12, 31), (23, 59), (10, 30), 0, 0),
        (1, 1, (2026, 12, 31), (2027, 1, 1), (8, 15), (0, 0), 0, 0),
        (0, 1, (2000, 1, 1), (2000, 1, 1), (9, 30), (11, 0), 0, 0),
        (0, 1, (2000, 1, 1), (2000, 1, 1), (18, 0), (23, 59), 0, 0),
    ]
    for c in cases:
        names = time_case(*c)
        print("T|%d|%d|%04d-%02d-%02d|%04d-%02d-%02d|%02d:%02d|%02d:%02d|%d|%d|%s" % (
            c[0], c[1], *c[2], *c[3], *c[4], *c[5], c[6], c[7], ",".join(names)))
    print("# O|ticked codes|selected names")
    for codes in (["ZEITGEB"], ["ZEITBAUM", "ZEITPKT"]):
        names = [p[0] for p in POINTS if p[3] in codes]
        print("O|%s|%s" % (",".join(codes), ",".join(names)))


if __name__ == "__main__":
    main()
