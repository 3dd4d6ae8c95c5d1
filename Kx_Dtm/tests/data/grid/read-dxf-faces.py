#!/usr/bin/env python3
# Reads a DXF file with python3-ezdxf and prints the names of its layer table on the first line
# ("LAYERS name ..." in table order), then every 3DFACE: its layer and its four corners as
# "layer x1 y1 z1 x2 y2 z2 x3 y3 z3 x4 y4 z4", one face per line. Exit code 2 when ezdxf is missing.
# Run: /usr/bin/python3 read-dxf-faces.py FILE.dxf
import sys

try:
    import ezdxf
except ImportError:
    sys.stderr.write("python3-ezdxf is not installed")
    sys.exit(2)

doc = ezdxf.readfile(sys.argv[1])
print("LAYERS", " ".join(layer.dxf.name for layer in doc.layers))
for face in doc.modelspace().query("3DFACE"):
    corners = [face.dxf.get(f"vtx{k}") for k in range(4)]
    print(face.dxf.layer, " ".join(f"{c.x:.17g} {c.y:.17g} {c.z:.17g}" for c in corners))
