// KxAxisLoadLandXMLDialog: the choice of the alignments and gradients of a LandXML file.

#include "axis/formats/ui/KxAxisLoadLandXMLDialog.h"

#include "axis/formats/KxAxisLandXmlDecision.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"


namespace kxaxisloadlandxmldialog
{
/// List modes: check boxes, single selection.
constexpr int kCheckMode = 1;
constexpr int kSingleMode = 0;
} // namespace kxaxisloadlandxmldialog

KXW_REGISTER_RESOURCES(KxAxisLoadLandXMLDialog)
{
    using D = KxAxisLoadLandXMLDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    D::AddTemplate(r, D::kTemplateId, u"Achsen laden von LandXML", u"XML-Datei");
    r.AddString(module, D::kTitles, QStringLiteral("Achsname|Gradientenname"));
    KxDecisionDialogs::Install<KxAxisLandXmlDecision>(&KxAxisLoadLandXMLDialog::Decide);
}

// The list reports changed check boxes by message; this route is what keeps the choice to one
// gradient per alignment while the user clicks.
KXW_MAP(KxAxisLoadLandXMLDialog, KxDialog).on(kxm::ListCheck, &KxAxisLoadLandXMLDialog::OnListCheck);

KxAxisLoadLandXMLDialog::KxAxisLoadLandXMLDialog(const QString& path, int mode, kxw::Wnd* parent)
    : KxAxisFileListDialog(kTemplateId, path, QStringLiteral("AxisLoadLandXMLDialog"), parent), m_mode(mode)
{}

KxAxisLoadLandXMLDialog::~KxAxisLoadLandXMLDialog() = default;

bool KxAxisLoadLandXMLDialog::Decide(KxAxisLandXmlDecision& decision)
{
    // Entries and axis name must be set before DoModal, because FillList reads them while the
    // dialog initialises. The decision gets its answer only on OK.
    KxAxisLoadLandXMLDialog dialog(decision.path, decision.GetMode(), nullptr);
    dialog.SetEntries(decision.GetEntries());
    dialog.SetAxisName(decision.GetAxisName());
    if (dialog.DoModal() != IDOK) return false;
    decision.chosen = dialog.GetChosen();
    return true;
}

QString KxAxisLoadLandXMLDialog::Title() const
{
    return KxAxisLandXmlDecision::Title(m_mode);
}

// The mode decides how the list works: choosing alignments uses check boxes and allows several
// rows, the other modes use a single selection preset from the axis name. It returns false in
// either case, so the default focus applies.
bool KxAxisLoadLandXMLDialog::FillList()
{
    using namespace kxaxisloadlandxmldialog;
    if (!MakeList(kTitles)) return false;
    const bool choosing = m_mode == KxAxisLandXmlDecision::kChooseAxes;
    m_pList->SetListMode(choosing ? kCheckMode : kSingleMode, 0);
    const QString separator(m_pList->GetSeparator());
    for (qsizetype k = 0; k < m_entries.size(); ++k) {
        // A copy is changed, because PreselectedRow below still needs the entries with their "|".
        QString text = m_entries[k];
        m_pList->InsertItem(static_cast<int>(k), text.replace(u'|', separator), static_cast<std::uint64_t>(k),
                            choosing ? 1 : 0);
    }
    if (choosing) {
        if (!m_entries.isEmpty()) UncheckOthers(0);
        m_pList->SetCurSel(m_entries.isEmpty() ? -1 : 0);
        return false;
    }
    m_pList->SetCurSel(KxAxisLandXmlDecision::PreselectedRow(m_entries, m_axisName));
    return false;
}

// Puts the two columns together again with "|", whatever separator the list uses, so that the
// answer has the same form as the entries supplied.
QString KxAxisLoadLandXMLDialog::EntryOf(int row)
{
    return m_pList->GetItemText(row, 0) + u'|' + m_pList->GetItemText(row, 1);
}

// Keeps the given row and clears the other checked rows of the same alignment. With rows A|G1,
// A|G2 and B|G3, checking the second clears the first and leaves the third alone. An invalid row
// or a missing list is ignored.
void KxAxisLoadLandXMLDialog::UncheckOthers(int row)
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return;
    const QString axis = m_pList->GetItemText(row, 0);
    for (int other = 0; other < m_pList->GetItemCount(); ++other)
        if (other != row && m_pList->GetCheck(other) && m_pList->GetItemText(other, 0) == axis)
            m_pList->SetCheck(other, 0);
}

void KxAxisLoadLandXMLDialog::OnListCheck(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListCheck change = kxw::ListCheck::decode(wParam);
    // Only a row that has just been checked needs work. Clearing a box has state 0 and ends here,
    // so the changes made by UncheckOthers cannot set off another round.
    if (change.rangeEnd || !change.state) return;
    UncheckOthers(change.row);
}

void KxAxisLoadLandXMLDialog::OnOK()
{
    // With check boxes the answer holds all checked rows in list order, otherwise the selected row
    // alone. It may be empty in both modes, and the dialog still closes with OK. The list is read
    // before the base class stores the size and closes the window.
    m_chosen.clear();
    if (m_pList) {
        if (m_mode == KxAxisLandXmlDecision::kChooseAxes) {
            for (int row = 0; row < m_pList->GetItemCount(); ++row)
                if (m_pList->GetCheck(row)) m_chosen.append(EntryOf(row));
        } else if (m_pList->GetCurSel() >= 0) {
            m_chosen.append(EntryOf(m_pList->GetCurSel()));
        }
    }
    KxAxisFileListDialog::OnOK();
}
