#!/usr/bin/env python3
"""Writes the RW5 field books of the raw conversion tests from the record table of the format (comma-separated
fields, the record code first, values behind a two-character prefix) and prints the expected angles in gon.

A DDD.MMSS angle is degrees, minutes and seconds; one gon is 0.9 degrees. Run: python3 make_rw5raw.py
"""
from fractions import Fraction
from pathlib import Path

HERE = Path(__file__).resolve().parent


def job(*lines):
    return ["JB,NMSITE,DT01-02-2027,TM10:00:00"] + list(lines)


def mode(un="UN1", au="AU0"):
    return "MO,AD0,%s,SF1.00000000,EC0,EO0.0,%s" % (un, au)


FILES = {
    # A station with attributes, line control words, a target named as its station, the horizontal angle given
    # twice (AR wins) and a zero slope distance, then a resection and its station told again by OC.
    "STATIONS.RW5": job(
        mode(),
        "SS,OP1,FP9,AR10.0000,ZE90.0000,SD10.0000,--X",
        "OC,OP100,N 5000.000,E 1000.000,EL100.000,--STN",
        "LS,HI1.550000,HR1.700000",
        "--DT01-02-2027",
        "SS,OP100,FP1,AR90.3000,ZE89.5959,SD100.0000,--TREE ST",
        "AT,ATSPECIES,VLOak",
        "SS,OP100,FP2,BC5.0000,AR120.1500,ZE91.0000,--TREE,SD0.0000",
        "SS,OP100,FP100,AR200.0000,ZE90.0000,SD20.0000,--TREE EL",
        "--Resection:HI1.600,PN200",
        "--Reading:FP1,HR2.000,AR30.0000,ZE90.0000,SD50.0000",
        "OC,OP200,N 5100.000,E 1100.000,EL100.000",
        "SS,OP200,FP3,AR45.0000,ZE90.0000,SD30.0000,--WALL",
        "BK,OP200,BP5,BC15.0000,ZE90.0000",
    ),
    # US survey feet and gon.
    "FEET.RW5": job(
        mode("UN0", "AU1"),
        "OC,OP1,N 0.000,E 0.000,EL0.000",
        "LS,HI5.000000,HR0.000000",
        "SS,OP1,FP2,AR90.3000,ZE100.0000,SD100.0000,--PT",
    ),
    # A resection whose station is told under another name, and no valid distance unit.
    "OTHEROC.RW5": job(
        mode("UN-1", "AU0"),
        "--Resection:HI1.500,PN10",
        "--Reading:FP1,AR10.0000,ZE90.0000,SD5.0000",
        "OC,OP11,N 0.000,E 0.000,EL0.000",
        "SS,OP11,FP2,AR20.0000,ZE90.0000,SD6.0000",
    ),
    # Line control words of two codes (a line closed, a new line after an ended one, a code without a line), the
    # attribute records after their observation, "UN" without a number (US survey feet) and gon.
    "LINES.RW5": job(
        mode("UN", "AU1"),
        "OC,OP1,N 0.000,E 0.000,EL0.000",
        "SS,OP1,FP1,AR10.0000,ZE100.0000,SD10.0000,--A ST",
        "AT,ATSPECIES,VLOak",
        "AT,ATSPECIES,VLElm",
        "SS,OP1,FP2,AR10.0000,ZE100.0000,SD10.0000,--A",
        "AT,ATSPECIES,VL_",
        "SS,OP1,FP3,AR10.0000,ZE100.0000,SD10.0000,--B",
        "AT,ATSPECIES,VL__",
        "SS,OP1,FP4,AR10.0000,ZE100.0000,SD10.0000,--A CLO",
        "--HSDV:0.012,,VSDV:0.020",
        "SS,OP1,FP5,AR10.0000,ZE100.0000,SD10.0000,--A",
        "SS,OP1,FP6,AR10.0000,ZE100.0000,SD10.0000,--A ST",
        "SS,OP1,FP7,AR10.0000,ZE100.0000,SD10.0000,--A EL",
        "SS,OP1,FP8,AR10.0000,ZE100.0000,SD10.0000,--ST",
    ),
    # Not raw measurements: the mode only as a note, or no observation.
    "NOTEMODE.RW5": job("--MO,AD0,UN1,SF1.00000000,EC0,EO0.0,AU0", "OC,OP1", "SS,OP1,FP2,AR1.0000"),
    "NOOBS.RW5": job(mode(), "OC,OP1", "SP,PN5,N 1.0,E 2.0,EL3.0,--X"),
}


def gon(dms):
    """DDD.MMSS written with four decimals, in gon."""
    degrees, rest = dms.split(".")
    minutes, seconds = int(rest[:2]), int(rest[2:4])
    return (Fraction(int(degrees)) + Fraction(minutes, 60) + Fraction(seconds, 3600)) / Fraction(9, 10)


def main():
    for name, lines in FILES.items():
        (HERE / name).write_bytes(("\r\n".join(lines) + "\r\n").encode("ascii"))
    for dms in ("90.3000", "89.5959", "120.1500", "91.0000", "200.0000", "30.0000", "45.0000", "15.0000"):
        print("%s -> %.10f gon" % (dms, float(gon(dms))))
    print("100 US ft -> %.10f m" % float(Fraction(100) * Fraction(1200, 3937)))
    print("5 US ft -> %.6f mm" % float(Fraction(5000) * Fraction(1200, 3937)))
    print("10 US ft -> %.10f m" % float(Fraction(10) * Fraction(1200, 3937)))


if __name__ == "__main__":
    main()
