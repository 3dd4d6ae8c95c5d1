#!/usr/bin/python3
# Writes identify.txt: project points, polar stations measured in local systems (rotated and shifted against the
# project), and per station the placement a brute-force search finds with numpy (python3-numpy): every pair of
# the station's local points against every ordered pair of candidates of the same length, the rotation and shift
# they define, the count of local points then within the tolerance of a candidate; the largest count wins.
# Run in this folder: /usr/bin/python3 make-identify-fixtures.py
# Lines: "P name x y z"; "S name | target e hz ..." (horizontal distance m, direction gon; e 0 = direction only);
# "E station polar | candidate per local entry (-1 none; entry 0 the station) | rotation(gon) tx ty", where polar 1
# means the candidates include the polar points of the stations placed before (appended in their entry order).
import numpy as np

rng = np.random.default_rng(7840)
TOL = 0.05
N = 300
px = np.round(rng.uniform(4000.0, 5000.0, N), 3)
py = np.round(rng.uniform(2000.0, 3000.0, N), 3)
pz = np.round(rng.uniform(100.0, 150.0, N), 3)
names = ["P%d" % (i + 1) for i in range(N)]


def station(name, at, omega, seen, new, noise=0.003):
    """Targets from `at` (x, y) to project points `seen` and new points `new` (x, y), directions in a local
    frame turned by -omega (gon)."""
    targets = []
    for k, (tx, ty) in enumerate([(px[i], py[i]) for i in seen] + list(new)):
        dx, dy = tx - at[0], ty - at[1]
        e = np.hypot(dx, dy) + rng.normal(0, noise)
        hz = (np.degrees(np.arctan2(dx, dy)) / 0.9 - omega + rng.normal(0, 0.0003)) % 400.0
        targets.append(("%s.%d" % (name, k + 1), e, hz))
    return name, targets


def local_points(targets):
    pts = [(0.0, 0.0)]
    for _, e, hz in targets:
        t = hz * np.pi / 200.0
        pts.append((e * np.sin(t), e * np.cos(t)) if e > 0 else (np.nan, np.nan))
    return np.array(pts)


def brute_force(local, cand):
    best = (0, None, None)
    valid = [i for i in range(len(local)) if not np.isnan(local[i, 0])]
    cd = np.hypot(cand[None, :, 0] - cand[:, None, 0], cand[None, :, 1] - cand[:, None, 1])
    for a in valid:
        for b in valid:
            if b <= a:
                continue
            la = local[b] - local[a]
            length = np.hypot(*la)
            if length < 10 * TOL:
                continue
            for p, q in zip(*np.nonzero(np.abs(cd - length) <= 2 * TOL)):
                ca = cand[q] - cand[p]
                rot = np.arctan2(ca[0], ca[1]) - np.arctan2(la[0], la[1])  # bearing difference
                c, s = np.cos(rot), np.sin(rot)
                # bearings clockwise from north: x' = x c + y s, y' = -x s + y c
                mapped = np.stack([local[:, 0] * c + local[:, 1] * s, -local[:, 0] * s + local[:, 1] * c], 1)
                shift = cand[p] - mapped[a]
                mapped = mapped + shift
                d = np.hypot(mapped[:, None, 0] - cand[None, :, 0], mapped[:, None, 1] - cand[None, :, 1])
                near = np.where(np.nan_to_num(d, nan=1e9) <= TOL, d, np.inf)
                match = np.where(np.isfinite(near.min(1)), near.argmin(1), -1)
                count = int((match >= 0).sum())
                if count > best[0]:
                    best = (count, match, (np.degrees(rot) / 0.9 % 400.0, shift[0], shift[1]))
    return best


polarA = [(4300.0, 2450.0), (4420.0, 2380.0), (4380.0, 2520.0)]
stations = [
    station("A", (px[10], py[10]), 137.4567, [3, 17, 42, 77, 120, 250], polarA),
    station("B", (4712.5, 2644.25), 312.1, [55, 88, 140, 199], [(4800.0, 2700.0)]),
    station("C", (4350.0, 2300.0), 21.75, [12, 99], polarA[:2] + [(4250.0, 2200.0)]),
]
with open("identify.txt", "w") as out:
    out.write("# numpy %s brute force; written by make-identify-fixtures.py\n" % np.__version__)
    for i in range(N):
        out.write("P %s %.3f %.3f %.3f\n" % (names[i], px[i], py[i], pz[i]))
    for name, targets in stations:
        out.write("S %s | %s\n" % (name, " ".join("%s %.4f %.5f" % t for t in targets)))
    cand = np.stack([px, py], 1)
    for polar in (0, 1):
        pool = cand.copy()
        for name, targets in stations:
            count, match, placement = brute_force(local_points(targets), pool)
            if count < 3:
                out.write("E %s %d | none\n" % (name, polar))
                print(name, polar, "not placed")
                continue
            out.write("E %s %d | %s | %.6f %.4f %.4f\n" % ((name, polar, " ".join(str(m) for m in match)) + placement))
            print(name, polar, count, placement)
            if polar:
                loc = local_points(targets)
                rot = placement[0] * np.pi / 200.0
                c, s = np.cos(rot), np.sin(rot)
                for u in range(len(loc)):
                    if match[u] < 0 and not np.isnan(loc[u, 0]):
                        pool = np.vstack([pool, [loc[u, 0] * c + loc[u, 1] * s + placement[1],
                                                 -loc[u, 0] * s + loc[u, 1] * c + placement[2]]])
