"""Plan areas of the height steps of a triangulated model, by shapely: each triangle cut by the half-planes of its
own plane at the class heights; class 0 lies below the first height, class k between heights k - 1 and k, the last
class above the last height. One area (m²) a line, class by class.

Arguments: a file of triangles (x1 y1 z1 x2 y2 z2 x3 y3 z3 a line), then the ascending class heights."""
import sys

try:
    import numpy as np
    from shapely.geometry import Polygon
except ImportError as missing:
    sys.stderr.write(f"numpy or shapely is missing: {missing}")
    sys.exit(2)

FAR = 1e7


def half_plane(a, b, c, upper):
    """The polygon of a x + b y + c >= 0 (upper) or <= 0, FAR wide."""
    if not upper:
        a, b, c = -a, -b, -c
    norm = np.hypot(a, b)
    nx, ny = a / norm, b / norm
    px, py = -c * nx / norm, -c * ny / norm
    dx, dy = -ny, nx
    return Polygon([(px - FAR * dx, py - FAR * dy), (px + FAR * dx, py + FAR * dy),
                    (px + FAR * dx + FAR * nx, py + FAR * dy + FAR * ny),
                    (px - FAR * dx + FAR * nx, py - FAR * dy + FAR * ny)])


triangles = np.loadtxt(sys.argv[1], ndmin=2).reshape(-1, 3, 3)
levels = [float(level) for level in sys.argv[2:]]
areas = [0.0] * (len(levels) + 1)
for corners in triangles:
    # z = a x + b y + d over the triangle.
    a, b, d = np.linalg.solve(np.column_stack([corners[:, 0], corners[:, 1], np.ones(3)]), corners[:, 2])
    shape = Polygon(corners[:, :2])
    for k in range(len(levels) + 1):
        band = shape
        if k > 0:
            band = band.intersection(half_plane(a, b, d - levels[k - 1], True))
        if k < len(levels):
            band = band.intersection(half_plane(a, b, d - levels[k], False))
        areas[k] += band.area
for area in areas:
    print(f"{area:.17g}")
