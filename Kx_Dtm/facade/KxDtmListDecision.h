#pragma once
// KxDtmListDecision: what the list of the terrain model holds (dialog 16220 "DGM listen"): its points (in the order
// chosen), its lines and its triangles. A decision that nobody takes lists nothing (accepted stays false).

#include "facade/KxDtmModelList.h"
#include "utilities/KxDecision.h"

class KxDtmListDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 16220;

    KxDtmListDecision() : KxDecision(kDialogId, QStringLiteral("DGM listen")) {}

    /// The answer: true when the user confirmed, with the sections and order chosen.
    bool accepted = false;
    KxDtmModelList::Options options;
};
