#pragma once
// KxStanHoDialog (dialog 28200), "Weighting of Height Differences": the weighting rule of other height differences
// in the general form (constant, per square root of km, per km, per km squared) or the trigonometric form (constant,
// angle accuracy, refraction; combo 28201, TRIG), KxNetRuleDialog. captionIndex 1 gives the caption "... (other)".

#include "rules/ui/KxNetRuleDialog.h"

class KxStanHoDialog : public KxNetRuleDialog
{
public:
    static constexpr unsigned kTemplateId = 28200;
    KxStanHoDialog(const std::optional<QPoint>& position, kxw::Wnd* parent, int captionIndex, bool observed);

    bool OnInitDialog() override;
    void OnSelectForm();

    KXW_DECLARE_MAP();

protected:
    void EnableControls() override;

private:
    void ShowForm();

    int m_captionIndex;
};
