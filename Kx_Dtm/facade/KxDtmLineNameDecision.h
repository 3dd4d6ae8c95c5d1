#pragma once
// KxDtmLineNameDecision: the name of the polyline that a model line, ring or breakline becomes in the project
// (the suite's one-line input box, "Name der neuen Polylinie"). The answer: the name typed; empty lets the project
// take its next polyline name.

#include "utilities/KxDecision.h"

class KxDtmLineNameDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 2030;

    KxDtmLineNameDecision() : KxDecision(kDialogId, QStringLiteral("Name der neuen Polylinie")) {}

    QString name;
};
