#!/usr/bin/python3
# Golden set-up list of GNSS baselines (setup_list.txt): the points A, B, C of g2_wgsnet_points.txt
# (cs2cs -f %.5f EPSG:25832 EPSG:4936), observed vectors = the cs2cs differences plus the offsets below, rule mode 1
# with 1 mm constant (each sigma 0.001 m). The local frame of the difference rotates at the from point with
# longitude atan2(Y, X) and the geodetic latitude on the WGS 84 ellipsoid (its normal through the point).
# The list shows each template line from its second character on.
# Run: /usr/bin/python3 setup_list.py | sed "s/ *$//" > setup_list.txt
import numpy as np


def geodetic_latitude(P):
    """The latitude (radians) of the WGS 84 ellipsoid's normal through the cartesian position P (m), by fixed-point
    iteration on the height (Heiskanen-Moritz 5-30), far below 1e-12 after ten rounds near the surface."""
    a, f = 6378137.0, 1 / 298.257223563
    e2 = f * (2 - f)
    p = np.hypot(P[0], P[1])
    phi = np.arctan2(P[2], p * (1 - e2))
    for _ in range(10):
        n = a / np.sqrt(1 - e2 * np.sin(phi) ** 2)
        h = p / np.cos(phi) - n
        phi = np.arctan2(P[2], p * (1 - e2 * n / (n + h)))
    return phi

P = {"A": (3933923.17110, 623072.21973, 4965057.76637),
     "B": (3932614.31223, 625240.82906, 4965843.04979),
     "C": (3934204.90765, 627269.92508, 4964304.88386)}
# In the order of the network numbers (A 3, B 1, C 2): C->B, A->B, A->C.
rows = [("C", "B", (0.03, -0.04, 0.2)), ("A", "B", (0.006, -0.008, 0.007)), ("A", "C", (0.012, 0.016, -0.015))]
RULE = "1.000 mm konstant"
HOW = "The std.dev. is calculated as the sqrt of the sum of squares of the components"
sigma = np.array([0.001, 0.001, 0.001])
total = np.sqrt((sigma ** 2).sum())


def num(v, width, dec):
    return f"{v:{width}.{dec}f}"


print("  GNSS-Basislinien im Netz (WGS 84)")
print("  Standardabweichung: " + RULE)
print("  " + HOW)
print("  Von               Nach                                dX [m]         dY [m]         dZ [m]     sX [m]     sY [m]     sZ [m]      s [m]")
for a, b, off in rows:
    pa, pb = np.array(P[a]), np.array(P[b])
    calc = pb - pa
    obs = calc + np.array(off)
    diff = calc - obs
    lam = np.arctan2(pa[1], pa[0])
    phi = geodetic_latitude(pa)
    sl, cl, sp, cp = np.sin(lam), np.cos(lam), np.sin(phi), np.cos(phi)
    rot = np.array([[-sl, cl, 0], [-sp * cl, -sp * sl, cp], [cp * cl, cp * sl, sp]])
    enu = rot @ diff
    d = np.linalg.norm(diff)
    warn = "??" if d >= 20 * total else "?" if d >= 10 * total else ""
    nums = "  ".join(num(v, 13, 4) for v in obs)
    sigs = "  ".join(num(v, 9, 5) for v in list(sigma) + [total])
    print(f"  {a:<16}  {b:<16}  gemessen   {nums}  {sigs}")
    print(f"  {'':16}  {'':16}  berechnet  " + "  ".join(num(v, 13, 4) for v in calc))
    print(f"  {'':16}  {'':16}  Diff.      " + "  ".join(num(v, 13, 4) for v in diff)
          + f"  Lage {num(np.hypot(enu[0], enu[1]), 8, 4)}  Höhe {num(enu[2], 8, 4)}  3D {num(d, 8, 4)}  {warn}")
