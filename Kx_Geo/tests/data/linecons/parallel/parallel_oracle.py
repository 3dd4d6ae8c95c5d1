#!/usr/bin/python3
# Reference values of the parallel lines (KxParallelBuilderTest, KxParallelLineDialogTest): the parallels of
# straight-segment polylines at +-d with mitre joins (shapely's parallel_offset, join style 2 = mitre; a positive
# distance of the tests lies right of the line's direction, shapely takes the side as a word), and the parallels of
# a closed ring (shapely's buffer of its polygon with mitre joins: the ring runs counter-clockwise, so right is
# outside). Run: /usr/bin/python3 parallel_oracle.py > parallel_oracle.out
# Output: per case a line "case NAME DIST N" followed by N lines "x y" of the expected vertices in line order.
import numpy as np
from shapely.geometry import LineString, Polygon

rng = np.random.default_rng(20261231)


def random_line(n):
    """n vertices with legs of 20 to 60 m and turns of at most 60 degrees either way, starting near (1000, 2000)."""
    pts = [np.array([1000.0, 2000.0]) + rng.uniform(-50, 50, 2)]
    heading = rng.uniform(0, 2 * np.pi)
    for _ in range(n - 1):
        length = rng.uniform(20, 60)
        pts.append(pts[-1] + length * np.array([np.sin(heading), np.cos(heading)]))
        heading += np.radians(rng.uniform(-60, 60))
    return [tuple(p) for p in pts]


def emit(name, source, dist, coords):
    print("source %s %d" % (name, len(source)))
    for x, y in source:
        print("%.10f %.10f" % (x, y))
    print("case %s %.3f %d" % (name, dist, len(coords)))
    for x, y in coords:
        print("%.10f %.10f" % (x, y))


for k, n in enumerate((3, 5, 7)):
    line = random_line(n)
    for dist in (2.5, -2.5):
        side = "right" if dist > 0 else "left"
        off = line_offset = LineString(line).parallel_offset(abs(dist), side, join_style=2, mitre_limit=10.0)
        coords = list(off.coords)
        # shapely 1.8 keeps the direction on both sides; the check below fails loudly if a version reverses one.
        assert np.hypot(coords[0][0] - line[0][0], coords[0][1] - line[0][1]) < abs(dist) + 1e-9
        emit("R%d" % k, line, dist, coords)

ring = [(0.0, 0.0), (40.0, 0.0), (40.0, 30.0), (0.0, 30.0)]
for dist in (2.0, -2.0):
    exterior = list(Polygon(ring).buffer(dist, join_style=2, mitre_limit=10.0).exterior.coords)[:-1]
    emit("RING", ring, dist, exterior)
