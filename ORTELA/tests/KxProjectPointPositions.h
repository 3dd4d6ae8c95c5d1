#pragma once
// The positions (east, north, height) of a project's points in store order, for comparing a project before and
// after a change.

#include "coorbase/KxCoorBase.h"
#include "points/KxPointArray.h"

#include <array>
#include <vector>

namespace ortelatest
{
inline std::vector<std::array<double, 3>> PointPositions(KxCoorBase& base)
{
    std::vector<std::array<double, 3>> points;
    for (std::int64_t i = 0; i < base.GetPointArray()->GetCount(); ++i) {
        char16_t name[KxPointArray::kNameLength + 1] = {};
        std::array<double, 3> p{};
        base.GetPoint(i, name, &p[0], &p[1], &p[2], nullptr);
        points.push_back(p);
    }
    return points;
}
} // namespace ortelatest
