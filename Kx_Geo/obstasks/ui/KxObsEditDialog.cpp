/*
 * Edits the polar stations in a session of their own, beside the view, and hands them over on
 * Apply. List row r stands for session station r, and one extra row at the end stands for a
 * station still to be created; m_nCurrent names the row shown. A name typed into the field is
 * taken over by StoreName, which must succeed before another row is shown. OnTargets runs the
 * target editor in a nested loop on a copy of the station, and meanwhile picks in the view go to
 * that editor. Draw paints the session's state in place of the view's own observations.
 */
#include "obstasks/ui/KxObsEditDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "facade/KxGeoFacade.h"
#include "facade/KxProjectObsPoints.h"
#include "framework/ui/KxSizeBand.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectTypes.h"
#include "obs/KxObsData.h"
#include "obsmodel/KxObsPainter.h"
#include "obsmodel/KxObsStation.h"
#include "obstasks/KxObsEditSession.h"
#include "obstasks/ui/KxObsStatDialog.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace
{
/// The item kind of an active point in KxProject::GetActiveItem.
constexpr unsigned kEditActivePoint = 0;
// Two columns parted by the bar: a blank type and the label in the station column.
const char16_t* const kEditNewRow = u" |Neu";
/// The station's controls above the list.
constexpr unsigned kEditStationIds[] = {21111,
                                        21112,
                                        KxObsEditDialog::kName,
                                        KxObsEditDialog::kPointType,
                                        KxObsEditDialog::kPointTypeShown,
                                        KxObsEditDialog::kTargets,
                                        KxObsEditDialog::kTargetCount,
                                        KxObsEditDialog::kDelete};
/// The four terrestrial kinds of observation drawn.
constexpr int kEditDrawMode = 15;
/// The view's kinds that the task draws itself: distances, directions, height differences, zenith angles.
constexpr int kEditTerrestrialKinds = 4;

// Red sits in the lowest byte: 0x204080 gives red 0x80, green 0x40 and blue 0x20.
QColor EditColour(std::uint32_t colour)
{
    return QColor::fromRgb(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
}
} // namespace

KXW_REGISTER_RESOURCES(KxObsEditDialog)
{
    using D = KxObsEditDialog;
    kxw::Dlg d(D::kTemplate, u"Polare Messwerte bearbeiten");
    d.font(u"Microsoft Sans Serif", 8).size(240, 180);
    d.style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.group(21111, u"Standpunkt").at(4, 2, 232, 58).end();
    d.label(21112, u"&Name").at(10, 14, 40, 8);
    d.edit(D::kName).at(52, 12, 80, 12);
    d.button(D::kPointType, u"&Punktart...").at(140, 12, 90, 14);
    d.label(D::kPointTypeShown, QString()).at(52, 28, 178, 8);
    d.button(D::kTargets, u"&Zielpunkte >>").at(10, 40, 80, 14);
    d.label(D::kTargetCount, u"0").at(96, 43, 40, 8);
    d.button(D::kDelete, u"&Löschen").at(170, 40, 60, 14);
    d.placeholder(D::kList, kxw::Kind::ListView).at(4, 64, 232, 94);
    d.defButton(D::kApply, u"&Übernehmen").at(4, 162, 70, 14);
    d.button(IDCANCEL, u"Schließen").at(182, 162, 54, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxObsEditDialog, KxTaskDialog)
    .on(kxm::ListClick, &KxObsEditDialog::OnListClick)
    .onControl(kxm::BN_CLICKED, KxObsEditDialog::kApply, &KxObsEditDialog::OnApply)
    .onControl(kxm::BN_CLICKED, KxObsEditDialog::kDelete, &KxObsEditDialog::OnDelete)
    .onControl(kxm::BN_CLICKED, KxObsEditDialog::kTargets, &KxObsEditDialog::OnTargets)
    .onControl(kxm::BN_CLICKED, KxObsEditDialog::kPointType, &KxObsEditDialog::OnPointType)
    .onControl(kxm::EN_SETFOCUS, KxObsEditDialog::kName, &KxObsEditDialog::OnFocus);

KxObsEditDialog::KxObsEditDialog(KxGeoFacade& geo, kxw::Wnd* parent, KxCoorBase* base, bool startNew)
    : KxTaskDialog(kTemplate, parent), m_geo(geo), m_pData(geo.GetObsData(1)), m_pUndo(&geo.GetUndo()),
      m_pPoints(std::make_unique<KxProjectObsPoints>(geo.GetProject())), m_bStartNew(startNew), m_ownFeedback(this),
      m_pFeedback(&m_ownFeedback)
{
    m_pBase = base;
    m_nWanted = kWantPoint;
    // Without observations there is no session, and the handlers test for that before they touch a
    // row.
    if (m_pData) m_pSession = std::make_unique<KxObsEditSession>(*m_pData, m_pPoints.get());
    // Comes last because OnInitDialog fills the list from the session made above.
    Create(kTemplate, parent);
}

KxObsEditDialog::~KxObsEditDialog()
{
    // Deleted by its host while the target editor runs: the editor's loop ends, and OnTargets returns at once.
    if (m_pTargets) {
        // The callback captures this dialog, so it must go before the dialog does.
        m_pTargets->SetOnMarked({});
        // The points belong to this dialog and die with it, while the editor lives on in OnTargets
        // until its loop has ended.
        m_pTargets->SetPoints(nullptr);
        m_pTargets->EndDialog(IDCANCEL);
        m_pTargets->ShowWindow(kxm::SW_HIDE);
    }
    m_view.Restore(m_geo);
}

// While the target editor runs, its loop is still on the stack inside OnTargets. The wish to close
// is therefore noted and just the editor is ended; OnTargets then closes the dialog once the loop
// has returned.
void KxObsEditDialog::OnCancel()
{
    if (!m_pTargets) {
        KxTaskDialog::OnCancel();
        return;
    }
    m_bCloseAfterTargets = true;
    m_pTargets->EndDialog(IDCANCEL);
}

void KxObsEditDialog::PostNcDestroy()
{
    m_view.Restore(m_geo);
    KxTaskDialog::PostNcDestroy();
}

bool KxObsEditDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(1, QStringLiteral("ObsEditDialog"));
    // The station's fields keep their place, the list takes the extra height, the buttons stay at the bottom.
    const int headBand = AddResizingBand(KxSizeBand::Fixed);
    for (unsigned id : kEditStationIds)
        AddResizingCtrl(headBand, id, KxSizeBand::Fixed);
    const int listBand = AddResizingBand(KxSizeBand::Stretching);
    AddResizingCtrl(listBand, kList, KxSizeBand::Stretching);
    const int buttonBand = AddResizingBand(KxSizeBand::Fixed);
    for (unsigned id : {unsigned(kApply), unsigned(IDCANCEL)})
        AddResizingCtrl(buttonBand, id, KxSizeBand::Fixed);
    KxTaskDialog::OnInitDialog();
    // A size counts only when both parts are positive; otherwise the dialog keeps the size it was
    // created with.
    if (m_nWidth > 0 && m_nHeight > 0) SetSize(m_nWidth, m_nHeight);
    if (auto* name = dynamic_cast<kxw::Edit*>(GetDlgItem(kName))) name->SetLimitText(KxPointArray::GetNameMaxLen());
    // The view would otherwise show the stored observations along with the edited ones that Draw
    // paints.
    m_view.Hide(m_geo, 0, kEditTerrestrialKinds);
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pSession || !m_pList->Create(kList, this, nullptr)) {
        // A null list marks the dialog as unusable: SelectStation and OnListClick return at once
        // on it.
        m_pList.reset();
        return true;
    }
    SetResizingCtrl(listBand, kList, m_pList.get());
    m_pList->SetTitle(QStringLiteral("Typ|Standpunkt"), 1);
    FillList();
    int start = 0;
    unsigned kind = 0;
    const std::int64_t active = GetProject() ? GetProject()->GetActiveItem(&kind) : -1;
    // Starts at the station of the active point. FindRow reports a miss as a negative row, which
    // the maximum turns into row 0; with no stations at all, row 0 is the row for a new one.
    if (active >= 0 && kind == kEditActivePoint)
        start = std::max<int>(0, int(m_pSession->FindRow(GetProject()->GetPointName(active, 0).trimmed())));
    SelectStation(m_bStartNew ? int(m_pSession->RowCount()) : start);
    InitDraw(1);
    return true;
}

// With 5 stations, rows 0 to 4 are stations and row 5 is the new one. The answer follows the
// session, so it changes as soon as a station is appended or removed.
bool KxObsEditDialog::IsNewRow(int row) const
{
    return row == m_pSession->RowCount();
}

QString KxObsEditDialog::RowText(int row) const
{
    if (IsNewRow(row)) return QString::fromUtf16(kEditNewRow);
    const KxObsStationRecord& station = m_pSession->Station(row);
    return KxObsEditSession::TypeText(station) + u'|' + station.name.trimmed();
}

// Runs up to and including the row count to add the row for a new station.
void KxObsEditDialog::FillList()
{
    m_pList->DeleteAllItems();
    for (int row = 0; row <= m_pSession->RowCount(); ++row)
        m_pList->InsertItem(row, RowText(row));
}

// Shows the row without storing the name typed for the row before; callers that leave a row call
// StoreName first. The row after the last station is valid here.
void KxObsEditDialog::SelectStation(int row)
{
    if (!m_pList || row < 0 || row > m_pSession->RowCount()) return;
    m_nCurrent = row;
    const bool isNew = IsNewRow(row);
    const QString name = isNew ? QString() : m_pSession->Station(row).name.trimmed();
    SetDlgItemText(kName, name);
    // A point type chosen earlier for a new station must not pass to the next one.
    if (isNew) m_strNewInfo.clear();
    SetDlgItemText(kPointTypeShown, isNew ? QString() : m_pSession->Station(row).objInfo);
    SetDlgItemText(kTargetCount, QString::number(isNew ? 0 : m_pSession->Station(row).targets.size()));
    m_pList->SetCurSel(row);
    if (name.isEmpty()) GotoDlgCtrl(GetDlgItem(kName));
    // Remembers the station's own point, so that picking it again does not count as a change in
    // CatchPoint.
    if (KxProject* project = GetProject(); project && !isNew) m_nHotPoint = project->GetPointIndex(name, nullptr);
    NotifyChanged(0, nullptr);
}

// True means the row may be left, also when there was nothing to store; false means the name was
// refused and the caller has to stay on the row.
bool KxObsEditDialog::StoreName()
{
    // The name of a new station is not stored here, since its record is first built in OnTargets.
    if (!m_pSession || m_nCurrent < 0 || IsNewRow(m_nCurrent)) return true;
    const QString name = GetDlgItemText(kName).trimmed();
    if (!KxPointArray::CheckName(name, 1, *m_pFeedback)) {
        GotoDlgCtrl(GetDlgItem(kName));
        return false;
    }
    KxObsStationRecord station = m_pSession->Station(m_nCurrent);
    // An unchanged name leaves the session's record untouched.
    if (station.name.trimmed() == name) return true;
    station.name = name;
    m_pSession->Replace(m_nCurrent, std::move(station));
    m_pList->SetItemText(m_nCurrent, 1, name);
    return true;
}

kxw::LRESULT KxObsEditDialog::OnListClick(kxw::ListClick click, kxw::LPARAM)
{
    if (!m_pList || click.row < 0 || click.row == m_nCurrent) return 0;
    if (!StoreName()) {
        // The click has already moved the list's selection, so it is set back to the row whose
        // name was refused.
        m_pList->SetCurSel(m_nCurrent);
        return 0;
    }
    SelectStation(click.row);
    KxProject* project = GetProject();
    if (!project || IsNewRow(click.row)) return 0;
    const std::int64_t point = project->GetPointIndex(m_pSession->Station(click.row).name.trimmed(), nullptr);
    // The view moves only if the project has a point of that name.
    if (point >= 0) GotoPoint(point);
    return 0;
}

void KxObsEditDialog::OnDelete()
{
    if (!m_pSession || m_nCurrent < 0 || IsNewRow(m_nCurrent)) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    m_pSession->Remove(m_nCurrent);
    m_pList->DeleteItem(m_nCurrent);
    // The same row number now shows the station that moved up. After deleting row 2 of 3 stations,
    // two are left and row 2 is the one for a new station.
    SelectStation(m_nCurrent);
}

// Runs the target editor for the shown station and takes its result into the session on OK. The
// nested loop still handles messages, so this dialog can be asked to close or even be deleted
// before DoModal returns.
void KxObsEditDialog::OnTargets()
{
    if (!m_pSession || m_nCurrent < 0) return;
    const bool isNew = IsNewRow(m_nCurrent);
    const QString name = GetDlgItemText(kName).trimmed();
    if (!KxPointArray::CheckName(name, 1, *m_pFeedback)) {
        GotoDlgCtrl(GetDlgItem(kName));
        return;
    }
    // The editor works on this local copy, so cancelling it leaves the session as it was.
    KxObsStationRecord station = isNew ? KxObsStationRecord{} : m_pSession->Station(m_nCurrent);
    station.name = name;
    if (isNew) station.objInfo = m_strNewInfo;
    // The editor belongs to the owner window and not to this dialog, which therefore has to be
    // locked by hand while the editor is open.
    EnableWindow(false);
    KxObsStatDialog editor(station, isNew, m_pData, GetProject(), GetOwnerWnd());
    editor.SetFeedback(*m_pFeedback);
    editor.SetPoints(m_pPoints.get());
    editor.SetOnMarked([this] { NotifyChanged(0, nullptr); });
    editor.RunBesideView();
    // From here on picks are forwarded to the editor, and Draw can show its marked target.
    m_pTargets = &editor;
    m_pEdited = &station;
    // Tells after the loop whether this dialog still exists. The weak pointer is a local, so it
    // can be asked even when the members are gone.
    const std::weak_ptr<int> alive = m_pAlive;
    const std::int64_t result = editor.DoModal();
    // No member may be touched past this point if the dialog was deleted.
    if (alive.expired()) return;
    // Both pointers refer to locals of this method and must be cleared before it ends, or drawing
    // and picking would reach dead objects.
    m_pTargets = nullptr;
    m_pEdited = nullptr;
    EnableWindow(true);
    // Set by OnCancel; the editor's result is dropped and the closing that was put off takes
    // place.
    if (m_bCloseAfterTargets) {
        KxTaskDialog::OnCancel();
        return;
    }
    if (result == IDOK) {
        if (isNew) {
            // Appending must come before RowText: with 5 stations the new row 5 becomes a station,
            // so its text is no longer the label. The list item is inserted at 5 and pushes the
            // label to row 6.
            m_pSession->Append(std::move(station));
            m_pList->InsertItem(m_nCurrent, RowText(m_nCurrent));
        } else {
            m_pSession->Replace(m_nCurrent, std::move(station));
            m_pList->SetItemText(m_nCurrent, 0, KxObsEditSession::TypeText(m_pSession->Station(m_nCurrent)));
            // The name may have been changed in the field before the editor was opened, so it is
            // renewed along with the type.
            m_pList->SetItemText(m_nCurrent, 1, name);
        }
        SelectStation(m_nCurrent);
    }
    NotifyChanged(1, nullptr);
}

void KxObsEditDialog::OnApply()
{
    if (!m_pSession || !StoreName()) return;
    // The task holds the project's edit lock; the hand-over is the task's own edit.
    KxProject* project = GetProject();
    // The lock is lifted for the hand-over, and its former value is put back below whether or not
    // the session was applied.
    const int locked = project ? project->LockEdit(0) : 0;
    const bool applied = m_pSession->Apply(m_pUndo, true, KxObsStation::CoreTolerances(KxCoreServices::Get()), *m_pFeedback).applied;
    if (project) project->LockEdit(locked);
    // If nothing was applied the task stays open and shows the first row again.
    if (!applied) {
        SelectStation(0);
        return;
    }
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    SaveINI(1);
    EndTask();
    KxTaskDialog::OnOK();
}

// Offers a picked point in a fixed order: to the open target editor, then as the name of an
// existing station, then as the name for a new one. If none fits, just the hot point changes.
// Returns 1 when the pick was dealt with, 0 without session, project or valid index.
int KxObsEditDialog::CatchPoint(std::int64_t index)
{
    if (m_pTargets) return m_pTargets->CatchPoint(index);
    KxProject* project = GetProject();
    if (!m_pSession || !project || index < 0) return 0;
    const QString name = project->GetPointName(index, 0).trimmed();
    const qsizetype row = m_pSession->FindRow(name);
    if (row >= 0) {
        // If the current name is refused the row stays, yet the pick still counts as handled.
        if (StoreName()) SelectStation(int(row));
        return 1;
    }
    if (IsNewRow(m_nCurrent)) {
        SetDlgItemText(kName, name);
        return 1;
    }
    // Picking the same point again causes no further notification.
    if (index != m_nHotPoint) {
        m_nHotPoint = index;
        NotifyChanged(0, nullptr);
    }
    return 1;
}

void KxObsEditDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                           double size)
{
    if (!dc || !dc->GetPainter() || !m_pSession) return;
    QPainter& painter = *dc->GetPainter();
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const QColor plain = EditColour(colour);
    // Without layers the selected station falls back to the plain colour.
    const std::uint32_t selColour = layers ? layers->GetSelColor() : colour;
    const QColor selected = EditColour(selColour);
    const KxObsStation::ViewMapping view{pixelX, orgX, pixelY, orgY};
    // The active colour, told apart from the selection colour where the two are the same.
    const QColor active = EditColour(layers ? layers->GetActiveColor(selColour) : colour);
    KxObsStation::DrawOptions options;
    options.textSize = size;
    painter.save();
    // First the far halves dotted, then the near halves and the marks solid over them.
    const std::pair<int, Qt::PenStyle> passes[] = {{kEditDrawMode + KxObsPainter::kSecondPass, Qt::DotLine},
                                                   {kEditDrawMode, Qt::SolidLine}};
    for (const auto& [mode, style] : passes) {
        options.mode = mode;
        for (qsizetype row = 0; row < m_pSession->RowCount(); ++row) {
            // A temporary station is built from the session's record on each pass, so the drawing
            // shows edits not yet applied. The indices are assigned before the position is worked
            // out.
            KxObsStation station(m_pPoints.get(), m_pSession->Station(row));
            station.AssignIndices();
            station.Reposition(KxObsStation::kPlan);
            const QColor& shown = row == m_nCurrent ? selected : plain;
            painter.setPen(QPen(shown, 1, style));
            painter.setBrush(shown);
            // The solid pass leaves out the target marked in the editor, because DrawMarkedTarget
            // paints it in the active colour. For a new station no row equals the current one, so
            // nothing is left out.
            const bool marking = row == m_nCurrent && m_pTargets && style == Qt::SolidLine;
            options.excluded = marking ? qsizetype(m_pTargets->GetMarkedTarget()) : -1;
            station.Draw(painter, view, nullptr, options);
        }
        // Called within the pass, so the marked target follows the same order of dotted before
        // solid.
        DrawMarkedTarget(painter, view, active, size, mode, style);
    }
    painter.restore();
}

// Takes the target from the copy open in the editor and not from the session, so values not yet
// confirmed are shown.
void KxObsEditDialog::DrawMarkedTarget(QPainter& painter, const KxObsStation::ViewMapping& view, const QColor& colour,
                                       double size, int mode, Qt::PenStyle style) const
{
    if (!m_pTargets || !m_pEdited) return;
    const std::int64_t marked = m_pTargets->GetMarkedTarget();
    // Covers both no marked target and an index past the end of the copy's targets.
    if (marked < 0 || marked >= m_pEdited->targets.size()) return;
    KxObsStation station(m_pPoints.get(), *m_pEdited);
    station.AssignIndices();
    KxPoint from;
    // Without a station position there is no starting point for the symbol.
    if (!station.Reposition(KxObsStation::kPlan) || !station.GetPos(from)) return;
    const KxPoint to = station.GetTargPoint(qsizetype(marked));
    if (!to.Valid()) return;
    const KxObsTarget& target = m_pEdited->targets[qsizetype(marked)];
    painter.setPen(QPen(colour, 1, style));
    painter.setBrush(colour);
    KxObsPainter::DrawObsSymbol(painter, KxObsStation::GetDrawPoint(from, view), KxObsStation::GetDrawPoint(to, view),
                                size, mode, target.flags, target.IsLevelled());
}

// Project points come before stations, so the loop below finds stations that have a computed
// position but no project point within reach.
int KxObsEditDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != 1 || !m_pSession) return 0;
    if (m_pTargets) return m_pTargets->CatchCoords(x, y, tolerance, flags);
    if (const std::int64_t nearest = KxObsStatDialog::NearestPoint(*m_pPoints, x, y, tolerance); nearest >= 0)
        return CatchPoint(nearest);
    for (qsizetype row = 0; row < m_pSession->RowCount(); ++row) {
        KxObsStation station(m_pPoints.get(), m_pSession->Station(row));
        station.AssignIndices();
        KxPoint at;
        if (!station.Reposition(KxObsStation::kPlan) || !station.GetPos(at)) continue;
        // The catch area is a square, not a circle: with a tolerance of 0.5, offsets of 0.4 and
        // 0.4 hit, although the distance is 0.57. An offset of exactly 0.5 misses. The first hit
        // in row order wins, not the nearest.
        if (std::fabs(at.x - x) >= tolerance || std::fabs(at.y - y) >= tolerance) continue;
        if (StoreName()) SelectStation(int(row));
        return 1;
    }
    return 0;
}

void KxObsEditDialog::OnPointType()
{
    KxProject* project = GetProject();
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    if (!m_pSession || !project || !types || m_nCurrent < 0) return;
    const bool isNew = IsNewRow(m_nCurrent);
    const QString current = isNew ? m_strNewInfo : m_pSession->Station(m_nCurrent).objInfo;
    tag_OBJINFO info;
    // Without a stored type the query starts from the default values.
    if (!current.isEmpty()) types->ObjInfoFromString(current, &info, 0, 0);
    // A declined query leaves the shown text and the record as they were.
    if (!project->QueryPointType(GetDlgItemText(kName).trimmed(), info, *m_pFeedback)) return;
    const QString chosen = KxObjectTypes::ObjInfoToString(info);
    SetDlgItemText(kPointTypeShown, chosen);
    if (isNew) {
        // A new station has no record yet; the type waits here until OnTargets puts it into one.
        m_strNewInfo = chosen;
        return;
    }
    KxObsStationRecord station = m_pSession->Station(m_nCurrent);
    station.objInfo = chosen;
    m_pSession->Replace(m_nCurrent, std::move(station));
}
