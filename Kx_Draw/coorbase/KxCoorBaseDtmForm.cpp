// KxCoorBase: the parameters of the terrain model's curved surface, asked in the contour option sheet (see
// KxCoorBase.h).

#include "coorbase/KxCoorBase.h"

#include "coorbase/KxDtmFormDecision.h"

#include <algorithm>

int KxCoorBase::GetDtmFormParams(double params[8], const QPoint* position, KxFeedback& feedback)
{
    KxDtmFormDecision decision(*this, position ? std::optional<QPoint>(*position) : std::nullopt);
    if (!feedback.Decide(decision)) return 0;
    std::copy(decision.params.begin(), decision.params.end(), params);
    return 1;
}
