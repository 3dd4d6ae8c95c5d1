58      1                   P1        P2        P5
58      1                   P2        P3        P5
58      2                   P1        P2        P6
58      1                   P3        P4        P5
58      1                   P4        P1        P5
49      1  1      P1        P5        P3
49      2  1      P2        P6
