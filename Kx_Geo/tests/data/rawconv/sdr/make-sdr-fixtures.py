#!/usr/bin/env python3
"""Writes the SDR 33 device file and its expected native raw file from the record layouts alone.

SDR records (columns from 1): 1-2 record type, 3-4 its kind; the header "00" holds the data collector from
column 5 and the units in columns 41 (angles), 42 (distances), 43 (pressure), 44 (temperature), 46 (sense of
angles); "0" there means gon, metres, hPa, Celsius and the usual sense. The fields the test's option table
reads: station "02" name 5-20 and instrument height 21-36 (m); target height "03" 5-20 (m); observation "09"
target 21-36, slope distance 37-52 (m), zenith angle 53-68 (gon), direction 69-84 (gon). "13PC" notes carry the
prism constant after ":" in mm. Native raw record: see ../zrecords.py.

Run: python3 make-sdr-fixtures.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from zrecords import measurement, station, write  # noqa: E402


def sdr(kind, *fields):
    return kind + "".join(f.rjust(16) for f in fields)


sdr_file = [
    "00NMSDR33 V04-04.02".ljust(40) + "000000",
    sdr("02KI", "S1", "1.550"),                                  # 2: station S1
    sdr("03NM", "1.300"),                                        # 3: target height
    sdr("09F1", "S1", "1001", "12.345", "95.0000", "100.0000"),  # 4
    "13PCPrismenkonstante: -30mm",                               # 5: remark, then added to distances
    sdr("09F1", "S1", "1002", "20.030", "100.0000", "150.0000"),  # 6: 20.030 - 0.030
    "13PCPrismenkonstante: -30mm",                               # 7: the same constant, no remark
    sdr("09MC", "S1", "1003", "30.000", "100.0000", "10.0000"),   # 8: not a face record: skipped
    "13NMResection",                                             # 9: the free station's station comes here
    sdr("09F1", "S2", "2001", "10.030", "100.0000", "50.0000"),   # 10
    sdr("02RS", "S2", "1.600"),                                  # 11: the free station's result
    "99XX unbekannt",                                            # 12: note 6366
]
z_file = [
    station(2, 1550, "S1"),
    measurement(4, 20, 1300, "1001", "12.3450", "100.00000", "95.00000"),
    "! Prismenkonstante (mm) 0.00 -> -30.00",
    measurement(6, 20, 1300, "1002", "20.0000", "150.00000", "100.00000"),
    station(9, 1600, "S2"),
    measurement(10, 20, 0, "2001", "10.0000", "50.00000", "100.00000"),
]


write("STATIONS.SDR", sdr_file)
write("STATIONS.Z", z_file)
