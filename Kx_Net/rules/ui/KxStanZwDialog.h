#pragma once
// KxStanZwDialog (dialog 28210), "Weighting of Zenith Angles": the weighting rule of zenith angles; the angle accuracy in the current angle unit (KxNetRuleDialog).

#include "rules/ui/KxNetRuleDialog.h"

class KxStanZwDialog : public KxNetRuleDialog
{
public:
    static constexpr unsigned kTemplateId = 28210;
    KxStanZwDialog(const std::optional<QPoint>& position, kxw::Wnd* parent, bool observed);

    bool OnInitDialog() override;
};
