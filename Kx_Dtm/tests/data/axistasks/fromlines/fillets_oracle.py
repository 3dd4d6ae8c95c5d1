#!/usr/bin/env python3
"""Expected values of the alignments-from-polylines tests (KxLinesToAxesTest.cpp).

The polyline A(0,0,100) B(100,0,104) C(100,80,100) D(180,140,102) (x east, y north, z height) is rounded at B and
C by circular fillets of radius R = 30 m: for a vertex V with the unit directions u1 in and u2 out and the turn
theta between them, the tangent length is T = R tan(theta/2), the fillet runs from V - T u1 to V + T u2 with the
length R theta. The stations of the vertices are those of the fillets' middles. The largest horizontal radius
rounds no leg by more than two thirds of its length: min over legs of 2/3 L / (tan(theta_in/2) + tan(theta_out/2)).
The largest vertical radius does the same with the slopes' angles in the height profile over the plane chords.

    python3 fillets_oracle.py
"""
import numpy as np

P = np.array([[0.0, 0.0, 100.0], [100.0, 0.0, 104.0], [100.0, 80.0, 100.0], [180.0, 140.0, 102.0]])
R = 30.0
xy = P[:, :2]
legs = np.diff(xy, axis=0)
lengths = np.linalg.norm(legs, axis=1)
units = legs / lengths[:, None]


def turn(u1, u2):
    return np.arctan2(u1[0] * u2[1] - u1[1] * u2[0], u1 @ u2)  # signed, left positive


thetas = [turn(units[k - 1], units[k]) for k in (1, 2)]
station = 0.0
previous = xy[0]
print("fillets (start x y, end x y, length, station of the middle):")
for k, theta in zip((1, 2), thetas):
    T = R * np.tan(abs(theta) / 2.0)
    start = xy[k] - T * units[k - 1]
    end = xy[k] + T * units[k]
    station += np.linalg.norm(start - previous)
    arc = R * abs(theta)
    print(f"  {start[0]:.9f} {start[1]:.9f}  {end[0]:.9f} {end[1]:.9f}  {arc:.9f}  {station + arc / 2:.9f}")
    station += arc
    previous = end
station += np.linalg.norm(xy[-1] - previous)
print(f"total length {station:.9f}")

tans = [0.0] + [np.tan(abs(t) / 2.0) for t in thetas] + [0.0]
hz = min(2.0 / 3.0 * lengths[k] / (tans[k] + tans[k + 1]) for k in range(3))
print(f"largest horizontal radius {hz:.9f}")

slopes = np.arctan2(np.diff(P[:, 2]), lengths)
vt_tans = [0.0] + [np.tan(abs(slopes[k] - slopes[k - 1]) / 2.0) for k in (1, 2)] + [0.0]
vt = min(2.0 / 3.0 * lengths[k] / (vt_tans[k] + vt_tans[k + 1]) for k in range(3))
print(f"largest vertical radius {vt:.9f}")
