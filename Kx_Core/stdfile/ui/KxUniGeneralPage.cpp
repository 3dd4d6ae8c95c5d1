// KxUniGeneralPage: the sample file, the separator and the filter of both user format editors' page "Allgemein".

#include "stdfile/ui/KxUniGeneralPage.h"

#include "framework/ui/KxTextView.h"
#include "platform/KxCtrl.h"
#include "platform/KxMessages.h"
#include "stdfile/ui/KxPageControls.h"
#include "stdfile/ui/KxUniFormatSheet.h"
#include "utilities/KxStrings.h"

#include <algorithm>

// Keeps the separator choice, the sample file buttons and the filter text inside the description
// working for the pages derived from it. A separator travels both ways: ChooseSeparator turns a
// string into a choice plus other text, and SeparatorOf turns these back into a string. The change
// handlers do nothing while m_bUpdating is set, so a derived page must set it whenever it fills
// the controls itself.
KxUniGeneralPage::KxUniGeneralPage(unsigned templateId, KxUniFormatSheet* sheet)
    : KxPropertyPage(templateId), m_pFormatSheet(sheet)
{}

KxUniGeneralPage::~KxUniGeneralPage() = default;

QString KxUniGeneralPage::SeparatorOf(int choice, const QString& otherText)
{
    static const QString kChoices[] = {QString(),           QStringLiteral(","),
                                       QStringLiteral(";"), QStringLiteral("\t"),
                                       QStringLiteral(" "), QStringLiteral("|")};
    // Only the free text goes through StrConvert. Other choices are clamped to the table, so -1
    // lands on entry 0, the empty string, and not outside the array.
    const QString separator =
        choice == kOther ? StrConvert(otherText, nullptr, 1, 0, 1) : kChoices[std::clamp(choice, 0, int(kBar))];
    // Callers can rely on at least one character: empty other text, like a choice of -1, ends as a
    // blank.
    return separator.isEmpty() ? QStringLiteral(" ") : separator;
}

void KxUniGeneralPage::ChooseSeparator(const QString& separator)
{
    // Starts at kComma because the result for kOther depends on the typed text. "|" is found at 5,
    // while "#" matches nothing and falls through to kOther.
    for (int choice = kComma; choice <= kBar; ++choice)
        if (SeparatorOf(choice, QString()) == separator) {
            m_nSeparatorChoice = choice;
            return;
        }
    m_nSeparatorChoice = kOther;
    // The text is replaced only if it converts to a different separator, so a spelling that
    // already gives the wanted one is kept.
    if (StrConvert(m_strOtherSeparator, nullptr, 1, 0, 1) != separator) m_strOtherSeparator = separator;
}

void KxUniGeneralPage::ShowSeparatorControls()
{
    const bool free = !FixedColumns();
    kxpages::ShowControl(*this, kSeparatorChoiceId, free);
    kxpages::ShowControl(*this, kEachSeparatorId, free);
    kxpages::ShowControl(*this, kOtherSeparatorId, free && m_nSeparatorChoice == kOther);
}

void KxUniGeneralPage::ShowFile(int viewOnly)
{
    if (m_pFormatSheet->GetSamplePath().isEmpty()) return;
    KxTextView view(QString(), viewOnly, this, viewOnly ? 0x2FE62A : 0x3FFFFF, 0, 0);
    view.LoadFile(m_pFormatSheet->GetSamplePath());
    view.DoModal(0);
}

void KxUniGeneralPage::OnView()
{
    ShowFile(1);
}

void KxUniGeneralPage::OnEdit()
{
    ShowFile(0);
}

void KxUniGeneralPage::OnSeparatorChange()
{
    // Notifications raised while the controls are being filled must not write half-filled values
    // back into the members.
    if (m_bUpdating) return;
    auto* separators = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kSeparatorChoiceId));
    if (!separators) return;
    m_nSeparatorChoice = separators->GetCurSel();
    m_strOtherSeparator = GetTextOf(kOtherSeparatorId);
    const QString separator = SeparatorOf(m_nSeparatorChoice, m_strOtherSeparator);
    // Blank and tab are trimmed away and clear the check box; a comma or semicolon remains and
    // sets it. The user can still change it afterwards.
    SetCheckOf(kEachSeparatorId, separator.trimmed().isEmpty() ? 0 : 1);
    ShowSeparatorControls();
}

void KxUniGeneralPage::OnFilterChange()
{
    if (m_bUpdating || m_bDescriptionEdited) return;
    QString description = GetTextOf(kDescriptionId);
    // The last "(" counts, so earlier ones in the name survive: "Netz (alt) (*.txt)" with the
    // filter "*.dat" becomes "Netz (alt) (*.dat)".
    const int open = int(description.lastIndexOf(u'('));
    // Without at least two characters before the parenthesis, or without a ")" after it, the
    // description stays as it is.
    if (open < 2 || description.indexOf(u')', open) < 0) return;
    description = description.left(open + 1) + GetTextOf(kFilterId) + u')';
    // Without the flag, a derived page would take this change for typing, set m_bDescriptionEdited
    // and so end the coupling to the filter.
    m_bUpdating = 1;
    SetTextOf(kDescriptionId, description);
    m_bUpdating = 0;
}

KXW_MAP(KxUniGeneralPage, KxPropertyPage)
    .onCommand(KxUniGeneralPage::kViewId, &KxUniGeneralPage::OnView)
    .onCommand(KxUniGeneralPage::kEditId, &KxUniGeneralPage::OnEdit)
    .onControl(kxm::CBN_SELCHANGE, KxUniGeneralPage::kSeparatorChoiceId, &KxUniGeneralPage::OnSeparatorChange)
    .onControl(kxm::EN_CHANGE, KxUniGeneralPage::kOtherSeparatorId, &KxUniGeneralPage::OnSeparatorChange)
    .onControl(kxm::EN_CHANGE, KxUniGeneralPage::kFilterId, &KxUniGeneralPage::OnFilterChange);
