# Reference values of the plan transformation (numpy), written into KxPlanGeometryTest.cpp.
# Run: /usr/bin/python3 plan_geometry.py
import numpy as np

RHO = 63.66197723
cases = [  # x0, y0, width, height, rotation (gon), scale number, plan point (u, v), world point (x, y)
    (1000.0, 2000.0, 500.0, 300.0, 0.0, 250, (12.5, -3.25), (1100.0, 2050.0)),
    (4512345.678, 5432100.123, 120.0, 80.0, 50.0, 500, (30.0, 7.5), (4512400.0, 5432150.0)),
    (-250.0, 80.0, 60.0, 40.0, 100.0, 1000, (3.0, 2.0), (-260.0, 100.0)),
    (0.0, 0.0, 1000.0, 750.0, 250.0, 2500, (-4.0, 11.0), (-300.0, -120.0)),
    (322000.5, 5800000.25, 2000.0, 1500.0, 399.0, 5000, (17.0, 23.0), (322500.0, 5800700.0)),
]
for x0, y0, w, h, r, n, (u, v), (x, y) in cases:
    a = r / RHO
    s = 1.0 / n
    c, sn = np.cos(a), np.sin(a)
    M = np.array([[c, -sn], [sn, c]]) * 0.01 / s
    world = np.array([x0, y0]) + M @ np.array([u, v])
    plan = np.linalg.solve(M, np.array([x - x0, y - y0]))
    corners = [(x0, y0), (x0 - h * sn, y0 + h * c), (x0 + w * c - h * sn, y0 + w * sn + h * c), (x0 + w * c, y0 + w * sn)]
    params = [x0, y0, 100 * s * c, 100 * s * sn, -100 * s * sn, 100 * s * c, w * 100 * s, h * 100 * s]
    print("world %.12f %.12f plan %.12f %.12f" % (world[0], world[1], plan[0], plan[1]))
    print("corners " + " ".join("%.12f %.12f" % p for p in corners))
    print("params " + " ".join("%.15g" % p for p in params))
