#!/usr/bin/env python3
"""Reads a DXF file with ezdxf for the tests of user-defined symbol blocks.

Usage: user_blocks_oracle.py FILE BLOCK...
Prints "errors N" (audit errors), then per named block "block NAME FLAGS TYPE=COUNT ..." (entity types in
alphabetical order) and one line per entity in block order:
  "polyline LAYER COLOR CLOSED X,Y,BULGE ..."   LWPOLYLINE or POLYLINE (its vertices)
  "insert LAYER COLOR NAME SCALE ROTATION X Y"
  "text LAYER COLOR TEXT HEIGHT HALIGN VALIGN ROTATION"
  "hatch LAYER COLOR PATTERN SOLID LINES"
  "attdef TAG FLAGS"
"missing NAME" for a block the file lacks. "errors audit-failed" when ezdxf's audit cannot run (R12 files).

Exit code 2 when ezdxf cannot be imported, with the reason on stderr.
"""
import sys
from collections import Counter

try:
    import ezdxf
except ImportError as error:
    sys.stderr.write("ezdxf is missing: %s\n" % error)
    sys.exit(2)


def vertices(entity):
    if entity.dxftype() == "LWPOLYLINE":
        return [(x, y, b) for x, y, _, _, b in entity.get_points("xyseb")]
    return [(v.dxf.location.x, v.dxf.location.y, v.dxf.bulge) for v in entity.vertices]


def describe(entity):
    kind = entity.dxftype()
    head = "%s %d" % (entity.dxf.layer, entity.dxf.color)
    if kind in ("LWPOLYLINE", "POLYLINE"):
        points = " ".join("%.3f,%.3f,%.3f" % p for p in vertices(entity))
        return "polyline %s %d %s" % (head, int(entity.is_closed), points)
    if kind == "INSERT":
        d = entity.dxf
        return "insert %s %s %.3f %.1f %.3f %.3f" % (head, d.name, d.xscale, d.rotation, d.insert.x, d.insert.y)
    if kind == "TEXT":
        d = entity.dxf
        return "text %s %s %.3f %d %d %.1f" % (head, d.text, d.height, d.halign, d.valign, d.rotation)
    if kind == "HATCH":
        lines = entity.pattern.lines if entity.pattern else []
        return "hatch %s %s %d %d" % (head, entity.dxf.pattern_name, entity.dxf.solid_fill, len(lines))
    if kind == "ATTDEF":
        return "attdef %s %d" % (entity.dxf.tag, entity.dxf.flags)
    return kind.lower()


def main(argv):
    if len(argv) < 2:
        sys.stderr.write(__doc__)
        return 3
    doc = ezdxf.readfile(argv[1])
    try:
        print("errors %d" % len(doc.audit().errors))
    except AssertionError:
        print("errors audit-failed")
    for name in argv[2:]:
        block = doc.blocks.get(name)
        if block is None:
            print("missing %s" % name)
            continue
        counts = Counter(entity.dxftype() for entity in block)
        flags = block.block.dxf.flags
        print(" ".join(["block %s %d" % (name, flags)] + ["%s=%d" % item for item in sorted(counts.items())]))
        for entity in block:
            print(describe(entity))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
