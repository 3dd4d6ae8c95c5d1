#pragma once
// KxLineCodesDecision: the seven line codes used in the field (the line-code dialog, template 7055, which keeps
// them in the settings). Confirmed, `codes` holds the seven codes entered; nobody deciding leaves them unchanged.

#include "utilities/KxDecision.h"

#include <QString>
#include <vector>

class KxLineCodesDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 7055;

    explicit KxLineCodesDecision(std::vector<QString> codes)
        : KxDecision(kDialogId, QStringLiteral("Liniencodes")), codes(std::move(codes))
    {}

    std::vector<QString> codes;
};
