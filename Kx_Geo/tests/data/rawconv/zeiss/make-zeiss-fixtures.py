#!/usr/bin/env python3
"""Writes the Zeiss REC 500, REC-E (M5) and R5 device files and their expected native raw files from the layouts
alone.

REC 500 (columns from 1): information block 9-35 (here: 9 "S" station or "P" target, 10-20 the name, read by the
test's option table), labels 37-38, 52-53, 68-69, values from 39, 54, 70, each number followed by one blank and
its unit ("m", "gon", "deg"; none: unchanged). Labels: "D " slope and "E " horizontal distance, "Hz"
direction, "V1" zenith angle, "h " height difference (reduced by - ih + th), "ih" instrument height, "Om"
orientation, "Ts" spatial eccentricity, "Y "/"X " coordinates.
REC-E (M5): first line "For M5"; labels 50-51, 73-74, 96-97, values from 53, 76, 99; here the name in 22-30 with
"1" (station) or "2" (target) in 31, where the option sheet's presets of the model look for them.
R5: labels of three characters at 28, 48, 68, values of 13 characters from 30, 50, 70 (metres, gon); here the
name in 1-16 with "ST" or "ZP" in 18-19.
Native raw record: see ../zrecords.py.

Run: python3 make-zeiss-fixtures.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from zrecords import measurement, station, write  # noqa: E402


def place(width, *fields):
    """A line with each (1-based column, text) written from that column."""
    line = [" "] * width
    for column, text in fields:
        line[column - 1:column - 1 + len(text)] = list(text)
    return "".join(line)


def rec(kind="", name="", b1=("", ""), b2=("", ""), b3=("", "")):
    return place(90, (9, kind), (10, name), (37, b1[0]), (39, b1[1]), (52, b2[0]), (54, b2[1]), (68, b3[0]),
                 (70, b3[1]))


rec500 = [
    "REC500 Messdaten",
    rec("S", "S1", ("Y ", "1000.000 m"), ("X ", "2000.000 m"), ("ih", "1.550 m")),          # 2: station
    rec("P", "1001", ("D ", "12.345 m"), ("Hz", "100.0000 gon"), ("V1", "95.0000")),        # 3
    rec("P", "1002", ("E ", "20.000 m"), ("Hz", "90.0000 deg"), ("h ", "0.500 m")),         # 4: 100 gon, -1.05 m
    rec(b2=("Om", "50.0000 gon")),                                                          # 5: orientation
    rec("P", "1003", ("D ", "10.000 m"), ("Hz", "150.0000 gon"), ("V1", "100.0000")),       # 6: 150 - 50
    rec(b1=("Ts", "0.050 m")),                                                              # 7: spatial eccentricity
    rec("P", "1004", ("D ", "100.000 m"), ("Hz", "200.0000 gon"), ("V1", "100.0000")),      # 8: 100.05 m
]
rec500_z = [
    station(2, 1550, "S1"),
    measurement(3, 20, 0, "1001", "12.3450", "100.00000", "95.00000"),
    measurement(4, 50, 0, "1002", "20.0000", "100.00000", "-1.05000"),
    measurement(6, 20, 0, "1003", "10.0000", "100.00000", "100.00000"),
    "! Räumliches Exzentrum (0.0500 m) an gemessener Schrägdistanz (100.0000 m) angebracht.",
    measurement(8, 20, 0, "1004", "100.0500", "150.00000", "100.00000"),
]


def m5(kind="", name="", b1=("", ""), b2=("", ""), b3=("", "")):
    return place(118, (22, name), (31, kind), (50, b1[0]), (53, b1[1]), (73, b2[0]), (76, b2[1]), (96, b3[0]),
                 (99, b3[1]))


m5_file = [
    "For M5 Messdaten",
    m5("1", "S1", ("Y ", "1000.000 m"), ("X ", "2000.000 m"), ("ih", "1.550 m")),          # 2: station
    m5("2", "1001", ("D ", "12.345 m"), ("Hz", "100.0000 gon"), ("V1", "95.0000")),        # 3
    m5("2", "1002", ("E ", "20.000 m"), ("Hz", "90.0000 deg"), ("h ", "0.500 m")),         # 4: 100 gon, -1.05 m
]
m5_z = [
    station(2, 1550, "S1"),
    measurement(3, 20, 0, "1001", "12.3450", "100.00000", "95.00000"),
    measurement(4, 50, 0, "1002", "20.0000", "100.00000", "-1.05000"),
]


def r5(name="", kind="", b1=("", ""), b2=("", ""), b3=("", "")):
    return place(87, (1, name), (18, kind), (28, b1[0]), (31, b1[1]), (48, b2[0]), (51, b2[1]), (68, b3[0]),
                 (71, b3[1]))


r5_file = [
    r5("S1", "ST", ("ih ", "1.550")),                                               # 1: station
    r5("1001", "ZP", ("SD ", "12.345"), ("Hz ", "100.0000"), ("V1 ", "95.0000")),   # 2: target
    r5(b3=("h  ", "0.500")),                                                        # 3: adds to 1001: 0.5 - 1.55
                                                                                    #    (under the line of 1001)
]
r5_z = [
    station(1, 1550, "S1"),
    measurement(2, 20, 0, "1001", "12.3450", "100.00000", "95.00000"),
    measurement(2, 70, 0, "1001", "0", "0", "-1.05000"),
]

write("REC500.DAT", rec500)
write("REC500.Z", rec500_z)
write("M5.DAT", m5_file)
write("M5.Z", m5_z)
write("R5.DAT", r5_file)
write("R5.Z", r5_z)
