/*
 * Edits GNSS stations in a session's working data and hands them to the project only on apply. The
 * list shows one row per station and a last row for a new one; m_nCurrent names the row on show
 * and m_current holds the station being edited there. SelectRow loads a row into m_current and the
 * fields, and StoreRow writes it back, so input that is to be kept needs StoreRow before the next
 * SelectRow. OnBaselines runs a nested modal dialog on a separate copy of the station, and
 * meanwhile picks in the view go to that dialog. Draw and CatchCoords use the session's working
 * data, not the project's.
 */
#include "gps/ui/KxGpsEditDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "gps/KxGpsData.h"
#include "gps/ui/KxGpsStatDialog.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectTypes.h"
#include "objects/ui/KxObjectTypePreview.h"
#include "obsmodel/KxObsPainter.h"
#include "obstasks/ui/KxObsStatDialog.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <cmath>

namespace kxgpseditdialog
{
/// The item kind of an active point in KxProject::GetActiveItem.
constexpr unsigned kActivePoint = 0;
constexpr unsigned kStationTitle = 21541;
constexpr unsigned kNewRowText = 21545;
/// The view's display flag of the GNSS vectors (the fifth kind).
constexpr int kGnssKind = 4;
constexpr double kNameSize = 1.5;
constexpr double kFontPoints = 8.0;

// The lowest byte is red, then green, then blue: 0x0080FF gives red 255, green 128, blue 0.
QColor Colour(std::uint32_t colour)
{
    return QColor::fromRgb(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
}

QString Text(unsigned id)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}
} // namespace kxgpseditdialog

KXW_REGISTER_RESOURCES(KxGpsEditDialog)
{
    using D = KxGpsEditDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 21541, QStringLiteral("Referenzpunkt"));
    r.AddString(module, 21545, QStringLiteral("Neu"));
    kxw::Dlg d(D::kTemplate, u"GNSS Basislinien bearbeiten");
    d.font(u"Microsoft Sans Serif", 8).size(250, 150);
    d.placeholder(D::kList, kxw::Kind::ListView).at(4, 4, 100, 142);
    d.label(-1, u"&Name").at(110, 6, 36, 8);
    d.edit(D::kName).at(150, 4, 96, 12);
    d.label(-1, u"&X-WGS").at(110, 22, 36, 8);
    d.edit(D::kX).at(150, 20, 96, 12);
    d.label(-1, u"&Y-WGS").at(110, 38, 36, 8);
    d.edit(D::kY).at(150, 36, 96, 12);
    d.label(-1, u"&Z-WGS").at(110, 54, 36, 8);
    d.edit(D::kZ).at(150, 52, 96, 12);
    d.button(D::kPointType, u"&Punktart...").at(110, 70, 60, 14);
    d.label(D::kPointTypeShown, QString()).at(174, 73, 72, 8);
    d.button(D::kBaselines, u"&Roverpunkte >>").at(110, 90, 70, 14);
    d.label(D::kBaselineCount, u"0").at(186, 93, 60, 8);
    d.button(D::kDelete, u"&Löschen").at(110, 110, 60, 14);
    d.defButton(D::kApply, u"&Übernehmen").at(110, 132, 70, 14);
    r.AddDialog(module, d);
}

KXW_MAP(KxGpsEditDialog, KxTaskDialog)
    .on(kxm::ListClick, &KxGpsEditDialog::OnListClick)
    .onControl(kxm::BN_CLICKED, KxGpsEditDialog::kApply, &KxGpsEditDialog::OnApply)
    .onControl(kxm::BN_CLICKED, KxGpsEditDialog::kDelete, &KxGpsEditDialog::OnDelete)
    .onControl(kxm::BN_CLICKED, KxGpsEditDialog::kBaselines, &KxGpsEditDialog::OnBaselines)
    .onControl(kxm::BN_CLICKED, KxGpsEditDialog::kPointType, &KxGpsEditDialog::OnPointType)
    .onControl(kxm::EN_CHANGE, KxGpsEditDialog::kName, &KxGpsEditDialog::OnNameChanged)
    .onControl(kxm::EN_SETFOCUS, KxGpsEditDialog::kName, &KxGpsEditDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxGpsEditDialog::kX, &KxGpsEditDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxGpsEditDialog::kY, &KxGpsEditDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxGpsEditDialog::kZ, &KxGpsEditDialog::OnFieldFocus);

KxGpsEditDialog::KxGpsEditDialog(KxGeoFacade& geo, kxw::Wnd* parent, KxCoorBase* base, bool startNew)
    : KxTaskDialog(kTemplate, parent), m_geo(geo), m_bStartNew(startNew), m_ownFeedback(this),
      m_pFeedback(&m_ownFeedback)
{
    m_pBase = base;
    m_nWanted = kWantPoint;
    // The session must exist before Create, because OnInitDialog fills the list from it.
    m_pSession = std::make_unique<KxGpsEditSession>(Data());
    Create(kTemplate, parent);
}

KxGpsEditDialog::~KxGpsEditDialog()
{
    // Deleted by its host while the baseline dialog runs: that loop ends, and OnBaselines returns at once.
    if (m_pBaselines) {
        m_pBaselines->EndDialog(IDCANCEL);
        m_pBaselines->ShowWindow(kxm::SW_HIDE);
    }
    // PostNcDestroy restores the view too, so the display comes back whichever of the two runs.
    m_view.Restore(m_geo);
}

// While the baseline dialog runs, OnBaselines is still on the call stack and will use this object
// again. So only the inner loop is ended here, and the flag makes OnBaselines do the actual cancel
// once DoModal has returned.
void KxGpsEditDialog::OnCancel()
{
    if (!m_pBaselines) {
        KxTaskDialog::OnCancel();
        return;
    }
    m_bCloseAfterBaselines = true;
    m_pBaselines->EndDialog(IDCANCEL);
}

void KxGpsEditDialog::PostNcDestroy()
{
    m_view.Restore(m_geo);
    KxTaskDialog::PostNcDestroy();
}

bool KxGpsEditDialog::OnInitDialog()
{
    m_nCurrent = 0;
    m_strInfo.clear();
    LoadINI(1, QStringLiteral("GpsEditDialog"));
    KxTaskDialog::OnInitDialog();
    m_pPreview = std::make_unique<KxObjectTypePreview>(*this);
    if (auto* name = dynamic_cast<kxw::Edit*>(GetDlgItem(kName))) name->SetLimitText(16);
    m_view.Hide(m_geo, kxgpseditdialog::kGnssKind, 1);
    m_pList = std::make_unique<KxListCtrl>();
    // Without a list the dialog still opens, but m_pList stays null; the handlers test it before
    // they touch a row.
    if (!m_pList->Create(kList, this, nullptr)) {
        m_pList.reset();
        return true;
    }
    m_pList->SetTitle(kxgpseditdialog::Text(kxgpseditdialog::kStationTitle), 1);
    FillList();
    int start = 0;
    unsigned kind = 0;
    const std::int64_t active = GetProject() ? GetProject()->GetActiveItem(&kind) : -1;
    // An active point that is no station gives a negative row, which becomes row 0. With no
    // stations at all, row 0 is the row for a new one.
    if (active >= 0 && kind == kxgpseditdialog::kActivePoint)
        start = std::max<int>(0, int(m_pSession->FindRow(GetProject()->GetPointName(active, 0).trimmed())));
    SelectRow(m_bStartNew ? int(m_pSession->RowCount()) : start);
    InitDraw(1);
    return true;
}

// List rows and session rows share their indexes, and the extra last row has the index RowCount:
// with three stations, rows 0 to 2 are stations and row 3 is the new one.
void KxGpsEditDialog::FillList()
{
    m_pList->DeleteAllItems();
    for (int row = 0; row < m_pSession->RowCount(); ++row)
        m_pList->InsertItem(row, m_pSession->Station(row)->GetName().trimmed());
    m_pList->InsertItem(int(m_pSession->RowCount()), kxgpseditdialog::Text(kxgpseditdialog::kNewRowText));
}

// Accepts rows up to and including RowCount, the new row, and ignores others. Whatever m_current
// held is dropped without being stored. For the new row m_current stays empty and the fields are
// blank.
void KxGpsEditDialog::SelectRow(int row)
{
    if (!m_pList || row < 0 || row > m_pSession->RowCount()) return;
    m_current.reset();
    const bool isNew = IsNewRow(row);
    KxGpsEditSession::Fields fields;
    if (!isNew) {
        m_current = m_pSession->Edited(row);
        fields = KxGpsEditSession::FieldsOf(*m_current);
    }
    // Filling the name field can trigger OnNameChanged while m_nCurrent still names the previous
    // row. Without this flag the new name would be written into that row of the list.
    m_bReady = false;
    SetDlgItemText(kName, fields.name);
    SetDlgItemText(kX, fields.x);
    SetDlgItemText(kY, fields.y);
    SetDlgItemText(kZ, fields.z);
    m_strInfo = fields.objInfo;
    m_pList->SetCurSel(row);
    m_nCurrent = row;
    // A blank name, as on the new row, puts the focus there so that typing can start at once.
    if (fields.name.isEmpty()) GotoDlgCtrl(GetDlgItem(kName));
    m_bReady = true;
    SetDlgItemText(kBaselineCount, QString::number(m_current ? m_current->GetTargetCount() : 0));
    // The position has to be brought up to date before GetPos; a station without one leaves the
    // view where it is.
    if (m_current && m_current->UpdatePos()) {
        KxPoint at;
        m_current->GetPos(at);
        SetHotPlace(at.x, at.y, 1);
    }
    if (!isNew) NotifyChanged(0, nullptr);
    ShowPreview();
}

// An empty type string, or no object types to read it with, clears the label so that the preview
// of the previous station does not remain.
void KxGpsEditDialog::ShowPreview()
{
    KxObjectTypes* types = KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetObjectTypes() : nullptr;
    if (!types || !m_pPreview || m_strInfo.isEmpty()) {
        SetDlgItemText(kPointTypeShown, QString());
        return;
    }
    tag_OBJINFO info;
    types->ObjInfoFromString(m_strInfo, &info, 0, 0);
    m_pPreview->SetPreview(int(kPointTypeShown), info, 2);
}

KxGpsEditSession::Fields KxGpsEditDialog::TakeFields() const
{
    // The values are assigned by position, so their order must match the members of Fields: name,
    // x, y, z, objInfo.
    return {GetDlgItemText(kName), GetDlgItemText(kX), GetDlgItemText(kY), GetDlgItemText(kZ), m_strInfo};
}

// On a refused field the focus goes to the input to correct; an error in any of the three
// coordinates leads to X. Callers must stop on false.
bool KxGpsEditDialog::ApplyFields(KxGpsStation& station)
{
    switch (KxGpsEditSession::ApplyFields(station, TakeFields(), *m_pFeedback)) {
    case KxGpsEditSession::FieldError::None:
        return true;
    case KxGpsEditSession::FieldError::Name:
        GotoDlgCtrl(GetDlgItem(kName));
        return false;
    case KxGpsEditSession::FieldError::Wgs:
        GotoDlgCtrl(GetDlgItem(kX));
        return false;
    }
    return false;
}

// Writes the current station back and leaves m_current empty on success, so a caller that keeps
// the dialog open has to call SelectRow afterwards. On a refused field m_current is kept and the
// row stays current.
bool KxGpsEditDialog::StoreRow(int row)
{
    if (!IsNewRow(row)) {
        if (!m_current) {
            kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
            return false;
        }
        if (!ApplyFields(*m_current)) return false;
        m_pSession->Store(row, std::move(*m_current));
        // A moved-from optional still counts as filled, hence the explicit reset.
        m_current.reset();
        return true;
    }
    // On the new row m_current is filled only after OnBaselines ended with OK. Otherwise there is
    // nothing to store and the row may be left.
    if (!m_current) return true;
    m_pSession->Append(std::move(*m_current));
    m_current.reset();
    // The former new row becomes the station's row and another new row follows: with three
    // stations, row 3 takes the name and row 4 is added.
    m_pList->SetItemText(row, 0, m_pSession->Station(row)->GetName().trimmed());
    m_pList->InsertItem(row + 1, kxgpseditdialog::Text(kxgpseditdialog::kNewRowText));
    return true;
}

kxw::LRESULT KxGpsEditDialog::OnListClick(kxw::ListClick click, kxw::LPARAM)
{
    if (!m_pList || click.row < 0) return 0;
    // If the fields are refused, the selection stays on the old row, and the next line moves the
    // list's mark back to it.
    if (StoreRow(m_nCurrent)) SelectRow(click.row);
    m_pList->SetCurSel(m_nCurrent);
    KxProject* project = GetProject();
    if (!project || IsNewRow(m_nCurrent)) return 0;
    const std::int64_t point = project->GetPointIndex(m_pSession->Station(m_nCurrent)->GetName().trimmed(), nullptr);
    // Goes to the project point of the same name unless it is already the hot point; a station
    // without such a point causes no move.
    if (point >= 0 && point != m_nHotPoint) GotoPoint(point);
    return 0;
}

void KxGpsEditDialog::OnNameChanged()
{
    // Skips names set by SelectRow itself, and the new row, which keeps its fixed text until
    // StoreRow appends the station.
    if (!m_bReady || !m_pList || IsNewRow(m_nCurrent)) return;
    m_pList->SetItemText(m_nCurrent, 0, GetDlgItemText(kName).trimmed());
}

void KxGpsEditDialog::OnFieldFocus()
{
    OnFocus();
}

void KxGpsEditDialog::OnDelete()
{
    if (!m_pList || IsNewRow(m_nCurrent)) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    // Pending edits are dropped first, so nothing can be stored back into the removed row.
    m_current.reset();
    m_pSession->Remove(m_nCurrent);
    m_pList->DeleteItem(m_nCurrent);
    // The same index now means the next station, or the new row after the last one: deleting row 2
    // of three leaves two stations, and row 2 is the new row.
    SelectRow(m_nCurrent);
}

void KxGpsEditDialog::OnPointType()
{
    KxProject* project = GetProject();
    KxObjectTypes* types = KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetObjectTypes() : nullptr;
    if (!project || !types || m_nCurrent < 0) return;
    tag_OBJINFO info;
    if (!m_strInfo.isEmpty()) types->ObjInfoFromString(m_strInfo, &info, 0, 0);
    if (!project->QueryPointType(GetDlgItemText(kName).trimmed(), info, *m_pFeedback)) return;
    // Only the text changes here; it reaches the station with the next ApplyFields, through
    // TakeFields.
    m_strInfo = KxObjectTypes::ObjInfoToString(info);
    ShowPreview();
}

void KxGpsEditDialog::OnBaselines()
{
    if (!m_pList || m_nCurrent < 0) return;
    const bool isNew = IsNewRow(m_nCurrent);
    if (!isNew && !m_current) return;
    // The dialog works on a copy, so a cancel leaves m_current as it was. The fields are applied
    // to the copy first, and a refused field prevents the dialog from opening.
    KxGpsStation station = isNew ? KxGpsStation(Data().GetPoints()) : m_current->Copy();
    if (!ApplyFields(station)) return;
    EnableWindow(false);
    KxGpsStatDialog editor(GetBase(), &station, GetOwnerWnd(), isNew);
    editor.SetFeedback(*m_pFeedback);
    editor.RunBesideView();
    // Both pointers refer to locals of this method and are valid only while DoModal runs. They let
    // CatchPoint, CatchCoords and Draw reach the nested dialog and its station.
    m_pBaselines = &editor;
    m_pEdited = &station;
    const std::weak_ptr<int> alive = m_pAlive;
    const std::int64_t result = editor.DoModal();
    // This object may have been deleted during DoModal. The weak pointer is a local, so it can be
    // tested without touching a member, and nothing of the object may be used before this test.
    if (alive.expired()) return;
    m_pBaselines = nullptr;
    m_pEdited = nullptr;
    EnableWindow(true);
    // Carries out the close that OnCancel put off; the result of the baseline dialog is then
    // ignored.
    if (m_bCloseAfterBaselines) {
        KxTaskDialog::OnCancel();
        return;
    }
    if (result == IDOK) {
        // The edited copy becomes the current station, which StoreRow appends on the new row or
        // stores on an existing one. SelectRow then loads the row again, because StoreRow emptied
        // m_current.
        m_current = std::move(station);
        if (StoreRow(m_nCurrent)) SelectRow(m_nCurrent);
    }
    NotifyChanged(1, nullptr);
}

void KxGpsEditDialog::OnApply()
{
    if (!m_pList || !StoreRow(m_nCurrent)) return;
    // The task holds the project's edit lock; the hand-over is the task's own edit.
    KxProject* project = GetProject();
    const int locked = project ? project->LockEdit(0) : 0;
    const bool applied = m_pSession->Apply(*m_pFeedback).applied;
    // The former lock state is put back before the result is looked at, so a refused apply leaves
    // the project locked as before.
    if (project) project->LockEdit(locked);
    if (!applied) {
        // StoreRow has emptied m_current, so the row must be loaded again for editing to go on.
        SelectRow(m_nCurrent);
        return;
    }
    EndTask();
    SaveINI(1);
    KxTaskDialog::OnOK();
}

// Forwards the pick to the baseline dialog if one is open. On the new row the point supplies a
// name, otherwise it selects the station of that name.
int KxGpsEditDialog::CatchPoint(std::int64_t index)
{
    if (!m_bReady) return 0;
    if (m_pBaselines) return m_pBaselines->CatchPoint(index);
    KxProject* project = GetProject();
    if (!m_pList || !project || index < 0) return 1;
    const QString name = project->GetPointName(index, 0).trimmed();
    const bool onNew = IsNewRow(m_nCurrent);
    // With the focus in the name field the name is taken even if a station already has it; without
    // the focus, only an unused name is taken.
    if (onNew && HasFocus(kName)) {
        SetDlgItemText(kName, name);
        return 1;
    }
    const qsizetype row = m_pSession->FindRow(name);
    if (onNew) {
        if (row < 0) {
            SetDlgItemText(kName, name);
            GotoCtrl(kName, 0, 0, 0);
        }
        return 1;
    }
    if (index == m_nHotPoint) return 1;
    m_nHotPoint = index;
    if (row >= 0)
        SelectRow(int(row));
    else
        m_pList->SetCurSel(-1);
    NotifyChanged(0, nullptr);
    return 1;
}

int KxGpsEditDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != 1 || !m_pList) return 0;
    if (m_pBaselines) return m_pBaselines->CatchCoords(x, y, tolerance, flags);
    // Project points come first; the stations are searched only when no point lies within the
    // tolerance, which also reaches stations that have no project point there.
    if (const KxObsPoints* points = Data().GetPoints()) {
        const std::int64_t nearest = KxObsStatDialog::NearestPoint(*points, x, y, tolerance);
        if (nearest >= 0) return CatchPoint(nearest);
    }
    KxGpsData& work = m_pSession->Work();
    work.SelectAll(false);
    for (std::int64_t row = 0; row < work.GetStationCount(); ++row) {
        KxGpsStation* station = work.GetStationPtr(row);
        KxPoint at;
        if (!station->UpdatePos() || !station->GetPos(at)) continue;
        // Tests a square, not a circle: with a tolerance of 2, a click 1.9 off in both directions
        // still hits, though it is about 2.7 away. The first match in row order wins, not the
        // nearest.
        if (std::fabs(at.x - x) > tolerance || std::fabs(at.y - y) > tolerance) continue;
        station->Select(true);
        SelectRow(int(row));
        NotifyChanged(0, nullptr);
        return 1;
    }
    return 0;
}

void KxGpsEditDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                           double size)
{
    m_bHotPlace = 0;
    // The check of m_current also covers its use in the loop below, so nothing is drawn while no
    // station is loaded.
    if (!dc || !dc->GetPainter() || !m_current) return;
    m_current->UpdatePos();
    QPainter& painter = *dc->GetPainter();
    painter.save();
    QFont font(QStringLiteral("Microsoft Sans Serif"));
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 96.0;
    // Points become pixels at the device's resolution: 8 points at 96 dpi and size 1 give 10.67,
    // rounded to 11. The lower bound of 1 is needed because Qt accepts only pixel sizes above
    // zero.
    font.setPixelSize(std::max(1, int(std::lround(kxgpseditdialog::kFontPoints * dpi / 72.0 * size))));
    font.setWeight(QFont::Medium);
    painter.setFont(font);
    KxLayers* layers = KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetLayers() : nullptr;
    const KxObsViewOptions::Colors colours = KxGeoFacade::GetViewColors();
    const std::uint32_t gnss = colours[kxgpseditdialog::kGnssKind];
    const QColor selected = kxgpseditdialog::Colour(layers ? layers->GetSelColor() : colour);
    const QColor plain = kxgpseditdialog::Colour(layers ? layers->GetContrast(gnss) : gnss);
    const QColor text = kxgpseditdialog::Colour(colour);
    // The value -1 matches no index, so without a baseline dialog no line is left out below.
    const std::int64_t marked = m_pBaselines ? m_pBaselines->GetSelectedBaseline() : -1;
    KxGpsData& work = m_pSession->Work();
    for (std::int64_t row = 0; row < work.GetStationCount(); ++row) {
        KxGpsStation& station = *work.GetStationPtr(row);
        KxPoint at;
        if (!station.UpdatePos() || !station.GetPos(at)) continue;
        const bool current = station.IsEqual(&*m_current, false);
        const QColor& shown = current ? selected : plain;
        painter.setPen(QPen(shown, 1));
        painter.setBrush(shown);
        for (qsizetype i = 0; i < station.GetTargetCount(); ++i) {
            KxPoint from, to;
            // The marked baseline of the current station is left out here, because the working
            // data still holds its old state; it is drawn after the loop from the copy being
            // edited.
            if ((current && i == marked) || !station.GetTargetLine(i, from, to)) continue;
            KxObsPainter::DrawObsLine(painter, GetDrawPoint(from, pixelX, orgX, pixelY, orgY),
                                      GetDrawPoint(to, pixelX, orgX, pixelY, orgY), kxgpseditdialog::kNameSize);
        }
        painter.setPen(text);
        // The name stands 4 pixels right of and above the station, whatever the scale.
        painter.drawText(GetDrawPoint(at, pixelX, orgX, pixelY, orgY) + QPoint(4, -4), station.GetName().trimmed());
    }
    KxPoint from, to;
    // Drawn last, so the baseline being edited lies on top of the others and follows the changes
    // in the nested dialog.
    if (m_pBaselines && m_pEdited && m_pEdited->UpdatePos() && m_pEdited->GetTargetLine(marked, from, to)) {
        const QColor active = kxgpseditdialog::Colour(layers ? layers->GetActiveColor() : colour);
        painter.setPen(QPen(active, 1));
        painter.setBrush(active);
        KxObsPainter::DrawObsLine(painter, GetDrawPoint(from, pixelX, orgX, pixelY, orgY),
                                  GetDrawPoint(to, pixelX, orgX, pixelY, orgY), kxgpseditdialog::kNameSize);
    }
    painter.restore();
}
