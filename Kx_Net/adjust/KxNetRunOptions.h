#pragma once
// KxNetRunOptions: how one run of the network adjustment (KxNetAdjustment::Adjust) goes.

#include "adjust/KxNetDatum.h"

struct KxNetRunOptions
{
    KxNetDatumDefects defects; ///< the datum conditions to add (as confirmed by the user)
    bool pivoting = false;     ///< largest pivots and the element capacity d*U*2000 instead of d*U*500
    bool firstRun = true;
    bool check = false;          ///< check the normal equations on a later run too
    bool reportProgress = false; ///< progress texts and percentages (0 to 100) through the feedback
};
