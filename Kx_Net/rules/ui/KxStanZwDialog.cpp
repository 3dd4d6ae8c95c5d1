/*
 * Runs the shared rule dialog for the zenith rule and, after the base set-up, labels field 28181
 * by the current angle unit.
 */
#include "rules/ui/KxStanZwDialog.h"

#include "rules/KxNetRuleTexts.h"

KxStanZwDialog::KxStanZwDialog(const std::optional<QPoint>& position, kxw::Wnd* parent, bool observed)
    : KxNetRuleDialog(kTemplateId, KxNetWeightRule::kZenith, position, parent, observed)
{}

bool KxStanZwDialog::OnInitDialog()
{
    KxNetRuleDialog::OnInitDialog();
    SetDlgItemText(28181, kxnetrules::Text(KxNetWeightRule::AngleUnit() == 2 ? 28213 : 28214));
    return true;
}
