#pragma once
// KxDesyDecision: the dialog "DESY-Daten -> B-Format" (6120) of a DESY file: the height taken (0 the maximum, 1 the
// spot height, 2 the minimum; HEIGHT in section "SonarDialog"), the date of the start record and the first DESY
// line converted.

#include "sonar/KxSonarSettings.h"
#include "utilities/KxDecision.h"

#include <QDate>
#include <utility>

class KxDesyDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 6120;

    explicit KxDesyDecision(QString desyPath)
        : KxDecision(kDialogId, QStringLiteral("DESY-Daten -> B-Format")), path(std::move(desyPath))
    {
    }

    QString path;
    int height = 1;
    QDate date;
    std::int64_t firstLine = 1;
    /// The B file a dialog converted on its OK; empty: the file converts after the answer.
    QString converted;
};
