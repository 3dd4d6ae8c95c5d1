#pragma once
// KxZoneDecision: the zone to keep when a load brought points of several zones (the selection dialog titled by
// string 5415, rows "zone|count x"). The answer is the row chosen; -1, keep all, when nobody decides.

#include "utilities/KxDecision.h"

#include <QStringList>

class KxZoneDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 5415;

    /// onMainWindow: the dialog is parented to the application's main window.
    KxZoneDecision(QString title, QStringList zoneRows, unsigned help, bool onMainWindow)
        : KxDecision(kDialogId, std::move(title)), rows(std::move(zoneRows)), helpId(help),
          parentToMainWindow(onMainWindow)
    {
    }

    QStringList rows;
    unsigned helpId;
    bool parentToMainWindow;
    int row = -1;
};
