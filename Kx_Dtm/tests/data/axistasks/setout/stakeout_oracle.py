#!/usr/bin/env python3
"""Expected values of the set-out tests against a base polygon and a road surface.

Alignment: a straight from (0, 0) heading east over stations 0..50, then an arc turning right with R = 100 m over
stations 50..110 (centre (50, -100)); gradient 100 m at station 0 rising 10 % to station 110. Set-out points at the
main points (0, 50, 110) and the stations 20 and 80, 2.5 m right of the alignment. Each position is found back by a
foot-point search (scipy) as a check of the closed form.

Road surface: one lane right of the alignment, 3.5 m wide with a crossfall of -2.5 %: the rise 2.5 m right is
2.5 * -0.025. Heights: "Von Deckenbuch" gradient + rise, "Über Deckenbuch" the same + 0.5.

Base polygon B1 (10, -10), B2 (60, -10), B3 (100, -40): per side its bearing (gon) and length, and per set-out point
whose abscissa lies within the side lengthened by the extension at both ends: abscissa, ordinate (right of the
side positive), bearing from the side's start, angle from the side, distance. Walked backwards the sides are
B3 -> B2 and B2 -> B1.

Run: /usr/bin/python3 stakeout_oracle.py
"""
import numpy as np
from scipy.optimize import minimize_scalar

R, OFFSET = 100.0, 2.5
CENTRE = np.array([50.0, -100.0])
STATIONS = [0.0, 20.0, 50.0, 80.0, 110.0]
POLYGON = [("B1", 10.0, -10.0), ("B2", 60.0, -10.0), ("B3", 100.0, -40.0)]
GON = 200.0 / np.pi


def on_axis(s):
    if s <= 50.0:
        return np.array([s, 0.0]), np.array([1.0, 0.0])
    t = (s - 50.0) / R
    return CENTRE + R * np.array([np.sin(t), np.cos(t)]), np.array([np.cos(t), -np.sin(t)])


def setout(s):
    if s <= 50.0:
        return np.array([s, -OFFSET])
    t = (s - 50.0) / R
    return CENTRE + (R - OFFSET) * np.array([np.sin(t), np.cos(t)])


def foot_station(p):
    res = minimize_scalar(lambda s: np.sum((on_axis(s)[0] - p) ** 2), bounds=(-5.0, 115.0), method="bounded",
                          options={"xatol": 1e-10})
    return res.x


def bearing(dx, dy):
    b = np.arctan2(dx, dy) * GON
    return b + 400.0 if b < 0 else b


def main():
    print("set-out points (station, east, north, gradient height, pavement height, above pavement):")
    rise = OFFSET * -0.025
    points = {}
    for s in STATIONS:
        p = setout(s)
        assert abs(foot_station(p) - s) < 1e-6, s
        z = 100.0 + 0.1 * s
        points[s] = p
        print(f"  {s:7.3f} {p[0]:.9f} {p[1]:.9f} {z:.6f} {z + rise:.6f} {z + rise + 0.5:.6f}")
    for backwards in (False, True):
        for extension in (0.0, 10.5):
            poly = POLYGON[::-1] if backwards else POLYGON
            print(f"sides ({'backwards' if backwards else 'forwards'}, extension {extension}):")
            for no, (a, b) in enumerate(zip(poly, poly[1:]), start=1):
                de, dn = b[1] - a[1], b[2] - a[2]
                length = np.hypot(de, dn)
                az = bearing(de, dn)
                print(f"  side {no} {a[0]}->{b[0]} azimuth {az:.6f} length {length:.6f}")
                for s in STATIONS:
                    dx, dy = points[s][0] - a[1], points[s][1] - a[2]
                    u = (dx * de + dy * dn) / length
                    v = (dx * dn - dy * de) / length
                    if u < -extension or u > length + extension:
                        continue
                    d = bearing(dx, dy)
                    angle = (d - az) % 400.0
                    print(f"    {s:7.3f} absci {u:.6f} ordin {v:.6f} direc {d:.6f} angle {angle:.6f} "
                          f"dist {np.hypot(dx, dy):.6f}")


if __name__ == "__main__":
    main()
