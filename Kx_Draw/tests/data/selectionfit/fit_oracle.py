# Expected values of the control-point fit tests (KxSelectionFitTest.cpp): the plane similarity
# east' = tx + a*east - b*north, north' = ty + b*east + a*north fitted to weighted pairs by numpy lstsq,
# and with a fixed scale by scipy least_squares over the rotation and shift. Run: /usr/bin/python3 fit_oracle.py
import numpy as np
from scipy.optimize import least_squares

def lstsq(ist, soll, w):
    rows, rhs = [], []
    for (x, y), (X, Y), wi in zip(ist, soll, w):
        s = np.sqrt(wi)
        rows += [[s * x, -s * y, s, 0], [s * y, s * x, 0, s]]
        rhs += [s * X, s * Y]
    (a, b, tx, ty), *_ = np.linalg.lstsq(np.array(rows), np.array(rhs), rcond=None)
    return a, b, tx, ty

def fixed(ist, soll, w, m):
    def residuals(p):
        t, tx, ty = p
        a, b = m * np.cos(t), m * np.sin(t)
        out = []
        for (x, y), (X, Y), wi in zip(ist, soll, w):
            s = np.sqrt(wi)
            out += [s * (tx + a * x - b * y - X), s * (ty + b * x + a * y - Y)]
        return out
    a0, b0, tx0, ty0 = lstsq(ist, soll, w)
    t, tx, ty = least_squares(residuals, [np.arctan2(b0, a0), tx0, ty0], xtol=1e-15, ftol=1e-15, gtol=1e-15).x
    return m * np.cos(t), m * np.sin(t), tx, ty

def report(name, ist, soll, w, p):
    a, b, tx, ty = p
    print(name, "scale %.9f rotation %.9f tx %.9f ty %.9f" % (np.hypot(a, b), np.degrees(np.arctan2(b, a)) % 360, tx, ty))
    for (x, y), (X, Y) in zip(ist, soll):
        print("   residual %.9f %.9f" % (X - (tx + a * x - b * y), Y - (ty + b * x + a * y)))

quarter = ([(0, 0), (10, 0)], [(100, 100), (100, 110)], [1, 1])
report("quarter", *quarter, lstsq(*quarter))
survey = ([(0, 0), (40, 0), (40, 30), (0, 30)],
          [(1000.02, 2000.01), (1034.65, 2019.99), (1019.63, 2046.00), (984.99, 2025.97)], [1, 1, 1, 0])
report("survey", *survey, lstsq(*survey))
report("survey-fixed", *survey, fixed(*survey, 2.0))
