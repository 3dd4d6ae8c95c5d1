"""Summed lengths over a terrain model's line table, by numpy: the visible lines with the outer-border bit, then
the other visible lines (hidden: bits 0x30); each as "length count".

Argument: a file of the table's lines, "x1 y1 x2 y2 info" a line."""
import sys

try:
    import numpy as np
except ImportError as missing:
    sys.stderr.write(f"numpy is missing: {missing}")
    sys.exit(2)

rows = np.loadtxt(sys.argv[1], ndmin=2)
info = rows[:, 4].astype(np.int64)
lengths = np.hypot(rows[:, 2] - rows[:, 0], rows[:, 3] - rows[:, 1])
visible = (info & 0x30) == 0
border = visible & ((info & 0x08) != 0)
for kind in (border, visible & ~border):
    print(f"{lengths[kind].sum():.17g} {np.count_nonzero(kind)}")
