#pragma once
// KxAxisReferenceDecision: the alignment along which a gradient file is stationed (16040 "Stationierungsachse
// wählen"): one row "name|description" per alignment of the project. The answer: the chosen row, -1 (also when
// nobody decides) for the file's stations as they are.

#include "utilities/KxDecision.h"

#include <QStringList>

class KxAxisReferenceDecision : public KxDecision
{
public:
    static constexpr unsigned kTitleId = 16040;

    explicit KxAxisReferenceDecision(QStringList rowTexts)
        : KxDecision(kTitleId, QString::fromUtf8("Stationierungsachse wählen")), rows(std::move(rowTexts))
    {}

    QStringList rows;
    long long row = -1;
};
