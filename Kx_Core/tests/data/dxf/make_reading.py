#!/usr/bin/env python3
"""Writes the DXF files of the reading-loop tests with ezdxf and prints what ezdxf reads back from them.

Usage: make_reading.py FOLDER
Writes reading_r12.dxf (AC1009), reading_r2000.dxf (AC1015) and reading_r2018.dxf (AC1032) into FOLDER and, to
stdout, the oracle: for each file a line "file NAME", then one line per object that the reading loop reports,
as ezdxf reads the written file again (ezdxf.readfile), in these forms (fields separated by "|"):
    LAYER|name                    every layer of the layer table
    BLOCK|name                    every block definition (layout blocks included)
    BLOCKS|type|layer|detail      an entity inside a block definition
    ENTITIES|type|layer|detail    an entity of model space or of the active paper space
    VPORT|name|height             a viewport table entry (view height in drawing units, %.6f)
type is the DXF type, with LWPOLYLINE given as POLYLINE (the library reports both alike). detail: the vertex
count of polylines and multilines, the block name of inserts, the text of TEXT and MTEXT (plain text, UTF-8),
empty for the rest; texts as the reading loop hands them on (Windows-1252 with "#" for a character the page
lacks, written here in UTF-8). Lines of one file come sorted, since the test compares them as sets.

The drawing (all three files): layers "Strasse" (colour 1), "Baum" (colour 3); block "B1" with a line and a
circle on layer 0 (R2000 and later also an MLINE of three vertices); in model space a POINT, LINE, CIRCLE and
ARC on "Strasse", a polyline of three vertices, a TEXT "Baum 1" and an INSERT of "B1" on "Baum", a 3DFACE and
a SOLID on 0; R2000 and later add an LWPOLYLINE in place of the old polyline, an ELLIPSE, an MTEXT
"Straße öäü ő" on "Strasse" (in R2018 written in UTF-8; "ő" lies outside Windows-1252) and an MLINE of four
vertices; one LINE in paper space (layer "Rahmen").

Exit code 2 when ezdxf cannot be imported, with the reason on stderr.
"""
import os
import sys

try:
    import ezdxf
except ImportError as error:
    sys.stderr.write("ezdxf is missing: %s\n" % error)
    sys.exit(2)

FILES = (("reading_r12.dxf", "R12"), ("reading_r2000.dxf", "R2000"), ("reading_r2018.dxf", "R2018"))
MTEXT = "Stra\u00dfe \u00f6\u00e4\u00fc \u0151"


def write(path, version):
    doc = ezdxf.new(version)
    doc.layers.add("Strasse", color=1)
    doc.layers.add("Baum", color=3)
    doc.layers.add("Rahmen", color=7)
    legacy = version == "R12"
    block = doc.blocks.new("B1")
    block.add_line((0, 0), (1, 0))
    block.add_circle((0, 0), 0.5)
    if not legacy:
        block.add_mline([(0, 0), (1, 1), (2, 0)])
    msp = doc.modelspace()
    msp.add_point((1, 2), dxfattribs={"layer": "Strasse"})
    msp.add_line((0, 0), (10, 5), dxfattribs={"layer": "Strasse"})
    msp.add_circle((100, 200), 3, dxfattribs={"layer": "Strasse"})
    msp.add_arc((5, 5), 2, 0, 90, dxfattribs={"layer": "Strasse"})
    points = [(0, 0), (5, 0), (5, 5)]
    if legacy:
        msp.add_polyline2d(points, dxfattribs={"layer": "Baum"})
    else:
        msp.add_lwpolyline(points, dxfattribs={"layer": "Baum"})
    msp.add_text("Baum 1", dxfattribs={"layer": "Baum", "height": 2.5})
    msp.add_blockref("B1", (20, 30), dxfattribs={"layer": "Baum"})
    msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 1)])
    msp.add_solid([(0, 0), (1, 0), (0, 1), (1, 1)])
    if not legacy:
        msp.add_ellipse((0, 0), major_axis=(4, 0), ratio=0.5)
        msp.add_mtext(MTEXT, dxfattribs={"layer": "Strasse", "char_height": 2.5})
        msp.add_mline([(0, 0), (3, 0), (3, 3), (0, 3)])
    doc.layout("Layout1").add_line((0, 0), (1, 1), dxfattribs={"layer": "Rahmen"})
    doc.saveas(path)


def detail(entity):
    kind = entity.dxftype()
    if kind == "LWPOLYLINE":
        return str(len(entity))
    if kind == "POLYLINE":
        return str(len(entity.vertices))
    if kind == "MLINE":
        return str(len(entity.vertices))
    if kind == "INSERT":
        return entity.dxf.name
    if kind == "TEXT":
        return ansi(entity.dxf.text)
    if kind == "MTEXT":
        return ansi(entity.plain_text())
    return ""


def ansi(text):
    """The text as the reading loop hands it on: in Windows-1252, "#" for a character that page lacks."""
    return "".join(c if c.encode("cp1252", errors="ignore") else "#" for c in text)


def block_names(path):
    """The names of the BLOCK entities as they stand in the file (ezdxf renames the R12 layout blocks)."""
    names = []
    with open(path, "rt", encoding="cp1252") as stream:
        lines = [line.strip() for line in stream]
    for i in range(0, len(lines) - 1, 2):
        if lines[i] == "0" and lines[i + 1] == "BLOCK":
            j = i + 2
            while j < len(lines) - 1 and lines[j] != "2":
                j += 2
            names.append(lines[j + 1])
    return names


def row(section, entity):
    kind = entity.dxftype()
    if kind == "LWPOLYLINE":
        kind = "POLYLINE"
    return "|".join((section, kind, entity.dxf.layer, detail(entity)))


def oracle(path):
    doc = ezdxf.readfile(path)
    rows = ["LAYER|" + layer.dxf.name for layer in doc.layers]
    rows.extend("BLOCK|" + name for name in block_names(path))
    for block in doc.blocks:
        if block.block_record.is_any_layout:
            continue
        rows.extend(row("BLOCKS", e) for e in block)
    rows.extend(row("ENTITIES", e) for e in doc.modelspace())
    rows.extend(row("ENTITIES", e) for e in doc.layouts.active_layout())
    rows.extend("VPORT|%s|%.6f" % (v.dxf.name, v.dxf.height) for v in doc.viewports)
    return sorted(rows)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 3
    for name, version in FILES:
        path = os.path.join(argv[1], name)
        write(path, version)
        print("file " + name)
        for line in oracle(path):
            print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
