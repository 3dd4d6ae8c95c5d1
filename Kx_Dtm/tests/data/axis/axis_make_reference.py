#!/usr/bin/python3
"""Reference stations and offsets of points beside a mixed alignment, for KxAxisStationTest.

The alignment starts at (1000, 2000) with bearing 50 gon at station 1000 and chains nine elements, each starting
where the one before ends (straights, clothoids, arcs, a Bloss curve and the first half of an S-shaped transition).
The heading of each element is integrated in closed form from its curvature law, the plan position by
scipy.integrate.quad of (sin, cos) of the heading. Points are laid at random stations and offsets (+-50 m); the
nearest foot of each is found by a dense scan of the distance followed by scipy.optimize.minimize_scalar, and only
points whose nearest foot is unique (no other local minimum within 1 m) and lies more than 1 m from both ends are
kept. Bearings in gon (radians x 63.66197723), x east, y north, offsets positive to the right.

Run: /usr/bin/python3 axis_make_reference.py > axis_reference.txt
"""
import math

import numpy as np
from scipy.integrate import quad
from scipy.optimize import minimize_scalar

GON = 63.66197723
START = (1000.0, 2000.0, 50.0, 1000.0)  # x, y, bearing (gon), station
# type, length, k1, k2
ELEMENTS = [
    (1, 100.0, 0.0, 0.0),
    (1, 60.0, 0.0, 1 / 200),
    (1, 80.0, 1 / 200, 1 / 200),
    (5, 60.0, 1 / 200, 0.0),
    (1, 80.0, 0.0, 0.0),
    (1, 50.0, 0.0, -1 / 150),
    (1, 70.0, -1 / 150, -1 / 150),
    (3, 50.0, -1 / 150, 0.0),
    (1, 60.0, 0.0, 0.0),
]


def turn(kind, length, k1, k2, u):
    """The change of heading (radians) from the element start to distance u along it."""
    dk = k2 - k1
    if kind == 1:
        return k1 * u + dk * u * u / (2 * length)
    if kind == 3:
        return k1 * u + dk * u ** 3 / (3 * length * length)
    if kind == 5:
        return k1 * u + dk * u ** 3 / length ** 2 - dk * u ** 4 / (2 * length ** 3)
    raise ValueError(kind)


def chain():
    x, y, phi, s = START[0], START[1], START[2] / GON, START[3]
    out = []
    for kind, length, k1, k2 in ELEMENTS:
        out.append((kind, s, s + length, k1, k2, x, y, phi))
        dx = quad(lambda u: math.sin(phi + turn(kind, length, k1, k2, u)), 0, length, epsabs=1e-13, epsrel=1e-13)[0]
        dy = quad(lambda u: math.cos(phi + turn(kind, length, k1, k2, u)), 0, length, epsabs=1e-13, epsrel=1e-13)[0]
        x, y, phi, s = x + dx, y + dy, phi + turn(kind, length, k1, k2, length), s + length
    return out


TABLE = chain()
FIRST, LAST = TABLE[0][1], TABLE[-1][2]


def position(s):
    for kind, s1, s2, k1, k2, x1, y1, phi in TABLE:
        if s <= s2 or (kind, s1) == TABLE[-1][:2]:
            u = s - s1
            length = s2 - s1
            f = lambda v: turn(kind, length, k1, k2, v)
            dx = quad(lambda v: math.sin(phi + f(v)), 0, u, epsabs=1e-13, epsrel=1e-13)[0]
            dy = quad(lambda v: math.cos(phi + f(v)), 0, u, epsabs=1e-13, epsrel=1e-13)[0]
            return x1 + dx, y1 + dy, phi + f(u)


def nearest(px, py):
    grid = np.arange(FIRST, LAST + 1e-9, 0.5)
    dist = np.array([math.hypot(px - position(s)[0], py - position(s)[1]) for s in grid])
    best = int(np.argmin(dist))
    minima = [i for i in range(1, len(grid) - 1) if dist[i] <= dist[i - 1] and dist[i] <= dist[i + 1]]
    rivals = [i for i in minima if abs(i - best) > 4 and dist[i] < dist[best] + 1.0]
    lo, hi = grid[max(best - 2, 0)], grid[min(best + 2, len(grid) - 1)]
    res = minimize_scalar(lambda s: math.hypot(px - position(s)[0], py - position(s)[1]), bounds=(lo, hi),
                          method="bounded", options={"xatol": 1e-10})
    s = res.x
    fx, fy, th = position(s)
    offset = (px - fx) * math.cos(th) - (py - fy) * math.sin(th)
    return s, offset, bool(rivals)


def main():
    rng = np.random.default_rng(117)
    print("# type s1 s2 k1 k2 x1 y1 phi1(gon)")
    for kind, s1, s2, k1, k2, x1, y1, phi in TABLE:
        print(f"E {kind} {s1:.6f} {s2:.6f} {k1:.12g} {k2:.12g} {x1:.9f} {y1:.9f} {phi * GON:.10f}")
    print("# x y station offset (the nearest foot)")
    kept = 0
    while kept < 40:
        s = rng.uniform(FIRST + 2, LAST - 2)
        d = rng.uniform(-50, 50)
        fx, fy, th = position(s)
        px, py = fx + d * math.cos(th), fy - d * math.sin(th)
        station, offset, rivalled = nearest(px, py)
        if rivalled or station < FIRST + 1 or station > LAST - 1:
            continue
        print(f"P {px:.9f} {py:.9f} {station:.9f} {offset:.9f}")
        kept += 1


if __name__ == "__main__":
    main()
