// KxAxisLoadCARD1Dialog: the choice of the alignments of a CARD/1 file.

#include "axis/formats/ui/KxAxisLoadCARD1Dialog.h"

#include "axis/formats/KxAxisCard1Decision.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <utility>

namespace kxaxisloadcard1dialog
{
constexpr int kCheckMode = 1;
constexpr unsigned kLoadTitle = 18000;
constexpr unsigned kFromTitle = 18072;
} // namespace kxaxisloadcard1dialog

// The title is built from two strings, and kFromTitle is its tail; the leading blank in it
// separates the two parts. Installing Decide makes this dialog answer the decision.
KXW_REGISTER_RESOURCES(KxAxisLoadCARD1Dialog)
{
    using D = KxAxisLoadCARD1Dialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    D::AddTemplate(r, D::kTemplateId, u"Achsen laden von CARD/1 (ASCIBAHN)", u"Datei");
    r.AddString(module, kxaxisloadcard1dialog::kFromTitle, QStringLiteral(" von CARD/1 (ASCIBAHN)"));
    r.AddString(module, D::kTitles, QStringLiteral("Achsnummer|Achsname        |Achstyp"));
    KxDecisionDialogs::Install<KxAxisCard1Decision>(&KxAxisLoadCARD1Dialog::Decide);
}

KxAxisLoadCARD1Dialog::KxAxisLoadCARD1Dialog(const QString& path, QStringList rows, kxw::Wnd* parent)
    : KxAxisFileListDialog(kTemplateId, path, QStringLiteral("AxisLoadCARD1Dialog"), parent), m_rows(std::move(rows))
{}

KxAxisLoadCARD1Dialog::~KxAxisLoadCARD1Dialog() = default;

// The rows are handed over before the dialog runs because FillList needs them during
// initialisation. On cancel the decision keeps its previous choice.
bool KxAxisLoadCARD1Dialog::Decide(KxAxisCard1Decision& decision)
{
    KxAxisLoadCARD1Dialog dialog(decision.GetPath(), decision.GetRows(), nullptr);
    if (dialog.DoModal() != IDOK) return false;
    decision.chosen = dialog.GetChosen();
    return true;
}

QString KxAxisLoadCARD1Dialog::Title() const
{
    using namespace kxaxisloadcard1dialog;
    return kxw::LoadString(kLoadTitle) + kxw::LoadString(kFromTitle);
}

bool KxAxisLoadCARD1Dialog::FillList()
{
    if (!MakeList(kTitles)) return false;
    m_pList->SetListMode(kxaxisloadcard1dialog::kCheckMode, 0);
    const QString separator(m_pList->GetSeparator());
    for (qsizetype k = 0; k < m_rows.size(); ++k) {
        // Works on a copy because replace changes the string in place and m_rows keeps its "|"
        // form. The list splits columns at its own separator, so the bars are exchanged for it.
        QString text = m_rows[k];
        m_pList->InsertItem(static_cast<int>(k), text.replace(u'|', separator), static_cast<std::uint64_t>(k), 0);
    }
    // No row is selected at the start. The focus goes to the list, and the result true makes the
    // base class leave it there.
    m_pList->SetCurSel(-1);
    m_pList->SetFocus();
    return true;
}

void KxAxisLoadCARD1Dialog::OnOK()
{
    // Only the first two columns are handed over: a checked row with number 12 and name Nord gives
    // "12|Nord". With nothing checked the answer is an empty list and the dialog still closes with
    // OK. The rows are read before the base class closes the window.
    m_chosen.clear();
    if (m_pList)
        for (int row = 0; row < m_pList->GetItemCount(); ++row)
            if (m_pList->GetCheck(row)) m_chosen.append(m_pList->GetItemText(row, 0) + u'|' + m_pList->GetItemText(row, 1));
    KxAxisFileListDialog::OnOK();
}
