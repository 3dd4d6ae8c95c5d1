#!/usr/bin/env python3
"""Writes the Sinning, Toporail 2, Toporail 3 and Verm.esn alignment fixtures from the record layouts of the formats
and prints the oracle values that the tests hold.

The horizontal chain of every text fixture: straight 100 m, clothoid 0 -> 1/200 (L = 50), right arc R = 200 of 60 m,
clothoid 1/200 -> 0 (L = 50), straight 80 m, from (512345.678, 712345.678) in bearing 50 gon. Its main points come
from scipy.special.fresnel. The gradients are written from intersection points with circular roundings; the
rebuilt intersection points are computed again from the values as the files hold them by a numpy construction: the
circle through the rounding's start with its start grade and radius, its tangent point of the end grade, and the
intersection of both tangents (numpy.linalg.solve). Run from this folder with /usr/bin/python3.
"""
import math
import os
import struct

import numpy as np
from scipy.special import fresnel

HERE = os.path.dirname(os.path.abspath(__file__))
X0, Y0, PHI0 = 512345.678, 712345.678, 50.0
R, LC = 200.0, 50.0
A = math.sqrt(R * LC)


def alpha_of(phi):
    return math.pi / 2 - phi * math.pi / 200


def phi_of(alpha):
    return ((math.pi / 2 - alpha) * 200 / math.pi) % 400


def clothoid_from_zero(length, sigma, alpha):
    scale = A * math.sqrt(math.pi)
    s, c = fresnel(length / scale)
    u, v = scale * c, sigma * scale * s
    return u * math.cos(alpha) - v * math.sin(alpha), u * math.sin(alpha) + v * math.cos(alpha)


def chain(s0):
    """Elements (kind letter, station, x, y, bearing, length, R1, R2) and the end point of the chain."""
    out = []
    s, x, y, alpha = s0, X0, Y0, alpha_of(PHI0)
    out.append(("G", s, x, y, phi_of(alpha), 100.0, 0.0, 0.0))
    x, y, s = x + 100 * math.cos(alpha), y + 100 * math.sin(alpha), s + 100
    out.append(("K", s, x, y, phi_of(alpha), LC, 0.0, R))
    dx, dy = clothoid_from_zero(LC, -1, alpha)
    x, y, s, alpha = x + dx, y + dy, s + LC, alpha - LC / (2 * R)
    out.append(("B", s, x, y, phi_of(alpha), 60.0, R, R))
    cx, cy = x + R * math.sin(alpha), y - R * math.cos(alpha)
    alpha2 = alpha - 60.0 / R
    x, y, s, alpha = cx - R * math.sin(alpha2), cy + R * math.cos(alpha2), s + 60.0, alpha2
    out.append(("K", s, x, y, phi_of(alpha), LC, R, 0.0))
    alpha_end = alpha - LC / (2 * R)
    bx, by = clothoid_from_zero(LC, +1, alpha_end + math.pi)
    x, y, s, alpha = x - bx, y - by, s + LC, alpha_end
    out.append(("G", s, x, y, phi_of(alpha), 80.0, 0.0, 0.0))
    end = (s + 80, x + 80 * math.cos(alpha), y + 80 * math.sin(alpha), phi_of(alpha))
    return out, end


def mask(value, pattern):
    """SetDouble into a mask of '#' with a point: right-aligned, rounded to the places after the point."""
    decimals = len(pattern) - pattern.index(".") - 1 if "." in pattern else 0
    text = "%.*f" % (decimals, value)
    assert len(text) <= len(pattern), (value, pattern)
    return text.rjust(len(pattern))


def target(name):
    """The fixture's path: one folder per format."""
    folder = os.path.join(HERE, FOLDER[0])
    os.makedirs(folder, exist_ok=True)
    return os.path.join(folder, name)


FOLDER = ["."]


def write(name, lines):
    with open(target(name), "wb") as f:
        for line in lines:
            f.write(line.rstrip(" ").encode("cp1252") + b"\r\n")


# ---- Gradients: intersection points (station, elevation) and signed radii (positive crest) ------------------------

def tangent_points(pis, radii):
    """Per inner vertex: tangent point before (station, elevation), after, grade before and after (slopes)."""
    out = []
    for i in range(1, len(pis) - 1):
        g1 = (pis[i][1] - pis[i - 1][1]) / (pis[i][0] - pis[i - 1][0])
        g2 = (pis[i + 1][1] - pis[i][1]) / (pis[i + 1][0] - pis[i][0])
        a, b = math.atan(g1), math.atan(g2)
        t = abs(radii[i]) * math.tan(abs(b - a) / 2)
        before = (pis[i][0] - t * math.cos(a), pis[i][1] - t * math.sin(a))
        after = (pis[i][0] + t * math.cos(b), pis[i][1] + t * math.sin(b))
        out.append((before, after, g1, g2))
    return out


def records_of(pis, radii):
    """The chain of straight and rounding records: (kind, station, elevation, grade per mille, radius, length)."""
    tp = tangent_points(pis, radii)
    recs = []
    start = pis[0]
    for i, (before, after, g1, g2) in enumerate(tp):
        recs.append(("d", start[0], start[1], g1 * 1000, 0.0, before[0] - start[0]))
        recs.append(("c", before[0], before[1], g1 * 1000, radii[i + 1], after[0] - before[0]))
        start = after
    g = (pis[-1][1] - start[1]) / (pis[-1][0] - start[0])
    recs.append(("d", start[0], start[1], g * 1000, 0.0, pis[-1][0] - start[0]))
    return recs


def circle_vertex(s, z, p, radius, q):
    """numpy: the circle through (s, z) with slope p and signed radius; its tangent point of slope q; both tangents
    intersected."""
    a, b = np.arctan(p), np.arctan(q)
    centre = np.array([s + radius * np.sin(a), z - radius * np.cos(a)])
    end = centre + radius * np.array([-np.sin(b), np.cos(b)])
    m = np.array([[p, -1.0], [q, -1.0]])
    rhs = np.array([p * s - z, q * end[0] - end[1]])
    return np.linalg.solve(m, rhs)


def circle_end(s, z, p, radius, length):
    """numpy: the end of a rounding of the length on its circle: end station, elevation and slope."""
    a = np.arctan(p)
    centre = np.array([s + radius * np.sin(a), z - radius * np.cos(a)])
    e = s + length
    dy = np.sign(radius) * np.sqrt(radius * radius - (centre[0] - e) ** 2)
    return e, centre[1] + dy, (centre[0] - e) / dy


def oracle_vertices(recs):
    """The vertices the readers rebuild, from the records as read (station, elevation, grade per mille, radius,
    length, rounding)."""
    v = []
    if recs[0][5]:
        s, z, p = recs[0][0], recs[0][1], recs[0][2] / 1000
        v.append((s - 1, z - p, 0.0))
    for j in range(len(recs) - 1):
        s, z, p, r, l, rounding = recs[j]
        if rounding:
            x = circle_vertex(s, z, p / 1000, r, recs[j + 1][2] / 1000)
            v.append((x[0], x[1], r))
        elif j == 0 or not recs[j - 1][5]:
            v.append((s, z, 0.0))
    s, z, p, r, l, rounding = recs[-1]
    if rounding:
        e, ze, m = circle_end(s, z, p / 1000, r, l)
        x = circle_vertex(s, z, p / 1000, r, m)
        v.append((x[0], x[1], r))
        v.append((e + 1, ze + m, 0.0))
    else:
        if len(recs) == 1 or not recs[-2][5]:
            v.append((s, z, 0.0))
        v.append((s + l, z + p * l / 1000, 0.0))
    return [(round(a, 4), round(b, 4), c) for a, b, c in v]


def print_vertices(title, vertices):
    print(title)
    for s, z, r in vertices:
        print("    {%.4f, %.4f, %.3f}," % (s, z, r))


# ---- Sinning ------------------------------------------------------------------------------------------------------

def sinning():
    elements, _ = chain(1000.0)
    head = ["# Trasse von ROAD", "Formatversion = 2.11", "# Alle Angaben in (m)", "## Kz ...", "#" + "-" * 116]
    lines = list(head)
    for kind, s, x, y, phi, length, r1, r2 in elements:
        lines.append(kind + " " + " ".join([mask(s, "#######.######"), mask(x, "########.######"),
                                            mask(y, "########.######"), mask(phi, "#####.#######"),
                                            mask(length, "#####.######"), mask(r1, "#######.#####"),
                                            mask(r2, "#######.#####")]))
    write("ROAD.TRA", lines)
    vertices = [(100.0, 1000.0, 0.0), (104.0, 1150.0, -3000.0), (101.2, 1340.0, 0.0)]
    lines = ["# Gradiente von ROAD", "Formatversion = 2.11", "# Alle Angaben in (m)", "#      Hoehe", "#" + "-" * 53]
    for h, s, r in vertices:
        lines.append(" " + " ".join([mask(h, "#####.#####"), mask(s, "#######.######"), mask(0.0, "#####.######"),
                                     mask(r, "#######.####")]))
    write("ROAD.LGS", lines)
    # An element line before the marker is not read; 2.105 counts as 2.11.
    write("V2105.TRA", ["G 0 100 200 100 10 0 0", "Formatversion = 2.105", "B 0 0 0 100 50 300 0",
                        "K 50 0 -50 100 40 0 -500"])
    write("V22.TRA", ["Formatversion = 2.2", "G 0 100 200 100 10 0 0"])
    print("Sinning main points (station, x, y, bearing):")
    for kind, s, x, y, phi, *_ in elements:
        print("    {%.6f, %.6f, %.6f, %.9f}," % (s, x, y, phi))
    _, end = chain(1000.0)
    print("    {%.6f, %.6f, %.6f, %.9f}," % end)


# ---- Toporail 2 ---------------------------------------------------------------------------------------------------

PIS = [(1000.0, 100.0), (1120.0, 103.6), (1300.0, 100.0), (1450.0, 103.0)]
RADII = [0.0, 2000.0, -3000.0, 0.0]


def ep_line(kind, x, y, grade, length, radius, elevation):
    return kind + " " * 7 + "".join([mask(x, " ######.#####"), mask(y, " ######.#####"), mask(grade, " ###.#####"),
                                     mask(length, " ####.####"), mask(radius, " ######.###"),
                                     mask(radius, " ######.###"), mask(elevation, " ####.####")])


def parsed(recs, start):
    """The records as the reader sees them: the printed values, stations from the start and the printed lengths."""
    out = []
    s = start
    for kind, _, z, g, r, l in recs:
        g, l, r, z = round(g, 5), round(l, 4), round(r, 3), round(z, 4)
        out.append((s, z, g, r, l, kind == "c"))
        s += l
    return out


def toporail():
    elements, _ = chain(1000.0)
    letters = {"G": "D", "B": "C", "K": "R"}
    lines = []
    for kind, s, x, y, phi, length, r1, r2 in elements:
        lines.append(letters[kind] + " " * 7 + "".join([mask(x, " ######.#####"), mask(y, " ######.#####"),
                                                        mask(phi, " ###.#####"), mask(length, " ####.####"),
                                                        mask(r1, " ######.###"), mask(r2, " ######.###")]))
    write("ROAD.ET", lines)
    recs = records_of(PIS, RADII)
    write("ROAD.EP", [ep_line(k, X0, Y0, g, l, r, z) for k, s, z, g, r, l in recs])
    print_vertices("Toporail 2 vertices of ROAD.EP (station, elevation, radius):", oracle_vertices(parsed(recs, 1000.0)))
    # Begins and ends with a rounding.
    rounded = [("c", 0, 100.0, 10.0, 5000.0, 60.0), ("d", 0, 100.2396, -2.0, 0.0, 50.0),
               ("c", 0, 100.1396, -2.0, -4000.0, 70.0)]
    write("ROUNDED.EP", [ep_line(k, X0, Y0, g, l, r, z) for k, s, z, g, r, l in rounded])
    print_vertices("Toporail 2 vertices of ROUNDED.EP:", oracle_vertices(parsed(rounded, 1000.0)))
    # Three straights: 10, -5 and 20 per mille.
    straight = [("d", 0, 100.0, 10.0, 0.0, 100.0), ("d", 0, 101.0, -5.0, 0.0, 100.0),
                ("d", 0, 100.5, 20.0, 0.0, 100.0)]
    write("STRAIGHT.EP", [ep_line(k, X0, Y0, g, l, r, z) for k, s, z, g, r, l in straight])
    # EKM: stations, a line without station after a gap keeps the gap pending until the next stationed line.
    def stationed(letter, s, x, y, phi, length, r1, r2):
        return letter + mask(s, "#######.####") + " " * 6 + "".join(
            [mask(x, "#######.#####"), mask(y, "#######.#####"), mask(phi, "####.#####"), mask(length, "#####.####"),
             mask(r1, "#######.###"), mask(r2, "#######.###")])
    plain = lambda letter, x, y, phi, length: letter + " " * 7 + "".join(
        [mask(x, " ######.#####"), mask(y, " ######.#####"), mask(phi, " ###.#####"), mask(length, " ####.####"),
         mask(0, " ######.###"), mask(0, " ######.###")])
    write("GAPS.EKM", [stationed("D", 500.0, 1000.0, 2000.0, 100.0, 100.0, 0, 0), "/",
                       plain("D", 1100.0, 2000.0, 100.0, 50.0),
                       stationed("D", 2000.0, 1150.0, 2000.0, 100.0, 60.0, 0, 0)])


# ---- Toporail 3 ---------------------------------------------------------------------------------------------------

def toporail3():
    elements, _ = chain(0.0)
    letters = {"G": "D", "B": "C", "K": "R"}
    t = "\t"
    lines = ["@XTRA\tVersion 3", t.join(["N", "12", "NORDGLEISABSCHNITT", "N"])]
    for kind, s, x, y, phi, length, r1, r2 in elements:
        lines.append(t.join([letters[kind], "%.6f" % x, "%.6f" % y, "%.9f" % phi, "%.6f" % length, "%.3f" % r1,
                             "%.3f" % r2]))
    lines += [t.join(["Q", "0", "50", "0", "-45"]), t.join(["Q", "50", "30", "30", "30"])]
    pis = [(0.0, 100.0), (170.0, 104.25), (340.0, 101.0)]
    recs = records_of(pis, [0.0, 5000.0, 0.0])
    for kind, s, z, g, r, l in recs:
        lines.append(t.join([kind, "%.4f" % s, "%.4f" % l, "%.5f" % g, "%.3f" % r, "%.4f" % z]))
    lines.append("")
    lines.append("D\t1\t2\t3\t4\t5\t6")  # after an empty line: read by no section
    lines += [t.join(["N", "1", "A", "M"]), "W\tweiche", "D\t0\t0\t100\t10\t0\t0"]
    line10 = lambda s, x, y, length: t.join(["D", "%.3f" % s, "-", "-", "-", "%.3f" % x, "%.3f" % y, "100",
                                             "%.3f" % length, "0", "0"])
    lines += [t.join(["N", "1", "A", "M"]), line10(0, 1000, 2000, 100), "/", "D\t1100\t2000\t100\t50\t0\t0",
              line10(2000, 1150, 2000, 60)]
    lines += [t.join(["N", "1", "A", "S"]), "D\t0\t0\t100\t10\t0\t0"]
    lines += [t.join(["N", "1", "A", "4S"]), "D\t0\t0\t100\t10\t0\t0"]
    write("TRACKS.XTR", lines)
    print_vertices("Toporail 3 vertices of NORDGLEIS_12:",
                   oracle_vertices([(s, round(z, 4), round(g, 5), round(r, 3), round(l, 4), k == "c")
                                    for k, s, z, g, r, l in [(k, round(s, 4), z, g, r, l)
                                                             for k, s, z, g, r, l in recs]]))
    write("PLAIN.XTR", ["N\t1\tX\tN", "D\t0\t0\t100\t10\t0\t0"])


# ---- Verm.esn -----------------------------------------------------------------------------------------------------

def hz_record(r1, r2, x, y, bearing, station, kind, length, su1, su2, offset):
    rec = struct.pack("<6dh3df", r1, r2, x, y, bearing, station, kind, length, su1, su2, offset)
    assert len(rec) == 78
    return rec


def vt_record(station, elevation, radius, tangent, crossovers=0):
    rec = struct.pack("<4di", station, elevation, radius, tangent, crossovers)
    assert len(rec) == 36
    return rec


def vermesn():
    recs = [hz_record(0, 0, 1000.0, 2000.0, math.pi / 2, 0.0, 0, 100.0, 250000.0, 0.0, 0.0),
            hz_record(0, 0, 1100.0, 2000.0, math.pi / 2, 100.0, 6, 5.0, 0.0, 0.0, 0.0),
            hz_record(500.0, 500.0, 1100.0, 2000.0, math.pi / 2, 105.0, 1, 50.0, 20.0, 40.0, 0.5),
            hz_record(0, 0, 0.0, 0.0, 0.0, 155.0, 9, 10.0, 0.0, 0.0, 0.0)]
    header = hz_record(0, 0, 0, 0, 0, 0, len(recs), 0, 0, 0, 0)
    with open(target("ROAD.TRA"), "wb") as f:
        f.write(header + b"".join(recs))
    vts = [vt_record(0.0, 100.0, 0.0, 0.0), vt_record(50.0, 101.0, 2000.0, 1000.0), vt_record(80.0, 102.0, 0.0, 0.0),
           vt_record(120.0, 103.0, 0.0, 0.0)]
    with open(target("ROAD.GRA"), "wb") as f:
        f.write(vt_record(float(len(vts)), 0, 0, 0, 1) + b"".join(vts))
    # A header that claims 32767 records on a file of 200 bytes.
    short = hz_record(0, 0, 0, 0, 0, 0, 32767, 0, 0, 0, 0) + recs[0]
    with open(target("SHORT.TRA"), "wb") as f:
        f.write(short + b"\0" * (200 - len(short)))


if __name__ == "__main__":
    for FOLDER[0], make in (("sinning", sinning), ("toporail", toporail), ("toporail3", toporail3),
                            ("vermesn", vermesn)):
        make()
