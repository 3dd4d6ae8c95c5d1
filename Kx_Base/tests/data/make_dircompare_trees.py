#!/usr/bin/python3
"""Two trees for the directory comparison tests, and the check that two trees are equal.

make ROOT: writes ROOT/L and ROOT/R:
  equal.txt          100 bytes on both sides, same time                 -> identical
  size.txt           100 and 101 bytes, same time                       -> different
  two.txt            left 2 s later (within a 2 s tolerance)            -> identical
  three.txt          left 3 s later                                     -> left newer
  ten.txt            left 10 s later                                    -> left newer
  hour1..3.txt       left one hour later, same size, other content      -> left newer
  onlyleft.txt, LeftDir/in.txt, EmptyL/      only on the left
  onlyright.txt, RightDir/in.txt, trashme.txt only on the right
check ROOT: prints "equal" when ROOT/L and ROOT/R hold the same names and contents at every depth
(filecmp.dircmp, contents compared byte by byte), else the differences.
"""
import filecmp
import os
import sys

BASE = 1767268800  # 2026-01-01 12:00:00 UTC


def write(path, content, seconds):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(content)
    os.utime(path, (BASE + seconds, BASE + seconds))


def make(root):
    left, right = os.path.join(root, "L"), os.path.join(root, "R")
    both = [("equal.txt", b"e" * 100, b"e" * 100, 0, 0),
            ("size.txt", b"s" * 100, b"S" * 101, 0, 0),
            ("two.txt", b"t" * 50, b"t" * 50, 2, 0),
            ("three.txt", b"3" * 50, b"x" * 50, 3, 0),
            ("ten.txt", b"1" * 50, b"y" * 50, 10, 0)]
    both += [("hour%d.txt" % n, b"L" * 70, b"R" * 70, 3600, 0) for n in (1, 2, 3)]
    for name, lc, rc, lt, rt in both:
        write(os.path.join(left, name), lc, lt)
        write(os.path.join(right, name), rc, rt)
    write(os.path.join(left, "onlyleft.txt"), b"only left", 0)
    write(os.path.join(left, "LeftDir", "in.txt"), b"in left dir", 0)
    os.makedirs(os.path.join(left, "EmptyL"))
    write(os.path.join(right, "onlyright.txt"), b"only right", 0)
    write(os.path.join(right, "RightDir", "in.txt"), b"in right dir", 0)
    write(os.path.join(right, "trashme.txt"), b"to the trash", 0)


def differences(cmp, prefix=""):
    found = [prefix + n + " (left only)" for n in cmp.left_only]
    found += [prefix + n + " (right only)" for n in cmp.right_only]
    found += [prefix + n + " (type)" for n in cmp.common_funny]
    _, mismatch, errors = filecmp.cmpfiles(cmp.left, cmp.right, cmp.common_files, shallow=False)
    found += [prefix + n + " (content)" for n in mismatch + errors]
    for name, sub in sorted(cmp.subdirs.items()):
        found += differences(sub, prefix + name + "/")
    return found


def check(root):
    found = differences(filecmp.dircmp(os.path.join(root, "L"), os.path.join(root, "R")))
    print("equal" if not found else "\n".join(found))


if __name__ == "__main__":
    {"make": make, "check": check}[sys.argv[1]](sys.argv[2])
