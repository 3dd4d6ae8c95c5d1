#!/usr/bin/env python3
"""Pages of the point-list legend with numpy: the first argument is "top bottom" (the upper and lower edge of the
page's free rectangle, cm), each further argument "h n" (text height in cm, number of listed points). The box top
lies at top - 2h, rows lie 1.7h apart, row k (from 0) of a page at top - 2h - (k + 2) 1.7h; a page takes its rows as
long as a row lies not below the lower edge, so it breaks after the last row whose successor would lie below it.
Prints, one line per case, the number of pages: n over the rows a page takes, rounded up, and one page for no
points. Exits 2 without numpy."""
import sys

from kx_numpy import np


def main(arguments):
    top, bottom = (float(v) for v in arguments[0].split())
    for case in arguments[1:]:
        h, n = case.split()
        h, n = float(h), int(n)
        pitch = 1.7 * h
        rows = np.arange(0, 10000)
        fitting = int(np.count_nonzero(top - 2.0 * h - (rows + 2) * pitch >= bottom))
        print(max(1, int(np.ceil(n / fitting))))


if __name__ == "__main__":
    main(sys.argv[1:])
