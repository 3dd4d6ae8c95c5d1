#!/bin/sh
# Writes rovers.txt: geocentric ETRS89 positions (EPSG:4936, m) of a reference station S and of rovers R1 to R3
# turned into ETRS89 / UTM 32 (EPSG:25832) east, north and ellipsoidal height by PROJ. The drawing tests take
# the baselines as differences of the geocentric positions and expect the plan positions of this list (the
# project's east carries 32 000 000 m of zone).
# Run: sh rovers.sh > rovers.txt
echo "# name X Y Z east north height   (cs2cs -f %.4f EPSG:4936 EPSG:25832)"
while read name x y z; do
    printf '%s %s %s %s ' "$name" "$x" "$y" "$z"
    echo "$x $y $z" | cs2cs -f %.4f EPSG:4936 EPSG:25832 | awk '{print $1, $2, $3}'
done <<POINTS
S 3933923.1711 623072.2197 4965057.7664
R1 3932614.3122 625240.8291 4965843.0498
R2 3934204.9077 627269.9251 4964304.8839
R3 3929950.5743 631569.6096 4967100.6537
POINTS
