#!/usr/bin/env python3
"""Writes the binary TIN fixtures of the terrain-model tests from the file's layout table.

Model (x east, y north, relative to 3500000 / 5600000; heights 100 + number - 1):
  1 (0,0) 2 (10,0) 3 (10,10) 4 (0,10) 5 (5,5)   a square fanned from its centre 5
  6 (5,20)                                       a point no triangle uses (its area is to be hidden)
  7 (20,-3) 8 (30,0) 9 (20,3)                    a flat quad split along 2-8, not along the shorter 7-9
Triangles, clockwise seen from above: (1,5,2) (2,5,3) (3,5,4) (4,5,1) (2,8,7) (2,9,8).

tin-8.ttm        doubles, 32-bit point numbers, records of 24 bytes as the writer makes them
tin-4.ttm        floats for plan values and heights, 16-bit point numbers, records of 12 and 18 bytes, a gap of
                 7 bytes before the point block and 5 before the triangle block
tin-badindex.ttm as tin-8.ttm plus the triangles (0,1,2) and (1,2,10), which name no point of the file
"""
import struct
from pathlib import Path

EAST0, NORTH0 = 3500000.0, 5600000.0
POINTS = [(0, 0), (10, 0), (10, 10), (0, 10), (5, 5), (5, 20), (20, -3), (30, 0), (20, 3)]
TRIANGLES = [(1, 5, 2), (2, 5, 3), (3, 5, 4), (4, 5, 1), (2, 8, 7), (2, 9, 8)]
CENTRE_EAST, CENTRE_NORTH = EAST0 + 15.0, NORTH0 + 8.5


def header(plan, height, number, point_start, point_size, point_count, tri_start, tri_size, tri_count):
    h = bytearray(149)
    h[0] = 1
    h[2:18] = b"TNL TIN DTM FILE"
    struct.pack_into("<H", h, 54, 257)
    h[56] = 1
    xs = [EAST0 + p[0] for p in POINTS]
    ys = [NORTH0 + p[1] for p in POINTS]
    struct.pack_into("<6d", h, 57, CENTRE_NORTH, CENTRE_EAST, min(ys), min(xs), max(ys), max(xs))
    h[105], h[106], h[107], h[108] = plan, height, 4, number
    struct.pack_into("<IIH", h, 109, point_start, point_count, point_size)
    struct.pack_into("<IIH", h, 119, tri_start, tri_count, tri_size)
    border_start = tri_start + tri_count * tri_size
    struct.pack_into("<IIH", h, 129, border_start, 0, 4)
    struct.pack_into("<IIH", h, 139, border_start, 0, 20)
    return bytes(h)


def point_records(fmt):
    out = b""
    for k, (x, y) in enumerate(POINTS):
        out += struct.pack(fmt, NORTH0 + y - CENTRE_NORTH, EAST0 + x - CENTRE_EAST, 100.0 + k)
    return out


def triangle_records(triangles, fmt):
    return b"".join(struct.pack(fmt, *t, -1, -1, -1) for t in triangles)


def wide(triangles):
    points = point_records("<ddd")
    tri_start = 149 + len(points)
    return header(8, 8, 4, 149, 24, len(POINTS), tri_start, 24, len(triangles)) + points + \
        triangle_records(triangles, "<iiiiii")


def narrow():
    points = point_records("<fff")
    point_start = 149 + 7
    tri_start = point_start + len(points) + 5
    return header(4, 4, 2, point_start, 12, len(POINTS), tri_start, 18, len(TRIANGLES)) + b"\0" * 7 + points + \
        b"\0" * 5 + triangle_records(TRIANGLES, "<hhhiii")


here = Path(__file__).resolve().parent
(here / "tin-8.ttm").write_bytes(wide(TRIANGLES))
(here / "tin-4.ttm").write_bytes(narrow())
(here / "tin-badindex.ttm").write_bytes(wide(TRIANGLES[:3] + [(0, 1, 2), (1, 2, 10)] + TRIANGLES[3:]))
