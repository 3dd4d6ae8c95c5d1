#pragma once
// KxEqualPosDecision: the parameters of the search for points at equal positions ("Lagegleiche Punkte", dialog
// 5400): the plan tolerance (m), a height tolerance (m, -1: heights not compared), only the selected points, only
// points of the same object type. Nobody deciding means no search.

#include "utilities/KxDecision.h"

class KxPointArray;

class KxEqualPosDecision : public KxDecision
{
public:
    /// points: the project's store, whose selected points the dialog offers as the scope (not owned, may be null).
    explicit KxEqualPosDecision(KxPointArray* points)
        : KxDecision(5400, QStringLiteral("Lagegleiche Punkte")), store(points)
    {
    }

    KxPointArray* const store;
    double hzTolerance = 0.05;
    double vtTolerance = -1.0;
    int selectedOnly = 0;
    int sameTypeOnly = 0;
};
