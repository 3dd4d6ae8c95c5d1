# Reference values of the facade dialog and its lists (run: python3 facade_dialog_oracle.py > facade_dialog_oracle.out).
# Stations S1 (1000, 2000, H0 250.000) oriented by 15 gon and S2 (1200, 2150, H0 252.500) oriented by 0 gon on the
# points R1 (1000, 2300) and R2 (1300, 2000); the facade polyline "Haus" (990, 2100) - (1100, 2100) - (1100, 2300).
# Crossings of each sight ray with the facade (and its parallel) with shapely, the first in the facade's order;
# heights by the corrected zenith angle (pi = 3.141592653, R = 6371000) and by the closed form
# H0 + (i - t) + D cot V + (1 - k) D^2 / (2R) with numpy.
import numpy as np
from shapely.geometry import LineString, Point

PI = 3.141592653
R = 6371000.0
RHO = 200.0 / PI
facade = LineString([(990.0, 2100.0), (1100.0, 2100.0), (1100.0, 2300.0)])
stations = {"S1": (1000.0, 2000.0, 250.0, 15.0), "S2": (1200.0, 2150.0, 252.5, 0.0)}
# station, target, Hz, V, i - t, k
targets = [("S1", "F1", 25.0, 99.0, 1.55 - 1.80, 0.13), ("S1", "F2", 15.0, 97.5, 0.0, 0.13),
           ("S1", "F3", 5.0, 100.0, 1.55 - 1.80, 0.13),
           ("S2", "G1", 300.0, 98.0, 1.6 - 1.3, 0.13)]


def bearing(a, b):
    return (np.arctan2(b[0] - a[0], b[1] - a[1]) * 200.0 / np.pi) % 400.0


def compute(par):
    """The facade points of every target on the facade shifted by par (right positive)."""
    f = facade.parallel_offset(par, "right", join_style=2) if par else facade
    rows = []
    for st, tn, hz, vgon, it, k in targets:
        x0, y0, h0, om = stations[st]
        t = (hz + om) * PI / 200.0
        ray = LineString([(x0, y0), (x0 + np.sin(t) * 5000, y0 + np.cos(t) * 5000)])
        c = ray.intersection(f)
        c = min(getattr(c, "geoms", [c]), key=f.project)
        d = Point(x0, y0).distance(c)
        v = vgon * PI / 200.0
        ce = -np.sin(v) ** 2 * d / (2 * R)
        ck = -ce * k
        v2 = v + ce + ck
        rise, crise = d / np.tan(v), d / np.tan(v2)
        rows.append(dict(station=st, name=tn, hz=hz, d=d, v=vgon, rcorr=ce * RHO, kcorr=ck * RHO,
                         zcorr=(ce + ck) * RHO, v2=v2 * RHO, it=it, rise=rise, hcorr=crise - rise, crise=crise,
                         x=c.x, y=c.y, h=crise + it + h0,
                         closed=h0 + it + d / np.tan(v) + (1 - k) * d * d / (2 * R)))
    return rows


if __name__ == "__main__":
    for name, (x, y, h, om) in stations.items():
        for ref in [(1000.0, 2300.0), (1300.0, 2000.0)]:
            print("direction %s -> (%.0f, %.0f) Hz=%.10f" % (name, ref[0], ref[1], (bearing((x, y), ref) - om) % 400.0))
    for par in (0.0, 2.0):
        for r in compute(par):
            print("P=%.3f %s %s Hz=%.5f D=%.6f V=%.5f RCORR=%.8f KCORR=%.8f ZCORR=%.8f V2=%.8f IT=%.4f RISE=%.6f "
                  "HCORR=%.6f CRISE=%.6f x=%.6f y=%.6f H=%.6f closed=%.6f"
                  % (par, r["station"], r["name"], r["hz"], r["d"], r["v"], r["rcorr"], r["kcorr"], r["zcorr"],
                     r["v2"], r["it"], r["rise"], r["hcorr"], r["crise"], r["x"], r["y"], r["h"], r["closed"]))
