#!/usr/bin/env python3
# Writes hatch_rows.txt: hatch-line rows of the pattern editor's table (cells separated by "|") and the numbers a
# reader of the published PAT line format takes from the line the row stands for.
#
#   python3 hatch_rows.py > hatch_rows.txt
#
# A row stands for the line of its non-empty cells joined by ","; a PAT line is
# "angle, x-origin, y-origin, delta-x, delta-y [, dash-1, ... dash-n]" (angle in degrees, a positive dash a stroke,
# a negative one a gap, 0 a dot). Output per row: the row, a tab, then angle, x, y, dx, dy and the dashes with repr().
ROWS = [
    ["45", "0", "0", "0", "0.25"],
    ["0", "0", "0.125", "0.3", "0.5", "0.2", "-0.1", "0", "-0.1"],
    ["90", "1", "2", "0", "1", "0.5", "", "-0.5"],
    ["135", "0", "0", "0.5", "0.5", "0.1", "-0.1", "0.2", "-0.2", "0.3", "-0.3"],
    ["30", "-1.5", "2", "0", "-0.75"],
]


def read_pat_line(line):
    values = [float(v) for v in line.split(",")]
    angle, x, y, dx, dy = values[:5]
    dashes = values[5:]
    assert len(dashes) <= 6 and dy != 0.0
    return [angle, x, y, dx, dy] + dashes


for cells in ROWS:
    line = ",".join(c for c in cells if c.strip())
    print("|".join(cells) + "\t" + " ".join(repr(v) for v in read_pat_line(line)))
