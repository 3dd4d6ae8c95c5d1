#!/usr/bin/python3
"""Reference of the profile page layout: the rows of a profile frame page on random sheet sizes, computed with numpy
from the layout rules (rows from the top take the remaining sheets in order; automatic rows are as high as their
tallest sheet; the factor from HMAX or a fixed inner height, 1 where it would be infinite or negative; a fixed inner
width or height; aligned columns; centring of a single sheet). Prints the C++ table of the test."""
import numpy as np

rng = np.random.default_rng(20270101)


def r3(x):
    return float(np.round(x, 3))


def layout(R, rows, sheets, hmax, align):
    n = len(sheets)
    w = np.array([s[0] for s in sheets], dtype=float)
    h = np.array([s[1] for s in sheets], dtype=float)
    takes = []
    nxt = 0
    m = 0
    for count, height in rows:
        c = int(np.clip(count, 0, n - nxt))
        idx = np.arange(nxt, nxt + c)
        nxt += c
        auto = height < 0.001
        if auto:
            m += c
            rh = float(h[idx].max()) if c else 0.0
        else:
            rh = height
        takes.append((idx, rh))
    S = sum(t[1] for t in takes)
    fixw = R[21] < -0.1
    fixh = R[22] < -0.1
    f = 1.0
    borders = R[5] + R[6]
    if S >= 1e-9:
        if fixh:
            f = abs(R[22]) / S
        elif 0.001 < hmax < borders + S and hmax > borders:
            f = (hmax - borders) / S
    hr = np.array([t[1] * f for t in takes])
    ncol = max([len(t[0]) for t in takes] + [0])
    col = np.zeros(ncol)
    widths = []
    for idx, _ in takes:
        for k, i in enumerate(idx):
            col[k] = max(col[k], w[i])
        widths.append(float(w[idx].sum()))
    Wc = float(col.sum()) if align else max(widths + [0.0])
    Hc = float(hr.sum())
    if fixw:
        Wc = -R[21]
    if fixh:
        Hc = -R[22]
    x0 = R[4] + R[2]
    y0 = R[7] + R[6]
    places = []
    for r, (idx, _) in enumerate(takes):
        yb = y0 + float(hr[r + 1:].sum())
        x = x0
        for k, i in enumerate(idx):
            ph = min(h[i], hr[r])
            px, py = x, yb
            # A single automatic sheet is centred when it is the only one on the page (centring every placement
            # of a fuller page would lay them over each other).
            if m == 1 and nxt == 1:
                if fixw:
                    px = x0 + (Wc - w[i]) / 2
                if fixh:
                    py = y0 + (Hc - ph) / 2
            places.append((px, py, px + w[i], py + ph))
            x += col[k] if align else w[i]
    return (x0, y0, x0 + Wc, y0 + Hc), places


def case():
    R = {k: r3(rng.uniform(0.0, 3.0)) for k in (1, 2, 4, 5, 6, 7)}
    R[21] = r3(-rng.uniform(10, 80)) if rng.random() < 0.25 else 0.0
    R[22] = r3(-rng.uniform(10, 60)) if rng.random() < 0.25 else 0.0
    rows = []
    for _ in range(int(rng.integers(1, 5))):
        count = int(rng.integers(0, 5))
        height = r3(rng.uniform(1, 20)) if rng.random() < 0.4 else 0.0
        if count == 0 and height == 0.0:
            count = 1
        rows.append((count, height))
    n = int(rng.integers(0, 9))
    sheets = [(r3(rng.uniform(2, 40)), r3(rng.uniform(0.5, 25))) for _ in range(n)]
    hmax = r3(rng.uniform(5, 60)) if rng.random() < 0.4 else 0.0
    align = int(rng.random() < 0.5)
    return R, rows, sheets, hmax, align


def fmt(x):
    return repr(float(x))


def main():
    print("// Output of profile_rows.py.")
    for _ in range(40):
        R, rows, sheets, hmax, align = case()
        rect, places = layout(R, rows, sheets, hmax, align)
        params = ", ".join(fmt(R[k]) for k in (1, 2, 4, 5, 6, 7, 21, 22))
        rs = ", ".join("{%d, %s}" % (c, fmt(h)) for c, h in rows)
        ss = ", ".join("{%s, %s}" % (fmt(a), fmt(b)) for a, b in sheets)
        ps = ", ".join("{%s}" % ", ".join(fmt(v) for v in p) for p in places)
        print("    {{%s}, {%s}, {%s}, %s, %d, {%s}, {%s}}," % (params, rs, ss, fmt(hmax), align,
                                                           ", ".join(fmt(v) for v in rect), ps))


main()
