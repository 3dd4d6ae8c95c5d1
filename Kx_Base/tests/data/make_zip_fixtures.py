#!/usr/bin/env python3
"""Writes the archive fixtures of KxZipTest.cpp with Python's zipfile and gzip (the oracle of the design).

Run from this folder; the files are committed, so the tests do not need Python.
"""
import gzip
import os
import zipfile

STAMP = (2020, 5, 17, 12, 34, 56)


class Cp437Info(zipfile.ZipInfo):
    """An entry whose name is stored in code page 437 without the UTF-8 flag."""

    __slots__ = ()

    def _encodeFilenameFlags(self):
        return self.filename.encode("cp437"), self.flag_bits


def entry(name, attr=None):
    info = zipfile.ZipInfo(name, STAMP)
    info.compress_type = zipfile.ZIP_DEFLATED
    if attr is not None:
        info.external_attr = attr
    return info


def link(name):
    info = entry(name, (0o120777 << 16))
    info.create_system = 3  # Unix, so that the mode bits are read
    info.compress_type = zipfile.ZIP_STORED
    return info


# Only the item a/b/c.txt: folder entries are completed by KxZip.
with zipfile.ZipFile("zip_abc.zip", "w") as z:
    z.writestr(entry("a/b/c.txt"), b"abc\r\n")

# A folder entry a/ for the top folder: no entries are added at all.
with zipfile.ZipFile("zip_folders.zip", "w") as z:
    z.writestr(entry("a/"), b"")
    z.writestr(entry("a/b/c.txt"), b"abc\r\n")
    z.writestr(entry("x/y.txt"), b"y")

# Zip-slip: each archive holds one good item and one that would land outside the destination.
with zipfile.ZipFile("zip_slip_dotdot.zip", "w") as z:
    z.writestr(entry("good.txt"), b"good")
    z.writestr(entry("../evil.txt"), b"evil")
with zipfile.ZipFile("zip_slip_deep.zip", "w") as z:
    z.writestr(entry("good.txt"), b"good")
    z.writestr(entry("sub/../../evil.txt"), b"evil")
with zipfile.ZipFile("zip_slip_backslash.zip", "w") as z:
    z.writestr(entry("good.txt"), b"good")
    z.writestr(entry("..\\evil.txt"), b"evil")
with zipfile.ZipFile("zip_slip_abs.zip", "w") as z:
    z.writestr(entry("good.txt"), b"good")
    z.writestr(entry("/tmp/kx_zip_slip_abs.txt"), b"evil")
with zipfile.ZipFile("zip_slip_link.zip", "w") as z:
    z.writestr(entry("good.txt"), b"good")
    z.writestr(link("escape"), b"../../..")
    z.writestr(entry("escape/evil.txt"), b"evil")
with zipfile.ZipFile("zip_link_inside.zip", "w") as z:
    z.writestr(entry("sub/x.txt"), b"x")
    z.writestr(link("l"), b"sub/x.txt")

# A stored item whose data was changed after the CRC was computed.
with zipfile.ZipFile("zip_badcrc.zip", "w") as z:
    info = entry("data.txt")
    info.compress_type = zipfile.ZIP_STORED
    z.writestr(info, b"0123456789" * 10)
raw = bytearray(open("zip_badcrc.zip", "rb").read())
at = raw.find(b"0123456789")
raw[at + 5] ^= 0x20
open("zip_badcrc.zip", "wb").write(bytes(raw))

# Not an archive at all, and a zip cut in half.
open("zip_corrupt.zip", "wb").write(b"PK\x03\x04 this is not a zip archive, only its first bytes" * 3)
with zipfile.ZipFile("zip_long.zip", "w") as z:
    z.writestr(entry("long.txt"), bytes((i * 7919 >> 3) & 0xFF for i in range(20000)))
full = open("zip_long.zip", "rb").read()
open("zip_truncated.zip", "wb").write(full[: len(full) // 2])
os.remove("zip_long.zip")

# Names: one with the UTF-8 flag, one in code page 437 without it (as DOS and Windows tools write them).
with zipfile.ZipFile("zip_names.zip", "w") as z:
    z.writestr(entry("Grüße.txt"), b"utf8")
    z.writestr(Cp437Info("Maß.txt", STAMP), b"cp437")

# A gzip file without a stored name: one pathless item.
open("content.gz", "wb").write(gzip.compress(b"hello\n", mtime=0))
