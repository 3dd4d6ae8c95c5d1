#pragma once
// KxStanDiDialog (dialog 28170), "Weighting of Distances": the weighting rule of horizontal and slope distances (KxNetRuleDialog).

#include "rules/ui/KxNetRuleDialog.h"

class KxStanDiDialog : public KxNetRuleDialog
{
public:
    static constexpr unsigned kTemplateId = 28170;
    KxStanDiDialog(const std::optional<QPoint>& position, kxw::Wnd* parent, bool observed);
};
