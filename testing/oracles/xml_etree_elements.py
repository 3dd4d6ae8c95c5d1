#!/usr/bin/env python3
"""The elements of an XML file as Python's xml.etree.ElementTree reads them, for the XML writer tests.

    xml_etree_elements.py FILE

One line per element in document order: the tag, the attributes sorted by name as name=value joined by
';' (namespace declarations as xmlns and xmlns:prefix, namespaced names with their prefix), and the
element's own text with its white space runs collapsed to single spaces; the three fields separated by
a tab. Exits with 1 when the file is not well-formed."""
import sys
import xml.etree.ElementTree as ElementTree


def main(path):
    declarations = {}
    pending = []
    prefixes = {}
    try:
        for event, item in ElementTree.iterparse(path, events=("start-ns", "start")):
            if event == "start-ns":
                prefix, uri = item
                prefixes[uri] = prefix
                pending.append(("xmlns:" + prefix if prefix else "xmlns", uri))
            else:
                declarations[id(item)] = pending
                pending = []
        root = ElementTree.parse(path).getroot()
    except ElementTree.ParseError as error:
        sys.exit("not well-formed: %s" % error)

    def qualified(name):
        if not name.startswith("{"):
            return name
        uri, local = name[1:].split("}", 1)
        prefix = prefixes.get(uri)
        return prefix + ":" + local if prefix else local

    # The second parse builds other element objects; pair the declarations by document order instead.
    order = [declarations[key] for key in declarations]
    sys.stdout.reconfigure(encoding="utf-8")
    for index, element in enumerate(root.iter()):
        attributes = sorted([(qualified(k), v) for k, v in element.attrib.items()] + order[index])
        text = " ".join((element.text or "").split())
        print("%s\t%s\t%s" % (qualified(element.tag), ";".join("%s=%s" % a for a in attributes), text))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: xml_etree_elements.py FILE")
    main(sys.argv[1])
