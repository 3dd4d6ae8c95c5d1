#!/usr/bin/python3
"""Reference values of the alignment element panel (Kx_Dtm/tests/KxAxisPanelTest.cpp, table kCases).

Every element starts at (1000, 2000) with the bearing 50 gon (clockwise from north; east = sin, north = cos).
Straights and arcs in closed form with numpy, the clothoid from zero curvature with scipy.special.fresnel, the other
transition laws by scipy.integrate.quad of the heading. A mode that gives the end point gets the reference's end
rounded to the panel's 4 decimals (directions to 5), and what it leaves open is solved anew for that end (numpy's
closed forms for arcs, scipy.optimize.fsolve for transitions). Run: /usr/bin/python3 panel_reference.py; each case
prints its name, type, mode and typed fields, then start x, y, direction, curvature, length, end x, y, direction,
curvature (1/m; the panel shows radii).
"""
import numpy as np
from scipy.integrate import quad
from scipy.optimize import fsolve
from scipy.special import fresnel

X0, Y0, PHI0 = 1000.0, 2000.0, 50.0
RHO = 200.0 / np.pi


def tangent(phi):
    a = phi / RHO
    return np.array([np.sin(a), np.cos(a)])


def right(phi):
    a = phi / RHO
    return np.array([np.cos(a), -np.sin(a)])


def straight(length):
    e = np.array([X0, Y0]) + length * tangent(PHI0)
    return e, PHI0


def arc(radius, length):
    delta = length / radius  # radians turned (right positive)
    chord = 2.0 * radius * np.sin(delta / 2.0)
    e = np.array([X0, Y0]) + chord * tangent(PHI0 + delta / 2.0 * RHO)
    return e, PHI0 + delta * RHO


def clothoid(radius, length):
    a = np.sqrt(radius * length)
    scale = a * np.sqrt(np.pi)
    s, c = fresnel(length / scale)
    local = np.array([scale * c, scale * s])
    e = np.array([X0, Y0]) + local[0] * tangent(PHI0) + local[1] * right(PHI0)
    return e, PHI0 + length * length / (2.0 * radius * length) * RHO


def heading_law(law, k2, length):
    """Heading (radians) after u metres of a transition from curvature 0 to k2."""
    if law == "sfirst":
        return lambda u: k2 * u**3 / (3.0 * length**2)
    if law == "ssecond":
        return lambda u: 2.0 * k2 * u**2 / (2.0 * length) - k2 * u**3 / (3.0 * length**2)
    if law == "bloss":
        return lambda u: k2 * u**3 / length**2 - k2 * u**4 / (2.0 * length**3)
    if law == "sshape":
        h = length / 2.0
        km = k2 / 2.0
        first = lambda u: km * u**3 / (3.0 * h**2)
        def theta(u):
            if u <= h:
                return first(u)
            v = u - h
            return first(h) + km * v + 2.0 * (k2 - km) * v**2 / (2.0 * h) - (k2 - km) * v**3 / (3.0 * h**2)
        return theta
    raise ValueError(law)


def end_of(law, k1, k2, length):
    """End point and end bearing of a transition of the law from curvature k1 to k2 (only k1 = 0 for fresnel)."""
    if law == "clothoid" and k1 == 0.0:
        return clothoid(1.0 / k2, length)
    if law == "clothoid":
        theta = lambda u: k1 * u + (k2 - k1) * u * u / (2.0 * length)
    else:
        base = heading_law(law, k2 - k1, length)
        theta = lambda u: k1 * u + base(u)
    phi = lambda u: PHI0 / RHO + theta(u)
    east = quad(lambda u: np.sin(phi(u)), 0.0, length, epsabs=1e-12, epsrel=1e-13, limit=200)[0]
    north = quad(lambda u: np.cos(phi(u)), 0.0, length, epsabs=1e-12, epsrel=1e-13, limit=200)[0]
    return np.array([X0 + east, Y0 + north]), PHI0 + theta(length) * RHO


def solve_end_point(law, end):
    """Mode A, E, tA, RA (RA = 0): length and end curvature that reach the end point."""
    f = lambda v: end_of(law, 0.0, v[1] / 1000.0, v[0])[0] - end
    v = fsolve(f, [90.0, 4.0], xtol=1e-14)
    return v[0], 0.0, v[1] / 1000.0


def solve_end_direction(law, end, phi2):
    """Mode A, E, tA, tE: length and both curvatures that reach the end point and bearing."""
    def f(v):
        e, p = end_of(law, v[1] / 1000.0, v[2] / 1000.0, v[0])
        return [e[0] - end[0], e[1] - end[1], (p - phi2) / RHO * 100.0]
    v = fsolve(f, [90.0, 0.0, 4.0], xtol=1e-14)
    return v[0], v[1] / 1000.0, v[2] / 1000.0


def arc_from_end(end, radius=None, phi1=None, phi2=None):
    """Arc through the end point with the radius, the start bearing or the end bearing (numpy closed forms)."""
    d = end - np.array([X0, Y0])
    chord = np.hypot(d[0], d[1])
    beta = np.arctan2(d[0], d[1]) * RHO
    if radius is not None:
        half = np.arcsin(chord / (2.0 * radius))
        return radius, 2.0 * radius * half, beta - half * RHO, beta + half * RHO
    half = (beta - phi1) if phi1 is not None else (phi2 - beta)
    radius = chord / (2.0 * np.sin(half / RHO))
    return radius, 2.0 * radius * half / RHO, beta - half, beta + half


def rounded(end):
    return np.round(end, 4)


def case(name, given, x1, y1, phi1, k1, length, x2, y2, phi2, k2):
    """One row of the test: the fields typed (at the panel's decimals) and every field expected (curvatures)."""
    print(f'    {{"{name}", {{{given}}},')
    print(f'     {{{x1:.4f}, {y1:.4f}, {phi1 % 400.0:.6f}, {k1:.9e}, {length:.6f}, {x2:.6f}, {y2:.6f}, '
          f'{phi2 % 400.0:.6f}, {k2:.9e}}}}},')


e, p = straight(120.0)
case("straight A, tA, Länge", "0, 0, tA, len", X0, Y0, PHI0, 0.0, 120.0, e[0], e[1], p, 0.0)
end = rounded(e)
d = end - np.array([X0, Y0])
case("straight A, E", "0, 1, ex, ey", X0, Y0, np.arctan2(d[0], d[1]) * RHO, 0.0, np.hypot(d[0], d[1]), end[0], end[1],
     np.arctan2(d[0], d[1]) * RHO, 0.0)
for radius, length, modes in ((200.0, 80.0, (0, 1, 2, 3, 4)), (-150.0, 60.0, (0, 3))):
    e, p = arc(radius, length)
    end = rounded(e)
    side = "right" if radius > 0 else "left"
    for mode in modes:
        if mode == 0:
            case(f"{side} arc A, tA, R, Länge", "1, 0, tA, rA, len", X0, Y0, PHI0, 1 / radius, length, e[0], e[1], p,
                 1 / radius)
        elif mode == 4:
            p2 = round(p, 5)
            delta = (p2 - PHI0) / RHO
            r = length / delta
            e4, _ = arc(r, length)
            case(f"{side} arc A, tA, tE, Länge", "1, 4, tA, len, tE", X0, Y0, PHI0, 1 / r, length, e4[0], e4[1], p2,
                 1 / r)
        else:
            kw = {1: dict(radius=radius), 2: dict(phi1=PHI0), 3: dict(phi2=round(p, 5))}[mode]
            given = {1: "1, 1, rA, ex, ey", 2: "1, 2, tA, ex, ey", 3: "1, 3, ex, ey, tE"}[mode]
            r, l, p1, p2 = arc_from_end(end, **kw)
            name = {1: "A, E, R", 2: "A, tA, E", 3: "A, E, tE"}[mode]
            case(f"{side} arc {name}", given, X0, Y0, p1, 1 / r, l, end[0], end[1], p2, 1 / r)
types = {"clothoid": 2, "sshape": 3, "sfirst": 4, "ssecond": 5, "bloss": 6}
for law, t in types.items():
    e, p = end_of(law, 0.0, 1.0 / 250.0, 90.0)
    case(f"{law} A, tA, RA, RE, Länge", f"{t}, 0, tA, rA, rE, len", X0, Y0, PHI0, 0.0, 90.0, e[0], e[1], p, 1 / 250.0)
    end = rounded(e)
    length, k1, k2 = solve_end_point(law, end)
    _, p1 = end_of(law, k1, k2, length)
    case(f"{law} A, E, tA, RA", f"{t}, 1, tA, rA, ex, ey", X0, Y0, PHI0, 0.0, length, end[0], end[1], p1, k2)
    phi2 = round(p, 5)
    length, k1, k2 = solve_end_direction(law, end, phi2)
    case(f"{law} A, E, tA, tE", f"{t}, 2, tA, ex, ey, tE", X0, Y0, PHI0, k1, length, end[0], end[1], phi2, k2)


# ---- The S-shaped transition given its end point and end direction ---------------------------------------------
# Its law has two branches: while both curvatures have one sign (or one is 0) the two quadratic halves meet in the
# middle at the mean curvature; between curvatures of opposite signs they meet where the linear law passes zero,
# at curvature 0. The branch changes where a curvature passes zero, and there the shape jumps. A target made from a
# transition out of a straight, rounded to the panel's decimals, is met exactly only by a start curvature a little
# on the other side of zero, in the other branch; within the panel's tolerances (1e-4 m, 1e-5 gon) the element of
# the first branch with that curvature held at 0 meets it: length and the other curvature by a least-squares fit
# (scipy.optimize.least_squares, the direction weighted by 10 as the tolerances are), printed with its residuals.
from scipy.optimize import least_squares


def sshape_model(k1, k2, length):
    """Heading (radians) after u metres of the S-shaped law with the model's choice of the meeting station."""
    if abs(k1) > 1e-9 and abs(k2) > 1e-9 and k1 * k2 < 0.0:
        g, h = length * k1 / (k1 - k2), 0.0
    else:
        g, h = length / 2.0, (k1 + k2) / 2.0
    first = lambda u: k1 * u + (h - k1) * u**3 / (3.0 * g * g)
    def theta(u):
        if u <= g:
            return first(u)
        v, l2 = u - g, length - g
        return first(g) + h * v + 2.0 * (k2 - h) * v**2 / (2.0 * l2) - (k2 - h) * v**3 / (3.0 * l2 * l2)
    return theta


def sshape_end(k1, k2, length):
    theta = sshape_model(k1, k2, length)
    phi = lambda u: PHI0 / RHO + theta(u)
    east = quad(lambda u: np.sin(phi(u)), 0.0, length, epsabs=1e-12, epsrel=1e-13, limit=200)[0]
    north = quad(lambda u: np.cos(phi(u)), 0.0, length, epsabs=1e-12, epsrel=1e-13, limit=200)[0]
    return np.array([X0 + east, Y0 + north]), PHI0 + theta(length) * RHO


def sshape_residuals(k1, k2, length, end, phi2):
    e, p = sshape_end(k1, k2, length)
    return np.array([e[0] - end[0], e[1] - end[1], (p - phi2 + 200.0) % 400.0 - 200.0])


def sshape_case(name, k1, k2, length, held):
    """held: which curvature the fit holds at 0 ('k1', 'k2'), or None for a plain solve of all three."""
    e, p = sshape_end(k1, k2, length)
    end, phi2 = rounded(e), round(p, 5)
    weight = np.array([1.0, 1.0, 10.0])
    if held == "k1":
        f = lambda v: weight * sshape_residuals(0.0, v[1] / 1000.0, v[0], end, phi2)
        v = least_squares(f, [length, k2 * 1000.0], xtol=1e-15, ftol=1e-15, gtol=1e-15).x
        sk1, sk2, sl = 0.0, v[1] / 1000.0, v[0]
    elif held == "k2":
        f = lambda v: weight * sshape_residuals(v[1] / 1000.0, 0.0, v[0], end, phi2)
        v = least_squares(f, [length, k1 * 1000.0], xtol=1e-15, ftol=1e-15, gtol=1e-15).x
        sk1, sk2, sl = v[1] / 1000.0, 0.0, v[0]
    else:
        f = lambda v: sshape_residuals(v[1] / 1000.0, v[2] / 1000.0, v[0], end, phi2)
        v = fsolve(f, [length, k1 * 1000.0, k2 * 1000.0], xtol=1e-14)
        sk1, sk2, sl = v[1] / 1000.0, v[2] / 1000.0, v[0]
    r = sshape_residuals(sk1, sk2, sl, end, phi2)
    print(f"    // residuals {np.hypot(r[0], r[1]):.2e} m, {abs(r[2]):.2e} gon")
    case(name, "3, 2, tA, ex, ey, tE", X0, Y0, PHI0, sk1, sl, end[0], end[1], phi2, sk2)


def sshape_start_case(name, k1, length):
    """Mode A, E, tA, RA of a transition out of an arc to a straight: the length with the end curvature held at 0."""
    e, p = sshape_end(k1, 0.0, length)
    end = rounded(e)
    radius = round(1.0 / k1, 4)
    f = lambda v: sshape_residuals(1.0 / radius, 0.0, v[0], end, 0.0)[:2]
    sl = least_squares(f, [length], xtol=1e-15, ftol=1e-15, gtol=1e-15).x[0]
    r = sshape_residuals(1.0 / radius, 0.0, sl, end, 0.0)
    _, p2 = sshape_end(1.0 / radius, 0.0, sl)
    print(f"    // residuals {np.hypot(r[0], r[1]):.2e} m")
    case(name, "3, 1, tA, rA, ex, ey", X0, Y0, PHI0, 1.0 / radius, sl, end[0], end[1], p2, 0.0)


print("    // S-shaped transitions given their end point and end direction")
sshape_case("sshape A, E, tA, tE out of a straight", 0.0, 1.0 / 250.0, 90.0, "k1")
sshape_case("sshape A, E, tA, tE out of a straight to the left", 0.0, -1.0 / 300.0, 70.0, "k1")
sshape_case("sshape A, E, tA, tE out of an arc to a straight", 1.0 / 250.0, 0.0, 90.0, "k2")
sshape_case("sshape A, E, tA, tE between reverse arcs", -1.0 / 400.0, 1.0 / 250.0, 90.0, None)
sshape_start_case("sshape A, E, tA, RA out of an arc to a straight", 1.0 / 250.0, 90.0)
