#!/usr/bin/env python3
# Writes the observation-file fixtures from the column layout alone, with Python's own number formatting
# (printf rules; a sigma field without integer places drops the leading "0"):
#   python3 make-obs-fixtures.py
# normal.7 and high.7 hold the same targets, codes 1 to 9, at 4/5/5 and 6/6/6 decimals, each with its standard
# deviations (the writer always completes and writes them); names.7 names of 3 and of 16 characters (one with a
# blank inside); old.7 the older layout. Names stand right-aligned in columns 0-15.

NORMAL = (4, 5, 5)
HIGH = (6, 6, 6)


def num(value, width, decimals):
    text = "%.*f" % (decimals, value)
    if width - decimals - 1 == 0 and text.startswith("0."):
        text = text[1:]
    assert len(text) <= width, (value, width, decimals)
    return text.rjust(width)


def empty(width, decimals):
    field = [" "] * width
    field[width - decimals - 1] = "."
    return "".join(field)


def name_field(name):
    assert len(name) <= 16, name
    return name.rjust(16)


def station(name, info):
    return name_field(name) + "-1" + " " * 42 + "|" + info


# name, code, E, Hz, third (None: none), sigmas (None or three), heights (None or two), info
TARGETS = [
    ("P1", "1", 123.4567, 0.0, None, (0.0045, 0.0, 0.0), None, ""),
    ("P2", "2", 0.0, 87.65432, None, (0.0, 0.00045, 0.0), None, ""),
    ("P3", "3", 250.0, 123.45678, None, (0.005, 0.00045, 0.0), (1.55, 1.3), "2003"),
    ("P4", "4", 0.0, 0.0, 1.23456, (0.0, 0.0, 0.001), None, ""),
    ("P5", "5", 35.0, 0.0, -0.12345, (-2.0, 0.0, 0.00071), None, "10"),
    ("P6", "6", 0.0, 300.12345, 2.5, (0.0, 0.0003, 0.002), None, ""),
    ("P7", "7", 88.1234, 45.6789, -1.5, (0.00435, 0.000312, 0.00125), (1.6, 1.3), "2003 H=1"),
    ("P8", "8", 0.0, 0.0, 98.76543, (0.13, 0.0, 0.0005), (1.55, 1.3), ""),
    ("P9", "9", 0.0, 12.34567, 101.23456, (0.13, 0.0003, 0.0004), None, ""),
]


def sigma_field(value, decimals):
    # -2 set-ups do not fit a field without integer places: the formatter gives up two decimals for "-2".
    if decimals == 7 and value <= -1:
        return num(value, 8, 5)
    return num(value, 8, decimals)


def target(t, dec):
    name, code, e, hz, third, sig, heights, info = t
    d, a, h = dec
    line = name_field(name) + " " + code + " " + num(e, 13, d) + " " + num(hz, 13, a) + " "
    line += num(third, 12, h) if third is not None else empty(12, h)
    if sig:
        line += sigma_field(sig[0], d + 1) + sigma_field(sig[1], a + 1) + sigma_field(sig[2], h + 1)
    else:
        line += " " * 24
    line += num(heights[0], 6, 3) + num(heights[1], 6, 3) if heights else " " * 12
    return line + " |" + info


def current(dec):
    lines = [station("S1", "1001")] + [target(t, dec) for t in TARGETS[:8]]
    lines += [station("S2", "")] + [target(TARGETS[8], dec)]
    return "".join(l + "\r\n" for l in lines)


# Names of 3 and of 16 characters: station, target name, code, E, Hz, third, sigmas, heights, info.
NAMES = [
    ("S10", "", [
        ("Grenzstein-12345", "7", 88.1234, 45.6789, -1.5, (0.00435, 0.000312, 0.00125), (1.6, 1.3), "2003"),
        ("P12", "2", 0.0, 87.65432, None, (0.0, 0.00045, 0.0), None, ""),
    ]),
    ("Polygonpunkt 417", "1001", [
        ("MP1", "3", 250.0, 123.45678, None, (0.005, 0.00045, 0.0), None, ""),
    ]),
]


def names(dec):
    lines = []
    for name, info, targets in NAMES:
        lines += [station(name, info)] + [target(t, dec) for t in targets]
    return "".join(l + "\r\n" for l in lines)


def old():
    def line(name, code, e, hz, third, info, block):
        return (name_field(name) + " " + code + "%14.4f%14.5f%13.5f" % (e, hz, third) + " " + info.ljust(28)
                + block)
    lines = [
        station("A", "7"),
        # sigmas and both heights
        line("B", "7", 100.0, 50.0, 0.5, "2003", "%8.5f%8.6f%8.6f%6.3f%6.3f" % (0.003, 0.0004, 0.0015, 1.5, 1.7)),
        # sigma 3 blank: no sigmas taken; th blank: no heights taken
        line("C", "3", 20.0, 10.0, 0.0, "", "%8.5f%8.6f" % (0.003, 0.0004) + " " * 8 + "%6.3f" % 1.5 + " " * 6),
        # nothing after the values at all
        (name_field("D") + " 2" + "%14.4f%14.5f" % (0.0, 77.0)),
    ]
    return "".join(l + "\r\n" for l in lines)


for name, text in (("normal.7", current(NORMAL)), ("high.7", current(HIGH)), ("names.7", names(NORMAL)),
                   ("old.7", old())):
    with open(name, "w", newline="") as f:
        f.write(text)
