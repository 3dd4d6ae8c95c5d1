#pragma once
// KxSheetCutOverview: the overview plan of a table of sheet cuts - a new site plan of the drawing document at a
// scale of its own that shows every cut's outline (layer "Blattschnitte") and its name (layer
// "Blattschnitt-Namen") as the table draws them, the sheet's edge half a centimetre outside the cuts' extent.
//
// The cuts come in world metres (KxPlanAreasTable::Cut); the name stands at the cut's first corner, turned with
// its bottom edge, moved by `labelOffset` metres along the edge and by labelOffset / 0.45 into the cut.

#include "geometry/KxPoint.h"
#include "geometry/KxRect.h"
#include "sheet/KxPlanAreasTable.h"

#include <QString>
#include <vector>

class KxDrawDoc;
class KxDrawSheet;
class KxLayer;
class KxLayers;

class KxSheetCutOverview
{
public:
    struct Options
    {
        QString name = QStringLiteral("Blattschnitte");
        double scaleNumber = 1000.0; ///< S, the overview is drawn at 1 : S
        double textHeightMm = 15.0;  ///< height of the names on paper
        double labelOffset = 0.0;    ///< world metres, see above
    };

    /// The smallest and largest world x and y of the cuts' corners; false without cuts.
    static bool Extent(const std::vector<KxPlanAreasTable::Cut>& cuts, KxPoint& least, KxPoint& largest);
    /// The parameters of the overview sheet (x0, y0, a, b, c, d, width, height): 100 / S on the diagonal, the
    /// origin half a centimetre on paper below and left of the extent, width and height the extent plus 1 cm.
    static void SheetParams(const KxPoint& least, const KxPoint& largest, double scaleNumber, double params[8]);
    /// Makes the overview sheet in `document` (its layer table `layers`, which gets the two layers when they are
    /// missing, both made visible); the new sheet, or null without cuts or when the sheet cannot be made.
    static KxDrawSheet* Build(KxDrawDoc& document, KxLayers* layers, const std::vector<KxPlanAreasTable::Cut>& cuts,
                              const Options& options);
    /// The layer of the name in the table, entered and made visible.
    static KxLayer* VisibleLayer(KxLayers& layers, const QString& name);

    static constexpr const char16_t* kOutlineLayer = u"Blattschnitte";
    static constexpr const char16_t* kNameLayer = u"Blattschnitt-Namen";
};
