/*
 * Ties the shared rule dialog to GNSS baselines, where either the factor or the four parameters
 * can be edited.
 */
#include "rules/ui/KxStanBlDialog.h"

KxStanBlDialog::KxStanBlDialog(const std::optional<QPoint>& position, kxw::Wnd* parent, bool observed)
    : KxNetRuleDialog(kTemplateId, KxNetWeightRule::kBaselines, position, parent, observed)
{}

// Leaves out the base version, whose check box, test and combo controls this template does not
// contain.
void KxStanBlDialog::EnableControls()
{
    Enable(28221, m_rule.para == 0);
    for (int id : {28171, 28172, 28202, 28203})
        Enable(id, m_rule.para == 1);
}
