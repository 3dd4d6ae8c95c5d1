#!/usr/bin/env python3
"""Builds the pane test tree (tree.txt) in a temporary folder and writes reference.txt: the listing of the pane
sorted by each mode, read with os.scandir and ordered by the pane's rules, and the pane's sums.

Order rules: folder shortcuts (links to folders) above folders, folders above files, the up-folder row ".." first; by name without case, the point before every
other character, a shorter name first when it starts the other; extension likewise; sizes smaller first; times
newer first. A negative mode turns the column order only. Outside a name sort the rows are ordered by name
first (the column decides, the name breaks ties); equal keys keep the listing's own order, which is the
directory search order (names upper-cased, then exactly).

Run: python3 make_reference.py > reference.txt
"""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def build(root):
    links = []
    for line in open(os.path.join(HERE, "tree.txt"), encoding="utf-8"):
        if not line.strip() or line.startswith("#"):
            continue
        kind, name, *rest = line.split()
        path = os.path.join(root, name)
        if kind == "D":
            os.mkdir(path)
            os.utime(path, (int(rest[0]), int(rest[0])))
        elif kind in "FX":
            with open(path, "wb") as f:
                f.write(b"x" * int(rest[0]))
            if kind == "X":
                os.chmod(path, 0o755)
            os.utime(path, (int(rest[1]), int(rest[1])))
        else:
            links.append((path, rest[0]))
    for path, target in links:
        os.symlink(target, path)


def file_type(name):
    ext = extension(name).upper()
    if ext == "EXE":
        return 1
    if ext in ("ZIP", "7Z", "RAR", "GZ", "CAB", "TAR", "ISO", "BZ2"):
        return 2
    if ext in ("ICO", "LNK"):
        return 3
    return 0


def extension(name):
    dot = name.rfind(".")
    return "" if dot < 0 or dot + 1 >= len(name) else name[dot + 1:]


def name_key(name):
    return [0 if c == "." else ord(c.lower()) for c in name]


def cmp(a, b):
    return (a > b) - (a < b)


def column(a, b, m):
    if m == 1:
        return cmp(name_key(a["name"]), name_key(b["name"]))
    if m == 2:
        return cmp(name_key(extension(a["name"])), name_key(extension(b["name"])))
    if m == 3:
        return cmp(a["size"], b["size"])
    return cmp(b["time"], a["time"])


def listing(root, show_all):
    rows = []
    for entry in os.scandir(root):
        if entry.name.startswith(".") and not show_all:
            continue
        st = entry.stat()  # follows links, as the pane does
        folder = entry.is_dir()
        kind = (-5 if entry.is_symlink() else -4) if folder else file_type(entry.name)
        rows.append({"name": entry.name, "group": -kind if folder else 0, "size": 0 if folder else st.st_size,
                     "time": st.st_mtime_ns // 100, "type": kind})
    # the listing's own order: the directory search order
    rows.sort(key=lambda r: (r["name"].upper(), r["name"]))
    rows = [r for r in rows if r["group"]] + [r for r in rows if not r["group"]]
    rows.append({"name": "..", "group": 7, "size": 0, "time": 0, "type": -7})
    return rows


def sort(rows, mode):
    import functools
    m, sign = abs(mode), (-1 if mode < 0 else 1)

    def compare(a, b):
        if a["group"] != b["group"]:
            return -1 if a["group"] > b["group"] else 1
        order = sign * column(a, b, m)
        if order or mode == 1:
            return order
        return column(a, b, 1)

    return sorted(rows, key=functools.cmp_to_key(compare))


def main():
    with tempfile.TemporaryDirectory() as root:
        build(root)
        for show_all in (0, 1):
            rows = listing(root, show_all)
            for mode in (1, -1, 2, -2, 3, -3, 4, -4):
                print("sort %d %d %s" % (show_all, mode, "|".join(r["name"] for r in sort(rows, mode))))
            files = [r for r in rows if r["type"] >= 0]
            print("sums %d dirs=%d files=%d size=%d" % (
                show_all, sum(1 for r in rows if r["type"] == -4), len(files),
                sum(r["size"] for r in files if r["type"] == 0)))


if __name__ == "__main__":
    sys.exit(main())
