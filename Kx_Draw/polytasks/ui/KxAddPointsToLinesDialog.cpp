// KxAddPointsToLinesDialog: the window, the preview of the band and the commit of adding points to lines.

#include "polytasks/ui/KxAddPointsToLinesDialog.h"

#include "api/KxTaskCall.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxCoorUndo.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxImageStrip.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "polytasks/KxPointsBesideLine.h"
#include "polytasks/ui/KxFillLineList.h"
#include "project/ui/KxProjectDialogFamily.h"
#include "utilities/KxNumbers.h"

#include <QPen>
#include <cmath>

namespace kxaddpointstolines
{
const QString kModule = QStringLiteral("PolyDlg");
const QString kSection = QStringLiteral("AddPointsToLinesDialog");
// The number of captions between the bars has to match kAddColumns, and their order matters:
// SetUpList picks the sort mode by column number, so moving "Startpunkt" away from index 5 would
// sort the wrong column as text.
const QString kTitles = QString::fromUtf8(
    "Name der Linie    |Code |Bedeutung  |Anzahl|Bögen |Startpunkt    |Länge 2D   |Länge 3D   ");
const QString kSelectedText = QStringLiteral("&Selektierte Punkte");
const QString kNoLines = QString::fromUtf8("Es sind keine Linien ausgewählt.");
const QString kLeftAboveRight = QString::fromUtf8("Der linke Abstand %s muss kleiner sein als der rechte Abstand %s.");
// Commit passes the points first and the lines second; a reworded text has to keep the two
// placeholders in that order.
const QString kAdded = QString::fromUtf8("Es wurden insgesamt %Id Punkte in %Id Linien aufgenommen.");
constexpr unsigned kWarning = 1090;
constexpr int kAddColumns = 8;
} // namespace kxaddpointstolines

KXW_REGISTER_RESOURCES(KxAddPointsToLinesDialog)
{
    using D = KxAddPointsToLinesDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Punkte hinzufügen")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(240, 170)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                    .placeholder(D::kListId, kxw::Kind::ListView)
                    .at(7, 7, 226, 96)
                    .label(IDC_STATIC, u"Abstand &links (m)")
                    .at(7, 110, 70, 9)
                    .edit(D::kLeftId)
                    .at(80, 108, 50, 12)
                    .label(IDC_STATIC, u"&Rechts (m)")
                    .at(140, 110, 40, 9)
                    .edit(D::kRightId)
                    .at(183, 108, 50, 12)
                    .group(D::kAreaGroupId, u"Anwendungsbereich")
                    .at(7, 124, 226, 24)
                    .radio(D::kSelectedId, u"&Selektierte Punkte", kxw::tpl::Group)
                    .at(14, 134, 110, 10)
                    .radio(D::kAllId, u"&Alle Punkte")
                    .at(130, 134, 90, 10)
                    .end()
                    .defButton(IDOK, u"OK")
                    .at(183, 152, 50, 14));
}

KXW_MAP(KxAddPointsToLinesDialog, KxLineSetDialog)
    .onControl(kxm::EN_CHANGE, KxAddPointsToLinesDialog::kLeftId, &KxAddPointsToLinesDialog::OnDistanceChanged)
    .onControl(kxm::EN_CHANGE, KxAddPointsToLinesDialog::kRightId, &KxAddPointsToLinesDialog::OnDistanceChanged);

namespace kxaddpointstolines
{
// Built by a free function because the constructor hands the result to the base class, at a moment
// when no member of the dialog exists yet.
KxLineSetDialog::Frame AddPointsFrame()
{
    KxLineSetDialog::Frame frame;
    frame.section = kSection;
    frame.factor = 1.65;
    frame.minWidth = 240;
    frame.minHeight = 125;
    frame.listMode = 1;
    frame.checkedDotted = true;
    frame.bottomControls = {KxAddPointsToLinesDialog::kLeftId,      KxAddPointsToLinesDialog::kRightId,
                            KxAddPointsToLinesDialog::kAreaGroupId, KxAddPointsToLinesDialog::kSelectedId,
                            KxAddPointsToLinesDialog::kAllId,       IDOK};
    return frame;
}
} // namespace kxaddpointstolines

KxAddPointsToLinesDialog::KxAddPointsToLinesDialog(kxw::Wnd* parent, KxCoorBase* project)
    : KxLineSetDialog(kTemplateId, parent, project, kxaddpointstolines::AddPointsFrame())
{
    // Created here and not in the base constructor: the overrides of this class can be reached
    // through virtual calls once its own constructor body runs, and by then the default distances
    // are set too.
    Create(kTemplateId, parent);
}

void KxAddPointsToLinesDialog::RegisterKeys()
{
    LoadINI(QStringLiteral("LEFT"), &m_strLeft);
    LoadINI(QStringLiteral("RIGHT"), &m_strRight);
}

void KxAddPointsToLinesDialog::SetUpList()
{
    m_pList->SetTitle(kxaddpointstolines::kTitles, m_dFactor);
    for (int column = 0; column < kxaddpointstolines::kAddColumns; ++column) {
        // Columns 0 to 2 (name, code, meaning) and 5 (start point) hold text and get mode 2; the
        // counts and lengths in 3, 4, 6 and 7 get mode 3.
        const bool text = column <= 2 || column == 5;
        m_pList->SetSortModus(column, text ? 2 : 3, 1);
    }
}

void KxAddPointsToLinesDialog::FillRows()
{
    FillLineList(m_pList.get(), m_pBase, 0);
}

void KxAddPointsToLinesDialog::AfterFill()
{
    // Without selected points the choice moves to all points. This has to come before
    // UpdateData(false), which carries it to the radio buttons, and before UpdateSelectedChoice
    // disables the other button.
    if (m_pBase->GetSelPointCount() < 1) m_nAllPoints = 1;
    UpdateData(false);
    m_bStarted = true;
    UpdateSelectedChoice();
}

void KxAddPointsToLinesDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxLineSetDialog::DoDataExchange(dx);
    DDX_Text(dx, kLeftId, m_strLeft);
    DDX_Text(dx, kRightId, m_strRight);
    // The exchange starts at the first button of the group, so 0 means the selected points and 1
    // all points; Commit relies on this numbering.
    DDX_Radio(dx, kSelectedId, m_nAllPoints);
}

void KxAddPointsToLinesDialog::UpdateSelectedChoice()
{
    const std::int64_t selected = m_pBase->GetSelPointCount();
    // The caption starts again from the constant each time, so counts don't pile up: 12 selected
    // points give "Selektierte Punkte (12)", none give the plain caption and a disabled button.
    m_strSelected = kxaddpointstolines::kSelectedText;
    if (selected > 0) m_strSelected += QStringLiteral(" (%1)").arg(selected);
    SetDlgItemText(kSelectedId, m_strSelected);
    if (kxw::Wnd* radio = GetDlgItem(kSelectedId)) radio->EnableWindow(selected > 0);
}

int KxAddPointsToLinesDialog::CatchPoint(std::int64_t)
{
    // Ignored until AfterFill has run; that method brings the caption up to date itself.
    if (m_bStarted) UpdateSelectedChoice();
    return 1;
}

void KxAddPointsToLinesDialog::OnDistanceChanged()
{
    // No transfer into the members is needed for the preview, because Draw reads the two edit
    // fields directly.
    NotifyChanged(0, nullptr);
}

void KxAddPointsToLinesDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                                    std::uint32_t colour, double size)
{
    if (!dc || !m_pList) return;
    // Taken from the controls, since m_strLeft and m_strRight may still hold the values of the
    // last exchange while the user types.
    const double left = GetDouble(GetDlgItemText(kLeftId));
    const double right = GetDouble(GetDlgItemText(kRightId));
    if (left < right) {
        const QPen previous = dc->GetPen();
        QPen band(kxw::ColorFromRef(colour), 1);
        band.setStyle(Qt::DotLine);
        dc->SelectPen(band);
        for (int row = 0; row < m_pList->GetItemCount(); ++row) {
            KxCoorLine* line = m_pList->GetCheck(row) ? LineOfRow(row) : nullptr;
            if (!line) continue;
            // A parallel no more than one pixel from the line is left out, as it would cover the
            // line itself. At 40 pixels per metre 0.02 m gives 0.8 and is skipped; at 60 it gives
            // 1.2 and is drawn.
            for (const double distance : {left, right})
                if (std::abs(distance) * pixelX > 1.0)
                    line->DrawParallel(dc, pixelX, orgX, pixelY, orgY, distance, false);
        }
        dc->SelectPen(previous);
    }
    KxLineSetDialog::Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
}

// Returns 1 when at least one line changed, otherwise 0. It works on the member strings and
// m_nAllPoints, so the controls must have been transferred before the call. Both input checks
// return before the edit lock and the undo group are opened.
int KxAddPointsToLinesDialog::Commit()
{
    using namespace kxaddpointstolines;
    bool checked = false;
    for (int row = 0; row < m_pList->GetItemCount() && !checked; ++row)
        checked = m_pList->GetCheck(row) != 0;
    if (!checked) {
        QueryBox(kModule, GetHelpID(), kWarning, 0, kNoLines);
        return 0;
    }
    const double left = GetDouble(m_strLeft);
    const double right = GetDouble(m_strRight);
    // Equal distances pass. With -0.02 and 0.02 the search runs; with 0.05 and 0.02 the focus goes
    // to the left field and the message quotes both texts as typed.
    if (left > right) {
        if (kxw::Wnd* edit = GetDlgItem(kLeftId)) GotoDlgCtrl(edit);
        QueryBox(kModule, GetHelpID(), kWarning, 0, kLeftAboveRight, m_strLeft, m_strRight);
        return 0;
    }
    const KxPointsBesideLine finder(left, right, m_nAllPoints == 0);
    // The former lock state is kept and put back after the loop. The loop leaves a line with
    // continue and not with return, so the group is closed and the state restored whatever happens
    // to single lines.
    const int locked = m_pBase->LockEdit(0);
    KxCoorUndo* undo = m_pBase->GetUndo();
    if (undo) undo->StartGroup(0, 0);
    std::int64_t changedLines = 0, addedPoints = 0;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        KxCoorLine* line = m_pList->GetCheck(row) ? LineOfRow(row) : nullptr;
        const std::int64_t index = line ? m_pBase->GetLineIndex(line) : -1;
        if (index < 0) continue;
        const std::vector<std::int64_t> points = finder.FindIndices(*m_pBase, *line);
        std::unique_ptr<KxCoorLine> result = points.empty() ? nullptr : line->IntegratePoints(points);
        // A line without points beside it, or whose new version can't be built or ended, stays as
        // it is and doesn't count; the unique_ptr then frees the unused result.
        if (!result || !result->EndLine(nullptr, 1, nullptr)) continue;
        // Counted before the replacement, because afterwards the old line must not be read any
        // more: 5 vertices before and 7 after give 2. The release hands the new line over to the
        // project.
        const std::int64_t added = result->GetVertexCount() - line->GetVertexCount();
        m_pBase->ReplaceLine(index, result.release(), -1, 1);
        ++changedLines;
        addedPoints += added;
    }
    if (undo) undo->CloseGroup();
    m_pBase->LockEdit(locked);
    if (changedLines < 1) {
        NothingDone(kModule);
        return 0;
    }
    QueryBox(kModule, GetHelpID(), kWarning, 0, kAdded, addedPoints, changedLines);
    return 1;
}

/// Registers the task as the dialog of the main view's "Zwischenpunkte aufnehmen".
void KxDrawInstallAddPointsToLinesDialog()
{
    KxProjectDialogFamily::Register(QStringLiteral("KxAddPointsToLinesDialog"), [](KxTaskCall& call) -> KxTaskDialog* {
        // A null result means that there is nothing to work on. Otherwise the caller receives a
        // dialog that its constructor has already created as a window.
        if (!call.project || call.project->GetLineCount() < 1) return nullptr;
        return new KxAddPointsToLinesDialog(static_cast<kxw::Wnd*>(call.view), call.project);
    });
}
