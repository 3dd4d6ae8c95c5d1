#!/usr/bin/python3
"""Writes the JobXML jobs of the GNSS field-book report tests with lxml, and the list each must give (the blocks in
order, each with its fields), the differences and vector lengths computed with numpy.

report.jxl            no job properties or equipment; two equal initialisations then a changed counter; an ellipsoid
                      with flattening 0.004; rover options repeated and then changed in one mask only, base options;
                      GNSS points staked out from lines with offsets -1.25 and 1.25, keyed-in points with and without
                      method FromBase, a reference station of two records of one name, a note; reduced points
                      observed twice in one initialisation, twice in two, once, keyed in, and one without an ID.
expected_report.txt   the list of report.jxl: "[block]" lines, each followed by its "field=value" lines (numbers with
                      six decimals).
bad_mask.jxl          an ellipsoid, then rover options whose elevation mask is no number.
"""
import numpy as np
from lxml import etree

from make_jobxml_gnss_fixtures import save, text

LABELS = ["L%d" % i for i in range(36)]
LABEL_NAMES = []
for row in (1, 2, 3):
    for field in range(1, 7):
        LABEL_NAMES += ["$LABEL%d%d" % (row, field), "$ENTRY%d%d" % (row, field)]


def grid(parent, east, north, elevation):
    g = etree.SubElement(parent, "Grid")
    text(g, "North", repr(north))
    text(g, "East", repr(east))
    text(g, "Elevation", repr(elevation))


def init(book, record_id, counter):
    record = etree.SubElement(book, "InitialisationRecord", ID=record_id)
    text(record, "InitialisationType", "NewPoint")
    text(record, "SurveyType", "RTK")
    text(record, "InitialisationCounter", str(counter))


def options(book, tag, elevation=None, pdop=None):
    record = etree.SubElement(book, tag, ID="00000099")
    if elevation is not None:
        text(record, "ElevationMask", str(elevation))
    if pdop is not None:
        text(record, "PDOPMask", str(pdop))


POINTS = {}


def gnss_point(book, record_id, name, east, north, elevation, offset=None):
    record = etree.SubElement(book, "PointRecord", ID="%08x" % record_id, TimeStamp="2019-03-21T10:%02d:00" % record_id)
    text(record, "Name", name)
    text(record, "Code", "Pfahl")
    text(record, "SurveyMethod", "Fix")
    text(record, "Classification", "Normal")
    grid(record, east, north, elevation)
    quality = etree.SubElement(record, "QualityControl1")
    text(quality, "NumberOfSatellites", "9")
    text(quality, "NumberOfPositionsUsed", "3")
    text(quality, "PDOP", "1.5")
    if offset is not None:
        stake = etree.SubElement(record, "Stakeout")
        design = etree.SubElement(stake, "LineDesign")
        text(design, "Name", "L1")
        text(design, "Station", "120.5")
        text(design, "Offset", repr(offset))
        text(design, "Elevation", "98.4")
        deltas = etree.SubElement(stake, "LinearDeltas")
        text(deltas, "DeltaStation", "0.031")
        text(deltas, "DeltaOffset", "-0.017")
        text(deltas, "DeltaElevation", "0.1")
        grid_deltas = etree.SubElement(stake, "GridDeltas")
        text(grid_deltas, "DeltaElevation", "0.004")
    etree.SubElement(record, "ECEFDeltas")
    POINTS[record_id] = (name, east, north, elevation, offset, "10:%02d:00" % record_id)


def keyed(book, record_id, name, east, north, elevation, method=None):
    record = etree.SubElement(book, "PointRecord", ID="%08x" % record_id)
    text(record, "Name", name)
    text(record, "Code", "Grenz")
    text(record, "SurveyMethod", "KeyedIn")
    text(record, "Classification", "Normal")
    if method:
        text(record, "Method", method)
    grid(record, east, north, elevation)
    POINTS[record_id] = (name, east, north, elevation, None, None)


def reduced(reductions, record_id, name, east, north, elevation, method):
    point = etree.SubElement(reductions, "Point")
    if record_id is not None:
        text(point, "ID", "%08x" % record_id)
    text(point, "Name", name)
    text(point, "Code", "Pfahl")
    text(point, "SurveyMethod", method)
    grid(point, east, north, elevation)


def report():
    root = etree.Element("JOBFile", jobName="Gnss", productVersion="5.32", TimeStamp="2019-03-21T09:00:00")
    book = etree.SubElement(root, "FieldBook")
    init(book, "I1", 1)
    init(book, "I2", 1)
    ellipsoid = etree.SubElement(book, "EllipsoidRecord")
    text(ellipsoid, "EarthRadius", "6378137")
    text(ellipsoid, "Flattening", "0.004")
    options(book, "RoverSurveyOptionsRecord", 10, 6)
    options(book, "RoverSurveyOptionsRecord", 10, 6)
    options(book, "RoverSurveyOptionsRecord", None, 7)
    options(book, "BaseSurveyOptionsRecord", 10, 6)
    gnss_point(book, 0x10, "P1", 3000.0, 5000.0, 100.0, offset=-1.25)
    gnss_point(book, 0x11, "P1", 3000.004, 5000.003, 100.012)
    init(book, "I3", 2)
    gnss_point(book, 0x12, "P3", 3020.0, 5020.0, 102.0)
    gnss_point(book, 0x13, "P2", 3010.02, 5009.99, 101.03, offset=1.25)
    init(book, "I4", 3)
    gnss_point(book, 0x14, "P3", 3020.01, 5019.98, 102.02)
    keyed(book, 0x20, "K1", 3100.0, 5100.0, 110.0)
    keyed(book, 0x21, "K2", 3200.0, 5200.0, 120.0, method="FromBase")
    keyed(book, 0x05, "BASE", 2900.0, 4900.0, 90.0)
    keyed(book, 0x06, "BASE", 2901.0, 4901.0, 91.0)
    reference = etree.SubElement(book, "ReferenceRecord", ID="00000030")
    text(reference, "PointName", "BASE")
    note = etree.SubElement(book, "NoteRecord", ID="00000031")
    notes = etree.SubElement(note, "Notes")
    text(notes, "Note", "erste")
    text(notes, "Note", "Regen")
    reductions = etree.SubElement(root, "Reductions")
    reduced(reductions, 0x11, "P1", 3000.002, 5000.001, 100.006, "Fix")
    reduced(reductions, 0x14, "P3", 3020.005, 5019.99, 102.01, "Fix")
    reduced(reductions, 0x13, "P2", 3010.0, 5010.0, 101.0, "Fix")
    reduced(reductions, 0x20, "K1", 3100.0, 5100.0, 110.0, "KeyedIn")
    reduced(reductions, None, "P9", 3300.0, 5300.0, 130.0, "KeyedIn")
    save(root, "report.jxl")
    expected()


def number(value):
    return "%.6f" % value


def expected():
    lines = []

    def block(name, fields=()):
        lines.append("[%s]" % name)
        for field, value in fields:
            lines.append("%s=%s" % (field, value))

    block("Gps.FieldbookStart", list(zip(LABEL_NAMES, LABELS)) + [
        ("$PROJECTNAME", "Gnss"), ("$VERSION", "5.32"), ("$DATE", "2019-03-21"), ("$LOCATION", ""), ("$PURPOSE", ""),
        ("$OPERATOR", ""), ("$ORDERNUM", ""), ("$RECEIVERTYPE", ""), ("$SERIALNUMBER", "")])
    block("Gps.FieldbookInit", [("$INITTYPE", "NewPoint"), ("$SURVEYTYPE", "RTK")])
    block("Gps.FieldbookEllipsoid", [("$RADIUS", "6378137"), ("$FLATTENING", "%.6f" % (1 / 0.004))])
    block("Gps.RoverSurveyOptions", [("ELEVMASK", "10"), ("PDOPMASK", "6")])
    block("Gps.RoverSurveyOptions", [("ELEVMASK", "10"), ("PDOPMASK", "7")])
    block("Gps.BaseSurveyOptions", [("ELEVMASK", "10"), ("PDOPMASK", "6")])
    reduced_of = {"P1": 0x11, "P3": 0x14, "P2": 0x13}

    def point(record_id, init_block=False):
        name, east, north, elevation, offset, time = POINTS[record_id]
        if offset is not None:
            block("Gps.FieldbookStakeoutLine1")
        r = POINTS[reduced_of[name]]
        d = np.array([east, north, elevation]) - np.array(r[1:4])
        block("Gps.FieldbookPoint", [
            ("$NAME", name), ("$CODE", "Pfahl"), ("EAST", number(east)), ("NORTH", number(north)),
            ("ELEV", number(elevation)), ("$TIME", time), ("PDOP", number(1.5)), ("SV", "9"), ("POS", "3"),
            ("DEAST", number(d[0])), ("DNORTH", number(d[1])), ("DELEV", number(d[2])),
            ("VEC", number(np.sqrt(np.sum(d * d))))])
        if offset is not None:
            block("Gps.FieldbookStakeoutLine2", [
                ("STATION", number(120.5)), ("ELEVDESIGN", number(98.4)), ("DELSTATION", number(0.031)),
                ("DELOFFSET", number(-0.017)), ("DELEVLINEAR", number(0.1)), ("DELEVGRID", number(0.004)),
                ("$NAME", "L1"), ("$METHOD", "Fix"), ("$HOFFSET", "%.3f" % offset if offset > 0 else "NaN")])

    point(0x10)
    point(0x11)
    block("Gps.FieldbookInit", [("$INITTYPE", "NewPoint"), ("$SURVEYTYPE", "RTK")])
    point(0x12)
    point(0x13)
    block("Gps.FieldbookInit", [("$INITTYPE", "NewPoint"), ("$SURVEYTYPE", "RTK")])
    point(0x14)
    block("Gps.FieldbookPointKeyedIn", [("$NAME", "K1"), ("$CODE", "Grenz"), ("EAST", number(3100.0)),
                                        ("NORTH", number(5100.0)), ("ELEV", number(110.0))])
    for record_id in (0x05, 0x06):
        name, east, north, elevation = POINTS[record_id][:4]
        block("Gps.FieldbookPointKeyedIn", [("$NAME", name), ("$CODE", "Grenz"), ("EAST", number(east)),
                                            ("NORTH", number(north)), ("ELEV", number(elevation))])
    # The station of two records of one name: the one of the higher ID.
    block("Gps.FieldbookReference", [("$NAME", "BASE"), ("EAST", number(2901.0)), ("NORTH", number(4901.0)),
                                     ("ELEV", number(91.0))])
    block("Gps.FieldbookNote", [("$NOTE", "Regen")])
    block("Gps.ReductionHeader")

    def reduction(name, code, east, north, elevation, kind, count=None):
        fields = [("$NAME", name), ("$CODE", code), ("EAST", number(east)), ("NORTH", number(north)),
                  ("ELEV", number(elevation))]
        if count is not None:
            fields.append(("COUNT", str(count)))
        block("Gps.ReductionPoint%d" % kind, fields)

    reduction("P1", "Pfahl", 3000.002, 5000.001, 100.006, 4, 2)   # twice in one initialisation
    reduction("P3", "Pfahl", 3020.005, 5019.99, 102.01, 5, 2)     # twice in two initialisations
    reduction("P2", "Pfahl", 3010.0, 5010.0, 101.0, 5, 1)         # once
    reduction("K1", "Pfahl", 3100.0, 5100.0, 110.0, 2)
    reduction("P9", "Pfahl", 3300.0, 5300.0, 130.0, 2)           # no ID: listed as it stands
    block("Gps.FieldbookEnd")
    with open("expected_report.txt", "w") as out:
        out.write("\n".join(lines) + "\n")


def bad_mask():
    root = etree.Element("JOBFile", jobName="Gnss", productVersion="5.32", TimeStamp="20190321")
    book = etree.SubElement(root, "FieldBook")
    ellipsoid = etree.SubElement(book, "EllipsoidRecord")
    text(ellipsoid, "EarthRadius", "6378137")
    options(book, "RoverSurveyOptionsRecord", "abc", 6)
    options(book, "BaseSurveyOptionsRecord", 10, 6)
    save(root, "bad_mask.jxl")


if __name__ == "__main__":
    report()
    bad_mask()
