#!/usr/bin/env python3
# Writes spatial.N: the plan network of ../netfile/plan.N with heights, a height control at K1 and levelled height
# differences computed exactly from the true heights below (the stored heights of the new points are 3 cm off), so
# that the adjusted heights are the true heights.
#   cd Kx_Net/tests/data/wizard && python3 make-wizard-networks.py
heights = {'K1': 100.0, 'K2': 104.2, 'N1': 101.35, 'N2': 106.02, 'N3': 103.88, 'N4': 99.47, 'N5': 108.31}
pairs = [('K1', 'N1'), ('K1', 'N4'), ('K2', 'N2'), ('K2', 'N5'), ('N1', 'N2'), ('N1', 'N3'), ('N2', 'N3'),
         ('N3', 'N4'), ('N3', 'N5')]

src = open('../netfile/plan.N', encoding='latin-1').read()
out = []
for line in src.split('\n'):
    parts = line.split()
    if len(parts) >= 5 and parts[0] in heights and parts[1] == '7' and line.rstrip().endswith('|'):
        h = heights[parts[0]] + (0.03 if parts[0].startswith('N') else 0.0)
        line = line.replace('     0.000000 |', '%13.6f |' % h)
    out.append(line)
text = '\n'.join(out).replace('Lagenetz', 'Raumnetz')
text = text.replace("              K2               2            \n",
                    "              K2               2            \n              K1               3            \n")
levelled = "L\n" + ''.join("%16s%16s%12.6f %9.7f\n" % (a, b, heights[b] - heights[a], 0.002) for a, b in pairs)
open('spatial.N', 'w', encoding='latin-1').write(text.rstrip('\n') + "\n\n" + levelled)
