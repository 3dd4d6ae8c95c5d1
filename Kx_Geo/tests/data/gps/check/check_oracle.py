# The misclosures of the check's baselines against the network positions, from numpy: the network places P2, P3
# and P4 by the exact baselines from P1, so that every point sits at its PROJ position of check_points.txt; each
# measured vector is the true difference plus the error below. Misclosure M = (Q - P) - V; its east, north and up
# components are the topocentric rotation at P with lambda = atan2(Y, X) and phi the geodetic latitude of P on
# the WGS 84 ellipsoid.
# Run: /usr/bin/python3 check_oracle.py > check_oracle.txt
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

points = {}
for line in open("check_points.txt"):
    if line.startswith("#"):
        continue
    name, e, n, h, x, y, z = line.split()
    points[name] = np.array([float(x), float(y), float(z)])

baselines = [  # from, to, error added to the true vector (m), sigma of each component (m)
    ("P1", "P2", (0.0, 0.0, 0.0), 0.003),
    ("P1", "P3", (0.0, 0.0, 0.0), 0.003),
    ("P1", "P4", (0.0, 0.0, 0.0), 0.003),
    ("P2", "P3", (0.012, -0.008, 0.020), 0.0001),
    ("P2", "P4", (0.3, 0.2, -0.1), 0.0),
    ("P3", "P4", (0.001, 0.0, 0.0), 0.004),
]


def remark(m, sigma):
    if m <= 100 * sigma:
        return "-"
    return "??" + ("?" if m > 250 * sigma else "") + ("?" if m > 500 * sigma else "")


print("# from to  MX MY MZ  east north up  remark3D remarkHz remarkVt")
for f, t, error, s in baselines:
    P, Q = points[f], points[t]
    V = Q - P + np.array(error)
    M = (Q - P) - V
    lam = np.arctan2(P[1], P[0])
    phi = geodetic_latitude(P)
    R = np.array([[-np.sin(lam), np.cos(lam), 0.0],
                  [-np.sin(phi) * np.cos(lam), -np.sin(phi) * np.sin(lam), np.cos(phi)],
                  [np.cos(phi) * np.cos(lam), np.cos(phi) * np.sin(lam), np.sin(phi)]])
    enu = R @ M
    sigma = np.sqrt(3 * s * s)
    print(f, t, " ".join("%.6f" % v for v in M), " ", " ".join("%.6f" % v for v in enu), " ",
          remark(np.linalg.norm(M), sigma), remark(np.hypot(enu[0], enu[1]), sigma), remark(abs(enu[2]), sigma))
