#!/usr/bin/env python3
"""Reads a DXF file with ezdxf for the symbol block tests.

Usage: blocks_oracle.py FILE BLOCK...
Prints "errors N" (audit errors), then per named block "block NAME FLAGS TYPE=COUNT ..." (entity types in
alphabetical order), followed by "insert NAME SX SY X Y" per INSERT and "solid X1 Y1 X2 Y2 X3 Y3 X4 Y4" per
SOLID of that block; "missing NAME" for a block the file lacks.

Exit code 2 when ezdxf cannot be imported, with the reason on stderr.
"""
import sys
from collections import Counter

try:
    import ezdxf
except ImportError as error:
    sys.stderr.write("ezdxf is missing: %s\n" % error)
    sys.exit(2)


def main(argv):
    if len(argv) < 2:
        sys.stderr.write(__doc__)
        return 3
    doc = ezdxf.readfile(argv[1])
    try:
        print("errors %d" % len(doc.audit().errors))
    except AssertionError:
        # ezdxf's audit trips over the paper-space layouts that dxflib writes into R12 files.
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
            if entity.dxftype() == "INSERT":
                d = entity.dxf
                print("insert %s %.3f %.3f %.3f %.3f" % (d.name, d.xscale, d.yscale, d.insert.x, d.insert.y))
            elif entity.dxftype() == "SOLID":
                corners = [entity.dxf.get(v) for v in ("vtx0", "vtx1", "vtx2", "vtx3")]
                print("solid " + " ".join("%.4f %.4f" % (c.x, c.y) for c in corners))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
