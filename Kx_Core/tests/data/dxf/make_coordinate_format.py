#!/usr/bin/env python3
"""Writes the DXF files of the coordinate-format tests with ezdxf and prints the arc radii ezdxf gives.

Usage: make_coordinate_format.py FOLDER
Writes into FOLDER (all R2000):
    coor_texts.dxf    two TEXTs and nothing else
    coor_points.dxf   POINTs on layer "PKT": (100, 200) without height and (100.0005, 200, 5) half a millimetre
                      apart; (0, 50) and (0.001, 50) exactly a millimetre apart; (500.0003, 600) beside the
                      project point of the test at (500, 600)
    coor_inserts.dxf  block "BAUM" with the attribute definitions PNR and HOEHE; on layer "B" an INSERT at
                      (10, 20, 0) with PNR "4711" and HOEHE "123.45", and one at (30, 40, 0) with both empty
    coor_lines.dxf    a POINT (70, 80) on layer "P"; on layer "L" a closed LWPOLYLINE through (0, 0), (10, 0),
                      (10, 10), (0, 10); an open one from (0, 20) with bulge 1 to (10, 20); an open one from
                      (20, 20) with bulge -0.5 to (30, 20)
and, to stdout, one line "arc BULGE RADIUS" per bulged polyline with ezdxf.math.bulge_radius (%.12f).

Exit code 2 when ezdxf cannot be imported, with the reason on stderr.
"""
import os
import sys

try:
    import ezdxf
    from ezdxf.math import bulge_radius
except ImportError as error:
    sys.stderr.write("ezdxf is missing: %s\n" % error)
    sys.exit(2)


def new_doc():
    return ezdxf.new("R2000")


def write_texts(folder):
    doc = new_doc()
    msp = doc.modelspace()
    msp.add_text("Nur Text", dxfattribs={"layer": "T", "insert": (1, 2)})
    msp.add_text("Noch einer", dxfattribs={"layer": "T", "insert": (3, 4)})
    doc.saveas(os.path.join(folder, "coor_texts.dxf"))


def write_points(folder):
    doc = new_doc()
    msp = doc.modelspace()
    for location in [(100, 200, 0), (100.0005, 200, 5), (0, 50, 0), (0.001, 50, 0), (500.0003, 600, 0)]:
        msp.add_point(location, dxfattribs={"layer": "PKT"})
    doc.saveas(os.path.join(folder, "coor_points.dxf"))


def write_inserts(folder):
    doc = new_doc()
    block = doc.blocks.new(name="BAUM")
    block.add_circle((0, 0), 0.5)
    block.add_attdef("PNR", (0.6, 0), dxfattribs={"height": 0.25})
    block.add_attdef("HOEHE", (0.6, -0.3), dxfattribs={"height": 0.25})
    msp = doc.modelspace()
    msp.add_blockref("BAUM", (10, 20, 0), dxfattribs={"layer": "B"}).add_auto_attribs(
        {"PNR": "4711", "HOEHE": "123.45"})
    msp.add_blockref("BAUM", (30, 40, 0), dxfattribs={"layer": "B"}).add_auto_attribs({"PNR": "", "HOEHE": ""})
    doc.saveas(os.path.join(folder, "coor_inserts.dxf"))


def write_lines(folder):
    doc = new_doc()
    msp = doc.modelspace()
    msp.add_point((70, 80), dxfattribs={"layer": "P"})
    msp.add_lwpolyline([(0, 0), (10, 0), (10, 10), (0, 10)], close=True, dxfattribs={"layer": "L"})
    arcs = [((0, 20), (10, 20), 1.0), ((20, 20), (30, 20), -0.5)]
    for start, end, bulge in arcs:
        msp.add_lwpolyline([(start[0], start[1], 0, 0, bulge), end], format="xyseb", dxfattribs={"layer": "L"})
        print("arc %g %.12f" % (bulge, bulge_radius(start, end, bulge)))
    doc.saveas(os.path.join(folder, "coor_lines.dxf"))


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 3
    write_texts(argv[1])
    write_points(argv[1])
    write_inserts(argv[1])
    write_lines(argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
