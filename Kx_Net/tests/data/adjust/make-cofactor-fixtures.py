#!/usr/bin/python3
# Writes cofactors-<name>.txt for the networks levelling.txt, plan.txt, spatial.txt, free.txt and
# free-datum-pair.txt: numpy adjusts each again as make-network-fixtures.py does (two Gauss-Newton steps) and writes
# the whole cofactor matrix Q of the second step, "q k m value" for the unknowns k <= m (from 1): the inverse of N,
# for the free network its pseudo-inverse numpy.linalg.pinv(N), for the network with chosen datum points the block
# of the unknowns in the inverse of the bordered system [N G'; G 0].
# Run in this folder: /usr/bin/python3 make-cofactor-fixtures.py
import importlib.util

spec = importlib.util.spec_from_file_location("netfixtures", "make-network-fixtures.py")
fx = importlib.util.module_from_spec(spec)
spec.loader.exec_module(fx)


def read(name):
    net, sigma0 = fx.read_network(name)
    for line in open(name):
        p = line.split()
        if p and p[0] == "datum":
            net.datum = [int(v) for v in p[1:]]
    net.adjust(sigma0)
    return net


for name in ("levelling", "plan", "spatial", "free", "free-datum-pair"):
    net = read(name + ".txt")
    with open("cofactors-%s.txt" % name, "w") as out:
        out.write("# written by make-cofactor-fixtures.py: /usr/bin/python3 make-cofactor-fixtures.py\n")
        out.write("u %d\n" % net.u)
        for k in range(net.u):
            for m in range(k, net.u):
                out.write("q %d %d %.17g\n" % (k + 1, m + 1, net.Q[k, m]))
