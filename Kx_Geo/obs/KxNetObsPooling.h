#pragma once
// KxNetObsPooling: pools repeated observations between the same two points within one kind's block of network
// records, as the terrestrial set-up does before the adjustment.
//
// Each record that is not yet pooled gathers every later one that joins the same two points: in the same
// direction with its value as it is, in reverse direction with the value negated for height differences and
// unchanged for distances (and then the pooled record runs from the lower to the higher index). Zenith angles
// pool only in the same direction: a reverse zenith angle is near 200 minus the forward one, so averaging the two
// would give nonsense. Directions never pool, their group holds the direction set.

#include "api/KxNetObs.h"

#include <QList>

class KxNetObsPooling
{
public:
    /// The standard error below which a handed-over record's sigma is raised (m or gon).
    static constexpr double kMinSigma = 1e-7;

    /// Pools the records of `block` (all of one kind) in place: a pooled record takes the weighted mean, its
    /// effective standard error and the count as group; the records pooled into it are removed. Returns the
    /// number of records left.
    static int Pool(QList<KxNetObs>& block);
    /// Raises every sigma of the block below 1e-7 to 1e-7 and clears the working groups.
    static void Finish(QList<KxNetObs>& block);
};
