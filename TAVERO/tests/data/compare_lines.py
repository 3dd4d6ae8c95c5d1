# The deleted and inserted line counts of two text files as difflib's SequenceMatcher finds them: the opcodes
# "delete" and "replace" count the old lines, "insert" and "replace" the new ones. Arguments: old file, new file,
# exact (0: characters up to the blank are dropped from each line), case-sensitive (0: lines upper-cased).
# Output: "deleted inserted".
import difflib
import sys


def lines_of(path, exact, case_sensitive):
    with open(path, encoding="utf-8", newline="") as f:
        lines = f.read().split("\n")
    if lines and lines[-1].strip() == "":
        lines.pop()
    if not exact:
        lines = ["".join(c for c in line if ord(c) > 32) for line in lines]
    if not case_sensitive:
        lines = [line.upper() for line in lines]
    return lines


old = lines_of(sys.argv[1], int(sys.argv[3]), int(sys.argv[4]))
new = lines_of(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
deleted = inserted = 0
for tag, i1, i2, j1, j2 in difflib.SequenceMatcher(None, old, new, autojunk=False).get_opcodes():
    if tag in ("delete", "replace"):
        deleted += i2 - i1
    if tag in ("insert", "replace"):
        inserted += j2 - j1
print(deleted, inserted)
