#!/usr/bin/env python3
"""Writes the levelling files of the writing tests from the line layout of the native levelling file (columns from
0: line number 0-3, code 5-6, "2" at 8 for a second reading, staff number 11-14, name 16-31 right-aligned ("0" for
a change point; the axis for a profile point), distance 33-43 (4 decimals; the station for a profile point),
reading 45-55 (5 decimals), 57-67 the second reading (5 decimals) or the profile offset (4 decimals), "|" at 70,
the point code after it; context records 04 project and crew, 05 date and time, 06 temperature and pressure, 15
instrument and line name, as 32 columns). Lines end with CR LF.

fieldbook-in.z: two lines with a change point, a side shot with a point code, a profile point, a two-scale reading
and an inverted staff (code 36), dated 3 March 2021 14:05, 12 degrees and 1005 hPa.
fieldbook-out.z: the same data as the writer must give it: the inverted fore sight as an upright one with the
reading's sign changed, every line numbered in order.

Run: python3 make-write.py
"""


def right(text, width):
    return text.rjust(width)[-width:]


def context(line, code, codefield, name):
    stripped = right(codefield, 7).lstrip(" ")
    return f"{line:4d} {code:02d} {'0' * (7 - len(stripped)) + stripped} {right(name, 16)}"


def reading(line, code, name, distance, value, third="0.0000", second=False, staff=0, info=""):
    field = ("2" if second else "0") + "00" + f"{staff:04d}"
    return (f"{line:4d} {code:02d} {field} {right(name, 16)} {right(f'{distance:.4f}', 11)} "
            f"{right(f'{value:.5f}', 11)} {right(third, 11)}  |{info}")


def fieldbook(out):
    lines = [
        context(1, 4, "XY", "Nivellement"),
        context(2, 5, "1405", "03032021"),
        context(3, 6, "0", "")[:24] + "00121005",
        context(4, 15, "4711", "L1"),
        reading(5, 25, "A", 30.0, 1.2345),
        reading(6, 26, "0", 28.0, 0.9876),
        reading(7, 25, "0", 25.0, 1.5),
        reading(8, 27, "S1", 12.0, 1.1111, info="BAUM|H=3"),
        reading(9, 28, "ACHSE", 12.5, 1.5, third="-2.5000"),
        reading(10, 26, "B", 26.0, 1.4),
        context(11, 15, "4712", "L2"),
        reading(12, 25, "B", 30.0, 1.2345, third="4.25000", second=True),
        reading(13, 26, "C", 29.0, -0.8765, staff=123) if out else reading(13, 36, "C", 29.0, 0.8765, staff=123),
    ]
    return lines


def write(name, lines):
    with open(name, "w", newline="") as f:
        for line in lines:
            f.write(line.rstrip(" ") + "\r\n")


write("fieldbook-in.z", fieldbook(False))
write("fieldbook-out.z", fieldbook(True))
