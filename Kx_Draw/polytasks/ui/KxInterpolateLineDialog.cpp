// KxInterpolateLineDialog: the window, the rows and the run of the height interpolation task.

#include "polytasks/ui/KxInterpolateLineDialog.h"

#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxBeep.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "polytasks/KxInterpolatedHeights.h"
#include "polytasks/KxLineListFields.h"
#include "project/ui/KxProjectDialogFamily.h"

#include <vector>

namespace kxinterpolatelinedialog
{
// Fills in missing point heights along the checked lines. FillRows lists just the lines that can
// be interpolated, and Commit collects the heights of the checked ones, merges them into one set
// and applies that set to the project at the end. OnOK ties this together: it reads the boxes,
// runs Commit, and saves the settings and closes only if Commit returned 1.
const QString kModule = QStringLiteral("PolyDlg");
const QString kSection = QStringLiteral("InterpolateLineDialog");
const QString kTitles = QStringLiteral("Name der Linie  |Objektart|Bedeutung      |Startpunkt ");
const QString kReported = QString::fromUtf8("Im Fehlerprotokoll wurden mehrfach interpolierte Punkthöhen gemeldet.");
} // namespace kxinterpolatelinedialog

KXW_REGISTER_RESOURCES(KxInterpolateLineDialog)
{
    using D = KxInterpolateLineDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Interpolation fehlender Punkthöhen")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(228, 160)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                    .placeholder(D::kListId, kxw::Kind::ListView)
                    .at(7, 7, 214, 96)
                    .check(D::kInterpolateId, u"&Fehlende Höhen in Zwischenpunkten interpolieren")
                    .at(7, 108, 214, 10)
                    .check(D::kExtrapolateId, u"&Höhen in außenliegenden Punkten extrapolieren")
                    .at(7, 121, 214, 10)
                    .check(D::kReportId, u"&Protokoll erstellen")
                    .at(7, 141, 150, 10)
                    .defButton(IDOK, u"OK")
                    .at(171, 139, 50, 14));
}

namespace kxinterpolatelinedialog
{
KxLineSetDialog::Frame InterpolateFrame()
{
    KxLineSetDialog::Frame frame;
    frame.section = kSection;
    frame.factor = 1.0;
    frame.keepsFactor = false;
    frame.minWidth = 228;
    frame.minHeight = 122;
    frame.listMode = 1;
    frame.bottomControls = {KxInterpolateLineDialog::kInterpolateId, KxInterpolateLineDialog::kExtrapolateId,
                            KxInterpolateLineDialog::kReportId, IDOK};
    return frame;
}
} // namespace kxinterpolatelinedialog

KxInterpolateLineDialog::KxInterpolateLineDialog(kxw::Wnd* parent, KxCoorBase* project)
    : KxLineSetDialog(kTemplateId, parent, project, kxinterpolatelinedialog::InterpolateFrame())
{
    // Called here so that virtual calls during creation reach this class and find its members
    // initialised.
    Create(kTemplateId, parent);
}

void KxInterpolateLineDialog::RegisterKeys()
{
    // Just the report box is tied to a key here; the interpolate and extrapolate boxes are not.
    LoadINI(QStringLiteral("LIST"), &m_bReport);
}

void KxInterpolateLineDialog::SetUpList()
{
    m_pList->SetTitle(kxinterpolatelinedialog::kTitles, m_dFactor);
    for (int column = 0; column < 4; ++column)
        m_pList->SetSortModus(column, 2, 1);
}

void KxInterpolateLineDialog::FillRows()
{
    m_pList->DeleteAllItems();
    const QChar separator(m_pList->GetSeparator());
    // Decides the initial checks below: with an active line just its row is checked, without one
    // every row is. If the active line cannot be interpolated it has no row, and the list starts
    // with nothing checked.
    const KxCoorLine* active = m_pBase->GetActiveLine();
    int row = 0;
    for (std::int64_t k = 0; k < m_pBase->GetLineCount(); ++k) {
        KxCoorLine* line = m_pBase->GetLine(k);
        if (!line || !line->CanInterpolate()) continue;
        const QStringList fields = LineListFields(*m_pBase, *line, false);
        // Picks four of the line's fields to match the four titles; the start point is field 5, so
        // a change to the field order in LineListFields must be followed here.
        const QStringList cells{fields.value(0), fields.value(1), fields.value(2), fields.value(5)};
        m_pList->InsertItem(row++, cells.join(separator), std::uint64_t(reinterpret_cast<std::uintptr_t>(line)),
                            !active || line == active ? 1 : 0,
                            m_pBase->GetObjTypeVisibility(line->GetObjType()) ? 1 : 0);
    }
}

void KxInterpolateLineDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxLineSetDialog::DoDataExchange(dx);
    DDX_Check(dx, kInterpolateId, m_bInterpolate);
    DDX_Check(dx, kExtrapolateId, m_bExtrapolate);
    DDX_Check(dx, kReportId, m_bReport);
}

int KxInterpolateLineDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    // Handles a pick only when flags is exactly 1 and the list exists; other calls return 0. A
    // negative index from GetNearestLine means no line was found within the tolerance.
    if (flags != 1 || !m_pList) return 0;
    const std::int64_t index = m_pBase->GetNearestLine(x, y, tolerance, -1);
    return index < 0 ? 0 : CatchLine(index);
}

void KxInterpolateLineDialog::OnLinePicked(int, bool)
{
    SetFocus();
}

void KxInterpolateLineDialog::OnOK()
{
    // The order matters: UpdateData moves the boxes into the members that Commit reads. When any
    // of the three conditions fails the dialog stays open and no settings are saved.
    if (!m_pList || !UpdateData(true) || !Commit()) return;
    SaveSettings();
    KxTaskDialog::OnOK();
}

void KxInterpolateLineDialog::OnCancel()
{
    // Goes straight to KxTaskDialog, past KxLineSetDialog, and does not call SaveSettings as OnOK
    // does.
    KxTaskDialog::OnCancel();
}

int KxInterpolateLineDialog::Commit()
{
    using namespace kxinterpolatelinedialog;
    // With both boxes off there is nothing to compute, so the focus goes to the first box, a beep
    // sounds and the 0 keeps the dialog open.
    if (!m_bInterpolate && !m_bExtrapolate) {
        if (kxw::Wnd* check = GetDlgItem(kInterpolateId)) GotoDlgCtrl(check);
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return 0;
    }
    // The report object may be null, so each direct use below is guarded. The list output starts
    // only if the template loaded.
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (reports && reports->LoadTemplate(QStringLiteral("CoorLine.InterpolateElev1"), 1) == 1) reports->OutputList(1);
    // Both vectors are filled across all checked lines before anything is written. A point shared
    // by two lines can therefore turn up more than once, which Merge settles.
    std::vector<std::int64_t> points;
    std::vector<double> heights;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        KxCoorLine* line = LineOfRow(row);
        if (m_pList->GetCheck(row) && line)
            line->InterpolateElevations(m_bInterpolate, m_bExtrapolate, m_bReport, &points, &heights, reports);
    }
    if (points.empty()) {
        NothingDone(kModule);
        return 0;
    }
    KxInterpolatedHeights merged(*m_pBase->GetPointArray());
    if (reports) reports->StartSumReport();
    merged.Merge(points, heights, reports);
    // The note about points interpolated more than once is passed only when Merge counted
    // conflicts; otherwise the sum report ends with an empty text.
    if (reports) reports->EndSumReport(merged.GetConflicts() > 0 ? kReported : QString());
    // Comes after the exits above, so a run that yields no points returns without reaching
    // LockEdit or Apply.
    m_pBase->LockEdit(0);
    merged.Apply(*m_pBase);
    return 1;
}

/// Registers the task as the dialog of the main view's "Höhen interpolieren".
void KxDrawInstallInterpolateLineDialog()
{
    // The factory gives null without a project or lines. It does not test CanInterpolate, so the
    // dialog can open with an empty list; OK then ends in NothingDone.
    KxProjectDialogFamily::Register(QStringLiteral("KxInterpolateLineDialog"), [](KxTaskCall& call) -> KxTaskDialog* {
        if (!call.project || call.project->GetLineCount() < 1) return nullptr;
        return new KxInterpolateLineDialog(static_cast<kxw::Wnd*>(call.view), call.project);
    });
}
