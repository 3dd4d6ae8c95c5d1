"""The extent and transformation of a profile plan, computed independently with numpy from the plan's points and
layout items: the data box (the window cut of every line, interpolated at the window ends), the axis rules of
cross sections, the fixed or free plan height (raised to the layout's standard title block), the exaggeration, and the
reference height moved by whole steps nearest the centred target.

Argument: one JSON object with "lines" (lists of [x, z] per drawn line, x the offset or station), "cross" (0/1),
"axis" (axis position), "width", "window" (null or [from, to]), "mirror", "h" and "v" (scale denominators, 0 none),
"plan_height", "exaggeration" (0 none), "ref" (the reference height), "ref_fixed", "items" (layout items 28, 29, 30,
31, 34, 41 by number). Output: x0 y0 a b width height ref, one line.
"""
import json
import sys

from kx_numpy import np


def half_away(value):
    return float(np.sign(value) * np.floor(np.abs(value) + 0.5))


def nearest_periods(d):
    """Whole periods nearest d; on a tie the one of smaller size, as the plan tries 1, -1, 2, -2, ..."""
    k = np.floor(np.abs(d) + 0.5)
    if abs(abs(d) - (k - 0.5)) < 1e-9:
        k -= 1
    return float(np.sign(d) * k)


def window_cut(line, lo, hi):
    xs = np.array([p[0] for p in line], dtype=float)
    zs = np.array([p[1] for p in line], dtype=float)
    inside = zs[(xs >= lo) & (xs <= hi)]
    values = list(inside)
    for edge in (lo, hi):
        if xs.min() <= edge <= xs.max():
            values.append(float(np.interp(edge, xs, zs)))
    return values


def main():
    c = json.loads(sys.argv[1])
    items = {int(k): float(v) for k, v in c["items"].items()}
    lines = [[(p[0], p[1]) for p in line] for line in c["lines"]]
    if c["mirror"]:
        lines = [[(-x, z) for x, z in reversed(line)] for line in lines]
    cross = c["cross"]
    window = c["window"]
    if window is not None and not cross:
        lo, hi = (-window[1], -window[0]) if c["mirror"] else (window[0], window[1])
        zs = [z for line in lines for z in window_cut(line, lo, hi)]
        left, right = lo, hi
    else:
        xs = np.array([x for line in lines for x, _ in line])
        zs = [z for line in lines for _, z in line]
        left, right = float(xs.min()), float(xs.max())
    bottom, top = float(min(zs)), float(max(zs))
    if cross:
        if 0 <= c["axis"] <= 3:
            left = -0.001 if left >= 0 else left
            right = 0.001 if right <= 0 else right
        w = c["width"] if c["width"] > 0.001 else 0.0
        if w > 0:
            if c["axis"] == 1:
                left, right = -w / 2, w / 2
            elif c["axis"] == 2:
                left, right = -0.001, w
            elif c["axis"] == 3:
                left, right = -w, 0.001
            else:
                grow = (w - (right - left)) / 2
                left, right = left - grow, right + grow
    data_bottom, data_top = bottom, top
    a = 100.0 / c["h"] if c["h"] else 0.0
    b = 100.0 / c["v"] if c["v"] else 0.0
    if a < 1e-10 or b < 1e-10:
        b = 1.0
        a = 1.0 if cross else 0.1
    stack = items[34] + items[31] + items[30]
    ref = c["ref"]
    if c["plan_height"] > 0.001:
        half = ((c["plan_height"] - stack) / b - (top - bottom)) / 2
        lower = half_away(bottom - half + 1.5)
        if lower > 0 and lower % 2 != 0:
            lower += 1
        top += half
        bottom = lower
        if c["exaggeration"] > 0.001:
            b = (c["plan_height"] - stack) / (top - bottom)
            a = b / c["exaggeration"]
        height = c["plan_height"]
    else:
        if c["ref_fixed"]:
            bottom = ref
        height = (top - bottom) * b + stack
        # The layout's standard title block, a 4 cm box 5 cm above the connector zone, may reach higher.
        additions_top = items[34] + items[31] + 9.0
        if additions_top > height:
            height = additions_top + 0.2
    width = (right - left) * a + items[28] + items[29]
    if not c["ref_fixed"]:
        target = ((data_bottom - items[31] / b) + (data_top - (height - items[34] - items[30]) / b)) / 2
        step = items[41]
        ref = ref + step * nearest_periods((target - ref) / step) if step > 0 else target
        height = (top - ref) * b + stack
    x0 = left - items[28] / a
    y0 = ref - items[34] / b
    print("%.12f %.12f %.12f %.12f %.12f %.12f %.12f" % (x0, y0, a, b, width, height, ref))


main()
