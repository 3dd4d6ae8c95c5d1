#!/usr/bin/python3
"""Oracle of the built-in geoid model: evaluates a spherical-harmonic series with scipy's associated Legendre
functions, fully normalised here, and Bruns' formula with Somigliana's normal gravity; one line per point.

    model_oracle.py COEFFICIENTS LON LAT [LON LAT ...]

COEFFICIENTS is a text file of lines "n m C S" (fully normalised, even zonals reduced by the normal field). The
geographic latitude is used as the argument sin(phi) of the Legendre functions, the radius is that of the point on
the WGS 84 ellipsoid.
"""
import math
import sys

try:
    import numpy as np
    from scipy.special import lpmv
except ImportError as e:
    sys.stderr.write('numpy/scipy missing: %s' % e)
    sys.exit(2)

RHO = 57.2957795
E2 = 0.0066943799901378
A = 6378137.0
GM = 3.986005e14
GAMMA_E = 9.7803267714
K = 0.0019318513864


def normalised_legendre(n, m, t):
    # scipy includes the Condon-Shortley phase (-1)^m; the geodetic functions do not.
    norm = math.sqrt((1.0 if m == 0 else 2.0) * (2 * n + 1) * math.factorial(n - m) / math.factorial(n + m))
    return (-1) ** m * norm * lpmv(m, n, t)


def undulation(coefficients, lon, lat):
    t = math.sin(math.radians(lat)) if abs(lat) != 90.0 else math.copysign(1.0, lat)
    lam = lon / RHO
    w = math.sqrt(1.0 - E2 * t * t)
    r = A * w
    total = 0.0
    for n, m, c, s in coefficients:
        total += (A / r) ** n * (c * math.cos(m * lam) + s * math.sin(m * lam)) * normalised_legendre(n, m, t)
    gamma = GAMMA_E * (1.0 + K * t * t) / w
    return GM / r * total / gamma


def main():
    coefficients = []
    for line in open(sys.argv[1]):
        parts = line.split()
        if parts:
            coefficients.append((int(parts[0]), int(parts[1]), float(parts[2]), float(parts[3])))
    values = [float(x) for x in sys.argv[2:]]
    for lon, lat in zip(values[0::2], values[1::2]):
        print('%.9f' % undulation(coefficients, lon, lat))


main()
