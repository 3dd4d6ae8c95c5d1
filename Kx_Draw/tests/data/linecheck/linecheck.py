# Expected values of the line check and height tests: shapely's is_simple for the self-intersection table,
# numpy.interp by length along the line for the height interpolation. Run: /usr/bin/python3 linecheck.py > linecheck.out
import numpy as np
from shapely.geometry import LineString

lines = {
    "figure eight": [(0, 0), (2, 2), (2, 0), (0, 2), (0, 0)],
    "closed square": [(0, 0), (2, 0), (2, 2), (0, 2), (0, 0)],
    "open zigzag": [(0, 0), (1, 1), (2, 0), (3, 1)],
    "pentagram": [(0, 10), (5.878, -8.09), (-9.511, 3.09), (9.511, 3.09), (-5.878, -8.09), (0, 10)],
    "spiral back across": [(0, 0), (4, 0), (4, 4), (1, 4), (1, -1)],
    "open hook": [(0, 0), (0, 3), (3, 3), (3, 0)],
    "near miss": [(0, 0), (4, 0), (4, 2), (2, 2), (2, 0.001)],
}
for name, pts in lines.items():
    print(f"{name}: is_simple={LineString(pts).is_simple}")


def interp(xy, heights):
    xy = np.asarray(xy, float)
    st = np.concatenate([[0.0], np.cumsum(np.hypot(*np.diff(xy, axis=0).T))])
    known = [i for i, h in enumerate(heights) if h is not None]
    return np.interp(st, st[known], [heights[i] for i in known])


print("quarter:", ["%.3f" % v for v in interp([(0, 0), (1, 0), (4, 0)], [10, None, 20])])
print("corner:", ["%.3f" % v for v in interp([(0, 0), (3, 0), (3, 4)], [10, None, 20])])
print("gaps:", ["%.3f" % v for v in interp([(i, 0) for i in range(6)], [None, 10, None, None, 20, None])])
