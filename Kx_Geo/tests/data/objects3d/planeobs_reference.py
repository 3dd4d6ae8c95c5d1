#!/usr/bin/python3
"""Expected values of the plane-and-sight-rays dialog's tests, from numpy.

    /usr/bin/python3 planeobs_reference.py

The station stands at STATION, oriented by its directions 385 gon to R1 due north and 85 gon to R2 due east, their
bearings in the suite's gon (63.66197723 per radian) and the orientation their mean, about 15 gon. Each
ray leaves the station point lifted by ih - th with the bearing 15 + Hz and the zenith angle z; the plane is moved
by SHIFT along its normal w and the ray meets it where O + a U + b V = S + t d, solved by numpy's linear solve. With
the correction, d and D the horizontal and the spatial distance from the station point to that first point,
z' = arccos(cos z + d^2 / (2 D R) (1 - k)) and the ray with z' is met again; RCORR = (z' - z) / (1 - k) and
KCORR = -RCORR k unless |1 - k| <= 0.01. Frames as in oracle.py.
"""
import numpy as np

from oracle import RHO, frame

STATION = np.array([1000.0, 2000.0, 250.0])
BEARINGS = [np.arctan2(dx, dy) * RHO % 400.0 for dx, dy in ((0.0, 300.0), (300.0, 0.0))]
ORIENTATION = ((BEARINGS[0] - 385.0) % 400.0 + (BEARINGS[1] - 85.0) % 400.0) / 2.0
RADIUS = 6371000.0
PLANE = ((1040.0, 2090.0, 252.0), 220.0, 85.0)
SHIFT = 0.25
# name, Hz, zenith, ih, th, k: the zenith targets of the test.
TARGETS = [
    ("Z1", 10.0, 98.0, 1.55, 1.80, 0.13),
    ("Z2", 20.0, 96.5, 1.60, 1.30, 0.13),
    ("Z3", 5.0, 101.0, 1.50, 1.50, 1.0),
]


def meet(start, bearing, zenith, origin, u, v):
    b, z = bearing / RHO, zenith / RHO
    d = np.array([np.sin(z) * np.sin(b), np.sin(z) * np.cos(b), np.cos(z)])
    a, c, t = np.linalg.solve(np.array([u, v, -d]).T, start - origin)
    return origin + a * u + c * v, a, c


def main():
    o, az, ze = PLANE
    u, v, w = frame(2, az, ze)
    origin = np.array(o) + SHIFT * w
    print("// orientation %.17g" % ORIENTATION)
    print("// plane shifted %.2f; name, east, north, height (plain), east, north, height, u, v (corrected)," % SHIFT)
    print("// zenith2, rcorr, kcorr, rise, hcorr, dist2d, dist3d")
    for name, hz, zenith, ih, th, k in TARGETS:
        start = STATION + np.array([0.0, 0.0, ih - th])
        bearing = ORIENTATION + hz
        first, _, _ = meet(start, bearing, zenith, origin, u, v)
        d = np.hypot(*(first - STATION)[:2])
        D = np.linalg.norm(first - STATION)
        corrected = np.arccos(np.cos(zenith / RHO) + d * d / (2.0 * D * RADIUS) * (1.0 - k)) * RHO
        final, a, c = meet(start, bearing, corrected, origin, u, v)
        rc = (corrected - zenith) / (1.0 - k) if abs(1.0 - k) > 0.01 else 0.0
        kc = -rc * k if abs(1.0 - k) > 0.01 else 0.0
        values = list(first) + list(final) + [a, c, corrected, rc, kc, first[2] - start[2], final[2] - first[2],
                                             np.hypot(*(final - STATION)[:2]), np.linalg.norm(final - STATION)]
        print('{"%s", %s},' % (name, ", ".join("%.17g" % x for x in values)))


if __name__ == "__main__":
    main()
