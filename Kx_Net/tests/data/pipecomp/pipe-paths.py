#!/usr/bin/python3
# The path extents of the pipe comparison's vector diagrams over its standard site, worked with numpy: for a point,
# from (0, 0) the running sums of its changes since the previous epoch that holds it, as velocities in mm per year
# (years of 365.25 days) over the time between the two epochs; the box of (sum x, sum y) and of (0, sum z). The
# coordinates follow the test's fixture (SurveyPoint in KxPipeCompFixture.h); P7 is missing in the second epoch.
# Lines: "POINT xmin xmax ymin ymax hmin hmax".
# Run in this folder: /usr/bin/python3 pipe-paths.py > pipe-paths.txt
import datetime
import numpy as np

t0 = datetime.datetime(2020, 1, 1)
times = np.array([(d - t0).total_seconds() / 86400.0 for d in
                  (t0, datetime.datetime(2020, 7, 1, 12), datetime.datetime(2021, 1, 1))])


def survey_point(k, e):
    return np.array([1000.0 + 10.0 * (k % 8) + 0.001 * e * (k % 5), 2000.0 + 10.0 * (k // 8) - 0.002 * e * (k % 3),
                     300.0 + 0.5 * k + 0.0015 * e * e * (k %4)])


for k in (1, 2, 7, 11, 23):
    epochs = [e for e in range(3) if not (k == 7 and e == 1)]
    plan = [np.zeros(2)]
    heights = [np.zeros(2)]
    sums = np.zeros(3)
    for a, b in zip(epochs, epochs[1:]):
        years = (times[b] - times[a]) / 365.25
        sums = sums + (survey_point(k, b) - survey_point(k, a)) * 1000.0 / years
        plan.append(sums[:2].copy())
        heights.append(np.array([0.0, sums[2]]))
    plan = np.array(plan)
    heights = np.array(heights)
    print("P%d" % k, " ".join("%.12g" % v for v in (plan[:, 0].min(), plan[:, 0].max(), plan[:, 1].min(),
                                                    plan[:, 1].max(), heights[:, 1].min(), heights[:, 1].max())))
