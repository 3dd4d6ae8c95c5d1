#!/usr/bin/python3
"""Writes the JobXML jobs of the GNSS field-book tests with lxml, independently of the suite's reader.

gnss.jxl      a staked-out rover before any station (the placeholder station comes first), a datum with RotationX 90
              and an earth radius without flattening, antenna records (one with an empty ReducedHeight), a WGS84 point
              named by a reference record, two equal stake-outs of one point, an NTRIP source, a last rover.
datum.jxl     a datum record with earth radius and flattening, then a staked-out rover.
bad_id.jxl    a rover, then an antenna record whose ID is no hexadecimal number.

The expected semi-minor axis of datum.jxl is printed (a - f a) for the test.
"""
from lxml import etree


def text(parent, tag, value):
    element = etree.SubElement(parent, tag)
    if value is not None:
        element.text = value
    return element


def save(root, name):
    body = etree.tostring(root, pretty_print=True, encoding="unicode")
    with open(name, "wb") as out:
        out.write(b'<?xml version="1.0" encoding="utf-8"?>\n')
        out.write(body.encode("utf-8"))


def rover(book, record_id, name, east, north, elevation, delta_east, code="Pfahl"):
    record = etree.SubElement(book, "PointRecord", ID="%08x" % record_id, TimeStamp="2019-03-21T15:00:00")
    text(record, "Name", name)
    text(record, "Code", code)
    grid = etree.SubElement(record, "Grid")
    text(grid, "North", north)
    text(grid, "East", east)
    text(grid, "Elevation", elevation)
    stake = etree.SubElement(record, "Stakeout")
    design = etree.SubElement(stake, "PointDesign")
    text(design, "Name", "D" + name)
    deltas = etree.SubElement(stake, "GridDeltas")
    text(deltas, "DeltaNorth", "0.010")
    text(deltas, "DeltaEast", delta_east)
    text(deltas, "DeltaElevation", "-0.004")
    precision = etree.SubElement(record, "Precision")
    text(precision, "Horizontal", "0.012")
    text(precision, "Vertical", "0.020")
    quality = etree.SubElement(record, "QualityControl1")
    text(quality, "NumberOfSatellites", "9")
    text(quality, "PDOP", "1.5")
    return record


def gnss():
    root = etree.Element("JOBFile", jobName="Gnss", version="5.3")
    book = etree.SubElement(root, "FieldBook")
    datum = etree.SubElement(book, "DatumRecord", ID="00000001")
    text(datum, "EarthRadius", "6378137")
    text(datum, "RotationX", "90")
    text(datum, "TranslationY", "12.5")
    text(datum, "Scale", "1.2")
    rover(book, 0x10, "R1", "3000.000", "5000.000", "100.000", "0.020")
    antenna = etree.SubElement(book, "AntennaRecord", ID="00000000")
    text(antenna, "ReducedHeight", "1.750")
    antenna = etree.SubElement(book, "AntennaRecord", ID="00000005")
    text(antenna, "ReducedHeight", None)
    antenna = etree.SubElement(book, "AntennaRecord", ID="00000006")
    text(antenna, "ReducedHeight", "2.100")
    base = etree.SubElement(book, "PointRecord", ID="00000020")
    text(base, "Name", "BASE")
    grid = etree.SubElement(base, "Grid")
    text(grid, "North", "5100.000")
    text(grid, "East", "3100.000")
    text(grid, "Elevation", "110.000")
    wgs = etree.SubElement(base, "WGS84")
    text(wgs, "Latitude", "52.5")
    text(wgs, "Longitude", "13.25")
    text(wgs, "Height", "150.5")
    reference = etree.SubElement(book, "ReferenceRecord", ID="00000021")
    text(reference, "PointName", "BASE")
    text(reference, "AntennaID", "00000006")
    rover(book, 0x30, "R2", "3010.000", "5010.000", "101.000", "0.030")
    rover(book, 0x31, "R2", "3010.000", "5010.000", "101.000", "0.030")
    ntrip = etree.SubElement(book, "NTRIPDataSourceRecord", ID="00000040")
    text(ntrip, "MountPoint", "SAPOS_BE")
    rover(book, 0x50, "R3", "3020.000", "5020.000", "102.000", "-0.015", code="Mast 4")
    keyed = etree.SubElement(book, "PointRecord", ID="00000051")
    text(keyed, "Name", "K1")
    save(root, "gnss.jxl")


def datum():
    root = etree.Element("JOBFile", jobName="Gnss", version="5.3")
    book = etree.SubElement(root, "FieldBook")
    record = etree.SubElement(book, "DatumRecord", ID="00000001")
    a, f = 6378137.0, 1.0 / 298.257223563
    text(record, "EarthRadius", repr(a))
    text(record, "Flattening", repr(f))
    rover(book, 0x10, "R1", "3000.000", "5000.000", "100.000", "0.020")
    save(root, "datum.jxl")
    print("semi-minor axis %.6f" % (a - f * a))


def bad_id():
    root = etree.Element("JOBFile", jobName="Gnss", version="5.3")
    book = etree.SubElement(root, "FieldBook")
    rover(book, 0x10, "R1", "3000.000", "5000.000", "100.000", "0.020")
    antenna = etree.SubElement(book, "AntennaRecord", ID="XYZ")
    text(antenna, "ReducedHeight", "1.0")
    rover(book, 0x11, "R2", "3001.000", "5001.000", "100.000", "0.020")
    save(root, "bad_id.jxl")


if __name__ == "__main__":
    gnss()
    datum()
    bad_id()
