#!/usr/bin/env python3
"""Entity names and the characters they stand for, from Python's html.entities, for the XML text tests.

    xml_entity_names.py latin1        name and code of the HTML 4.01 Latin-1 set (code points 160..255)
    xml_entity_names.py cp1252        byte and name of each Windows-1252 byte 128..159 that has an entity
                                      name (HTML 4.01, else the HTML5 names of its character)
    xml_entity_names.py html5 NAME..  name and code point of each HTML5 name given (-1 when unknown)

One line per entry, fields separated by a space."""
import html.entities
import sys


def latin1():
    for name, code in sorted(html.entities.name2codepoint.items(), key=lambda item: (item[1], item[0])):
        if 160 <= code <= 255:
            print(name, code)


def cp1252():
    for byte in range(128, 160):
        try:
            char = bytes([byte]).decode("cp1252")
        except UnicodeDecodeError:
            continue
        name = html.entities.codepoint2name.get(ord(char))
        names = [name] if name else sorted(key[:-1] for key, value in html.entities.html5.items()
                                           if value == char and key.endswith(";"))
        for each in names:
            print(byte, each)


def html5(names):
    for name in names:
        value = html.entities.html5.get(name + ";")
        print(name, ord(value) if value is not None and len(value) == 1 else -1)


if __name__ == "__main__":
    mode = sys.argv[1] if len(sys.argv) > 1 else ""
    if mode == "latin1":
        latin1()
    elif mode == "cp1252":
        cp1252()
    elif mode == "html5":
        html5(sys.argv[2:])
    else:
        sys.exit("usage: xml_entity_names.py latin1 | cp1252 | html5 NAME...")
