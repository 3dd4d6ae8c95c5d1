#!/usr/bin/python3
"""Expected results of the click selection tests (Kx_Draw/tests/KxClickSelectionTest.cpp).

The fixture's elements in plan centimetres: polylines and areas by their vertices, symbols by their point, texts by
their box (0.65 x length wide, 1 high, lower left corner at the insertion point). A rectangle clicked in a view
turned by `turn` degrees counter-clockwise is axis-parallel on the screen: its plan polygon is the screen box of the
two clicked corners turned back. Window selection = shapely `within`, crossing = `intersects`; the crossing line is
a LineString and takes what it `intersects` apart from points (symbols).

Run: /usr/bin/python3 clicksel_oracle.py   (shapely 1.8.5 of Debian's python3-shapely)
"""
import math

from shapely.affinity import rotate
from shapely.geometry import LineString, MultiLineString, Point, Polygon, box

ELEMENTS = {
    "L1": LineString([(10, 10), (20, 10), (20, 20)]),
    "L2": LineString([(30, 12), (50, 12)]),
    "A1": Polygon([(12, 30), (18, 30), (18, 36), (12, 36)]),
    "S1": Point(25, 25),
    "S2": Point(60, 25),
    "T1": box(36, 30, 36 + 0.65 * 4, 31),
    "T2": box(44, 20, 44 + 0.65 * 4, 21),
}


def screen_rectangle(a, b, turn):
    """The plan polygon of the screen-parallel rectangle through plan corners a and b in a view turned by turn."""
    sa = rotate(Point(a), turn, origin=(0, 0))
    sb = rotate(Point(b), turn, origin=(0, 0))
    screen = box(min(sa.x, sb.x), min(sa.y, sb.y), max(sa.x, sb.x), max(sa.y, sb.y))
    return rotate(screen, -turn, origin=(0, 0))


def report(title, outline, crossing):
    test = (lambda g: g.intersects(outline)) if crossing else (lambda g: g.within(outline))
    taken = sorted(n for n, g in ELEMENTS.items() if test(g))
    print(f"{title}: {' '.join(taken)}")


for turn, a, b in ((0.0, (5, 5), (45, 40)), (30.0, (15, 2), (45, 35))):
    rect = screen_rectangle(a, b, turn)
    report(f"rectangle turn {turn:g} window", rect, False)
    report(f"rectangle turn {turn:g} crossing", rect, True)

polygon = Polygon([(5, 5), (40, 5), (40, 45), (5, 45)])
report("polygon window", polygon, False)
report("polygon crossing", polygon, True)

# The last segment runs through S1 (25, 25), which a line never takes.
line = LineString([(15, 5), (15, 40), (35, 10)])
taken = sorted(n for n, g in ELEMENTS.items() if g.geom_type != "Point" and g.intersects(line))
print(f"line crossing: {' '.join(taken)}")

# A polygon of 33 corners on a circle of radius 20 about (25, 25), the first at angle 0, closed on its start.
circle = Polygon([(25 + 20 * math.cos(2 * math.pi * i / 33), 25 + 20 * math.sin(2 * math.pi * i / 33)) for i in range(33)])
report("33 corners window", circle, False)

# The polygon closed by Enter after three corners (a click onto its first edge refused).
report("triangle window", Polygon([(5, 5), (40, 5), (40, 45)]), False)

# The fixture with an image and a slope as well. The image, 20 x 10 pixels of 0.5 cm, hangs from its upper-left
# corner (52, 40) and stands for its four corners; the slope between the edges (52, 8)-(58, 8) and (52, 4)-(58, 4)
# stands for its two edges (its hatch strokes end on them).
ELEMENTS["I1"] = Polygon([(52, 40), (52, 35), (62, 35), (62, 40)])
ELEMENTS["B1"] = MultiLineString([[(52, 8), (58, 8)], [(52, 4), (58, 4)]])
for turn, a, b in ((0.0, (49, 3), (65, 42)), (0.0, (55, 30), (58, 45)),
                   (0.0, (54, 2), (56, 10)), (30.0, (48, 1), (66, 44))):
    rect = screen_rectangle(a, b, turn)
    report(f"with image and slope, rectangle turn {turn:g} {a} {b} window", rect, False)
    report(f"with image and slope, rectangle turn {turn:g} {a} {b} crossing", rect, True)
