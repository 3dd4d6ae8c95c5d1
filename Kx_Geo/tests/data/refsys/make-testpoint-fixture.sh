#!/bin/sh
# The test points of the definition sheet's test page, converted from grid to longitude and latitude by PROJ
# (cs2cs), each row: kind, easting, northing as the sheet takes them, longitude, latitude in degrees, and the
# command that gave the numbers. Run from this folder: ./make-testpoint-fixture.sh > testpoints.txt
set -e
echo "# kind easting northing longitude latitude  (cs2cs $(cs2cs 2>&1 | head -1 | cut -d, -f1))"
row() {
    kind=$1 east=$2 north=$3 projEast=$4; shift 4
    cmd="cs2cs -f %.10f $* +to +proj=longlat +ellps=$ELLPS"
    set -- $(echo "$projEast $north" | $cmd)
    echo "$kind $east $north $1 $2  # echo \"$projEast $north\" | $cmd"
}
ELLPS=GRS80
row utm32 32500000 5540000 500000 +proj=utm +zone=32 +ellps=GRS80
row utm32 32691234.56 5912345.67 691234.56 +proj=utm +zone=32 +ellps=GRS80
ELLPS=bessel
row gk3 3512345.67 5541234.56 512345.67 +proj=tmerc +lon_0=9 +k=1 +x_0=500000 +ellps=bessel
row gk3 3398765.43 5287654.32 398765.43 +proj=tmerc +lon_0=9 +k=1 +x_0=500000 +ellps=bessel
