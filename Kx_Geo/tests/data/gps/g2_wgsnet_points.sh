#!/bin/sh
# Writes g2_wgsnet_points.txt: ETRS89 / UTM 32 points (east without the zone, north, ellipsoidal height, m) turned
# geocentric (ETRS89 = WGS 84 here) by PROJ. The test adds 32 000 000 m of zone to the east as the project holds it.
# Run: sh g2_wgsnet_points.sh > g2_wgsnet_points.txt
echo "# name east north height X Y Z   (cs2cs -f %.5f EPSG:25832 EPSG:4936)"
while read name e n h; do
    printf '%s %s %s %s ' "$name" "$e" "$n" "$h"
    echo "$e $n $h" | cs2cs -f %.5f EPSG:25832 EPSG:4936 | awk '{print $1, $2, $3}'
done <<POINTS
A 500000.000 5700000.000 100.000
B 502345.678 5701234.567 120.500
C 504100.250 5698800.125 95.250
D 506750.000 5700950.000 140.000
E 509010.500 5703300.750 88.125
F 530000.000 5720000.000 60.000
G 531500.000 5721800.000 75.500
H 528700.000 5722100.000 66.000
POINTS
