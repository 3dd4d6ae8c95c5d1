#!/usr/bin/env python3
# Writes the REB pairs of KxSurfaceRebTest from the column layout of the pavement records. Run: python3
# make-reb-pairs.py (writes beside itself).
#
# Columns from 1: 1-3 data type ("022" crossfalls, "023" widths and kerbs), 4-5 side factor (+1 right, -1 left),
# 6-15 station, then blocks k = 1..15 of 12 columns from column 16 + 12 (k - 1): 022 the crossfall of lane k in
# percent in the block's columns 1-6; 023 the width of lane k in columns 1-6 and the kerb height at its outer edge
# in columns 7-12. Blank fields carry nothing; lines end after their last field (shorter than 200 columns).
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def record(kind, side, station, blocks):
    """blocks: {k: (first, second)} with None for a blank field."""
    line = list(kind + side + "%10.3f" % station + " " * 180)
    for k, (first, second) in blocks.items():
        start = 15 + 12 * (k - 1)
        if first is not None:
            line[start:start + 6] = "%6.3f" % first
        if second is not None:
            line[start + 6:start + 12] = "%6.3f" % second
    return "".join(line).rstrip()


def write(name, lines):
    with open(os.path.join(HERE, name), "w", newline="\r\n") as out:
        out.write("\n".join(lines) + "\n")


# deck.B22/B23: right lanes 1..3 with a kerb at the edge of lane 2; left lanes 1 and 2, each with a kerb; one
# record of side factor +2 that is skipped, and lines of other data types.
write("deck.B22", [
    "000 Deckenbuch Probe",
    record("022", "+1", 0.0, {1: (-2.5, None), 2: (-2.5, None), 3: (4.0, None)}),
    record("022", "+1", 50.0, {1: (-2.0, None), 2: (-2.0, None)}),
    record("022", "-1", 0.0, {1: (-2.5, None), 2: (-3.0, None)}),
    record("022", "-1", 50.0, {1: (-2.5, None), 2: (-3.0, None)}),
    record("022", "+2", 50.0, {1: (9.0, None)}),
])
write("deck.B23", [
    "021 keine Spur",
    record("023", "+1", 0.0, {1: (3.5, None), 2: (3.0, 0.12), 3: (0.5, None)}),
    record("023", "+1", 25.0, {1: (3.75, None)}),
    record("023", "+1", 50.0, {1: (3.5, None), 2: (3.0, 0.15), 3: (0.5, None)}),
    record("023", "-1", 0.0, {1: (3.5, 0.10), 2: (3.0, 0.08)}),
    record("023", "-1", 50.0, {1: (3.5, 0.10), 2: (3.0, 0.08)}),
])
# gap.C22/C23: lanes 1, 2 and 4 on the right: lane 4 finds no lane.
write("gap.C22", [record("022", "+1", s, {1: (-2.5, None), 2: (-2.5, None), 4: (3.0, None)}) for s in (0.0, 10.0)])
write("gap.C23", [record("023", "+1", s, {1: (3.5, None), 2: (3.0, None), 4: (1.0, 0.2)}) for s in (0.0, 10.0)])
# none.D22/D23: no pavement records at all.
write("none.D22", ["021 nur Kopf", "000 Ende"])
write("none.D23", ["020 nur Kopf"])
