// KxNivGridDialog: grid levelling, the plan positions of levelled grid points from their names.

#include "niv/ui/KxNivGridDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "framework/ui/KxWinApp.h"
#include "niv/KxNivTexts.h"
#include "objects/KxLayers.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "points/ui/KxPtListCtrl.h"
#include "utilities/KxNumbers.h"

#include <QFont>
#include <QPen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>

namespace kxnivgriddialog
{
const QString kSection = QStringLiteral("NivGridDialog");
constexpr unsigned kColumnTitles = 22271;
constexpr unsigned kWarning = 1090;
/// The smallest window (dialog units).
constexpr int kLeastWidth = 224;
constexpr int kLeastHeight = 198;
/// A click catches a point within this many catch distances.
constexpr double kCatchFactor = 10.0;

QString Distance(double metres)
{
    return FormatDouble(metres, 3);
}
} // namespace kxnivgriddialog

KXW_REGISTER_RESOURCES(KxNivGridDialog)
{
    using D = KxNivGridDialog;
    kxw::Dlg d(D::kTemplate, u"Rostnivellement");
    // ThickFrame makes the window resizable; the bands set up in OnInitDialog arrange the controls
    // for it.
    d.font(u"Microsoft Sans Serif", 8)
        .size(230, 202)
        .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 216, 80);
    d.label(22257, u"").at(7, 92, 38, 16);
    d.label(22258, u"Von-Bis im Name").at(48, 92, 40, 16);
    d.label(22259, u"Abstand pro Einheit (m)").at(92, 92, 44, 16);
    d.label(22260, u"Namens- bereich").at(140, 92, 38, 16);
    d.label(22261, u"Abstand vom Ursprung").at(182, 92, 41, 16);
    d.label(22271, u"&Reihe").at(7, 112, 38, 8);
    d.edit(D::kRowRange).at(48, 110, 40, 12);
    d.edit(D::kRowSpacing).at(92, 110, 44, 12);
    // The read-only fields are output: ShowCurrent fills them for the list's current point.
    d.edit(D::kRowChars, QString(), {kxw::ws::EsReadOnly}).at(140, 110, 38, 12);
    d.edit(D::kRowDistance, QString(), {kxw::ws::EsReadOnly}).at(182, 110, 41, 12);
    d.label(22275, u"&Position").at(7, 128, 38, 8);
    d.edit(D::kPosRange).at(48, 126, 40, 12);
    d.edit(D::kPosSpacing).at(92, 126, 44, 12);
    d.edit(D::kPosChars, QString(), {kxw::ws::EsReadOnly}).at(140, 126, 38, 12);
    d.edit(D::kPosDistance, QString(), {kxw::ws::EsReadOnly}).at(182, 126, 41, 12);
    d.group(22214, u"Lagebezug").at(7, 142, 216, 38);
    d.label(22279, u"Rechts / Hoch im Ursprung").at(14, 154, 84, 8);
    d.edit(D::kOriginEast).at(100, 152, 58, 12);
    d.edit(D::kOriginNorth).at(162, 152, 56, 12);
    d.label(22282, u"RiWi der lokalen Hochachse").at(14, 167, 84, 8);
    d.edit(D::kBearing).at(100, 165, 58, 12);
    d.end();
    d.defButton(IDOK, u"OK").at(173, 184, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// Ranges and spacings lead to a full Refresh, since the layout has to be prepared again. Origin
// and bearing have their own handler, which just updates these two values in the existing layout.
KXW_MAP(KxNivGridDialog, KxTaskDialog)
    .on(kxm::ListClick, &KxNivGridDialog::OnListNotify)
    .on(kxm::ListCheck, &KxNivGridDialog::OnListNotify)
    .onControl(kxm::EN_CHANGE, KxNivGridDialog::kRowRange, &KxNivGridDialog::OnRangeChange)
    .onControl(kxm::EN_CHANGE, KxNivGridDialog::kPosRange, &KxNivGridDialog::OnRangeChange)
    .onControl(kxm::EN_CHANGE, KxNivGridDialog::kRowSpacing, &KxNivGridDialog::OnRangeChange)
    .onControl(kxm::EN_CHANGE, KxNivGridDialog::kPosSpacing, &KxNivGridDialog::OnRangeChange)
    .onControl(kxm::EN_CHANGE, KxNivGridDialog::kOriginEast, &KxNivGridDialog::OnOriginChange)
    .onControl(kxm::EN_CHANGE, KxNivGridDialog::kOriginNorth, &KxNivGridDialog::OnOriginChange)
    .onControl(kxm::EN_CHANGE, KxNivGridDialog::kBearing, &KxNivGridDialog::OnOriginChange)
    .onControl(kxm::EN_SETFOCUS, KxNivGridDialog::kRowRange, &KxNivGridDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxNivGridDialog::kPosRange, &KxNivGridDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxNivGridDialog::kRowSpacing, &KxNivGridDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxNivGridDialog::kPosSpacing, &KxNivGridDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxNivGridDialog::kOriginEast, &KxNivGridDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxNivGridDialog::kOriginNorth, &KxNivGridDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxNivGridDialog::kBearing, &KxNivGridDialog::OnFocusField);

// The candidates are collected before Create, because OnInitDialog fills the list from them.
KxNivGridDialog::KxNivGridDialog(kxw::Wnd* parent, KxCoorBase* base) : KxTaskDialog(kTemplate, parent)
{
    m_pBase = base;
    CollectCandidates();
    Create(kTemplate, parent);
}

KxNivGridDialog::~KxNivGridDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
}

// Takes a snapshot of the project's points; later steps work on m_candidates and reach the project
// again in OnOK. The name is kept untrimmed, since the ranges count characters from the start of
// the stored field.
void KxNivGridDialog::CollectCandidates()
{
    KxProject* project = GetProject();
    if (!project) return;
    for (const std::int64_t index : KxNivGrid::Candidates(*project)) {
        const KxPoint3D p = project->GetPoint3D(index);
        // All bits of kPosition must be set. Otherwise the point gets 0/0 as a placeholder and
        // positioned stays false, so CatchCoords passes over it.
        const bool positioned = (project->GetPointValidity(index) & KxPointArray::kPosition) == KxPointArray::kPosition;
        m_candidates.push_back({index, project->GetPointName(index, 1), p.z,
                                positioned ? KxPoint(p.x, p.y) : KxPoint(0.0, 0.0), positioned});
    }
}

// Writes a field without setting off the change handlers. The former value of m_bNotify is put
// back rather than true, so a call made while the handlers are still off does not switch them on.
void KxNivGridDialog::SetText(unsigned id, const QString& text)
{
    const bool notify = m_bNotify;
    m_bNotify = false;
    SetDlgItemText(int(id), text);
    m_bNotify = notify;
}

// The order matters: settings and origin first, then the base class, then the stored size and the
// list, and last the change handlers with the first Refresh.
bool KxNivGridDialog::OnInitDialog()
{
    using namespace kxnivgriddialog;
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("RANGE1"), &m_rowRange);
    LoadINI(QStringLiteral("RANGE2"), &m_posRange);
    LoadINI(QStringLiteral("DIST1"), &m_rowSpacing);
    LoadINI(QStringLiteral("DIST2"), &m_posSpacing);
    // The calls above name the variables; this one loads them from the section, so it has to come
    // after them. SaveSize writes the same variables back.
    LoadINI(1, kSection);
    // One entry per row of controls, from top to bottom as in the template. The edit fields are
    // missing from the stretching list and are therefore added with 0.
    const std::vector<std::vector<unsigned>> bands{{kList},
                                                   {22257, 22258, 22259, 22260, 22261},
                                                   {22271, kRowRange, kRowSpacing, kRowChars, kRowDistance},
                                                   {22275, kPosRange, kPosSpacing, kPosChars, kPosDistance},
                                                   {22214},
                                                   {22279, kOriginEast, kOriginNorth},
                                                   {22282, kBearing},
                                                   {IDOK}};
    const std::vector<unsigned> stretching{kList, 22257, 22271, 22275, 22214, 22279, 22282};
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const int band = AddResizingBand(i == 0 ? 2 : 0);
        for (const unsigned id : bands[i]) {
            const bool stretch = std::find(stretching.begin(), stretching.end(), id) != stretching.end();
            AddResizingCtrl(band, id, stretch ? 2 : (id == IDOK ? 1 : 0));
        }
    }
    // The origin is proposed anew from the project's centre each time and is not among the stored
    // settings. It is set before the base class initialises the dialog, so that the exchange finds
    // it.
    const KxPoint centre = GetProject() ? KxNivGrid::ProjectCentre(*GetProject()) : KxPoint(0.0, 0.0);
    m_originEast = FormatDouble(centre.x, 1);
    m_originNorth = FormatDouble(centre.y, 1);
    KxTaskDialog::OnInitDialog();
    if (QWidget* widget = GetWidget()) {
        const QSize least(xPixel(kLeastWidth), yPixel(kLeastHeight));
        // boundedTo takes the smaller value in each direction, so the minimum never exceeds the
        // size the window has at this point.
        widget->setMinimumSize(least.boundedTo(widget->size()));
    }
    SetSize(int(m_nWidth), int(m_nHeight));
    FillList();
    // From here on the handlers react. Filling the list and selecting its first row happened with
    // them off, so the first Refresh is called explicitly.
    m_bNotify = true;
    Refresh(true);
    InitDraw(0);
    return true;
}

void KxNivGridDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kRowRange, m_rowRange);
    kxw::DDX_Text(dx, kRowSpacing, m_rowSpacing);
    kxw::DDX_Text(dx, kPosRange, m_posRange);
    kxw::DDX_Text(dx, kPosSpacing, m_posSpacing);
    kxw::DDX_Text(dx, kOriginEast, m_originEast);
    kxw::DDX_Text(dx, kOriginNorth, m_originNorth);
    // The control is bound first, because the next line moves the text through m_bearingEdit.
    kxw::DDX_Control(dx, kBearing, m_bearingEdit);
    DDX_Text(dx, kBearing, m_bearingEdit, m_bearing);
}

// m_pList is set only after the control was created. If that fails it stays null, which the
// methods using the list test for or avoid by way of an empty TickedRows.
void KxNivGridDialog::FillList()
{
    auto list = std::make_unique<KxPtListCtrl>();
    if (!list->Create(kList, this, nullptr, 1)) return;
    m_pList = std::move(list);
    m_pList->SetSortModus(0, 2, 1);
    m_pList->SetSortModus(1, 3, 1);
    m_pList->SetSortModus(2, 2, 1);
    m_pList->SetTitle(kxniv::Text(kxnivgriddialog::kColumnTitles), 1.0);
    m_pList->SetDisplayStyle(1);
    m_pList->SetListMode(1, 1);
    const int decimals = KxCoreServices::Get().GetDecimals(1);
    const QChar separator(m_pList->GetSeparator());
    for (std::size_t k = 0; k < m_candidates.size(); ++k) {
        const Candidate& c = m_candidates[k];
        const QString text =
            c.name.left(KxNivGrid::kNameLength).trimmed() + separator + FormatDouble(c.height, decimals);
        // The key of an item is its index in m_candidates. Rows can be sorted at will, but
        // m_candidates must not be reordered or shortened once the list is filled.
        m_pList->InsertItem(int(k), text, std::uint64_t(k), 1, -1, 1);
    }
    if (!m_candidates.empty()) m_pList->SetCurSel(0);
}

// Reads the controls themselves and not the exchanged members, so it sees what the user has typed
// so far.
KxNivGrid::Input KxNivGridDialog::ReadInput()
{
    KxNivGrid::Input input;
    input.rowRange = GetDlgItemText(kRowRange);
    input.rowSpacing = GetDlgItemText(kRowSpacing);
    input.posRange = GetDlgItemText(kPosRange);
    input.posSpacing = GetDlgItemText(kPosSpacing);
    input.origin = KxPoint(GetDouble(GetDlgItemText(kOriginEast)), GetDouble(GetDlgItemText(kOriginNorth)));
    input.bearing = m_bearingEdit.GetAngle(2);
    return input;
}

// Returns list rows, not candidate indices; callers translate each row with GetKey. Without a list
// the result is empty.
std::vector<int> KxNivGridDialog::TickedRows()
{
    std::vector<int> rows;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row)
        if (m_pList->GetCheck(row)) rows.push_back(row);
    return rows;
}

std::vector<QString> KxNivGridDialog::TickedNames()
{
    std::vector<QString> names;
    for (const int row : TickedRows())
        names.push_back(m_candidates[std::size_t(m_pList->GetKey(row))].name);
    return names;
}

int KxNivGridDialog::CurrentCandidate() const
{
    if (!m_pList) return -1;
    const int row = m_pList->GetCurSel();
    return row < 0 ? -1 : int(m_pList->GetKey(row));
}

// Prepare works on a local layout, so input it refuses leaves m_layout as it was, without a
// message. The third argument is false here and true in OnOK.
void KxNivGridDialog::Refresh(bool redraw)
{
    KxNivGrid::Layout layout;
    if (KxNivGrid::Prepare(ReadInput(), TickedNames(), false, &layout) != KxNivGrid::kNone) return;
    // PlaceTicked and ShowCurrent both compute from m_layout, so it has to be replaced before they
    // run.
    m_layout = layout;
    m_bDrawEnabled = 1;
    PlaceTicked();
    ShowCurrent();
    if (redraw) NotifyChanged(0, nullptr);
}

// Changes just the dialog's own copies, for drawing and catching; the project's points are moved
// in OnOK. A placed point can be caught even if the project had no position for it.
void KxNivGridDialog::PlaceTicked()
{
    for (const int row : TickedRows()) {
        Candidate& c = m_candidates[std::size_t(m_pList->GetKey(row))];
        c.position = KxNivGrid::PositionOf(m_layout, c.name);
        c.positioned = true;
    }
}

void KxNivGridDialog::ShowCurrent()
{
    const int current = CurrentCandidate();
    if (current < 0) return;
    const QString& name = m_candidates[std::size_t(current)].name;
    const KxNivGrid::Range& row = m_layout.row;
    const KxNivGrid::Range& pos = m_layout.pos;
    // The ranges count from 1 and include both ends, while mid counts from 0. With 14-16 for the
    // row and 11-13 for the position, a field ending in "012005" gives mid(13, 3) = "005" and
    // mid(10, 3) = "012".
    SetText(kRowChars, name.mid(row.from - 1, row.to - row.from + 1));
    SetText(kPosChars, name.mid(pos.from - 1, pos.to - pos.from + 1));
    SetText(kRowDistance, kxnivgriddialog::Distance(KxNivGrid::RowDistance(m_layout, name)));
    SetText(kPosDistance, kxnivgriddialog::Distance(KxNivGrid::PosDistance(m_layout, name)));
}

void KxNivGridDialog::OnRangeChange()
{
    if (m_bNotify) Refresh(true);
}

// Origin and bearing do not affect which characters are read from the names, so the layout is
// adjusted without calling Prepare. Points are placed only if a layout has been accepted before.
void KxNivGridDialog::OnOriginChange()
{
    if (!m_bNotify) return;
    m_layout.origin = ReadInput().origin;
    m_layout.bearing = ReadInput().bearing;
    if (m_bDrawEnabled) PlaceTicked();
    NotifyChanged(0, nullptr);
}

void KxNivGridDialog::OnFocusField()
{
    OnFocus();
}

void KxNivGridDialog::OnListNotify(kxw::WPARAM, kxw::LPARAM)
{
    if (!m_bNotify) return;
    // The ticked names go into Prepare, so a changed tick can change the layout as well.
    Refresh(true);
    OnFocus();
}

// Takes a position clicked in the view: as the new origin while an origin field has the focus,
// otherwise to select the nearest point. Returns 1 if the click was used and 0 if not.
int KxNivGridDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != 1) return 0;
    if (HasFocus(kOriginEast) || HasFocus(kOriginNorth)) {
        // SetText keeps OnOriginChange quiet; otherwise it would run after the first field with
        // the new easting and the old northing.
        SetText(kOriginEast, FormatDouble(x, 1));
        SetText(kOriginNorth, FormatDouble(y, 1));
        // Read back from the fields so that the layout has the rounded values on display: 1234.56
        // is shown and used as 1234.6.
        m_layout.origin = KxPoint(GetDouble(GetDlgItemText(kOriginEast)), GetDouble(GetDlgItemText(kOriginNorth)));
        if (m_bDrawEnabled) PlaceTicked();
    } else {
        // With a tolerance of 0.5 the reach is 5.0: of two points 3 and 4 away the first is taken,
        // and one 6 away is not caught. At equal distances the lower index wins.
        const double reach = kxnivgriddialog::kCatchFactor * tolerance;
        double best = std::numeric_limits<double>::max();
        int nearest = -1;
        for (std::size_t k = 0; k < m_candidates.size(); ++k) {
            if (!m_candidates[k].positioned) continue;
            const double d = std::hypot(m_candidates[k].position.x - x, m_candidates[k].position.y - y);
            if (d <= reach && d < best) {
                best = d;
                nearest = int(k);
            }
        }
        if (nearest < 0 || !m_pList) return 0;
        // nearest is a candidate index, and the sorted list may show it in another row, hence the
        // search by key.
        m_pList->SetCurSel(m_pList->SeekIndexOfKey(std::uint64_t(nearest)));
        if (m_bDrawEnabled) ShowCurrent();
    }
    NotifyChanged(0, nullptr);
    return 1;
}

void KxNivGridDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                           double size)
{
    // Nothing is drawn before a layout has been accepted, after OnOK has switched drawing off, or
    // while an origin field is empty.
    if (!dc || !m_bDrawEnabled || GetDlgItemText(kOriginEast).trimmed().isEmpty() ||
        GetDlgItemText(kOriginNorth).trimmed().isEmpty())
        return;
    std::uint32_t active = colour;
    if (KxLayers* layers = KxCoreServices::Get().GetLayers()) active = layers->GetActiveColor();
    const QColor activeColour = kxw::ColorFromRef(active);
    // Pen, brush, font and text colour are put back after use, so the caller gets the device
    // context as it was.
    const QPen previousPen = dc->GetPen();
    const QBrush previousBrush = dc->GetBrush();
    KxWinApp* app = KxWinApp::Current();
    const int resolution = app ? app->GetScreenResolution(2) : 96;
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    // Converts 8 points to pixels: at a resolution of 96 and size 1 this is 8 * 96 / 72 = 10.67,
    // rounded to 11. The lower limit of 1 is needed because QFont does not accept a pixel size of
    // 0.
    font.setPixelSize(std::max(1, int(std::lround(8.0 * resolution / 72.0 * size))));
    const QFont previousFont = dc->SelectFont(font);
    // The outline: the origin, the far end of the position axis, the far corner, the far end of the row axis.
    const KxNivGrid::Layout& g = m_layout;
    const KxPoint p0 = KxNivGrid::Position(g, g.rows.min, g.positions.min);
    const KxPoint p1 = KxNivGrid::Position(g, g.rows.min, g.positions.max);
    const KxPoint p2 = KxNivGrid::Position(g, g.rows.max, g.positions.min);
    // The fourth corner completes the parallelogram: with p0 (0, 0), p1 (10, 0) and p2 (0, 20) it
    // is (10, 20).
    const KxPoint p3(p1.x + p2.x - p0.x, p1.y + p2.y - p0.y);
    dc->SelectPen(QPen(activeColour, 0));
    QPolygon outline;
    // p3 comes before p2 so that the line runs round the edge; p1 to p2 would be a diagonal. The
    // second p0 closes the outline.
    for (const KxPoint& p : {p0, p1, p3, p2, p0})
        outline << GetDrawPoint(p, pixelX, orgX, pixelY, orgY);
    dc->Polyline(outline);
    dc->SelectPen(previousPen);
    const int current = CurrentCandidate();
    const int r = std::max(m_nMarkRadius, 1);
    for (const int row : TickedRows()) {
        const std::size_t k = std::size_t(m_pList->GetKey(row));
        const QPoint at = GetDrawPoint(m_candidates[k].position, pixelX, orgX, pixelY, orgY);
        const bool isCurrent = int(k) == current;
        // The current point is filled in the active colour; the others use the pen and brush the
        // device context came with.
        if (isCurrent) {
            dc->SelectPen(QPen(activeColour, 0));
            dc->SelectBrush(QBrush(activeColour));
        }
        dc->Ellipse(QRect(at.x() - r, at.y() - r, 2 * r + 1, 2 * r + 1));
        const QColor previousText = dc->SetTextColor(kxw::ColorFromRef(isCurrent ? active : colour));
        dc->ExtTextOut(at.x() + 4, at.y() + 4, 0, QRect(), m_candidates[k].name.trimmed());
        dc->SetTextColor(previousText);
        if (isCurrent) {
            dc->SelectPen(previousPen);
            dc->SelectBrush(previousBrush);
        }
    }
    dc->SelectFont(previousFont);
}

void KxNivGridDialog::OnOK()
{
    // Drawing goes off first. After a refusal the NotifyChanged below lets the view repaint
    // without the grid, which returns with the next successful Refresh.
    m_bDrawEnabled = 0;
    KxProject* project = GetProject();
    if (!project || !m_pList) return;
    KxNivGrid::Layout layout;
    const KxNivGrid::Message refusal = KxNivGrid::Prepare(ReadInput(), TickedNames(), true, &layout);
    if (refusal != KxNivGrid::kNone) {
        // The refusal value is itself the id of the message text.
        Feedback().Ask(kxniv::DialogsModule(), kTemplate, kxnivgriddialog::kWarning, 0, unsigned(refusal));
        NotifyChanged(0, nullptr);
        return;
    }
    m_layout = layout;
    // The targets are computed from the layout just checked and collected completely before Apply
    // changes the project.
    std::vector<KxNivGrid::Target> targets;
    for (const int row : TickedRows()) {
        const Candidate& c = m_candidates[std::size_t(m_pList->GetKey(row))];
        targets.push_back({c.index, KxNivGrid::PositionOf(layout, c.name)});
    }
    KxNivGrid::Apply(*project, targets, Feedback());
    project->RefreshView(6);
    // The size and the fields are read from the window, so this has to happen before the task and
    // the dialog end.
    SaveSize();
    EndTask();
    KxTaskDialog::OnOK();
}

// Copies size, ranges and spacings into the members that OnInitDialog named for loading, then
// stores them. Origin and bearing are not kept.
void KxNivGridDialog::SaveSize()
{
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    m_rowRange = GetDlgItemText(kRowRange);
    m_rowSpacing = GetDlgItemText(kRowSpacing);
    m_posRange = GetDlgItemText(kPosRange);
    m_posSpacing = GetDlgItemText(kPosSpacing);
    SaveINI(1);
}

// Cancelling stores the size and the field texts too, but moves no points.
void KxNivGridDialog::OnCancel()
{
    SaveSize();
    KxTaskDialog::OnCancel();
}
