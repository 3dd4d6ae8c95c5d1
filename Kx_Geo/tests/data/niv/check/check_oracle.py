#!/usr/bin/python3
"""Check of a level by the two-set-up test, computed with numpy as the oracle of KxNivCheckTest.

For each case of four readings (m; back and fore with the instrument in the middle, then back and fore with the
instrument at the back staff): dH1, dH2, the nominal second fore reading back2 - dH1, the deviation dH1 - dH2, the
tolerance 2 * 10^(2 - L) with L the longest reading text (at least 3 characters), and whether the deviation is
tolerated; values rounded to L - 2 decimals as the dialog shows them.

Run: /usr/bin/python3 check_oracle.py  (its output is check_oracle.out, written into the tests)
"""
import numpy as np

cases = [
    ("1.5230", "1.4120", "1.6010", "1.4901"),
    ("1.5230", "1.4120", "1.6010", "1.4890"),
    ("1.523", "1.412", "1.601", "1.491"),
    ("1.5230", "1.4120", "1.6010", "1.4910"),
]
for texts in cases:
    back1, fore1, back2, fore2 = np.array([float(t) for t in texts])
    length = max(3, max(len(t) for t in texts))
    decimals = length - 2
    tolerance = 2.0 * 10.0 ** (2 - length)
    dh1, dh2 = back1 - fore1, back2 - fore2
    nominal, deviation = back2 - dh1, dh1 - dh2
    tolerated = bool(np.abs(deviation) < tolerance)
    f = f"{{:.{decimals}f}}"
    print(" ".join(texts), f.format(dh1), f.format(dh2), f.format(nominal), f.format(deviation),
          f"{tolerance:g}", "tolerated" if tolerated else "adjust")
