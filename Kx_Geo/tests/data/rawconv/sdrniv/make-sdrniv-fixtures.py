#!/usr/bin/env python3
"""Writes a Sokkia SDR levelling file and its expected native levelling file from the layouts alone.

SDR (columns from 0): the header "00" with the units in 41-43 ("0": metres, hPa, Celsius); "61KI" starts a line;
"63LV" readings: name 4-7, distance 8-17, reading 18-27 (m), "B"/"F"/"I" in 28 and "S" in 29.
Native levelling line (columns from 0): the source line 0-3, code 5-6 (25 back, 26 fore), "0000000" in 8-14,
name 16-31 right-aligned, distance 33-43 (4 decimals), reading 45-55 (5 decimals), "0" in 67, "|" at 70.

Run: python3 make-sdrniv-fixtures.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from zrecords import levelling_reading, write  # noqa: E402


def lv(name, distance, value, kind):
    return f"63LV{name:<4}{distance:>10.3f}{value:>10.4f}{kind}S"



sdr = [
    "00NMSDR33 V04-04.02".ljust(40) + "0000",
    "61KI0001",
    lv("BM1", 25.5, 1.2345, "B"),
    lv("BM2", 24.0, 0.9876, "F"),
    lv("BM2", 30.0, 1.1111, "B"),
    lv("BM3", 20.0, 1.4, "F"),
]
expected = [
    levelling_reading(3, 25, "BM1", 25.5, 1.2345),
    levelling_reading(4, 26, "BM2", 24.0, 0.9876),
    levelling_reading(5, 25, "BM2", 30.0, 1.1111),
    levelling_reading(6, 26, "BM3", 20.0, 1.4),
]

write("LINE.SDR", sdr)
write("LINE.Z", expected)
