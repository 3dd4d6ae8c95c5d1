#!/usr/bin/env python3
"""A colour scheme's levels fitted onto a terrain model's range with numpy: the first argument is "min max" (the
model's lowest and highest elevation), each further argument a level of the scheme in file order. Prints, one line
per level, the level moved linearly so that the scheme's first level lies on min and its last on max:
min + (max - min) * (x - first) / (last - first). Exits 2 without numpy."""
import sys

from kx_numpy import np


def main(arguments):
    low, high = (float(v) for v in arguments[0].split())
    levels = np.array([float(v) for v in arguments[1:]], dtype=np.float64)
    fitted = low + (high - low) * (levels - levels[0]) / (levels[-1] - levels[0])
    for level in fitted:
        print("%.17g" % level)


if __name__ == "__main__":
    main(sys.argv[1:])
