#!/usr/bin/env python3
"""Writes fieldbook.z from the line layout of the native levelling file (columns from 0: line number 0-3, code 5-6,
"2" at 8 for a second reading, staff number 11-14, name 16-31 right-aligned, "0" for a change point, distance 33-43,
reading 45-55, second reading 57-67, "|" at 70) and prints, with numpy, the rows the fieldbook lists must give for it
on the standard staff (reduced reading = reading, the mean of both scales for two-scale readings).

Line L1: A - change point - B - C (mode flag 1: one line of two sections), a side shot S1, C without distance.
Line L2: two-scale readings D - change point - E.

Run: python3 make-fieldbook.py   (writes fieldbook.z, prints the expected values)
"""
import numpy as np

L1 = [  # kind, name, distance, reading
    (25, "A", 30.0, 1.23450),
    (26, "0", 28.0, 0.98760),
    (25, "0", 25.0, 1.50000),
    (27, "S1", 12.0, 1.11110),
    (26, "B", 26.0, 1.40000),
    (25, "B", 20.0, 1.30000),
    (26, "C", 0.0, 1.10000),
]
L2 = [  # kind, name, distance, left, right
    (25, "D", 30.0, 1.23450, 4.25000),
    (26, "0", 29.0, 0.87650, 3.89200),
    (25, "0", 31.0, 1.11110, 4.12660),
    (26, "E", 32.0, 1.00000, 4.01560),
]


def right(text, width):
    return text.rjust(width)[-width:]


def reading(line, code, name, distance, value, second=None):
    field = ("2" if second is not None else "0") + "000000"
    third = f"{second:.5f}" if second is not None else "0.0000"
    return (f"{line:4d} {code:02d} {field} {right(name, 16)} {right(f'{distance:.4f}', 11)} "
            f"{right(f'{value:.5f}', 11)} {right(third, 11)}  |")


lines = ["   1 04 0000000         Feldbuch", "   2 15 0004711               L1"]
for kind, name, dist, value in L1:
    lines.append(reading(len(lines) + 1, kind, name, dist, value))
lines.append(f"{len(lines) + 1:4d} 15 0004711               L2")
for kind, name, dist, left, rgt in L2:
    lines.append(reading(len(lines) + 1, kind, name, dist, left, rgt))
with open("fieldbook.z", "w", newline="") as f:
    for line in lines:
        f.write(line + "\r\n")

# Simple rows of L1, section by section (a section ends at a named fore sight).
print("L1 simple rows: name kind reading HDIFF HEIGHT DIST")
back = fore = dist = 0.0
last_back = 0.0
for kind, name, d, r in L1:
    height = ""
    hdiff = ""
    if kind == 25:
        height = "0.00000" if dist < 0.1 else ""
    else:
        height = f"{back - fore - r:.7f}" if kind != 25 else height
    if kind == 26:
        hdiff = f"{last_back - r:.7f}"
    print(f"  {kind} {name:3s} {r:.7f} HDIFF={hdiff} HEIGHT={height} DIST={d:.4f}")
    if kind == 25:
        back += r
        last_back = r
    elif kind == 26:
        fore += r
    dist += d
    if kind == 26 and name != "0":
        back = fore = dist = 0.0
d = np.array([x[2] for x in L1 if x[0] in (25, 26)])
d20 = np.where(d < 0.001, 20.0, d)
b = np.array([x[3] for x in L1 if x[0] == 25])
f = np.array([x[3] for x in L1 if x[0] == 26])
db = np.array([x[2] for x in L1 if x[0] == 25])
df = np.array([x[2] for x in L1 if x[0] == 26])
print(f"L1 sums: DSUM={d20.sum():.4f} DSUMBACK={np.where(db < 0.001, 20, db).sum():.4f} "
      f"DSUMFORE={np.where(df < 0.001, 20, df).sum():.4f} BSUM={b.sum():.7f} FSUM={f.sum():.7f} "
      f"HDIFF={b.sum() - f.sum():.7f} ICOUNT={len(f)}")

print("L2 two-scale rows: LRISE RRISE HDIFF HEIGHT")
a = np.array([[x[3], x[4]] for x in L2])
mean = a.mean(axis=1)
height = 0.0
for i in range(0, len(L2), 2):
    lrise = a[i, 0] - a[i + 1, 0]
    rrise = a[i, 1] - a[i + 1, 1]
    hdiff = mean[i] - mean[i + 1]
    height += hdiff
    print(f"  {L2[i][1]}->{L2[i + 1][1]} LRISE={lrise:.7f} RRISE={rrise:.7f} HDIFF={hdiff:.7f} HEIGHT={height:.7f}")
print(f"L2 sums: BSUM={mean[0::2].sum():.7f} FSUM={mean[1::2].sum():.7f} "
      f"HDIFF={mean[0::2].sum() - mean[1::2].sum():.7f}")
