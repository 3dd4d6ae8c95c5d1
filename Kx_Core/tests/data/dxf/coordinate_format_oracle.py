#!/usr/bin/env python3
"""Reads a DXF file the coordinate format wrote, with ezdxf, for the coordinate-format tests.

Usage: coordinate_format_oracle.py FILE
Prints "version ACADVER", "errors N" (audit errors) and "fixes N" (audit fixes), then per entity of model space
in file order: "point LAYER X Y Z", "text LAYER TEXT", "insert BLOCK LAYER X Y Z" followed by one line
"attrib TAG VALUE" per attribute (coordinates %.4f, an empty value as "-"); last "layer NAME" per entry of the
layer table and "block NAME COUNT" per block that is no layout, with its entity count.

Exit code 2 when ezdxf cannot be imported, with the reason on stderr.
"""
import sys

try:
    import ezdxf
except ImportError as error:
    sys.stderr.write("ezdxf is missing: %s\n" % error)
    sys.exit(2)


def coordinates(vec):
    return "%.4f %.4f %.4f" % (vec.x, vec.y, vec.z)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 3
    doc = ezdxf.readfile(argv[1])
    print("version %s" % doc.dxfversion)
    auditor = doc.audit()
    print("errors %d" % len(auditor.errors))
    print("fixes %d" % len(auditor.fixes))
    for entity in doc.modelspace():
        kind = entity.dxftype()
        if kind == "POINT":
            print("point %s %s" % (entity.dxf.layer, coordinates(entity.dxf.location)))
        elif kind == "TEXT":
            print("text %s %s" % (entity.dxf.layer, entity.dxf.text))
        elif kind == "INSERT":
            print("insert %s %s %s" % (entity.dxf.name, entity.dxf.layer, coordinates(entity.dxf.insert)))
            for attrib in entity.attribs:
                print("attrib %s %s" % (attrib.dxf.tag, attrib.dxf.text or "-"))
    for layer in doc.layers:
        print("layer %s" % layer.dxf.name)
    for block in doc.blocks:
        if not block.name.startswith("*"):
            print("block %s %d" % (block.name, len(block)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
