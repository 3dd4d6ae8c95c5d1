#!/usr/bin/env python3
"""Writes the baseline fixtures beside this script from their record layouts: the binary ones (little-endian, texts
in Windows-1252) GeoTracer PPF and SUM, Trimble SSF and SSK, and the fixed-column text files GeoTracer POS with its
event file and the GeoGenius listing, whose columns are easier to place here than by hand.
Run it again after a change: python3 geotracer_trimblessf.py

The reference position is that of lon 13.4, lat 52.5, h 100 m on WGS 84 (PROJ, see README.geotracer_ssf_xml.md).
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
REF = (3785100.7450, 901738.1926, 5036943.9202)
REF2 = (3785043.5467, 901794.3771, 5036979.7744)


def text(value, width):
    raw = value.encode("cp1252")
    assert len(raw) <= width
    return raw + b"\0" * (width - len(raw))


def put(buffer, offset, fmt, *values):
    struct.pack_into("<" + fmt, buffer, offset, *values)


# ---- GeoTracer PPF: 136 bytes per record, kind 2 followed by a float ratio ----------------------------------------
def ppf_record(kind, ref, year, day, rover, delta, cov, ratio=None):
    r = bytearray(136)
    put(r, 16, "h", kind)
    r[20:28] = text(ref, 8)
    put(r, 28, "hh", year, day)
    put(r, 32, "ddd", *REF)
    r[58:64] = text(rover, 6)
    put(r, 64, "ddd", *delta)
    put(r, 88, "dddddd", *cov)
    return bytes(r) + (struct.pack("<f", ratio) if kind == 2 else b"")


def write_ppf():
    records = [
        ppf_record(2, "0001", 2024, 75, "0101", (-57.1983, 56.1845, 35.8542),
                   (4e-6, 1e-7, 1e-7, 9e-6, 1e-7, 16e-6), 5.5),
        ppf_record(1, "0001", 2024, 75, "Mühle", (120.5, -80.25, 40.125), (1e-6, 0, 0, 1e-6, 0, 1e-6)),
        ppf_record(2, "0001", 2024, 76, "0102", (10.0, 20.0, 30.0), (0, 0, 0, 0, 0, 0), 12.25),
    ]
    with open(os.path.join(HERE, "geotracer.ppf"), "wb") as f:
        f.write(b"".join(records))


# ---- GeoTracer SUM: 206 bytes per record, "BASE" records are solutions --------------------------------------------
def sum_record(tag, ref, rover, delta, variances, ratio, start, end):
    r = bytearray(206)
    r[0:4] = tag
    r[6:14] = text(ref, 8)
    r[14:22] = text(rover, 8)
    put(r, 22, "ddd", *REF)
    put(r, 46, "ddd", *delta)
    # lower-triangular covariance xx, yx, yy, zx, zy, zz from offset 70: the diagonal at 70, 86, 110
    put(r, 70, "d", variances[0])
    put(r, 86, "d", variances[1])
    put(r, 110, "d", variances[2])
    put(r, 170, "d", ratio)
    put(r, 178, "ii", start, end)
    return bytes(r)


# GPS seconds of 15 March 2024 08:00:00 (week 2305, Friday): 2305 * 604800 + 5 * 86400 + 8 * 3600
T0 = 2305 * 604800 + 5 * 86400 + 8 * 3600


def write_sum():
    records = [
        sum_record(b"HEAD", "", "", (0, 0, 0), (0, 0, 0), 0, 0, 0),
        # one baseline, three solutions: ratio 0 (not counted, though the best sigmas), 2.5 (smaller sigmas), 4.0
        sum_record(b"BASE", "0007", "0701", (100.0, 200.0, 300.0), (1e-12, 1e-12, 1e-12), 0.0, T0, T0 + 1800),
        sum_record(b"BASE", "0007", "0701", (100.010, 200.020, 299.990), (4e-6, 4e-6, 4e-6), 2.5, T0, T0 + 1800),
        sum_record(b"BASE", "0007", "0701", (100.040, 200.050, 300.060), (16e-6, 16e-6, 16e-6), 4.0, T0 + 60,
                   T0 + 1860),
        # another pair with one solution and the ratio 1500
        sum_record(b"BASE", "0007", "0702", (-50.0, 25.0, 12.5), (1e-6, 4e-6, 9e-6), 1500.0, T0 + 3600, T0 + 5400),
    ]
    with open(os.path.join(HERE, "geotracer.sum"), "wb") as f:
        f.write(b"".join(records))


# ---- Trimble SSF / SSK: int16 type, int16 body length, body ---------------------------------------------------------
def record(kind, body):
    return struct.pack("<hh", kind, len(body)) + bytes(body)


def interval(value, start, end):
    b = bytearray(66)
    put(b, 10, "h", value)
    put(b, 36, "hhhhhh", *start)
    put(b, 54, "hhhhhh", *end)
    return record(0x70, b)


def station(number, name, height, long_name=None):
    b = bytearray(30 + (len(long_name) if long_name else 0))
    put(b, 2, "h", number)
    b[4:16] = text(name, 12)
    put(b, 20, "d", height)
    if long_name:
        raw = long_name.encode("cp1252")
        put(b, 28, "h", len(raw))
        b[30:30 + len(raw)] = raw
    return record(0x72, b)


def position(xyz):
    b = bytearray(26)
    put(b, 2, "ddd", *xyz)
    return record(0x73, b)


def pair(a, b_):
    b = bytearray(6)
    put(b, 2, "hh", a, b_)
    return record(0x75, b)


def vector(delta, sigma):
    b = bytearray(50)
    put(b, 2, "ddd", *delta)
    put(b, 26, "ddd", *sigma)
    return record(0x76, b)


def ratio(value):
    b = bytearray(34)
    put(b, 26, "d", value)
    return record(0x8B, b)


def other():
    return record(0x20, bytearray(12))


def write_ssf():
    data = [
        interval(1, (2024, 3, 15, 8, 0, 0), (2024, 3, 15, 9, 30, 0)),
        station(1, "REF1", 1.500), position(REF),
        station(2, "P2", 1.600), station(3, "", 1.700, long_name="Kirchturm"), station(4, "Pfeiler ä", 1.800),
        other(),
        pair(1, 2), vector((11.1111, 22.2222, 33.3333), (0.001, 0.002, 0.003)), ratio(7.5),
        pair(1, 3), vector((-44.4444, 55.5555, -66.6666), (0.004, 0.005, 0.006)), ratio(8.5),
        pair(1, 4), vector((77.7777, -88.8888, 99.9999), (0.007, 0.008, 0.009)), ratio(9.5),
        pair(2, 3), vector((1.0, 1.0, 1.0), (0.1, 0.1, 0.1)), ratio(99.0),
        # the second interval starts before midnight and ends after it: its end date is that of the start
        interval(1, (2024, 3, 15, 23, 0, 0), (2024, 3, 15, 0, 30, 0)),
        station(1, "REF2", 1.550), position(REF2),
        station(2, "Q2", 1.250), station(3, "Q3", 1.350), station(4, "Q4", 1.450),
        pair(1, 2), vector((5.0, 6.0, 7.0), (0.002, 0.002, 0.002)), ratio(3.0),
        pair(1, 3), vector((-5.0, -6.0, -7.0), (0.003, 0.003, 0.003)), ratio(4.0),
        pair(1, 4), vector((50.0, 60.0, 70.0), (0.004, 0.004, 0.004)), ratio(5.0),
    ]
    with open(os.path.join(HERE, "trimblessf.ssf"), "wb") as f:
        f.write(b"".join(data))


def write_ssk():
    # Two intervals in one block: the first has the interval value 0, so the block is committed only at the end.
    data = [
        interval(0, (2024, 3, 16, 8, 0, 0), (2024, 3, 16, 9, 0, 0)),
        station(1, "BASIS", 1.500), position(REF),
        station(2, "ROVER", 2.000),
        pair(1, 2), vector((100.0, 200.0, 300.0), (0.001, 0.002, 0.004)), ratio(6.0),
        interval(1, (2024, 3, 16, 10, 0, 0), (2024, 3, 16, 11, 0, 0)),
        station(1, "BASIS", 1.500), position(REF),
        station(2, "ROVER", 2.000),
        pair(1, 2), vector((100.003, 200.006, 300.012), (0.002, 0.004, 0.008)), ratio(12.0),
    ]
    with open(os.path.join(HERE, "trimblessf.ssk"), "wb") as f:
        f.write(b"".join(data))


def write_21_rovers():
    data = [interval(1, (2024, 3, 15, 8, 0, 0), (2024, 3, 15, 9, 0, 0)), station(1, "REF1", 1.5), position(REF)]
    for k in range(2, 23):
        data += [station(k, "R%02d" % (k - 1), 1.5), pair(1, k), vector((k, k, k), (0.001, 0.001, 0.001))]
    with open(os.path.join(HERE, "trimblessf_21rovers.ssf"), "wb") as f:
        f.write(b"".join(data))


# ---- fixed-column text files ----------------------------------------------------------------------------------------
def columns(width, *fields):
    """A line of `width` blanks with each (column, text) placed."""
    line = [" "] * width
    for column, value in fields:
        for k, c in enumerate(value):
            line[column + k] = c
    return "".join(line).rstrip()


def write_pos():
    # time of week (s), latitude, longitude (degrees), height (m), sigmas (m), name; week 2305, GPS time
    points = [
        (460800.0, 52.5, 13.4, 100.0, 0.001, 0.001, 0.002, "REF1"),
        (469425.0, 52.5005, 13.401, 102.5, 0.002, 0.002, 0.004, "????????"),
        (469500.0, 52.4995, 13.399, 98.75, 0.003, 0.003, 0.005, "P100"),
        (469560.00002, 52.5011, 13.4002, 101.25, 0.004, 0.004, 0.006, "P101"),
        (469620.0, 52.5, 13.4, 100.0, 0.001, 0.001, 0.002, "REF1"),
        (469680.0, 52.5002, 13.3985, 99.5, 0.005, 0.005, 0.007, "P102"),
    ]
    lines = ["# GeoTracer Stop & Go, Referenzdatum WGS 84"]
    for t, lat, lon, h, sx, sy, sz, name in points:
        lines.append(columns(128, (0, "%14.5f" % t), (14, "%14.9f" % lat), (28, "%14.9f" % lon), (42, "%9.4f" % h),
                             (51, "%7.4f" % sx), (58, "%7.4f" % sy), (65, "%7.4f" % sz), (81, "%8s" % name)))
    with open(os.path.join(HERE, "geotracer.pos"), "w", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n")
    events = [460800.0, 469425.0, 469500.0, 469560.0, 469680.0]
    with open(os.path.join(HERE, "geotracer.EVT"), "w", newline="") as f:
        f.write("".join(columns(26, (0, "EVT%03d" % (k + 1)), (11, "%15.5f" % t)) + "\r\n"
                        for k, t in enumerate(events)))


def write_listing():
    lines = ["GeoGenius  Basislinienauswertung  Projekt Nordhafen", "",
             " L i s t  o f  a l l  S t a t i o n s", "Station         X              Y             Z"]
    stations = [("0001", REF, "GP01"), ("HB12", REF2, "HB"), ("HB13", (3785158.6824, 901682.1826, 5036909.0572), "HB"),
                ("HB14", (3785003.8692, 901729.0755, 5037019.4273), "GR")]
    for name, xyz, code in stations:
        lines.append(columns(80, (0, name), (16, "%15.4f" % xyz[0]), (31, "%14.4f" % xyz[1]), (45, "%14.4f" % xyz[2]),
                             (60, code)))
    lines += ["", " L i s t  o f  a l l  B a s e l i n e s", "", "From            dX          dY          dZ",
              "To              sX          sY          sZ           Start / End       Ant.Hgt", "Ratio", "-" * 79]
    blocks = [
        ("0001", "HB12", (-57.1983, 56.1845, 35.8542), (0.0012, 0.0015, 0.0021), "24/03/15 08:00:00",
         "24/03/15 09:30:15", 1.512, 1.498, 3.2),
        ("0001", "HB13", (57.9374, -56.0100, -34.8630), (0.0020, 0.0020, 0.0030), "24/03/15 10:00:00",
         "24/03/15 10:30:00", 1.512, 1.600, 0.0),
        ("HB12", "HB14", (-39.6776, -65.3016, 39.6528), (0.0010, 0.0011, 0.0014), "24/03/15 11:00:00",
         "24/03/15 11:45:30", 1.650, 1.700, 5.0),
    ]
    for ref, rover, d, s, start, end, h1, h2, ratio in blocks:
        lines.append(columns(80, (0, ref)))
        lines.append(columns(80, (0, rover), (16, "%12.4f" % d[0]), (28, "%12.4f" % d[1]), (40, "%12.4f" % d[2]),
                             (54, start), (71, "%9.3f" % h1)))
        lines.append(columns(80, (16, "%12.4f" % s[0]), (28, "%12.4f" % s[1]), (40, "%12.4f" % s[2]), (54, end),
                             (71, "%9.3f" % h2)))
        lines.append(columns(80, (0, "Ratio"), (71, "%9.2f" % ratio)))
    with open(os.path.join(HERE, "geogenius.ttc"), "w", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n\x1a")


if __name__ == "__main__":
    write_pos()
    write_listing()
    write_ppf()
    write_sum()
    write_ssf()
    write_ssk()
    write_21_rovers()
