#!/usr/bin/env python3
"""Writes the fixture of the tide correction trial beside this script (run it again after a change):

  Echolot.KX, Echolot.L  a project of 10^4 echo soundings of object type ECHO over the area of the sample
                         project Musterhausen, on east-west survey lines 5 m apart, recorded on 1 June 2024
                         from 08:00 to about 12:00 (one sounding every 1.44 s), with the recording date in
                         attribute DATUM ("01.06.24", day-month-year) and the time in ZEIT ("HH:MM:SS");
  PegelNord.T, PegelSued.T  two tide gauges with their station lines, minute readings from 07:30 to 12:30 of a
                         semidiurnal tide (amplitudes 1.20 m and 1.05 m, the southern one 12 minutes later);
  OBJTYPE.ECHO           the object-type line of ECHO (attributes DATUM of type 2, date, and ZEIT of type 3,
                         time) to append to the OBJTYPE.DAT of the user's folder before the trial.

The numbers are fixed (no random generator), so the files come out the same on every run.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
EAST0, NORTH0 = 385180.0, 5712280.0
WIDTH, HEIGHT = 420.0, 240.0
COUNT = 10000
START_MINUTES = 8 * 60  # 08:00
STEP_SECONDS = 1.44


def write(name, lines, encoding="latin-1"):
    with open(os.path.join(HERE, name), "w", encoding=encoding, newline="") as out:
        out.write("".join(line + "\r\n" for line in lines))


def soundings():
    lines = [
        "!-------------------------------------------------------------------------------------",
        "! Echolotpunkte fuer die Pegel-Beschickung (Versuchsdaten, make_trial.py)",
        "!     Punkt-Name W    Rechtswert      Hochwert         Hoehe |Objektart|Attribute...",
        "!-------------------------------------------------------------------------------------",
    ]
    per_line = 200
    for k in range(COUNT):
        row, col = divmod(k, per_line)
        forward = row % 2 == 0
        east = EAST0 + (col if forward else per_line - 1 - col) * WIDTH / (per_line - 1)
        north = NORTH0 + row * HEIGHT / (COUNT // per_line - 1)
        depth = -4.0 - 2.5 * math.sin(east / 60.0) * math.cos(north / 45.0) - 0.002 * (north - NORTH0)
        seconds = START_MINUTES * 60 + k * STEP_SECONDS
        hours, rest = divmod(int(round(seconds)), 3600)
        minutes, secs = divmod(rest, 60)
        name = "E%05d" % (k + 1)
        lines.append("%16s 7%14.4f%14.4f%13.5f |ECHO|01.06.24|%02d:%02d:%02d"
                     % (name, east, north, depth, hours, minutes, secs))
    write("Echolot.L", lines)
    write("Echolot.KX", [
        "!-------------------------------------------------------------------------------------",
        "! Projekt 'Echolot': Echolotpunkte fuer die Pegel-Beschickung (Versuchsdaten)",
        "!-------------------------------------------------------------------------------------",
        "DATA=L",
        "ALIAS=Echolot, Hafen Musterhausen",
        "PRECISION=0",
    ])


def gauge(file_name, station, east, north, amplitude, lag_minutes):
    lines = ["! Pegelstation %s (Versuchsdaten, make_trial.py)" % station,
             "%-16s 3%14.4f%14.4f%14s|" % (station, east, north, "")]
    for minute in range(7 * 60 + 30, 12 * 60 + 31):
        phase = 2.0 * math.pi * (minute - lag_minutes) / (12.42 * 60)
        level = 0.35 + amplitude * math.sin(phase)
        lines.append("01-06-24   %02d:%02d%6.2f" % (minute // 60, minute % 60, level))
    write(file_name, lines)


def object_type():
    write("OBJTYPE.ECHO", ["ECHO|99|0.1000|0.0000|0|0|0|1.0000|0.0000|-1|-1|Echolot|Echolotpunkt|HYDRO|DATUM|2|ZEIT|3"],
          encoding="utf-8")


if __name__ == "__main__":
    soundings()
    gauge("PegelNord.T", "Pegel Nord", 385200.0, 5712560.0, 1.20, 0)
    gauge("PegelSued.T", "Pegel Sued", 385610.0, 5712250.0, 1.05, 12)
    object_type()
