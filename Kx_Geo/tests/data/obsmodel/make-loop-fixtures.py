#!/usr/bin/python3
# Writes loops.txt: random simple graphs with networkx.cycle_basis (python3-networkx).
# Run in this folder: /usr/bin/python3 make-loop-fixtures.py
# Per graph one line: G nodeCount | from to (per edge) | components | basis cycles, ';' between cycles, each the
# edge indices (0-based, input order) of one networkx cycle.
import random

import networkx as nx

random.seed(6302)
with open("loops.txt", "w") as out:
    out.write("# networkx %s cycle_basis; E - V + C = number of independent loops\n" % nx.__version__)
    for nodes, edges in ((6, 8), (12, 20), (25, 40), (40, 45), (60, 150), (30, 29)):
        g = nx.Graph()
        order = []
        while len(order) < edges:
            a, b = random.sample(range(nodes), 2)
            if not g.has_edge(a, b):
                g.add_edge(a, b)
                order.append((a, b))
        index = {frozenset(e): i for i, e in enumerate(order)}
        cycles = []
        for c in nx.cycle_basis(g):
            cycles.append(" ".join(str(index[frozenset((c[k], c[(k + 1) % len(c)]))]) for k in range(len(c))))
        out.write("G %d | %s | %d | %s\n" % (nodes, " ".join("%d %d" % e for e in order),
                                             nx.number_connected_components(g), ";".join(cycles)))
