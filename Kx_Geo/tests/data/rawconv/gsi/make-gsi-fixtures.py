#!/usr/bin/env python3
"""Writes the GSI device files and their expected native raw files from the two record layouts alone.

GSI word (from 0): 0-1 word index, 2-4 information, 5 unit digit, 6 sign, then 16 (GSI-16) or 8 (GSI-8) data
digits and a blank; GSI-16 lines begin with "*". Units used here: "0" millimetres, "2" gon with 5 decimals.
Native raw record (columns from 0): source line 0-3, code 5-6, code field 8-14 (prism 2 digits, height 5 digits
in mm, leading blanks as "0"), name 16-31 right-aligned, values 33-43, 45-55, 57-67 (distances 4, angles 5,
height differences 5 decimals), "|" at 70. Station records: instrument number 2 digits, instrument height 5
digits, the name, "|" at 70. Lines end with CR LF (device files CR LF too).

Run: python3 make-gsi-fixtures.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from zrecords import measurement, station, write  # noqa: E402


def word(index, info, unit, number, digits):
    sign = "-" if number < 0 else "+"
    return f"{index:02d}{info}{unit}{sign}{str(abs(number)).rjust(digits, '0')[-digits:]} "


def name_word(index, name, digits):
    return f"{index:02d}0000+{name.rjust(digits, '0')[-digits:]} "


def gsi16(*words):
    return "*" + "".join(words)


D16 = 16
station_gsi = [
    # 1: the station S1 (word 11 with the coordinate word 84), instrument height 1550 mm in the standard word 88
    gsi16(name_word(11, "S1", D16), word(84, "..1", 0, 0, D16), word(85, "..1", 0, 0, D16),
          word(86, "..1", 0, 0, D16), word(88, "..1", 0, 1550, D16)),
    # 2: target 1001, direction 100 gon, zenith angle 95 gon, slope distance 12.345 m, target height 1300 mm
    gsi16(name_word(11, "1001", D16), word(21, ".32", 2, 10000000, D16), word(22, ".32", 2, 9500000, D16),
          word(31, "..0", 0, 12345, D16), word(87, "..1", 0, 1300, D16)),
    # 3: no GSI line
    "keine Messung",
    # 4: target 1002, direction 150 gon, horizontal distance 20 m, height difference 0.5 m, target height 1700 mm;
    #    with the height words the difference becomes 0.5 + 1.7 (the standard instrument height is due again
    #    with each target, so none is subtracted)
    gsi16(name_word(11, "1002", D16), word(21, ".32", 2, 15000000, D16), word(32, "..0", 0, 20000, D16),
          word(33, "..0", 0, 500, D16), word(87, "..1", 0, 1700, D16)),
]
station_z = [
    station(1, 1550, "S1"),
    measurement(2, 20, 1300, "1001", "12.3450", "100.00000", "95.00000"),
    measurement(4, 50, 1700, "1002", "20.0000", "150.00000", "2.20000"),
]
# A file that holds the station only: it gives no record.
empty_gsi = [station_gsi[0]]

# The usual code-block layout that a fresh Leica sheet reads: a station is the code block 41 = 10 with its name
# in word 42 and the instrument height in the standard word 88; a target is word 11 with its measurement words
# and the target height in the standard word 87.
default_gsi = [
    # 1: station S1, instrument height 1550 mm
    gsi16(word(41, "000", 1, 10, D16), name_word(42, "S1", D16), word(88, "..1", 0, 1550, D16)),
    # 2: target 1001, direction 100 gon, zenith angle 95 gon, slope distance 12.345 m, target height 1300 mm
    gsi16(name_word(11, "1001", D16), word(21, ".32", 2, 10000000, D16), word(22, ".32", 2, 9500000, D16),
          word(31, "..0", 0, 12345, D16), word(87, "..1", 0, 1300, D16)),
    # 3: target 1002, direction 150 gon, zenith angle 100 gon, slope distance 20 m, target height 1300 mm
    gsi16(name_word(11, "1002", D16), word(21, ".32", 2, 15000000, D16), word(22, ".32", 2, 10000000, D16),
          word(31, "..0", 0, 20000, D16), word(87, "..1", 0, 1300, D16)),
    # 4: station S2, instrument height 1600 mm
    gsi16(word(41, "000", 1, 10, D16), name_word(42, "S2", D16), word(88, "..1", 0, 1600, D16)),
    # 5: back to S1: direction 0 gon, zenith angle 100 gon, slope distance 50 m, target height 1500 mm
    gsi16(name_word(11, "S1", D16), word(21, ".32", 2, 0, D16), word(22, ".32", 2, 10000000, D16),
          word(31, "..0", 0, 50000, D16), word(87, "..1", 0, 1500, D16)),
    # 6: target 1001, direction 250 gon, zenith angle 99 gon, slope distance 30 m, target height 1300 mm
    gsi16(name_word(11, "1001", D16), word(21, ".32", 2, 25000000, D16), word(22, ".32", 2, 9900000, D16),
          word(31, "..0", 0, 30000, D16), word(87, "..1", 0, 1300, D16)),
]
default_z = [
    station(1, 1550, "S1"),
    measurement(2, 20, 1300, "1001", "12.3450", "100.00000", "95.00000"),
    measurement(3, 20, 1300, "1002", "20.0000", "150.00000", "100.00000"),
    station(4, 1600, "S2"),
    measurement(5, 20, 1500, "S1", "50.0000", "0.00000", "100.00000"),
    measurement(6, 20, 1300, "1001", "30.0000", "250.00000", "99.00000"),
]


write("STATION.GSI", station_gsi)
write("STATION.Z", station_z)
write("NODATA.GSI", empty_gsi)
write("DEFAULTS.GSI", default_gsi)
write("DEFAULTS.Z", default_z)
