#!/usr/bin/env python3
"""Writes the CADdy profile fixtures of this folder column by column from the record layout:

station line (read)   "Station" then the station text: kilometres "+" metres, "-" for a negative station
point line (read)     offset (or station) / elevation / object-type code, blank separated
station line (write)  "STATION ###*+**#.###"            cross sections
                      "STATION 0000+000.000"            longitudinal profiles
point line (write)    "##########.### ###########.### #*#a"   cross sections
                      "############.### ##########.### ##*#a" longitudinal profiles
'#' is a digit place left blank while it would be a leading zero, '*' a digit place always written, '.' the
decimal point; a '+' inside a field stays in its place (it becomes '-' for a negative value). Lines end with CR LF
and carry no trailing blanks.

Run: python3 make-caddy-fixtures.py (in this folder)."""


def picture(field, value, decimals):
    """Fills a '#'/'*' picture with the value rounded to its decimals."""
    places = [i for i, c in enumerate(field) if c in "#*"]
    text = "%.*f" % (decimals, abs(value))
    digits = text.replace(".", "")
    digits = digits.rjust(len(places), "0")
    assert len(digits) == len(places), (field, value)
    out = list(field)
    int_places = len(places) - decimals
    leading = True
    first_digit = None
    for n, (pos, d) in enumerate(zip(places, digits)):
        if leading and d == "0" and n < int_places - 1 and field[pos] == "#":
            out[pos] = " "
            continue
        if leading and d == "0" and n < int_places and field[pos] == "#" and n != int_places - 1:
            out[pos] = " "
            continue
        leading = False
        if first_digit is None:
            first_digit = pos
        out[pos] = d
    if value < 0:
        if "+" in field:
            out[field.index("+")] = "-"
        else:
            out[first_digit - 1] = "-"
    return "".join(out)


def cross_station(station):
    return "STATION " + picture("###*+**#.###", station, 3)


def cross_point(offset, elevation, code):
    return (picture("##########.###", offset, 3) + " " + picture("###########.###", elevation, 3) + " " +
            picture("#*#", code, 0) + "a").rstrip()


def long_point(station, elevation, code):
    return (picture("############.###", station, 3) + " " + picture("##########.###", elevation, 3) + " " +
            picture("##*#", code, 0) + "a").rstrip()


def write(name, lines):
    with open(name, "wb") as f:
        for line in lines:
            f.write(line.encode("ascii") + b"\r\n")


# Read layout: the Part's spelling "Station", one point before the first station line (passed over), a station
# line without points (its cross section goes again), a negative station.
write("cross.que", [
    "9.000 99.000 1a",
    "Station 1+234.560",
    "-3.500 100.125 3a",
    "12.345 101.250 5a",
    "0.000 100.500",
    "Station 0+500.000",
    "Station 0-012.500",
    "-1.000 99.500 12b",
    "2.000 99.750 47",
])

# What the export writes for the profiles read from cross.que: the cross sections in station order.
write("cross-export.que", [
    cross_station(-12.5),
    cross_point(-1.0, 99.5, 12),
    cross_point(2.0, 99.75, 47),
    cross_station(1234.56),
    cross_point(-3.5, 100.125, 3),
    cross_point(0.0, 100.5, 0),
    cross_point(12.345, 101.25, 5),
])

write("long.lqe", [
    "Station 0+000.000",
    "0.000 100.000 1a",
    "25.500 100.750 2a",
    "Station 0+000.000",
    "110.250 101.125 33a",
])

write("long-export.lqe", [
    "STATION 0000+000.000",
    long_point(0.0, 100.0, 1),
    long_point(25.5, 100.75, 2),
    long_point(110.25, 101.125, 33),
])

# No station line at all.
write("none.que", ["1.000 2.000 3a", "station 0+010.000"])
