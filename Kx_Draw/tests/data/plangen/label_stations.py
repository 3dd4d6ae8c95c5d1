"""Arc lengths of labels along a polyline, by numpy: for each label point the distance along the polyline to its
foot on the nearest segment, and that segment's direction (degrees, counter-clockwise from east); "station angle"
a label.

Arguments: the polyline "x1,y1;x2,y2;...", then the label points "x,y"."""
import sys

try:
    import numpy as np
except ImportError as missing:
    sys.stderr.write(f"numpy is missing: {missing}")
    sys.exit(2)

line = np.array([[float(v) for v in pair.split(",")] for pair in sys.argv[1].split(";")])
starts, steps = line[:-1], np.diff(line, axis=0)
lengths = np.hypot(steps[:, 0], steps[:, 1])
before = np.concatenate([[0.0], np.cumsum(lengths)[:-1]])
for argument in sys.argv[2:]:
    point = np.array([float(v) for v in argument.split(",")])
    t = np.clip(np.einsum("ij,ij->i", point - starts, steps) / lengths ** 2, 0.0, 1.0)
    distance = np.hypot(*(starts + t[:, None] * steps - point).T)
    k = int(np.argmin(distance))
    angle = np.degrees(np.arctan2(steps[k, 1], steps[k, 0]))
    print(f"{before[k] + t[k] * lengths[k]:.17g} {angle:.17g}")
