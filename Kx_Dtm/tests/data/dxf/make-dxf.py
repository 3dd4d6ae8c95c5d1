#!/usr/bin/env python3
"""Writes the DXF fixtures of the terrain-model reader as plain group/value line pairs (ASCII DXF layout:
a group code line, then its value line; entities between (0, SECTION) (2, ENTITIES) and (0, ENDSEC)).

faces.dxf  layer "DGM": 3DFACE A (0,0,10) (10,0,11) (10,10,12) fourth = third -> one triangle;
           3DFACE B (0,0,99) (10,10,12) (0,10,13) (-5,5,14) -> triangles (1,2,3) and (1,3,4);
           B's first corner repeats A's first corner with another height: the merge keeps 10 (A comes first
           among points of equal x). Layer "ANDERE": one face that must be ignored. Before the faces a plain
           POLYLINE contour (flags 0) on layer "HL" with its vertices.
           Expected: 5 points (0,0,10) (10,0,11) (10,10,12) (0,10,13) (-5,5,14); triangles as sorted corner
           triples by position: {A1,A2,A3}, {A1,A3,B3}, {A1,B3,B4}.
mesh.dxf   layer "NETZ": polyface mesh with vertices V1 (0,0,1), (0,0,0) skipped, V2 (4,0,2), V3 (4,4,3),
           V4 (0,4,4) and face records (1,2,3,0) and (1,3,4,0) -> two triangles; a face record (1,1,2) whose
           corners fall together -> no triangle. Layer "DGM2" holds one 3DFACE, so the file has two layers.
badindex.dxf  polyface mesh whose face record names vertex 4 of 3.
lshape.dxf layer "DGM": three unit squares as 4-corner faces, (0,0)-(1,1), (1,0)-(2,1), (0,1)-(1,2): an L whose
           notch (1,1) (2,1) (1,2) lies inside the convex hull but under no face -> 6 triangles, all heights 0.
badcoord.dxf  3DFACE whose corner 2 x is "abc".
farcoord.dxf  3DFACE whose corner 3 y is 1e20, a number beyond any terrain model.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def pairs(items):
    return "".join("%d\n%s\n" % (code, value) for code, value in items)


def header():
    return [(0, "SECTION"), (2, "HEADER"), (9, "$ACADVER"), (1, "AC1009"), (0, "ENDSEC"),
            (0, "SECTION"), (2, "ENTITIES")]


def footer():
    return [(0, "ENDSEC"), (0, "EOF")]


def face(layer, corners):
    items = [(0, "3DFACE"), (8, layer)]
    for k, (x, y, z) in enumerate(corners):
        items += [(10 + k, x), (20 + k, y), (30 + k, z)]
    return items


def polyline(layer, flags, vertices):
    items = [(0, "POLYLINE"), (8, layer), (66, 1), (10, 0.0), (20, 0.0), (30, 0.0), (70, flags)]
    if flags & 64:
        items += [(71, sum(1 for v in vertices if v[0] == "v")), (72, sum(1 for v in vertices if v[0] == "f"))]
    for v in vertices:
        if v[0] == "v":
            items += [(0, "VERTEX"), (8, layer), (10, v[1]), (20, v[2]), (30, v[3]), (70, 192)]
        elif v[0] == "f":
            items += [(0, "VERTEX"), (8, layer), (10, 0.0), (20, 0.0), (30, 0.0), (70, 128)]
            items += [(71 + k, n) for k, n in enumerate(v[1:])]
        else:
            items += [(0, "VERTEX"), (8, layer), (10, v[1]), (20, v[2]), (30, v[3]), (70, 0)]
    items += [(0, "SEQEND"), (8, layer)]
    return items


def write(name, items):
    with open(os.path.join(HERE, name), "w", newline="\r\n") as f:
        f.write(pairs(header() + items + footer()))


write("faces.dxf",
      polyline("HL", 0, [("p", 0.0, 0.0, 5.0), ("p", 10.0, 0.0, 5.0)])
      + face("DGM", [(0.0, 0.0, 10.0), (10.0, 0.0, 11.0), (10.0, 10.0, 12.0), (10.0, 10.0, 12.00005)])
      + face("ANDERE", [(50.0, 50.0, 1.0), (60.0, 50.0, 1.0), (60.0, 60.0, 1.0), (60.0, 60.0, 1.0)])
      + face("DGM", [(0.0004, 0.0, 99.0), (10.0, 10.0, 12.0), (0.0, 10.0, 13.0), (-5.0, 5.0, 14.0)]))
write("mesh.dxf",
      polyline("NETZ", 64, [("v", 0.0, 0.0, 1.0), ("v", 0.0, 0.0, 0.0), ("v", 4.0, 0.0, 2.0),
                            ("v", 4.0, 4.0, 3.0), ("v", 0.0, 4.0, 4.0),
                            ("f", 1, 2, 3, 0), ("f", 1, 3, 4, 0), ("f", 1, 1, 2, 0)])
      + face("DGM2", [(0.0, 0.0, 1.0), (1.0, 0.0, 1.0), (1.0, 1.0, 1.0), (1.0, 1.0, 1.0)]))
write("badindex.dxf",
      polyline("NETZ", 64, [("v", 1.0, 0.0, 1.0), ("v", 4.0, 0.0, 2.0), ("v", 4.0, 4.0, 3.0),
                            ("f", 1, 2, 4, 0)]))
write("badcoord.dxf",
      [(0, "3DFACE"), (8, "DGM"), (10, 0.0), (20, 0.0), (30, 0.0), (11, "abc"), (21, 0.0), (31, 0.0),
       (12, 1.0), (22, 1.0), (32, 0.0), (13, 1.0), (23, 1.0), (33, 0.0)])
write("farcoord.dxf",
      [(0, "3DFACE"), (8, "DGM"), (10, 0.0), (20, 0.0), (30, 0.0), (11, 1.0), (21, 0.0), (31, 0.0),
       (12, 1.0), (22, "1e20"), (32, 0.0), (13, 1.0), (23, 1.0), (33, 0.0)])
write("lshape.dxf",
      face("DGM", [(0.0, 0.0, 0.0), (1.0, 0.0, 0.0), (1.0, 1.0, 0.0), (0.0, 1.0, 0.0)])
      + face("DGM", [(1.0, 0.0, 0.0), (2.0, 0.0, 0.0), (2.0, 1.0, 0.0), (1.0, 1.0, 0.0)])
      + face("DGM", [(0.0, 1.0, 0.0), (1.0, 1.0, 0.0), (1.0, 2.0, 0.0), (0.0, 2.0, 0.0)]))
