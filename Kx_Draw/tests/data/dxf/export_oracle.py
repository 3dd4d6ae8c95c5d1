#!/usr/bin/env python3
"""Reads a DXF file of a drawing export with ezdxf.

Usage: export_oracle.py FILE
Prints "version ACADVER", "audit ERRORS FIXES" (what ezdxf's audit found and what it repaired, each fix as
"fix CODE MESSAGE" after it), "layers NAME..." (the layer table in file order, without
"Defpoints", which ezdxf adds to every document it loads), per layer of that list "layer NAME ACI TRUECOLOR
LINETYPE" (TRUECOLOR as RRGGBB or "-"), then per model-space entity
"TYPE LAYER X Y ..." with the points of the entity to 4 decimals: LWPOLYLINE and POLYLINE their vertices, TEXT, MTEXT and INSERT their
insertion point followed by the height or scale and the rotation in degrees, POINT its location.

Exit code 2 when ezdxf cannot be imported, with the reason on stderr.
"""
import sys

try:
    import ezdxf
except ImportError as error:
    sys.stderr.write("ezdxf is missing: %s\n" % error)
    sys.exit(2)


def entity_row(entity):
    d = entity.dxf
    kind = entity.dxftype()
    values = []
    if kind == "LWPOLYLINE":
        for x, y in entity.vertices():
            values += [x, y]
    elif kind == "POLYLINE":
        for vertex in entity.vertices:
            values += [vertex.dxf.location.x, vertex.dxf.location.y]
    elif kind == "TEXT":
        values = [d.insert.x, d.insert.y, d.height, d.rotation]
    elif kind == "MTEXT":
        values = [d.insert.x, d.insert.y, d.char_height, entity.get_rotation()]
    elif kind == "INSERT":
        values = [d.insert.x, d.insert.y, d.xscale, d.rotation]
    elif kind == "POINT":
        values = [d.location.x, d.location.y]
    return " ".join([kind, d.layer] + ["%.4f" % v for v in values])


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 3
    doc = ezdxf.readfile(argv[1])
    print("version %s" % doc.header["$ACADVER"])
    auditor = doc.audit()
    print("audit %d %d" % (len(auditor.errors), len(auditor.fixes)))
    for entry in auditor.errors + auditor.fixes:
        print("fix %s %s" % (entry.code, entry.message))
    names = [layer.dxf.name for layer in doc.layers if layer.dxf.name != "Defpoints"]
    print(" ".join(["layers"] + names))
    for layer in doc.layers:
        if layer.dxf.name == "Defpoints":
            continue
        rgb = layer.dxf.get("true_color")
        print("layer %s %d %s %s" % (layer.dxf.name, abs(layer.dxf.color), "%06X" % rgb if rgb is not None else "-",
                                     layer.dxf.linetype))
    for entity in doc.modelspace():
        print(entity_row(entity))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
