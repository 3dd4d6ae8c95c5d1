#pragma once
// KxDatumDialogDecision: the definition of a reference system in its sheet (the definition dialog of the geodetic
// library), asked by KxDatum::Query. The sheet writes into the system it is handed; confirmed means the user closed
// it with OK. Nobody deciding leaves the system as it is and counts as cancelled.

#include "utilities/KxDecision.h"

#include <QPoint>
#include <QString>

class KxDatum;

class KxDatumDialogDecision : public KxDecision
{
public:
    /// The sheet's template is the geodetic library's: no template id here.
    KxDatumDialogDecision(KxDatum& system, const QString& title, const QPoint* at, int sheetMode, unsigned pages,
                          unsigned firstPage)
        : KxDecision(0, title), datum(system), hasPosition(at != nullptr), position(at ? *at : QPoint()),
          mode(sheetMode), pageFlags(pages), initialPage(firstPage)
    {
    }

    /// The system the sheet defines (not owned).
    KxDatum& datum;
    /// The screen position of the sheet's top-left corner, when given.
    bool hasPosition;
    QPoint position;
    /// The sheet's mode, the pages it shows (bits; 8 with a valid geoid) and the page it opens on.
    int mode;
    unsigned pageFlags;
    unsigned initialPage;
};
