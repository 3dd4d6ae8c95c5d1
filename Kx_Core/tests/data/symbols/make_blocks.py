#!/usr/bin/env python3
"""Writes the DXF file of the block import tests with ezdxf.

Usage: make_blocks.py FILE
Blocks: "Kreuz" (two lines through the origin), "Ring" (a circle of radius 2 around its base point (5, 5)),
"Mast" (a polyline with an arc, an insert of "Kreuz" at half size turned by 30 degrees, one of the built-in
"5"), "A" (a line and an insert of "B"), "B" (an insert of "A": a cycle), "Selbst" (a line and an insert of
itself), "Fremd" (a line and an insert of a block the file lacks), "Leer" (a point only) and "1" (a line:
the name of a built-in symbol); a line in the model space.

Exit code 2 when ezdxf cannot be imported, with the reason on stderr.
"""
import sys

try:
    import ezdxf
except ImportError as error:
    sys.stderr.write("ezdxf is missing: %s\n" % error)
    sys.exit(2)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 3
    doc = ezdxf.new("R2000")
    cross = doc.blocks.new("Kreuz")
    cross.add_line((-1, 0), (1, 0))
    cross.add_line((0, -1), (0, 1))
    ring = doc.blocks.new("Ring", base_point=(5, 5))
    ring.add_circle((5, 5), 2)
    for name in ("A", "B", "Selbst", "Fremd", "Leer", "1"):
        doc.blocks.new(name)
    doc.blocks.new("5").add_circle((0, 0), 0.5)
    mast = doc.blocks.new("Mast")
    mast.add_lwpolyline([(0, 0, 0.5), (1, 0, 0), (1, 1, 0)], format="xyb")
    mast.add_blockref("Kreuz", (0.2, 0.3), dxfattribs={"xscale": 0.5, "yscale": 0.5, "rotation": 30})
    mast.add_blockref("5", (0, 0))
    doc.blocks.get("A").add_line((0, 0), (1, 1))
    doc.blocks.get("A").add_blockref("B", (0, 0))
    doc.blocks.get("B").add_blockref("A", (1, 1))
    doc.blocks.get("Selbst").add_line((0, 0), (0, 1))
    doc.blocks.get("Selbst").add_blockref("Selbst", (0, 0))
    doc.blocks.get("Fremd").add_line((0, 0), (1, 0))
    doc.blocks.get("Fremd").add_blockref("Unbekannt", (0, 0))
    doc.blocks.get("Leer").add_point((0, 0))
    doc.blocks.get("1").add_line((0, 0), (1, 0))
    doc.modelspace().add_line((0, 0), (10, 10))
    doc.saveas(argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
