#pragma once
// KxAccessValidDecision: the question "Wertigkeit der Koordinaten" (dialog 6810) before a write that the validity
// settings would thin out: how many points they leave out by position and by height, and whether to write them all
// the same. A count below 1 hides its check box; nobody deciding abandons the write.

#include "utilities/KxDecision.h"

class KxAccessValidDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 6810;

    KxAccessValidDecision(int positionValidity, int heightValidity, long long positionCount, long long heightCount)
        : KxDecision(kDialogId, QStringLiteral("Wertigkeit der Koordinaten")), positionValidity(positionValidity),
          heightValidity(heightValidity), positionCount(positionCount), heightCount(heightCount)
    {}

    int positionValidity;
    int heightValidity;
    long long positionCount;
    long long heightCount;
    /// The answers: write the points left out by position, by height.
    bool alsoPosition = false;
    bool alsoHeight = false;
};
