#!/usr/bin/env python3
# Writes "disc-polygon.txt" for the model ../heights/random-delaunay.G (its own rows, the same triangles): the
# triangles whose centroids lie within 40 m of (100, 75), the ring of model point numbers (from 1) around them (their
# sides used once, chained), and numpy's sums over those triangles. Line 1: the ring's point numbers; line 2: ring
# plan length, plan area, ring surface length, surface area, triangle count.
# Run: /usr/bin/python3 make-polygon-area.py   (python3-numpy)
import struct
from pathlib import Path

import numpy as np

HERE = Path(__file__).resolve().parent
data = (HERE.parent / "heights" / "random-delaunay.G").read_bytes()
npts, nrows = struct.unpack_from("<ii", data, 28)
pts = np.array([struct.unpack_from("<ddd", data, 36 + 40 * k + 16) for k in range(npts)])
base = 36 + 40 * npts
rows = [struct.unpack_from("<iiiii", data, base + 20 * k) for k in range(nrows)]
triangles = [(a, b, t) for a, b, t1, t2, _ in rows for t in (t1, t2) if t > b]

chosen = [t for t in triangles if np.hypot(*(pts[[p - 1 for p in t], :2].mean(axis=0) - [100.0, 75.0])) < 40.0]
count = {}
for a, b, c in chosen:
    for e in ((a, b), (b, c), (a, c)):
        e = tuple(sorted(e))
        count[e] = count.get(e, 0) + 1
boundary = [e for e, n in count.items() if n == 1]
neighbours = {}
for a, b in boundary:
    neighbours.setdefault(a, []).append(b)
    neighbours.setdefault(b, []).append(a)
assert all(len(v) == 2 for v in neighbours.values())
ring = [boundary[0][0], boundary[0][1]]
while ring[-1] != ring[0]:
    a, b = neighbours[ring[-1]]
    ring.append(a if a != ring[-2] else b)
assert len(ring) == len(boundary) + 1

plan = surface = 0.0
for t in chosen:
    p = pts[[q - 1 for q in t]]
    n = np.cross(p[1] - p[0], p[2] - p[0])
    plan += 0.5 * abs(n[2])
    surface += 0.5 * np.linalg.norm(n)
ring2d = sum(np.linalg.norm(pts[a - 1, :2] - pts[b - 1, :2]) for a, b in zip(ring, ring[1:]))
ring3d = sum(np.linalg.norm(pts[a - 1] - pts[b - 1]) for a, b in zip(ring, ring[1:]))
with open(HERE / "disc-polygon.txt", "w") as f:
    f.write(" ".join(str(p) for p in ring) + "\n")
    f.write(f"{ring2d:.17g} {plan:.17g} {ring3d:.17g} {surface:.17g} {len(chosen)}\n")
