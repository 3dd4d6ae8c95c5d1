#!/usr/bin/python3
# The moving averages of the single-pipe diagrams worked with numpy: seven values at the lengths 1..7 m, the means
# of each window of k values (numpy.convolve with k equal weights, "valid" part) at the lengths of the windows'
# middle records (k // 2 lengths dropped at each end).
# Lines: "ORDER mean length" per window, in order.
# Run in this folder: /usr/bin/python3 pipe-smoothing.py > pipe-smoothing.txt
import numpy as np

values = np.array([0.4, -1.2, 2.5, 3.1, -0.7, 1.9, 4.4])
lengths = np.arange(1.0, 8.0)
for k in (3, 5, 7):
    means = np.convolve(values, np.ones(k) / k, mode="valid")
    kept = lengths[k // 2: len(lengths) - k // 2]
    for m, l in zip(means, kept):
        print(k, "%.15g" % m, "%.15g" % l)
