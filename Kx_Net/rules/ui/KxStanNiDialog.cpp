/*
 * Edits the rule of levelled height differences, based on either distance or number of set-ups.
 * m_rule.setup holds the basis, 0 for distance; it decides which fields are visible and which test
 * field supplies the length. The combo changes it, after which the fields and the result are
 * renewed.
 */
#include "rules/ui/KxStanNiDialog.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "rules/KxNetRuleTexts.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

KXW_MAP(KxStanNiDialog, KxNetRuleDialog)
    .onControl(kxm::CBN_SELCHANGE, KxNetRuleDialog::kFormCombo, &KxStanNiDialog::OnSelectBasis);

KxStanNiDialog::KxStanNiDialog(const std::optional<QPoint>& position, kxw::Wnd* parent, bool forceMean,
                               bool observed)
    : KxNetRuleDialog(kTemplateId, KxNetWeightRule::kLevelled, position, parent, observed, forceMean)
{}

bool KxStanNiDialog::OnInitDialog()
{
    KxNetRuleDialog::OnInitDialog();
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kFormCombo)) {
        const QString entries = kxnetrules::Text(28201);
        combo->AddString(StrPart(entries, 0, u'|'));
        if (m_rule.IsObserved()) combo->AddString(StrPart(entries, 1, u'|'));
        // The selection index is the value of setup itself, so the entries must be added in this
        // order.
        combo->SetCurSel(m_rule.setup);
    }
    ShowBasis();
    return true;
}

void KxStanNiDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxNetRuleDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kTestSetups, m_testSetups);
}

void KxStanNiDialog::ShowBasis()
{
    const bool distances = m_rule.setup == 0;
    // The test field and its label change along with the parameter, so the test length always fits
    // the basis.
    for (int id : {28172, 28207, kTestDistance, 28209})
        Show(id, distances);
    for (int id : {28202, 28208, kTestSetups, 28210})
        Show(id, !distances);
}

void KxStanNiDialog::OnSelectBasis()
{
    const int selection = TakeSelection(kFormCombo);
    if (selection < 0) return;
    m_rule.setup = selection;
    ShowBasis();
    OnChangeValue();
}

double KxStanNiDialog::TestLength()
{
    if (m_rule.setup == 0) return KxNetRuleDialog::TestLength();
    const double setups = GetDouble(m_testSetups.trimmed());
    // Set-ups are not rounded: 2.5 is used as it is, while 0.5 or less gives 0 and an empty
    // result.
    return setups > 0.5 ? setups : 0.0;
}
