#pragma once
// KxDtmPoint: a vertex of a ring or a forced line, given either by the point number of a terrain-model
// point (1 or more) or by a free plan position (index 0). A negative index marks an unusable vertex.

#include "geometry/KxPoint.h"

#include <cstdint>

class KxDtmCore;

class KxDtmPoint
{
public:
    /// A free position (index 0).
    explicit KxDtmPoint(const KxPoint& position) : index(0), position(position) {}
    /// A point number; the position stays unset.
    explicit KxDtmPoint(std::int64_t index) : index(index) {}
    KxDtmPoint(std::int64_t index, const KxPoint& position) : index(index), position(position) {}
    KxDtmPoint(const KxDtmPoint&) = default;
    KxDtmPoint(KxDtmPoint&&) = default;
    KxDtmPoint& operator=(const KxDtmPoint&) = default;
    KxDtmPoint& operator=(KxDtmPoint&&) = default;
    /// Takes the position and becomes a free position.
    KxDtmPoint& operator=(const KxPoint& other);

    /// Same point number (index 1 or more), or both free at equal positions; a negative index never equals.
    int operator==(const KxDtmPoint& other) const;
    int operator!=(const KxDtmPoint& other) const { return !(*this == other); }

    /// The free position, or the plan position of the model point (metres).
    KxPoint GetPoint(const KxDtmCore* model) const;
    /// Writes the position; 0 and nothing written when it is not set.
    int GetPoint(const KxDtmCore* model, double* x, double* y) const;

    std::int64_t index = 0;
    KxPoint position;
};
