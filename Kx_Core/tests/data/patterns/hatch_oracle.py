#!/usr/bin/env python3
"""Reads a DXF file with ezdxf for the hatch pattern tests.

Usage: hatch_oracle.py FILE
Prints "errors N" (audit errors), "hatchfixes N" (audit fixes of HATCH entities), then per HATCH of the
model space "hatch NAME SOLID LINES" and per pattern line "line ANGLE BASEX BASEY OFFSETX OFFSETY DASH...".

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
    doc = ezdxf.readfile(argv[1])
    auditor = doc.audit()
    print("errors %d" % len(auditor.errors))
    print("hatchfixes %d" % sum(1 for fix in auditor.fixes if "HATCH" in fix.message))
    for hatch in doc.modelspace().query("HATCH"):
        lines = hatch.pattern.lines if hatch.pattern else []
        print("hatch %s %d %d" % (hatch.dxf.pattern_name, hatch.dxf.solid_fill, len(lines)))
        for line in lines:
            values = [line.angle, line.base_point.x, line.base_point.y, line.offset.x, line.offset.y]
            print(" ".join(["line"] + ["%.6f" % v for v in values + list(line.dash_length_items)]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
