#!/usr/bin/env python3
"""Reads a DXF file written by the DXF export with ezdxf for the writer tests.

Usage: writer_oracle.py FILE
       writer_oracle.py --ogr FILE
       writer_oracle.py --world P0 P1 P2 P3 P4 P5 X Y [X Y ...]

FILE: prints, one per line,
  "acadver V", "audit ERRORS FIXES",
  "handles LOWEST SEED" (the lowest handle of the entities of model and paper space and $HANDSEED, hexadecimal;
  "-" in files without handles), "extents XMIN YMIN XMAX YMAX",
  per block of its own (not a layout) "block NAME", per group "group NAME MEMBERS" (the number of its entities), per entry of the image dictionary "imagedict NAME",
  per LAYER record "layer NAME ACI TRUECOLOR LINETYPE WEIGHT OFF LOCKED PLOT" (TRUECOLOR as RRGGBB or "-"),
  per LTYPE record "ltype NAME FLAGS COUNT LENGTH ELEMENTS DESCRIPTION" (COUNT and LENGTH the record's 73 and 40,
  ELEMENTS its 49 values joined by "," or "-"),
  per entity of model and paper space, in file order, "TYPE LAYER" followed by its values:
    LINE: start x y z, end x y z; LWPOLYLINE: count, flags, elevation, then x,y,bulge per vertex;
    POLYLINE: flags, then x,y,z,flags per vertex; CIRCLE: centre x y, radius; ARC: centre x y, radius, angles;
    POINT: x y z; TEXT: text, insert x y, align x y, height, halign, valign, oblique;
    MTEXT: text (as stored), insert x y, height, attachment and, with a background, "fill=MODE" and its colour; VIEWPORT: id, status, centre x y, width, height; INSERT: block, insert x y z, scale, then
    tag=value per ATTRIB; HATCH: pattern, solid, vertex count; SOLID: four corners x y; 3DFACE: four corners x y z;
  each entity's colour index, true colour and line weight follow as "aci=N rgb=RRGGBB|- lw=N".
  Numbers with six decimals.
--ogr FILE: GDAL's DXF driver reads the file; one line "ogr LAYER COUNT" per DXF layer that its features name, in
  name order.
--world: the DXF (map) coordinates of plan points (x east, y north) of a sheet whose UTM-to-plan matrix rows are
  (P2, P3) and (P4, P5) with the UTM origin (P0, P1): E, N = (P0, P1) + inverse(M) (X, Y), computed with numpy, one
  line "world E N" per point.

Exit code 2 when ezdxf or numpy cannot be imported, with the reason on stderr.
"""
import sys

try:
    import ezdxf
    import numpy
except ImportError as error:
    sys.stderr.write("a module is missing: %s\n" % error)
    sys.exit(2)


def f(value):
    return "%.6f" % value


def colours(entity):
    rgb = entity.dxf.get("true_color")
    return "aci=%d rgb=%s lw=%d" % (entity.dxf.get("color", 256), "%06X" % rgb if rgb is not None else "-",
                                     entity.dxf.get("lineweight", -1))


def values(e):
    kind = e.dxftype()
    if kind == "LINE":
        return [f(v) for v in (*e.dxf.start, *e.dxf.end)]
    if kind == "LWPOLYLINE":
        out = [str(len(e)), str(e.dxf.flags), f(e.dxf.get("elevation", 0.0))]
        out += ["%s,%s,%s" % (f(x), f(y), f(b)) for x, y, _, _, b in e.get_points("xyseb")]
        return out
    if kind == "POLYLINE":
        out = [str(e.dxf.flags)]
        out += ["%s,%s,%s,%d" % (f(v.dxf.location.x), f(v.dxf.location.y), f(v.dxf.location.z), v.dxf.flags)
                for v in e.vertices]
        return out
    if kind == "CIRCLE":
        return [f(e.dxf.center.x), f(e.dxf.center.y), f(e.dxf.radius)]
    if kind == "ARC":
        return [f(e.dxf.center.x), f(e.dxf.center.y), f(e.dxf.radius), f(e.dxf.start_angle), f(e.dxf.end_angle)]
    if kind == "POINT":
        return [f(v) for v in e.dxf.location]
    if kind == "TEXT":
        align = e.dxf.get("align_point", e.dxf.insert)
        return [e.dxf.text, f(e.dxf.insert.x), f(e.dxf.insert.y), f(align.x), f(align.y), f(e.dxf.height),
                str(e.dxf.get("halign", 0)), str(e.dxf.get("valign", 0)), f(e.dxf.get("oblique", 0.0))]
    if kind == "MTEXT":
        out = [e.text, f(e.dxf.insert.x), f(e.dxf.insert.y), f(e.dxf.char_height), str(e.dxf.attachment_point)]
        if e.dxf.hasattr("bg_fill"):
            rgb = e.dxf.get("bg_fill_true_color")
            out += ["fill=%d" % e.dxf.bg_fill, "%06X" % rgb if rgb is not None else "-"]
        return out
    if kind == "INSERT":
        out = [e.dxf.name, f(e.dxf.insert.x), f(e.dxf.insert.y), f(e.dxf.insert.z), f(e.dxf.get("xscale", 1.0))]
        out += ["%s=%s" % (a.dxf.tag, a.dxf.text) for a in e.attribs]
        return out
    if kind == "HATCH":
        count = sum(len(p.vertices) for p in e.paths if hasattr(p, "vertices"))
        return [e.dxf.pattern_name, str(e.dxf.solid_fill), str(count)]
    if kind == "VIEWPORT":
        return [str(e.dxf.id), str(e.dxf.get("status", 0)), f(e.dxf.center.x), f(e.dxf.center.y), f(e.dxf.width),
                f(e.dxf.height)]
    if kind == "IMAGE":
        definition = e.image_def
        reactor = e.doc.entitydb.get(e.dxf.get("image_def_reactor_handle", "0"))
        return [f(e.dxf.insert.x), f(e.dxf.insert.y), definition.dxf.filename if definition else "-",
                "reactor" if reactor is not None and reactor.dxftype() == "IMAGEDEF_REACTOR" else "-"]
    if kind == "SOLID":
        return [f(v) for corner in (e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2, e.dxf.vtx3) for v in (corner[0], corner[1])]
    if kind == "3DFACE":
        return [f(v) for corner in (e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2, e.dxf.vtx3) for v in corner]
    return []


def read(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    print("acadver %s" % doc.dxfversion)
    print("audit %d %d" % (len(auditor.errors), len(auditor.fixes)))
    seed = doc.header.get("$HANDSEED")
    spaces = [doc.modelspace()] + [layout for layout in doc.layouts if layout.is_any_paperspace]
    handles = [int(e.dxf.handle, 16) for space in spaces for e in space if e.dxf.handle] or [0]
    if doc.dxfversion == "AC1009":
        print("handles - -")
    else:
        print("handles %X %s" % (min(handles), seed))
    low, high = doc.header.get("$EXTMIN", (0, 0, 0)), doc.header.get("$EXTMAX", (0, 0, 0))
    print("extents %s %s %s %s" % (f(low[0]), f(low[1]), f(high[0]), f(high[1])))
    for block in doc.blocks:
        if not block.block_record.is_any_layout:
            print("block %s" % block.name)
    if doc.dxfversion != "AC1009":
        for name, group in doc.groups:
            print("group %s %d" % (name, len(group)))
        images = doc.rootdict.get("ACAD_IMAGE_DICT")
        for name in (images.keys() if images is not None else []):
            print("imagedict %s" % name)
    for layer in doc.layers:
        rgb = layer.dxf.get("true_color")
        print("layer %s %d %s %s %d %d %d %d" % (layer.dxf.name, abs(layer.dxf.color),
                                                 "%06X" % rgb if rgb is not None else "-", layer.dxf.linetype,
                                                 layer.dxf.get("lineweight", -3), int(layer.is_off()),
                                                 int(layer.is_locked()), layer.dxf.get("plot", 1)))
    for linetype in doc.linetypes:
        tags = linetype.pattern_tags.tags if linetype.pattern_tags else []
        count = next((t.value for t in tags if t.code == 73), 0)
        length = next((t.value for t in tags if t.code == 40), 0.0)
        elements = ",".join(f(t.value) for t in tags if t.code == 49) or "-"
        print("ltype %s %d %d %s %s %s" % (linetype.dxf.name, linetype.dxf.flags, count, f(length), elements,
                                           linetype.dxf.get("description", "")))
    for space in spaces:
        for e in space:
            print(" ".join([e.dxftype(), e.dxf.layer] + values(e) + [colours(e)]))
    return 0


def ogr_counts(path):
    try:
        from osgeo import gdal, ogr
    except ImportError as error:
        sys.stderr.write("a module is missing: %s\n" % error)
        return 2
    # The driver takes every file as ANSI, also those of AC1021 and later, which carry UTF-8 (it misreads the
    # umlauts of ezdxf's own 2010 files so): it is told the encoding of those.
    if ezdxf.readfile(path).dxfversion >= "AC1021":
        gdal.SetConfigOption("DXF_ENCODING", "UTF-8")
    source = ogr.Open(path)
    if source is None:
        sys.stderr.write("GDAL cannot read %s\n" % path)
        return 1
    counts = {}
    for index in range(source.GetLayerCount()):
        for feature in source.GetLayer(index):
            name = feature.GetField("Layer")
            counts[name] = counts.get(name, 0) + 1
    for name in sorted(counts):
        print("ogr %s %d" % (name, counts[name]))
    return 0


def world(argv):
    p = [float(v) for v in argv[:6]]
    m = numpy.array([[p[2], p[3]], [p[4], p[5]]])
    points = numpy.array([float(v) for v in argv[6:]]).reshape(-1, 2)
    for point in points:
        e, n = numpy.array(p[:2]) + numpy.linalg.solve(m, point)
        print("world %s %s" % (f(e), f(n)))
    return 0


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--ogr":
        sys.exit(ogr_counts(sys.argv[2]))
    if len(sys.argv) >= 2 and sys.argv[1] == "--world":
        sys.exit(world(sys.argv[2:]))
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        sys.exit(3)
    sys.exit(read(sys.argv[1]))
