#!/usr/bin/python3
"""Writes the 3D objects files the tests read, from the record layout of the five kinds.

Each record: type|name|x|y|z|azimuth|zenith|axes mode| and the kind's own fields, every field followed by "|",
lines ended by CR LF. Decimals: x, y item 0, z item 1, angles item 3, lengths item 2 of the precision level
(standard 4, 5, 4, 5; laboratory 6 for all four).

    python3 make_fixtures.py     (in this folder; rewrites the files)
"""

LEVELS = {"standard": {"xy": 4, "z": 5, "dist": 4, "angle": 5}, "laboratory": {"xy": 6, "z": 6, "dist": 6, "angle": 6}}

# (type, name, x, y, z, azimuth, zenith, axes mode, own fields as ("dist" | "int", value) pairs), in the order the
# container keeps them: by type, then names that read as numbers by value, then the others ignoring case.
OBJECTS = [
    (1, "9", 4567001.25, 5432001.5, 101.125, 12.5, 99.75, 1, [("dist", 12.0)]),
    (1, "10", 4567010.0, 5432010.0, 102.0, 350.0, 150.0, 0, [("dist", 3.5)]),
    (1, "a", 4567020.123456, 5432020.654321, 98.765432, 200.0, 100.0, 2, [("dist", 40.25)]),
    (1, "B", 4567030.0, 5432030.0, 99.0, 0.0, 0.0, 3, [("dist", 7.0)]),
    (1, "L1", 100.0, 200.0, 50.0, 50.0, 100.0, 0, [("dist", 25.0)]),
    (2, "P1", 4567100.0, 5432100.0, 120.5, 75.0, 30.0, 1,
     [("dist", -5.0), ("dist", -2.5), ("dist", 5.0), ("dist", -2.5), ("dist", 5.0), ("dist", 2.5), ("dist", -5.0),
      ("dist", 2.5), ("int", 1), ("dist", 1.25)]),
    (3, "C1", 4567200.0, 5432200.0, 130.0, 10.0, 20.0, 0, [("dist", 2.75)]),
    (4, "Z1", 4567300.0, 5432300.0, 140.0, 120.0, 100.0, 3, [("dist", 0.6), ("dist", 15.0)]),
    (5, "K1", 4567400.0, 5432400.0, 150.0, 0.0, 0.0, 0, [("dist", 1.5)]),
]


def record(obj, level, comma=False):
    kind, name, x, y, z, azimuth, zenith, mode, own = obj
    d = LEVELS[level]
    fields = [str(kind), name, "%.*f" % (d["xy"], x), "%.*f" % (d["xy"], y), "%.*f" % (d["z"], z),
              "%.*f" % (d["angle"], azimuth), "%.*f" % (d["angle"], zenith), str(mode)]
    for what, value in own:
        fields.append(str(value) if what == "int" else "%.*f" % (d["dist"], value))
    if comma:
        fields = fields[:2] + [f.replace(".", ",") for f in fields[2:]]
    return "|".join(fields) + "|"


def write(name, lines):
    with open(name, "w", newline="") as out:
        out.write("".join(line + "\r\n" for line in lines))


def main():
    for level in LEVELS:
        write("objects-%s.O" % level, [record(o, level) for o in OBJECTS])
    # The same objects in another order with everything a reader skips: comments, an empty line, unknown types,
    # a plane whose axes-mode field is empty, decimal commas.
    by_name = {o[1]: o for o in OBJECTS}
    mixed = [
        "!-------------------------------------------------------------------------------------",
        "! a comment block as the program writes it",
        record(by_name["K1"], "standard"),
        record(by_name["B"], "standard"),
        "!" + record(by_name["C1"], "standard"),
        record(by_name["C1"], "standard", comma=True),
        "",
        "7|X7|1.0000|2.0000|3.00000|0.00000|100.00000|0|1.0000|",
        "Q|XQ|1.0000|2.0000|3.00000|0.00000|100.00000|0|1.0000|",
        "2|P0|1.0000|2.0000|3.00000|0.00000|100.00000||1.0000|1.0000|1.0000|1.0000|1.0000|1.0000|1.0000|1.0000|0|0.0000|",
        record(by_name["10"], "standard"),
        record(by_name["Z1"], "standard"),
        record(by_name["L1"], "standard"),
        "! between records",
        record(by_name["P1"], "standard", comma=True),
        record(by_name["a"], "standard"),
        record(by_name["9"], "standard"),
    ]
    write("objects-mixed.O", mixed)
    write("nothing-valid.O", [
        "! only records a reader refuses",
        "7|X7|1.0000|2.0000|3.00000|0.00000|100.00000|0|1.0000|",
        "text|XT|1.0000|2.0000|3.00000|0.00000|100.00000|0|1.0000|",
        "2|P0|1.0000|2.0000|3.00000|0.00000|100.00000||1.0000|1.0000|1.0000|1.0000|1.0000|1.0000|1.0000|1.0000|0|0.0000|",
    ])


if __name__ == "__main__":
    main()
