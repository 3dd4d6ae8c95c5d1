#!/usr/bin/python3
"""Expected result of the selection by properties from a clicked text (Kx_Draw/tests/KxDrawSelCriteriaTest.cpp and
KxDrawSelDialogTest.cpp).

Reads texts.txt and selects, in add mode, the texts on a visible layer that agree with the clicked text T1 in layer,
own colour and every text property (the line weight is no criterion for texts): rotation and slant moved by whole turns into [0, 360] (plan angle
0) and compared within 1e-6, height x 10 within 1e-6, stretch within 1e-6, anchor, font (code mod 10), decoration
(code div 10), background mode, background colour and assignment line rounded half away from zero and compared
equal, gaps (gap above 0) equal. Writes the names to texts_expected.txt.

Run: /usr/bin/python3 byprops_oracle.py
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
VISIBLE = {"A", "B"}
TOL = 1e-6


def round_half_away(v):
    return int(math.floor(v + 0.5)) if v >= 0 else -int(math.floor(-v + 0.5))


def turn(a):
    """Moved by whole turns as near to 180 as it gets."""
    return a - 360.0 * round((a - 180.0) / 360.0)


def record(fields):
    name, layer, pen = fields[0], fields[1], int(fields[2], 16)
    v = [float(f) for f in fields[3:]]
    x, y, angle, height, anchor, code, slant, stretch, back, backcolor, ref, gap = v
    own_colour = bool(pen & 0x40000000)
    return {
        "name": name,
        "layer": layer,
        "colour": (own_colour, pen & 0xFFFFFF if own_colour else None),
        "numbers": (turn(angle), height * 10.0, turn(slant), stretch),
        "equal": (int(anchor), int(code) % 10, int(code) // 10, round_half_away(back), round_half_away(backcolor),
                  round_half_away(ref), gap > 0),
    }


def matches(clicked, r):
    if r["layer"] != clicked["layer"] or r["layer"] not in VISIBLE:
        return False
    if r["colour"] != clicked["colour"]:
        return False
    if any(abs(a - b) > TOL for a, b in zip(r["numbers"], clicked["numbers"])):
        return False
    return r["equal"] == clicked["equal"]


def main():
    with open(os.path.join(HERE, "texts.txt"), encoding="utf-8") as f:
        records = [record(line.split()) for line in f if line.strip() and not line.startswith("#")]
    clicked = next(r for r in records if r["name"] == "T1")
    names = [r["name"] for r in records if matches(clicked, r)]
    with open(os.path.join(HERE, "texts_expected.txt"), "w", encoding="utf-8") as f:
        f.write(" ".join(names) + "\n")


if __name__ == "__main__":
    main()
