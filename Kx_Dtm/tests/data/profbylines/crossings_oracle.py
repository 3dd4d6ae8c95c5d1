#!/usr/bin/python3
"""Writes the fixture polylines and the expected crossings of the profiles-by-lines tests.

The reference alignment A1 is the straight from (1000, 2000) to (1080, 2060), stations 0 to 100. A point of station s
and offset o (+ right) lies at A + s*u + o*n with u = (0.8, 0.6) and n = (0.6, -0.8). The polylines are given in that
frame and written in plan coordinates (lines.txt). The expected crossings (expected.txt) come from shapely (the
intersection of a section trace or of the parallel with the polyline, and the polyline's plan length up to it,
`project`) and numpy (the height: `interp` of the vertex heights over the plan length). Run from this folder:

    /usr/bin/python3 crossings_oracle.py   (python3-numpy, python3-shapely)
"""
import numpy as np
from shapely.geometry import LineString, Point

A = np.array([1000.0, 2000.0])
U = np.array([0.8, 0.6])
N = np.array([0.6, -0.8])

# name, vertices (station, offset, height) in the frame of A1, in project order.
LINES = [
    ("V", [(50, -20, 97.0), (60, 0, 98.0), (50, 20, 99.0)]),
    ("ZZ", [(-40, 25, 100.0), (-10, -25, 101.5), (20, 25, 99.8), (50, -25, 102.2), (80, 25, 100.9),
            (110, -25, 101.1), (140, 25, 100.4)]),
    ("X1", [(65, 0, 100.0), (75, 10, 100.0)]),
    ("X2", [(65, 10.0002, 100.0), (75, 0.0002, 100.0)]),
    ("X3", [(65, -13, 98.0), (75, -3, 98.0)]),
    ("X4", [(65, -3.00003, 98.0), (75, -13.00003, 98.0)]),
]

SECTIONS = [-35.0, 55.0, 70.0, 135.0]
LEFT, RIGHT = -30.0, 30.0
SHIFT = 0.25
# Longitudinal profiles: (from, to, axis distance); the alignment is lengthened by 1000 m where they reach beyond it.
LONGS = [(0.0, 100.0, 7.0), (-50.0, 150.0, 7.0), (0.0004, 150.0, 7.0)]
EXTENSION = 1000.0


def plan(s, o):
    return A + s * U + o * N


def plan_lines():
    out = []
    for name, vertices in LINES:
        xyz = [(*plan(s, o), z) for s, o, z in vertices]
        out.append((name, np.array(xyz)))
    return out


def crossings(trace, name, xyz):
    line = LineString(xyz[:, :2])
    lengths = np.concatenate([[0.0], np.cumsum(np.hypot(*np.diff(xyz[:, :2], axis=0).T))])
    hit = trace.intersection(line)
    points = [hit] if hit.geom_type == "Point" else list(getattr(hit, "geoms", []))
    rows = []
    for p in points:
        along = line.project(Point(p.x, p.y))
        height = float(np.interp(along, lengths, xyz[:, 2]))
        rows.append((name, along, p.x, p.y, height))
    return rows


def main():
    lines = plan_lines()
    with open("lines.txt", "w") as f:
        for name, xyz in lines:
            f.write(f"line {name}\n")
            for x, y, z in xyz:
                f.write(f"{x:.6f} {y:.6f} {z:.6f}\n")
    with open("expected.txt", "w") as f:
        f.write(f"# sections left {LEFT} right {RIGHT} shift {SHIFT}\n")
        for s in SECTIONS:
            trace = LineString([plan(s, LEFT), plan(s, RIGHT)])
            rows = []
            for name, xyz in lines:
                for r in crossings(trace, name, xyz):
                    offset = float(np.dot(np.array([r[2], r[3]]) - A, N))
                    rows.append((offset, r))
            rows.sort(key=lambda t: t[0])
            f.write(f"section {s:.6f} {len(rows)}\n")
            for offset, (name, along, x, y, h) in rows:
                f.write(f"row {name} {along:.9f} {x:.9f} {y:.9f} {offset:.9f} {h + SHIFT:.9f}\n")
        for first, last, a in LONGS:
            lo = 0.0 if abs(first) < 0.001 else first
            hi = 100.0 if abs(last - 100.0) < 0.001 else last
            start = -EXTENSION if lo < 0.0 else 0.0
            end = 100.0 + EXTENSION if hi > 100.0 else 100.0
            parallel = LineString([plan(start, a), plan(end, a)])
            rows = []
            for name, xyz in lines:
                for r in crossings(parallel, name, xyz):
                    station = float(np.dot(np.array([r[2], r[3]]) - A, U))
                    rows.append((station, r))
            rows.sort(key=lambda t: t[0])
            f.write(f"long {first:.6f} {last:.6f} {a:.6f} {lo:.6f} {hi:.6f} {len(rows)}\n")
            for station, (name, along, x, y, h) in rows:
                f.write(f"row {name} {along:.9f} {x:.9f} {y:.9f} {station:.9f} {h + SHIFT:.9f}\n")


if __name__ == "__main__":
    main()
