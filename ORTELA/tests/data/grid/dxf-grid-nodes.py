#!/usr/bin/env python3
"""Reads a DXF file with ezdxf and prints the distinct corners of its 3DFACEs, one "x y z" line each (rounded to
1e-7 m, sorted), after a first line with the number of faces. Exits 2 without ezdxf."""
import sys

try:
    import ezdxf
except ImportError:
    print("python3-ezdxf is missing", file=sys.stderr)
    sys.exit(2)


def main(path):
    faces = list(ezdxf.readfile(path).modelspace().query("3DFACE"))
    corners = set()
    for face in faces:
        for k in range(4):
            corners.add(tuple(round(c, 7) for c in face.dxf.get(f"vtx{k}")))
    print(len(faces))
    for corner in sorted(corners):
        print("%.7f %.7f %.7f" % corner)


if __name__ == "__main__":
    main(sys.argv[1])
