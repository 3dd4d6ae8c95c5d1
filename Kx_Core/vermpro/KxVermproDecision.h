#pragma once
// KxVermproDecision: the dialog "Verm/Pro speichern" (7460) of a Verm/Pro save: the file and the position status
// written into its second head line, kept as STATUS in section "VermproFileDialog" (default "100").

#include "utilities/KxDecision.h"

#include <QString>
#include <utility>

class KxVermproDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 7460;
    static constexpr int kSettingsScope = 2;
    static QString Section() { return QStringLiteral("VermproFileDialog"); }
    static QString Key() { return QStringLiteral("STATUS"); }

    explicit KxVermproDecision(QString filePath)
        : KxDecision(kDialogId, QStringLiteral("Verm/Pro speichern")), path(std::move(filePath))
    {
    }

    QString path;
    QString status = QStringLiteral("100");
};
