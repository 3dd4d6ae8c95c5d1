#!/usr/bin/python3
# Writes the NTv2 fixtures of the grid tests. Run in this folder with Debian's python3-gdal, proj-bin and
# proj-data installed:
#     /usr/bin/python3 make-ntv2-fixtures.py
#  * BETA2007.gsb: copied from /usr/share/proj (Debian proj-data);
#  * BETA2007.gsa: its ASCII form, record by record (names in columns 0-7, integers in 8-15, reals in 8-22,
#    node shifts and accuracies in four fields of 10 characters);
#  * beta-shifts.txt: points across Germany, forward and inverse through
#        cct -d 12 +proj=hgridshift +grids=BETA2007.gsb          (and cct -I for the inverse);
#  * two-level.gsb: a parent and a finer child written with GDAL's NTv2 driver (APPEND_SUBDATASET=YES, child
#    named with its parent), and two-level-shifts.txt from cct on it;
#  * steep.gsb: one grid whose shifts change so fast that the inverse does not converge;
#  * bad-*.gsb: small grids made malformed by patching one record (the patch is named in the file name).
import shutil
import struct
import subprocess

import numpy as np
from osgeo import gdal

gdal.UseExceptions()
shutil.copyfile("/usr/share/proj/BETA2007.gsb", "BETA2007.gsb")

INTS = {"NUM_OREC", "NUM_SREC", "NUM_FILE", "GS_COUNT"}
REALS = {"S_LAT", "N_LAT", "E_LONG", "W_LONG", "LAT_INC", "LONG_INC", "MAJOR_F", "MINOR_F", "MAJOR_T", "MINOR_T"}


def records(path):
    data = open(path, "rb").read()
    return [data[i:i + 16] for i in range(0, len(data) - len(data) % 16, 16)]


def to_ascii(source, target):
    lines = []
    remaining_nodes = 0
    for record in records(source):
        if remaining_nodes > 0:
            lines.append("%10.6f%10.6f%10.6f%10.6f" % struct.unpack("<4f", record))
            remaining_nodes -= 1
            continue
        name = record[:8].decode("latin-1")
        key = name.strip()
        if key in INTS:
            value = struct.unpack("<i", record[8:12])[0]
            lines.append("%-8s%8d" % (name, value))
            if key == "GS_COUNT":
                remaining_nodes = value
        elif key in REALS:
            lines.append("%-8s%15.6f" % (name, struct.unpack("<d", record[8:16])[0]))
        else:
            lines.append("%-8s%-8s" % (name, record[8:16].decode("latin-1")))
    with open(target, "w", newline="\r\n") as out:
        out.write("\n".join(lines) + "\n")


def cct(grid, points, inverse):
    command = ["cct", "-d", "12"] + (["-I"] if inverse else []) + ["+proj=hgridshift", "+grids=" + grid]
    text = "".join("%.9f %.9f 0 0\n" % p for p in points)
    result = subprocess.run(command, input=text, capture_output=True, text=True, check=True,
                            env={"PROJ_DATA": ".", "PROJ_LIB": ".", "PATH": "/usr/bin"})
    return command, [tuple(float(v) for v in line.split()[:2]) for line in result.stdout.strip().split("\n")]


def write_shifts(target, grid, points):
    forward_command, forward = cct(grid, points, False)
    inverse_command, inverse = cct(grid, points, True)
    with open(target, "w") as out:
        out.write("# lon lat (deg) -> forward lon lat -> inverse lon lat\n")
        out.write("# forward: %s\n# inverse: %s\n" % (" ".join(forward_command), " ".join(inverse_command)))
        for p, f, i in zip(points, forward, inverse):
            out.write("%.9f %.9f %.12f %.12f %.12f %.12f\n" % (p + f + i))


def make_grid(target, west, north, step_lon, step_lat, lat_shift, lon_shift, options):
    """A grid of node shifts in seconds; rows from north to south, columns from west to east as GDAL has them;
    lon_shift positive to the west as NTv2 counts."""
    rows, cols = lat_shift.shape
    source = gdal.GetDriverByName("MEM").Create("", cols, rows, 4, gdal.GDT_Float32)
    source.SetGeoTransform((west - step_lon / 2, step_lon, 0, north + step_lat / 2, 0, -step_lat))
    for band, values in enumerate([lat_shift, lon_shift, np.zeros_like(lat_shift), np.zeros_like(lat_shift)]):
        source.GetRasterBand(band + 1).WriteArray(values.astype(np.float32))
    gdal.Translate(target, source, format="NTv2", creationOptions=options)


to_ascii("BETA2007.gsb", "BETA2007.gsa")
germany = [(6.1, 50.8), (7.0, 51.5), (8.2, 53.1), (9.99, 53.55), (13.4, 52.52), (11.58, 48.14), (9.18, 48.78),
           (8.68, 50.11), (12.37, 51.34), (6.96, 50.94), (10.0, 47.5), (14.9, 54.0), (7.6, 47.6), (11.0, 50.0)]
write_shifts("beta-shifts.txt", "BETA2007.gsb", germany)

# Parent over 8..10 E, 48..50 N every 0.5 degrees; child over 8.5..9.0 E, 48.5..49.0 N every 0.125 degrees.
lon_p, lat_p = np.meshgrid(np.arange(8.0, 10.001, 0.5), np.arange(50.0, 47.999, -0.5))
make_grid("two-level.gsb", 8.0, 50.0, 0.5, 0.5, 1.0 + 0.2 * (lat_p - 48.0), 2.0 + 0.3 * (lon_p - 8.0),
          ["SUB_NAME=PARENT", "PARENT=NONE", "GS_TYPE=SECONDS"])
lon_c, lat_c = np.meshgrid(np.arange(8.5, 9.001, 0.125), np.arange(49.0, 48.499, -0.125))
make_grid("two-level.gsb", 8.5, 49.0, 0.125, 0.125, 3.0 + 0.5 * (lat_c - 48.5), -1.0 + 0.7 * (lon_c - 8.5),
          ["APPEND_SUBDATASET=YES", "SUB_NAME=CHILD", "PARENT=PARENT", "GS_TYPE=SECONDS"])
write_shifts("two-level-shifts.txt", "two-level.gsb",
             [(8.7, 48.7), (8.55, 48.95), (9.5, 49.5), (8.2, 48.3), (8.95, 48.55)])

# The longitude shift grows by 1500 seconds every 0.5 degrees: the fixed-point inverse contracts only by 0.83.
lon_s, lat_s = np.meshgrid(np.arange(8.0, 10.001, 0.5), np.arange(50.0, 47.999, -0.5))
make_grid("steep.gsb", 8.0, 50.0, 0.5, 0.5, np.zeros_like(lat_s), -3000.0 * (lon_s - 8.0),
          ["SUB_NAME=STEEP", "PARENT=NONE", "GS_TYPE=SECONDS"])

# Malformed copies of a small grid.
lon_m, lat_m = np.meshgrid(np.arange(8.0, 9.001, 0.5), np.arange(49.0, 47.999, -0.5))
make_grid("small.gsb", 8.0, 49.0, 0.5, 0.5, 1.0 + 0 * lat_m, 2.0 + 0 * lon_m, ["SUB_NAME=SMALL", "GS_TYPE=SECONDS"])
to_ascii("small.gsb", "small.gsa")
small = records("small.gsb")


def patched(target, changes, keep=None):
    out = list(small)
    for index, record in changes.items():
        out[index] = record
    with open(target, "wb") as f:
        f.write(b"".join(out[:keep] if keep else out))


def find(name):
    return next(i for i, r in enumerate(small) if r[:8].decode("latin-1").strip() == name)


patched("bad-gs-type.gsb", {find("GS_TYPE"): b"GS_TYPE MINUTES "})
patched("bad-num-file.gsb", {find("NUM_FILE"): b"NUM_FILE" + struct.pack("<i", 3) + b"\0" * 4})
patched("bad-gs-count.gsb", {find("GS_COUNT"): b"GS_COUNT" + struct.pack("<i", 1000000) + b"\0" * 4})
patched("bad-truncated.gsb", {}, keep=len(small) - 4)
patched("bad-no-num-orec.gsb", {find("NUM_OREC"): b"NUM_XXXX" + small[find("NUM_OREC")][8:]})
