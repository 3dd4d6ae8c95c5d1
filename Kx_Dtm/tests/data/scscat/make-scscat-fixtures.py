#!/usr/bin/env python3
"""Writes the standard cross-section catalogue fixtures from the column layout of SCSProf.DAT, not by our writer.

Point line: offset in columns 18-31 (picture "#########.####"), station 0 in columns 33-46 ("########.#####"),
elevation in columns 46-58 ("#######.#####", begins on the station's last column), "|" in column 60, the object
type from column 61; no trailing blanks. Part line: key in columns 0-3, blanks 4-13, the name from column 14.
Run: python3 make-scscat-fixtures.py (in this folder).
"""


def field(value, integer_places, decimals):
    """The picture field: leading zeros blank, the units digit always written, "-" before the first digit."""
    text = f"{abs(value):.{decimals}f}"
    if value < 0 and float(text) != 0.0:
        text = "-" + text
    width = integer_places + 1 + decimals
    return text.rjust(width) if len(text) <= width else text


def point(offset, elevation, code):
    line = [" "] * 1024
    def put(column, text):
        line[column:column + len(text)] = list(text)
    put(18, field(offset, 9, 4))
    put(33, field(0.0, 8, 5))
    put(46, field(elevation, 7, 5))
    put(60, "|")
    put(61, code)
    return "".join(line).rstrip()


def part(key, name):
    return key + " " * 10 + name


def write(name, lines, bom=False):
    data = ("\r\n".join(lines) + "\r\n").encode("utf-8")
    with open(name, "wb") as out:
        out.write((b"\xef\xbb\xbf" if bom else b"") + data)


# The reading cases: comments, a line before any section, a section with a lower-case key line read as a point,
# a section without closing bracket, a section line alone, a point line before the first part line.
write("road.DAT", [
    "! standard cross sections",
    part("HZ09", "Vor jedem Abschnitt"),
    "[RQ 10.5]",
    part("HZ01", "Fahrbahn"),
    point(-3.25, -0.08, "HZ01"),
    "! a comment between points",
    point(3.25, -0.08, "HZ01"),
    "short line",
    part("EP02", "Planum"),
    point(-4.0, -0.6, "EP02"),
    "hz01" + " " * 10 + "Klein",
    point(4.0, -0.6, "EP02"),
    "[RQ 7.5 ohne Klammer",
    part("HZ03", "Bankett"),
    point(-1.5, 0.1, "HZ03"),
    "[Nur Kopf]",
    "[Punkt vor Linie]",
    point(1.0, 1.0, "HZ01"),
    part("HZ04", "Nach dem Punkt"),
    point(2.0, 2.0, "HZ04"),
])

# What a save of one section writes (with the byte-order mark of the store's files): the elevation 1234567.5
# fills its field up to the station's "0.0000".
write("written.GER", [
    "[Damm]",
    part("HZ01", "Krone"),
    point(-3.25, -0.3, "HZ01"),
    point(0.0, 1234567.5, "HZ01"),
    point(3.25, 0.2, "HZ01"),
    part("EP01", "Sohle"),
    point(-2.0, -1.5, "EP01"),
], bom=True)
