#!/usr/bin/env python3
"""The reference image of the section plan of section-line.N, worked out by hand from the network.

    python3 make-section-plan-reference.py   # writes section-plan-reference.png beside this script

The levelling line A - B - C - D runs west to east, 100 m per leg; A is fixed at 100.000 m, A-B is levelled twice
(0.503 and 0.505 m, equal weights), so the adjusted heights are B = 100.504, C = B + 0.698 = 101.202 and
D = C - 0.404 = 100.798 against the provisional 100.5, 101.2 and 100.8: changes 0, +4, +2 and -2 mm.
The plan is drawn at a horizontal scale of 1 : 2000 (o = 0.05 cm per m) and a vertical factor of 10 (r = 1000 cm
per m of change); height labels 2.5 mm high. The line work (polylines only: no texts, no symbols) is painted into a
white 21 x 29.7 cm image at 20 pixels per cm, sheet centimetre (x, y) at the pixel nearest to (x * 20, (29.7 - y) * 20).
"""

import os
import struct
import zlib

PIXELS = 20
WIDTH, HEIGHT = 420, 594

distances = [0.0, 100.0, 200.0, 300.0]
provisional = [100.0, 100.5, 101.2, 100.8]
ab = (0.503 + 0.505) / 2
adjusted = [100.0]
for dh in (ab, 0.698, -0.404):
    adjusted.append(adjusted[-1] + dh)

o = 0.0005 * 100  # cm of paper per m along the line
r = 10 * 100  # cm of paper per m of height change
t = (distances[-1] - distances[0]) * o
w = max(21.0, t + 5.2)
hh = 0.25
k = 23 * 0.25 / max(1.0, max(provisional) - min(provisional))
b = hh * 12 + 1.3 - k * min(provisional)
axis = t + 3.2

lines = []
# corner marks, frame, title box
lines += [[(2.5, 0.01), (0.01, 0.01), (0.01, 2)], [(0.01, 27.7), (0.01, 29.69), (2, 29.69)],
          [(w - 2, 29.69), (w - 0.01, 29.69), (w - 0.01, 27.7)], [(w - 0.01, 2), (w - 0.01, 0.01), (w - 2, 0.01)]]
lines.append([(2.5, 0.5), (w - 0.5, 0.5), (w - 0.5, 29.2), (2.5, 29.2), (2.5, 0.5)])
lines.append([(w - 18, 20.3), (w - 1, 20.3), (w - 1, 28.7), (w - 18, 28.7), (w - 18, 20.3)])
# millimetre scale: 1 mm is 1 cm, ticks at -2, -1, 1 and 2 mm (+-3 mm lie outside 9.7 .. 15.3)
lines.append([(axis, 1), (axis, 15.5)])
for i in (-2, -1, 1, 2):
    lines.append([(axis, 12.5 + i), (axis + 0.1, 12.5 + i)])
# metre scale of the profile: steps of 1 m, the heights 100 and 101 m lie above 1 cm
for v in (100, 101):
    lines.append([(axis, v * k + b), (axis + 0.1, v * k + b)])
# zero line and base line across the drawing window
lines.append([(3, 12.5), (t + 4.2, 12.5)])
lines.append([(3, 1), (t + 4.2, 1)])
xs = [(d - distances[0]) * o + 3 for d in distances]
ys = [(a - p) * r + 12.5 for a, p in zip(adjusted, provisional)]
zs = [p * k + b for p in provisional]
for i in range(4):
    if i > 0:
        lines.append([(xs[i - 1], ys[i - 1]), (xs[i], ys[i])])
        lines.append([(xs[i - 1], zs[i - 1]), (xs[i], zs[i])])
    lines.append([(xs[i], ys[i]), (xs[i], 12.5)])
    lines.append([(xs[i], 1), (xs[i], 1.2)])

image = bytearray([255]) * (WIDTH * HEIGHT)


def plot(x, y):
    px, py = int(x * PIXELS + 0.5), int((29.7 - y) * PIXELS + 0.5)
    if 0 <= px < WIDTH and 0 <= py < HEIGHT:
        image[py * WIDTH + px] = 0


for line in lines:
    for (x1, y1), (x2, y2) in zip(line, line[1:]):
        steps = max(1, int(max(abs(x2 - x1), abs(y2 - y1)) * PIXELS * 4))
        for s in range(steps + 1):
            plot(x1 + (x2 - x1) * s / steps, y1 + (y2 - y1) * s / steps)

raw = b''.join(b'\x00' + bytes(image[y * WIDTH:(y + 1) * WIDTH]) for y in range(HEIGHT))


def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)


png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', WIDTH, HEIGHT, 8, 0, 0, 0, 0))
png += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'section-plan-reference.png'), 'wb') as f:
    f.write(png)
