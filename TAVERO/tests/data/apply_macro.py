# A model of the editor's plain macro steps for the command-line batch run: reads the text (lines ended by CR LF) and
# the ".CER" file, applies the steps line start (13), line end (12), line down (11), line up (17) and character (20)
# to a caret that starts at the top, and writes the result; a move that is impossible ends the run and prints
# "failed" (nothing is written then).
import sys

text_path, macro_path, out_path = sys.argv[1:4]
with open(text_path, "rb") as f:
    lines = f.read().decode("latin-1").split("\r\n")
with open(macro_path, "rb") as f:
    raw = f.read().decode("utf-8-sig").split("\r\n")
steps = []
seen_version = False
for row in raw:
    if not row or row.startswith("!"):
        continue
    if not seen_version:
        seen_version = row.startswith("VER1.0")
        continue
    code, value = row.split("\x03")[0].rsplit("+", 1)
    steps.append((int(code) & 0xFF, int(value) & 0xFFFF))

line, column = 0, 0
for code, value in steps:
    if code == 13:
        column = 0
    elif code == 12:
        column = len(lines[line])
    elif code in (11, 17):
        target = line + (1 if code == 11 else -1)
        if target < 0 or target >= len(lines):
            print("failed")
            sys.exit(0)
        line, column = target, min(column, len(lines[target]))
    elif code == 20:
        lines[line] = lines[line][:column] + chr(value) + lines[line][column:]
        column += 1
with open(out_path, "wb") as f:
    f.write("\r\n".join(lines).encode("latin-1"))
print("written")
