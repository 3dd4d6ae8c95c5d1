#!/usr/bin/python3
"""Reference values of the cross section from surveyed points (best-fit method), written into
Kx_Dtm/tests/KxProfByPointsTest.cpp.

The best-fit line is the principal axis of the points (numpy SVD of the centred coordinates), directed from the
first point towards the last; its ends are the smallest and the largest projection. The ends are rounded to 3
decimals as the task shows them; the profile line then runs between the rounded ends, the auxiliary alignment
crosses it at half its length (d = L / 2) and every point gets offset = along - d and station = s - across
(across positive to the right of the line). STTOL is the largest |across|.

Run: /usr/bin/python3 fit_oracle.py (Debian python3-numpy 1.24)
"""
import numpy as np

# name, east, north, height
POINTS = [
    ("P1", 100.000, 200.000, 50.10),
    ("P2", 110.200, 205.100, 50.32),
    ("P3", 119.700, 209.600, 50.71),
    ("P4", 130.400, 215.300, 50.95),
    ("P5", 139.800, 219.700, 51.20),
    ("P6", 150.100, 225.200, 51.44),
]
STATION = 100.0
SHIFT = 0.25

xy = np.array([[p[1], p[2]] for p in POINTS])
centre = xy.mean(axis=0)
_, _, vt = np.linalg.svd(xy - centre)
u = vt[0]
if np.dot(xy[-1] - xy[0], u) < 0:
    u = -u
t = (xy - centre) @ u
start = centre + t.min() * u
end = centre + t.max() * u
print("fitted ends       %.9f %.9f  %.9f %.9f" % (start[0], start[1], end[0], end[1]))
start = np.round(start, 3)
end = np.round(end, 3)
print("rounded ends      %.3f %.3f  %.3f %.3f" % (start[0], start[1], end[0], end[1]))
length = np.linalg.norm(end - start)
d = round(length / 2.0, 3)
print("length %.9f  d %.3f" % (length, d))
e = (end - start) / length
right = np.array([e[1], -e[0]])
sttol = 0.0
for name, x, y, z in POINTS:
    rel = np.array([x, y]) - start
    along = rel @ e
    across = rel @ right
    sttol = max(sttol, abs(across))
    print("%s offset %.9f station %.9f height %.2f" % (name, along - d, STATION - across, z + SHIFT))
print("STTOL %.9f" % sttol)
