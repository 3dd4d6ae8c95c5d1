#!/usr/bin/env python3
"""Expected readings and stadia distances of the levelling sight editors' tests, computed with numpy from the
same wire readings and staff values the tests type in. Run: /usr/bin/python3 editor_values.py"""
import numpy as np

# Three wires (upper, middle, lower) in m on a staff of factor f: the mean of the wires is the reading, the
# stadia distance is |upper - lower| * 100 / f; the middle wire may differ from the mean of the outer ones by at
# most 0.002 * f.
f = 1.0
for wires in ([1.600, 1.500, 1.400], [1.600, 1.503, 1.400]):
    w = np.array(wires)
    reading = w.mean()
    distance = abs(w[0] - w[2]) * 100 / f
    off = abs(w[1] - (w[0] + w[2]) / 2)
    print(f"wires {wires}: reading {reading:.4f} distance {distance:.1f} middle off {off:.4f} valid {off <= 0.002 * f}")

# Only the middle wire: reading = middle, distance 20 m.
# A stored reading at a distance shows its outer wires at reading +- distance / 200 * f.
reading, distance = 1.5, 30.0
outer = reading + np.array([1, -1]) * distance / 200 * f
print(f"stored {reading} at {distance} m: upper {outer[0]:.4f} lower {outer[1]:.4f}")

# Two-scale staff: constant 3.0155 m, test value 0.2 mm, factor 1.
constant, test = 3.0155, 0.2e-3
for left, right in ((1.2345, 4.2500), (1.2345, 4.2503)):
    deviation = abs(abs(left - right) * f - constant)
    print(f"left {left} right {right}: deviation {deviation:.5f} passes {deviation <= test}")
