#pragma once
// KxDtmFormDecision: the parameters of the curved terrain surface as the user sets them in the contour option sheet
// of type 0 (10680 "DGM-Glättung": the parameters page and the preview), opened with its top left corner at the
// screen position when one is given. The answer: the eight form parameters of KxContourFormParams, taken only when
// the sheet ends with OK; nobody deciding means no parameters.

#include "utilities/KxDecision.h"

#include <QPoint>
#include <array>
#include <optional>

class KxCoorBase;

class KxDtmFormDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 10680;

    KxDtmFormDecision(KxCoorBase& project, std::optional<QPoint> position)
        : KxDecision(kDialogId, QStringLiteral("DGM-Glättung")), project(project), position(position)
    {
    }

    KxCoorBase& project;
    std::optional<QPoint> position;
    /// The answer.
    std::array<double, 8> params{};
};
