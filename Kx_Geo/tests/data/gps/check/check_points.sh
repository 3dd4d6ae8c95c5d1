#!/bin/sh
# Writes check_points.txt: ETRS89 / UTM 32 points (east without the zone, north, ellipsoidal height, m) and their
# geocentric coordinates (ETRS89 = WGS 84 here) from PROJ. Run: sh check_points.sh > check_points.txt
echo "# name east north height X Y Z   (cs2cs -f %.5f EPSG:25832 EPSG:4936)"
while read name e n h; do
    printf '%s %s %s %s ' "$name" "$e" "$n" "$h"
    echo "$e $n $h" | cs2cs -f %.5f EPSG:25832 EPSG:4936 | awk '{print $1, $2, $3}'
done <<POINTS
P1 500000.000 5700000.000 100.000
P2 501200.000 5700300.000 110.000
P3 500400.000 5701500.000 95.000
P4 502000.000 5701800.000 120.000
POINTS
