#!/usr/bin/env python3
"""Writes the line and vertex files of the small project of the line-file tests.

The project: free points "2", "10" and "Z9"; vertex points "3" to "6"; the polyline "K2" (ZAUN) over 4, an arc
of radius -30.25 (kind 0) and 6; the polyline "L1" (GEB, attributes "Haus|Straße 5") over 3, 4, an arc of radius
12.5 (kind 1), 5, 6 and 3. A line file holds the free points in name order, then the polylines in name order,
each a header (flags 32, "-0"), its vertex records and its arc records (blank name, digit "0", the radius with
six decimals, the arc kind, the polyline's code). A vertex file holds the polylines only: headers, bare vertex
names and arc records (the kind only when it is 1).

Columns as the native files put them (name 0-15 right-aligned, "-" at 16 in headers, digit 17, x 19-31,
y 33-45, z 47-58, "|" at 60), numbers formatted by Python, CR LF line ends, Windows-1252. Run it in this folder.
"""


def cols(*parts):
    line = [" "] * 200
    for at, text in parts:
        line[at:at + len(text)] = list(text)
    return "".join(line).rstrip()


def point(name, digit, x=None, y=None, z=None, info=None, xdec=4, ydec=4, zdec=5):
    parts = [(0, name.rjust(16)), (17, digit)]
    if x is not None:
        parts.append((19, f"{x:13.{xdec}f}"))
    if y is not None:
        parts.append((33, f"{y:13.{ydec}f}"))
    if z is not None:
        parts.append((47, f"{z:12.{zdec}f}"))
    if info is not None:
        parts.append((60, "|" + info))
    return cols(*parts)


def header(name, info):
    return cols((0, name.rjust(16)), (16, "-0"), (60, "|" + info))


def arc(radius, kind, info):
    return point("", "0", radius, float(kind), info=info, xdec=6)


def fine(name, digit, x, y, z=None, info=None):
    """A point record of a project of high precision (PRECISION=1): six decimals in every coordinate."""
    return point(name, digit, x, y, z, info, xdec=6, ydec=6, zdec=6)


def fine_arc(radius, kind, info):
    """An arc record of a project of high precision: the radius with eight decimals, the kind with six."""
    return point("", "0", radius, float(kind), info=info, xdec=8, ydec=6)


def vertex_arc(radius, kind):
    parts = [(17, "0"), (19, f"{radius:13.6f}")]
    if kind > 0.5:
        parts.append((33, f"{kind:13.4f}"))
    return cols(*parts)


def write(name, lines):
    with open(name, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp1252"))


P3 = point("3", "7", 1000.0, 2010.0, 102.0, "GEB")
P4 = point("4", "7", 1010.0, 2010.0, 103.0, "GEB|Müller")
P5 = point("5", "7", 1020.0, 2010.0, 104.0, "GEB")
P6 = point("6", "7", 1020.0, 2020.0, 105.0, "GEB")
L1 = "GEB|Haus|Straße 5"

write("project.L", [
    point("2", "3", 1010.0, 2000.0, info="BAUM|Linde"),
    point("10", "7", 1000.0, 2000.0, 100.0, "BAUM|Eiche|0.4|Grün"),
    point("Z9", "3", 1030.5, 2030.25, info=""),
    header("K2", "ZAUN"),
    P4,
    arc(-30.25, 0, "ZAUN"),
    P6,
    header("L1", L1),
    P3,
    P4,
    arc(12.5, 1, L1),
    P5,
    P6,
    P3,
])

write("project.V", [
    header("K2", "ZAUN"),
    cols((0, "4".rjust(16))),
    vertex_arc(-30.25, 0),
    cols((0, "6".rjust(16))),
    header("L1", L1),
    cols((0, "3".rjust(16))),
    cols((0, "4".rjust(16))),
    vertex_arc(12.5, 1),
    cols((0, "5".rjust(16))),
    cols((0, "6".rjust(16))),
    cols((0, "3".rjust(16))),
])

# A five-vertex polyline on the circle of radius 10 around (100, 100) through its vertices 2, 3 and 4 (from 1),
# marked after vertices 2 and 3, and a polyline with one explicit radius and one marker after its second-to-last
# vertex.
write("markers.V", [
    header("C1", ""),
    cols((0, "1".rjust(16))),
    cols((0, "2".rjust(16))),
    vertex_arc(0.0, 0),
    cols((0, "3".rjust(16))),
    vertex_arc(0.0, 0),
    cols((0, "4".rjust(16))),
    cols((0, "5".rjust(16))),
    header("C2", ""),
    cols((0, "1".rjust(16))),
    vertex_arc(25.0, 0),
    cols((0, "2".rjust(16))),
    cols((0, "3".rjust(16))),
    vertex_arc(0.001, 0),
    cols((0, "4".rjust(16))),
])

# The line file of the hand-made project mini.KX (PRECISION=1, so six decimals): free points "1", "2" and "Mühle",
# then the closed polyline "Haus" (GEB, "Straße 5") over 3, 4, an arc of radius 12.5 (kind 1), 5 and 3, and the
# polyline "Hecke" (BAUM) over 6, an arc of radius -30.25 (kind 0) and 7.
M3 = fine("3", "7", 1000.0, 2010.0, 102.5, "GEB")
M4 = fine("4", "7", 1010.0, 2010.0, 103.0, "GEB")
M5 = fine("5", "7", 1020.0, 2010.0, 104.125, "GEB")
HAUS = "GEB|Straße 5"
write("mini.L", [
    fine("1", "7", 1000.0, 2000.0, 100.0, "BAUM|Eiche|0.4|Grün"),
    fine("2", "3", 1010.0, 2000.0, info="BAUM|Linde"),
    fine("Mühle", "7", 1010.25, 2010.125, 103.0, "GEB|Müller||Ölmühle"),
    header("Haus", HAUS),
    M3,
    M4,
    fine_arc(12.5, 1, HAUS),
    M5,
    M3,
    header("Hecke", "BAUM"),
    fine("6", "7", 1030.0, 2020.0, 99.5, "BAUM"),
    fine_arc(-30.25, 0, "BAUM"),
    fine("7", "3", 1030.0, 2040.0, info="BAUM"),
])
