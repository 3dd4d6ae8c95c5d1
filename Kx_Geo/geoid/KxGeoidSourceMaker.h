#pragma once
// KxGeoidSourceMaker: opens the source of a geoid kind (1 built-in model, 2 GCG05, 3 GCG2011, 4 CHGEO04, 5 EGG97,
// 7 GCG2016) for an area and tells why it cannot. A geoid holds one maker; tests hand it one with sources of their
// own.

#include "geoid/KxGeoidSource.h"

#include <QString>
#include <memory>

class KxFeedback;
struct KxGeoidCorners;

class KxGeoidSourceMaker
{
public:
    virtual ~KxGeoidSourceMaker() = default;
    /// The opened source of the kind for the area's corners (null: no area test), grid cells scaled with the
    /// earth radius (m) of the owning system; null, with the reason in `reason`, when it cannot be opened (the
    /// readers tell their messages through the feedback, which the source keeps).
    virtual std::unique_ptr<KxGeoidSource> Open(int kind, const KxGeoidCorners* area, double earthRadius,
                                                KxFeedback& feedback, QString& reason);
};
