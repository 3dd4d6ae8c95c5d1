# The starts and ends of the roundings of the pavement book in road.6, from the circle of the rounding radius that
# touches the two runs of the lane's quantity over the station (width in m; crossfall as the height difference
# crossfall / 100 x width): the circle's centre lies on the bisector of the runs, its feet on the runs are the
# rounding's start and end.
import numpy as np


def rounding(p0, p1, p2, radius):
    p0, p1, p2 = (np.array(p, dtype=float) for p in (p0, p1, p2))
    d1 = (p1 - p0) / np.linalg.norm(p1 - p0)
    d2 = (p2 - p1) / np.linalg.norm(p2 - p1)
    bisector = d2 - d1
    bisector /= np.linalg.norm(bisector)
    half = np.arccos(np.clip(np.dot(-d1, d2), -1.0, 1.0)) / 2.0
    centre = p1 + bisector * radius / np.sin(half)
    feet = [p1 + np.dot(centre - p1, d) * d for d in (d1, d2)]
    return feet[0][0], feet[1][0]


width = rounding((0.0, 3.5), (100.0, 5.5), (200.0, 5.5), 200.0)
q = lambda crossfall: crossfall / 100.0 * 3.25
crossfall = rounding((20.0, q(-2.5)), (60.0, q(-2.5)), (90.0, q(2.5)), 1000.0)
print("width rounding R1 at 100: %.9f %.9f" % width)
print("crossfall rounding L1 at 60: %.9f %.9f" % crossfall)
