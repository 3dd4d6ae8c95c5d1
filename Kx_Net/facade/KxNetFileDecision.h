#pragma once
// KxNetFileDecision: the choice of the ".N" file that the user's own load or save of a network reads or writes
// (the suite's file dialog, "Load Network" / "Save Network", filter "Standard format (*.N)", starting at the
// network's file name). The answer: the path; it stays as proposed when nobody decides.

#include "utilities/KxDecision.h"

#include <QString>

class KxNetFileDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 1130;

    KxNetFileDecision(bool saving, QString proposed)
        : KxDecision(kDialogId, saving ? QStringLiteral("Netz speichern") : QStringLiteral("Netz laden")), save(saving),
          helpId(saving ? 27510u : 27500u), path(std::move(proposed))
    {
    }

    const bool save;
    const unsigned helpId;
    const QString filter = QStringLiteral("Standardformat (*.N)|*.N||");
    QString path;
};
