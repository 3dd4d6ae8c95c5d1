#!/usr/bin/env python3
"""Writes nas_oracle.txt: what GDAL's NAS driver (`ogrinfo -ro -al`) reads from the fixtures of
make_nas_fixtures.py, as the reader tests expect it.

    count FILE CLASS N          features per class (the driver's relation layer left out)
    geom FILE ID X Y X Y ...    the coordinates of a feature's geometry in document order; "|" between rings

Heights of 3D positions are left out (the reader keeps east and north). The WKT of a curve polygon repeats the junction of two segments, as the reader stores it; the three points of a
CIRCULARSTRING are the three arc vertices.
"""
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
FILES = ["stock.xml", "update.xml"]


def features(name):
    path = os.path.join(HERE, name)
    schema = os.path.splitext(path)[0] + ".gfs"
    had_schema = os.path.exists(schema)
    out = subprocess.run(["ogrinfo", "-ro", "-al", path], capture_output=True, text=True, check=True).stdout
    if not had_schema and os.path.exists(schema):
        os.remove(schema)  # the schema file the driver leaves beside the document
    counts, geoms = [], []
    layer, gml_id = None, None
    for line in out.splitlines():
        m = re.match(r"Layer name: (\S+)", line)
        if m:
            layer = m.group(1)
        m = re.match(r"Feature Count: (\d+)", line)
        if m and layer != "ALKIS_beziehungen":
            counts.append((layer, int(m.group(1))))
        m = re.match(r"  gml_id \(String\) = (\S+)", line)
        if m:
            gml_id = m.group(1)
        m = re.match(r"  ([A-Z]+)( Z)? ?\((.*)\)\s*$", line)
        if m and gml_id:
            body = m.group(3)
            if m.group(1) == "POLYGON":
                body = body.replace("),(", " | ")
            tokens = re.findall(r"-?\d+(?:\.\d+)?(?:e[-+]?\d+)?|\|", body)
            if m.group(2):  # the reader keeps east and north of a 3D position
                tokens = [t for i, t in enumerate(tokens) if i % 3 != 2]
            geoms.append((gml_id, tokens))
            gml_id = None
    return counts, geoms


def main():
    # With arguments: a written document (FILE) and the oracle file to write (OUT), for the writer's tests, whose
    # survey document the test writes: `nas_oracle.py /tmp/GB_4711-2021.xml GB_4711-2021.oracle`.
    files, target = FILES, os.path.join(HERE, "nas_oracle.txt")
    if len(sys.argv) == 3:
        files, target = [sys.argv[1]], os.path.join(HERE, sys.argv[2])
    lines = []
    for path in files:
        name = os.path.basename(path)
        counts, geoms = features(path)
        lines += ["count %s %s %d" % (name, layer, n) for layer, n in counts]
        lines += ["geom %s %s %s" % (name, gml_id, " ".join(tokens)) for gml_id, tokens in geoms]
    with open(target, "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
