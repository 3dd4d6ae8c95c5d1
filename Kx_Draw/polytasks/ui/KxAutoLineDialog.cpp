// KxAutoLineDialog: the criteria, the search, the list of found points, the preview and the hand-over of the
// chain to the polyline dialog.

#include "polytasks/ui/KxAutoLineDialog.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxDC.h"
#include "platform/KxImageStrip.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "polytasks/KxAutoLineSearch.h"
#include "utilities/KxNumbers.h"

#include <QPen>
#include <QPolygon>
#include <cmath>
#include <numbers>

namespace kxautolinedialog
{
const QString kModule = QStringLiteral("PolyDlg");
const QString kSection = QStringLiteral("AutoLineDialog");
const QString kTitles = QStringLiteral("Punktname     |Code  ");
const QString kSelectedText = QStringLiteral("&Selektierte Punkte");
constexpr unsigned kWarning = 1095;
constexpr unsigned kHeightBit = 0x4;
/// Corners of the arc of a search sector per gon of opening.
constexpr double kSectorStepGon = 2.0;

/// The plan position at distance r (m) in the bearing (gon) from (x, y).
KxPoint Polar(double x, double y, double bearing, double r)
{
    // 200 gon are pi. Bearings run clockwise from north, so the sine belongs to x and the cosine
    // to y: 100 gon gives (x + r, y), due east.
    const double t = bearing * std::numbers::pi / 200.0;
    return KxPoint(x + r * std::sin(t), y + r * std::cos(t));
}
} // namespace kxautolinedialog

KXW_REGISTER_RESOURCES(KxAutoLineDialog)
{
    using D = KxAutoLineDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Punkte automatisch anfügen")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(200, 238)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                    .group(D::kAreaGroupId, u"Anwendungsbereich")
                    .at(7, 4, 186, 26)
                    .radio(D::kSelectedId, u"&Selektierte Punkte", kxw::tpl::Group)
                    .at(14, 15, 100, 10)
                    .radio(D::kAllId, u"&Alle Punkte")
                    .at(118, 15, 70, 10)
                    .end()
                    .group(D::kCriteriaGroupId, u"Kriterien:")
                    .at(7, 34, 186, 68)
                    .label(IDC_STATIC, u"halber Öffnungswinkel")
                    .at(14, 46, 100, 9)
                    .edit(D::kHalfAngleId)
                    .at(120, 44, 66, 12)
                    .label(IDC_STATIC, u"Lagedifferenz kleiner (m)")
                    .at(14, 62, 100, 9)
                    .edit(D::kMaxHzId)
                    .at(120, 60, 66, 12)
                    .check(D::kWithHeightId, u"Höhendifferenz kleiner (m)")
                    .at(14, 77, 104, 10)
                    .edit(D::kMaxVtId)
                    .at(120, 76, 66, 12)
                    .check(D::kShowId, u"Kriterien in Vorschau zeigen")
                    .at(14, 90, 150, 10)
                    .end()
                    .button(D::kSearchId, u"Suchen")
                    .at(7, 106, 56, 14)
                    .defButton(IDOK, u"Übernehmen")
                    .at(72, 106, 56, 14)
                    .button(IDCANCEL, u"Abbrechen")
                    .at(137, 106, 56, 14)
                    .placeholder(D::kListId, kxw::Kind::ListView)
                    .at(7, 124, 186, 108));
}

// The three edit fields and the preview box share one handler, which refreshes the preview. The
// height box has no entry here; its state is picked up by the next UpdateData(true), for instance
// the one in Search.
KXW_MAP(KxAutoLineDialog, KxTaskDialog)
    .onControl(kxm::EN_CHANGE, KxAutoLineDialog::kHalfAngleId, &KxAutoLineDialog::OnCriteriaChanged)
    .onControl(kxm::EN_CHANGE, KxAutoLineDialog::kMaxHzId, &KxAutoLineDialog::OnCriteriaChanged)
    .onControl(kxm::EN_CHANGE, KxAutoLineDialog::kMaxVtId, &KxAutoLineDialog::OnCriteriaChanged)
    .onCommand(KxAutoLineDialog::kShowId, &KxAutoLineDialog::OnCriteriaChanged)
    .onCommand(KxAutoLineDialog::kSearchId, &KxAutoLineDialog::Search)
    .on(kxm::ListClick, &KxAutoLineDialog::OnListClick)
    .on(kxm::ListCheck, &KxAutoLineDialog::OnListCheck);

// The project must not be null and startPoint has to be an index in its point array. Without a
// current line the start bearing passed in is ignored and the members keep their defaults.
KxAutoLineDialog::KxAutoLineDialog(KxCoorBase* project, kxw::Wnd* owner, kxw::Wnd* view, std::int64_t startPoint,
                                   double startBearing, KxCoorLine* currentLine)
    : KxTaskDialog(kTemplateId, view), m_nStartPoint(startPoint)
{
    m_pBase = project;
    m_nWanted = kWantPoint;
    SetOwnerWnd(owner);
    if (currentLine) {
        // Search hands these point indices to the search together with the start point and
        // bearing. They are a snapshot: vertices the owner's line gets later are not in it.
        for (std::int64_t n = 0; n < currentLine->GetVertexCount(); ++n)
            m_currentVertices.push_back(currentLine->GetIndexOfVertex(n));
        m_nObjType = currentLine->GetObjType();
        m_dStartBearing = startBearing;
    }
    KxPointArray* points = project->GetPointArray();
    // Decides for the whole life of the dialog whether heights can be compared: without a height
    // at the start point the height box and its field are disabled and the criterion stays off.
    m_bStartHasHeight = points && (points->GetValidity(startPoint) & kxautolinedialog::kHeightBit) ? 1 : 0;
    // Has to follow the block above, because NewChain creates the line with the object type taken
    // from the current line.
    m_pResultLine = NewChain();
    m_editHalfAngle.SetMode(KxHexEdit::kGon);
    Create(kTemplateId, view);
}

KxAutoLineDialog::~KxAutoLineDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
}

std::unique_ptr<KxCoorLine> KxAutoLineDialog::NewChain() const
{
    // The chain works on the project's own point array, so its vertices are given as point indices
    // and no coordinates are copied in this dialog.
    return std::make_unique<KxCoorLine>(m_nObjType, QStringLiteral("1"), m_pBase->GetPointArray(), nullptr, 0,
                                        m_pBase->Services());
}

void KxAutoLineDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    DDX_Radio(dx, kSelectedId, m_nAllPoints);
    DDX_Text(dx, kHalfAngleId, m_editHalfAngle, m_strHalfAngle);
    DDX_Text(dx, kMaxHzId, m_strMaxHz);
    DDX_Text(dx, kMaxVtId, m_strMaxVt);
    DDX_Check(dx, kWithHeightId, m_bWithHeight);
    DDX_Check(dx, kShowId, m_bShowCriteria);
    // Kept as a number beside the text, because Search and DrawSector calculate with it in gon. It
    // is renewed when the controls are read, not when they are filled.
    if (dx.m_bSaveAndValidate) m_dHalfAngle = m_editHalfAngle.GetAngle(2);
}

bool KxAutoLineDialog::OnInitDialog()
{
    // These calls tie each key to a member; the call with the section name further down then reads
    // the values. SaveSettings later writes through the same ties.
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(QStringLiteral("MAXANGLE"), &m_strHalfAngle);
    LoadINI(QStringLiteral("MAXHZ"), &m_strMaxHz);
    LoadINI(QStringLiteral("MAXVT"), &m_strMaxVt);
    LoadINI(QStringLiteral("SHOW"), &m_bShowCriteria);
    // The key is left out for a start point without height, so that the 0 forced below doesn't
    // overwrite the user's stored choice when the settings are saved.
    if (m_bStartHasHeight) LoadINI(QStringLiteral("WITHZ"), &m_bWithHeight);
    LoadINI(1, kxautolinedialog::kSection);
    if (!m_bStartHasHeight) m_bWithHeight = 0;
    const std::int64_t selected = m_pBase->GetSelPointCount();
    // Set before the base class initialises the dialog, so the radio buttons come up on the
    // selected points if there are any and on all points otherwise.
    m_nAllPoints = selected > 0 ? 0 : 1;
    const int listBand = AddResizingBand(2);
    AddResizingCtrl(listBand, kListId, 2);
    KxTaskDialog::OnInitDialog();
    // There is nothing to take over yet; Search enables the button once it has found at least one
    // point.
    if (kxw::Wnd* take = GetDlgItem(IDOK)) take->EnableWindow(false);
    if (!m_bStartHasHeight) {
        if (kxw::Wnd* box = GetDlgItem(kWithHeightId)) box->EnableWindow(false);
        if (kxw::Wnd* edit = GetDlgItem(kMaxVtId)) edit->EnableWindow(false);
    }
    CreateList();
    UpdateSelectedRadio();
    // Comes last because filling the edit fields can raise change messages. OnCriteriaChanged
    // ignores them until now, otherwise it would read back a dialog that is still being set up.
    m_bStarted = true;
    return true;
}

void KxAutoLineDialog::CreateList()
{
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(kListId, this, nullptr)) return;
    m_pList = std::move(list);
    // A column factor outside 0.2 to 5, such as a stored 0, would make the columns unusable and is
    // replaced by 1.
    m_pList->SetTitle(kxautolinedialog::kTitles, m_dFactor > 0.2 && m_dFactor < 5.0 ? m_dFactor : 1.0);
    m_pList->SetSortModus(0, 2, 1);
    m_pList->SetSortModus(1, 2, 1);
    m_pList->SetDisplayStyle(1);
    m_pList->SetListMode(3, 1);
}

void KxAutoLineDialog::UpdateSelectedRadio()
{
    const std::int64_t selected = m_pBase->GetSelPointCount();
    m_strRadioText = kxautolinedialog::kSelectedText;
    if (selected > 0) m_strRadioText += QStringLiteral(" (%1)").arg(selected);
    SetDlgItemText(kSelectedId, m_strRadioText);
    if (kxw::Wnd* radio = GetDlgItem(kSelectedId)) radio->EnableWindow(selected > 0);
}

// Returns 1 when the search can run, otherwise 0 after a message and with the focus on the first
// field at fault. Distance and half angle must be above 0, while a height difference of 0 is
// allowed. With the height box off, a difference of -0.1 is not looked at.
int KxAutoLineDialog::CheckCriteria(double r, double dz, double halfAngle)
{
    int field = 0;
    // The comparisons are written negated so that a value that is not a number fails them as well.
    if (!(r > 0.0)) field = kMaxHzId;
    else if (!(halfAngle > 0.0)) field = kHalfAngleId;
    else if (m_bWithHeight && m_bStartHasHeight && !(dz >= 0.0)) field = kMaxVtId;
    if (!field) return 1;
    QueryBox(kxautolinedialog::kModule, GetHelpID(), kxautolinedialog::kWarning, 0,
             field == kMaxVtId ? QStringLiteral("Die Höhendifferenz darf nicht negativ sein.")
                               : QStringLiteral("Öffnungswinkel und Lagedifferenz müssen größer als 0 sein."));
    if (kxw::Wnd* edit = GetDlgItem(field)) edit->SetFocus();
    return 0;
}

void KxAutoLineDialog::Search()
{
    // The criteria below come from the members, so the controls have to be read first.
    if (!UpdateData(true)) return;
    if (m_nAllPoints == 0 && m_pBase->GetSelPointCount() < 1) {
        QueryBox(kxautolinedialog::kModule, GetHelpID(), kxautolinedialog::kWarning, 0,
                 QStringLiteral("Momentan sind keine Punkte ausgewählt.\n\nEine Auswahl in der Punktliste ist "
                                "jederzeit möglich."));
        return;
    }
    KxAutoLineSearch::Criteria criteria;
    criteria.maxDistance = GetDouble(m_strMaxHz, 0, 0, 1);
    criteria.maxHeightDifference = GetDouble(m_strMaxVt, 0, 0, 1);
    criteria.halfAngle = m_dHalfAngle;
    criteria.useHeight = m_bStartHasHeight && m_bWithHeight;
    criteria.selectedOnly = m_nAllPoints == 0;
    criteria.positionTolerance = KxCoreServices::Get().GetTolerance(0, 0);
    criteria.heightTolerance = KxCoreServices::Get().GetTolerance(1, 0);
    if (!CheckCriteria(criteria.maxDistance, criteria.maxHeightDifference, criteria.halfAngle)) return;
    // The old chain goes before the new search starts; if the search finds nothing near the start
    // point, the new chain stays empty and the button for taking over is disabled.
    m_pResultLine = NewChain();
    KxPointArray* points = m_pBase->GetPointArray();
    if (!points) return;
    bool nearStart = false;
    KxAutoLineSearch search(*points, criteria);
    const std::vector<std::int64_t> found = search.Run(m_nStartPoint, m_dStartBearing, m_currentVertices, &nearStart);
    kxw::Wnd* take = GetDlgItem(IDOK);
    if (!nearStart) {
        if (take) take->EnableWindow(false);
        return;
    }
    // The start point comes first and the found points follow in search order. Directly after a
    // search, list row k therefore belongs to vertex k + 1 of the chain, and GetResultLine can cut
    // off the start point at vertex 1.
    m_pResultLine->AddPoint(m_nStartPoint);
    for (const std::int64_t point : found)
        m_pResultLine->AddPoint(point);
    m_pResultLine->UpdatePoints(-1, 0);
    FillList(found);
    if (take) take->EnableWindow(!found.empty());
    NotifyChanged(0, nullptr);
}

void KxAutoLineDialog::FillList(const std::vector<std::int64_t>& found)
{
    if (!m_pList) return;
    // Check messages sent while rows are inserted are ignored through this flag; otherwise
    // OnListCheck would rebuild the chain from a half-filled list.
    m_bFilling = true;
    m_pList->DeleteAllItems();
    const QChar separator(m_pList->GetSeparator());
    int row = 0;
    // The point index is the key of its row. Rebuild, SelectRow and CatchCoords find the point
    // through this key, so they don't depend on the row number or the displayed name.
    for (const std::int64_t point : found)
        m_pList->InsertItem(row++, m_pBase->GetPointName(point, 0).trimmed() + separator + m_pBase->GetPointCode(point),
                            std::uint64_t(point), 1);
    m_bFilling = false;
    // No point has the index -1, so the next row chosen goes to its point even if that point was
    // the last one shown.
    m_nHotPoint = -1;
}

// Makes the chain anew from the start point and the checked rows, in the order of the list. With
// four rows and the second unchecked it holds the start point and points 1, 3 and 4; with no row
// checked the start point remains alone.
void KxAutoLineDialog::Rebuild()
{
    m_pResultLine = NewChain();
    m_pResultLine->AddPoint(m_nStartPoint);
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row)
        if (m_pList->GetCheck(row)) m_pResultLine->AddPoint(std::int64_t(m_pList->GetKey(row)));
    m_pResultLine->UpdatePoints(-1, 0);
}

void KxAutoLineDialog::SelectRow(int row)
{
    // Also catches the row number CatchCoords passes for a point that is not in the list.
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return;
    m_pList->SetCurSel(row);
    // A negative key state means that the key is down. Ctrl with a click toggles the check, and
    // the chain is rebuilt at once so that the preview drawn afterwards matches the list.
    if (kxw::KeyState::Instance().GetKeyState(kxm::VK_CONTROL) < 0) {
        m_pList->SetCheck(row, m_pList->GetCheck(row) ? 0 : 1);
        Rebuild();
    }
    const std::int64_t point = std::int64_t(m_pList->GetKey(row));
    if (point == m_nHotPoint) return;
    GotoPoint(point);
}

void KxAutoLineDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    // The message carries the window handle of its sender; clicks beside the rows and those of
    // another list are dropped.
    if (click.row < 0 || !m_pList || lParam != m_pList->GetSafeHwnd().toLParam()) return;
    SelectRow(click.row);
    NotifyChanged(0, nullptr);
}

void KxAutoLineDialog::OnListCheck(kxw::WPARAM, kxw::LPARAM)
{
    if (m_bFilling) return;
    m_nHotPoint = -1;
    Rebuild();
    NotifyChanged(0, nullptr);
}

void KxAutoLineDialog::OnCriteriaChanged()
{
    if (!m_bStarted) return;
    // DrawSector takes distance and half angle from the members, so they are refreshed before the
    // preview is notified. The chain found earlier stays until the next search.
    UpdateData(true);
    NotifyChanged(0, nullptr);
}

int KxAutoLineDialog::CatchPoint(std::int64_t)
{
    if (m_bStarted) UpdateSelectedRadio();
    return 1;
}

// Handles a pick in the view and returns 1 when it was used. Other flags and a place without a
// point within the tolerance give 0. A point that has no row still counts as used, though no row
// is selected for it.
int KxAutoLineDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != 1) return 0;
    const std::int64_t point = m_pBase->GetNearestPoint(x, y, tolerance);
    if (point < 0) return 0;
    if (m_pList && m_pList->GetItemCount() > 0) SelectRow(m_pList->SeekIndexOfKey(std::uint64_t(point)));
    SetFocus();
    NotifyChanged(0, nullptr);
    return 1;
}

// Can be called once per chain: it empties m_pResultLine, so a second call gives null, as does a
// call after OnCancel. From start, a, b the caller gets the line a, b and has to take care of
// freeing it.
KxCoorLine* KxAutoLineDialog::GetResultLine()
{
    if (!m_pResultLine) return nullptr;
    // The chain without its start point (the owner's line holds it already); ownership goes to the caller.
    std::unique_ptr<KxCoorLine> chain(m_pResultLine->DivideLine(1, 0));
    m_pResultLine.reset();
    return chain.release();
}

// Returns 1 when exactly one row is checked; the second checked row ends the loop with 0. The
// outputs are written on success alone, and either pointer may be null. Unlike GetResultLine it
// leaves the chain untouched.
int KxAutoLineDialog::GetSingleCheckedPoint(std::int64_t* point, std::int64_t* start)
{
    // After "Abbrechen" the rows may still be checked, but nothing is to be taken over.
    if (!m_pList || m_bCancelled) return 0;
    int checked = -1;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        if (!m_pList->GetCheck(row)) continue;
        if (checked >= 0) return 0;
        checked = row;
    }
    if (checked < 0) return 0;
    if (point) *point = std::int64_t(m_pList->GetKey(checked));
    if (start) *start = m_nStartPoint;
    return 1;
}

void KxAutoLineDialog::DrawSector(kxw::DC* dc, double x, double y, double direction, double pixelX, double orgX,
                                  double pixelY, double orgY) const
{
    const double r = GetDouble(m_strMaxHz, 0, 0, 1);
    if (!(r > 0.0)) return;
    // -1 is the mark for "no direction" and is compared exactly; it must be passed as such and not
    // come out of a calculation.
    const bool full = direction == -1.0;
    // Without a direction the full circle, else the rays at direction ± half the angle joined by the arc.
    const double from = full ? 0.0 : direction + m_dHalfAngle;
    const double to = full ? 400.0 : direction - m_dHalfAngle;
    // A half angle of 30 gon opens 60 gon and gives 30 steps, the full circle gives 200. A half
    // angle of 5 would give 5 steps and is raised to 8, so narrow sectors still show a curved arc.
    const int steps = std::max(8, int(std::ceil(std::fabs(from - to) / kxautolinedialog::kSectorStepGon)));
    QPolygon corners;
    if (!full) corners << GetDrawPoint(x, y, pixelX, orgX, pixelY, orgY);
    for (int k = 0; k <= steps; ++k) {
        // The bearing may leave the range 0 to 400 without being reduced: direction 10 and half
        // angle 30 run from 40 to -20, and sine and cosine treat -20 like 380.
        const KxPoint p = kxautolinedialog::Polar(x, y, from + (to - from) * k / steps, r);
        corners << GetDrawPoint(p, pixelX, orgX, pixelY, orgY);
    }
    // Leads back to the centre, which closes the outline with the second ray. The full circle
    // closes by itself, since its last corner at 400 gon falls on the first.
    if (!full) corners << GetDrawPoint(x, y, pixelX, orgX, pixelY, orgY);
    corners << corners.back();
    dc->Polyline(corners);
}

void KxAutoLineDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                            std::uint32_t colour, double)
{
    if (!dc || !m_pResultLine) return;
    // Both colours fall back to the one passed in when no layers are available.
    std::uint32_t active = colour, selection = colour;
    if (KxLayers* layers = KxCoreServices::Get().GetLayers()) {
        active = layers->GetActiveColor(colour);
        selection = layers->GetSelColor();
    }
    const QPen previous = dc->GetPen();
    dc->SelectPen(QPen(kxw::ColorFromRef(active), 1));
    // A chain with just the start point has no segment to draw, but the criteria below are still
    // shown for it.
    if (m_pResultLine->GetVertexCount() > 1)
        m_pResultLine->Draw(dc, pixelX, orgX, pixelY, orgY, nullptr, 0.0, nullptr, nullptr, nullptr, 1, 0, nullptr);
    if (m_bShowCriteria) {
        QPen dotted(kxw::ColorFromRef(selection), 1);
        dotted.setStyle(Qt::DotLine);
        dc->SelectPen(dotted);
        const KxPoint3D start = m_pBase->GetPoint3D(m_nStartPoint);
        DrawSector(dc, start.x, start.y, m_dStartBearing, pixelX, orgX, pixelY, orgY);
        const int row = m_pList ? m_pList->GetCurSel() : -1;
        if (row >= 0 && m_pList->GetCheck(row) && row + 1 < m_pResultLine->GetVertexCount()) {
            const KxPoint3D a = m_pBase->GetPoint3D(m_pResultLine->GetIndexOfVertex(row));
            const KxPoint3D b = m_pBase->GetPoint3D(m_pResultLine->GetIndexOfVertex(row + 1));
            DrawSector(dc, b.x, b.y, KxAutoLineSearch::Bearing(a.x, a.y, b.x, b.y), pixelX, orgX, pixelY, orgY);
        }
    }
    dc->SelectPen(previous);
}

void KxAutoLineDialog::SaveSettings()
{
    // The column factor is taken back from the list, so widths changed by the user return with the
    // next dialog. This needs the list to exist still, hence the call before the base class ends
    // the dialog.
    if (m_pList) m_dFactor = m_pList->GetFactor();
    SaveINI(1);
}

void KxAutoLineDialog::OnOK()
{
    // If the fields can't be read the dialog stays open, with the chain and the settings
    // unchanged.
    if (!UpdateData(true)) return;
    EndTask();
    SaveSettings();
    KxTaskDialog::OnOK();
}

void KxAutoLineDialog::OnCancel()
{
    // Dropping the chain makes GetResultLine return null, and the flag does the same for
    // GetSingleCheckedPoint, whose rows stay checked. Both are set before the base class ends the
    // dialog. The settings are kept on cancelling too.
    m_pResultLine.reset();
    m_bCancelled = true;
    SaveSettings();
    KxTaskDialog::OnCancel();
}
