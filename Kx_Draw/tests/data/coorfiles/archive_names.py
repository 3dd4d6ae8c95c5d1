#!/usr/bin/env python3
"""Lists the entries of a zip archive as python3's zipfile reads them, one name a line in archive order."""
import sys
import zipfile

with zipfile.ZipFile(sys.argv[1]) as archive:
    for name in archive.namelist():
        print(name)
