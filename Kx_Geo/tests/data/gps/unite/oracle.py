# Expected values of the uniting fixture (KxGpsUniteDialogTest): the weighted mean (weights 1/sigma^2) of the two
# baselines P-A that agree within 0.02 m, its effective sigma 1/sqrt(sum of weights) and the 3D sigma, and the mean
# WGS position of the two occupations of P.  Run: /usr/bin/python3 oracle.py
import numpy as np

a1 = np.array([100.000, 200.000, 300.000]); s1 = 0.002  # first occupation of P
a2 = np.array([100.010, 200.004, 299.996]); s2 = 0.004  # second occupation of P
w = np.array([1 / s1**2, 1 / s2**2])
mean = np.average(np.vstack([a1, a2]), axis=0, weights=w)
sigma = 1 / np.sqrt(w.sum())
print("mean   %.4f %.4f %.4f" % tuple(mean))
print("sigma  %.5f  3D %.5f" % (sigma, np.sqrt(3) * sigma))
p1 = np.array([3933923.171, 623072.220, 4965057.766])
p2 = np.array([3933924.171, 623072.220, 4965057.766])
print("P      %.3f %.3f %.3f" % tuple(np.mean(np.vstack([p1, p2]), axis=0)))
