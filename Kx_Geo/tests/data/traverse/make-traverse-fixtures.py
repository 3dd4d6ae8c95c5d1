#!/usr/bin/env python3
# Writes "plane.txt", "gnss.txt" and "orientation.txt": plane traverses of every tie case, GNSS chains closed on their
# given end, and station orientations, each solved here with numpy from observations of random true configurations
# (fixed seed) with noise added. The rules are those of the suite (angular misclosure shared equally over all angles,
# coordinate misclosure by leg length or equally, rho = 63.66197723 gon per radian), written independently: bearings
# by cumulative sums, legs as complex numbers E + iN, the turn of a traverse without orientation and the GNSS fit as
# complex quotients, the end-only traverse walked backwards from its given end.
# Run: /usr/bin/python3 make-traverse-fixtures.py   (python3-numpy)
from pathlib import Path

import numpy as np

HERE = Path(__file__).resolve().parent
RHO = 63.66197723
rng = np.random.default_rng(20261219)


def wrap(a):
    return (a + 200.0) % 400.0 - 200.0


def leg(d, t):
    return d * (np.sin(t / RHO) + 1j * np.cos(t / RHO))


def bearing(z):
    return (np.arctan2(z.real, z.imag) * RHO) % 400.0


def nums(values):
    return " ".join("%.9f" % v for v in values)


def true_traverse(n):
    """Points of a traverse winding roughly eastward, about 80-200 m legs."""
    z = [complex(4.5e5 + rng.uniform(-1e3, 1e3), 5.6e6 + rng.uniform(-1e3, 1e3))]
    heading = rng.uniform(0, 400)
    for _ in range(n - 1):
        heading += rng.uniform(-60, 60)
        z.append(z[-1] + leg(rng.uniform(80, 200), heading))
    return np.array(z)


def observations(z, o1, o2):
    """Angles and distances of the true points, with noise."""
    n = len(z)
    fwd = [bearing(z[i + 1] - z[i]) for i in range(n - 1)]
    ang = np.zeros(n)
    ang[0] = (fwd[0] - o1) % 400.0
    for i in range(1, n - 1):
        ang[i] = (fwd[i] - bearing(z[i - 1] - z[i])) % 400.0
    ang[-1] = (o2 - (fwd[-1] + 200.0)) % 400.0
    dist = np.array([abs(z[i + 1] - z[i]) for i in range(n - 1)] + [0.0])
    ang += rng.normal(0, 0.0015, n)
    dist[:-1] += rng.normal(0, 0.004, n - 1)
    return ang % 400.0, dist


def forward(t0, ang, dist, c):
    """Legs from the first point with start bearing t0 (bearing of the zero direction - 200)."""
    n = len(ang)
    t = t0 + np.cumsum(ang[: n - 1] - 200.0 + c)
    legs = leg(dist[: n - 1], t)
    return legs


def distribute(legs, lengths, f, method):
    """Method 0 shares f by the measured leg lengths, 1 equally."""
    if method == 0:
        share = lengths / np.sum(lengths)
    else:
        share = np.full(len(legs), 1.0 / len(legs))
    return legs + f * share


def plane_case(name, method, n, tie):
    ring = tie.startswith("ring")
    z = true_traverse(n)
    if ring:
        # points on a circle, the last one back on the first
        centre = z[0] + 150
        z = np.array([centre + 150 * np.exp(1j * (np.pi + 2 * np.pi * k / (n - 1))) for k in range(n)])
        z[-1] = z[0]
    o1 = rng.uniform(0, 400)
    o2 = rng.uniform(0, 400)
    ang, dist = observations(z, o1, o2)
    start_ori = tie in ("both", "startori", "open", "lastknown", "ring", "ring2")
    end_ori = tie in ("both", "endori", "endonly", "ring2")
    first_known = tie not in ("endonly", "lastknown")
    last_known = tie not in ("open",)
    flags = np.full(n, 3)
    flags[-1] = 2
    if not start_ori:
        flags[0] = 1
    if not end_ori:
        flags[-1] = 0
    given_first = 3 if first_known else 0
    given_last = 3 if last_known else 0
    w = 0.0
    c = 0.0
    f = 0j
    if start_ori:
        t0 = o1 - 200.0
        if end_ori:
            end = o1 - 200.0 + np.sum(ang - 200.0)
            w = wrap(o2 - end)
            c = w / n
        legs = forward(t0, ang, dist, c)
        if first_known:
            start = z[0]
            if last_known:
                f = z[-1] - (start + np.sum(legs))
        else:
            start = z[-1] - np.sum(legs)
        fixed = distribute(legs, dist[: n - 1], f, method)
        pts = start + np.concatenate([[0], np.cumsum(fixed)])
        chord = z[-1] - z[0]
    elif end_ori:
        # walk back from the given last point: bearing of the leg into point i is T[i-1]
        T = np.zeros(n - 1)
        T[-1] = (o2 - ang[-1]) + 200.0
        for i in range(n - 2, 0, -1):
            T[i - 1] = T[i] - ang[i] + 200.0
        back = -leg(dist[: n - 1], T)[::-1]  # legs from the last point towards the first
        if last_known:
            start = z[-1]
            if first_known:
                f = z[0] - (start + np.sum(back))
        fixed = distribute(back, dist[: n - 1][::-1], f, method)
        rev = start + np.concatenate([[0], np.cumsum(fixed)])
        pts = rev[::-1]
        chord = z[0] - z[-1]
    else:
        legs = forward(0.0, ang, dist, 0.0)
        chord = z[-1] - z[0]
        legs = legs * (chord / np.sum(legs)) / abs(chord / np.sum(legs))
        f = (abs(chord) - abs(np.sum(legs))) * chord / abs(chord)
        fixed = distribute(legs, dist[: n - 1], f, method)
        pts = z[0] + np.concatenate([[0], np.cumsum(fixed)])
    S = abs(chord)
    fs = abs(f)
    fL = (f * chord.conjugate()).real / S if S >= 0.01 else 0.0
    fQ = (f.real * chord.imag - f.imag * chord.real) / S if S >= 0.01 else 0.0
    names = ["P%d" % k for k in range(n)]
    if ring:
        names[-1] = names[0]
    east_in = np.zeros(n)
    north_in = np.zeros(n)
    if first_known:
        east_in[0], north_in[0] = z[0].real, z[0].imag
    if last_known:
        east_in[-1], north_in[-1] = z[-1].real, z[-1].imag
    o1_out = o1 if start_ori else -999.999
    o2_out = o2 if end_ori else -999.999
    return " | ".join([
        "%s %d %d %.9f %.9f" % (name, method, n, o1_out, o2_out),
        " ".join(names),
        "%d %d" % (given_first, given_last),
        nums(east_in), nums(north_in),
        " ".join(str(v) for v in flags),
        nums(ang), nums(dist),
        nums(pts.real), nums(pts.imag),
        nums([w, f.real, f.imag, fs, fL, fQ]),
    ])


def gnss_case(name, n, ring, noise):
    z = true_traverse(n)
    if ring:
        z[-1] = z[0]
    h = 300 + np.cumsum(np.concatenate([[0], rng.uniform(-5, 5, n - 1)]))
    if ring:
        h[-1] = h[0]
    d = np.diff(z) + rng.normal(0, noise, n - 1) + 1j * rng.normal(0, noise, n - 1)
    dh = np.diff(h) + rng.normal(0, noise, n - 1)
    cum = np.concatenate([[0], np.cumsum(d)])
    chord = z[-1] - z[0]
    lam = np.sum(np.abs(d))
    if abs(chord) > 0.1:
        q = chord / cum[-1]  # similarity about the start: scale and rotation
        pts = z[0] + q * cum
        scale = abs(q)
    else:
        f = z[-1] - (z[0] + cum[-1])
        share = np.concatenate([[0], np.cumsum(np.abs(d))]) / lam
        pts = z[0] + cum + f * share
        scale = 1.0
    fh = h[-1] - (h[0] + np.sum(dh))
    hs = h[0] + np.concatenate([[0], np.cumsum(dh + fh * np.abs(d) / lam)])
    return " | ".join([
        "%s %d" % (name, n),
        nums([z[0].real, z[0].imag, h[0], z[-1].real, z[-1].imag, h[-1]]),
        nums(d.real), nums(d.imag), nums(dh),
        nums(pts.real), nums(pts.imag), nums(hs),
        "%.12f" % scale,
    ])


def orientation_case(name, k, outlier):
    station = complex(1000, 2000)
    zero = rng.uniform(0, 400)
    targets = station + rng.uniform(60, 600, k) * np.exp(1j * rng.uniform(0, 2 * np.pi, k))
    dist = np.abs(targets - station)
    sig = 0.0003 + 0.15 / dist
    t = np.array([bearing(p - station) for p in targets])
    r = (t - zero + rng.normal(0, 1, k) * sig) % 400.0
    keep = np.ones(k, bool)
    if outlier:
        r[1] = (r[1] + 0.1) % 400.0
        keep[1] = False
    v = wrap(t - r - zero) + zero  # bearing minus direction, next to zero
    p = 1 / sig**2
    mean = np.sum(p[keep] * v[keep]) / np.sum(p[keep])
    res = v[keep] - mean
    sigma = np.sqrt(np.sum(p[keep] * res**2) / (np.sum(p[keep]) * (keep.sum() - 1)))
    return " | ".join([
        "%s %d" % (name, k),
        nums([station.real, station.imag]),
        nums(targets.real), nums(targets.imag), nums(r),
        " ".join("1" if x else "0" for x in keep),
        nums([mean % 400.0, sigma]),
    ])


ver = "numpy %s" % np.__version__
head = "# Written by make-traverse-fixtures.py (/usr/bin/python3 make-traverse-fixtures.py; %s); " % ver
plane = [head + "case method n o1 o2 | names | given first last | east in | north in | flags | angles | distances"
         " | east out | north out | w fE fN fs fL fQ"]
ties = ["both", "startori", "endori", "none", "open", "endonly", "lastknown", "ring", "ring2"]
for tie in ties:
    for method in (0, 1):
        for n in (4, 7):
            plane.append(plane_case(tie, method, n, tie))
(HERE / "plane.txt").write_text("\n".join(plane) + "\n")

gnss = [head + "case n | start E N H end E N H | dE | dN | dH | east out | north out | height out | scale"]
for n in (3, 6):
    gnss.append(gnss_case("chain", n, False, 0.01))
    gnss.append(gnss_case("ring", n + 1, True, 0.01))
(HERE / "gnss.txt").write_text("\n".join(gnss) + "\n")

orient = [head + "case k | station E N | target E | target N | directions | kept | orientation sigma"]
for k in (3, 5, 8):
    orient.append(orientation_case("clean", k, False))
    orient.append(orientation_case("outlier", k + 1, True))
(HERE / "orientation.txt").write_text("\n".join(orient) + "\n")
