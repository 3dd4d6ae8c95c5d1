# Expected levels of station.T (numpy.interp between the readings, the end levels held for 0.01 day beyond the
# series, -9999.999 outside). Run: python3 levels.py
import datetime
import numpy as np

def day(y, m, d, hh, mm, ss=0):
    # day numbers count from 31.12.1949 (1.1.1950 00:00 is 1.0)
    base = datetime.datetime(1949, 12, 31)
    return (datetime.datetime(y, m, d, hh, mm, ss) - base).total_seconds() / 86400.0

times = np.array([day(2024, 6, 1, 10, 0), day(2024, 6, 1, 10, 10), day(2024, 6, 1, 10, 20)])
levels = np.array([1.50, 1.62, -0.05])

def level(t):
    if t < times[0] - 0.01 or t > times[-1] + 0.01:
        return -9999.999
    return float(np.interp(t, times, levels))

print("first time %.10f" % times[0])
for label, t in [("10 min before", day(2024, 6, 1, 9, 50)), ("20 min before", day(2024, 6, 1, 9, 40)),
                 ("at 10:10", day(2024, 6, 1, 10, 10)), ("halfway 10:05", day(2024, 6, 1, 10, 5)),
                 ("10:13:20", day(2024, 6, 1, 10, 13, 20)), ("10 min after", day(2024, 6, 1, 10, 30)),
                 ("20 min after", day(2024, 6, 1, 10, 40))]:
    print("%-14s t=%.10f level=%.12f" % (label, t, level(t)))
