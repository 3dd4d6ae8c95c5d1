#!/usr/bin/python3
"""Writes the levelling files of the evaluation tests and computes, with numpy and from the records of the files
alone, the values the evaluation must give.

Layout of a reading line (columns from 0): line number 0-3, code 5-6, 8-14 the staff field ("2" at 8 for a second
reading, staff number in 11-14), name 16-31 right-aligned ("0" for a change point), distance 33-43, staff reading
45-55, 57-67 the second reading, "|" at 70. Context records 04, 05, 06, 15 as 32 columns. Lines end with CR LF.

Rules of the evaluation used here (standard staff: a reading is metres, a two-scale reading the mean of both
scales): a sight distance under 1 mm counts 20 m in every distance sum and levelled distance; a loop (first and
last point the same) is closed by the correction -w / D per metre, w = back minus fore readings, D the distance
sum, when |w| is within the tolerance; the levelled distance of a target runs from the first back sight on and its
height difference carries the correction over every back and fore sight distance, the first back sight's
included (a side shot adds its own distance, uncorrected).

Run: /usr/bin/python3 make-eval.py   (writes line.z, loop.z, twoscale.z and prints the expected values)
"""
import numpy as np


def right(text, width):
    return text.rjust(width)[-width:]


def context(line, code, codefield, name):
    stripped = right(codefield, 7).lstrip(" ")
    return f"{line:4d} {code:02d} {'0' * (7 - len(stripped)) + stripped} {right(name, 16)}"


def reading(line, code, name, distance, value, second=None):
    field = ("2" if second is not None else "0") + "000000"
    third = f"{second:.5f}" if second is not None else "0.0000"
    return (f"{line:4d} {code:02d} {field} {right(name, 16)} {right(f'{distance:.4f}', 11)} "
            f"{right(f'{value:.5f}', 11)} {right(third, 11)}  |")


def write(name, lines):
    with open(name, "w", newline="") as f:
        for line in lines:
            f.write(line.rstrip(" ") + "\r\n")


# ---- the files ------------------------------------------------------------------------------------------------

head = [context(1, 4, "XY", "Nivellement"), context(2, 5, "0815", "19.12.2026")]
line_z = head + [
    context(3, 15, "4711", "L1"),
    reading(4, 25, "A", 30.0, 1.52340),
    reading(5, 26, "0", 29.5, 0.84310),
    reading(6, 25, "0", 35.0, 1.61120),
    reading(7, 27, "S1", 12.0, 1.20000),
    reading(8, 26, "B", 34.0, 0.73550),
    reading(9, 25, "B", 40.0, 1.10200),
    reading(10, 27, "S2", 15.0, 1.40000),
    reading(11, 26, "0", 0.0, 1.95000),
    reading(12, 25, "0", 25.0, 1.33330),
    reading(13, 27, "S2", 18.0, 1.10010),
    reading(14, 26, "C", 27.0, 0.55550),
]
loop_z = head + [
    context(3, 15, "4711", "LP"),
    reading(4, 25, "A", 125.0, 1.50000),
    reading(5, 26, "0", 125.0, 1.20000),
    reading(6, 25, "0", 125.0, 1.30000),
    reading(7, 27, "S3", 60.0, 1.10000),
    reading(8, 26, "A", 125.0, 1.59600),
]
twoscale_z = head + [
    context(3, 15, "4711", "T1"),
    reading(4, 25, "A", 20.0, 1.23450, 1.23460),
    reading(5, 26, "0", 21.0, 0.98760, 0.98570),
    reading(6, 25, "0", 22.0, 1.41000, 1.41010),
    reading(7, 26, "0", 23.0, 1.20000, 1.20010),
    reading(8, 25, "0", 24.0, 1.30000, 1.30000),
    reading(9, 26, "B", 25.0, 1.10000, 1.10000),
]
write("line.z", line_z)
write("loop.z", loop_z)
write("twoscale.z", twoscale_z)


# ---- reading the files back by their columns --------------------------------------------------------------------

def sights(name):
    rows = []
    with open(name, newline="") as f:
        for text in f.read().split("\r\n"):
            if len(text) < 33 or int(text[5:7]) < 25:
                continue
            code = int(text[5:7])
            two = text[8] == "2"
            first = float(text[45:56])
            second = float(text[57:68]) if two else 0.0
            rows.append(dict(kind=code, name=text[16:32].strip(), distance=float(text[33:44]),
                             reading=(first + second) / 2 if two else first, left=first, right=second, two=two))
    return rows


def levelled(d):
    return np.where(d < 0.001, 20.0, d)


def named(s):
    return s["name"].strip("0 ") != ""


def line_values(rows):
    kind = np.array([r["kind"] for r in rows])
    dist = levelled(np.array([r["distance"] for r in rows]))
    red = np.array([r["reading"] for r in rows])
    back, fore = kind == 25, kind == 26
    return dict(dsum=dist[back | fore].sum(), dback=dist[back].sum(), dfore=dist[fore].sum(), bsum=red[back].sum(),
                fsum=red[fore].sum(), stored_back=np.array([r["distance"] for r in rows])[back].sum(),
                stored_fore=np.array([r["distance"] for r in rows])[fore].sum())


def targets(rows, x):
    """(name, levelled distance, height difference, minus the set-ups) of every named fore sight and side shot."""
    d = levelled(np.array([r["distance"] for r in rows]))
    g, h, setups, out = d[0], rows[0]["reading"] + d[0] * x, -1, []
    for r, s in zip(rows[1:], d[1:]):
        if r["kind"] == 25:
            g, h, setups = g + s, h + r["reading"] + s * x, setups - 1
        elif r["kind"] == 26:
            g, h = g + s, h + s * x - r["reading"]
            if named(r):
                out.append((r["name"], g, h, setups))
        elif r["kind"] == 27 and named(r):
            out.append((r["name"], g + s, h - r["reading"], setups))
    return out


def simple_rows(rows, x):
    """HDIFF, CORR and RISE of every fore sight (per set-up: last back reading minus the fore reading)."""
    out, e, f = [], 0.0, 0.0
    for r, s in zip(rows, levelled(np.array([q["distance"] for q in rows]))):
        if r["kind"] == 25:
            e, f = s, r["reading"]
        elif r["kind"] == 26:
            out.append((f - r["reading"], (e + s) * x, (e + s) * x + f - r["reading"]))
    return out


def tolerance(length, a, b):
    return a + b * np.sqrt(length / 1000)


rows = sights("line.z")
sections = [rows[:5], rows[5:]]
print("line.z, one line A..C of two sections")
for n, part in enumerate(sections):
    v = line_values(part)
    print(f"  section {n + 1}: stored back {v['stored_back']:.4f} fore {v['stored_fore']:.4f}")
    for t in targets(part, 0.0):
        print(f"    target {t[0]}: distance {t[1]:.4f} dH {t[2]:.7f} set-ups {t[3]}")
    for hdiff, _, _ in simple_rows(part, 0.0):
        print(f"    HDIFF {hdiff:.7f}")
v = line_values(rows)
print(f"  DSUM {v['dsum']:.4f} DSUMBACK {v['dback']:.4f} DSUMFORE {v['dfore']:.4f} BSUM {v['bsum']:.7f} "
      f"FSUM {v['fsum']:.7f} HDIFF {v['bsum'] - v['fsum']:.7f} HTOL(0.006, 0.0002) {tolerance(v['dsum'], 0.006, 0.0002):.7f}")

rows = sights("loop.z")
v = line_values(rows)
w, D = v["bsum"] - v["fsum"], v["dsum"]
x = -w / D
print(f"loop.z: w {w:.7f} D {D:.4f} correction {x:.9f} CORR {D * x:.8f} RISE {w + D * x:.7f}")
for t in targets(rows, x):
    print(f"    target {t[0]}: distance {t[1]:.4f} dH {t[2]:.7f} set-ups {t[3]}")
for hdiff, corr, rise in simple_rows(rows, x):
    print(f"    HDIFF {hdiff:.7f} CORR {corr:.8f} RISE {rise:.7f}")

rows = sights("twoscale.z")
print("twoscale.z")
back = None
for r in rows:
    if r["kind"] == 25:
        back = r
        continue
    dl, dr = back["left"] - r["left"], back["right"] - r["right"]
    print(f"  {back['name'] or 'WP'} -> {r['name'] or 'WP'}: LRISE {dl:.7f} RRISE {dr:.7f} "
          f"HDIFF {back['reading'] - r['reading']:.7f} |dL - dR| {abs(dl - dr):.7f}")
print(f"  limit 3 * 0.001 * sqrt(0.1) = {3 * 0.001 * np.sqrt(0.1):.7f}; set-ups {len(rows) // 2}")
