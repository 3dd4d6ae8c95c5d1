#!/usr/bin/python3
# Writes orientation.txt: station orientations and free-station fits solved with numpy.linalg.lstsq.
# Run in this folder: /usr/bin/python3 make-orientation-fixtures.py
# Lines:
#   O east north | per target: east north direction sigma | orientation sigmaOfMean
#     orientation = weighted least squares of bearing - direction (weights 1/sigma^2), the bearings from the
#     coordinates with the suite's 63.66197723 gon per radian; sigma of the mean from the
#     residuals: sqrt(v'Pv / (n - 1) / sum(P))
#   F | per target: east north E Hz | stationEast stationNorth orientation [dropped target or -1]
#     plane similarity X = tx + a x + b y, Y = ty - b x + a y from local (E sin Hz, E cos Hz), lstsq on all
#     targets but the dropped one (a target displaced by 0.5 m that the residual limit of 0.1 m removes)
import numpy as np

rng = np.random.default_rng(63204)
RHO = 200.0 / np.pi
GON = 63.66197723  # gon per radian of the suite's bearings (KxPoint::BearingTo)


def bearing(dx, dy):
    return np.mod(np.arctan2(dx, dy) * GON, 400.0)


def orientation_case(n, orient):
    sx, sy = np.round(rng.uniform(1000, 5000, 2), 4)
    tx = sx + rng.uniform(-300, 300, n)
    ty = sy + rng.uniform(-300, 300, n)
    sig = rng.uniform(0.0005, 0.002, n)
    hz = np.mod(bearing(tx - sx, ty - sy) - orient + rng.normal(0, 1, n) * sig, 400.0)
    hz = np.round(hz, 6)
    sig = np.round(sig, 6)
    tx, ty = np.round(tx, 4), np.round(ty, 4)
    b = bearing(tx - sx, ty - sy) - hz
    b = b - 400.0 * np.round((b - b[0]) / 400.0)
    w = np.sqrt(1.0 / sig**2)
    x, *_ = np.linalg.lstsq(w[:, None], w * b, rcond=None)
    v = b - x[0]
    P = 1.0 / sig**2
    s = np.sqrt((P * v * v).sum() / (n - 1) / P.sum())
    targets = " ".join("%.4f %.4f %.6f %.6f" % t for t in zip(tx, ty, hz, sig))
    return "O %.4f %.4f | %s | %.10f %.10f\n" % (sx, sy, targets, np.mod(x[0], 400.0), s)


def free_case(n, orient, drop):
    sx, sy = np.round(rng.uniform(1000, 5000, 2), 4)
    tx = np.round(sx + rng.uniform(-300, 300, n), 4)
    ty = np.round(sy + rng.uniform(-300, 300, n), 4)
    e = np.round(np.hypot(tx - sx, ty - sy) + rng.normal(0, 0.003, n), 4)
    hz = np.round(np.mod(bearing(tx - sx, ty - sy) - orient + rng.normal(0, 0.0008, n), 400.0), 6)
    if drop >= 0:
        tx[drop] += 0.5
    keep = np.arange(n) != drop
    lx = e * np.sin(hz / RHO)
    ly = e * np.cos(hz / RHO)
    rows, rhs = [], []
    for i in np.nonzero(keep)[0]:
        rows.append([1, 0, lx[i], ly[i]]); rhs.append(tx[i])
        rows.append([0, 1, ly[i], -lx[i]]); rhs.append(ty[i])
    p, *_ = np.linalg.lstsq(np.array(rows, float), np.array(rhs), rcond=None)
    rot = np.mod(np.arctan2(p[3], p[2]) * RHO, 400.0)
    targets = " ".join("%.4f %.4f %.4f %.6f" % t for t in zip(tx, ty, e, hz))
    return "F | %s | %.6f %.6f %.8f %d\n" % (targets, p[0], p[1], rot, drop)


with open("orientation.txt", "w") as out:
    out.write("# numpy.linalg.lstsq; see make-orientation-fixtures.py for the layout\n")
    for n, orient in ((3, 37.25), (5, 399.9991), (8, 212.5)):
        out.write(orientation_case(n, orient))
    for n, orient, drop in ((2, 123.4567, -1), (4, 0.0004, -1), (6, 305.5, -1), (6, 77.7, 2)):
        out.write(free_case(n, orient, drop))
