#!/usr/bin/env python3
"""Writes the archives of the pane tests: sample.zip with python's zipfile (an inner folder tree, an entry that
climbs out with "..", one with an absolute path and a link that leads out), sample.7z with bsdtar, and
oddities.zip with zipfile (names that differ in case only, at the top and in folders, a folder stored twice,
a path with a ".." component that stays inside), and notes.txt.bz2 with bz2 (one stream, no names).
Run: python3 make_archives.py  (then bsdtar -tvf each archive; the output is in README.md)
"""
import bz2
import os
import subprocess
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
STAMP = (2024, 5, 17, 10, 30, 0)


def entry(name, mode=0o100644):
    info = zipfile.ZipInfo(name, STAMP)
    info.external_attr = mode << 16
    info.create_system = 3
    return info


def write_zip():
    with zipfile.ZipFile(os.path.join(HERE, "sample.zip"), "w") as z:
        z.writestr(entry("top.txt"), b"hello world")
        z.writestr(entry("docs/", 0o40755), b"")
        z.writestr(entry("docs/readme.txt"), b"readme")
        z.writestr(entry("docs/sub/deep.bin"), bytes(300))
        z.writestr(entry("../evil.txt"), b"evil")
        z.writestr(entry("/abs.txt"), b"abs")
        z.writestr(entry("out", 0o120777), b"../../etc/passwd")


def write_oddities():
    with zipfile.ZipFile(os.path.join(HERE, "oddities.zip"), "w") as z:
        z.writestr(entry("a.txt"), b"lower")
        z.writestr(entry("A.TXT"), b"UPPER")
        z.writestr(entry("docs/", 0o40755), b"")
        z.writestr(entry("docs/x.txt"), b"x")
        z.writestr(entry("docs/", 0o40755), b"")
        z.writestr(entry("p/sub/one.txt"), b"one")
        z.writestr(entry("P/sub/two.txt"), b"two")
        z.writestr(entry("sub/../up/ev.txt"), b"ev")


def write_bzip2():
    with open(os.path.join(HERE, "notes.txt.bz2"), "wb") as f:
        f.write(bz2.compress(b"notes\n"))


def write_7z():
    with tempfile.TemporaryDirectory() as stage:
        os.makedirs(os.path.join(stage, "docs", "sub"))
        for name, data in (("top.txt", b"hello world"), ("docs/readme.txt", b"readme"),
                           ("docs/sub/deep.bin", bytes(300))):
            with open(os.path.join(stage, name), "wb") as f:
                f.write(data)
        stamp = 1715941800  # 2024-05-17 10:30:00 UTC
        for folder, dirs, files in os.walk(stage):
            for name in dirs + files:
                os.utime(os.path.join(folder, name), (stamp, stamp))
        target = os.path.join(HERE, "sample.7z")
        if os.path.exists(target):
            os.remove(target)
        subprocess.run(["bsdtar", "--format", "7zip", "-cf", target, "-C", stage, "top.txt", "docs"], check=True)


write_zip()
write_7z()
write_oddities()
write_bzip2()
