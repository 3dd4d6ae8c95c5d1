#!/bin/sh
# Makes the raster fixtures of the image placement tests with GDAL and prints the geotransforms gdalinfo reads
# back (the expected values in KxImagePlacementTest.cpp). Run in this folder: sh make_fixtures.sh
set -e
/usr/bin/python3 - <<'PY'
import struct
w, h = 8, 4
with open("src.pgm", "wb") as f:
    f.write(b"P5\n%d %d\n255\n" % (w, h))
    f.write(bytes((x * 30 + y * 10) % 256 for y in range(h) for x in range(w)))
PY
# A PNG with its world file (ortho.pgw), 0.5 m pixels, upper-left corner 385010, 5712040.
gdal_translate -q -of PNG -co WORLDFILE=YES -a_ullr 385010 5712040 385014 5712038 src.pgm ortho.png
mv ortho.wld ortho.pgw
# A GeoTIFF carrying tie point and pixel scale tags and a projected model type (ETRS89 / UTM 33N), 0.25 m pixels,
# no world file.
gdal_translate -q -of GTiff -co TFW=NO -a_srs EPSG:25833 -a_ullr 385020.5 5712031 385022.5 5712030 src.pgm tags.tif
# A PNG whose world file is sheared (row vector not perpendicular to the column vector).
gdal_translate -q -of PNG src.pgm shear.png
printf '0.5\n0.0\n0.2\n-0.5\n385010.25\n5712039.75\n' > shear.pgw
rm -f src.pgm *.aux.xml
for f in ortho.png tags.tif shear.png; do
    printf '%s ' "$f"; gdalinfo -json "$f" | /usr/bin/python3 -c "import json,sys; print(json.load(sys.stdin)['geoTransform'])"
done
