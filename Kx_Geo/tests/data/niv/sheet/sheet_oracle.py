#!/usr/bin/python3
"""Distance totals of the levelling report sheet over lines.z, computed with numpy as the oracle of
KxNivReportSheetTest: per line the back and fore sight distances (m; every distance here is above the 1 mm under
which a sight counts as 20 m), and the totals of the lines ticked.

lines.z holds two lines in file order N2 (P to Q) and N1 (S to T), one set-up each.

Run: /usr/bin/python3 sheet_oracle.py  (its output is sheet_oracle.out, written into the tests)
"""
import numpy as np

lines = {"N2": {"back": np.array([30.0]), "fore": np.array([28.0])},
         "N1": {"back": np.array([25.0]), "fore": np.array([26.0])}}
for ticked in (("N2", "N1"), ("N1",), ()):
    back = sum((lines[n]["back"].sum() for n in ticked), np.float64(0.0))
    fore = sum((lines[n]["fore"].sum() for n in ticked), np.float64(0.0))
    print("ticked", ",".join(ticked) or "-", f"total {back + fore:.2f}", f"back {back:.2f}", f"fore {fore:.2f}")
