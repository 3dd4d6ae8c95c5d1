#!/usr/bin/env python3
"""The arcs of the TP3 tests: the bulge tan(sweep / 4) of a quarter and of a three-quarter arc over the chord from
(0, 0) to (30, 40), and the radius chord / (2 sin(sweep / 2)) of each; a positive bulge (counter-clockwise) gives the
negative radius."""
import numpy as np

chord = np.hypot(30.0, 40.0)
for sweep in (np.pi / 2, 3 * np.pi / 2):
    bulge = np.tan(sweep / 4)
    radius = chord / (2 * np.sin(sweep / 2))
    print(f"sweep {np.degrees(sweep):.0f}: bulge {bulge:.15f} radius {-radius:.12f}")
