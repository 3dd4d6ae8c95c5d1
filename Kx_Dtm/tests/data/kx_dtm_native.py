# Shared by the fixture scripts of these folders: Delaunay triangles (scipy, qhull) of points written as a native
# terrain-model file (tag "DTM+", points named 1, 2, ... with x, y, z; rows of first point, second point, the third
# points on either side, information word 0).
import struct

from scipy.spatial import Delaunay


def write_delaunay_model(path, xy, z):
    """Triangulates the points (sorted by x, then y) and writes the model file; returns the triangulation."""
    tri = Delaunay(xy)
    sides = {}
    for a, b, c in tri.simplices:
        for p, q, r in ((a, b, c), (b, c, a), (c, a, b)):
            key = (min(p, q) + 1, max(p, q) + 1)
            sides.setdefault(key, []).append(r + 1)
    rows = [(a, b, (t + [0, 0])[0], (t + [0, 0])[1], 0) for (a, b), t in sorted(sides.items())]
    out = b"DTM+" + b" " * 24 + struct.pack("<ii", len(xy), len(rows))
    for k, ((x, y), h) in enumerate(zip(xy, z)):
        out += str(k + 1).encode("ascii").ljust(16, b"\0") + struct.pack("<ddd", x, y, h)
    for row in rows:
        out += struct.pack("<iiiii", *row)
    path.write_bytes(out)
    return tri
