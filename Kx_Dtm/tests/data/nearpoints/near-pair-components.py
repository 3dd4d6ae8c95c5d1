#!/usr/bin/env python3
"""Groups of points lying closer than a tolerance: the connected components of the pairs that scipy's
cKDTree.query_pairs finds (distance strictly below the tolerance).

Usage: near-pair-components.py POINTS TOLERANCE
POINTS holds one point a line, "x y". Prints one line per component of two or more points: its point
numbers (0-based line numbers) ascending, separated by blanks; the lines sorted by their first number.
"""
import sys

try:
    import numpy as np
    from scipy.spatial import cKDTree
except ImportError as missing:
    print(f"near-pair-components.py needs {missing.name}", file=sys.stderr)
    sys.exit(2)


def components(count, pairs):
    parent = list(range(count))

    def root(k):
        while parent[k] != k:
            parent[k] = parent[parent[k]]
            k = parent[k]
        return k

    for a, b in pairs:
        ra, rb = root(a), root(b)
        if ra != rb:
            parent[max(ra, rb)] = min(ra, rb)
    groups = {}
    for k in range(count):
        groups.setdefault(root(k), []).append(k)
    return sorted(g for g in groups.values() if len(g) > 1)


def main():
    points = np.loadtxt(sys.argv[1], ndmin=2)
    tolerance = float(sys.argv[2])
    # query_pairs takes pairs up to r inclusive; a pair exactly at the tolerance is not near.
    pairs = cKDTree(points).query_pairs(np.nextafter(tolerance, 0.0))
    for group in components(len(points), sorted(pairs)):
        print(" ".join(str(k) for k in group))


main()
