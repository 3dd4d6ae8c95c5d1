# Reference values of the facade tests (run: python3 facade_oracle.py > facade_oracle.out).
# Heights: H0 + (i - t) + D cot V + (1 - k) D^2 / (2R) with numpy; crossings of the sight ray with the facade
# (and its parallel) with shapely; feet on the facade with shapely's project/distance.
import numpy as np
from shapely.geometry import LineString, Point

PI = 3.141592653  # the pi of the gon conversion
R = 6383000.0
H0, IT = 250.0, 1.55 - 1.80
for d, vgon, k in [(5.0, 95.0, 0.13), (50.0, 80.0, 0.13), (250.0, 102.5, 0.13), (500.0, 99.0, 0.13),
                   (500.0, 70.0, 0.0)]:
    v = vgon * PI / 200.0
    h = H0 + IT + d / np.tan(v) + (1.0 - k) * d * d / (2.0 * R)
    print("height D=%.1f V=%.1f k=%.2f H=%.6f" % (d, vgon, k, h))

# heights: station (0, 0) at H0, facade straight from (-50, D) to (50, D), target direction 0 gon

# station at (1000, 2000), facade from (990, 2100) to (1100, 2100) then to (1100, 2300); ray bearing 40 gon
st = np.array([1000.0, 2000.0])
facade = LineString([(990.0, 2100.0), (1100.0, 2100.0), (1100.0, 2300.0)])
for par in [0.0, 2.0, -3.0]:
    f = facade.parallel_offset(par, "right", join_style=2) if par else facade  # right of the direction
    t = 40.0 * PI / 200.0
    ray = LineString([tuple(st), (st[0] + np.sin(t) * 5000, st[1] + np.cos(t) * 5000)])
    c = ray.intersection(f)
    c = min(getattr(c, "geoms", [c]), key=f.project)  # the first crossing in the facade's order
    print("cut P=%.1f x=%.6f y=%.6f D=%.6f" % (par, c.x, c.y, Point(tuple(st)).distance(c)))

# feet on the facade (0,0)-(20,0)-(20,10)
line = LineString([(0, 0), (20, 0), (20, 10)])
for x, y in [(5, -1.5), (5, 1.5), (21.2, 7.0), (10, 0)]:
    p = Point(x, y)
    print("foot %.1f %.1f s=%.6f o=%.6f" % (x, y, line.project(p), line.distance(p)))
