#pragma once
// KxDtmSimple: the triangulation of one area rather than a terrain model, over the terrain-model
// points of a point store that the caller fills (interpolation of transformation residuals, filling
// of enclosed areas, splitting of hatched areas). The store is not owned.

#include "dtm/KxDtmCore.h"

#include <cstdint>

class KxDtmSimple : public KxDtmCore
{
public:
    explicit KxDtmSimple(KxPointArray* store);
    ~KxDtmSimple() override;

    /// 1 when the polygon through the store points of the given real indices crosses itself;
    /// neighbouring segments and the closing point of a closed polygon do not count.
    int IsPolySelfIntersecting(const std::int64_t* indices, std::int64_t count) const;
};
