#pragma once
// KxDtmHeightsDecision: the user's choice for heights from the terrain model: for plane points (dialog 16350) or
// the height differences of measured points to the model (dialog 16500) - which points (the scope of the dialog),
// in the visible model only, whether a list is written and (the differences only) whether a new project gets them. A decision that nobody takes changes nothing (accepted
// stays false).

#include "utilities/KxDecision.h"

template <unsigned DialogId> class KxDtmHeightsDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = DialogId;

    explicit KxDtmHeightsDecision(const QString& caption) : KxDecision(kDialogId, caption) {}

    /// The answer: true when the user confirmed, with the choices below.
    bool accepted = false;
    int scope = 0;
    bool visibleOnly = false;
    bool list = false;
    /// The height differences only: they go into a new project as points.
    bool newProject = false;
};

using KxDtmPlaneHeightsDecision = KxDtmHeightsDecision<16350>;
using KxDtmHeightDiffDecision = KxDtmHeightsDecision<16500>;
