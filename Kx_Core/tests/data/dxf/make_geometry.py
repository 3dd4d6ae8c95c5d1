#!/usr/bin/env python3
"""Writes the DXF file of the geometry tests with ezdxf and prints the world geometry ezdxf gives its entities.

Usage: make_geometry.py FOLDER > geometry_expected.txt
Writes geometry_r2000.dxf. Its model space holds, for each of the extrusions (0, 0, 1), (0, 0, -1) and
(0.6, 0, 0.8), in this order: an ARC (centre (10, 20, 1), radius 10, 0 to 90 degrees), an ARC from 270 to 90
degrees, a CIRCLE (centre (100, 200, 0), radius 5), an LWPOLYLINE (closed, vertices (0, 0) bulge 0.5, (10, 0),
(10, 10) bulge -1, with a repeated vertex (10, 10) that the import merges) and an ELLIPSE (centre (1, 2, 3),
major axis (10, 0, 0) in the extrusion's plane, ratio 0.5, from 0.5 to 5 rad), a SOLID of four corners and one
of three; then a SPLINE, a 3D POLYLINE and a polyface mesh of two faces (one with an invisible edge, a negative
index).
For each entity, in file order, a line "ENTITY TYPE N" and N lines "x y z bulge" (%.12g), where
    - arcs and circles of (0, 0, 1): the points ocs.to_wcs gives for the start and end (the circle's two half
      circles), bulges ezdxf.math.arc_to_bulge; of (0, 0, -1) the same points with the bulge negated (the arc
      runs clockwise seen from above); of other extrusions the points of the import's chain (count =
      int(|sweep| / 57.2957795 / 0.1 + 1.5) steps) through ocs.to_wcs, bulges 0;
    - the LWPOLYLINE: vertices_in_wcs with the repeated vertex removed and the first vertex appended (closed);
      bulges as stored, negated for (0, 0, -1), 0 for the tilted one (it is flattened);
    - the ELLIPSE: ezdxf's ConstructionEllipse vertices at the parameters of the import's chain;
    - a SOLID of four corners: ezdxf's wcs_vertices (closed); a SOLID triangle (p4 = p3): p1, p2, p3, p1 through
      ocs.to_wcs;
    - a SPLINE of degree 2: its control points without the one within 1e-5 of the previous;
    - the 3D POLYLINE its vertices; the polyface mesh one closed path per face (ezdxf's faces).
"""
import math
import os
import sys

try:
    import ezdxf
    from ezdxf.math import OCS, Vec3, arc_to_bulge
except ImportError as error:
    sys.stderr.write("ezdxf is missing: %s\n" % error)
    sys.exit(2)

DEGREE = 57.2957795
EXTRUSIONS = [(0, 0, 1), (0, 0, -1), (0.6, 0, 0.8)]


def g(value):
    return "%.12g" % (0.0 if abs(value) < 1e-12 else value)


def emit(kind, points):
    print("ENTITY %s %d" % (kind, len(points)))
    for x, y, z, b in points:
        print(g(x), g(y), g(z), g(b))


def chain(ocs, cx, cy, cz, r, a1, a2):
    count = int(abs(a2 - a1) / DEGREE / 0.1 + 1.5)
    step = (a2 - a1) / DEGREE / count
    points = []
    for i in range(count + 1):
        t = a1 / DEGREE + i * step
        w = ocs.to_wcs(Vec3(cx + r * math.cos(t), cy + r * math.sin(t), cz))
        points.append((w.x, w.y, w.z, 0.0))
    return points


def arc_points(ocs, n, cx, cy, cz, r, a1, a2):
    if a1 >= a2:
        a2 += 360
    if n not in [(0, 0, 1), (0, 0, -1)]:
        return chain(ocs, cx, cy, cz, r, a1, a2)
    s = Vec3(cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1)), cz)
    e = Vec3(cx + r * math.cos(math.radians(a2)), cy + r * math.sin(math.radians(a2)), cz)
    bulge = arc_to_bulge((cx, cy), math.radians(a1), math.radians(a2), r)[2]
    sign = -1 if n == (0, 0, -1) else 1
    ws, we = ocs.to_wcs(s), ocs.to_wcs(e)
    return [(ws.x, ws.y, ws.z, sign * bulge), (we.x, we.y, we.z, 0.0)]


def main(argv):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    expected = []
    for n in EXTRUSIONS:
        ocs = OCS(n)
        for a1, a2 in [(0, 90), (270, 90)]:
            msp.add_arc((10, 20, 1), 10, a1, a2, dxfattribs={"extrusion": n})
            expected.append(("ARC", arc_points(ocs, n, 10, 20, 1, 10, a1, a2)))
        msp.add_circle((100, 200, 0), 5, dxfattribs={"extrusion": n})
        if n == (0, 0, 1):
            circle = [(95, 200, 0, 1.0), (105, 200, 0, 1.0), (95, 200, 0, 0.0)]
        else:
            circle = chain(ocs, 100, 200, 0, 5, 0, 360)
        expected.append(("CIRCLE", circle))
        lw = msp.add_lwpolyline([(0, 0, 0.5), (10, 0, 0), (10, 10, 0), (10, 10, -1)], format="xyb",
                                dxfattribs={"extrusion": n, "closed": True})
        world = list(lw.vertices_in_wcs())
        bulges = [b for _, _, b in lw.get_points("xyb")]
        merged = [(world[0], bulges[0]), (world[1], bulges[1]), (world[3], bulges[3])]
        merged.append((world[0], 0.0))
        sign = {(0, 0, 1): 1, (0, 0, -1): -1}.get(n, 0)
        expected.append(("POLYLINE", [(p.x, p.y, p.z, sign * b) for p, b in merged]))
        major = ocs.to_wcs(Vec3(10, 0, 0))
        ellipse = msp.add_ellipse((1, 2, 3), major_axis=major, ratio=0.5, start_param=0.5, end_param=5.0,
                                  dxfattribs={"extrusion": n})
        p1, p2 = 0.5 * DEGREE, 5.0 * DEGREE
        count = int(abs(p2 - p1) / DEGREE / 0.1 + 1.5)
        step = (p2 - p1) / DEGREE / count
        params = [p1 / DEGREE + i * step for i in range(count + 1)]
        tool = ellipse.construction_tool()
        expected.append(("ELLIPSE", [(p.x, p.y, p.z, 0.0) for p in tool.vertices(params)]))
        quad = msp.add_solid([(0, 0), (4, 0), (0, 3), (4, 3)], dxfattribs={"extrusion": n})
        expected.append(("SOLID", [(p.x, p.y, p.z, 0.0) for p in quad.wcs_vertices(close=True)]))
        msp.add_solid([(0, 0), (4, 0), (0, 3), (0, 3)], dxfattribs={"extrusion": n})
        triangle = [ocs.to_wcs(Vec3(p)) for p in [(0, 0, 0), (4, 0, 0), (0, 3, 0), (0, 0, 0)]]
        expected.append(("SOLID", [(p.x, p.y, p.z, 0.0) for p in triangle]))
    spline = msp.add_open_spline([(0, 0, 0), (0, 0.000001, 0), (1, 0, 0), (2, 2, 1)], degree=2)
    kept = []
    for p in spline.control_points:
        if not kept or Vec3(p).distance(kept[-1]) >= 1e-5:
            kept.append(Vec3(p))
    expected.append(("SPLINE", [(p.x, p.y, p.z, 0.0) for p in kept]))
    poly3d = msp.add_polyline3d([(0, 0, 0), (1, 2, 3), (4, 5, 6)])
    expected.append(("POLYLINE", [(v.dxf.location.x, v.dxf.location.y, v.dxf.location.z, 0.0)
                                  for v in poly3d.vertices]))
    mesh = msp.add_polyface()
    mesh.append_faces([[(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)], [(1, 0, 0), (2, 0, 0), (2, 1, 1)]])
    # The second face: its first edge invisible (a negative index), its vertices unchanged.
    faces = [v for v in mesh.vertices if v.is_face_record]
    faces[1].dxf.vtx0 = -faces[1].dxf.vtx0
    for face in mesh.faces():
        points = [(v.dxf.location.x, v.dxf.location.y, v.dxf.location.z, 0.0) for v in face[:-1]]
        expected.append(("FACE", points + points[:1]))
    doc.saveas(os.path.join(argv[1], "geometry_r2000.dxf"))
    for kind, points in expected:
        emit(kind, points)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
