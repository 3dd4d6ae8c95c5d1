/*
 * Edits the rule of other height differences in one of two forms, with the fields of both in the
 * window and one set visible. m_rule.trig is the switch: the combo sets it and ShowForm follows
 * it. The base class also reaches ShowForm through EnableControls, at the start and after each
 * click.
 */
#include "rules/ui/KxStanHoDialog.h"

#include "platform/KxCtrl.h"
#include "platform/KxMessages.h"
#include "rules/KxNetRuleTexts.h"
#include "utilities/KxStrings.h"

namespace kxstanhodialog
{
// Label ids stand before their fields, so that 28207 and 28172, for example, appear and vanish
// together.
const int kGeneral[] = {28171, 28207, 28172, 28208, 28202, 28209, 28203};
const int kTrigonometric[] = {28204, 28211, 28205, 28212, 28206};
} // namespace kxstanhodialog

KXW_MAP(KxStanHoDialog, KxNetRuleDialog)
    .onControl(kxm::CBN_SELCHANGE, KxNetRuleDialog::kFormCombo, &KxStanHoDialog::OnSelectForm);

KxStanHoDialog::KxStanHoDialog(const std::optional<QPoint>& position, kxw::Wnd* parent, int captionIndex,
                               bool observed)
    : KxNetRuleDialog(kTemplateId, KxNetWeightRule::kOtherHeights, position, parent, observed),
      m_captionIndex(captionIndex)
{}

bool KxStanHoDialog::OnInitDialog()
{
    KxNetRuleDialog::OnInitDialog();
    SetWindowText(StrPart(kxnetrules::Text(28203), m_captionIndex, u'|'));
    SetDlgItemText(28211, kxnetrules::Text(KxNetWeightRule::AngleUnit() == 2 ? 28213 : 28214));
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kFormCombo)) {
        const QString entries = kxnetrules::Text(28202);
        combo->AddString(StrPart(entries, 0, u'|'));
        combo->AddString(StrPart(entries, 1, u'|'));
        // The entry order matters: index 0 is the general form, and OnSelectForm stores the index
        // directly as trig.
        combo->SetCurSel(m_rule.trig != 0 ? 1 : 0);
    }
    ShowForm();
    return true;
}

void KxStanHoDialog::EnableControls()
{
    KxNetRuleDialog::EnableControls();
    ShowForm();
}

void KxStanHoDialog::ShowForm()
{
    const bool general = m_rule.trig == 0;
    for (int id : kxstanhodialog::kGeneral)
        Show(id, general);
    for (int id : kxstanhodialog::kTrigonometric)
        Show(id, !general);
}

void KxStanHoDialog::OnSelectForm()
{
    // Takes the typed values under the old form before trig changes.
    const int selection = TakeSelection(kFormCombo);
    if (selection < 0) return;
    m_rule.trig = selection;
    ShowForm();
    OnChangeValue();
}
