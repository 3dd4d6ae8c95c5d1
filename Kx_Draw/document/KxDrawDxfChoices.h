#pragma once
// KxDrawDxfChoices: what the user chose for a DXF export of drawing sheets (the export sheet's three pages), as
// the drawing document hands it to the DXF writer. Heights and distances of the attributes are millimetres on
// the plan.

#include <QString>
#include <QStringList>
#include <vector>

struct KxDrawDxfChoices
{
    // "Allgemein"
    int layerDefMode = 0;
    int symbolDefMode = 0;
    int visibleOnly = 0;
    int zeroZ = 0;
    int splitElevations = 1;
    double lineTypeFactor = 1.0;
    /// The plan frame in the layout: 0 cm, 1 mm.
    int frameUnit = 0;
    // "Polylinien"
    int polylineMode = 1;
    int symbolGaps = 0;
    // "Blockattribute": one entry per attribute row (the object types' attribute count + 7)
    std::vector<unsigned> attributeFlags;
    QStringList attributeNames;
    QStringList layerMasks;
    double textHeight = 2.0;
    int font = 0;
    int digits = 3;
    int fixedDistance = 0;
    double distance = 0.0;
    int rotationMode = 0;
    int attributesVisible = 1;
};
