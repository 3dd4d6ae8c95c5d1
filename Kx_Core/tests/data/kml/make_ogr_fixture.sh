#!/bin/sh
# Writes ogr-points.kml, the KML that GDAL's KML driver makes from ogr-points.csv (points from the X and Y
# columns, the Name and Description fields as the placemarks' name and description).
cd "$(dirname "$0")" && rm -f ogr-points.kml &&
    ogr2ogr -f KML ogr-points.kml ogr-points.csv -oo X_POSSIBLE_NAMES=X -oo Y_POSSIBLE_NAMES=Y \
        -oo KEEP_GEOM_COLUMNS=NO -dsco NameField=Name -dsco DescriptionField=Description
