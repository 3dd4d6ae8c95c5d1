#!/usr/bin/env python3
"""Independent reference of the point selection by properties.

Reads points.txt and terms.txt beside this script and writes expected.txt: per term the indices (storage order
from 0) of the points that pass it. The rules, written from the selection's description, not from its code:
- east and north are the "%f" texts of x and y for a valid position (validity & 3 == 3), else empty; the height
  the "%f" text of z with validity & 4, else empty; a numeric field that is empty never passes; numbers are equal
  within 1e-12; VA (validity class 7, 4, 3 or 0) allows only "=" and "#";
- texts are trimmed; an empty side never passes, except [CO] against an empty constant for a point without code;
  a double-quoted constant with * or ? is a case-sensitive pattern for "=" and "#" (any other relation fails);
  otherwise two numbers compare as numbers (within 1e-7), texts case-sensitively in single quotes and without
  case in double quotes, ordered as right-aligned fields of 100 characters;
- "&" (UND) binds tighter than "|"; "!" negates; parentheses group.
Run: python3 reference.py  (no arguments; rewrites expected.txt)
"""
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))


def load_points():
    points = []
    with open(os.path.join(HERE, "points.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            name, x, y, z, v, code, attrs = line.split(";")
            x, y, z, v = float(x), float(y), float(z), int(v)
            fields = {
                "PN": name,
                "EA": "%f" % x if v & 3 == 3 else "",
                "NO": "%f" % y if v & 3 == 3 else "",
                "HE": "%f" % z if v & 4 else "",
                "CO": code,
                "VA": str(7 if v & 7 == 7 else 4 if v & 4 else 3 if v & 3 == 3 else 0),
            }
            parts = attrs.split("|") if attrs else []
            for i in range(1, 9):
                fields["A%d" % i] = parts[i - 1].strip() if i <= len(parts) else ""
            points.append(fields)
    return points


TOKEN = re.compile(r"\s*(\[[A-Z0-9]+\]|<=|>=|=<|=>|!=|==|[=#<>]|&&|\|\||[&|!()]|UND|ODER|'[^']*'|\"[^\"]*\"|-?[0-9]+(?:[.,][0-9]+)?)")


def tokenize(term):
    tokens, pos = [], 0
    while pos < len(term):
        m = TOKEN.match(term, pos)
        if not m:
            if term[pos:].strip() == "":
                break
            raise ValueError("bad term %r at %d" % (term, pos))
        tokens.append(m.group(1))
        pos = m.end()
    return tokens


def as_number(text):
    try:
        return float(text.replace(",", "."))
    except ValueError:
        return None


def pattern_match(pattern, text):
    rx = "".join(".*" if c == "*" else "." if c == "?" else re.escape(c) for c in pattern)
    return re.fullmatch(rx, text, re.S) is not None


def compare(rel, d):
    return {"=": d == 0, "#": d != 0, "<": d < 0, ">": d > 0, "<=": d <= 0, ">=": d >= 0}[rel]


def relation(point, key, rel, const):
    rel = {"==": "=", "!=": "#", "=<": "<=", "=>": ">="}.get(rel, rel)
    value = point[key]
    quoted = const[0] in "'\""
    if key in ("EA", "NO", "HE", "VA") and not quoted:
        if value == "":
            return False
        if key == "VA" and rel not in ("=", "#"):
            return False
        a, b = float(value), as_number(const)
        d = a - b
        eq = abs(d) < 1e-12
        return {"=": eq, "#": not eq, "<": d < 0, ">": d > 0, "<=": d < 1e-12, ">=": d > -1e-12}[rel]
    text = const[1:-1] if quoted else const
    left, right = value.strip(), text.strip()
    if text == "" and key == "CO" and left == "":
        return True
    if left == "" or right == "":
        return False
    if const.startswith('"') and ("*" in text or "?" in text):
        if rel == "=":
            return pattern_match(text, left)
        if rel == "#":
            return not pattern_match(text, left)
        return False
    na, nb = as_number(left), as_number(right)
    if na is not None and nb is not None:
        d = 0 if abs(na - nb) < 1e-7 else (-1 if na < nb else 1)
        return compare(rel, d)
    if not const.startswith("'"):
        left, right = left.upper(), right.upper()
    a, b = left.rjust(100), right.rjust(100)
    return compare(rel, (a > b) - (a < b))


class Parser:
    def __init__(self, tokens, point):
        self.t, self.i, self.p = tokens, 0, point

    def peek(self):
        return self.t[self.i] if self.i < len(self.t) else None

    def take(self):
        self.i += 1
        return self.t[self.i - 1]

    def disjunction(self):
        value = self.conjunction()
        while self.peek() in ("|", "||", "ODER"):
            self.take()
            value = self.conjunction() or value
        return value

    def conjunction(self):
        value = self.unary()
        while self.peek() in ("&", "&&", "UND"):
            self.take()
            value = self.unary() and value
        return value

    def unary(self):
        if self.peek() == "!":
            self.take()
            return not self.unary()
        if self.peek() == "(":
            self.take()
            value = self.disjunction()
            assert self.take() == ")"
            return value
        field = self.take()
        rel = self.take()
        const = self.take()
        return relation(self.p, field[1:-1], rel, const)


def main():
    points = load_points()
    with open(os.path.join(HERE, "terms.txt"), encoding="utf-8") as f:
        terms = [line.rstrip("\n") for line in f if line.strip()]
    with open(os.path.join(HERE, "expected.txt"), "w", encoding="utf-8") as out:
        out.write("# written by reference.py from points.txt and terms.txt: term<TAB>indices of the passing points\n")
        for term in terms:
            tokens = tokenize(term)
            passing = [str(k) for k, p in enumerate(points) if Parser(tokens, p).disjunction()]
            out.write("%s\t%s\n" % (term, ",".join(passing)))


if __name__ == "__main__":
    main()
