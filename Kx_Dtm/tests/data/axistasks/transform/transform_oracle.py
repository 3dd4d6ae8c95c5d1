#!/usr/bin/env python3
"""Expected element start points of the transformed test alignment (numpy similarity transform).

The alignment: a straight of 60 m at bearing 50 gon from (1000, 2000), a right arc of radius 300 over 40 m and a
straight of 50 m, stationed from 100. Transformation: rotation 50 gon, scale 1.0001, shift (250, -120), height
shift 1.5, height scale 1.0002. Bearings are clockwise from north (east = sin, north = cos).
"""
import numpy as np

gon = np.pi / 200.0
b0 = 50.0 * gon
p0 = np.array([1000.0, 2000.0])
p1 = p0 + 60.0 * np.array([np.sin(b0), np.cos(b0)])
delta = 40.0 / 300.0
chord = 2.0 * 300.0 * np.sin(delta / 2.0)
p2 = p1 + chord * np.array([np.sin(b0 + delta / 2.0), np.cos(b0 + delta / 2.0)])
starts = np.array([p0, p1, p2])

r, s = 50.0 * gon, 1.0001
rot = np.array([[np.cos(r), np.sin(r)], [-np.sin(r), np.cos(r)]])
shift = np.array([250.0, -120.0])
scaled = shift + s * starts @ rot.T
kept = scaled[0] + (starts - starts[0]) @ rot.T
np.set_printoptions(precision=10, suppress=True)
print("similarity image (scaled stations):")
for p in scaled:
    print("    {%.10f, %.10f}," % (p[0], p[1]))
print("rigid about the mapped start (kept stations):")
for p in kept:
    print("    {%.10f, %.10f}," % (p[0], p[1]))
print("gradient 250 -> %.10f, 252 -> %.10f" % (250.0 * 1.0002 + 1.5, 252.0 * 1.0002 + 1.5))
