#!/usr/bin/env python3
"""Writes the NXO export fixture: a Z-file of two stations (nxo.z) and the NXO file expected from it
(nxo-expected.nxo), computed here from the record layout with plain float arithmetic.

    python3 make-nxo-fixture.py        (run in this folder; writes both files)

Layout: columns from 1; 1-2 "70" (object type = reference code "5") or "71"; 4-14 station; 16-26 target; 28-37,
39-48, 50-59 X, Y, Z; 61-66, 68-73, 75-80 sigmas; numbers "%.4f" right-aligned, texts right-aligned keeping their
last characters; trailing blanks dropped, CR LF. Station at (1000, 5000, 100). The zenith angle is reduced by
(1 - k) S / (2 R) rho, the target is the polar point by bearing, Z + (ih - th) / 1000 (99999 mm: not given = 0).
Sigmas: sd = hypot(DIST1/1000, S DIST2/1e6); lateral q = hypot(AZIM1/1000 S, AZIM2 0.06366197723) / rho (m);
sh = sqrt((DH1/1000)^2 + (DH2 1000/rho / 1e6 S)^2 + (DH3/1e9 S^2)^2); sx = hypot(sin w sd, cos w q),
sy = hypot(cos w sd, sin w q), w the direction in radians.
"""
import math

RHO = 63.66197723
K, R = 0.13, 6371000.0
CENT = (1.0, 1.0, 1.0)
AZIM1, AZIM2, DIST1, DIST2, DH1, DH2, DH3 = 0.3, 2.0, 1.5, 1.0, 2.0, 0.3, 78.0

# station: name, object type code, instrument height (mm), readings (name, code, th mm, S, Hz, V, type code)
STATIONS = [
    ("S1", "5", 1600, [("P1", 20, 1500, 125.4321, 35.1234, 98.7654, "5"),
                       ("P2", 20, 1300, 1000.0, 150.0, 100.0, ""),
                       ("P3", 20, 99999, 47.906, 260.76988, 100.13844, ""),
                       ("P1", 20, 1500, 125.4325, 235.124, 301.235, "5")]),
    ("ANORDSTATION42", "", 99999, [("TARGETNUMBER0007", 20, 1700, 0.0, 10.0, 100.0, ""),
                                   ("Q2", 20, 1700, 312.5, 399.5, 99.2, "")]),
]


def field(line, first, last, text):
    text = text.strip()[-(last - first + 1):]
    line[last - len(text):last] = list(text)


def number(line, first, last, value):
    field(line, first, last, "%.4f" % value)


def record(code, station, target=None, xyz=(1000.0, 5000.0, 100.0), sig=None):
    line = [" "] * 80
    field(line, 1, 2, code)
    field(line, 4, 14, station)
    if target is not None:
        field(line, 16, 26, target)
    for (a, b), v in zip(((28, 37), (39, 48), (50, 59)), xyz):
        number(line, a, b, v)
    for (a, b), v in zip(((61, 66), (68, 73), (75, 80)), sig):
        number(line, a, b, v)
    return "".join(line).rstrip()


def metres(mm):
    return mm / 1000.0 if mm < 99998.5 else 0.0


def observation(station, ih, reading):
    name, _, th, s, hz, v, typ = reading
    z = v - (1 - K) * s / (2 * R) * RHO
    if s < 1e-7:
        x, y, h = 1000.0, 5000.0, 100.0
    else:
        hd = s * math.sin(z / RHO)
        x = 1000.0 + hd * math.sin(hz / RHO)
        y = 5000.0 + hd * math.cos(hz / RHO)
        h = 100.0 + s * math.cos(z / RHO)
    h += metres(ih) - metres(th)
    sd = math.hypot(DIST1 / 1000, s * DIST2 / 1e6)
    q = math.hypot(AZIM1 / 1000 * s, AZIM2 * 0.06366197723) / RHO
    sh = math.sqrt((DH1 / 1000) ** 2 + (DH2 * 1000 / RHO / 1e6 * s) ** 2 + (DH3 / 1e9 * s * s) ** 2)
    w = hz * math.pi / 200
    sig = (math.hypot(math.sin(w) * sd, math.cos(w) * q), math.hypot(math.cos(w) * sd, math.sin(w) * q), sh)
    return record("70" if typ == "5" else "71", station, name, (x, y, h), sig)


def nxo_lines():
    lines = []
    for name, typ, ih, readings in STATIONS:
        head = record("70" if typ == "5" else "71", name, sig=tuple(c / 1000 for c in CENT))
        lines.append(head)
        seen = set()
        for r in readings:
            if r[0] in seen:
                seen = set()
                lines += ["73", head]
            seen.add(r[0])
            lines.append(observation(name, ih, r))
        lines.append("73")
    return lines


def zfile_lines():
    lines = ["! NXO-Export: zwei Standpunkte (aus make-nxo-fixture.py)"]
    n = 1
    for name, typ, ih, readings in STATIONS:
        n += 1
        lines.append("%4d 10 01%05d %16s%38s|%s" % (n, ih, name, "", typ))
        for tname, code, th, s, hz, v, ttyp in readings:
            n += 1
            lines.append("%4d %02d 01%05d %16s %11.4f %11.5f %11.5f  |%s" % (n, code, th, tname, s, hz, v, ttyp))
    return lines


with open("nxo.z", "w", newline="") as out:
    out.write("\r\n".join(zfile_lines()) + "\r\n")
with open("nxo-expected.nxo", "w", newline="") as out:
    out.write("\r\n".join(nxo_lines()) + "\r\n")
