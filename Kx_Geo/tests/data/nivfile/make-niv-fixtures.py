#!/usr/bin/env python3
"""Writes the native levelling file fixtures from the line layout alone (columns from 0):
line number 0-3, code 5-6, 8-14 "2" at 8 for a second reading and the single-staff number in 11-14 (all "0"
without), name 16-31 right-aligned ("0" in 31 for a change point), distance 33-43 (4 decimals), staff reading
45-55 (5 decimals), 57-67 the second reading (5 decimals) or 0 (4 decimals), "|" at 70, object information after
it. Context records 04, 05, 06, 15, 16 as 32 columns. Lines end with CR LF.

Run: python3 make-niv-fixtures.py   (writes written.z, old8.z, damaged.z, garbage.z)
"""


def right(text, width):
    return text.rjust(width)[-width:]


def context(line, code, codefield, name):
    stripped = right(codefield, 7).lstrip(" ")
    return f"{line:4d} {code:02d} {'0' * (7 - len(stripped)) + stripped} {right(name, 16)}"


def reading(line, code, name, distance, value, third="0.0000", second=False, staff=0, mark=" "):
    field = ("2" if second else "0") + "00" + f"{staff:04d}"
    return (f"{line:4d} {code:02d} {field} {right(name, 16)} {right(f'{distance:.4f}', 11)} "
            f"{right(f'{value:.5f}', 11)} {right(third, 11)}  |").replace(" ", mark, 0)


written = [
    context(2, 4, "XY", "Nivellement"),
    context(6, 5, "0815", "19.12.2026"),
    context(8, 6, "0", "")[:24] + "00181005",
    context(4, 15, "4711", "L7"),
    context(9, 16, "0", "")[:24] + "10011002",
    reading(10, 25, "BM1", 25.5, 1.2345),
    reading(11, 26, "BM2", 24.0, 0.9876),
    reading(12, 25, "BM2", 30.0, 1.1111),
    reading(13, 27, "Z1", 30.0, 1.5),
    reading(14, 26, "BM3", 20.0, 1.4, third="1.40020", second=True),
    reading(16, 25, "BM3", 30.0, 1.3, staff=123),
    reading(17, 36, "BM4", 30.0, 1.0, staff=123),
]


def old(line):
    # The old layout: the same line without columns 16-23 (names of 8 characters).
    return line[:16] + line[24:]


old8 = [old(line) for line in written[5:9]] + ["! Kommentar", old(written[9]).replace(" 26 ", " 46 ", 1)]

# The fore sight on BM2 broken off inside its staff reading (after column 50) and the weather record inside the
# pressure: the first section cannot be closed, the others are those of written.z.
damaged = written[:2] + [written[2][:30]] + written[3:6] + [written[6][:51]] + written[7:]
# No line of it has the shape of a record.
garbage = ["Nivellement vom 19.12.2026", "BM1;1.23450;25.5", "BM2;0.98760;24.0"]


def write(name, lines):
    with open(name, "w", newline="") as f:
        for line in lines:
            f.write(line.rstrip(" ") + "\r\n")


write("written.z", written)
write("old8.z", old8)
write("damaged.z", damaged)
write("garbage.z", garbage)
