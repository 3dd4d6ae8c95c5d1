#!/bin/sh
# Makes the folder of the image-folder tests with GDAL: three overlapping 8 x 4 tiles of 0.5 m pixels with world
# files, a GeoTIFF with tie point and pixel scale tags, a JPEG without georeference and a text file; prints the
# upper-left corners and pixel sizes gdalinfo reads (the expected values in KxGeoImageFolderTest.cpp).
# Run in this folder: sh make_fixtures.sh
set -e
/usr/bin/python3 - <<'PY'
w, h = 8, 4
with open("src.pgm", "wb") as f:
    f.write(b"P5\n%d %d\n255\n" % (w, h))
    f.write(bytes((x * 30 + y * 10) % 256 for y in range(h) for x in range(w)))
PY
tile() {
    gdal_translate -q -of PNG -co WORLDFILE=YES -a_ullr "$2" "$3" "$4" "$5" src.pgm "$1.png"
    mv "$1.wld" "$1.pgw"
}
tile tile1 385000 5712010 385004 5712008
tile tile2 385002 5712009 385006 5712007
tile tile3 385500 5712300 385504 5712298
gdal_translate -q -of GTiff -co TFW=NO -a_srs EPSG:25833 -a_ullr 385001 5712012 385003 5712011 src.pgm PHOTO.tif
gdal_translate -q -of JPEG src.pgm photo.JPEG
rm -f photo.JPEG.aux.xml
printf 'keine Bilder hier\n' > notes.txt
rm -f src.pgm *.aux.xml
for f in tile1.png tile2.png tile3.png PHOTO.tif; do
    printf '%s ' "$f"; gdalinfo -json "$f" | /usr/bin/python3 -c "import json,sys; print(json.load(sys.stdin)['geoTransform'])"
done
rm -f *.aux.xml
