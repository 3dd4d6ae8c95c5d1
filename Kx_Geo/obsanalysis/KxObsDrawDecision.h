#pragma once
// KxObsDrawDecision: which kinds of observation go into a drawing sheet, asked in the dialog "Messwerte"
// (obsmodel/ui/KxDrawObsDialog, which also keeps the layers and sizes of the sheet drawing in the settings section
// "DrawObs"). A decision that nobody takes leaves the kinds as they were (accepted stays false).

#include "obsanalysis/KxObsViewOptions.h"
#include "utilities/KxDecision.h"

#include <QPoint>

class KxObsDrawDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 21090;

    /// at: the screen position of the dialog's top left corner; show: the sheet kinds 1 to 5 offered;
    /// showObs: the as-observed switch (shown, not changed).
    KxObsDrawDecision(QPoint at, const KxObsViewOptions::Flags& show, int showObs)
        : KxDecision(kDialogId, QStringLiteral("Messwerte")), at(at), show(show), showObs(showObs)
    {}

    const QPoint at;
    /// The sheet kinds: offered, and the answer when accepted.
    KxObsViewOptions::Flags show;
    const int showObs;
    bool accepted = false;
};
