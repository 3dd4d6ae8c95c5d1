#!/usr/bin/python3
"""Grid positions of a grid levelling, computed with numpy as the independent oracle of KxNivGridTest and
KxNivGridDialogTest.

Nine points "9PPPRRR" (right-aligned in the 16-character name field: characters 11-13 the position number PPP,
characters 14-16 the row number RRR) for positions 4..6 and rows 7..9, spacing 2.5 m per row unit and 4.0 m per
position unit, origin (1000, 2000), bearing of the local north (row) axis 37.5 gon. Rows run along the bearing,
positions along the axis 100 gon to the right of it; the smallest numbers lie at the origin.

Run: /usr/bin/python3 grid_oracle.py  (its output is grid_oracle.out, written into the tests)
"""
import numpy as np

origin = np.array([1000.0, 2000.0])
bearing = 37.5 * np.pi / 200.0
row_spacing, pos_spacing = 2.5, 4.0
positions = np.arange(4, 7)
rows = np.arange(7, 10)

# Unit vectors of the two grid axes in (east, north): the row axis at the bearing, the position axis 100 gon right.
row_axis = np.array([np.sin(bearing), np.cos(bearing)])
pos_axis = np.array([np.cos(bearing), -np.sin(bearing)])

for p in positions:
    for r in rows:
        local = np.array([(p - positions.min()) * pos_spacing, (r - rows.min()) * row_spacing])
        plan = origin + np.column_stack([pos_axis, row_axis]) @ local
        print(f"9{p:03d}{r:03d} {plan[0]:.9f} {plan[1]:.9f}")
