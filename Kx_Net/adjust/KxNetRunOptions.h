#pragma once
// KxNetRunOptions: how one run of the network adjustment (KxNetAdjustment::Adjust) goes.

#include "adjust/KxNetDatum.h"

#include <QString>
#include <functional>

struct MATOUTPARAMS;

struct KxNetRunOptions
{
    KxNetDatumDefects defects; ///< the datum conditions to add (as confirmed by the user)
    bool pivoting = false;     ///< largest pivots and the element capacity d*U*2000 instead of d*U*500
    bool firstRun = true;
    bool check = false;          ///< check the normal equations on a later run too
    bool reportProgress = false; ///< progress texts and percentages (0 to 100) through the feedback
    /// The matrix file a first run writes (KxNetMatrixWriter) after its solution: what (null: none) and where. A
    /// failed write stops the run; a file the user declines is left out.
    const MATOUTPARAMS* matrixOutput = nullptr;
    QString matrixFile;
    /// Called by a first run once the provisional coordinates are copied, before the additional unknowns are set
    /// up (the network's reductions); 0 stops the run. Null: nothing to prepare.
    std::function<int()> prepare;
};
