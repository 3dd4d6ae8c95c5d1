#!/usr/bin/python3
"""Writes the JobXML field books of the raw-conversion and stake-out tests with lxml, and the records the native raw
file must hold for them, computed here with numpy from the field book's values (expected_records.txt).

field_book.jxl     units (time stamp 2019-03-21T14:05:33, pressure in InchHg), job properties, atmosphere with PPM,
                   an instrument with and one without refractive index, targets with and without TargetHeight, a
                   station point with coordinates, a set started before the station's first observation and one after it, normal, check, dual-prism and offset
                   observations, one without zenith angle, a deleted one, an image of P1, two station records of
                   which only the second is observed from, points staked out from a point and from a line design with their deltas,
                   and a deleted one.
wrong_station.jxl  an observation naming a station ID that is not the current one, after one that is.
bad_id.jxl         an observation whose target ID is no hexadecimal number, after one that converts.
not_a_job.xml      XML without JOBFile.
stakeout_bad_id.jxl  a station, a staked-out point and one whose record ID is no hexadecimal number.

expected_records.txt: one line per measurement record: name, code, code field, three values ("-" none).
"""
import numpy as np
from lxml import etree

GON_PER_DEGREE = 400.0 / 360.0
PPM = 12.4
TARGETS = {0x20: ("Rundprisma", -0.0175, 1.800), 0x21: ("Folie", 0.0, None)}


def text(parent, tag, value):
    element = etree.SubElement(parent, tag)
    element.text = value
    return element


def circle(parent, tag, hz=None, vz=None, edm=None):
    c = etree.SubElement(parent, tag)
    for name, value in (("HorizontalCircle", hz), ("VerticalCircle", vz), ("EDMDistance", edm)):
        if value is not None:
            text(c, name, repr(value))
    return c


def observation(book, record_id, name, station, target, hz=None, vz=None, edm=None, code=None, extra=None):
    record = etree.SubElement(book, "PointRecord", ID="%08x" % record_id, TimeStamp="2019-03-21T14:20:00")
    text(record, "Name", name)
    if code:
        text(record, "Code", code)
    text(record, "StationID", "%08x" % station)
    text(record, "TargetID", "%08x" % target)
    if extra:
        extra(record)
    circle(record, "Circle", hz, vz, edm)
    return record


def save(root, name):
    body = etree.tostring(root, pretty_print=True, encoding="unicode")
    with open(name, "wb") as out:
        out.write(b'<?xml version="1.0" encoding="utf-8"?>\n')
        out.write(body.encode("utf-8"))


def head(book):
    units = etree.SubElement(book, "UnitsRecord", ID="00000001", TimeStamp="2019-03-21T14:05:33")
    text(units, "PressureUnits", "InchHg")
    text(units, "TemperatureUnits", "Celsius")
    job = etree.SubElement(book, "JobPropertiesRecord", ID="00000002")
    text(job, "Description", "Nord")
    text(job, "Operator", "Meier")
    atmosphere = etree.SubElement(book, "AtmosphereRecord", ID="00000003")
    text(atmosphere, "Pressure", "29.5")
    text(atmosphere, "Temperature", "18")
    text(atmosphere, "PPM", repr(PPM))
    text(atmosphere, "ApplyPPMToRawDistances", "true")
    instrument = etree.SubElement(book, "InstrumentRecord", ID="00000010")
    text(instrument, "UserDefinedName", "7")
    text(instrument, "RefractiveIndex", "281.8")
    instrument = etree.SubElement(book, "InstrumentRecord", ID="00000011")
    text(instrument, "UserDefinedName", "Reserve")
    for target_id, (prism, constant, height) in TARGETS.items():
        target = etree.SubElement(book, "TargetRecord", ID="%08x" % target_id)
        text(target, "PrismType", prism)
        text(target, "PrismConstant", repr(constant))
        if height is not None:
            text(target, "TargetHeight", repr(height))


def station(book, station_id, name, height, kind="StandardResection"):
    record = etree.SubElement(book, "StationRecord", ID="%08x" % station_id)
    text(record, "StationName", name)
    text(record, "InstrumentID", "00000010")
    text(record, "TheodoliteHeight", repr(height))
    text(record, "StationType", kind)


def grid_point(book, record_id, name, north, east, elevation, code=None, stakeout=None):
    record = etree.SubElement(book, "PointRecord", ID="%08x" % record_id)
    text(record, "Name", name)
    if code:
        text(record, "Code", code)
    grid = etree.SubElement(record, "Grid")
    text(grid, "North", north)
    text(grid, "East", east)
    text(grid, "Elevation", elevation)
    if stakeout:
        stakeout(record)
    return record


def field_book():
    root = etree.Element("JOBFile", jobName="Raw", version="5.3")
    book = etree.SubElement(root, "FieldBook")
    head(book)
    grid_point(book, 0x30, "S1", "5000.000", "3000.000", "100.000", code="FP 3")
    station(book, 0x40, "S1", 1.565)
    start = etree.SubElement(book, "StartRoundRecord", ID="00000041", TimeStamp="2019-03-21T14:10:00")
    text(start, "Round", "1")
    observation(book, 0x50, "P1", 0x40, 0x20, 45.0, 92.25, 35.123, code="Baum 12")
    observation(book, 0x51, "K1", 0x40, 0x20, 120.5, 91.0, 50.0,
                extra=lambda r: text(r, "Classification", "Check"))
    start = etree.SubElement(book, "StartRoundRecord", ID="00000042", TimeStamp="2019-03-21T14:15:00")
    text(start, "Round", "2")
    observation(book, 0x52, "P2", 0x40, 0x21, 200.0, 88.0, 12.5)

    def dual(record):
        text(record, "Method", "DualPrismOffset")
    p3 = observation(book, 0x53, "P3", 0x40, 0x20, 300.0, 85.0, 19.0, extra=dual)
    offset = etree.SubElement(p3, "DualPrismOffset")
    circle(offset, "PrismAObservation", 300.0, 85.5, 20.0)
    circle(offset, "PrismBObservation", 300.1, 86.0, 20.05)
    text(offset, "PrismConstantA", "-0.0175")
    text(offset, "PrismConstantB", "0")
    text(offset, "DistanceAB", "0.5")
    text(offset, "DistanceBC", "1.0")

    def distance_offset(record):
        text(record, "Method", "DistanceOffset")
    p4 = observation(book, 0x54, "P4", 0x40, 0x20, 10.0, 90.0, 5.0, extra=distance_offset)
    offset = etree.SubElement(p4, "DistanceOffset")
    circle(offset, "RawObservation", 15.0, 91.5, 40.0)
    text(offset, "LeftRightOffset", "0.3")
    text(offset, "InOutOffset", "0.25")
    text(offset, "DownUpOffset", "0")
    observation(book, 0x55, "P5", 0x40, 0x20, 60.0, None, 25.0)
    observation(book, 0x56, "P6", 0x40, 0x20, 70.0, 90.0, 10.0, extra=lambda r: text(r, "Deleted", "true"))
    image = etree.SubElement(book, "ImageRecord")
    text(image, "PointRecordID", "00000050")
    text(image, "FileName", "p1.jpg")
    station(book, 0x60, "S2", 1.4)
    station(book, 0x61, "S3", 1.6, "KnownBacksightAzimuth")
    observation(book, 0x62, "P7", 0x61, 0x20, 100.0, 100.0, 30.0)

    grid_point(book, 0x70, "A8", "5010.012", "3020.979", "101.005", stakeout=staked)
    grid_point(book, 0x71, "G1", "5020.000", "3030.000", "99.000")
    grid_point(book, 0x72, "A9", "5030.000", "3040.000", "98.500", stakeout=line_staked)
    deleted = grid_point(book, 0x73, "A10", "5040.000", "3050.000", "98.000", stakeout=staked)
    text(deleted, "Deleted", "true")
    save(root, "field_book.jxl")


def staked(record):
    stake = etree.SubElement(record, "Stakeout")
    design = etree.SubElement(stake, "PointDesign")
    text(design, "Name", "D8")
    text(design, "DesignElevation", "101.0")
    deltas = etree.SubElement(stake, "GridDeltas")
    text(deltas, "DeltaNorth", "0.012")
    text(deltas, "DeltaEast", "-0.021")
    text(deltas, "DeltaElevation", "0.005")


def line_staked(record):
    stake = etree.SubElement(record, "Stakeout")
    design = etree.SubElement(stake, "LineDesign")
    text(design, "Name", "L1")
    text(design, "Station", "120.5")
    text(design, "Offset", "-2.25")
    text(design, "Elevation", "98.4")
    deltas = etree.SubElement(stake, "LinearDeltas")
    text(deltas, "DeltaStation", "0.031")
    text(deltas, "DeltaOffset", "-0.017")
    text(deltas, "DeltaElevation", "0.1")


def stakeout_bad_id():
    root = etree.Element("JOBFile", jobName="Raw", version="5.3")
    book = etree.SubElement(root, "FieldBook")
    head(book)
    grid_point(book, 0x30, "S1", "5000.000", "3000.000", "100.000")
    station(book, 0x40, "S1", 1.565)
    grid_point(book, 0x70, "A8", "5010.012", "3020.979", "101.005", stakeout=staked)
    grid_point(book, 0x72, "A9", "5030.000", "3040.000", "98.500", stakeout=line_staked).set("ID", "XYZ")
    save(root, "stakeout_bad_id.jxl")


def expected():
    rows = []

    def measure(name, code, field, distance=None, target=0x20, hz=None, vz=None):
        prism = TARGETS[target][1] if target in TARGETS else 0.0
        values = []
        values.append("-" if distance is None else "%.4f" % (distance + PPM * distance * 1e-6 + prism))
        values.append("-" if hz is None else "%.4f" % (np.float64(hz) * GON_PER_DEGREE))
        values.append("-" if vz is None else "%.4f" % (np.float64(vz) * GON_PER_DEGREE))
        rows.append(" ".join([name, str(code), field] + values))

    measure("P1", 20, "0001800", 35.123, hz=45.0, vz=92.25)
    measure("K1", 85, "0000000", None, hz=120.5)
    measure("P2", 20, "0099999", 12.5, 0x21, hz=200.0, vz=88.0)
    # Prism A: height AB + BC, its own constant; prism B: height BC, constant 0.
    rows.append(" ".join(["P3", "20", "9901500", "%.4f" % (20.0 + PPM * 20.0e-6 - 0.0175),
                          "%.4f" % (300.0 * GON_PER_DEGREE), "%.4f" % (85.5 * GON_PER_DEGREE)]))
    rows.append(" ".join(["P3", "20", "9901000", "%.4f" % (20.05 + PPM * 20.05e-6),
                          "%.4f" % (300.1 * GON_PER_DEGREE), "%.4f" % (86.0 * GON_PER_DEGREE)]))
    # The raw observation replaces the circle; of the two offsets only InOutOffset, a record of its own (code 11,
    # 250 mm) before the observation.
    rows.append("P4 11 0000250 - - -")
    measure("P4", 20, "0001800", 40.0, hz=15.0, vz=91.5)
    measure("P5", 20, "0000000", 25.0, hz=60.0)
    measure("P7", 20, "0001800", 30.0, hz=100.0, vz=100.0)
    with open("expected_records.txt", "w") as out:
        out.write("\n".join(rows) + "\n")


def wrong_station():
    root = etree.Element("JOBFile", jobName="Raw", version="5.3")
    book = etree.SubElement(root, "FieldBook")
    head(book)
    station(book, 0x40, "S1", 1.565)
    observation(book, 0x50, "P1", 0x40, 0x20, 45.0, 92.25, 35.123)
    observation(book, 0x51, "P2", 0x99, 0x20, 46.0, 92.0, 36.0)
    observation(book, 0x52, "P3", 0x40, 0x20, 47.0, 92.0, 37.0)
    save(root, "wrong_station.jxl")


def bad_id():
    root = etree.Element("JOBFile", jobName="Raw", version="5.3")
    book = etree.SubElement(root, "FieldBook")
    head(book)
    station(book, 0x40, "S1", 1.565)
    observation(book, 0x50, "P1", 0x40, 0x20, 45.0, 92.25, 35.123)
    record = observation(book, 0x51, "P2", 0x40, 0x20, 46.0, 92.0, 36.0)
    record.find("TargetID").text = "XYZ"
    save(root, "bad_id.jxl")


def not_a_job():
    root = etree.Element("LandXML")
    etree.SubElement(root, "Units")
    save(root, "not_a_job.xml")


if __name__ == "__main__":
    field_book()
    expected()
    wrong_station()
    bad_id()
    not_a_job()
    stakeout_bad_id()
