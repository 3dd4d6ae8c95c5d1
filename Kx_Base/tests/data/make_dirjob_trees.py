#!/usr/bin/python3
"""The trees of the file-job tests, and the same jobs carried out by shutil.

start ROOT: writes the same start tree into ROOT/lists and ROOT/shutil, each with the folders a and b:
  a/plan.dxf, a/punkte.txt, a/Messung|1 "Nord".txt, a/zeile<newline>2.txt,
  a/job/notes.LOG, a/job/raw/p1.gsi, a/job/link.txt (a relative link to notes.LOG), b/alt.txt
apply ROOT: carries out on ROOT/shutil, in this order, what the lists do on ROOT/lists:
  1 copy plan.dxf and job from a into b
  2 move punkte.txt, Messung|1 "Nord".txt and zeile<newline>2.txt from a into b (cut and paste)
  3 move job from a into a (cut and paste into the same folder: nothing changes)
  4 copy plan.dxf from a into a (the copy is named "plan - Kopie.dxf")
  5 rename b/alt.txt to Alt "neu"|1.txt
  6 rename a/plan.dxf to PLAN.dxf (only the letter case changes)
  7 new empty file b/leer.txt
  8 new folder b/Neu|Ordner
  9 move b/job into b/Neu|Ordner (dropped onto that folder's row)
"""
import os
import shutil
import sys

START = {
    "a/plan.dxf": b"plan",
    "a/punkte.txt": b"1 100.0 200.0\n",
    'a/Messung|1 "Nord".txt': b"quote and bar",
    "a/zeile\n2.txt": b"two lines",
    "a/job/notes.LOG": b"log",
    "a/job/raw/p1.gsi": b"sights",
    "b/alt.txt": b"alt",
}


def start(root):
    for side in ("lists", "shutil"):
        base = os.path.join(root, side)
        for name, content in START.items():
            path = os.path.join(base, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(content)
        os.symlink("notes.LOG", os.path.join(base, "a/job/link.txt"))


def copy_into(names, source, target):
    for name in names:
        path = os.path.join(source, name)
        if os.path.isdir(path) and not os.path.islink(path):
            shutil.copytree(path, os.path.join(target, name), symlinks=True)
        else:
            shutil.copy2(path, os.path.join(target, name), follow_symlinks=False)


def move_into(names, source, target):
    for name in names:
        if os.path.samefile(source, target):
            continue
        shutil.move(os.path.join(source, name), os.path.join(target, name))


def apply(root):
    a = os.path.join(root, "shutil", "a")
    b = os.path.join(root, "shutil", "b")
    copy_into(["plan.dxf", "job"], a, b)
    move_into(["punkte.txt", 'Messung|1 "Nord".txt', "zeile\n2.txt"], a, b)
    move_into(["job"], a, a)
    shutil.copy2(os.path.join(a, "plan.dxf"), os.path.join(a, "plan - Kopie.dxf"))
    os.rename(os.path.join(b, "alt.txt"), os.path.join(b, 'Alt "neu"|1.txt'))
    os.rename(os.path.join(a, "plan.dxf"), os.path.join(a, "PLAN.dxf"))
    open(os.path.join(b, "leer.txt"), "wb").close()
    os.mkdir(os.path.join(b, "Neu|Ordner"))
    move_into(["job"], b, os.path.join(b, "Neu|Ordner"))


if __name__ == "__main__":
    {"start": start, "apply": apply}[sys.argv[1]](sys.argv[2])
