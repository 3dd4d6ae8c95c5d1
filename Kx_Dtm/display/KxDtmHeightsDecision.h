#pragma once
// KxDtmHeightsDecision: the user's choice for heights from the terrain model: for plane points (dialog 16350) or
// the height differences of measured points to the model (dialog 16500) - which points (the scope of the dialog),
// in the visible model only, whether a list is written and (the differences only) whether a new project gets them.
// The asker fills in what the dialog opens with (KxDtmHeightsChoices). A decision that nobody takes changes nothing
// (accepted stays false).

#include "utilities/KxDecision.h"

#include <QString>

#include <cstdint>

template <unsigned DialogId> class KxDtmHeightsDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = DialogId;

    explicit KxDtmHeightsDecision(const QString& caption) : KxDecision(kDialogId, caption) {}

    // ---- What the dialog opens with ----------------------------------------------------------------------
    /// The name of the active point when the dialog may offer it; empty: the choice of the active point is
    /// disabled.
    QString activePoint;
    /// The points the last choice takes: those without height (plane points), those with height that are no
    /// model points (height differences).
    std::int64_t allCount = 0;
    /// The selected points; 0 disables the selection choices.
    std::int64_t selectedCount = 0;
    /// The selected points without height (plane points), the selected points with height that are no model
    /// points (height differences).
    std::int64_t selectedMatching = 0;
    /// The model has an outer border or holes: only then the visible-only box is offered, and checked.
    bool bordered = false;

    // ---- The answer ------------------------------------------------------------------------------------------
    /// True when the user confirmed, with the choices below.
    bool accepted = false;
    int scope = 0;
    bool visibleOnly = false;
    bool list = false;
    /// The height differences only: they go into a new project as points.
    bool newProject = false;
};

using KxDtmPlaneHeightsDecision = KxDtmHeightsDecision<16350>;
using KxDtmHeightDiffDecision = KxDtmHeightsDecision<16500>;
