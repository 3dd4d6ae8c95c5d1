#!/usr/bin/python3
"""Expected values of the offset fits of planes, spheres and spatial circles, from numpy and scipy.

    /usr/bin/python3 offset_fits_reference.py > offset_fits_reference.txt

Each fixture is a seeded set of noisy points measured off the surface by a known offset; one extra point of
weight 0 carries a wild offset and must not move the result. Lines hold a label and a braced list of values:
"<case> points" (x, y, z, offset, weight per point) and the fitted values. Angles in gon, bearings clockwise
from north, x east, y north, z up.
"""
import numpy as np
from scipy.optimize import least_squares

RHO = 63.66197723


def fmt(values):
    return "{" + ", ".join("%.17g" % v for v in np.ravel(values)) + "}"


def normal(hz, vt):
    a, z = hz / RHO, vt / RHO
    return np.array([np.sin(a) * np.sin(z), np.cos(a) * np.sin(z), np.cos(z)])


def basis(n):
    u = np.cross([0.0, 0.0, 1.0], n)
    u /= np.linalg.norm(u)
    return u, np.cross(n, u)


def emit(case, points, offsets, weights):
    rows = np.column_stack([points, offsets, weights])
    print(case, "points", fmt(rows))


def plane_case(rng):
    n = normal(137.5, 23.0)
    u, v = basis(n)
    centre = np.array([1250.0, 870.0, 35.0])
    a, b = rng.uniform(-4.0, 4.0, 25), rng.uniform(-2.5, 2.5, 25)
    offsets = rng.choice([0.0, 0.02, 0.035], 25)
    p = centre + np.outer(a, u) + np.outer(b, v) + np.outer(offsets + rng.normal(0, 0.002, 25), n)
    p = np.vstack([p, centre + 0.3 * n])
    offsets = np.append(offsets, 0.9)
    weights = np.append(np.ones(25), 0.0)
    emit("plane", p, offsets, weights)
    used = weights > 0

    def residual(q):
        m = normal(q[0], q[1])
        return p[used] @ m - q[2] - offsets[used]

    fit = least_squares(residual, [130.0, 20.0, centre @ n], xtol=1e-15, ftol=1e-15, gtol=1e-15)
    m = normal(fit.x[0], fit.x[1])
    print("plane normal", fmt(m), "zenith", "%.17g" % fit.x[1])
    print("plane residuals", fmt(p @ m - fit.x[2] - offsets))


def sphere_residual(p, offsets, used, radius=None):
    def residual(q):
        r = q[3] if radius is None else radius
        return np.linalg.norm(p[used] - q[:3], axis=1) - r - offsets[used]
    return residual


def sphere_points(rng, centre, radius, count):
    d = rng.normal(size=(count, 3))
    d[:, 2] = np.abs(d[:, 2]) * 0.6  # measured from above the floor
    d /= np.linalg.norm(d, axis=1)[:, None]
    offsets = rng.choice([0.0, 0.025, 0.05], count)
    p = centre + d * (radius + offsets + rng.normal(0, 0.002, count))[:, None]
    return p, offsets


def sphere_case(rng):
    centre, radius = np.array([1302.25, 911.5, 36.75]), 0.75
    p, offsets = sphere_points(rng, centre, radius, 20)
    p = np.vstack([p, centre + [0.0, 0.0, 1.5]])
    offsets = np.append(offsets, 0.6)
    weights = np.append(np.ones(20), 0.0)
    emit("sphere", p, offsets, weights)
    used = weights > 0
    fit = least_squares(sphere_residual(p, offsets, used), [*centre + 0.1, 1.0], xtol=1e-15, ftol=1e-15, gtol=1e-15)
    print("sphere centre", fmt(fit.x[:3]), "radius", "%.17g" % fit.x[3])
    fixed = 0.8
    fit = least_squares(lambda q: sphere_residual(p, offsets, used, fixed)(np.append(q, fixed)), centre + 0.1,
                        xtol=1e-15, ftol=1e-15, gtol=1e-15)
    print("spherefixed radius", "%.17g" % fixed)
    print("spherefixed centre", fmt(fit.x))


def circle_case(rng, case, with_offsets):
    n = normal(62.0, 71.0)
    u, v = basis(n)
    centre, radius = np.array([1180.5, 905.25, 38.0]), 0.4
    phi = rng.uniform(0.0, 2.0 * np.pi, 16)
    offsets = rng.choice([0.0, 0.01, 0.02], 16) if with_offsets else np.zeros(16)
    r = radius + offsets + rng.normal(0, 0.0015, 16)
    p = centre + np.outer(r * np.cos(phi), u) + np.outer(r * np.sin(phi), v) + np.outer(rng.normal(0, 0.0015, 16), n)
    weights = np.ones(16)
    emit(case, p, offsets, weights)
    mean = p.mean(axis=0)
    _, _, vt = np.linalg.svd(p - mean)
    m = vt[2]
    e1, e2 = basis(m)
    q = np.column_stack([(p - mean) @ e1, (p - mean) @ e2])
    fit = least_squares(lambda c: np.hypot(q[:, 0] - c[0], q[:, 1] - c[1]) - c[2] - offsets, [0.0, 0.0, 1.0],
                        xtol=1e-15, ftol=1e-15, gtol=1e-15)
    print(case, "centre", fmt(mean + fit.x[0] * e1 + fit.x[1] * e2), "radius", "%.17g" % fit.x[2],
          "normal", fmt(m if m[2] > 0 else -m))


def sphere_start_case(rng, case, centre, radius, count, zenith_limit, bearing_limit, offset_choices, fixed):
    """A sphere seen over a part of its surface only, its points further off than on the whole-surface fixture,
    so that a start far off the centre has to find it; with a fixed radius when one is given."""
    zenith = np.arccos(rng.uniform(np.cos(zenith_limit), 1.0, count))
    bearing = rng.uniform(0.0, bearing_limit, count)
    d = np.column_stack([np.sin(zenith) * np.sin(bearing), np.sin(zenith) * np.cos(bearing), np.cos(zenith)])
    offsets = rng.choice(offset_choices, count)
    p = centre + d * (radius + offsets + rng.normal(0, 0.0005, count))[:, None]
    weights = np.ones(count)
    emit(case, p, offsets, weights)
    used = weights > 0
    if fixed is None:
        fit = least_squares(sphere_residual(p, offsets, used), [*centre + 0.01, radius + 0.01], xtol=1e-15,
                            ftol=1e-15, gtol=1e-15)
        centre_fit, radius_fit = fit.x[:3], fit.x[3]
    else:
        fit = least_squares(lambda q: sphere_residual(p, offsets, used, fixed)(np.append(q, fixed)), centre + 0.01,
                            xtol=1e-15, ftol=1e-15, gtol=1e-15)
        centre_fit, radius_fit = fit.x, fixed
    print(case, "fixed", "%.17g" % (0.0 if fixed is None else fixed), case, "centre", fmt(centre_fit), case, "r",
          "%.17g" % radius_fit)


def plane_start_case(rng, case, hz, vt, half_u, half_v, offset_choices):
    """A plane of another tilt than the whole-surface fixture (a wall, a steep face), its points off by offsets:
    the upward normal and its zenith angle."""
    n = normal(hz, vt)
    u, v = basis(n)
    centre = np.array([4410.0, 1720.0, 48.0])
    count = 18
    a, b = rng.uniform(-half_u, half_u, count), rng.uniform(-half_v, half_v, count)
    offsets = rng.choice(offset_choices, count)
    p = centre + np.outer(a, u) + np.outer(b, v) + np.outer(offsets + rng.normal(0, 0.001, count), n)
    emit(case, p, offsets, np.ones(count))

    def residual(q):
        return p @ normal(q[0], q[1]) - q[2] - offsets

    fit = least_squares(residual, [hz + 1.0, vt - 1.0, centre @ n], xtol=1e-15, ftol=1e-15, gtol=1e-15)
    print(case, "normal", fmt(normal(fit.x[0], fit.x[1])))


def main():
    rng = np.random.default_rng(20270103)
    print("// offset fits of planes, spheres and spatial circles")
    plane_case(rng)
    sphere_case(rng)
    circle_case(rng, "circle", False)
    circle_case(rng, "circleoffsets", True)
    starts = np.random.default_rng(20270104)
    sphere_start_case(starts, "startcap", np.array([1000.0, 2000.0, 30.0]), 0.1, 12, 0.9, 2.0 * np.pi,
                      [0.05, 0.075, 0.1], None)
    sphere_start_case(starts, "startcapfixed", np.array([1000.0, 2000.0, 30.0]), 0.1, 12, 0.9, 2.0 * np.pi,
                      [0.05, 0.075, 0.1], 0.105)
    sphere_start_case(starts, "startside", np.array([2510.0, 4120.0, 52.0]), 2.0, 15, 1.2, 1.5,
                      [0.0, 0.015, 0.03], None)
    sphere_start_case(starts, "startfew", np.array([1302.0, 911.0, 36.0]), 0.5, 5, 1.4, 2.0 * np.pi,
                      [0.02, 0.04], None)
    plane_start_case(starts, "startwall", 250.0, 97.0, 6.0, 1.5, [0.0, 0.03, 0.06])
    plane_start_case(starts, "startsteep", 330.0, 62.0, 3.0, 2.0, [0.01, 0.02])


main()
