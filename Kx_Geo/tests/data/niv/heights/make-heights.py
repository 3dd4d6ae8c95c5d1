#!/usr/bin/python3
"""Writes the levelling network of the height tests (net.z) and computes its heights with numpy from the records
of the file alone.

Layout of a reading line as in ../eval/make-eval.py. The network, read with lines as long as possible (a line
record 15 with a new name starts a new line):
  L1  A -> N1 -> B   A and B known in the project (100.000, 101.020): the misclosure is distributed in
                     proportion to the levelled distance; side shots S1 (first section), P1 and P2 (second)
  L2  B -> C         only B known: C carried forward; side shot S1 again
  L3  C -> E         E known (101.820); C known once L2 is computed: closed in a later round, misclosure 0.2 m
  L4  G -> N1 -> H   no end known: tied to N1 computed by L1

Rules: a line with both ends known gets k = w / D per metre of levelled distance (w = end - start - sum of its
rises, D its distance sum); a point's height is the start height plus the readings' rise up to it plus k times the
distance sum up to it (from the first back sight on; a side shot adds no distance). A line with one end known
carries that height on; one with none takes its start height from the mean of (computed height - rise up to it)
over its section ends computed elsewhere. Rounds: lines with two known ends (again while one is computed), then
the first line with one known end, then the lines with none.

A second network (passes.z) takes two passes of the first round: M2 W -> X -> V (W 50.000 and V 50.300 known)
gives X, on which M1 X -> Y (Y 50.500 known) hangs; M1 comes first in name order and is closed in the second pass.

Run: /usr/bin/python3 make-heights.py   (writes net.z and passes.z and prints the expected values)
"""
import numpy as np


def right(text, width):
    return text.rjust(width)[-width:]


def context(line, code, codefield, name):
    stripped = right(codefield, 7).lstrip(" ")
    return f"{line:4d} {code:02d} {'0' * (7 - len(stripped)) + stripped} {right(name, 16)}"


def reading(line, code, name, distance, value):
    return (f"{line:4d} {code:02d} 0000000 {right(name, 16)} {right(f'{distance:.4f}', 11)} "
            f"{right(f'{value:.5f}', 11)} {right('0.0000', 11)}  |")


records = [
    ("15", "L1"),
    (25, "A", 100, 1.6), (26, "0", 100, 1.3), (25, "0", 100, 1.5), (27, "S1", 10, 1.0), (26, "N1", 100, 1.4),
    (25, "N1", 150, 1.7), (27, "P1", 20, 1.1), (27, "P2", 20, 1.2), (26, "0", 150, 1.5), (25, "0", 150, 1.8),
    (26, "B", 150, 1.4),
    ("15", "L2"),
    (25, "B", 50, 1.2), (27, "S1", 30, 1.4135), (26, "C", 50, 1.0),
    ("15", "L3"),
    (25, "C", 100, 1.5), (27, "Q", 10, 1.0), (26, "E", 100, 1.1),
    ("15", "L4"),
    (25, "G", 40, 1.3), (26, "N1", 40, 1.1), (25, "N1", 40, 1.25), (26, "H", 40, 1.05),
]
lines = [context(1, 4, "XY", "Netz")]
for n, r in enumerate(records, start=2):
    lines.append(context(n, 15, "4711", r[1]) if r[0] == "15" else reading(n, *r))


def write(name, lines):
    with open(name, "w", newline="") as f:
        for text in lines:
            f.write(text.rstrip(" ") + "\r\n")


write("net.z", lines)
passes = [
    ("15", "M1"), (25, "X", 60, 1.4), (26, "Y", 60, 1.2),
    ("15", "M2"), (25, "W", 80, 1.5), (26, "X", 80, 1.3), (25, "X", 70, 1.6), (26, "V", 70, 1.49),
]
write("passes.z", [context(1, 4, "XY", "Netz")] +
      [context(n, 15, "4711", r[1]) if r[0] == "15" else reading(n, *r) for n, r in enumerate(passes, start=2)])

# ---- reading a network back by its columns and solving it --------------------------------------------------

def solve(file, project):
    """The heights of the network in `file` with the known heights of `project`, printed."""

    network = []  # lines: lists of sections: lists of (kind, name, distance, reading)
    with open(file, newline="") as f:
        for text in f.read().split("\r\n"):
            if len(text) < 20:
                continue
            code = int(text[5:7])
            if code == 15:
                network.append([])
            elif code >= 25:
                sight = (code, text[16:32].strip(), float(text[33:44]), float(text[45:56]))
                if code == 25 and sight[1] != "0":
                    network[-1].append([])
                network[-1][-1].append(sight)

    computed = []  # (name, height) in the order the sections give them


    def rise(section):
        return sum(r for k, _, _, r in section if k == 25) - sum(r for k, _, _, r in section if k == 26)


    def dist(section):
        return sum(d if d >= 0.001 else 20.0 for k, _, d, _ in section if k in (25, 26))


    def known(name):
        if name in project:
            return project[name]
        found = [h for n, h in computed if n == name]
        return found[-1] if found else None


    def set_heights(section, start, k):
        back = fore = g = 0.0
        for kind, name, d, r in section:
            if kind == 25:
                if name != "0":
                    computed.append((name, start + back - fore + k * g))
                back, g = back + r, g + d
            elif kind == 26:
                fore, g = fore + r, g + d
                if name != "0":
                    computed.append((name, start + back - fore + k * g))
            elif name != "0":
                computed.append((name, start + back - fore - r + k * g))


    def compute_line(line, hs, he):
        dh = sum(rise(s) for s in line)
        if hs is None:
            hs = he - dh
        if he is None:
            he = hs + dh
        w = he - hs - dh
        k = w / sum(dist(s) for s in line)
        a, c0 = hs, 0.0
        for s in line:
            set_heights(s, a + k * c0, k)
            a, c0 = a + rise(s), c0 + dist(s)
        return w


    names = [f"line {i + 1}" for i in range(len(network))]
    marked = set(range(len(network)))
    misclosures = {}
    while True:
        again = True
        while again:
            again = False
            for i in sorted(marked):
                hs, he = known(network[i][0][0][1]), known(network[i][-1][-1][1])
                if hs is not None and he is not None:
                    misclosures[names[i]] = compute_line(network[i], hs, he)
                    marked.discard(i)
                    again = True
        one = [i for i in sorted(marked)
               if (known(network[i][0][0][1]) is None) != (known(network[i][-1][-1][1]) is None)]
        if one:
            misclosures[names[one[0]]] = compute_line(network[one[0]], known(network[one[0]][0][0][1]),
                                                      known(network[one[0]][-1][-1][1]))
            marked.discard(one[0])
            continue
        tied = False
        for i in sorted(marked):
            sums = np.cumsum([rise(s) for s in network[i]])
            estimates = [known(s[-1][1]) - S for s, S in zip(network[i], sums) if known(s[-1][1]) is not None]
            if estimates:
                start = np.mean(estimates)
                before = 0.0
                for s in network[i]:
                    set_heights(s, start + before, 0.0)
                    before += rise(s)
                marked.discard(i)
                tied = True
        if not tied:
            break

    for line, w in misclosures.items():
        print(f"{line}: misclosure {w:.7f}")
    groups = {}
    for name, h in computed:
        groups.setdefault(name, []).append(h)
    for name in sorted(groups):
        h = np.array(groups[name])
        text = f"{name}: " + " ".join(f"{v:.7f}" for v in h)
        if len(h) > 1:
            text += f"  MEAN {h.mean():.8f} SIGMA {np.sqrt(((h - h.mean()) ** 2).sum() / (len(h) - 1) / len(h)):.8f}"
        print(text)


print("net.z")
solve("net.z", {"A": 100.000, "B": 101.020, "E": 101.820})
print("passes.z")
solve("passes.z", {"W": 50.000, "V": 50.300, "Y": 50.500})
