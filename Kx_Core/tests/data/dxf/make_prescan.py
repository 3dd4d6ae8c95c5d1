#!/usr/bin/env python3
"""Writes the DXF file of the pre-scan tests with ezdxf and prints what ezdxf and GDAL read from it.

Usage: make_prescan.py FOLDER > prescan_expected.txt
Writes prescan_r2000.dxf: layers "A" (colour 1), "B" (colour 5, off), "Leer" (frozen, unused); in model space
three LINEs and an LWPOLYLINE of five points with one arc vertex on "A", two POINTs, a CIRCLE (centre (100, 200),
radius 5), an INSERT of "Haus" and a HATCH (a square beyond the other entities' box) on "B", a TEXT on "Neu" (a
layer the table lacks);
a LINE in paper space; blocks "Haus" (inserts "Tuer"), "Tuer" (inserts "Haus": a cycle), "Frei" (inserted
nowhere), "Tor" (inserted by "Frei" only).
Lines printed (fields separated by "|"):
    count|LAYER|ENTITY|N|POINTS   per layer and entity kind of the model-space entities (ezdxf query),
                                  LWPOLYLINE as POLYLINE; POINTS by the import's rule from ezdxf's data: LINE 2,
                                  POINT, TEXT, INSERT, HATCH 1, CIRCLE 3 + 3, a polyline its points plus its arc
                                  vertices
    layer|NAME                    the table's layers (ezdxf), then the layers entities name that it lacks
    block|NAME                    the blocks that are no layouts, sorted
    referenced|NAME               the blocks model space inserts, directly or through other blocks, sorted
    extents|X1|Y1|X2|Y2           GDAL's extent of the layer "entities" (ogrinfo -al -so, DXF_INLINE_BLOCKS=FALSE),
                                  %.6f; every arc of the file lies inside the box of the points, so that the
                                  extents of the points are the extents of the drawing
"""
import os
import re
import subprocess
import sys

try:
    import ezdxf
except ImportError as error:
    sys.stderr.write("ezdxf is missing: %s\n" % error)
    sys.exit(2)


def write(path):
    doc = ezdxf.new("R2000")
    doc.layers.add("A", color=1)
    doc.layers.add("B", color=5).off()
    doc.layers.add("Leer").freeze()
    doc.blocks.new("Haus").add_blockref("Tuer", (0, 0))
    doc.blocks.new("Tuer").add_blockref("Haus", (1, 0))
    doc.blocks.new("Frei").add_blockref("Tor", (0, 0))
    doc.blocks.new("Tor").add_line((0, 0), (1, 1))
    msp = doc.modelspace()
    msp.add_line((0, 0), (300, 400), dxfattribs={"layer": "A"})
    msp.add_line((10, 10), (20, 20), dxfattribs={"layer": "A"})
    msp.add_line((-50, 30), (40, 30), dxfattribs={"layer": "A"})
    msp.add_lwpolyline([(0, 0, 0), (10, 0, -0.5), (20, 0, 0), (30, 5, 0), (40, 5, 0)], format="xyb",
                       dxfattribs={"layer": "A"})
    msp.add_point((5, 5), dxfattribs={"layer": "B"})
    msp.add_point((6, 7), dxfattribs={"layer": "B"})
    msp.add_circle((100, 200), 5, dxfattribs={"layer": "B"})
    msp.add_blockref("Haus", (50, 60), dxfattribs={"layer": "B"})
    msp.add_text("Neu 1", dxfattribs={"layer": "Neu", "insert": (70, 80)})
    hatch = msp.add_hatch(color=3, dxfattribs={"layer": "B"})
    edges = hatch.paths.add_edge_path()
    for start, end in [((300, 400), (320, 400)), ((320, 400), (320, 420)), ((320, 420), (300, 420)),
                       ((300, 420), (300, 400))]:
        edges.add_line(start, end)
    doc.layout("Layout1").add_line((3, 3), (4, 4), dxfattribs={"layer": "A"})
    doc.saveas(path)


def points(e):
    kind = e.dxftype()
    if kind == "LINE":
        return 2
    if kind == "CIRCLE":
        return 6
    if kind == "LWPOLYLINE":
        bulges = [b for _, _, b in e.get_points("xyb")]
        return len(e) + (1 if e.closed else 0) + sum(1 for b in bulges if abs(b) > 1e-16)
    return 1


def main(argv):
    path = os.path.join(argv[1], "prescan_r2000.dxf")
    write(path)
    doc = ezdxf.readfile(path)
    counts = {}
    layers = [layer.dxf.name for layer in doc.layers]
    for e in doc.modelspace():
        kind = "POLYLINE" if e.dxftype() == "LWPOLYLINE" else e.dxftype()
        key = (e.dxf.layer, kind)
        n, p = counts.get(key, (0, 0))
        counts[key] = (n + 1, p + points(e))
        if e.dxf.layer not in layers:
            layers.append(e.dxf.layer)
    for (layer, kind), (n, p) in sorted(counts.items()):
        print("count|%s|%s|%d|%d" % (layer, kind, n, p))
    for name in layers:
        print("layer|" + name)
    blocks = sorted(b.name for b in doc.blocks if not b.block_record.is_any_layout and not b.name.startswith("*"))
    for name in blocks:
        print("block|" + name)
    inserts = {b.name: {i.dxf.name for i in b.query("INSERT")} for b in doc.blocks}
    stack = [i.dxf.name for i in doc.modelspace().query("INSERT")]
    seen = set()
    while stack:
        name = stack.pop()
        if name in seen:
            continue
        seen.add(name)
        stack.extend(inserts.get(name, ()))
    for name in sorted(seen & set(blocks)):
        print("referenced|" + name)
    info = subprocess.run(["ogrinfo", "-ro", "-al", "-so", "--config", "DXF_INLINE_BLOCKS", "FALSE", path],
                          capture_output=True, text=True, check=True).stdout
    entities = info[info.index("Layer name: entities"):]
    box = re.search(r"Extent: \(([-\d.]+), ([-\d.]+)\) - \(([-\d.]+), ([-\d.]+)\)", entities)
    print("extents|%.6f|%.6f|%.6f|%.6f" % tuple(float(v) for v in box.groups()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
