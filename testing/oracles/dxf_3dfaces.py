#!/usr/bin/env python3
"""Reads a DXF file with ezdxf and prints one line per 3DFACE: its layer and its first three corners
("layer|x y z|x y z|x y z", corners sorted, coordinates rounded to 1e-6), lines sorted. Exits 2 without ezdxf."""
import sys

try:
    import ezdxf
except ImportError:
    print("python3-ezdxf is missing", file=sys.stderr)
    sys.exit(2)


def main(path):
    doc = ezdxf.readfile(path)
    lines = []
    for face in doc.modelspace().query("3DFACE"):
        corners = sorted(tuple(round(c, 6) for c in face.dxf.get(f"vtx{k}")) for k in range(3))
        lines.append("|".join([face.dxf.layer] + [" ".join(f"{c:g}" for c in corner) for corner in corners]))
    for line in sorted(lines):
        print(line)


if __name__ == "__main__":
    main(sys.argv[1])
