#!/bin/sh
# Writes toutm_points.txt: ETRS89 / UTM 32 points (east without the zone, north, ellipsoidal height, m) and their
# geocentric coordinates (ETRS89 = WGS 84 here) from PROJ. Run: sh toutm_points.sh > toutm_points.txt
echo "# name east north height X Y Z   (cs2cs -f %.5f EPSG:25832 EPSG:4936)"
while read name e n h; do
    printf '%s %s %s %s ' "$name" "$e" "$n" "$h"
    echo "$e $n $h" | cs2cs -f %.5f EPSG:25832 EPSG:4936 | awk '{print $1, $2, $3}'
done <<POINTS
N1 500000.000 5700000.000 100.000
N2 501200.000 5700300.000 110.000
N3 500400.000 5701500.000 95.000
N4 502000.000 5701800.000 120.000
M1 510000.000 5710000.000 200.000
M2 510500.000 5710400.000 210.000
POINTS
