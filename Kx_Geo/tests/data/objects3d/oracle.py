#!/usr/bin/python3
"""Expected values of the 3D object tests from numpy and scipy, printed as C++ initialisers.

    /usr/bin/python3 oracle.py   (Debian's python3 with python3-numpy and python3-scipy)

Angles in gon (400 to the circle), bearings clockwise from north, x east, y north, z up. The frame of an object
follows its definition: w = (sin z sin a, sin z cos a, cos z); u horizontal, 100 gon right of the azimuth (for a
vertical w: (-cos a, sin a, 0)); v = w x u for planes, circles and spheres, u x w otherwise; u and v reversed when
v points down.
"""
import numpy as np
from scipy.optimize import least_squares, minimize_scalar

# The suite converts gon and radians with 63.66197723 gon per radian; so does the oracle.
RHO = 63.66197723


def frame(kind, azimuth, zenith):
    a, z = azimuth / RHO, zenith / RHO
    w = np.array([np.sin(z) * np.sin(a), np.sin(z) * np.cos(a), np.cos(z)])
    h = np.hypot(w[0], w[1])
    u = np.array([w[1] / h, -w[0] / h, 0.0]) if h > 1e-6 else np.array([-np.cos(a), np.sin(a), 0.0])
    v = np.cross(w, u) if kind in (2, 3, 5) else np.cross(u, w)
    if v[2] < -1e-8:
        u, v = -u, -v
    return u, v, w


def angles(d):
    azimuth = np.degrees(np.arctan2(d[0], d[1])) / 0.9 % 400.0
    zenith = np.degrees(np.arctan2(np.hypot(d[0], d[1]), d[2])) / 0.9
    return azimuth, zenith


def fmt(values):
    return "{" + ", ".join("%.17g" % v for v in values) + "}"


def similarity():
    axis = np.array([1.0, 2.0, 3.0]) / np.sqrt(14.0)
    angle = 0.3
    k = np.array([[0, -axis[2], axis[1]], [axis[2], 0, -axis[0]], [-axis[1], axis[0], 0]])
    rotation = np.eye(3) + np.sin(angle) * k + (1 - np.cos(angle)) * k @ k
    return 1.5 * rotation, np.array([1000.0, 2000.0, 30.0])


def transforms():
    m, t = similarity()
    print("// similarity: matrix rows, shift")
    print("matrix", fmt(m.flatten()), "shift", fmt(t))
    T = lambda p: t + m @ p
    # the records of the test: line 12.5 -7.25 3 az 37.5 zen 70, 40.25 long; plane 20 10 5 az 75 zen 30 with the
    # corners (+-5, +-2.5); circle 30 40 2 az 10 zen 20; cylinder 50 60 1 az 120 zen 100, 15 long; sphere -4 8 2.
    o = np.array([12.5, -7.25, 3.0])
    u, v, w = frame(1, 37.5, 70.0)
    start = T(o)
    print("line start", fmt(start), "end scaled", fmt(T(o + 40.25 * w)),
          "end unscaled", fmt(start + 40.25 * (m @ w) / 1.5))
    o = np.array([20.0, 10.0, 5.0])
    u, v, w = frame(2, 75.0, 30.0)
    corners = [(-5.0, -2.5), (5.0, -2.5), (5.0, 2.5), (-5.0, 2.5)]
    print("plane corners", fmt(np.concatenate([T(o + a * u + b * v) for a, b in corners])))
    print("circle centre", fmt(T(np.array([30.0, 40.0, 2.0]))), "normal", fmt(m @ frame(3, 10.0, 20.0)[2] / 1.5))
    o = np.array([50.0, 60.0, 1.0])
    u, v, w = frame(4, 120.0, 100.0)
    print("cylinder start", fmt(T(o)), "end scaled", fmt(T(o + 15.0 * w)))
    print("sphere centre", fmt(T(np.array([-4.0, 8.0, 2.0]))))


def intersections():
    # plane P1 and the ray of line "9"
    o = np.array([4567100.0, 5432100.0, 120.5])
    u, v, w = frame(2, 75.0, 30.0)
    q = np.array([4567001.25, 5432001.5, 101.125])
    d = frame(1, 12.5, 99.75)[2]
    s, tt, lam = np.linalg.solve(np.column_stack([u, v, -d]), q - o)
    print("ray meets plane at", fmt([s, tt]))
    # two planes: normals and the angle between them
    n = frame(2, 75.0, 30.0)[2]
    mm = frame(2, 210.0, 80.0)[2]
    direction = np.cross(n, mm)
    direction /= np.linalg.norm(direction)
    print("plane-plane direction", fmt(direction), "angle", "%.17g" % (200.0 - np.arccos(n @ mm) * RHO))


def observation():
    # A wall facing north (normal azimuth 0, zenith 100) through (100, 500, 90); the station at (0, 0, 100) with
    # instrument height 1.5 and target height 1.2, orientation 0, direction 20 gon, zenith 98 gon, k = 0.13.
    o = np.array([100.0, 500.0, 90.0])
    u, v, w = frame(2, 0.0, 100.0)
    q = np.array([0.0, 0.0, 100.0 + 0.3])

    def meet(zenith):
        d = frame(1, 20.0, zenith)[2]
        lam = ((o - q) @ w) / (d @ w)
        return q + lam * d

    p = meet(98.0)
    print("observation plain", fmt([(p - o) @ u, (p - o) @ v]))
    s = np.hypot(p[0], p[1])
    l = np.hypot(s, p[2] - 100.0)
    corrected = np.arccos(np.cos(98.0 / RHO) + s * s / (2 * l * 6383000.0) * (1 - 0.13)) * RHO
    p2 = meet(corrected)
    print("observation curved", fmt([(p2 - o) @ u, (p2 - o) @ v]), "zenith2", "%.17g" % corrected,
          "hcorr", "%.17g" % (p2[2] - p[2]))


def ellipse_cases():
    cases = [(10.0, 20.0, 5.0, 2.0, 30.0, 17.0, 26.0), (0.0, 0.0, 3.0, 3.0, 0.0, 1.0, 1.0),
             (0.0, 0.0, 4.0, 1.0, 100.0, 0.5, 3.0), (5.0, 5.0, 2.0, 0.5, 250.0, 5.2, 5.1)]
    print("// ellipse cx, cy, a, b, bearing, px, py -> distance")
    for cx, cy, a, b, beta, px, py in cases:
        bb = beta / RHO
        e1, e2 = np.array([np.sin(bb), np.cos(bb)]), np.array([-np.cos(bb), np.sin(bb)])
        f = lambda phi: np.linalg.norm(np.array([px, py]) - (np.array([cx, cy]) + a * np.cos(phi) * e1 + b * np.sin(phi) * e2))
        best = min((minimize_scalar(f, bounds=(lo, lo + np.pi / 2), method="bounded", options={"xatol": 1e-12})
                    for lo in np.arange(0, 2 * np.pi, np.pi / 2)), key=lambda r: r.fun)
        print(fmt([cx, cy, a, b, beta, px, py, best.fun]))


def points(seed, n):
    return np.random.default_rng(seed), n


def fits():
    rng = np.random.default_rng(212)
    # line: along a direction with noise
    d = frame(1, 37.0, 88.0)[2]
    base = np.array([1000.0, 2000.0, 100.0])
    t = np.linspace(-8.0, 12.0, 15)
    p = base + np.outer(t, d) + rng.normal(0, 0.003, (15, 3))
    print("line points", fmt(p.flatten()))
    c = p.mean(axis=0)
    direction = np.linalg.svd(p - c)[2][0]
    if direction @ d < 0:
        direction = -direction
    print("line-centroid", fmt(c), "line-angles", fmt(angles(direction)))
    # plane
    u, v, w = frame(2, 130.0, 35.0)
    ab = rng.uniform(-6, 6, (20, 2))
    p = np.array([500.0, 600.0, 70.0]) + ab[:, :1] * u + ab[:, 1:] * v + rng.normal(0, 0.002, (20, 1)) * w
    print("plane points", fmt(p.flatten()))
    c = p.mean(axis=0)
    normal = np.linalg.svd(p - c)[2][2]
    if normal[2] < 0:
        normal = -normal
    print("plane-centroid", fmt(c), "plane-normal", fmt(normal))
    # circle in a tilted plane
    u, v, w = frame(3, 60.0, 40.0)
    phi = np.linspace(0, 5.5, 12)
    centre = np.array([300.0, 400.0, 50.0])
    p = centre + 2.5 * (np.outer(np.cos(phi), u) + np.outer(np.sin(phi), v)) + rng.normal(0, 0.002, (12, 3))
    print("circle points", fmt(p.flatten()))
    c = p.mean(axis=0)
    _, _, vt = np.linalg.svd(p - c)
    e1, e2 = vt[0], vt[1]
    uv = np.column_stack([(p - c) @ e1, (p - c) @ e2])
    r = least_squares(lambda x: np.hypot(uv[:, 0] - x[0], uv[:, 1] - x[1]) - x[2], [0, 0, 1], xtol=1e-15, ftol=1e-15)
    print("circle-centre", fmt(c + r.x[0] * e1 + r.x[1] * e2), "circle-radius", "%.17g" % r.x[2])
    r = least_squares(lambda x: np.hypot(uv[:, 0] - x[0], uv[:, 1] - x[1]) - 2.6, [0, 0], xtol=1e-15, ftol=1e-15)
    print("circle-centre-2.6", fmt(c + r.x[0] * e1 + r.x[1] * e2))
    # sphere
    dirs = rng.normal(size=(16, 3))
    dirs /= np.linalg.norm(dirs, axis=1)[:, None]
    p = np.array([10.0, 20.0, 30.0]) + 1.75 * dirs + rng.normal(0, 0.002, (16, 3))
    print("sphere points", fmt(p.flatten()))
    r = least_squares(lambda x: np.linalg.norm(p - x[:3], axis=1) - x[3], [10, 20, 30, 1], xtol=1e-15, ftol=1e-15)
    print("sphere-free", fmt(r.x))
    r = least_squares(lambda x: np.linalg.norm(p - x, axis=1) - 1.7, [10, 20, 30], xtol=1e-15, ftol=1e-15)
    print("sphere-1.7", fmt(r.x))
    # cylinder
    u, v, w = frame(4, 70.0, 60.0)
    theta = rng.uniform(0, 2 * np.pi, 24)
    t = rng.uniform(0, 6, 24)
    start = np.array([100.0, 200.0, 10.0])
    p = start + 0.8 * (np.outer(np.sin(theta), u) + np.outer(np.cos(theta), v)) + np.outer(t, w)
    p += rng.normal(0, 0.002, (24, 3))
    print("cylinder points", fmt(p.flatten()))

    # The axis point moves only across the start axis (through the centroid), so that it cannot slide along it.
    c = p.mean(axis=0)
    e1, e2, _ = frame(4, 72.0, 58.0)

    def axis_of(x):
        a, z = x[0] / RHO, x[1] / RHO
        return np.array([np.sin(z) * np.sin(a), np.sin(z) * np.cos(a), np.cos(z)])

    def residual(x):
        d = p - (c + x[2] * e1 + x[3] * e2)
        return np.linalg.norm(np.cross(d, axis_of(x)), axis=1) - x[4]

    r = least_squares(residual, [72, 58, 0, 0, 1.0], xtol=1e-15, ftol=1e-15, gtol=1e-15)
    print("cylinder-point", fmt(c + r.x[2] * e1 + r.x[3] * e2), "cylinder-axis", fmt(axis_of(r.x)),
          "cylinder-radius", "%.17g" % r.x[4], "cylinder-cost", "%.17g" % (r.fun @ r.fun))


if __name__ == "__main__":
    transforms()
    intersections()
    observation()
    ellipse_cases()
    fits()
