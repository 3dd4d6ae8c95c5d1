#pragma once
// KxDtmHeightsChoices: what the dialogs of heights from the terrain model open with, read from the project - the
// active point they may offer, the counts behind their choices and whether the model has a border or holes.
// Points with height are those whose validity has the height bit and not the model-point bit. UI thread only.

#include "display/KxDtmHeightsDecision.h"

class KxProject;

class KxDtmHeightsChoices
{
public:
    /// The plane points: the active point, the points with a position and no height, the selected points and
    /// the selected ones without height.
    static void Fill(KxDtmPlaneHeightsDecision& decision, const KxProject& project, bool bordered);
    /// The height differences: the active point when it is a point with height, the points with position and
    /// height less the model's points (modelPoints), the selected points and the selected points with height.
    static void Fill(KxDtmHeightDiffDecision& decision, const KxProject& project, std::int64_t modelPoints,
                     bool bordered);
};
