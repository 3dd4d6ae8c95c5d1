#!/usr/bin/env python3
# Writes the LandXML fixtures of the terrain-model tests from the layout of a LandXML surface:
# Surfaces/Surface(name)/Definition(surfType)/Pnts/P(id: north east elevation) and Faces/F(i, b: ids), plus
# SourceData/Breaklines/Breakline and Boundaries/Boundary(bndType) with PntList3D / PntList2D.
#
# "terrain.xml" (lengths in international feet, 1 ft = 0.3048 m) holds two surfaces:
#   "Bestand", TIN: points 11..15 at (north, east) (0,0) (0,100) (100,100) (100,0) (50,50), heights 10..14 ft;
#     faces (11 12 15) b=5, (12 13 15), (13 14 15) i="1", (11 14 15); a breakline as PntList2D from 11 to 13
#     via 15, an outer boundary as PntList3D around the visible faces 11 12 13 15 14.
#   "Raster", grid: points 1..4, one face of four ids 1 2 3 4.
# "metric.xml": one TIN surface "Klein" without a Units element, points 1..3, face (1 2 3) b=2.
# "face-beyond.xml": a face naming id 9 of a surface with points 1..3.
# "twice-id.xml": the id 2 given to two points.
# "broken.xml": an element left open.
# "twin.xml": point 4 at the position of point 1; faces (1 2 3) and (4 2 5).
# "boundaries.xml" (metres): grids of 10 m squares, point id = row * columns + column + 1 at north 10 * row, east
#   10 * column, height row + column; each square (p, p + 1, p + columns + 1, p + columns) gives the faces
#   (p, p + 1, p + columns + 1) and (p, p + columns + 1, p + columns). The strip (4 columns, 2 rows, squares 0 to 2
#   from west to east) carries outer boundaries as PntList2D around square runs: "Eins" squares 0-1; "Zwei" square
#   0 and square 2; "Ueberlappt" squares 0-1 and squares 1-2; "Hoehe" squares 0-1 as PntList3D with point 3 one
#   metre too high; "ErsteVerdorben" a first outer boundary through the stray vertex (north 5, east 5) and a
#   second one around squares 0-1; "Unsichtbar" no boundary, the faces of square 2 marked i="1". The 4 x 4 grid: "Loch" a hole around the middle square (points 6 7 11 10); "Verdorben" an
#   outer boundary around the grid, a second one and a hole each with the stray vertex (north 5, east 5).
import os

HEAD = '<?xml version="1.0" encoding="utf-8"?>\n<LandXML version="1.2">\n'
FEET = '<Units><Imperial linearUnit="foot" areaUnit="squareFoot" volumeUnit="cubicFeet"/></Units>\n'


def points(rows):
    return "<Pnts>\n" + "".join('<P id="%s">%s %s %s</P>\n' % r for r in rows) + "</Pnts>\n"


def faces(rows):
    out = "<Faces>\n"
    for attrs, ids in rows:
        out += "<F%s>%s</F>\n" % (attrs, ids)
    return out + "</Faces>\n"


def surface(name, kind, pnts, fcs, source=""):
    return ('<Surface name="%s">\n%s<Definition surfType="%s">\n%s%s</Definition>\n</Surface>\n'
            % (name, source, kind, points(pnts), faces(fcs)))


def write(name, text):
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), name), "w", newline="\n") as f:
        f.write(text)


bestand = surface(
    "Bestand", "TIN",
    [("11", 0, 0, 10), ("12", 0, 100, 11), ("13", 100, 100, 12), ("14", 100, 0, 13), ("15", 50, 50, 14)],
    [(' b="5"', "11 12 15"), ("", "12 13 15"), (' i="1"', "13 14 15"), ("", "11 14 15")],
    "<SourceData>\n<Breaklines>\n<Breakline brkType=\"standard\"><PntList2D>0 0 50 50 100 100</PntList2D>"
    "</Breakline>\n</Breaklines>\n<Boundaries>\n<Boundary bndType=\"outer\"><PntList3D>0 0 10 0 100 11 "
    "100 100 12 50 50 14 100 0 13 0 0 10</PntList3D></Boundary>\n</Boundaries>\n</SourceData>\n")
raster = surface("Raster", "grid", [("1", 0, 0, 1), ("2", 0, 10, 2), ("3", 10, 0, 3), ("4", 10, 10, 4)],
                 [("", "1 2 3 4")])
write("terrain.xml", HEAD + FEET + "<Surfaces>\n" + bestand + raster + "</Surfaces>\n</LandXML>\n")
write("metric.xml", HEAD + "<Surfaces>\n" + surface(
    "Klein", "TIN", [("1", 0, 0, 5), ("2", 0, 10, 6), ("3", 10, 0, 7)], [(' b="2"', "1 2 3")])
      + "</Surfaces>\n</LandXML>\n")
write("face-beyond.xml", HEAD + "<Surfaces>\n" + surface(
    "Klein", "TIN", [("1", 0, 0, 5), ("2", 0, 10, 6), ("3", 10, 0, 7)], [("", "1 2 3"), ("", "1 2 9")])
      + "</Surfaces>\n</LandXML>\n")
write("twice-id.xml", HEAD + "<Surfaces>\n" + surface(
    "Klein", "TIN", [("1", 0, 0, 5), ("2", 0, 10, 6), ("2", 10, 0, 7)], [("", "1 2 3")])
      + "</Surfaces>\n</LandXML>\n")
write("broken.xml", HEAD + "<Surfaces>\n<Surface name=\"Klein\">\n<Definition surfType=\"TIN\">\n<Pnts>\n"
      '<P id="1">0 0 5</P>\n</Definition>\n</Surfaces>\n</LandXML>\n')
write("twin.xml", HEAD + "<Surfaces>\n" + surface(
    "Klein", "TIN", [("1", 0, 0, 5), ("2", 0, 10, 6), ("3", 10, 0, 7), ("4", 0, 0, 5), ("5", -10, 0, 8)],
    [("", "1 2 3"), ("", "4 2 5")]) + "</Surfaces>\n</LandXML>\n")


def grid_surface(name, columns, rows, source, hidden_square=None):
    pnts = [(str(r * columns + c + 1), 10 * r, 10 * c, r + c) for r in range(rows) for c in range(columns)]
    fcs = []
    for r in range(rows - 1):
        for c in range(columns - 1):
            p = r * columns + c + 1
            i = ' i="1"' if (r * (columns - 1) + c) == hidden_square else ""
            fcs += [(i, "%d %d %d" % (p, p + 1, p + columns + 1)), (i, "%d %d %d" % (p, p + columns + 1, p + columns))]
    if not source:
        return surface(name, "TIN", pnts, fcs)
    return surface(name, "TIN", pnts, fcs, "<SourceData>\n<Boundaries>\n" + source + "</Boundaries>\n</SourceData>\n")


def boundary(kind, corners, height=None):
    """A closed boundary through the (north, east) corners; with height(north, east) as PntList3D."""
    ring = list(corners) + [corners[0]]
    if height is None:
        values = " ".join("%g %g" % c for c in ring)
        return '<Boundary bndType="%s"><PntList2D>%s</PntList2D></Boundary>\n' % (kind, values)
    values = " ".join("%g %g %g" % (n, e, height(n, e)) for n, e in ring)
    return '<Boundary bndType="%s"><PntList3D>%s</PntList3D></Boundary>\n' % (kind, values)


def squares(first, last):
    """The corners (north, east) around the strip's squares first..last."""
    return [(0, 10 * first), (0, 10 * (last + 1)), (10, 10 * (last + 1)), (10, 10 * first)]


def off_at_point_3(n, e):
    return n / 10 + e / 10 + (1 if (n, e) == (0, 20) else 0)


write("boundaries.xml", HEAD + "<Surfaces>\n"
      + grid_surface("Eins", 4, 2, boundary("outer", squares(0, 1)))
      + grid_surface("Zwei", 4, 2, boundary("outer", squares(0, 0)) + boundary("outer", squares(2, 2)))
      + grid_surface("Ueberlappt", 4, 2, boundary("outer", squares(0, 1)) + boundary("outer", squares(1, 2)))
      + grid_surface("Hoehe", 4, 2, boundary("outer", squares(0, 1), off_at_point_3))
      + grid_surface("ErsteVerdorben", 4, 2, boundary("outer", [(0, 0), (5, 5), (0, 10)])
                     + boundary("outer", squares(0, 1)))
      + grid_surface("Unsichtbar", 4, 2, "", hidden_square=2)
      + grid_surface("Loch", 4, 4, boundary("void", [(10, 10), (10, 20), (20, 20), (20, 10)]))
      + grid_surface("Verdorben", 4, 4, boundary("outer", [(0, 0), (0, 30), (30, 30), (30, 0)])
                     + boundary("outer", [(0, 0), (5, 5), (0, 10)])
                     + boundary("void", [(10, 10), (10, 20), (20, 20), (5, 5)]))
      + "</Surfaces>\n</LandXML>\n")
