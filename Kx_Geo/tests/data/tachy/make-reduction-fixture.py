#!/usr/bin/python3
"""Writes the raw Z-file of three total-station set-ups and the reduced values the station reduction must give.

Run: /usr/bin/python3 make-reduction-fixture.py
(writes reduction.z, GERAET.DAT, PRISMA.DAT and reduction-expected.txt beside itself)

The readings are made from chosen targets through the observation equations (slope distance and zenith angle
with earth curvature and refraction, instrument heights, prism heights, distance-meter eccentricity), with small
seeded noise, and written with the precision of the Z-file (0.1 mm, 0.01 mgon). The reference values are computed
from the written readings alone:
  * per target E and dH by scipy.optimize.least_squares on those equations, weighted by their a-priori sigmas,
    slope distances corrected for the instrument (addition, scale, cyclic terms) and the atmosphere;
  * directions by weighted means of the face and circle means (numpy), rotated onto the directions so far;
  * the subtense bar from the parallactic angle, the eccentric target by its offset, the rod tip from a
    numpy SVD line fit through the three prism centres.
Units: m, gon (rho = 63.66197723), mm in the Z-file's height fields.
"""
import os

import numpy as np
from scipy.optimize import least_squares

RHO = 63.66197723
RADIUS = 6371000.0
K = 0.13
HERE = os.path.dirname(os.path.abspath(__file__))
rng = np.random.default_rng(20261219)

INSTRUMENTS = {
    1: dict(ADD=1.2, PPM=3.0, CORR=0.0, CYC11=0.3, CYC21=0.0, CYC12=0.0, CYC22=0.0, WAVE=10.0, BBI=280.0,
            SIGMA1=2.0, SIGMA2=2.0, SIGHZ=0.5, SIGVT=0.5, H1=196.0, H2=196.0, H3=0.0, INDEX=0.0012),
    2: dict(ADD=-0.8, PPM=1.5, CORR=0.0, CYC11=0.0, CYC21=0.0, CYC12=0.0, CYC22=0.0, WAVE=10.0, BBI=0.0,
            SIGMA1=1.0, SIGMA2=1.5, SIGHZ=0.3, SIGVT=0.3, H1=190.0, H2=205.0, H3=2.0, INDEX=-0.002),
}
INSTRUMENT_LINES = [
    "1|1.2|3.00|0.00|0.3|0.0|0.0|0.0|10.0000|280.00|2.0|2.0|0.50|0.50|196.0|196.0|0.0|0|0|0.00120|06.15|TS1",
    "2|-0.8|1.50|0.00|0.0|0.0|0.0|0.0|10.0000|0.00|1.0|1.5|0.30|0.30|190.0|205.0|2.0|0|0|-0.00200|03.20|TS2",
]
PRISMS = {0: dict(add=0.0, t1=0.0, t2=0.0, t3=0.0, count=0),
          1: dict(add=-17.5, t1=20.0, t2=0.0, t3=0.0, count=1),
          5: dict(add=-34.4, t1=0.0, t2=100.0, t3=10.0, count=3)}
PRISM_LINES = ["1|-17.5|20.0|0.0|0.0|1|Rund", "5|-34.4|0.0|100.0|10.0|3|Kanalstab"]
BAR = 2.0  # subtense bar length (m), addition correction 0


# ---- The observation equations ----------------------------------------------------------------------------------
def distance_correction(ins, prism_add, d):
    """Instrument correction of a slope distance (mm)."""
    if d <= 0.001:
        return 0.0
    c = d * ins["PPM"] / 1000 + ins["ADD"]
    if d >= 0.1:
        c += ins["CORR"] * 1000 / d
    b = d
    while b > ins["WAVE"]:
        b -= ins["WAVE"]
    phi = b * 6.28318531 / ins["WAVE"]
    c += ins["CYC11"] * np.sin(phi) + ins["CYC21"] * np.cos(phi) + ins["CYC12"] * np.sin(2 * phi) \
        + ins["CYC22"] * np.cos(2 * phi)
    return c + prism_add


def meteo_correction(ins, t, p, d):
    if d <= 0.001 or t <= -200 or p <= 100 or ins["BBI"] <= 0.001:
        return 0.0
    return (ins["BBI"] + 0.4 - 79.5 * p / (t + 273.2)) * d / 1000


def terms(ins, pr, ih, th):
    rod = pr["count"] >= 2
    t1, t2, t3 = (0.0, 0.0, 0.0) if rod else (pr["t1"], pr["t2"], pr["t3"])
    return dict(ih1=(ins["H1"] + ih) / 1000, ih2=(ins["H2"] + ih) / 1000,
                th1=0.0 if rod else (t1 + th) / 1000, th2=0.0 if rod else (t2 + th) / 1000,
                ec=(t3 - ins["H3"]) / 1000)


def slope(e, dh, tm):
    u = dh / 2
    h1, h2 = tm["ih2"] - u, u + tm["th2"]
    delta = tm["th2"] - tm["ih2"] + dh
    hs = tm["ih2"] + tm["th2"]
    s2 = e * e + delta * delta + e * e * hs / RADIUS + e * e * h1 * h2 / RADIUS ** 2 + tm["ec"] ** 2 \
        - e ** 4 * (1 + hs / RADIUS) / (12 * RADIUS ** 2)
    return np.sqrt(s2)


def zenith(e, dh, tm, k):
    u = dh / 2
    delta = tm["th1"] - tm["ih1"] + dh
    c = e / RADIUS
    q = delta / e / ((u + tm["th1"]) / RADIUS + 1) - e / (2 * RADIUS) + delta * e / (6 * RADIUS ** 2) - c ** 3 / 24
    return 100 - np.arctan(q) * RHO - c * RHO * 0.5 * k


def sigma_distance(e):
    return 0.01 + 1e-5 * (e if e >= 0.001 else 1000)


def sigma_zenith(e):
    ep = e if e >= 0.001 else 1000
    return (0.8 + 8e-7 * ep * ep) / ep


# ---- The Z-file -------------------------------------------------------------------------------------------------
def field(text, width):
    return text.rjust(width)[-width:]


def record(line, code, codefield, name):
    stripped = field(codefield, 7).lstrip(" ")
    return f"{line:4d} {code:02d} {'0' * (7 - len(stripped)) + stripped} {field(name, 16)}"


def value(v, decimals):
    return field("0" if v is None else f"{v:.{decimals}f}", 11)


class ZFile:
    def __init__(self):
        self.lines = []

    def add(self, text):
        self.lines.append(text)
        return len(self.lines)

    def date(self, day, hour):
        self.add(record(len(self.lines) + 1, 5, hour, day))

    def weather(self, temp, press):
        code = 900 - temp if temp < 0 else temp
        self.add(record(len(self.lines) + 1, 6, "0", "")[:24] + f"{int(code):04d}{int(press):04d}")

    def station(self, name, instrument, ih):
        self.add(record(len(self.lines) + 1, 10, f"{instrument:02d}{ih:05d}", name) + " " * 38 + "|")

    def reading(self, code, name, prism, height, d, hz, v):
        head = record(len(self.lines) + 1, code, f"{prism:02d}{height:05d}", name)
        self.add(f"{head} {value(d, 4)} {value(hz, 5)} {value(v, 5)}  |")

    def write(self, path):
        with open(path, "w", newline="") as f:
            for line in self.lines:
                f.write(line.rstrip(" ") + "\r\n")


# ---- Making the readings ----------------------------------------------------------------------------------------
def raw_distance(ins, prism_add, temp, press, s_true):
    """The distance the instrument shows when the corrected distance is s_true."""
    d = s_true
    for _ in range(20):
        d = s_true - (distance_correction(ins, prism_add, d) + meteo_correction(ins, temp, press, d)) / 1000
    return d


class Station:
    def __init__(self, z, name, instrument, ih, temp, press):
        self.z, self.name, self.instrument, self.ih = z, name, instrument, ih
        self.temp, self.press = temp, press
        self.readings = []  # what the reduction reads back, rounded as written
        z.station(name, instrument, ih)

    def full(self, name, prism, th, e, dh, hz, face, circle, setchar="0", ecc=0, code=20):
        ins, pr = INSTRUMENTS[self.instrument], PRISMS[prism]
        tm = terms(ins, pr, self.ih, 0 if ecc else th)
        s = slope(e, dh, tm) + rng.normal(0, 0.0004)
        zen = zenith(e, dh, tm, K) + rng.normal(0, 0.0003)
        d = round(raw_distance(ins, pr["add"], self.temp, self.press, s), 4)
        v = zen - ins["INDEX"] if face == 1 else 400 - zen - ins["INDEX"]
        v = round(v, 5)
        h = round((hz + rng.normal(0, 0.0003) + (200 if face == 2 else 0)) % 400, 5)
        height = ecc if ecc else th
        self.z.reading(code, name, prism, height, d, h, v)
        self.readings.append(dict(code=code, name=name + setchar, prism=prism, th=99999 if ecc else th, ecc=ecc,
                                  dist=d, hz=h, v=v, circle=circle))

    def direction(self, code, name, prism, th, hz, face, circle):
        h = round((hz + rng.normal(0, 0.0003) + (200 if face == 2 else 0)) % 400, 5)
        self.z.reading(code, name, prism, th, None, h, None)
        self.readings.append(dict(code=code, name=name + "0", prism=prism, th=th, ecc=0, dist=0.0, hz=h, v=0.0,
                                  circle=circle))


z = ZFile()
z.add("! Messdaten zur Stationsreduktion (aus make-reduction-fixture.py)")
z.date("19.12.2026", "0815")
z.weather(18, 1005)

# S1: two faces, an eccentric target 0.300 m left, a subtense bar 25 m away.
s1 = Station(z, "S1", 1, 1550, 18, 1005)
targets1 = [("P1", 1500, 85.4321, 2.345, 12.3456), ("P2", 1500, 143.21, -4.56, 110.2),
            ("P3", 1300, 47.89, 0.321, 260.77)]
bar_hz = 55.5
half = np.arctan(1 / 25.0) * RHO
for face in (1, 2):
    for name, th, e, dh, hz in targets1:
        s1.full(name, 1, th, e, dh, hz, face, 0)
    s1.full("E1", 1, 0, 63.2, 1.1, 330.5, face, 0, ecc=300, code=22)
    s1.direction(80, "B1", 1, 1500, bar_hz, face, 0)
    s1.direction(90, "B1", 1, 1500, bar_hz - half, face, 0)
    s1.direction(90, "B1", 1, 1500, bar_hz + half, face, 0)

# S2: two faces in two circle positions (the circle turned by 133.3333 gon), a rod of three prisms.
z.weather(-5, 980)
s2 = Station(z, "S2", 2, 1480, -5, 980)
targets2 = [("Q1", 1600, 64.3, 3.21, 33.3), ("Q2", 1600, 112.5, -1.05, 150.05), ("Q3", 1600, 29.75, 0.45, 299.9)]
tip = np.array([38.5 * np.sin(180.25 / RHO), 38.5 * np.cos(180.25 / RHO), -1.234])
axis = np.array([0.02, -0.015, 1.0])
axis /= np.linalg.norm(axis)
rod_heights = [500, 1000, 1500]
for circle, turn in ((0, 0.0), (1, 133.3333)):
    for face in (1, 2):
        for name, th, e, dh, hz in targets2:
            s2.full(name, 1, th, e, dh, (hz - turn) % 400, face, circle)
        if circle == 0 and face == 1:
            for i, th in enumerate(rod_heights):
                h = (PRISMS[5]["t2"] + th + PRISMS[5]["t3"]) / 1000
                p = tip + h * axis
                s2.full("R1", 5, th, np.hypot(p[0], p[1]), p[2], np.arctan2(p[0], p[1]) * RHO % 400, 1, 0,
                        setchar=str(i + 1))

# S3: two faces with another instrument height.
s3 = Station(z, "S3", 1, 1620, -5, 980)
targets3 = [("T1", 1500, 210.123, 5.6789, 77.7), ("T2", 1500, 15.5, -0.2, 190.1)]
for face in (1, 2):
    for name, th, e, dh, hz in targets3:
        s3.full(name, 1, th, e, dh, hz, face, 0)


# ---- The reference values ---------------------------------------------------------------------------------------
def reading_terms(st, r):
    ins = INSTRUMENTS[st.instrument]
    th = r["th"] if r["th"] < 99998.5 else 0
    ih = st.ih if r["th"] < 99998.5 else 0  # a height not given drops both heights
    return ins, PRISMS[r["prism"]], terms(ins, PRISMS[r["prism"]], ih, th)


def estimate(st, rs):
    """E, dH (m) and their sigmas (mm) of one target by weighted least squares."""
    obs = []
    for r in rs:
        ins, pr, tm = reading_terms(st, r)
        d = r["dist"]
        corrected = d + (distance_correction(ins, pr["add"], d) + meteo_correction(ins, st.temp, st.press, d)) / 1000
        zen = r["v"] + ins["INDEX"]
        zen = 400 - zen if zen > 200 else zen
        obs.append((tm, corrected, zen))
    e0 = np.mean([o[1] * np.sin(o[2] / RHO) for o in obs])
    dh0 = np.mean([o[1] * np.cos(o[2] / RHO) + o[0]["ih1"] - o[0]["th1"] for o in obs])

    def residuals(x, sig_e):
        out = []
        for tm, s, zen in obs:
            out.append((s - slope(x[0], x[1], tm)) / sigma_distance(sig_e))
            out.append((zen - zenith(x[0], x[1], tm, K)) / sigma_zenith(sig_e))
        return out

    fit = least_squares(residuals, [e0, dh0], args=(e0,), xtol=1e-15, ftol=1e-15, gtol=1e-15)
    fit = least_squares(residuals, fit.x, args=(fit.x[0],), xtol=1e-15, ftol=1e-15, gtol=1e-15)
    e, dh = fit.x
    sd = sigma_distance(e)
    v = [(s - slope(e, dh, tm)) ** 2 / sd ** 2 for tm, s, _ in obs]
    sigma_e = np.sqrt(100 * np.sum(v) / (len(v) * 1e-4 / sd ** 2))
    ins = reading_terms(st, rs[-1])[0]
    a = np.arctan2(e, dh)
    sigma_dh = np.hypot(np.sin(a) * ins["SIGVT"] * e / RHO, np.cos(a) * (ins["SIGMA2"] * e / 1000 + ins["SIGMA1"]))
    return e, dh, sigma_e, sigma_dh


def apriori(st, rs):
    ins = INSTRUMENTS[st.instrument]
    s = np.array([ins["SIGMA2"] * r["dist"] / 1e6 + ins["SIGMA1"] / 1000 for r in rs if r["dist"] > 0.01])
    return 1 / np.sqrt(np.sum(1 / s ** 2))


def near(reference, value, period=400.0):
    return value + period * np.round((reference - value) / period)


def directions(st):
    """The reduced direction of each target (step 1 orients the circles, the passes reduce face by face)."""
    ins = INSTRUMENTS[st.instrument]
    q = 0.03 + 0.01
    sig = ins["SIGHZ"] / 1000
    names = list(dict.fromkeys(r["name"] for r in st.readings))
    dists = {n: [r["dist"] for r in st.readings if r["name"] == n and r["dist"] > 0.001] for n in names}
    mean_d = {n: (np.mean(dists[n]) if dists[n] else 100.0) for n in names}
    w = {n: (q / (sig + 0.1 / mean_d[n])) ** 2 for n in names}
    dirs = [r for r in st.readings if r["code"] // 10 in (2, 8)]
    circles = sorted(set(r["circle"] for r in dirs))
    # Step 1: the orientation of each circle from running means of face-I-equivalent readings.
    reduced, acc, orient = {}, {n: 0.0 for n in names}, {}
    for c in circles:
        mean, count, oset = {}, {}, []
        for r in (r for r in dirs if r["circle"] == c):
            n = r["name"]
            x = r["hz"] + (200 if r["code"] // 10 == 2 and r["v"] > 200 else 0)
            if r["code"] // 10 == 8:
                x = r["hz"] + face_of[id(r)]
            x = near(mean[n], x) if count.get(n) else x
            mean[n] = (count.get(n, 0) * mean.get(n, 0) + x) / (count.get(n, 0) + 1)
            count[n] = count.get(n, 0) + 1
            if w[n] * acc[n] > 1e-20:
                oset.append((near(oset[0][0] if oset else reduced[n] - mean[n], reduced[n] - mean[n]),
                             1 / np.sqrt(w[n] * acc[n] / (w[n] + acc[n]))))
        if oset:
            vals, sigs = np.array(oset).T
            orient[c] = np.average(vals, weights=1 / sigs ** 2)
        else:
            orient[c] = 0.0
        for n in mean:
            cw = count[n] * w[n]
            v = (orient[c] + mean[n]) % 400
            if acc[n] > 1e-20:
                v = near(reduced[n], v)
            reduced[n] = (acc[n] * reduced.get(n, 0) + cw * v) / (acc[n] + cw)
            acc[n] += cw
    # Step 3: face passes, each rotated onto the directions so far.
    acc = {n: 0.0 for n in names}
    for c in circles:
        rs = [r for r in dirs if r["circle"] == c]
        for s in (0, 200):
            mean, count = {}, {}
            for r in rs:
                n = r["name"]
                if abs(near(reduced[n], r["hz"] + orient[c] + s) - reduced[n]) > 100:
                    continue
                x = near(mean[n], r["hz"]) if count.get(n) else r["hz"]
                mean[n] = (count.get(n, 0) * mean.get(n, 0) + x) / (count.get(n, 0) + 1)
                count[n] = count.get(n, 0) + 1
            if not mean:
                continue
            rot = [(near(190, reduced[n] - mean[n]), acc[n] * w[n] * count[n] / (w[n] * count[n] + acc[n]))
                   for n in mean if acc[n] * w[n] * count[n] > 1e-20]
            rotation = 0.0
            if rot:
                vals = np.array([near(rot[0][0], v) for v, _ in rot])
                rotation = np.average(vals, weights=[p for _, p in rot])
            for n in mean:
                cw = count[n] * w[n]
                v = near(reduced[n], rotation + mean[n], 400 if acc[n] > 1e-20 else 200)
                reduced[n] = (reduced[n] * acc[n] + v * cw) / (cw + acc[n])
                acc[n] += cw
    # Step 4: the sigma from all direction readings of the 16-character name (the prisms of a rod together), face
    # II folded, turned by their circle's orientation.
    result = {}
    for n in names:
        if acc[n] <= 1e-20:
            continue
        vals = []
        for r in dirs:
            if r["name"][:-1] != n[:-1]:
                continue
            x = r["hz"] + orient[r["circle"]]
            if abs(near(reduced[n], x) - reduced[n]) > 100:
                x += 200
            vals.append(near(reduced[n], x))
        vals = np.array(vals)
        weights = np.full(len(vals), 1 / sig ** 2)
        mean = np.average(vals, weights=weights)
        eff = 1 / np.sqrt(weights.sum())
        ms = np.sqrt(np.sum(weights * (vals - mean) ** 2) / weights.sum() / (len(vals) - 1)) if len(vals) > 1 else 0
        result[n] = (reduced[n] % 400, max(eff, ms, 1e-7))
    return result


face_of = {}


def assign_faces(st):
    """The face offset of direction-only readings: that of the kind-2 reading before them."""
    offset = 0
    for r in st.readings:
        if r["code"] // 10 == 2:
            offset = 200 if r["v"] > 200 else 0
        elif r["code"] // 10 == 8:
            face_of[id(r)] = offset


rows = []
for st in (s1, s2, s3):
    assign_faces(st)
    dirs = directions(st)
    by_name = {}
    for r in st.readings:
        by_name.setdefault(r["name"], []).append(r)
    results = {}
    for n, rs in by_name.items():
        full = [r for r in rs if r["code"] // 10 == 2]
        if not full:
            continue
        e, dh, se, sdh = estimate(st, full)
        results[n] = dict(e=e, dh=dh, se=max(se / 1000, apriori(st, full)), sdh=sdh / 1000, flags=7)
    # The eccentric target: 0.300 m left of the sighted point; its height difference is dropped.
    if "E10" in results:
        t = results["E10"]
        hz, shz = dirs["E10"]
        ecc = 0.3
        e1 = np.hypot(t["e"], ecc)
        dirs["E10"] = ((hz + np.arctan2(ecc, t["e"]) * RHO) % 400, np.hypot(shz, 0.005 / e1 * RHO))
        t.update(e=e1, se=np.hypot(t["se"], 0.005), flags=3)
    # The subtense bar: one parallactic angle per face, the distance from their mean.
    bars = [r for r in st.readings if r["code"] // 10 == 9]
    if bars:
        ins = INSTRUMENTS[st.instrument]
        angles = []
        for i in range(0, len(bars), 2):
            gamma = near(0, bars[i + 1]["hz"] - bars[i]["hz"])
            angles.append(abs(gamma))
        gamma = np.mean(angles)
        sa = ins["SIGHZ"] / 1000
        ms = np.sqrt(np.sum((np.array(angles) - gamma) ** 2) / len(angles) / (len(angles) - 1))
        sg = ms if ms >= 1e-7 else sa / np.sqrt(len(angles))
        d = BAR / (2 * np.tan(gamma / RHO / 2))
        results["B10"] = dict(e=d, dh=0.0, se=abs(BAR / (2 * np.tan((gamma + sg) / RHO / 2)) - d), sdh=0.0, flags=3)
    # The rod: the tip from a line fitted through the three prism centres.
    rod = sorted(n for n in results if n.startswith("R1"))
    if rod:
        pts, hs = [], []
        for n in rod:
            t = results[n]
            hz = dirs[n][0] / RHO
            pts.append([t["e"] * np.sin(hz), t["e"] * np.cos(hz), t["dh"]])
            th = by_name[n][0]["th"]
            hs.append((PRISMS[5]["t2"] + th + PRISMS[5]["t3"]) / 1000)
        pts, hs = np.array(pts), np.array(hs)
        centre = pts.mean(axis=0)
        u = np.linalg.svd(pts - centre)[2][0]
        u = u if u[2] > 0 else -u
        tip_point = centre - hs.mean() * u
        first = results[rod[0]]
        first.update(e=np.hypot(tip_point[0], tip_point[1]), dh=tip_point[2])
        dirs[rod[0]] = (np.arctan2(tip_point[0], tip_point[1]) * RHO % 400, dirs[rod[0]][1])
        for n in rod[1:]:
            del results[n]
    for n, t in results.items():
        hz, shz = dirs[n]
        # Finished (0x40); heights known (0x80) when the target's readings carry instrument and target heights.
        t["flags"] |= 0x40 | (0x80 if by_name[n][0]["th"] < 99998.5 else 0)
        rows.append(f"{st.name} {n[:-1]} {t['flags']} {t['e']:.6f} {t['dh']:.6f} {hz:.6f} {t['se']:.7f} "
                    f"{t['sdh']:.7f} {shz:.7f}")

z.write(os.path.join(HERE, "reduction.z"))
with open(os.path.join(HERE, "GERAET.DAT"), "w", newline="") as f:
    f.write("".join(line + "\r\n" for line in INSTRUMENT_LINES))
with open(os.path.join(HERE, "PRISMA.DAT"), "w", newline="") as f:
    f.write("".join(line + "\r\n" for line in PRISM_LINES))
with open(os.path.join(HERE, "reduction-expected.txt"), "w") as f:
    f.write("# /usr/bin/python3 make-reduction-fixture.py\n")
    f.write("# station target flags (value bits, 0x40 finished, 0x80 heights) E(m) dH(m) Hz(gon) sigmaE(m) sigmaDH(m) sigmaHz(gon)\n")
    f.write("".join(row + "\n" for row in rows))
