#!/usr/bin/env python3
"""Writes edit_model.json: sequences of edits of the text buffer and, after every edit, the text, the line
marks, the bookmarks and the form-feed table that the buffer's rules give, worked out here independently.

Run from this folder: python3 make_edit_model.py. The buffer's test applies the same edits, compares each
state, then undoes back to the start and redoes to the end, comparing again with the states listed here.

The rules modelled:
- the separator is the line-end type's first character (CR for CR LF); with CR as separator every LF that
  directly follows a separator CR belongs to that line end; the line count is the number of separators;
- an edit replaces (first line, first column) .. (last line, last column); a last column beyond the last
  line's length stands for its full length; the line delta is the separators brought in minus those taken out;
- marks and bookmarks follow from the last line (the last line + 1 when the first or the last column is not
  0): for a negative delta the -delta lines before it lose theirs, every one at or after it moves by the delta;
  bookmarks beyond the last line are dropped;
- the form-feed table holds the line of every form feed;
- the character limit lets in only the first new characters that fit, after the question 1909.
"""

import json

CR, LF = "\r", "\n"


def lines_of(text, eol):
    """(start, length, line-end length) of every line."""
    result = []
    start = 0
    i = 0
    n = len(text)
    while i < n:
        if text[i] == eol:
            end = i + 1
            if eol == CR:
                while end < n and text[end] == LF:
                    end += 1
            result.append((start, i - start, end - i))
            start = end
            i = end
        else:
            i += 1
    result.append((start, n - start, 0))
    return result


def line_of(lines, index):
    for k, (start, length, eol_length) in enumerate(lines):
        if index < start + length + eol_length or k == len(lines) - 1:
            return k, index - start
    raise AssertionError


def ff_table(text, eol):
    table = []
    lines = lines_of(text, eol)
    for k, (start, length, _) in enumerate(lines):
        part = text[start:start + length]
        if k == len(lines) - 1 and all(c == "\x1a" for c in part):
            continue
        table += [k] * part.count("\f")
    return table


def follow(numbers, line, delta, last_line, bookmarks):
    moved = []
    for n in numbers:
        if delta < 0 and line + delta <= n < line:
            continue
        m = n + delta if n >= line else n
        if bookmarks and m > last_line:
            continue
        moved.append(m)
    return sorted(set(moved))


def runs(text):
    """The text as [code, count] runs, so that long texts stay small in the file."""
    out = []
    for c in text:
        if out and out[-1][0] == ord(c):
            out[-1][1] += 1
        else:
            out.append([ord(c), 1])
    return out


def state(text, eol, marks, bookmarks):
    return {"text": runs(text), "marks": marks, "bookmarks": bookmarks, "ff": ff_table(text, eol)}


def run_sequence(name, eol, initial, marks, bookmarks, edits, max_chars=0):
    text = initial
    out_edits = []
    states = [state(text, eol, marks, bookmarks)]
    for start, end, new in edits:
        lines = lines_of(text, eol)
        first_line, first_col = line_of(lines, start)
        last_line, last_col = line_of(lines, end)
        ls, ll, le = lines[last_line]
        eff_end = ls + ll + le if last_col > ll else end
        asked = False
        if max_chars and len(text) - (eff_end - start) + len(new) > max_chars:
            asked = True
            new_in = new[:max(0, max_chars - (len(text) - (eff_end - start)))]
        else:
            new_in = new
        removed = text[start:eff_end]
        delta = new_in.count(eol) - removed.count(eol)
        mark_line = last_line + 1 if (first_col or last_col) else last_line
        before = text
        text = text[:start] + new_in + text[eff_end:]
        last = text.count(eol)
        if delta:
            marks = follow(marks, mark_line, delta, last, False)
            bookmarks = follow(bookmarks, mark_line, delta, last, True)
        changed = text != before
        out_edits.append({"firstLine": first_line, "firstColumn": first_col, "lastLine": last_line,
                          "lastColumn": last_col, "text": runs(new), "asks": asked,
                          "result": 1 if new_in or removed else 0, "changes": changed})
        states.append(state(text, eol, marks, bookmarks))
    return {"name": name, "eol": ord(eol), "maxChars": max_chars, "edits": out_edits, "states": states}


def hundred_lines():
    return "".join("Zeile %d\r\n" % k for k in range(100))


def main():
    full = "f" * 64000
    big = "g" * 70000
    h = hundred_lines()
    starts = [s for s, _, _ in lines_of(h, CR)]
    sequences = [
        run_sequence("typing", CR, "ab\r\ncd\r\nef", [0, 2], [1, 2],
                     [(1, 1, "x"), (2, 2, "y"), (3, 3, CR), (4, 4, LF), (5, 5, "z"), (5, 6, "")]),
        run_sequence("replacing", CR, "eins\r\nzwei\r\ndrei\r\nvier", [1, 3], [2, 3],
                     [(2, 13, "XY"), (0, 0, "\r\n\r\n"), (0, 4, "neu")]),
        run_sequence("deleting across line ends", CR, "a\r\nb\r\n\r\nc\r\nd", [1, 2, 3, 4], [1, 3, 4],
                     [(1, 6, ""), (0, 3, ""), (1, 3, "")]),
        run_sequence("removed lines take their marks", CR, h, [5, 50, 95], [50, 95],
                     [(starts[10], starts[20], ""), (starts[40], starts[46], ""), (starts[4] + 7, starts[5], "")]),
        run_sequence("LF document", LF, "a\r\nb\nc\n\fd", [1, 2], [2],
                     [(1, 2, ""), (0, 0, "\n\n"), (4, 7, "q\nr"), (7, 7, "\f\n")]),
        run_sequence("form feeds", CR, "a\fb\r\n\fc\r\nx\f", [1], [],
                     [(0, 0, "\f"), (2, 3, ""), (5, 8, "\r\n\f\f"), (3, 9, "")]),
        run_sequence("into a full block", CR, full + "\r\n" + full, [1], [1],
                     [(32000, 32000, big), (10, 10, "\r\n"), (100, 70000, ""), (64000, 64000, big + "\r\n")]),
        run_sequence("CR typed before an LF", CR, "a\nb\r\nc", [0, 1], [0, 1], [(1, 1, CR), (4, 4, "x")]),
        run_sequence("beyond the character limit", CR, "x" * 93 + "\r\n", [1], [1],
                     [(10, 10, "0123456789"), (0, 3, "\r\n\r\n\r\n"), (50, 50, "abc")], max_chars=100),
    ]
    with open("edit_model.json", "w", encoding="ascii") as out:
        json.dump(sequences, out, separators=(",", ":"))
        out.write("\n")


if __name__ == "__main__":
    main()
