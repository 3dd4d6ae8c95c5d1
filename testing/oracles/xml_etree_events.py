#!/usr/bin/env python3
"""Reads an XML file with xml.etree.ElementTree and prints what a pull reader of the suite sees of it.

First line: "names" and every attribute name of the document (sorted), so that the reader can be asked for each.
Then, in document order, one line per item: "start NAME", "attr NAME=VALUE" (by name), "text WORD" for every
word of the element's text and of the children's tails (split at white space), "end NAME". Texts come as the
ANSI code page carries them: every character Windows-1252 lacks becomes "#".
"""
import codecs
import sys
import xml.etree.ElementTree as ET


def ansi(text):
    return text.encode("cp1252", errors="kx_hash").decode("cp1252")


def words(text):
    return [ansi(word) for word in (text or "").split()]


def walk(element, out):
    out.append("start " + ansi(element.tag))
    for name in sorted(element.attrib):
        out.append("attr %s=%s" % (ansi(name), ansi(element.attrib[name])))
    out.extend("text " + word for word in words(element.text))
    for child in element:
        walk(child, out)
        out.extend("text " + word for word in words(child.tail))
    out.append("end " + ansi(element.tag))


def main():
    codecs.register_error("kx_hash", lambda error: ("#" * (error.end - error.start), error.end))
    root = ET.parse(sys.argv[1]).getroot()
    names = sorted({ansi(name) for element in root.iter() for name in element.attrib})
    lines = ["names " + " ".join(names)]
    walk(root, lines)
    sys.stdout.buffer.write(("\n".join(lines) + "\n").encode("utf-8"))


if __name__ == "__main__":
    main()
