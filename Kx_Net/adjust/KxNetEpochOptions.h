#pragma once
// KxNetEpochOptions: how the epoch adjustment of the deformation analysis (KxNetAdjustment::AdjustWhole) reports its
// progress and what it prepares.

#include <functional>

struct KxNetEpochOptions
{
    bool reportProgress = false; ///< progress texts and percentages through the feedback
    double progressStart = 0;    ///< percent
    double progressRange = 100;  ///< percent
    /// Called once the provisional coordinates are copied, before the additional unknowns are set up (the network's
    /// reductions); 0 stops. Null: nothing to prepare.
    std::function<int()> prepare;
};
