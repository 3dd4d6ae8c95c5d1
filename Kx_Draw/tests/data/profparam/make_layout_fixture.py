#!/usr/bin/env python3
"""Writes the profile layout file of the standard layout with 2 horizon bands, the alignment not drawn and no
additions (two_bands.PRM beside this script) from the file layout and the parameter catalogue alone.

    /usr/bin/python3 Kx_Draw/tests/data/profparam/make_layout_fixture.py   (reads catalogue.tsv beside it)

File: UTF-8 with byte-order mark, lines ended by CR LF. Head: the dash line D ("!" and 85 "-"), "! " and the
comment line, the band count line, D, "R0|V1.0", D, the comment of the profile parameters, D; the profile records
"RA<n>|<value>" in item order (R1, then every catalogue item of set 0); D, the band comment with the band count, D;
for each band the records "RH<band>-<item>|<value>" of items 1 to 46; then the three sections, each D, its
comment, D and its marker line (".", ":", "Q"). Values: yes/no and integers as integers, pens in upper-case
hexadecimal (-1 as FFFFFFFF), numbers and angles with at most three decimals, trailing zeros cut but one kept,
text sizes (millimetres) the same with two decimals, line types and symbols as their text.

Defaults that depend on the band count n (band i from 0): set 0 R35 = 2 n + 3 and R43 = 1; each band R2 = 2 (n - i
- 1) + 3, R4 = 1, R6 = R2 + 0.3, R15 = 1.3, R23 = R2 + 0.7, R39 = 1, R41 = 2.1.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
BANDS = 2
COMMENT = "Folgende Daten wurden von ORTELA am 01.01.2027 um 12:00:00 erzeugt."
DASH = "!" + "-" * 85


def trimmed(value, decimals):
    text = "%.*f" % (decimals, value)
    text = text.rstrip("0")
    return text + "0" if text.endswith(".") else text


def formatted(type_code, text):
    if type_code in (1, 2):
        return "%d" % int(float(text or "0"))
    if type_code == 4:
        return "%X" % (int(text, 16) & 0xFFFFFFFF) if text != "-1" else "FFFFFFFF"
    if type_code in (3, 7):
        return trimmed(float(text), 3)
    if type_code == 8:
        return trimmed(float(text), 2)
    return text


def catalogue():
    items = {0: {}, 1: {}}
    with open(os.path.join(HERE, "catalogue.tsv"), encoding="utf-8") as source:
        for line in source:
            fields = line.rstrip("\n").split("\t")
            set_number, number, type_code, default = int(fields[1]), int(fields[2]), int(fields[5]), fields[6]
            if set_number in items:
                items[set_number][number] = (type_code, default)
    return items


def main():
    items = catalogue()
    profile = dict(items[0])
    profile[1] = (1, "0")
    profile[35] = (3, str(2 * BANDS + 3))
    profile[43] = (1, "1")
    lines = [DASH, "! " + COMMENT,
             "! Parameterdatei zur Erstellung von Profilplänen mit %d Horizontbändern." % BANDS, DASH, "R0|V1.0", DASH,
             "! Profilparameter 25-60 (erläutert in der HTML-Hilfe)", DASH]
    lines += ["RA%d|%s" % (n, formatted(*profile[n])) for n in sorted(profile)]
    lines += [DASH, "! Parameter 1-46 der Horizonte i=1...%d (erläutert in der HTML-Hilfe)" % BANDS, DASH]
    for band in range(BANDS):
        foot = 2 * (BANDS - band - 1) + 3
        values = dict(items[1])
        for number, value in ((2, foot), (4, 1), (6, foot + 0.3), (15, 1.3), (23, foot + 0.7), (39, 1), (41, 2.1)):
            values[number] = (3, repr(float(value)))
        lines += ["RH%d-%d|%s" % (band + 1, n, formatted(*values[n])) for n in sorted(values)]
    for comment, marker in (("einen Linienschnitt", "."), ("ein Längsprofil", ":"), ("ein Querprofil", "Q")):
        lines += [DASH, "! Zusätze für %s (bezogen auf den Profilursprung)" % comment, DASH, marker]
    with open(os.path.join(HERE, "two_bands.PRM"), "wb") as out:
        out.write(b"\xef\xbb\xbf" + "".join(line + "\r\n" for line in lines).encode("utf-8"))


if __name__ == "__main__":
    main()
