#!/usr/bin/python3
"""Independent reference of the river alignment through cross sections (numpy).

Each cross section runs from its left end point to its right one. The alignment crosses every cross section at a
right angle, so its bearing there is the section's bearing minus 100 gon. Between two sections that meet, it is the
arc about their intersection through the crossing point on the first one; between parallel sections it is the
straight along their common normal. The first crossing lies `crossing` metres from the first left end point; the
stationing starts at the first nominal station.

Prints, per cross section, the crossing point, the distance of the crossing from the left end point, the
alignment's bearing (gon) and its station there, as C++ initialisers of the test.
"""
import numpy as np

GON = np.pi / 200.0
HALF = 30.0


def section(cx, cy, bearing):
    u = np.array([np.sin(bearing * GON), np.cos(bearing * GON)])
    c = np.array([cx, cy])
    return c - HALF * u, c + HALF * u


s2 = np.array([20.0, 198.0])
s3 = s2 + 100.0 * np.array([np.sin(18.0 * GON), np.cos(18.0 * GON)])
SECTIONS = [
    (0.0, section(0.0, 0.0, 100.0)),
    (100.0, section(5.0, 100.0, 110.0)),
    (200.004, section(s2[0], s2[1], 118.0)),
    (300.0, section(s3[0], s3[1], 118.0)),
]
CROSSING = 25.0


def bearing_of(v):
    return np.mod(np.arctan2(v[0], v[1]) / GON, 400.0)


def main():
    (s0, (a0, b0)) = SECTIONS[0]
    u0 = (b0 - a0) / np.linalg.norm(b0 - a0)
    p = a0 + CROSSING * u0
    station = s0
    rows = []
    for i, (nominal, (a, b)) in enumerate(SECTIONS):
        u = (b - a) / np.linalg.norm(b - a)
        if i > 0:
            prev_a, prev_b = SECTIONS[i - 1][1]
            pu = (prev_b - prev_a) / np.linalg.norm(prev_b - prev_a)
            cross = pu[0] * u[1] - pu[1] * u[0]
            if abs(cross) < 1e-12:
                normal = np.array([-pu[1], pu[0]])  # left of the section: the flow direction
                t = np.dot(a - p, normal)
                new_p = p + t * normal
                length = abs(t)
            else:
                # prev_a + s pu = a + t u
                s, t = np.linalg.solve(np.column_stack([pu, -u]), a - prev_a)
                meet = prev_a + s * pu
                rho = np.linalg.norm(p - meet)
                side = np.sign(np.dot(p - meet, pu))
                new_p = meet + side * rho * u
                turn = np.arccos(np.clip(np.dot(pu, u), -1.0, 1.0))
                length = rho * turn
            p = new_p
            station += length
        along = np.dot(p - a, u)
        rows.append((nominal, p[0], p[1], along, np.mod(bearing_of(u) - 100.0, 400.0), station))
    print("// section: nominal station, left x, left y, right x, right y")
    for nominal, (a, b) in SECTIONS:
        print("{%.3f, %.12f, %.12f, %.12f, %.12f}," % (nominal, a[0], a[1], b[0], b[1]))
    print("// crossing: east, north, distance from the left point, bearing (gon), station")
    for r in rows:
        print("{%.12f, %.12f, %.12f, %.12f, %.12f}," % r[1:])
    rms = np.sqrt(np.mean([(r[5] - r[0]) ** 2 for r in rows]))
    print("// root mean square of station minus nominal station: %.12f" % rms)


if __name__ == "__main__":
    main()
