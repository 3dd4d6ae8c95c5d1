#pragma once
// KxEqualPosDecision: the parameters of the search for points at equal positions ("Lagegleiche Punkte", dialog
// 5400): the plan tolerance (m), a height tolerance (m, -1: heights not compared), only the selected points, only
// points of the same object type. Nobody deciding means no search.

#include "utilities/KxDecision.h"

#include <cstdint>

class KxEqualPosDecision : public KxDecision
{
public:
    /// selectedCount: the project's selected points, which the dialog offers as the scope.
    explicit KxEqualPosDecision(std::int64_t selectedCount)
        : KxDecision(5400, QStringLiteral("Lagegleiche Punkte")), selected(selectedCount)
    {
    }

    const std::int64_t selected;
    double hzTolerance = 0.05;
    double vtTolerance = -1.0;
    int selectedOnly = 0;
    int sameTypeOnly = 0;
};
