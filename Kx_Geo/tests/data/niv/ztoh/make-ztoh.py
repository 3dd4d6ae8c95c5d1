#!/usr/bin/python3
"""Writes the levelling files of the conversion dialog tests and computes, with numpy and from the records of the
files alone, the height the conversion must store.

Layout of a reading line (columns from 0): line number 0-3, code 5-6, 8-14 the staff field (staff number in 11-14),
name 16-31 right-aligned ("0" for a change point), distance 33-43, staff reading 45-55, 57-67 the second reading,
"|" at 70. Context records 04, 05, 15 as 32 columns. Lines end with CR LF.

line.z: one line A - B over a change point, back and fore sights only; the back and fore sight distances of each
set-up differ by 1 m (a set-up limit of 0.5 m warns twice, none does not). side.z: the same with a side shot S1.
With the standard staff a reading is metres; A is known (100.000 m), B hangs on it: B = A + sum(back) - sum(fore).

Run: /usr/bin/python3 make-ztoh.py   (writes line.z and side.z, prints the expected height of B)
"""
import numpy as np


def right(text, width):
    return text.rjust(width)[-width:]


def context(line, code, codefield, name):
    stripped = right(codefield, 7).lstrip(" ")
    return f"{line:4d} {code:02d} {'0' * (7 - len(stripped)) + stripped} {right(name, 16)}"


def reading(line, code, name, distance, value):
    return (f"{line:4d} {code:02d} 0000000 {right(name, 16)} {right(f'{distance:.4f}', 11)} "
            f"{right(f'{value:.5f}', 11)} {right('0.0000', 11)}  |")


def write(name, lines):
    with open(name, "w", newline="") as f:
        for line in lines:
            f.write(line.rstrip(" ") + "\r\n")


sights = [(25, "A", 30.0, 1.52340), (26, "0", 29.0, 0.84310), (25, "0", 35.0, 1.61120), (26, "B", 34.0, 0.73550)]
head = [context(1, 4, "XY", "Nivellement"), context(2, 5, "0815", "19.12.2026"), context(3, 15, "4711", "L1")]
write("line.z", head + [reading(4 + i, *s) for i, s in enumerate(sights)])
with_side = sights[:1] + [(27, "S1", 12.0, 1.20000)] + sights[1:]
write("side.z", head + [reading(4 + i, *s) for i, s in enumerate(with_side)])

back = np.array([s[3] for s in sights if s[0] == 25])
fore = np.array([s[3] for s in sights if s[0] == 26])
print(f"B = {100.0 + back.sum() - fore.sum():.6f}")
