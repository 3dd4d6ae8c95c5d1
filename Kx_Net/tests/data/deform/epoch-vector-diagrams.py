#!/usr/bin/python3
# The expected geometry of the epoch comparison's vector diagrams, worked with numpy from the layout rules.
# Point A over four epochs (dates below); velocities in mm per year (years of 365.25 days), vector scale 1 (1 mm of
# velocity is 0.1 cm on the sheet), minimum leg 0.5 mm: the third epoch's move of 0.14 mm is left out and the last
# leg runs from the second epoch.
# Single-point diagram on a free frame (R1 2, R2 2.5, R4 0.5): the sheet is the larger of 20.9 - R1 - R2 - 2 R4 and
# the needed width, the legend 4 x 0.5 + 0.7 high; A's first position sits in the middle above the legend.
# Run in this folder: /usr/bin/python3 epoch-vector-diagrams.py
import datetime
import numpy as np

dates = [datetime.date(2020, 1, 1), datetime.date(2020, 7, 1), datetime.date(2021, 7, 1), datetime.date(2023, 1, 1)]
days = np.array([(d - dates[0]).days for d in dates], dtype=float)
A = np.array([[1000.0, 2000.0], [1000.004, 2000.003], [1000.0041, 2000.0031], [1000.010, 2000.001]])
b = 1.0
minimum = 0.0005

def velocity(delta, span):
    return delta * 1000.0 / (span / 365.25)

# Extent: the sum of the component velocities over every epoch holding the point, widened after each step.
sums = np.zeros(2)
corners = [np.zeros(2)]
for k in range(1, 4):
    sums = sums + velocity(A[k] - A[k - 1], days[k] - days[k - 1])
    corners.append(sums.copy())
corners = np.array(corners)
width = corners[:, 0].max() - corners[:, 0].min()
height = corners[:, 1].max() - corners[:, 1].min()
w = 2 * width * 0.1 / b + 2
f = 2 * height * 0.1 / b + 2
g = max(20.9 - 2 - 2.5 - 2 * 0.5, w)
h = max(2.2, 4 * 0.5 + 0.7)
m = h + f
x0 = A[0, 0] - g / 2 * b / 100
y0 = A[0, 1] - (h + f / 2) * b / 100
print("sheet %.10f %.10f %.10f %.10f" % (x0, y0, g, m))

S = np.array([g / 2, h + f / 2])
last = 0
drawn = [0]
for k in range(1, 4):
    d = A[k] - A[last]
    d2 = np.hypot(*d)
    if d2 < minimum:
        continue
    L = velocity(d2, days[k] - days[last]) * 0.1 / b
    S = S + L * d / d2
    last = k
    drawn.append(k)
end = np.array([x0, y0]) + S * b / 100
print("drawn", drawn)
print("end %.10f %.10f" % tuple(end))
print("end on the sheet %.10f %.10f" % tuple(S))

# Vector plan of A and B (B 500 m east and 300 m north of A, still) as displacements in mm at vector scale 1 on a
# frame fixed to 20 x 15 cm: at the configured 1 : 1000 the plan needs 53 cm, so the scale grows, each round to the
# scale that makes the last measure fit taken up to the next multiple of 100, until the plan fits.
B = np.array([1500.0, 2300.0])
moves = np.vstack([np.zeros(2), np.cumsum((A[1:] - A[:-1]) * 1000.0, axis=0)])
v = (moves[:, 0].max() - moves[:, 0].min()) * 0.1 / b
G = (moves[:, 1].max() - moves[:, 1].min()) * 0.1 / b
lam = 4 * 0.5 + 0.7
o = 1000.0
rounds = 0
while True:
    W = 500.0 / o * 100 + v + 2 + 1
    H = 300.0 / o * 100 + G + 1 + (lam + 1) + 0.5
    if 20 > W and 15 > H:
        break
    o = 100 * np.ceil(max(W * o / 100 / 0.2, H * o / 100 / 0.15) / 100)
    rounds += 1
print("plan scale %.0f after %d rounds, W %.10f H %.10f" % (o, rounds, W, H))
sw, sh = 20 - W, 15 - H
px0 = (moves[:, 0].min() * 0.1 / b + 1000.0 / o * 100 - 1.5 - sw / 2) * o / 100
py0 = (moves[:, 1].min() * 0.1 / b + 2000.0 / o * 100 - 1.5 - lam - 0.5 - sh / 2) * o / 100
print("plan sheet %.10f %.10f" % (px0, py0))
