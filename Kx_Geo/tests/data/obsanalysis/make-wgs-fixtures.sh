#!/bin/sh
# Writes wgs-cartesian.txt: geographic positions (longitude, latitude in degrees, ellipsoidal height in m) on GRS 80
# and their earth-centred cartesian X, Y, Z (m) from PROJ's cct. The command stands in the file's head. Run in
# this folder.
set -e
COMMAND="cct -d 5 +proj=cart +ellps=GRS80"
{
    echo "# $COMMAND"
    echo "# longitude latitude height X Y Z"
    cat <<POINTS | while read -r lon lat h; do
9.5 51.2 250
13.40495 52.52001 34.5
-73.98565 40.74844 -30
151.2093 -33.8688 58
0.0 0.0 0.0
179.9 89.5 1200
-120.0 -75.0 2500
POINTS
        xyz=$(echo "$lon $lat $h" | $COMMAND | awk '{print $1, $2, $3}')
        echo "$lon $lat $h $xyz"
    done
} > wgs-cartesian.txt
