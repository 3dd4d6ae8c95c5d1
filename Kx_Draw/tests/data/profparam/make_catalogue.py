#!/usr/bin/env python3
"""Extracts the profile parameter catalogue from the design document into the test fixture catalogue.tsv.

    /usr/bin/python3 Kx_Draw/tests/data/profparam/make_catalogue.py <design document (markdown)>

The document's section "Profile parameter catalogue" holds six tables with the columns R, Thema, Beschreibung,
type, default and range, in this order: the profile parameters (dialog list 0), the horizon-band parameters
(list 1) and the four ranges of the alignment parameters (lists 2 to 5). Each row becomes one line of the
fixture, tab-separated: list, set, R number, group, description, type code, default, minimum, maximum (the last
two empty for items without a range). Type names map to the codes of the parameter sets: none 0, yes/no 1,
integer 2, number 3, pen 4, line type 5, symbol 6, angle 7, text size 8; the default "(empty)" is an empty text.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TYPES = {"none": 0, "yes/no": 1, "integer": 2, "number": 3, "pen": 4, "line type": 5, "symbol": 6,
         "angle": 7, "text size": 8}
LIST_SETS = [0, 1, 2, 2, 2, 2]


def cells(line):
    return [cell.strip() for cell in line.strip().strip("|").split("|")]


def tables(lines):
    """The rows of each catalogue table after the section heading, in document order."""
    start = next(i for i, line in enumerate(lines) if line.startswith("#") and "Profile parameter catalogue" in line)
    found = []
    i = start + 1
    while i < len(lines) and not lines[i].startswith("# "):
        if lines[i].startswith("| R | Thema | Beschreibung |"):
            rows = []
            i += 2
            while i < len(lines) and lines[i].startswith("|"):
                rows.append(cells(lines[i]))
                i += 1
            found.append(rows)
            continue
        i += 1
    return found


def record(list_index, row):
    number, group, description, type_name, default, value_range = row
    low, high = "", ""
    if value_range:
        low, high = [part.strip() for part in value_range.split(" to ")]
    default = "" if default == "(empty)" else default
    return [str(list_index), str(LIST_SETS[list_index]), number, group, description, str(TYPES[type_name]),
            default, low, high]


def main():
    with open(sys.argv[1], encoding="utf-8") as source:
        found = tables(source.read().splitlines())
    if len(found) != len(LIST_SETS):
        sys.exit("expected %d catalogue tables, found %d" % (len(LIST_SETS), len(found)))
    with open(os.path.join(HERE, "catalogue.tsv"), "w", encoding="utf-8", newline="\n") as out:
        for list_index, rows in enumerate(found):
            for row in rows:
                out.write("\t".join(record(list_index, row)) + "\n")


if __name__ == "__main__":
    main()
