#!/usr/bin/env python3
"""The true element ends of the sample job's alignments A1 and A2 (see README.md), independent of the suite: every
element is integrated from its curvature law alone (a curvature linear in the station), with Simpson's rule over
20000 steps per element, which is exact to far below 0.1 mm for these lengths.

Conventions: x east, y north, bearings in gon clockwise from north, curvature positive for a right turn."""
import math

GON = math.pi / 200.0


def run(x, y, bearing, elements, steps=20000):
    station = 0.0
    rows = []
    for length, k1, k2 in elements:
        heading = bearing * GON

        def angle(u):
            return heading + k1 * u + (k2 - k1) * u * u / (2.0 * length)

        h = length / steps
        sx = sy = 0.0
        for i in range(steps + 1):
            w = 1 if i in (0, steps) else (4 if i % 2 else 2)
            a = angle(i * h)
            sx += w * math.sin(a)
            sy += w * math.cos(a)
        x += sx * h / 3.0
        y += sy * h / 3.0
        bearing = angle(length) / GON
        station += length
        rows.append((station, x, y, bearing))
    return rows


def main():
    r = 1.0 / 500.0
    a1 = run(385220.0, 5712500.0, 94.0, [(60, 0, 0), (45, 0, r), (60, r, r), (45, r, 0), (130, 0, 0)])
    a2 = run(385555.0, 5712489.0, 200.0, [(110, 0, 0), (40, 1 / 40.0, 1 / 40.0)])
    for name, rows in (("A1", a1), ("A2", a2)):
        for station, x, y, bearing in rows:
            print(f"{name} {station:9.4f} {x:15.4f} {y:15.4f} {bearing:12.7f}")


if __name__ == "__main__":
    main()
