"""Reference of the single contour label's place: for each polyline the window the search picks, "m far" (point
indices) or "none". Windows start at points 1 ... n - 4; the far point goes on from m + 2 until the chord from m
is at least the label length long or the polyline ends; among windows whose chord is longer than the label the
one whose inner points deviate least from its chord (largest perpendicular distance) wins, the first on a tie.

Arguments: per polyline "length:x1,y1;x2,y2;..."."""
import math
import sys


def deviation(points, m, far):
    (ax, ay), (bx, by) = points[m], points[far]
    chord = math.hypot(bx - ax, by - ay)
    return max((abs((x - ax) * (by - ay) - (y - ay) * (bx - ax)) / chord for x, y in points[m + 1:far]),
               default=0.0)


def window(points, length):
    best = None
    for m in range(1, len(points) - 3):
        far = m + 2
        while far < len(points) - 1 and math.dist(points[far], points[m]) < length:
            far += 1
        if math.dist(points[far], points[m]) <= length:
            continue
        d = deviation(points, m, far)
        if best is None or d < best[0]:
            best = (d, m, far)
    return best


for argument in sys.argv[1:]:
    length, coordinates = argument.split(":")
    points = [tuple(float(v) for v in pair.split(",")) for pair in coordinates.split(";")]
    best = window(points, float(length))
    print("none" if best is None else f"{best[1]} {best[2]}")
