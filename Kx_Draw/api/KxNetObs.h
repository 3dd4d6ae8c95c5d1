#pragma once
// KxNetObs: one observation between two network points as the network adjustment reads it - a flat record of
// kind, working group, 1-based network indices of both points, value and standard error. The geodetic library
// fills tables of them, the network library takes them over.

#include <cstdint>

/// Observation kinds of KxNetObs::type (the network file's letters in the comments).
enum KxNetObsKind : int32_t
{
    kxNetFixed = 1,           ///< F: given coordinate component of a fixed point (m)
    kxNetSlopeDistance = 2,   ///< D: slope distance (m)
    kxNetDistance = 3,        ///< E: horizontal distance (m)
    kxNetDirection = 4,       ///< R: horizontal direction of a direction set (gon)
    kxNetBearing = 5,         ///< K: bearing (gon)
    kxNetLevelled = 6,        ///< L: levelled height difference (m)
    kxNetHeight = 7,          ///< H: trigonometric height difference (m)
    kxNetZenith = 8,          ///< V: zenith angle (gon)
    kxNetBaseline = 9,        ///< B: GNSS baseline (m)
};

struct KxNetObs
{
    int32_t type = 0;  ///< KxNetObsKind
    /// The observation group 0 to 9 in the network (a group may carry additional unknowns of its own). While the
    /// geodetic set-up pools the records it is a working field: 0 not pooled, n >= 2 the mean of n observations,
    /// -1 pooled into an earlier record, for directions the direction-set number; 0 in every record handed over.
    int32_t group = 0;
    int64_t from = 0;  ///< network index of the station point plus 1
    int64_t to = 0;    ///< network index of the target point plus 1 (for kind F the component 1 east, 2 north, 3 height)
    double value = 0;  ///< observed value (m or gon)
    double sigma = 0;  ///< its standard error (m or gon), never below 1e-7 once handed over

    bool operator==(const KxNetObs&) const = default;
};

static_assert(sizeof(KxNetObs) == 40 && alignof(KxNetObs) == 8, "KxNetObs keeps its 40-byte layout");
