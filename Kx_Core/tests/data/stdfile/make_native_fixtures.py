#!/usr/bin/env python3
"""Writes the fixtures of the native point, line, vertex, profile and network files.

The lines are put together column by column from the layout of the native files (name 0-15
right-aligned, "-" at 16 in headers, digit 17, x 19-31, y 33-45, z 47-58, "|" at 60) with Python's
own number formatting, so that they do not come from the formatter under test. Line ends CR LF,
Windows-1252 text, as the suite writes them. Run it in this folder.
"""


def cols(*parts):
    line = [" "] * 200
    for at, text in parts:
        line[at:at + len(text)] = list(text)
    return "".join(line).rstrip()


def point(name, digit, x=None, y=None, z=None, info=None, xdec=4, ydec=4, zdec=5, zwidth=12):
    parts = [(0, name.rjust(16)), (17, digit)]
    if x is not None:
        parts.append((19, f"{x:13.{xdec}f}"))
    if y is not None:
        parts.append((33, f"{y:13.{ydec}f}"))
    if z is not None:
        parts.append((47, f"{z:{zwidth}.{zdec}f}"))
    if info is not None:
        parts.append((60, "|" + info))
    return cols(*parts)


def header(name, digit, info=None):
    parts = [(0, name.rjust(16)), (16, "-" + digit)]
    if info is not None:
        parts.append((60, "|" + info))
    return cols(*parts)


def old_point(name, digit, x, y, z):
    return cols((0, name.rjust(8)), (9, digit), (11, f"{x:13.4f}"), (25, f"{y:13.4f}"), (39, f"{z:12.5f}"))


DASH = "!" + "-" * 85


def write(name, lines):
    with open(name, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp1252"))


write("points.K", [
    DASH,
    "! Testpunkte",
    DASH,
    point("1001", "7", 3512060.5, 5805930.25, 45.123, "GEB|A1"),
    point("1002", "3", 3512070.0, 5805940.0, info=""),
    point("A1", "0", 3512080.1234, 5805950.5678, info="MAST"),
    point("123456789", "4", -12.5, 0.0, 12.0, ""),
    header("L1", "1", "ZAUN"),
    point("", "0"),
    "",
    point("1003", "7", 3512090.0, 5805960.0, -0.5, "GEB||A3"),
])

write("lines.L", [
    header("L1", "1", "ZAUN|Holz"),
    point("1001", "7", 3512060.5, 5805930.25, 45.123, "GEB|A1"),
    point("", "0", 12.5, 1.0, info="ZAUN|Holz", xdec=6),
    point("1002", "3", 3512070.0, 5805940.0, info=""),
    header("L2", "1", "KANTE"),
    point("1002", "3", 3512070.0, 5805940.0, info=""),
    point("", "0", -30.25, 0.0, info="KANTE", xdec=6),
    point("1003", "7", 3512090.0, 5805960.0, -0.5, "GEB||A3"),
])

write("vertices.V", [
    header("L1", "1", "ZAUN"),
    cols((0, "1001".rjust(16))),
    cols((17, "0"), (19, f"{12.5:13.6f}"), (33, f"{1.0:13.4f}")),
    cols((0, "1002".rjust(16))),
    header("L2", "1", ""),
    cols((0, "1002".rjust(16))),
    cols((17, "0"), (19, f"{-30.25:13.6f}")),
    cols((0, "1003".rjust(16))),
])

write("profiles.6", [
    cols((0, "A1".rjust(16)), (16, "-2"), (19, f"{12.5:13.4f}")),
    point("P1", "7", -2.0, 100.0, 101.234, "BOR"),
    point("P2", "3", 1.5, 100.0, info=""),
    cols((0, "A1".rjust(16)), (16, "-4"), (19, f"{-3.5:13.4f}"), (33, f"{100.0:13.4f}")),
    cols((0, "A1".rjust(16)), (16, "-R001"), (21, f"{3.5:11.4f}"), (33, f"{100.0:13.4f}"), (47, f"{0.25:12.5f}"),
         (64, "rechts")),
    point("P3", "7", 0.0, 100.0, 100.5, ""),
])

write("geographic.1", [
    point("G1", "7", 10.3, 52.3012345, 123.45678, "", xdec=9, ydec=9),
    point("G2", "3", 9.59595959, 48.0, info="", xdec=9, ydec=9),
])

write("geocentric.0", [
    point("S1", "7", 3800000.1234, 600000.5678, 5000000.9012, "", zdec=4),
    point("S2", "0", 3800001.0, 600001.0, info=""),
])

write("network.K", [
    "! Netz",
    point("1001", "7", 3512060.5, 5805930.25, 45.123, ""),
    point("1002", "3", 3512070.0, 5805940.0, info=""),
    "-1",
    cols((0, "1001".rjust(16)), (16, "1002".rjust(16)), (32, "12")),
    cols((0, "1002".rjust(16)), (16, "1001".rjust(16)), (32, "12")),
    cols((0, "123456789".rjust(16)), (16, "ABCDEFGHIJ".rjust(16)), (32, "1234567890123456789")),
])

write("network_old.K", [
    point("1001", "7", 3512060.5, 5805930.25, 45.123, ""),
    "1",
    cols((0, "1001".rjust(8)), (8, "1002".rjust(8)), (16, "   100.12345")),
    cols((0, "1002".rjust(8)), (8, "1001".rjust(8)), (16, "   100.12345")),
    cols((0, "1003".rjust(8)), (8, "1001".rjust(8)), (16, "    12.34")),
])

write("network_noseparator.K", [
    point("1001", "7", 3512060.5, 5805930.25, 45.123, ""),
    point("1002", "3", 3512070.0, 5805940.0, info=""),
])

write("bad_digit.K", [
    point("1001", "7", 1.0, 2.0, 3.0, ""),
    point("1002", "8", 1.0, 2.0, 3.0, ""),
])

write("bad_number.K", [
    point("1001", "7", 1.0, 2.0, 3.0, ""),
    cols((0, "1002".rjust(16)), (17, "3"), (19, "     1.0000"), (33, "    2x.0000"), (60, "|")),
])

write("short_line.K", [
    point("1001", "7", 1.0, 2.0, 3.0, ""),
    cols((0, "1002".rjust(16)), (17, "7")),
])

write("bad_header.6", [
    cols((0, "A1".rjust(16)), (16, "-5"), (19, f"{12.5:13.4f}")),
    point("P1", "7", -2.0, 100.0, 101.234, ""),
])

write("no_header.V", [
    cols((0, "1001".rjust(16))),
    header("L1", "1", ""),
    cols((0, "1002".rjust(16))),
])

write("old_layout.K", [
    "! altes Format",
    old_point("1001", "7", 3512060.5, 5805930.25, 45.123),
    old_point("A1", "3", 3512070.0, 5805940.0, 0.0),
])
