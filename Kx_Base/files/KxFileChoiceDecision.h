#pragma once
// KxFileChoiceDecision: the choice of another file in the questions of KxFile::Open ("Wahl der neuen Datei",
// the suite's file dialog starting at the current name). The answer: the path chosen; it stays the current
// name when nobody chooses.

#include "utilities/KxDecision.h"

class KxFileChoiceDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 1130;

    explicit KxFileChoiceDecision(QString current)
        : KxDecision(kDialogId, QStringLiteral("Wahl der neuen Datei")), path(std::move(current))
    {
    }

    QString path;
};
