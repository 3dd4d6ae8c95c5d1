#!/usr/bin/env python3
"""Writes the DXF files of the symbol import dialog's tests with ezdxf and describes their blocks.

Usage: import_blocks.py BLOCKS_FILE EMPTY_FILE
Writes BLOCKS_FILE with the blocks "Haus" (two lines and a polyline with a bulge, base point (1, 2)), "Baum"
(a circle, an arc and a text), "Schacht" (a hatch bounded by four line edges, a circle and an insert of "Baum"), "5" (a line: the name of a
built-in symbol) and "Reg" (a line), and a line in the model space; EMPTY_FILE has no blocks of its own.
Prints, as ezdxf reads BLOCKS_FILE back:
  "names NAME|NAME|..."                        the blocks in file order, layouts and anonymous blocks left out
  "block NAME COUNT BX BY MINX MINY MAXX MAXY"  entity count, base point, bounding box of the entities
  "line NAME X1 Y1 X2 Y2"                       the first LINE of the block

Exit code 2 when ezdxf cannot be imported, with the reason on stderr.
"""
import sys

try:
    import ezdxf
    from ezdxf import bbox
except ImportError as error:
    sys.stderr.write("ezdxf is missing: %s\n" % error)
    sys.exit(2)


def write_blocks(path):
    doc = ezdxf.new("R2010")
    house = doc.blocks.new("Haus", base_point=(1, 2))
    house.add_line((0, 0), (4, 0))
    house.add_line((4, 0), (4, 3))
    house.add_lwpolyline([(4, 3, 0.4), (2, 5, 0), (0, 3, 0)], format="xyb")
    tree = doc.blocks.new("Baum")
    tree.add_circle((0, 0), 1.5)
    tree.add_arc((0, 0), 2, 0, 90)
    tree.add_text("B", dxfattribs={"height": 0.5, "insert": (-0.2, -0.2)})
    shaft = doc.blocks.new("Schacht")
    hatch = shaft.add_hatch(color=1)
    edges = hatch.paths.add_edge_path()
    for start, end in (((0, 0), (2, 0)), ((2, 0), (2, 2)), ((2, 2), (0, 2)), ((0, 2), (0, 0))):
        edges.add_line(start, end)
    shaft.add_circle((1, 1), 1)
    shaft.add_blockref("Baum", (1, 1), dxfattribs={"xscale": 0.5, "yscale": 0.5})
    doc.blocks.new("5").add_line((0, 0), (1, 0))
    doc.blocks.new("Reg").add_line((0, 0), (0, 1))
    doc.modelspace().add_line((0, 0), (10, 10))
    doc.saveas(path)


def describe(path):
    doc = ezdxf.readfile(path)
    blocks = [b for b in doc.blocks if not b.name.startswith("*")]
    print("names " + "|".join(b.name for b in blocks))
    for block in blocks:
        box = bbox.extents(block)
        base = block.block.dxf.base_point
        print("block %s %d %.6f %.6f %.6f %.6f %.6f %.6f" % (block.name, len(block), base.x, base.y,
                                                           box.extmin.x, box.extmin.y, box.extmax.x, box.extmax.y))
        lines = block.query("LINE")
        if len(lines):
            s, e = lines[0].dxf.start, lines[0].dxf.end
            print("line %s %.6f %.6f %.6f %.6f" % (block.name, s.x, s.y, e.x, e.y))


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 3
    write_blocks(argv[1])
    ezdxf.new("R2010").saveas(argv[2])
    describe(argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
