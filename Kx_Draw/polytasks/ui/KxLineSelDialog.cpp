// KxLineSelDialog: the window of the line part selection, its two lists, picking, direction and preview.

#include "polytasks/ui/KxLineSelDialog.h"

#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "points/ui/KxPtListCtrl.h"
#include "polytasks/ui/KxFillLineList.h"

#include <QPen>
#include <cmath>

namespace kxlineseldialog
{
// Lets the user choose a line and mark the part of it to be used, in two lists or by clicks in the
// plan. The marks live in the point array (KxLinePart::kMarkSlot) and not in the window, so the
// point list, the preview and GetMarkedRun draw on the same data. Picking a line runs through
// PickLine, which refills the points with FillPoints and then reports with NotifyChanged. The
// vector m_rows mirrors the point list row by row in the shown direction, and the methods that
// turn a row into a point depend on that.
const QString kModule = QStringLiteral("PolyDlg");
const QString kSection = QStringLiteral("SelectLineDialog");
constexpr unsigned kReductionNoteText = 11510;
constexpr unsigned kPointTitles = 11511;
constexpr unsigned kPointTitlesWithHeights = 11512;
constexpr unsigned kLineTitles = 11557;
constexpr unsigned kTooFewText = 11558;
constexpr unsigned kWarningPicture = 1090;
/// A vertex within this distance (m) of a clicked point is that point's row.
constexpr double kSamePoint = 0.000001;
/// Arrow heads: drawn only towards points farther than this (pixels); their width and length.
constexpr double kArrowSpace = 20.0;
constexpr double kArrowWidth = 13.0;
constexpr double kArrowLength = 12.0;
/// Minimum size of the window (dialog units).
constexpr int kMinWidth = 220;
constexpr int kMinHeight = 148;
} // namespace kxlineseldialog


KXW_REGISTER_RESOURCES(KxLineSelDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kxlineseldialog::kReductionNoteText), QStringLiteral("Alle Längen und Radien werden im Messhorizont angezeigt"));
    // Both title sets must match the cells that FillPoints builds; the height column stands
    // second, right after the name.
    r.AddString(module, int(kxlineseldialog::kPointTitles), QStringLiteral("Punktname     |Code  |Radius  |Typ "));
    r.AddString(module, int(kxlineseldialog::kPointTitlesWithHeights), QStringLiteral("Punktname     |Höhe   |Code  |Radius  |Typ "));
    r.AddString(module, int(kxlineseldialog::kLineTitles),
                QStringLiteral("Name der Linie|Code|Bedeutung|Anzahl|Bögen|Startpunkt|Länge 2D|Länge 3D"));
    r.AddString(module, int(kxlineseldialog::kTooFewText),
                QStringLiteral("Es wurden weniger als zwei Punkte ausgewählt. Bitte treffen Sie erneut die "
                               "Punktauswahl."));
    using D = KxLineSelDialog;
    // The second hidden text lies on the same spot as the reduction note. OnInitDialog hides both
    // texts, so they do not cover it.
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Linie einfügen")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(kxlineseldialog::kMinWidth, 200)
                            .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                            .placeholder(D::kLineListId, kxw::Kind::ListView)
                            .at(7, 7, 206, 70)
                            .placeholder(D::kPointListId, kxw::Kind::ListView)
                            .at(7, 82, 206, 90)
                            .label(D::kHiddenTextId2, u"")
                            .at(7, 179, 10, 8)
                            .label(D::kHiddenTextId1, u"")
                            .at(20, 179, 10, 8)
                            .label(D::kReductionNoteId, u"")
                            .at(7, 179, 150, 8)
                            .defButton(IDOK, u"OK")
                            .at(163, 177, 50, 14));
}

// Clicks and checks arrive here from both lists, and the handlers tell them apart by the window
// handle in lParam. The column header message is taken from the point list only, where it turns
// the direction.
KXW_MAP(KxLineSelDialog, KxTaskDialog)
    .on(kxm::ListClick, &KxLineSelDialog::OnListClick)
    .on(kxm::ListCheck, &KxLineSelDialog::OnListCheck)
    .onNotify(KxLineSelDialog::kPointListId, kxm::LVN_COLUMNCLICK, &KxLineSelDialog::OnPointHeader);

KxLineSelDialog::KxLineSelDialog(KxCoorBase* project, kxw::Wnd* view, kxw::Wnd* owner, const QPoint& position,
                                 int reduction, KxDatum* datum, int showHeights)
    : KxTaskDialog(kTemplateId, view), m_position(position), m_pDatum(datum), m_bReduction(reduction ? 1 : 0),
      m_bShowHeights(showHeights ? 1 : 0)
{
    // Project and owner are set before Create, because the set-up in OnInitDialog already reads
    // the project. The datum is only pointed to and not owned: it must outlive the dialog or be
    // exchanged with SetReduction.
    m_pBase = project;
    m_nWanted = kWantPoint | kWantLine;
    SetOwnerWnd(owner);
    Create(kTemplateId, view);
}

KxLineSelDialog::~KxLineSelDialog()
{
    // Does nothing when PostNcDestroy has already released the list.
    if (m_pLineList) m_pLineList->DeleteAllItems();
}

// ---- Set-up ---------------------------------------------------------------------------------------------------

bool KxLineSelDialog::OnInitDialog()
{
    // The size of the fresh window goes into the members first, so they hold usable values before
    // the settings are looked up.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(QStringLiteral("PTFACT"), &m_dPointFactor);
    LoadINI(1, kxlineseldialog::kSection);
    SetTopLeft(m_position.x(), m_position.y(), nullptr);
    // Each list gets a band of its own; the texts and OK share the last one.
    const int lines = AddResizingBand(2);
    AddResizingCtrl(lines, kLineListId, 2);
    const int points = AddResizingBand(2);
    AddResizingCtrl(points, kPointListId, 2);
    const int bottom = AddResizingBand(0);
    for (const int id : {int(kHiddenTextId2), int(kHiddenTextId1), int(kReductionNoteId), int(IDOK)})
        AddResizingCtrl(bottom, unsigned(id), 1);
    KxTaskDialog::OnInitDialog();
    // The least size is in dialog units and must be turned into pixels before it is compared with
    // the stored size. The larger value wins in each direction.
    const QSize least = MapDialogRect(QRect(0, 0, kxlineseldialog::kMinWidth, kxlineseldialog::kMinHeight)).size();
    SetSize(std::max(m_nWidth, least.width()), std::max(m_nHeight, least.height()));
    for (const int id : {int(kHiddenTextId1), int(kHiddenTextId2)})
        if (kxw::Wnd* text = GetDlgItem(id)) text->ShowWindow(kxm::SW_HIDE);
    // Without a filled line list the set-up ends here: m_bStarted stays false and there is no
    // point list, which the other methods test for.
    if (!CreateLineList()) return true;
    // The point list must exist before PickLine, since FillPoints returns without it and the first
    // line would show no points.
    CreatePointList();
    ShowReductionNote();
    const std::int64_t active = m_pBase->GetActiveLineIndex();
    PickLine(active >= 0 && active < m_pBase->GetLineCount() ? active : 0);
    // The Ctrl of the Ctrl+I that opened the dialog may still be held: the first row becomes current untoggled.
    if (m_pPointList->GetItemCount() > 0) MakePointCurrent(0, false);
    m_pLineList->SetFocus(RowOfLine(m_nLine));
    // Up to here PickLine leaves the focus alone and header clicks are ignored, so the focus is
    // set explicitly above.
    m_bStarted = true;
    InitDraw(0);
    return true;
}

// Left empty because no control is bound to a member; lists, marks and settings are moved by the
// dialog's own methods.
void KxLineSelDialog::DoDataExchange(kxw::DataExchange&) {}

bool KxLineSelDialog::CreateLineList()
{
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(kLineListId, this, nullptr)) return false;
    m_pLineList = std::move(list);
    m_pLineList->SetTitle(kxw::LoadString(kxlineseldialog::kLineTitles), m_dFactor);
    // One entry for each of the eight titles: counts and lengths get kind 3, texts kind 2. The
    // loop stops at the shorter of this table and the real column count.
    const unsigned sorts[] = {2, 2, 2, 3, 3, 2, 3, 3};
    for (int column = 0; column < int(std::size(sorts)) && column < m_pLineList->GetColumnCount(); ++column)
        m_pLineList->SetSortModus(column, sorts[column], 1);
    m_pLineList->SetDisplayStyle(1);
    m_pLineList->ShowTooltips(nullptr, 1);
    // Reduced lengths need both the flag and a datum. The list is already stored in the member at
    // this point, even if filling it fails and false is returned.
    return FillLineList(m_pLineList.get(), m_pBase, m_bReduction && m_pDatum) == 1;
}

void KxLineSelDialog::CreatePointList()
{
    auto list = std::make_unique<KxPtListCtrl>();
    // On failure the member stays null, and the methods that use the point list then return early.
    if (!list->Create(kPointListId, this, nullptr)) return;
    m_pPointList = std::move(list);
    m_pPointList->SetTitle(kxw::LoadString(m_bShowHeights ? kxlineseldialog::kPointTitlesWithHeights : kxlineseldialog::kPointTitles), m_dPointFactor);
    m_pPointList->SetDisplayStyle(1);
    m_pPointList->SetListMode(3, 0);
}

void KxLineSelDialog::ShowReductionNote()
{
    kxw::Wnd* note = GetDlgItem(kReductionNoteId);
    if (!note) return;
    note->SetWindowText(kxw::LoadString(kxlineseldialog::kReductionNoteText));
    note->ShowWindow(m_bReduction && m_pDatum ? kxm::SW_SHOW : kxm::SW_HIDE);
}

// ---- Lists ----------------------------------------------------------------------------------------------------

int KxLineSelDialog::RowOfLine(std::int64_t index) const
{
    KxCoorLine* line = index >= 0 && m_pLineList ? m_pBase->GetLine(index) : nullptr;
    // The search goes by the line's address, so it finds the row wherever the line stands in the
    // list.
    return line ? m_pLineList->SeekIndexOfKey(std::uint64_t(reinterpret_cast<std::uintptr_t>(line))) : -1;
}

void KxLineSelDialog::FillPoints(bool resetMarks)
{
    if (!m_pPointList) return;
    KxPointArray* points = m_pBase->GetPointArray();
    // True is passed for a newly picked line: all its points are marked and the direction starts
    // forward. Turning the direction or changing the reduction passes false and so keeps the
    // user's marks.
    if (resetMarks && m_pLine && points) {
        KxLinePart::MarkAll(*m_pLine, *points);
        m_bReversed = 0;
    }
    m_pPointList->DeleteAllItems();
    // Forgets the current point, so the next click on a row counts as a change even if it hits the
    // same point.
    m_nCurrentPoint = -1;
    m_rows = m_pLine ? KxLinePart::Rows(*m_pLine, m_bReversed) : std::vector<KxLinePart::Row>();
    if (!points) return;
    const QChar separator(m_pPointList->GetSeparator());
    for (std::size_t k = 0; k < m_rows.size(); ++k) {
        const KxLinePart::Row& row = m_rows[k];
        tag_OBJINFO info;
        points->GetInfo(row.point, &info);
        QStringList cells{points->GetName(row.point).trimmed()};
        if (m_bShowHeights) {
            double x = 0.0, y = 0.0, z = 0.0;
            const std::uint32_t validity = points->GetPoint(row.point, &x, &y, &z);
            cells << KxPointArray::FormatZ(z, validity, 2, u'.', 0);
        }
        cells << KxObjectTypes::CodeFromObjInfo(info).trimmed();
        // The radius belongs to the stretch from this row to the next. The last row has no next
        // point and passes -1, which leaves its radius unreduced.
        cells << RadiusText(row, k + 1 < m_rows.size() ? m_rows[k + 1].point : -1);
        cells << (row.radius != 0.0 && row.arcType ? QStringLiteral("x") : QString());
        // The key is the point's index, so both rows of a closed line's first point carry the same
        // key. OnListCheck uses this to keep them equal.
        m_pPointList->InsertItem(int(k), cells.join(separator), std::uint64_t(row.point),
                                 KxLinePart::IsMarked(*points, row.point) ? 1 : 0,
                                 m_pBase->IsVisiblePoint(row.point) ? 1 : 0);
    }
    if (!m_rows.empty()) m_pPointList->SetCurSel(0);
}

QString KxLineSelDialog::RadiusText(const KxLinePart::Row& row, std::int64_t nextPoint) const
{
    // A radius of 0 means a straight stretch and gives an empty cell.
    if (row.radius == 0.0) return QString();
    double radius = row.radius;
    if (m_bReduction && m_pDatum && nextPoint >= 0)
        radius = KxLinePart::ReducedRadius(radius, m_pBase->GetPoint3D(row.point), m_pBase->GetPoint3D(nextPoint),
                                           *m_pDatum);
    // Six decimals with a point: 12.5 is shown as "12.500000".
    return QString::number(radius, 'f', 6);
}

std::vector<KxLinePart::Row> KxLineSelDialog::GetMarkedRun() const
{
    KxPointArray* points = m_pBase ? m_pBase->GetPointArray() : nullptr;
    if (!m_pLine || !points) return {};
    // Built from the line itself and in the shown direction. After Cancel there is no line any
    // more and the run is empty.
    return KxLinePart::MarkedRun(KxLinePart::Rows(*m_pLine, m_bReversed), *points);
}

void KxLineSelDialog::PickLine(std::int64_t index)
{
    KxCoorLine* line = m_pBase->GetLine(index);
    // An unknown index leaves the former line and its marks as they are.
    if (!line) return;
    // Index and pointer are set together and before FillPoints, which reads the pointer.
    // FillPoints(true) marks all points anew, so callers avoid picking the current line a second
    // time.
    m_nLine = index;
    m_pLine = line;
    const int row = RowOfLine(index);
    if (m_pLineList && row >= 0) m_pLineList->SetCurSel(row);
    FillPoints(true);
    if (m_pLineList && m_bStarted) m_pLineList->SetFocus(row);
    NotifyChanged(0, nullptr);
}

void KxLineSelDialog::MakePointCurrent(int row, bool withControl)
{
    if (!m_pPointList || row < 0 || row >= int(m_rows.size())) return;
    m_pPointList->SetCurSel(row);
    // A negative key state means the key is down. The caller can switch this off, as the set-up
    // does for its first row.
    const bool control = withControl && kxw::KeyState::Instance().GetKeyState(kxm::VK_CONTROL) < 0;
    // Only the list's check is changed here; the mark in the point array is written by
    // OnListCheck.
    if (control) m_pPointList->SetCheck(row, m_pPointList->GetCheck(row) ? 0 : 1);
    const std::int64_t point = m_rows[size_t(row)].point;
    // Activating and reporting happen when the point changes. A repeated click on the same point
    // reports only if Ctrl changed its check.
    if (point != m_nCurrentPoint) {
        m_nCurrentPoint = point;
        m_pBase->ActivatePoint(point);
        NotifyChanged(0, nullptr);
    } else if (control) {
        NotifyChanged(0, nullptr);
    }
}

void KxLineSelDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (click.row < 0) return;
    if (m_pLineList && lParam == m_pLineList->GetSafeHwnd().toLParam()) {
        auto* line = reinterpret_cast<KxCoorLine*>(std::uintptr_t(m_pLineList->GetKey(click.row)));
        // A click on the current line ends here; PickLine would mark all its points again and lose
        // the user's choice.
        if (line == m_pLine) return;
        for (std::int64_t k = 0; k < m_pBase->GetLineCount(); ++k)
            if (m_pBase->GetLine(k) == line) return PickLine(k);
        return;
    }
    if (m_pPointList && lParam == m_pPointList->GetSafeHwnd().toLParam()) MakePointCurrent(click.row);
}

void KxLineSelDialog::OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    if (!m_pPointList || lParam != m_pPointList->GetSafeHwnd().toLParam()) return;
    KxPointArray* points = m_pBase->GetPointArray();
    if (!points) return;
    const kxw::ListCheck check = kxw::ListCheck::decode(wParam);
    // At the end of a range the marks of all rows are written from the list; otherwise only the
    // one changed row is handled.
    if (check.rangeEnd) {
        for (int row = 0; row < m_pPointList->GetItemCount(); ++row)
            points->SetUserData(std::int64_t(m_pPointList->GetKey(row)), m_pPointList->GetCheck(row) ? 1 : 0,
                                KxLinePart::kMarkSlot);
    } else if (check.row >= 0 && check.row < m_pPointList->GetItemCount()) {
        const std::uint64_t point = m_pPointList->GetKey(check.row);
        points->SetUserData(std::int64_t(point), check.state ? 1 : 0, KxLinePart::kMarkSlot);
        // The mark belongs to the point: a closed line shows its first point twice, and both rows follow.
        for (int row = 0; row < m_pPointList->GetItemCount(); ++row)
            if (row != check.row && m_pPointList->GetKey(row) == point &&
                (m_pPointList->GetCheck(row) != 0) != (check.state != 0))
                m_pPointList->SetCheck(row, check.state ? 1 : 0);
    }
    // With no current point remembered, the next click on a row activates its point again.
    m_nCurrentPoint = -1;
    NotifyChanged(0, nullptr);
}

void KxLineSelDialog::OnPointHeader()
{
    if (m_bStarted) ToggleDirection();
}

void KxLineSelDialog::ToggleDirection()
{
    // With fewer than two rows there is no direction to turn.
    if (!m_pPointList || m_pPointList->GetItemCount() < 2) return;
    // The row must be read before FillPoints, which puts the selection back to row 0.
    const int row = std::max(0, m_pPointList->GetCurSel());
    m_bReversed = m_bReversed ? 0 : 1;
    FillPoints(false);
    // Keeps the same point current in the turned list: of five rows, row 1 becomes row 3.
    // FillPoints has cleared the current point, so it is set again below.
    const int moved = m_pPointList->GetItemCount() - row - 1;
    m_pPointList->SetCurSel(moved);
    m_nCurrentPoint = m_rows[size_t(moved)].point;
    NotifyChanged(0, nullptr);
}

void KxLineSelDialog::SetReduction(KxDatum* datum, int reduction)
{
    // Both values are stored first, because the texts built below depend on them. Before the lists
    // exist, storing is all that happens.
    m_pDatum = datum;
    m_bReduction = reduction ? 1 : 0;
    if (!m_pLineList) return;
    const int row = m_pPointList ? m_pPointList->GetCurSel() : -1;
    FillPoints(false);
    // FillPoints has selected row 0, so the former row is chosen again. It still shows the same
    // point, since the direction has not changed.
    if (row >= 0 && m_pPointList && row < m_pPointList->GetItemCount()) m_pPointList->SetCurSel(row);
    ShowReductionNote();
    FillLineList(m_pLineList.get(), m_pBase, m_bReduction && m_pDatum);
    NotifyChanged(0, nullptr);
}

// ---- Picking in the plan --------------------------------------------------------------------------------------

int KxLineSelDialog::CatchLine(std::int64_t index)
{
    if (index < 0 || !m_pLineList) return 0;
    // The current line counts as caught but is not picked again, which keeps its marks.
    if (index == m_nLine) return 1;
    if (!m_pBase->GetLine(index)) return 0;
    PickLine(index);
    return 1;
}

int KxLineSelDialog::CatchPoint(std::int64_t index)
{
    if (!m_pLine || !m_pPointList) return 0;
    const KxPoint3D clicked = m_pBase->GetPoint3D(index);
    // Searched in the line's own direction, whatever the list shows; the found position is
    // mirrored below if needed.
    const std::vector<KxLinePart::Row> own = KxLinePart::Rows(*m_pLine, 0);
    for (std::size_t n = 0; n < own.size(); ++n) {
        const KxPoint3D vertex = m_pBase->GetPoint3D(own[n].point);
        // A different point at the same place counts too, provided both positions are valid.
        if (own[n].point != index && !(clicked.ValidXY() && vertex.ValidXY() && vertex.DistTo(clicked) <= kxlineseldialog::kSamePoint))
            continue;
        // In a reversed list of four rows, vertex 0 stands in row 3. Ctrl is respected here, so a
        // Ctrl click in the plan toggles the check as it does in the list.
        MakePointCurrent(m_bReversed ? int(own.size() - 1 - n) : int(n));
        m_pPointList->SetFocus(m_pPointList->GetCurSel());
        return 1;
    }
    // A point that is no vertex of the line changes nothing but still counts as used.
    return 1;
}

int KxLineSelDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != 1 || !m_pLineList) return 0;
    double fx = 0.0, fy = 0.0;
    // The current line has priority: if the click lies within the tolerance of it, no other line
    // is looked for, even a nearer one. This keeps the marks where lines meet or cross.
    if (!m_pLine || m_pLine->GetNearestPos(x, y, &fx, &fy) > tolerance) {
        const std::int64_t nearest = m_pBase->GetNearestLine(x, y, tolerance, -1);
        if (nearest < 0) return 0;
        if (nearest != m_nLine) PickLine(nearest);
    }
    if (!m_pLine) return 0;
    std::int64_t entry = -1;
    // No tolerance applies to the vertex, so a click anywhere on the line makes its nearest vertex
    // current.
    const std::int64_t point = m_pLine->GetNearestVertex(x, y, &entry);
    if (point >= 0) CatchPoint(point);
    return 1;
}

// ---- Preview --------------------------------------------------------------------------------------------------

void KxLineSelDialog::DrawPreview(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                                  std::uint32_t colour, const KxPoint& before, const KxPoint& after)
{
    KxPointArray* points = m_pBase ? m_pBase->GetPointArray() : nullptr;
    if (!dc || !m_pLine || !points) return;
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const QColor active = kxw::ColorFromRef(layers ? layers->GetActiveColor(colour) : colour);
    const QColor own = kxw::ColorFromRef(colour);
    // Pen and brush of the view are remembered here and put back at the end, since the caller goes
    // on drawing with the same device context.
    const QPen viewPen = dc->GetPen();
    // The whole line is drawn dotted first, so circles, arrows and connections lie on top of it.
    dc->SelectPen(QPen(active, 1, Qt::DotLine));
    m_pLine->Draw(dc, pixelX, orgX, pixelY, orgY, nullptr, 0.0, nullptr, nullptr, nullptr, 1, 0, nullptr);
    dc->SelectPen(QPen(active, 1));
    const QBrush viewBrush = dc->SelectBrush(QBrush(active));
    std::vector<QPoint> at;
    // The pixel positions are worked out once and have the same index as m_rows.
    at.reserve(m_rows.size());
    for (const KxLinePart::Row& row : m_rows)
        at.push_back(GetDrawPoint(m_pBase->GetPoint3D(row.point), pixelX, orgX, pixelY, orgY));
    const int radius = m_nMarkRadius;
    for (std::size_t k = 0; k < m_rows.size(); ++k) {
        const bool marked = KxLinePart::IsMarked(*points, m_rows[k].point);
        // The width of 2 * radius + 1 puts the point on the middle pixel: a radius of 4 gives a
        // circle 9 pixels wide.
        if (marked) dc->Ellipse(QRect(at[k].x() - radius, at[k].y() - radius, 2 * radius + 1, 2 * radius + 1));
        // One point alone has no direction, and the last-row case below would reach before the
        // start of the vector.
        if (at.size() < 2) continue;
        // The arrow points along the line towards the next row (the last row: on from the one before).
        const QPoint tail = k + 1 < at.size() ? at[k] : at[k - 1];
        // The last row gives the same arrow as the row before it; drawn again after the last
        // circle, it stays visible on top.
        const QPoint head = k + 1 < at.size() ? at[k + 1] : at[k];
        const QPointF along(head - tail);
        const double length = std::hypot(along.x(), along.y());
        // Also keeps points that fall on the same pixel, with length 0, away from the division
        // below.
        if (length <= kxlineseldialog::kArrowSpace) continue;
        const QPointF unit = along / length;
        const QPointF normal(-unit.y(), unit.x());
        const bool tipMarked = KxLinePart::IsMarked(*points, m_rows[k + 1 < at.size() ? k + 1 : k].point);
        // If the target is marked, the tip stops at the edge of its circle. With a target 40
        // pixels away and a radius of 4 the tip lies at 36 and the rear at 24, its corners 6.5
        // pixels to either side.
        const QPointF tip = QPointF(head) - unit * (tipMarked ? double(radius) : 0.0);
        const QPointF rear = tip - unit * kxlineseldialog::kArrowLength;
        const QPolygon arrow(QList<QPoint>{tip.toPoint(), (rear + normal * (kxlineseldialog::kArrowWidth / 2.0)).toPoint(),
                                           (rear - normal * (kxlineseldialog::kArrowWidth / 2.0)).toPoint()});
        dc->SelectPen(QPen(own, 1));
        dc->SelectBrush(QBrush(own));
        dc->Polygon(arrow);
        // Back to the active colour for the circle of the next row.
        dc->SelectPen(QPen(active, 1));
        dc->SelectBrush(QBrush(active));
    }
    dc->SelectBrush(viewBrush);
    const std::vector<KxLinePart::Row> run = KxLinePart::MarkedRun(m_rows, *points);
    dc->SelectPen(QPen(own, 1));
    // The connections show how the marked part would join its neighbours: from the point before to
    // the first marked point, and from the last one to the point after. An invalid neighbour gets
    // no connection.
    if (!run.empty() && before.Valid()) {
        dc->MoveTo(GetDrawPoint(before, pixelX, orgX, pixelY, orgY));
        dc->LineTo(GetDrawPoint(m_pBase->GetPoint3D(run.front().point), pixelX, orgX, pixelY, orgY));
    }
    if (!run.empty() && after.Valid()) {
        dc->MoveTo(GetDrawPoint(m_pBase->GetPoint3D(run.back().point), pixelX, orgX, pixelY, orgY));
        dc->LineTo(GetDrawPoint(after, pixelX, orgX, pixelY, orgY));
    }
    dc->SelectPen(viewPen);
}

// ---- End ------------------------------------------------------------------------------------------------------

void KxLineSelDialog::SaveSettings()
{
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    // Size and column factors are read back from the window and the lists, since SaveINI can only
    // store what the members hold.
    if (m_pLineList) m_dFactor = m_pLineList->GetFactor();
    if (m_pPointList) m_dPointFactor = m_pPointList->GetFactor();
    SaveINI(1);
}

void KxLineSelDialog::OnOK()
{
    KxPointArray* points = m_pBase->GetPointArray();
    // Fewer than two marked points make no line part, so the message appears and the dialog stays
    // open with the marks unchanged.
    if (!points || KxLinePart::MarkedCount(m_rows, *points) < 2) {
        QueryBox(kxlineseldialog::kModule, GetHelpID(), kxlineseldialog::kWarningPicture, 0, kxw::LoadString(kxlineseldialog::kTooFewText));
        return;
    }
    // Saved before the base ends the dialog, as the size and the factors come from the live
    // window.
    SaveSettings();
    KxTaskDialog::OnOK();
}

void KxLineSelDialog::OnCancel()
{
    // The line is dropped first, so that GetMarkedRun returns an empty run and the preview draws
    // nothing from here on.
    m_pLine = nullptr;
    m_nLine = -1;
    SaveSettings();
    KxTaskDialog::OnCancel();
}

void KxLineSelDialog::PostNcDestroy()
{
    // The list is emptied and released before the base does its part, and the destructor then
    // finds none.
    if (m_pLineList) m_pLineList->DeleteAllItems();
    m_pLineList.reset();
    KxTaskDialog::PostNcDestroy();
}
