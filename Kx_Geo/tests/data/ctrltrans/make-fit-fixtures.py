#!/usr/bin/python3
# Writes fits.txt: synthetic control-point pairs and the least-squares solutions of numpy and scipy for the
# plane Helmert, height, affine and spatial fits, and spatial.txt: a point set turned by given angles through
# PROJ's cct. Run in this folder (Debian python3-scipy, proj-bin):
#     /usr/bin/python3 make-fit-fixtures.py
# Each case lists its pairs "pair name sx sy sz tx ty tz weight [height weight]" (east, north, height in
# metres) and "expect key values..." lines; the solver and model are written above the values.
import subprocess
import numpy as np
from scipy.optimize import least_squares

GON = 63.66197723  # gon per radian
rng = np.random.default_rng(20261219)
out = open("fits.txt", "w")
out.write("# written by: /usr/bin/python3 make-fit-fixtures.py (numpy %s)\n" % np.__version__)


def source_points(n, spread=400.0, heights=30.0):
    e = 385200.0 + rng.uniform(0, spread, n)
    nn = 5712300.0 + rng.uniform(0, spread, n)
    h = 100.0 + rng.uniform(0, heights, n)
    return np.round(np.column_stack([e, nn, h]), 6)


def write_case(name, comment, src, dst, w, hw=None, extra=()):
    out.write("case %s\n# %s\n" % (name, comment))
    for line in extra:
        out.write(line + "\n")
    for i in range(len(src)):
        s, t = src[i], dst[i]
        line = "pair P%d %.6f %.6f %.6f %.6f %.6f %.6f %.6f" % (i + 1, s[0], s[1], s[2], t[0], t[1], t[2], w[i])
        if hw is not None:
            line += " %.6f" % hw[i]
        out.write(line + "\n")


def expect(key, values):
    out.write("expect %s %s\n" % (key, " ".join("%.12f" % v for v in values)))


def rms(v):
    return float(np.sqrt(np.mean(np.square(v)))) if len(v) else 0.0


def helmert_target(src, a, b, x0, y0):
    moved = src.copy()
    moved[:, 0], moved[:, 1] = x0 + a * src[:, 0] + b * src[:, 1], y0 - b * src[:, 0] + a * src[:, 1]
    return moved


ORIGIN = np.array([385000.0, 5712000.0, 0.0])  # the oracles solve in coordinates about fixed origins


def helmert_case(name, src, dst, w, given=0.0):
    act = w > 1e-6
    target_origin = np.round(np.mean(dst[:, :2], axis=0), 0)
    s, t, ww = src[act, :2] - ORIGIN[:2], dst[act, :2] - target_origin, w[act]
    sw = np.sqrt(np.concatenate([ww, ww]))
    rows = np.vstack([np.column_stack([s[:, 0], s[:, 1], np.ones(len(s)), np.zeros(len(s))]),
                      np.column_stack([s[:, 1], -s[:, 0], np.zeros(len(s)), np.ones(len(s))])])
    rhs = np.concatenate([t[:, 0], t[:, 1]])
    a, b, x0, y0 = np.linalg.lstsq(rows * sw[:, None], rhs * sw, rcond=None)[0]
    solver = "numpy.linalg.lstsq on sqrt(w)*[e n 1 0; n -e 0 1] = sqrt(w)*[E; N]"
    freedom = 2 * len(s) - 4
    if given != 0.0:
        def res(p):
            m = helmert_target(s, given * np.cos(p[0]), given * np.sin(p[0]), p[1], p[2])
            return sw * np.concatenate([t[:, 0] - m[:, 0], t[:, 1] - m[:, 1]])
        p = least_squares(res, [np.arctan2(b, a), x0, y0], xtol=1e-15, ftol=1e-15, gtol=1e-15).x
        a, b, x0, y0 = given * np.cos(p[0]), given * np.sin(p[0]), p[1], p[2]
        solver = "scipy least_squares on (angle, X, Y) with the scale %.9f held" % given
        freedom = 2 * len(s) - 3
    write_case(name, solver + " about fixed origins; east' = X + a e + b n, north' = Y - b e + a n", src, dst, w,
               extra=["scale %.9f" % given])
    moved = helmert_target(s, a, b, x0, y0)
    ve, vn = t[:, 0] - moved[:, 0], t[:, 1] - moved[:, 1]
    big_x = target_origin[0] + x0 - (a * ORIGIN[0] + b * ORIGIN[1])
    big_y = target_origin[1] + y0 - (-b * ORIGIN[0] + a * ORIGIN[1])
    expect("params", [a, b, big_x, big_y])
    expect("rms", [rms(ve), rms(vn), np.sqrt(np.mean(ve ** 2 + vn ** 2))])
    expect("sigma0", [np.sqrt(np.sum(ww * (ve ** 2 + vn ** 2)) / freedom)])


# ---- plane Helmert ----
src = source_points(7)
dst = helmert_target(src, 0.99998 * np.cos(0.3), 0.99998 * np.sin(0.3), -1565000.0, 235000.0)
dst[:, :2] += rng.normal(0, 0.004, (7, 2))
dst = np.round(dst, 6)
weights = np.array([1.0, 1.0, 2.0, 1000.0, -1.5, 0.0, 0.5])
helmert_case("helmert-free", src, dst, weights)
helmert_case("helmert-given", src, dst, weights, given=1.0000123)
blunder = dst.copy()
blunder[2, 0] += 0.5
out.write("# the same pairs with a 0.5 m blunder in east at P3, all weights 1: the fit without P3\n")
helmert_case("helmert-blunder", src[[0, 1, 3, 4, 5, 6]], blunder[[0, 1, 3, 4, 5, 6]], np.ones(6))
out.write("case helmert-blunder-all\n# P3 is 0.5 m off; the elimination leaves the others (fit above)\n")
for i in range(7):
    s, t = src[i], blunder[i]
    out.write("pair P%d %.6f %.6f %.6f %.6f %.6f %.6f 1\n" % (i + 1, s[0], s[1], s[2], t[0], t[1], t[2]))
expect("off", [2])

# ---- heights ----
hsrc = source_points(6)
hdst = hsrc.copy()
hdst[:, 2] = np.round(0.9995 * hsrc[:, 2] + 0.374 + rng.normal(0, 0.003, 6), 6)
hw = np.array([1.0, 3.0, 1.0, -2.0, 0.0, 1000.0])
act = hw > 1e-6
rows = np.column_stack([hsrc[act, 2], np.ones(act.sum())]) * np.sqrt(hw[act])[:, None]
scale, shift = np.linalg.lstsq(rows, hdst[act, 2] * np.sqrt(hw[act]), rcond=None)[0]
write_case("height-free", "numpy.linalg.lstsq on sqrt(w)*[h 1] = sqrt(w)*H", hsrc, hdst, hw, extra=["scale 0"])
expect("height", [scale, shift, rms(hdst[act, 2] - (scale * hsrc[act, 2] + shift))])
shift1 = np.sum(hw[act] * (hdst[act, 2] - hsrc[act, 2])) / np.sum(hw[act])
write_case("height-given", "scale 1 held: shift = weighted mean of H - h (numpy)", hsrc, hdst, hw, extra=["scale 1"])
expect("height", [1.0, shift1, rms(hdst[act, 2] - (hsrc[act, 2] + shift1))])

# ---- affine ----
asrc = source_points(8)
phi = 0.2
amat = np.array([[1.0003 * np.cos(phi), 0.9991 * np.sin(phi)], [-1.0003 * np.sin(phi), 0.9991 * np.cos(phi)]])
adst = asrc.copy()
adst[:, :2] = asrc[:, :2] @ amat.T + np.array([-500.0, 300.0])
adst[:, 0] += 0.0002 * (asrc[:, 1] - 5712300.0)  # a little shear for the six-parameter form
adst[:, :2] += rng.normal(0, 0.003, (8, 2))
adst = np.round(adst, 6)
aw = np.array([1.0, 2.0, 1.0, 1.0, -1.0, 0.0, 4.0, 1.0])
act = aw > 1e-6
cs = np.average(asrc[act, :2], axis=0, weights=aw[act])
ct = np.average(adst[act, :2], axis=0, weights=aw[act])
ds, dt, sw = asrc[act, :2] - cs, adst[act, :2] - ct, np.sqrt(aw[act])
rows = np.column_stack([ds, np.ones(act.sum())]) * sw[:, None]
east = np.linalg.lstsq(rows, dt[:, 0] * sw, rcond=None)[0]
north = np.linalg.lstsq(rows, dt[:, 1] * sw, rcond=None)[0]
a6 = np.array([east[0], east[1], north[0], north[1]])
shifts = ct - a6.reshape(2, 2) @ cs
write_case("affine6", "numpy.linalg.lstsq on sqrt(w)*[de dn 1] per axis about the weighted centroids; "
           "east' = E0 + a11 e + a12 n, north' = N0 + a21 e + a22 n", asrc, adst, aw, extra=["mode 1"])
moved = asrc[act, :2] @ a6.reshape(2, 2).T + shifts
v = adst[act, :2] - moved
reference = np.round(cs, 0)
expect("matrix", a6)
expect("image", [*reference, *(a6.reshape(2, 2) @ reference + shifts)])
expect("rms", [rms(v[:, 0]), rms(v[:, 1]), np.sqrt(np.mean(v[:, 0] ** 2 + v[:, 1] ** 2))])


def affine5_model(p, d):
    mx, my, f = p[2], p[3], p[4]
    return np.column_stack([p[0] + mx * np.cos(f) * d[:, 0] + my * np.sin(f) * d[:, 1],
                            p[1] - mx * np.sin(f) * d[:, 0] + my * np.cos(f) * d[:, 1]])


def affine5_res(p):
    m = affine5_model(p, ds)
    return np.concatenate([sw * (adst[act, 0] - m[:, 0]), sw * (adst[act, 1] - m[:, 1])])


fit = least_squares(affine5_res, [ct[0], ct[1], 1.0, 1.0, 0.0], xtol=1e-15, ftol=1e-15, gtol=1e-15)
p = fit.x
m = affine5_model(p, ds)
v = adst[act, :2] - m
a5 = [p[2] * np.cos(p[4]), p[3] * np.sin(p[4]), -p[2] * np.sin(p[4]), p[3] * np.cos(p[4])]
shifts5 = ct - np.array(a5).reshape(2, 2) @ cs
write_case("affine5", "scipy least_squares on (E0', N0', mx, my, phi) about the weighted source centroid; "
           "a11 = mx cos, a12 = my sin, a21 = -mx sin, a22 = my cos", asrc, adst, aw, extra=["mode 0"])
expect("matrix", a5)
expect("image", [*reference, *(np.array(a5).reshape(2, 2) @ reference + shifts5)])
expect("rms", [rms(v[:, 0]), rms(v[:, 1]), np.sqrt(np.mean(v[:, 0] ** 2 + v[:, 1] ** 2))])
expect("sigma0", [np.sqrt(np.sum(np.concatenate([aw[act], aw[act]]) * np.concatenate([v[:, 0], v[:, 1]]) ** 2)
                          / (2 * act.sum() - 5))])
out.write("case affine-blunder\n# the pairs of the affine set, P2 0.5 m off in north: switched off\n")
for i in range(8):
    s, t = asrc[i], adst[i].copy()
    if i == 1:
        t[1] += 0.5
    out.write("pair P%d %.6f %.6f %.6f %.6f %.6f %.6f 1\n" % (i + 1, s[0], s[1], s[2], t[0], t[1], t[2]))
expect("off", [1])


# ---- spatial ----
def rz(a):
    c, s = np.cos(a), np.sin(a)
    return np.array([[c, -s, 0], [s, c, 0], [0, 0, 1]])


def ry(a):
    c, s = np.cos(a), np.sin(a)
    return np.array([[c, 0, s], [0, 1, 0], [-s, 0, c]])


def rx(a):
    c, s = np.cos(a), np.sin(a)
    return np.array([[1, 0, 0], [0, c, -s], [0, s, c]])


def rotation(a1, a2, a3):
    return rz(a1) @ ry(a2) @ rx(a3)


ssrc = source_points(6, spread=600.0, heights=80.0)
true_r = rotation(0.7, 0.0004, -0.0003)
sdst = (1.0000042 * (true_r @ ssrc.T)).T + np.array([-30.0, 55.0, 12.0])
sdst = np.round(sdst + rng.normal(0, 0.003, (6, 3)), 6)
sw7 = np.array([1.0, 1.0, 2.0, -1.0, 1.0, 0.5])
act = sw7 > 1e-6


def spatial_case(name, given):
    origin, target_origin = np.round(np.mean(ssrc, axis=0), 0), np.round(np.mean(sdst, axis=0), 0)
    s, t, ww = ssrc[act] - origin, sdst[act] - target_origin, np.sqrt(sw7[act])

    def model(p):
        m = (given if given else p[3]) * rotation(p[0], p[1], p[2])
        return (m @ s.T).T + p[4:7]

    def res(p):
        return ((t - model(p)) * ww[:, None]).ravel()

    start = [0.7, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0]
    p = least_squares(res, start, xtol=1e-15, ftol=1e-15, gtol=1e-15).x
    m = (given if given else p[3]) * rotation(p[0], p[1], p[2])
    write_case(name, "scipy least_squares on (a1, a2, a3, scale, shifts): target = shift + scale Rz(a1) Ry(a2) "
               "Rx(a3) source, rows sqrt(w)", ssrc, sdst, sw7, extra=["scale %.9f" % given])
    v = t - model(p)
    expect("matrix", m.ravel())
    expect("image", [*origin, *(target_origin + p[4:7])])
    expect("rms", [rms(v[:, 0]), rms(v[:, 1]), rms(v[:, 2])])


spatial_case("spatial7-free", 0.0)
spatial_case("spatial7-given", 1.0)
bsrc = source_points(8, spread=600.0, heights=80.0)
bdst = np.round((1.0000042 * (true_r @ bsrc.T)).T + np.array([-30.0, 55.0, 12.0]) + rng.normal(0, 0.003, (8, 3)), 6)
bdst[1, 2] += 0.5
out.write("case spatial7-blunder\n# eight pairs moved like the spatial set, P2 0.5 m off in height: switched off\n")
for i in range(8):
    s, t = bsrc[i], bdst[i]
    out.write("pair P%d %.6f %.6f %.6f %.6f %.6f %.6f 1\n" % (i + 1, s[0], s[1], s[2], t[0], t[1], t[2]))
expect("off", [1])


# ---- spatial with eight parameters ----
e8src = source_points(7, spread=600.0, heights=80.0)
r8 = rotation(-0.4, 0.0003, 0.0005)
e8dst = np.column_stack([1.0000031 * (r8[0] @ e8src.T), 1.0000031 * (r8[1] @ e8src.T), 0.99985 * (r8[2] @ e8src.T)])
e8dst = np.round(e8dst + np.array([14.0, -21.0, 3.5]) + rng.normal(0, 0.003, (7, 3)), 6)
pw = np.array([1.0, 1.0, 2.0, 1.0, -1.0, 1.0, 1.0])
vw = np.array([1.0, 2.0, 1.0, 0.0, 1.0, 1.0, 1.0])


def spatial8_case(name, plan_mode, height_mode, given=(1.0, 1.0)):
    pa, va = pw > 1e-6, vw > 1e-6

    def scales(p):
        mp = given[0] if plan_mode == 1 else p[3]
        mh = given[1] if height_mode == 1 else (mp if height_mode == 2 else p[4])
        return mp, mh

    origin, target_origin = np.round(np.mean(e8src, axis=0), 0), np.round(np.mean(e8dst, axis=0), 0)
    local_src, local_dst = e8src - origin, e8dst - target_origin

    def model(p):
        mp, mh = scales(p)
        r = rotation(p[0], p[1], p[2])
        m = np.vstack([mp * r[0], mp * r[1], mh * r[2]])
        return (m @ local_src.T).T + p[5:8], m

    def res(p):
        q, _ = model(p)
        d = local_dst - q
        return np.concatenate([np.sqrt(pw[pa]) * d[pa, 0], np.sqrt(pw[pa]) * d[pa, 1], np.sqrt(vw[va]) * d[va, 2]])

    start = [-0.4, 0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0]
    p = least_squares(res, start, xtol=1e-15, ftol=1e-15, gtol=1e-15).x
    q, m = model(p)
    write_case(name, "scipy least_squares on (a, b, g, mP, mH, shifts): plan rows sqrt(w), height rows sqrt(v); "
               "matrix diag(mP, mP, mH) Rz(a) Ry(b) Rx(g)", e8src, e8dst, pw, vw,
               extra=["modes %d %d" % (plan_mode, height_mode), "scales %.9f %.9f" % given])
    expect("matrix", m.ravel())
    expect("image", [*origin, *(target_origin + p[5:8])])
    expect("scales", scales(p))


spatial8_case("spatial8-estimated", 0, 0)
spatial8_case("spatial8-given", 0, 1, (0.0, 1.0))
spatial8_case("spatial8-tied", 0, 2, (0.0, 1.0))
out.close()

# ---- turned sets, moved through PROJ ----
# Our angles (gon) about the height, north and east axes: R = Rz(a1) Ry(a2) Rx(a3), which is PROJ's coordinate
# frame rotation with rz = -a1, ry = -a2, rx = -a3 (arcsec = gon x 3240). The same rotation is also
# Rz(a1 + 200) Ry(200 - a2) Rx(a3 + 200); cct is run with both triples, which must move the points alike.
def cct(angles, shift, ppm, points):
    params = {"x": shift[0], "y": shift[1], "z": shift[2], "rx": -angles[2] * 3240.0, "ry": -angles[1] * 3240.0,
              "rz": -angles[0] * 3240.0, "s": ppm}
    command = ["cct", "-d", "6", "+proj=helmert", "+convention=coordinate_frame", "+exact"] + \
        ["+%s=%.6f" % (k, v) for k, v in params.items()]
    result = subprocess.run(command, input="".join("%.6f %.6f %.6f\n" % tuple(p) for p in points),
                            capture_output=True, text=True, check=True)
    return command, np.array([[float(v) for v in line.split()[:3]] for line in result.stdout.strip().split("\n")])


def alternative(angles):
    return tuple((v + 400.0) % 400.0 for v in (angles[0] + 200.0, 200.0 - angles[1], angles[2] + 200.0))


with open("spatial.txt", "w") as f:
    f.write("# written by make-fit-fixtures.py: sources moved by PROJ's cct, the command line before each set;\n")
    f.write("# X = T + (1 + s 1e-6) Rz(a1) Ry(a2) Rx(a3) x; angles a1 a2 a3 (gon) and the equivalent triple\n")
    sets = {"turned150": ((30.0, 20.0, 150.0), (12.5, -7.25, 3.0), 6.5),
            "tilted110": ((20.0, 110.0, 30.0), (-40.0, 15.0, 8.0), -3.2)}
    for name, (angles, shift, ppm) in sets.items():
        turned = np.round(source_points(5, spread=800.0, heights=60.0) - np.array([385600.0, 5712700.0, 0.0]), 6)
        command, moved = cct(angles, shift, ppm, turned)
        _, again = cct(alternative(angles), shift, ppm, turned)
        assert np.abs(moved - again).max() < 2e-6
        f.write("set %s\n# %s\n" % (name, " ".join(command)))
        f.write("angles %.6f %.6f %.6f\n" % angles)
        f.write("alternative %.6f %.6f %.6f\n" % alternative(angles))
        f.write("scale %.9f\n" % (1 + ppm * 1e-6))
        for i, (p, q) in enumerate(zip(turned, moved)):
            f.write("pair T%d %.6f %.6f %.6f %.6f %.6f %.6f\n" % (i + 1, *p, *q))
