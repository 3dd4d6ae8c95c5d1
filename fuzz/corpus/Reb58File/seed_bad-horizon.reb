58     10                   P1        P2        P3
58     x1                   P1        P2        P4
