#!/usr/bin/python3
"""Checks the golden list lists.lst against the oracle: every row of a cross section and of the longitudinal profile
must carry, to the list's 3 decimals, the numbers of the same row of expected.txt (written by crossings_oracle.py:
shapely crossings, numpy heights). The list holds the cross sections at 55 and 70 and the longitudinal profile from
0 to 100 at 7 m, with the height shift 0.25. Run from this folder: /usr/bin/python3 check_lists.py
"""
import sys


def expected():
    blocks, rows = {}, None
    for line in open("expected.txt"):
        f = line.split()
        if f[0] == "section":
            rows = blocks.setdefault(("section", float(f[1])), [])
        elif f[0] == "long":
            rows = blocks.setdefault(("long", float(f[1]), float(f[2])), [])
        elif f[0] == "row":
            rows.append((f[1], *map(float, f[2:])))
    return blocks


def main():
    blocks = expected()
    listed, current = {}, None
    for line in open("lists.lst", encoding="utf-8"):
        f = line.split()
        if line.startswith("  Querprofil in Station"):
            current = listed.setdefault(("section", float(f[3].rstrip(","))), [])
        elif line.startswith("       Station  Linie"):
            current = listed.setdefault(("long", 0.0, 100.0), [])
        elif current is not None and len(f) == 6 and f[0][0].isalpha() is False:
            current.append(("long", f))
        elif current is not None and len(f) == 6 and f[0] not in ("Linie",):
            current.append(("section", f))
    bad = 0
    for key, rows in listed.items():
        want = blocks[key]
        if len(want) != len(rows):
            print(key, "rows", len(rows), "expected", len(want))
            bad += 1
            continue
        for (kind, got), (name, along, east, north, value, height) in zip(rows, want):
            if kind == "section":
                numbers = [along, east, north, value, height]
                line, text = got[0], got[1:]
            else:
                numbers = [value, along, east, north, height]
                line, text = got[1], [got[0]] + got[2:]
            ok = line == name and all(t == f"{n:.3f}" for t, n in zip(text, numbers))
            if not ok:
                print(key, got, "expected", name, [f"{n:.3f}" for n in numbers])
                bad += 1
    print("rows checked:", sum(len(r) for r in listed.values()), "bad:", bad)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
