// KxTachyPage3: the code and attribute fields of device records.

#include "stdfile/ui/KxTachyPage3.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"

using namespace kxw;
using namespace kxw::tpl;

namespace
{
// Builds nine rows of check, word and condition from one id formula and keeps the edits in step
// with the checks. The template, the exchange, ApplyChecks and the click range all rest on that
// formula, so a change to the row layout has to reach all four. ApplyChecks reads the boxes
// themselves, not m_nUse, and therefore runs after the base calls at initialisation and
// activation, and again after each click.
DialogTemplate PageTemplate()
{
    Dlg dlg(5660, u"Attribute");
    dlg.font(u"Microsoft Sans Serif", 8).label(5661, u"Importieren?").label(5641, u"Wort").label(5642, u"Bedingung");
    for (int row = 0; row < KxTachyPage3::kRows; ++row) {
        // Row 2 gives 5662 + 6 = 5668 for the check, 5669 for the word and 5670 for the condition;
        // row 8 ends at 5688, just below the reset box 5689.
        const int check = KxTachyPage3::kFirstCheck + 3 * row;
        const QString text = row == 0 ? QStringLiteral("&Punktart (Code)") : QStringLiteral("Attribut &%1").arg(row);
        dlg.check(check, text).edit(check + 1).edit(check + 2);
    }
    dlg.check(5689, u"Attribute zurücksetzen bei Wechsel der Punktart", Hidden);
    return dlg;
}
} // namespace

KXW_REGISTER_RESOURCES(KxTachyPage3)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), PageTemplate());
}

KxTachyPage3::KxTachyPage3()
    : KxPropertyPage(kTemplateId)
    , m_strWordHeader(kxframework::Text(5641, QStringLiteral("Wort")))
    , m_strConditionHeader(kxframework::Text(5642, QStringLiteral("Bedingung")))
{
}

KxTachyPage3::~KxTachyPage3() = default;

// Changes the members only; the boxes follow with the next exchange. A word made of blanks counts
// as used, because nothing is trimmed.
void KxTachyPage3::UpdateUsedFlags()
{
    for (int row = 0; row < kRows; ++row)
        m_nUse[row] = m_strWord[row].isEmpty() ? 0 : 1;
}

bool KxTachyPage3::OnInitDialog()
{
    const bool result = KxPropertyPage::OnInitDialog();
    // This label is not part of the exchange, so its text for the current direction is set here
    // and m_nImport must be final by now.
    SetTextOf(kHeaderId, m_nImport ? kxframework::Text(5701, QStringLiteral("Importieren?"))
                                   : kxframework::Text(5702, QStringLiteral("Exportieren?")));
    if (m_strConditionHeader.isEmpty()) {
        if (Wnd* header = GetDlgItem(kConditionHeaderId))
            header->ShowWindow(kxm::SW_HIDE);
    }
    ApplyChecks();
    return result;
}

bool KxTachyPage3::OnSetActive()
{
    const bool result = KxPropertyPage::OnSetActive();
    ApplyChecks();
    return result;
}

void KxTachyPage3::DoDataExchange(DataExchange& dx)
{
    DDX_Text(dx, kWordHeaderId, m_strWordHeader);
    DDX_Text(dx, kConditionHeaderId, m_strConditionHeader);
    for (int row = 0; row < kRows; ++row) {
        const int check = kFirstCheck + 3 * row;
        DDX_Check(dx, check, m_nUse[row]);
        DDX_Text(dx, check + 1, m_strWord[row]);
        DDX_Text(dx, check + 2, m_strCondition[row]);
    }
    DDX_Check(dx, kResetId, m_nResetAttributes);
}

void KxTachyPage3::ApplyChecks()
{
    for (int row = 0; row < kRows; ++row) {
        const int check = kFirstCheck + 3 * row;
        const bool on = GetCheckOf(check) != 0;
        if (auto* word = dynamic_cast<Edit*>(GetDlgItem(check + 1)))
            word->SetReadOnly(!on);
        auto* condition = dynamic_cast<Edit*>(GetDlgItem(check + 2));
        if (!condition)
            continue;
        // Two separate states: read-only follows the row's check, enabling follows the header. An
        // unticked row under a header is read-only but still enabled.
        condition->SetReadOnly(!on);
        condition->EnableWindow(!m_strConditionHeader.isEmpty());
    }
}

void KxTachyPage3::OnUseCheck(unsigned)
{
    ApplyChecks();
}

// The range 5662 to 5686 ends at the last check and also spans the edits between the checks, which
// is harmless because edits do not send BN_CLICKED.
KXW_MAP(KxTachyPage3, KxPropertyPage)
    .onControlRange(kxm::BN_CLICKED, KxTachyPage3::kFirstCheck, KxTachyPage3::kFirstCheck + 3 * (KxTachyPage3::kRows - 1),
                    &KxTachyPage3::OnUseCheck);
