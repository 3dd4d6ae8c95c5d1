# The "Merged File" of two text files joined on a key, through a dict: the first line of each key value in each
# file, pairs for the values both files have, written as the editor's join table (3 header lines, then one line
# per pair in the order of the first file). Arguments: file 1, file 2, key 1 "from-to", key 2, title 1, title 2.
# Case-sensitive, blanks included, all four output columns.
import sys


def lines_of(path):
    with open(path, encoding="utf-8", newline="") as f:
        text = f.read()
    return text.split("\r\n")[:-1]


def key_range(text):
    start, end = (int(v) for v in text.split("-"))
    return start - 1, end - start + 1


first, second = lines_of(sys.argv[1]), lines_of(sys.argv[2])
(s1, w1), (s2, w2) = key_range(sys.argv[3]), key_range(sys.argv[4])
width = min(w1, w2)
def key(line, start):
    return line[start:start + width].ljust(width)
index = {}
for number, line in enumerate(second):
    index.setdefault(key(line, s2), number)
seen = set()
pairs = []
for number, line in enumerate(first):
    k = key(line, s1)
    if k in seen:
        continue
    seen.add(k)
    if k in index:
        pairs.append((number, index[k]))
long1 = max(len(l) for l in first)
long2 = max(len(l) for l in second)
def column(title, w):
    return title[:w].ljust(w)
dash = "-" * 13 + " " + "-" * w1 + " " + "-" * long1 + " " + "-" * long2
title = column("  LN 1/  LN 2", 13) + " " + column("Key", w1) + " " + column("File 1: " + sys.argv[5], long1) + " " + column("File 2: " + sys.argv[6], long2)
print(dash)
print(title)
print(dash)
for n1, n2 in pairs:
    print("%6d/%6d " % (n1 + 1, n2 + 1) + first[n1][s1:s1 + w1].ljust(w1) + " " + first[n1].ljust(long1) + " " + second[n2].ljust(long2))
