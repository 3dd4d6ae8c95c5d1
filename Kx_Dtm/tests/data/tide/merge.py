# Expected merged time table of two gauges (rows: a time and the reading each gauge shows in it, -1 for none):
# every reading sorted by time (numpy.argsort, stable); a row starts at the earliest reading not yet shown and
# takes from each gauge its next reading when it lies within 3e-4 day of the row's time. Run: /usr/bin/python3 merge.py
import datetime
import numpy as np

def day(hh, mm, ss=0):
    return (datetime.datetime(2024, 6, 1, hh, mm, ss) - datetime.datetime(1949, 12, 31)).total_seconds() / 86400.0

series = [np.array([day(10, 0), day(10, 10), day(10, 20)]),
          np.array([day(10, 0, 20), day(10, 15), day(10, 20, 30)])]
every = np.concatenate([s for s in series])
owner = np.concatenate([np.full(len(s), k) for k, s in enumerate(series)])
order = np.argsort(every, kind="stable")
shown = [0] * len(series)
rows = []
for i in order:
    k = owner[i]
    place = i - sum(len(s) for s in series[:k])
    if place < shown[k]:
        continue
    time = every[i]
    row = [time]
    for g, s in enumerate(series):
        if shown[g] < len(s) and abs(s[shown[g]] - time) <= 3e-4:
            row.append(shown[g]); shown[g] += 1
        else:
            row.append(-1)
    rows.append(row)
for r in rows:
    print("{%.10f, {%d, %d}}," % (r[0], r[1], r[2]))
