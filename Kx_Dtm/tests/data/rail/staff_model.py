#!/usr/bin/python3
"""Forward model of a track measuring staff, the oracle of the rail profile tests.

The staff lies on the two rail ends E1 (contact side) and E2 (counter side), L_true apart in space, its line rising
by the angle beta from E1 to E2 (cant alpha = -beta), bearing theta from E1 to E2. The end prisms stand
perpendicular to the staff at the heights r and t; the middle prism at the height m above the middle of the staff,
e to the right of the staff's line (along the track), shifted by the deviations ds (along the staff), de (to the
right) and dz (up). Expected values come from the geometry itself:
  bearing = theta, cant = -beta, superelevation = D sin(alpha),
  height of the axis point: reference 0 the lower rail carried outward to D/2 from the middle along the staff,
  1 the higher rail likewise, 2 the mean of both rail ends,
  position: the horizontal middle of E1 E2 without a middle prism, else the foot of the middle prism on E1 E2,
  deviations: lateral1 = L cos(beta) / 2 - s, lateral2 = -lateral1 (s the foot's distance from E1),
  longitudinal = e - offset = -de, height difference = m (1 - cos beta) - dz.

Run: /usr/bin/python3 staff_model.py > staff_model.out (the table pasted into KxRailProfileTest.cpp).
"""
import numpy as np

GON = 200.0 / np.pi

# name, theta (gon), beta (rad), L, r, t, m, e (mm), D (mm), reference, axis (0 none, 3 position, 7 with height),
# ds, de, dz (m), E1 (x, y, z)
CASES = [
    ("level", 50.0, 0.0, 1436.0, 160.0, 160.0, 160.0, 0.0, 1500.0, 2, 0, 0, 0, 0, (1000.0, 2000.0, 100.0)),
    ("contactHigherLower", 120.0, -0.08, 1436.0, 160.0, 160.0, 160.0, 0.0, 1500.0, 0, 0, 0, 0, 0,
     (5000.0, 1200.0, 50.0)),
    ("unequalPrismsHigher", 310.0, -0.06, 1436.0, 150.0, 170.0, 160.0, 0.0, 1800.0, 1, 0, 0, 0, 0,
     (-300.0, 4400.0, 250.0)),
    ("axisWithHeight", 75.0, -0.1, 1436.0, 160.0, 160.0, 160.0, 25.0, 1500.0, 2, 7, 0.004, -0.003, 0.002,
     (700.0, 800.0, 90.0)),
    ("axisPositionOnly", 250.0, -0.04, 1436.0, 165.0, 155.0, 170.0, 30.0, 2400.0, 0, 3, -0.002, 0.005, 0,
     (12.0, 34.0, 5.0)),
    ("counterHigherSwaps", 390.0, 0.05, 1436.0, 160.0, 160.0, 160.0, 0.0, 1500.0, 0, 0, 0, 0, 0,
     (2500.0, 2500.0, 10.0)),
]


def model(case):
    (name, theta_gon, beta, L, r, t, m, e, D, ref, axis, ds, de, dz, e1) = case
    theta = theta_gon / GON
    L, r, t, m, e = (v / 1000.0 for v in (L, r, t, m, e))
    uh = np.array([np.sin(theta), np.cos(theta), 0.0])
    w = np.array([np.cos(theta), -np.sin(theta), 0.0])
    up = np.array([0.0, 0.0, 1.0])
    staff = np.cos(beta) * uh + np.sin(beta) * up
    normal = -np.sin(beta) * uh + np.cos(beta) * up
    E1 = np.array(e1)
    E2 = E1 + L * staff
    P1 = E1 + r * normal
    P2 = E2 + t * normal
    mid = (E1 + E2) / 2.0
    P0 = mid + m * normal + (e + de) * w + ds * uh + dz * up
    lower, higher = min(E1[2], E2[2]), max(E1[2], E2[2])
    half = D / 2000.0 * abs(np.sin(beta))
    height = [mid[2] - half, mid[2] + half, (E1[2] + E2[2]) / 2.0][ref]
    H = L * np.cos(beta)
    if axis:
        s = float(np.dot(P0 - E1, uh))
        foot = E1 + s * uh
        lat1 = L * np.cos(beta) / 2.0 - s
        res = dict(east=foot[0], north=foot[1], lat1=lat1, lat2=-lat1, hdiff=(m * (1 - np.cos(beta)) - dz) if axis == 7
                   else 0.0, xdiff=-de, len1=s / np.cos(beta), len2=(H - s) / np.cos(beta))
    else:
        res = dict(east=mid[0], north=mid[1], lat1=0.0, lat2=0.0, hdiff=0.0, xdiff=0.0, len1=L, len2=0.0)
    res.update(height=height, bearing=theta_gon, cant=-beta * GON, superelevation=D * np.sin(-beta),
               swapped=int(E2[2] > E1[2] + 1e-5))
    return P1, P2, P0, res


def g(v):
    return "%.17g" % v


for case in CASES:
    P1, P2, P0, res = model(case)
    (name, _, _, L, r, t, m, e, D, ref, axis) = case[:11]
    print("    {\"%s\", {%s, %s, %s, %s, %s}, %s, %d, %d," % (name, g(L), g(r), g(t), g(m), g(e), g(D), ref, axis))
    print("     {%s}, {%s}, {%s}," % tuple(", ".join(g(v) for v in P) for P in (P1, P2, P0)))
    print("     {%s}, %d}," % (", ".join(g(res[k]) for k in ("east", "north", "height", "bearing", "cant",
                                                          "superelevation", "lat1", "lat2", "hdiff", "xdiff",
                                                          "len1", "len2")), res["swapped"]))
