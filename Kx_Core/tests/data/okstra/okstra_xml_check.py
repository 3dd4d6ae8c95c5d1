#!/usr/bin/env python3
"""Checks a data set file of the OKSTRA double's XML form with lxml: well-formed UTF-8, every gml:id unique, every
xlink:href naming one of them, and the header items 0, 1, 2, 4 and 5 on the root. Prints "ok" and exits 0, or prints
each fault and exits 1. Run: python3 okstra_xml_check.py FILE"""
import sys

from lxml import etree

GML = "http://www.opengis.net/gml/3.2"
XLINK = "http://www.w3.org/1999/xlink"


def main(path):
    faults = []
    with open(path, "rb") as stream:
        content = stream.read()
    content.decode("utf-8")
    root = etree.fromstring(content, etree.XMLParser(resolve_entities=False))
    ids = [element.get(f"{{{GML}}}id") for element in root.iter() if element.get(f"{{{GML}}}id") is not None]
    if len(ids) != len(set(ids)):
        faults.append("ids repeat")
    known = set(ids)
    for element in root.iter():
        href = element.get(f"{{{XLINK}}}href")
        if href is not None and href.lstrip("#") not in known:
            faults.append(f"unresolved {href}")
    for item in ("0", "1", "2", "4", "5"):
        if root.get("kopf" + item) is None:
            faults.append(f"header item {item} missing")
    for fault in faults:
        print(fault)
    if not faults:
        print("ok")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
