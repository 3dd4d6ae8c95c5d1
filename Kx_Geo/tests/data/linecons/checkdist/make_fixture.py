#!/usr/bin/python3
"""Run: /usr/bin/python3 make_fixture.py > make_fixture.out

Writes Strecken.DAT from the layout of the distance list file and prints the rows the check must show.

Layout: one distance a line, start name;end name;measured[;3D mark], comment lines beginning with "!", at most
79 characters of a line are read. Points of the test project (x east, y north, height or None):
"""
import numpy as np

POINTS = {
    "A": (0.0, 0.0, 100.0),
    "B": (30.0, 40.0, 112.0),
    "C": (10.0015, 0.0, None),
    "D": (0.0, 10.0005, None),
}

LINES = [
    "!" + "-" * 85,
    "! Spannmasse Haus 12",
    "!" + "-" * 85,
    "A;B;50.010",
    "A;B;51.400;3D",
    "A;C;10.000;3D",
    "X;B;12.000",
    # The 3D mark lies beyond the 79 characters that are read: a plane distance.
    "A;D;10.002" + " " * 70 + ";3D",
]


def computed(start, end, mark):
    a, b = np.array(POINTS[start][:2]), np.array(POINTS[end][:2])
    plane = np.linalg.norm(b - a)
    za, zb = POINTS[start][2], POINTS[end][2]
    dz = zb - za if mark and za is not None and zb is not None else 0.0
    return float(np.hypot(plane, dz))


def half_away(value):
    return int(np.sign(value) * np.floor(abs(value) + 0.5))


def main():
    with open("Strecken.DAT", "w", encoding="ascii", newline="\r\n") as out:
        out.write("\n".join(LINES) + "\n")
    for line in LINES:
        line = line[:79]
        if line.startswith("!"):
            continue
        fields = (line.split(";") + ["", "", "", ""])[:4]
        start, end, measured, mark = (f.strip() for f in fields)
        if start not in POINTS or end not in POINTS:
            continue
        value = computed(start, end, mark)
        diff = half_away((value - float(measured)) * 1000.0)
        print(f"{start}|{end}|{float(measured):.3f}|{mark}|{value:.3f}|{diff}    computed {value!r}")


if __name__ == "__main__":
    main()
