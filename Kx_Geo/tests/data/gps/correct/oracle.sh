#!/bin/sh
# Expected values of the baseline corrections: the station S and the rover R in ETRS89 / UTM 32 (easting without
# the zone prefix), ellipsoidal heights. For each shift (east, north, height in the map system) the rover end is
# moved in UTM and turned geocentric by PROJ cct; its local east, north, up at S come from GeographicLib CartConvert.
#   sh oracle.sh > oracle.txt
UTM2CART="+proj=pipeline +step +inv +proj=utm +zone=32 +ellps=GRS80 +step +proj=cart +ellps=GRS80"
UTM2GEO="+proj=pipeline +step +inv +proj=utm +zone=32 +ellps=GRS80 +step +proj=unitconvert +xy_out=deg"
S="512345.678 5712100.000 150.000"
R="513158.023 5712734.567 162.345"
echo "# station geocentric X Y Z"
echo "$S" | cct -d 6 $UTM2CART
echo "# station latitude longitude height"
SGEO=$(echo "$S" | cct -d 10 $UTM2GEO)
echo "$SGEO"
set -- $SGEO
LON0=$1; LAT0=$2; H0=$3
for shift in "0 0 0" "0 0 0.1" "0 0 -0.1" "0.08 -0.06 0.08"; do
  set -- $shift
  P=$(echo "$R" | awk -v de=$1 -v dn=$2 -v dh=$3 '{printf "%.4f %.4f %.4f\n", $1+de, $2+dn, $3+dh}')
  echo "# rover shifted by $shift: geocentric X Y Z"
  echo "$P" | cct -d 6 $UTM2CART
  echo "# local east north up at the station (CartConvert -l)"
  echo "$P" | cct -d 10 $UTM2GEO | awk '{print $2, $1, $3}' | CartConvert -l $LAT0 $LON0 $H0 -p 6
done
