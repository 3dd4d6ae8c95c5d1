#!/usr/bin/python3
# Expected crossings, stations and heights of the line intersection tests (KxLineIntersectionsTest.cpp).
# Crossings by shapely's intersection, stations by shapely's project, heights by numpy's interp along each
# line's vertex stations; a crossing beyond an end takes the end segment continued (and its tangent line).
import numpy as np
from shapely.geometry import LineString, Point


def height(line, s):
    xy = np.array([p[:2] for p in line])
    z = np.array([p[2] for p in line])
    st = np.concatenate([[0.0], np.cumsum(np.hypot(*np.diff(xy, axis=0).T))])
    if s < st[0]:
        return z[0] + (st[0] - s) * (z[0] - z[1]) / (st[1] - st[0])
    if s > st[-1]:
        return z[-1] + (s - st[-1]) * (z[-1] - z[-2]) / (st[-1] - st[-2])
    return float(np.interp(s, st, z))


def extended(line, far=10000.0):
    a, b = np.array(line[0][:2]), np.array(line[1][:2])
    c, d = np.array(line[-2][:2]), np.array(line[-1][:2])
    start = a - far * (b - a) / np.linalg.norm(b - a)
    end = d + far * (d - c) / np.linalg.norm(d - c)
    return [tuple(start)] + [p[:2] for p in line] + [tuple(end)], far


def report(name, line, edge, extend):
    if extend:
        l2, far = extended(line)
        e2, _ = extended(edge)
        shift = far
    else:
        l2, e2, shift = [p[:2] for p in line], [p[:2] for p in edge], 0.0
    L, E = LineString(l2), LineString(e2)
    pts = L.intersection(E)
    pts = [pts] if pts.geom_type == "Point" else list(getattr(pts, "geoms", []))
    rows = []
    for p in pts:
        sl, se = L.project(p) - shift, E.project(Point(p)) - shift
        zl, ze = height(line, sl), height(edge, se)
        rows.append((sl, p.x, p.y, se, zl, ze, 0.5 * (zl + ze)))
    rows.sort()
    print(name)
    for sl, x, y, se, zl, ze, zm in rows:
        print(f"  x {x:.15g} y {y:.15g} sLine {sl:.15g} sEdge {se:.15g} zLine {zl:.15g} zEdge {ze:.15g} zMean {zm:.15g}")


zigzag = [(0, 0, 10), (10, 10, 20), (20, 0, 10), (30, 10, 20)]
level = [(0, 5, 0), (30, 5, 30)]
report("zigzag over level", zigzag, level, False)
report("beyond both ends", [(0, 0, 0), (10, 0, 10)], [(15, -5, 0), (15, -1, 4)], True)
