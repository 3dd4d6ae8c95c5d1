#!/usr/bin/python3
# Fill and cut of D = 0.01x + 0.02y - 1.5 over the square [0,100]^2: the square clipped at the zero line into its
# two parts (half-plane clip), each area x D at the part's centroid (exact for a linear D).
import numpy as np
sq = np.array([[0,0],[100,0],[100,100],[0,100]], float)
D = lambda p: 0.01*p[0] + 0.02*p[1] - 1.5
def clip(poly, sign):
    out = []
    n = len(poly)
    for i in range(n):
        a, b = poly[i], poly[(i+1) % n]
        da, db = sign*D(a), sign*D(b)
        if da >= 0: out.append(a)
        if da*db < 0:
            t = da/(da-db); out.append(a + t*(b-a))
    return np.array(out)
def area_centroid(p):
    x, y = p[:,0], p[:,1]; x1, y1 = np.roll(x,-1), np.roll(y,-1)
    c = x*y1 - x1*y; A = c.sum()/2
    return A, np.array([((x+x1)*c).sum()/(6*A), ((y+y1)*c).sum()/(6*A)])
for name, s in (("fill", 1), ("cut", -1)):
    A, g = area_centroid(clip(sq, s))
    print(name, repr(abs(A)), repr(abs(A)*abs(D(g))))
