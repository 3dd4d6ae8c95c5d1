#pragma once
// KxPointAreaDecision: the area in which the height points without position are placed, when hardly any points
// of the store are located (the project-area dialog, template 5410). It shows the area the located points span
// and their number; the answer is the area, which stays as it is when nobody decides.

#include "geometry/KxRect.h"
#include "utilities/KxDecision.h"

#include <cstdint>

class KxPointAreaDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 5410;

    KxPointAreaDecision(const KxRect& extent, std::int64_t located)
        : KxDecision(kDialogId, QStringLiteral("Projektgebiet")), area(extent), positioned(located)
    {
    }

    KxRect area;
    std::int64_t positioned;
};
