#pragma once
// KxDtmPlaneHeightsDecision: the user's choice for heights of plane points from the terrain model (dialog 16350):
// which points (KxDtmHeights::Scope), interpolation in the visible model only, and whether a list is written. A
// decision that nobody takes changes nothing (accepted stays false).

#include "utilities/KxDecision.h"

class KxDtmPlaneHeightsDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 16350;

    KxDtmPlaneHeightsDecision() : KxDecision(kDialogId, QStringLiteral("Höhen für Lagepunkte")) {}

    /// The answer: true when the user confirmed, with the choices below.
    bool accepted = false;
    int scope = 0;
    bool visibleOnly = false;
    bool list = false;
};
