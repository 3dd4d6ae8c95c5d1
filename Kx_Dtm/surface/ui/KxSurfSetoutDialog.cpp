/*
 * Sets out points beside a single lane, with four offsets that share one edit field and are shown
 * in a painted sketch. The text of the field belongs to the offset m_kind names and is stored in
 * m_offsets when the kind changes, when the sketch is painted and on OK. A change of alignment
 * refills the lane list, and the chosen lane decides which height modes are open. DrawPreview
 * shows the resulting lines in plan, and OnOK validates the values before KxSurface::Setout gets
 * them.
 */
#include "surface/ui/KxSurfSetoutDialog.h"

#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "axis/KxAxis.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "surface/KxSurface.h"
#include "surface/KxSurfaceTasks.h"
#include "utilities/KxFeedback.h"

#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QPen>
#include <QPolygon>

#include <cmath>

namespace kxsurfsetoutdialog
{
const QString kModule = QStringLiteral("Surface");
constexpr unsigned kWarningPicture = 1085;
constexpr unsigned kInfoPicture = 1050;
constexpr unsigned kNothingDoneText = 1004;
/// Stations this close beyond the lane's ends still count as in it (m).
constexpr double kLaneEnds = 0.001;
/// The labels' font size (points) and the sketch's lane width and point circles (pixels).
constexpr int kLabelPoints = 10;
constexpr int kLaneWidth = 3;
constexpr int kCircle = 3;

KxTaskDialog* Start(KxTaskCall& call)
{
    const KxAxis* start = KxSurfTaskDialog::StartAxis(call);
    return start ? new KxSurfSetoutDialog(call.project, start, static_cast<kxw::Wnd*>(call.view)) : nullptr;
}

/// The outer edge offset (m) of lane `number` of the book at the station; 0 for the alignment.
double EdgeOffset(const KxSurface& book, int number, double station)
{
    return number == 0 ? 0.0 : book.GetOffset(station, number, 0);
}
} // namespace kxsurfsetoutdialog

KXW_REGISTER_RESOURCES(KxSurfSetoutDialog)
{
    using D = KxSurfSetoutDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    auto add = [&](unsigned id, const char* text) { r.AddString(module, int(id), QString::fromUtf8(text)); };
    add(D::kLaneLabelText, "Streifen '%s' (%s)");
    // The order of the parts must match the enum Offset, because the list's index is used directly
    // as m_kind and as index into m_offsets: "Rechts nach oben" is entry 3, kRightRise.
    add(D::kOffsetKindTexts, "Nach links|Links nach oben|Nach rechts|Rechts nach oben");
    add(D::kNegativeDistanceText, "Die seitlichen Abstandsmaße sind beide positiv einzugeben.");
    add(D::kNoSideText, "Es muss zumindest eine Seite der Spur ausgegeben werden.");
    kxw::Dlg d(D::kTemplateId, u"Absteckung Deckenbuch (Einzelspur)");
    d.font(u"Microsoft Sans Serif", 8).size(250, 250);
    d.label(-1, u"&Bezugsachse").at(7, 9, 60, 8).dropList(D::kAxisBox).at(80, 7, 163, 80);
    d.label(D::kLaneLabel, u"&Streifen...").at(7, 25, 70, 8).dropList(D::kLane).at(80, 23, 163, 80);
    d.label(-1, QString::fromUtf8("&Höhenverschiebung des Streifens (m)")).at(7, 41, 140, 8);
    d.edit(D::kShift).at(170, 39, 73, 12);
    d.button(D::kStations, u"&Stationen...").at(7, 56, 60, 14).label(D::kStationText, QString()).at(72, 59, 171, 8);
    d.check(D::kLeft, u"&Links").at(7, 76, 40, 10).label(-1, u"&Namensmaske").at(50, 77, 50, 8);
    d.edit(D::kLeftMask).at(105, 75, 80, 12);
    d.check(D::kRight, u"&Rechts").at(7, 92, 40, 10).edit(D::kRightMask).at(105, 91, 80, 12);
    d.label(-1, QString::fromUtf8("&Verschiebemaß")).at(7, 110, 60, 8).dropList(D::kOffsetKind).at(70, 108, 80, 80);
    d.label(-1, u"&Wert (m)").at(155, 110, 35, 8).edit(D::kOffsetValue).at(190, 108, 53, 12);
    d.label(D::kSketch, QString(), kxw::tpl::Style(0)).at(7, 124, 236, 60);
    // The Group style opens the radio pair whose first button stands for height mode 0 and whose
    // second stands for 1. The order in the template counts here, not the control ids, which run
    // the other way.
    d.radio(D::kLevelWithEdge, u"Höhe &horizontal zur Spur", kxw::tpl::Group | kxw::tpl::TabStop).at(7, 188, 110, 10);
    d.radio(D::kOnCrossfall, u"Höhe in &Verlängerung der Spur").at(122, 188, 121, 10);
    d.check(D::kToProject, u"&Absteckpunkte zum Projekt").at(7, 204, 120, 10);
    d.button(D::kPointType, u"Punktart...").at(130, 202, 60, 14);
    d.check(D::kList, u"&Protokoll erstellen").at(7, 220, 120, 10);
    d.defButton(IDOK, u"OK").at(193, 229, 50, 14);
    r.AddDialog(module, d);
    KxSurfaceTasks::SetStarter(KxSurfaceTasks::kSetout, &kxsurfsetoutdialog::Start);
}

KXW_MAP(KxSurfSetoutDialog, KxSurfSetoutBase)
    .onControl(kxm::CBN_SELENDOK, KxSurfSetoutDialog::kLane, &KxSurfSetoutDialog::OnLaneChanged)
    .onControl(kxm::CBN_SELENDOK, KxSurfSetoutDialog::kOffsetKind, &KxSurfSetoutDialog::OnOffsetKindChanged)
    .onControl(kxm::EN_CHANGE, KxSurfSetoutDialog::kOffsetValue, &KxSurfSetoutDialog::OnOffsetValueChanged)
    .onControl(kxm::BN_CLICKED, KxSurfSetoutDialog::kLeft, &KxSurfSetoutDialog::OnSides)
    .onControl(kxm::BN_CLICKED, KxSurfSetoutDialog::kRight, &KxSurfSetoutDialog::OnSides)
    .onControl(kxm::BN_CLICKED, KxSurfSetoutDialog::kLevelWithEdge, &KxSurfSetoutDialog::OnHeightMode)
    .onControl(kxm::BN_CLICKED, KxSurfSetoutDialog::kOnCrossfall, &KxSurfSetoutDialog::OnHeightMode);

KxSurfSetoutDialog::KxSurfSetoutDialog(KxCoorBase* base, const KxAxis* start, kxw::Wnd* parent)
    : KxSurfSetoutBase(kTemplateId, base, start, parent)
{
    Create(kTemplateId, parent);
}

KxSurfSetoutDialog::~KxSurfSetoutDialog() = default;

// The four offsets are missing here on purpose of their shared field: a plain exchange could not
// tell which of them the text belongs to.
void KxSurfSetoutDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxSurfSetoutBase::DoDataExchange(dx);
    kxw::DDX_Check(dx, kLeft, m_bLeft);
    kxw::DDX_Check(dx, kRight, m_bRight);
    kxw::DDX_Text(dx, kLeftMask, m_leftMask);
    kxw::DDX_Text(dx, kRightMask, m_rightMask);
    kxw::DDX_Radio(dx, kLevelWithEdge, m_heightMode);
}

bool KxSurfSetoutDialog::OnInitDialog()
{
    // The keys stand in the order of the enum Offset, so that k binds each one to its own entry of
    // m_offsets.
    const char* keys[] = {"LDIST", "LRISE", "RDIST", "RRISE"};
    for (int k = 0; k < 4; ++k)
        LoadINI(QString::fromLatin1(keys[k]), &m_offsets[size_t(k)]);
    LoadINI(QStringLiteral("EXTELEV"), &m_heightMode);
    LoadINI(QStringLiteral("LEFT"), &m_bLeft);
    LoadINI(QStringLiteral("RIGHT"), &m_bRight);
    LoadINI(QStringLiteral("LMASK"), &m_leftMask);
    LoadINI(QStringLiteral("RMASK"), &m_rightMask);
    RegisterShared(QStringLiteral("INFO"));
    LoadINI(2, QStringLiteral("SurfSetoutDialog"));
    // Any stored value other than 0 becomes 1, so 7 is read as 1, and the mode always fits the two
    // radio buttons.
    m_heightMode = m_heightMode == 0 ? 0 : 1;
    KxSurfSetoutBase::OnInitDialog();
    StartShared();
    if (auto* kinds = GetDlgItemAs<kxw::ComboBox>(kOffsetKind)) {
        for (const QString& text : kxw::LoadString(kOffsetKindTexts).split(u'|'))
            kinds->AddString(text);
        kinds->SetCurSel(0);
    }
    // Kind and text are set together, so the field shows entry 0 and a later store goes back to
    // the same entry.
    m_kind = kLeftDistance;
    SetDlgItemText(kOffsetValue, m_offsets[0]);
    // The loaded values must be in the controls before OnSides reads them back into the members.
    UpdateData(false);
    InitAxes();
    OnSides();
    m_pPainter = KxPaintClickFilter::Install(*this, [this](QPainter& painter) { Paint(painter); }, false);
    // Set last, so that changes of the field's text during the start are ignored by
    // OnOffsetValueChanged.
    m_bReady = true;
    return true;
}

void KxSurfSetoutDialog::OnAxisChanged()
{
    FillLanes();
}

// Each item carries the lane's address, which the book owns, so the list is only good for the book
// it was filled from.
void KxSurfSetoutDialog::FillLanes()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kLane);
    const KxSurface* book = SelectedBook();
    if (!box || !book) return;
    box->ResetContent();
    const auto add = [box](const KxLane* lane) {
        const int item = box->AddString(lane->GetCode(1).trimmed());
        if (item >= 0) box->SetItemData(item, std::int64_t(reinterpret_cast<std::intptr_t>(lane)));
    };
    // Left lanes are added from the highest index down and right lanes from 0 up, which places
    // index 0 of both sides next to each other in the middle of the list.
    for (int p = book->GetLlaneCount(); p-- > 0;)
        add(book->GetLlane(p));
    for (int p = 0; p < book->GetRlaneCount(); ++p)
        add(book->GetRlane(p));
    // Selects the middle entry. With 2 left and 3 right lanes, 5 / 2 gives 2, the first right
    // lane; with 3 left and 1 right, 4 / 2 gives 2, the left lane of index 0.
    if (box->GetCount() > 0) box->SetCurSel((book->GetLlaneCount() + book->GetRlaneCount()) / 2);
    OnLaneChanged();
}

const KxLane* KxSurfSetoutDialog::SelectedLane() const
{
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kLane);
    if (!box || box->GetCurSel() < 0) return nullptr;
    // Turns the item's data back into the pointer that FillLanes stored.
    return reinterpret_cast<const KxLane*>(std::intptr_t(box->GetItemData(box->GetCurSel())));
}

void KxSurfSetoutDialog::OnLaneChanged()
{
    const KxLane* lane = SelectedLane();
    if (!lane) return;
    SetDlgItemText(kLaneLabel, kxw::Format(kxw::LoadString(kLaneLabelText), lane->GetName(), lane->GetTypeDescription()));
    const bool normal = lane->GetType() == KxLane::kNormal;
    if (kxw::Wnd* extended = GetDlgItem(kOnCrossfall)) extended->EnableWindow(normal);
    if (!normal && m_heightMode == 1) {
        // Reads the other controls first, because the UpdateData(false) below writes all members
        // back and would undo entries not yet fetched. The mode stays 0 when a normal lane is
        // chosen again.
        UpdateData(true);
        // A kerb has no crossfall to go on in.
        m_heightMode = 0;
        UpdateData(false);
        Invalidate();
    }
    NotifyChanged(0, nullptr);
}

// Stores the text under the old kind before m_kind changes. If "0.500" was typed for kind 0 and
// kind 1 holds "0.240", m_offsets[0] becomes "0.500" and the field then shows "0.240".
void KxSurfSetoutDialog::OnOffsetKindChanged()
{
    const auto* kinds = GetDlgItemAs<kxw::ComboBox>(kOffsetKind);
    if (!kinds || kinds->GetCurSel() < 0) return;
    m_offsets[size_t(m_kind)] = GetDlgItemText(kOffsetValue);
    m_kind = kinds->GetCurSel();
    SetDlgItemText(kOffsetValue, m_offsets[size_t(m_kind)]);
    Invalidate();
}

void KxSurfSetoutDialog::OnOffsetValueChanged()
{
    if (!m_bReady) return;
    Invalidate();
    // Only the two distances move the lines in the plan; a rise changes just the sketch.
    if (m_kind == kLeftDistance || m_kind == kRightDistance) NotifyChanged(0, nullptr);
}

// A mask can be edited only while its side is set out.
void KxSurfSetoutDialog::OnSides()
{
    UpdateData(true);
    if (kxw::Wnd* mask = GetDlgItem(kLeftMask)) mask->EnableWindow(m_bLeft != 0);
    if (kxw::Wnd* mask = GetDlgItem(kRightMask)) mask->EnableWindow(m_bRight != 0);
}

void KxSurfSetoutDialog::OnHeightMode()
{
    UpdateData(true);
    Invalidate();
}

// Stores the field's text before painting, so the sketch shows what is being typed. DrawPreview
// reads the same m_offsets.
void KxSurfSetoutDialog::Paint(QPainter& painter)
{
    m_offsets[size_t(m_kind)] = GetDlgItemText(kOffsetValue);
    PaintSketch(painter, GetRectOf(kSketch), m_heightMode, m_kind, m_offsets);
}

void KxSurfSetoutDialog::PaintSketch(QPainter& painter, const QRect& frame, int heightMode, int current,
                                     const std::array<QString, 4>& values)
{
    using namespace kxsurfsetoutdialog;
    painter.fillRect(frame, kxw::GetSysColor(kxw::COLOR_BTNFACE));
    const double w = frame.width(), h = frame.height();
    // x from the frame's left edge to the right, y from its bottom edge upward; products truncated to pixels.
    const auto at = [&](double fx, double fy) {
        // In a frame at left 10, top 20, 200 wide and 100 high, the fractions (0.7, 0.5) give x =
        // 10 + 140 = 150 and y = 20 + 100 - 50 = 70.
        return QPoint(frame.left() + int(fx * w), frame.top() + frame.height() - int(fy * h));
    };
    const bool extended = heightMode == 1;
    const auto pen = [current](int kind, bool wide = false, bool dotted = false) {
        // Kinds run from 0 to 3, so a part drawn with -1 never matches the current one and stays
        // black.
        QPen p(kind == current ? QColor(Qt::red) : QColor(Qt::black), wide ? kLaneWidth : 1);
        if (dotted) p.setStyle(Qt::DotLine);
        return p;
    };
    const auto circle = [&painter](const QPoint& c) {
        painter.drawEllipse(QRect(c.x() - kCircle / 2, c.y() - kCircle / 2, kCircle, kCircle));
    };
    // The lane rises from (0.35, 0.3) to (0.65, 0.6). Extended, the left foot lies at 0.2 - 0.1 =
    // 0.1 and the right one at 0.9 - 0.1 = 0.8, both on the lane's own line. Level, they lie at
    // 0.3 and 0.6, the heights of the two lane ends.
    const double leftPointY = extended ? 0.2 : 0.4;
    const double rightPointY = extended ? 0.9 : 0.7;
    // The left rise and point, the left extension, the lane, the right extension, the right rise and point.
    painter.setPen(pen(kLeftRise));
    circle(at(0.15, leftPointY));
    painter.drawLine(at(0.15, leftPointY), at(0.15, leftPointY - 0.1));
    // In extended mode the sloping line is not the distance itself, which is measured
    // horizontally, so it stays black and the dotted line below takes the red.
    painter.setPen(extended ? pen(-1) : pen(kLeftDistance));
    painter.drawLine(at(0.15, leftPointY - 0.1), at(0.35, 0.3));
    painter.setPen(pen(-1, true));
    painter.drawLine(at(0.35, 0.3), at(0.65, 0.6));
    painter.setPen(extended ? pen(-1) : pen(kRightDistance));
    painter.drawLine(at(0.65, 0.6), at(0.85, rightPointY - 0.1));
    painter.setPen(pen(kRightRise));
    painter.drawLine(at(0.85, rightPointY - 0.1), at(0.85, rightPointY));
    circle(at(0.85, rightPointY));
    // Dotted triangles show the horizontal distance under each extension; the upright sides are
    // only helper lines and never turn red.
    if (extended) {
        const QPoint down(0, 1);
        painter.setPen(pen(kLeftDistance, false, true));
        painter.drawLine(at(0.15, 0.1) + down, at(0.35, 0.1) + down);
        painter.setPen(pen(-1, false, true));
        painter.drawLine(at(0.35, 0.1) + down, at(0.35, 0.3) + down);
        painter.setPen(pen(kRightDistance, false, true));
        painter.drawLine(at(0.65, 0.6) + down, at(0.85, 0.6) + down);
        painter.setPen(pen(-1, false, true));
        painter.drawLine(at(0.85, 0.6) + down, at(0.85, 0.8) + down);
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(kLabelPoints);
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    // One corner per kind, in the order of the enum Offset. The labels of the two rises move with
    // their points when the height mode changes.
    const double labels[4][2] = {
        {0.2, 0.6}, {0.0, extended ? 0.3 : 0.5}, {0.7, 0.5}, {0.88, extended ? 0.95 : 0.8}};
    for (int kind = 0; kind < 4; ++kind) {
        painter.setPen(kind == current ? QColor(Qt::red) : QColor(Qt::black));
        const QPoint corner = at(labels[kind][0], labels[kind][1]);
        // The text box is as large as the whole frame and starts at the corner, so that a label is
        // not cut at a narrow box.
        painter.drawText(QRect(corner, QSize(int(w), int(h))), Qt::AlignLeft | Qt::AlignTop, values[size_t(kind)]);
    }
}

// Draws both lines whether or not their side is switched on, with the pen already selected in the
// device context.
void KxSurfSetoutDialog::DrawPreview(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY,
                                     std::uint32_t)
{
    using namespace kxsurfsetoutdialog;
    if (GetStations().GetSize() < 2) return;
    const KxSurface* book = SelectedBook();
    const KxLane* lane = SelectedLane();
    const KxAxis* axis = SelectedAxis();
    if (!book || !lane || !axis) return;
    const int index = book->GetLaneIndex(lane);
    double first = 0.0, last = 0.0;
    // Index 0 stands for the alignment and not for a lane, so there is nothing to bound.
    if (index == 0 || !lane->GetMinMaxStation(first, last)) return;
    // The edges that bound the lane: towards the alignment the next lane inward (the alignment itself for lane 1).
    const int inner = index > 0 ? index - 1 : index + 1;
    // Right lanes have positive and left lanes negative indices. Lane 3 lies between edges 2 and
    // 3, lane -2 between -2 on its left and -1 on its right.
    const int leftEdge = index > 0 ? inner : index;
    const int rightEdge = index > 0 ? index : inner;
    const double leftDistance = Number(m_offsets[kLeftDistance]);
    const double rightDistance = Number(m_offsets[kRightDistance]);
    const KxDoubleArray& stations = GetStations();
    for (const int side : {0, 1}) {
        QPolygon line;
        for (const double station : stations) {
            // With the lane ending at 100, station 100.0005 still counts and 100.002 is skipped.
            // This absorbs small rounding differences at the ends.
            if (station < first - kLaneEnds || station > last + kLaneEnds) continue;
            // Offsets grow to the right, so moving outward subtracts on the left and adds on the
            // right. For lane 1 with its edge at 3.50 and distances of 0.45, the lines run at
            // -0.45 and 3.95.
            const double offset = side == 0 ? EdgeOffset(*book, leftEdge, station) - leftDistance
                                            : EdgeOffset(*book, rightEdge, station) + rightDistance;
            double x = 0.0, y = 0.0, direction[4] = {};
            if (axis->GetPosition(station, offset, &x, &y, direction, 1) < -2) continue;
            line << GetDrawPoint(x, y, pixelX, orgX, pixelY, orgY);
        }
        // Every station may have been skipped, and front() needs at least one point.
        if (line.isEmpty()) continue;
        dc.MoveTo(line.front());
        for (const QPoint& point : line)
            dc.LineTo(point);
    }
}

void KxSurfSetoutDialog::OnOK()
{
    using namespace kxsurfsetoutdialog;
    if (!ReadyToRun(kNoStationsText)) return;
    // The field's last text may not have been stored yet, so it is fetched before the numbers are
    // read.
    m_offsets[size_t(m_kind)] = GetDlgItemText(kOffsetValue);
    // Both refusals return before LockEdit and Finish, so the dialog stays open with its entries
    // and nothing is saved.
    if (!m_bLeft && !m_bRight) {
        Feedback().Ask(kModule, kTemplateId, kWarningPicture, 0, kNoSideText);
        return;
    }
    KxSurface* book = SelectedBook();
    const KxLane* lane = SelectedLane();
    if (!book || !lane) return;
    KxSurface::SetoutDistances distances;
    // The rises are not checked for their sign; only the distances must not be negative.
    distances.left = Number(m_offsets[kLeftDistance]);
    distances.leftHeight = Number(m_offsets[kLeftRise]);
    distances.right = Number(m_offsets[kRightDistance]);
    distances.rightHeight = Number(m_offsets[kRightRise]);
    // Both distances count, also that of a side not set out.
    if (distances.left < 0.0 || distances.right < 0.0) {
        Feedback().Ask(kModule, kTemplateId, kWarningPicture, 0, kNegativeDistanceText);
        return;
    }
    if (KxProject* project = GetProject()) project->LockEdit(0);
    // As a false result only leads to a message, the dialog is finished and its settings are saved
    // either way.
    if (!book->Setout(*lane, GetStations(), distances, m_heightMode, m_bLeft, m_leftMask, m_bRight, m_rightMask,
                      Shift(), ListReports(), PointInfo(), Feedback()))
        Feedback().Ask(kModule, 0, kInfoPicture, 0, kNothingDoneText);
    Finish();
}
