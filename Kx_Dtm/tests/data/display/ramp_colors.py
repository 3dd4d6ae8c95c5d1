#!/usr/bin/env python3
"""Colours of a colour ramp with numpy: the first argument is "c0 c1 a b" (the start and end colours as 0x00BBGGRR
integers and the values where the start and the end colour stand), each further argument a value v. Prints, one line
per value, the colour whose channels (red, green, blue: bytes 0, 1, 2) blend from c0 to c1 by the position of v
between a and b: channel = c0 + trunc((c1 - c0) * (v - a) / (b - a)), clamped to 0..255. Exits 2 without numpy."""
import sys

from kx_numpy import np


def channels(colour):
    return np.array([(colour >> shift) & 0xFF for shift in (0, 8, 16)], dtype=np.float64)


def main(arguments):
    c0, c1, a, b = arguments[0].split()
    start = channels(int(c0))
    end = channels(int(c1))
    values = np.array([float(v) for v in arguments[1:]], dtype=np.float64)
    share = (values[:, None] - float(a)) / (float(b) - float(a))
    blend = np.clip(start[None, :] + np.trunc((end - start)[None, :] * share), 0, 255).astype(np.int64)
    for red, green, blue in blend:
        print(int(red) | int(green) << 8 | int(blue) << 16)


if __name__ == "__main__":
    main(sys.argv[1:])
