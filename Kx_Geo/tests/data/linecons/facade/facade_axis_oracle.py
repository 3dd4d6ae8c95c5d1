# Reference values of the alignment facades (run: /usr/bin/python3 facade_axis_oracle.py > facade_axis_oracle.out).
# The alignment of straights (0, 0) - (0, 50) - (50, 0); its parallels right of its direction with shapely's
# parallel_offset (mitre joins); the ends lengthened along the end tangents by 500 m; the crossings of a segment with
# it as plan distances from the segment's start, listed in the order of the alignment (shapely's project).
import numpy as np
from shapely.geometry import LineString, Point

def extended(coords, ext):
    c = [np.array(p, float) for p in coords]
    a = c[0] - (c[1] - c[0]) / np.linalg.norm(c[1] - c[0]) * ext
    b = c[-1] + (c[-1] - c[-2]) / np.linalg.norm(c[-1] - c[-2]) * ext
    return LineString([tuple(a)] + [tuple(p) for p in c] + [tuple(b)])

def crossings(coords, offset, ext, seg):
    line = extended(coords, ext)
    if offset:
        line = line.parallel_offset(offset, "right", join_style=2)
    ray = LineString(seg)
    cut = ray.intersection(line)
    pts = [p for p in getattr(cut, "geoms", [cut]) if not p.is_empty]
    # parallel_offset to the right reverses the direction in shapely 1.8: order by the unreversed line
    ref = extended(coords, ext)
    pts.sort(key=lambda p: ref.project(p))
    return [Point(seg[0]).distance(p) for p in pts]

LAMBDA = [(0.0, 0.0), (0.0, 50.0), (50.0, 0.0)]
for offset, ext, seg in [(0.0, 500.0, [(100.0, 20.0), (-100.0, 20.0)]),
                         (3.0, 500.0, [(100.0, 20.0), (-100.0, 20.0)]),
                         (-2.0, 500.0, [(100.0, 20.0), (-100.0, 20.0)]),
                         (0.0, 500.0, [(-100.0, -100.0), (200.0, -100.0)]),
                         (0.0, 0.0, [(-100.0, -100.0), (200.0, -100.0)])]:
    d = crossings(LAMBDA, offset, ext, seg)
    print("cross offset=%.1f ext=%.0f seg=%s d=%s" % (offset, ext, seg, ["%.9f" % v for v in d]))

print("box offset=0.0 %s" % ["%.9f" % v for v in LineString(LAMBDA).bounds])
# a single straight from (2000, 5000) to (2060, 5080) at offset 5 (one element: no join)
print("box straight offset=5.0 %s" % ["%.9f" % v for v in
      LineString([(2000.0, 5000.0), (2060.0, 5080.0)]).parallel_offset(5.0, "right").bounds])
print("ticks", ["%.9f" % v for v in np.cumsum([0.0] + [np.hypot(b[0] - a[0], b[1] - a[1])
                                                        for a, b in zip(LAMBDA, LAMBDA[1:])])])

# Dropping onto the straight (100, 200) - (130, 200): shapely's project and distance (right of the direction east,
# that is south, positive).
line = LineString([(100.0, 200.0), (130.0, 200.0)])
for x, y in [(105.0, 199.2), (112.0, 200.4), (120.0, 205.0), (100.0, 200.0), (130.0, 200.0)]:
    p = Point(x, y)
    sign = 1.0 if y < 200.0 else -1.0
    print("drop %.1f %.1f s=%.6f o=%.6f" % (x, y, line.project(p), sign * line.distance(p)))

# Reduction into the observation horizon on the central meridian of UTM zone 32 (GRS 80): the point scale there is
# k = 0.999599999993 (pyproj get_factors, ../../obs/zenith-scale.txt), the earth radius of the reference system
# R = 6371000: a grid length s at the height H becomes s / k * (R + H) / R.
K, RE = 0.999599999993, 6371000.0
def horizon(s, h):
    return s / K * (RE + h) / RE
print("reduced station 12 at 400: %.9f" % horizon(12.0, 400.0))
print("reduced offset -1.5 at 401: %.9f" % -horizon(1.5, 401.0))
print("reduced station 29.995 at 400: %.9f" % horizon(29.995, 400.0))
print("reduced station 30 at 400: %.9f" % horizon(30.0, 400.0))
