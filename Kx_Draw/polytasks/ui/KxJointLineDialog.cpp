// KxJointLineDialog: the window, the covered-line check, the progress and the commit of the join-lines task.

#include "polytasks/ui/KxJointLineDialog.h"

#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "polytasks/KxLineJoin.h"
#include "polytasks/KxLineListFields.h"
#include "project/ui/KxProjectDialogFamily.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxjointline
{
// Lets checked project lines be joined end to end and drives that work from the window. FillRows
// ties each row to its line by the line's address; MarksIntoLines later carries the row checks
// into the lines' selection flags, and both the covered-line search and the join come after that
// step. Commit runs the sequence: marks, options, covered-line check, then either a corrected list
// or the join. The member m_bStarted keeps UpdateControls quiet until AfterFill has written the
// settings into the controls.
const QString kModule = QStringLiteral("PolyDlg");
const QString kSection = QStringLiteral("JointLineDialog");
constexpr unsigned kTitles = 11530;
constexpr unsigned kTooFewText = 11531;
constexpr unsigned kCoveredText = 11532;
constexpr unsigned kOkText = 11533;
constexpr unsigned kAbortText = 11534;
constexpr unsigned kWarning = 1085;
constexpr unsigned kRedWarning = 1090;
/// The columns of LineListFields the list shows: name, code, meaning, start point.
constexpr int kFieldColumns[] = {0, 1, 2, 5};
} // namespace kxjointline

KXW_REGISTER_RESOURCES(KxJointLineDialog)
{
    using D = KxJointLineDialog;
    using namespace kxjointline;
    // Strings and controls share some numbers, for example 11533 is both kOkText and
    // kPositionToleranceId. They do not mix, because strings are fetched with LoadString and
    // controls with GetDlgItem.
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The four titles stand in the order of kFieldColumns; a column added to one must be added to
    // the other.
    r.AddString(module, int(kTitles), QStringLiteral("Name der Linie|Objektart|Bedeutung|Startpunkt"));
    r.AddString(module, int(kTooFewText), QStringLiteral("Es müssen mindestens zwei Linien ausgewählt werden."));
    // The placeholder %Id takes the 64-bit count that UncheckCoveredLines passes to QueryBox, so
    // text and argument must be changed together.
    r.AddString(module, int(kCoveredText),
                QStringLiteral("Es wurden %Id Linien gefunden, die sich geometrisch überdecken. Die Auswahlhäkchen der "
                               "redundanten Linien wurden in der Liste entfernt. Bitte prüfen Sie die Liste bevor Sie "
                               "fortfahren."));
    r.AddString(module, int(kOkText), QStringLiteral("&OK"));
    r.AddString(module, int(kAbortText), QStringLiteral("&Abbrechen"));
    // The two radio buttons follow each other in one group, which makes DDX_Radio give 0 for
    // identical points and 1 for equal positions. Commit relies on that 1.
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Linien zusammenführen")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(240, 226)
                            .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                            .placeholder(D::kListId, kxw::Kind::ListView)
                            .at(7, 7, 226, 110)
                            .radio(D::kIdenticalId, u"&Nur in identischen Punkten", kxw::tpl::Group)
                            .at(7, 122, 180, 10)
                            .radio(D::kPositionsId, u"&In positionsgleichen Punkten, Lagetoleranz (mm)")
                            .at(7, 136, 180, 10)
                            .end()
                            .edit(D::kPositionToleranceId)
                            .at(190, 134, 43, 12)
                            .check(D::kCompareHeightsId, u"&Auch Höhengleichheit innerhalb Toleranz (mm)")
                            .at(17, 150, 170, 10)
                            .edit(D::kHeightToleranceId)
                            .at(190, 148, 43, 12)
                            .check(D::kSameTypeId, u"&Gleiche Objektart beachten")
                            .at(7, 166, 180, 10)
                            .check(D::kProtocolId, u"&Protokoll erstellen")
                            .at(7, 180, 180, 10)
                            .progress(D::kProgressId)
                            .at(7, 194, 226, 8)
                            .defButton(IDOK, u"&OK")
                            .at(183, 206, 50, 14));
}

KXW_MAP(KxJointLineDialog, KxLineSetDialog)
    .onCommand(KxJointLineDialog::kIdenticalId, &KxJointLineDialog::OnAcceptanceChanged)
    .onCommand(KxJointLineDialog::kPositionsId, &KxJointLineDialog::OnAcceptanceChanged)
    .onCommand(KxJointLineDialog::kCompareHeightsId, &KxJointLineDialog::OnAcceptanceChanged);

namespace kxjointline
{
// A free function, because the frame is needed for the base constructor, before any member of the
// dialog exists. The least size repeats the template's 240 by 226, so a change there belongs here
// too.
KxLineSetDialog::Frame JointFrame()
{
    using D = KxJointLineDialog;
    KxLineSetDialog::Frame frame;
    frame.section = kSection;
    frame.factor = 1.0;
    frame.keepsFactor = false;
    frame.minWidth = 240;
    frame.minHeight = 226;
    frame.listMode = 1;
    frame.bottomControls = {D::kIdenticalId,     D::kPositionsId, D::kPositionToleranceId, D::kCompareHeightsId,
                            D::kHeightToleranceId, D::kSameTypeId, D::kProtocolId,            D::kProgressId,
                            IDOK};
    return frame;
}
} // namespace kxjointline

KxJointLineDialog::KxJointLineDialog(kxw::Wnd* parent, KxCoorBase* project)
    : KxLineSetDialog(kTemplateId, parent, project, kxjointline::JointFrame())
{
    // Create is called here and not in the base constructor: by now the members have their
    // defaults, and virtual calls made while the window is built reach this class's overrides.
    Create(kTemplateId, parent);
}

// Binds the setting names to the members. The tolerances stay text, just as typed, and become
// numbers only in Commit.
void KxJointLineDialog::RegisterKeys()
{
    LoadINI(QStringLiteral("ACCEPT"), &m_nAccept);
    LoadINI(QStringLiteral("TOLHZ"), &m_strPositionTolerance);
    LoadINI(QStringLiteral("TOOVT"), &m_bCompareHeights);
    LoadINI(QStringLiteral("TOLVT"), &m_strHeightTolerance);
    LoadINI(QStringLiteral("LAYER"), &m_bSameType);
    LoadINI(QStringLiteral("LIST"), &m_bList);
}

void KxJointLineDialog::SetUpList()
{
    // The titles come first, since the loop below asks the list for its column count.
    m_pList->SetTitle(kxw::LoadString(kxjointline::kTitles), m_dFactor);
    for (int column = 0; column < m_pList->GetColumnCount(); ++column) m_pList->SetSortModus(column, 2, 1);
}

void KxJointLineDialog::FillRows()
{
    m_pList->DeleteAllItems();
    const QChar separator(m_pList->GetSeparator());
    for (std::int64_t k = 0; k < m_pBase->GetLineCount(); ++k) {
        KxCoorLine* line = m_pBase->GetLine(k);
        const QStringList fields = LineListFields(*m_pBase, *line, false);
        QStringList cells;
        // QStringList::value gives an empty text for an index beyond the end, so a short field
        // list leaves a blank cell.
        for (const int column : kxjointline::kFieldColumns) cells << fields.value(column);
        // Every line starts checked. The key is the line's address, so a row can be traced to its
        // line without relying on the row number.
        m_pList->InsertItem(int(k), cells.join(separator), std::uint64_t(reinterpret_cast<std::uintptr_t>(line)), 1,
                            m_pBase->GetObjTypeVisibility(line->GetObjType()) ? 1 : 0);
    }
}

void KxJointLineDialog::AfterFill()
{
    // A stored value other than 0 counts as 1, for example 5 becomes 1, so one of the two radio
    // buttons gets selected.
    m_nAccept = m_nAccept == 0 ? 0 : 1;
    UpdateData(false);
    // The order matters: UpdateControls reads the buttons, so UpdateData must have set them, and
    // it returns at once while m_bStarted is false.
    m_bStarted = true;
    UpdateControls();
}

void KxJointLineDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxLineSetDialog::DoDataExchange(dx);
    DDX_Radio(dx, kIdenticalId, m_nAccept);
    DDX_Text(dx, kPositionToleranceId, m_strPositionTolerance);
    DDX_Check(dx, kCompareHeightsId, m_bCompareHeights);
    DDX_Text(dx, kHeightToleranceId, m_strHeightTolerance);
    DDX_Check(dx, kSameTypeId, m_bSameType);
    DDX_Check(dx, kProtocolId, m_bList);
}

void KxJointLineDialog::UpdateControls()
{
    if (!m_bStarted) return;
    // Reads the buttons and not the members, which still hold the values of the last data exchange
    // when a click arrives. With identical points chosen all three controls go gray, though the
    // height box keeps its check mark; with positions chosen and the box unchecked only the height
    // edit is gray.
    const bool positions = IsDlgButtonChecked(kPositionsId) != 0;
    const bool heights = positions && IsDlgButtonChecked(kCompareHeightsId) != 0;
    if (kxw::Wnd* edit = GetDlgItem(kPositionToleranceId)) edit->EnableWindow(positions);
    if (kxw::Wnd* box = GetDlgItem(kCompareHeightsId)) box->EnableWindow(positions);
    if (kxw::Wnd* edit = GetDlgItem(kHeightToleranceId)) edit->EnableWindow(heights);
}

void KxJointLineDialog::OnAcceptanceChanged()
{
    UpdateControls();
}

void KxJointLineDialog::OnCancel()
{
    // Calls KxTaskDialog directly, so whatever KxLineSetDialog does on Cancel is passed over.
    KxTaskDialog::OnCancel();
}

int KxJointLineDialog::ShowProcess(double percent)
{
    // The bar is moved before the base call, because input handled in there should already see the
    // new position. 49.5 is shown as 50.
    if (auto* bar = dynamic_cast<kxw::ProgressCtrl*>(GetDlgItem(kProgressId))) bar->SetPos(int(std::lround(percent)));
    return KxLineSetDialog::ShowProcess(percent);
}

int KxJointLineDialog::MarksIntoLines()
{
    int checked = 0;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        KxCoorLine* line = LineOfRow(row);
        if (!line) continue;
        // Unchecked rows clear the flag as well, so a selection the listed lines had before is
        // overwritten.
        line->Select(m_pList->GetCheck(row) ? 1 : 0);
        checked += line->IsSelected();
    }
    return checked;
}

bool KxJointLineDialog::UncheckCoveredLines()
{
    KxDialogFeedback feedback(this);
    // Works on the selection flags set by MarksIntoLines and clears those of the covered lines,
    // which is why the rows are read back from the flags afterwards. With five checked lines of
    // which two are covered, three checks remain and the message names 2.
    const std::int64_t covered = m_pBase->SelectRedundantLines(0, m_bSameType, &feedback, nullptr);
    if (covered <= 0) return false;
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        if (const KxCoorLine* line = LineOfRow(row)) m_pList->SetCheck(row, line->IsSelected());
    QueryBox(kxjointline::kModule, GetHelpID(), kxjointline::kRedWarning, 0, kxjointline::kCoveredText, covered);
    return true;
}

int KxJointLineDialog::Commit()
{
    using namespace kxjointline;
    // While the work runs, pending input is let through and a click on OK enters Commit again.
    // This test must stay first, or the marks would be rewritten under the running join.
    if (IsProcessRunning()) {
        ConfirmAbort(0);
        return 0;
    }
    // MarksIntoLines is more than a count here: it sets the flags that the covered-line search
    // needs.
    if (m_pBase->GetLineCount() < 1 || MarksIntoLines() < 2) {
        QueryBox(kModule, GetHelpID(), kWarning, 0, kTooFewText);
        return 0;
    }
    // Commit reads the members, so the data exchange must have run before. Entered millimetres are
    // divided by 1000: "1.0" becomes 0.001 and "3.0" becomes 0.003. For identical points both
    // tolerances keep the defaults of Options.
    KxLineJoin::Options options;
    if (m_nAccept == 1) {
        options.position = GetDouble(m_strPositionTolerance) / 1000.0;
        options.height = m_bCompareHeights ? GetDouble(m_strHeightTolerance) / 1000.0 : 0.0;
    }
    options.sameType = m_bSameType != 0;
    // From here until EndProcess the OK button serves as the abort button, so its text changes
    // with it.
    SetDlgItemText(IDOK, kxw::LoadString(kAbortText));
    StartProcess(QString(), 0);
    const bool covered = UncheckCoveredLines();
    if (!covered) {
        // LockEdit returns the former state, which is put back after the join and not simply
        // switched on or off.
        const int locked = m_pBase->LockEdit(0);
        KxDialogFeedback feedback(this);
        // Without the protocol check the join gets a null report.
        KxLineJoin(*m_pBase, options).Run(m_bList ? KxCoreServices::Get().GetReports(1) : nullptr, feedback);
        m_pBase->LockEdit(locked);
    }
    EndProcess(0);
    SetDlgItemText(IDOK, kxw::LoadString(kOkText));
    // After covered lines were unchecked nothing has been joined, so 0 is returned and the user
    // starts again with OK on the corrected list.
    return covered ? 0 : 1;
}

/// Registers the task as the dialog of the main view's "Linien zusammenführen".
void KxDrawInstallJointLineDialog()
{
    KxProjectDialogFamily::Register(QStringLiteral("KxJointLineDialog"), [](KxTaskCall& call) -> KxTaskDialog* {
        // A null result means no dialog: the task needs a project with at least one line.
        if (!call.project || call.project->GetLineCount() < 1) return nullptr;
        return new KxJointLineDialog(static_cast<kxw::Wnd*>(call.view), call.project);
    });
}
