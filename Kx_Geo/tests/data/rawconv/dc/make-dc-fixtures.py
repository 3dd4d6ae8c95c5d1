#!/usr/bin/env python3
"""Writes the Trimble DC device file and its expected native raw file from the record layouts alone.

DC records (columns from 1): 1-2 record type; header "00" with "SC" in 5-6 and the units in 41-46 ("0": gon,
metres, hPa, Celsius, the usual sense). Fixed records: "D2" pressure 5-20 (hPa), temperature 21-36; "77" prism
constant 21-36 (mm); "E4" reference refractive index 64-79. The fields the test's option table reads (each
guarded by "[1-2]='..'"): station "02" name 5-20, instrument height 21-36 (m); target height "03" 5-20 (m);
observation "79" target 21-36, direction 37-52, zenith angle 53-68, slope distance 69-84 (gon, m); column 101
the class ("5" ordinary, "4" check, "8" skipped). Native raw record: see ../zrecords.py; a check
observation is a control direction (code 85, direction only).

Run: python3 make-dc-fixtures.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from zrecords import measurement, station, write  # noqa: E402


def dc(kind, *fields, cls=None):
    line = kind + "".join(f.rjust(16) for f in fields)
    if cls is not None:
        line = line.ljust(100) + cls
    return line


N, p, t = 270.746, 1013.25, 20.0
ppm = N + 0.4 - p * 79.5 / (t + 273.2)
corrected = (1 + ppm / 1e6) * 100.0 - 0.0175

dc_file = [
    "00NMSC V10.70".ljust(40) + "000000",                                   # 1: header
    dc("02TP", "S1", "1.550"),                                              # 2: station
    dc("03NM", "1.300"),                                                    # 3: target height
    dc("79F1", "S1", "1001", "100.0000", "95.0000", "12.345", cls="5"),     # 4: no pressure yet: no correction
    dc("D2  ", "1013.25", "20.0"),                                          # 5: pressure and temperature
    dc("77  ", "", "-17.5"),                                                # 6: prism constant, writes 1001
    dc("79F1", "S1", "1002", "150.0000", "100.0000", "100.000", cls="5"),   # 7: corrected distance
    dc("79F1", "S1", "1003", "200.0000", "100.0000", "50.000", cls="4"),    # 8: check: control direction only
    dc("79F1", "S1", "1004", "250.0000", "100.0000", "60.000", cls="8"),    # 9: skipped
    dc("E4  ", "", "", "", "0".rjust(15)),                                  # 10: no refractive index (6428)
]
z_file = [
    station(2, 1550, "S1"),
    measurement(4, 20, 1300, "1001", "12.3450", "100.00000", "95.00000"),
    measurement(7, 20, 1300, "1002", f"{corrected:.4f}", "150.00000", "100.00000"),
    measurement(8, 85, 0, "1003", "0", "200.00000", "0"),
]


write("STATION.DC", dc_file)
write("STATION.Z", z_file)
