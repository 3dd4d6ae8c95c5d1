#!/usr/bin/env python3
"""What GDAL's NAS driver reads from a delivery file, with numpy's view of its rings and arcs:

    count CLASS N              features per class (the driver's relation layer apart)
    relation FROM KIND TO      a relation of the relation layer (ids without "urn:adv:oid:")
    point ID X Y               a point feature's position
    ring ID N AREA             the signed area of ring N of a surface (m², positive counter-clockwise; 0 the exterior)
    arc ID OFFSET              an arc's middle point: its distance from the chord (m, positive to the left of the
                               chord seen from the arc's start)

Usage: nas_delivery_oracle.py FILE. Exit code 2 when osgeo.ogr or numpy is missing.
"""
import sys

from kx_numpy import np
from kx_ogr import ogr


def signed_area(points):
    xy = np.array(points, dtype=float)[:, :2]
    x, y = xy[:, 0], xy[:, 1]
    return 0.5 * float(np.sum(x * np.roll(y, -1) - np.roll(x, -1) * y))


def arc_offset(points):
    p, m, q = (np.array(v[:2], dtype=float) for v in points)
    chord = q - p
    return float(np.cross(chord, m - p) / np.linalg.norm(chord))


def arcs(geometry):
    """The point lists of the circular strings in a geometry, however deep."""
    if geometry.GetGeometryType() in (ogr.wkbCircularString, ogr.wkbCircularStringZ):
        yield geometry.GetPoints()
    for i in range(geometry.GetGeometryCount()):
        yield from arcs(geometry.GetGeometryRef(i))


def main():
    source = ogr.Open(sys.argv[1])
    if source is None:
        sys.stderr.write("GDAL cannot open %s\n" % sys.argv[1])
        sys.exit(1)
    out = []
    for index in range(source.GetLayerCount()):
        layer = source.GetLayer(index)
        name = layer.GetName()
        if name == "ALKIS_beziehungen":
            for feature in layer:
                out.append("relation %s %s %s" % tuple(
                    feature.GetField(f).replace("urn:adv:oid:", "")
                    for f in ("beziehung_von", "beziehungsart", "beziehung_zu")))
            continue
        out.append("count %s %d" % (name, layer.GetFeatureCount()))
        for feature in layer:
            geometry = feature.GetGeometryRef()
            if geometry is None:
                continue
            gml_id = feature.GetField("gml_id")
            for points in arcs(geometry):
                out.append("arc %s %.9f" % (gml_id, arc_offset(points)))
            linear = geometry.GetLinearGeometry()
            kind = ogr.GT_Flatten(linear.GetGeometryType())
            if kind == ogr.wkbPoint:
                out.append("point %s %.3f %.3f" % (gml_id, linear.GetX(), linear.GetY()))
            elif kind == ogr.wkbPolygon:
                for ring in range(linear.GetGeometryCount()):
                    area = signed_area(linear.GetGeometryRef(ring).GetPoints())
                    out.append("ring %s %d %.6f" % (gml_id, ring, area))
    print("\n".join(out))


if __name__ == "__main__":
    main()
