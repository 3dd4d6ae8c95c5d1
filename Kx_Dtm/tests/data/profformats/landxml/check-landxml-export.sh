#!/bin/sh
# Checks LandXML profile exports of the suite by hand: each file must be well-formed (xmllint --noout) and carry
# the elements CrossSect, CrossSectSurf and PntList2D. Usage: sh check-landxml-export.sh export.xml ...
# To get an export: save the profiles of a project as "LandXML-Profile (*.XML)", or let the round-trip test keep
# its first export:
#   KX_LANDXML_EXPORT=/tmp/export.xml QT_QPA_PLATFORM=offscreen build-F3/Kx_Dtm_tests \
#       --gtest_filter='KxProfLandXmlWriterTest.ExportImportExport*'
#   sh check-landxml-export.sh /tmp/export.xml
status=0
for file in "$@"; do
    if ! xmllint --noout "$file"; then
        status=1
        continue
    fi
    for element in CrossSect CrossSectSurf PntList2D; do
        if ! grep -q "<$element[ >]" "$file"; then
            echo "$file: no $element" >&2
            status=1
        fi
    done
    [ $status -eq 0 ] && echo "$file: ok"
done
exit $status
