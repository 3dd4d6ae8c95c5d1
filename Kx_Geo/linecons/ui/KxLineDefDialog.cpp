// KxLineDefDialog: the definition of one line of a construction, with its parallel distance and preview.

#include "linecons/ui/KxLineDefDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "controls/ui/KxHexEdit.h"
#include "framework/ui/KxWinApp.h"
#include "linecons/KxLineDefReduction.h"
#include "objects/KxLayers.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxNumbers.h"

#include <QPen>
#include <algorithm>
#include <cmath>

namespace kxlinedefdialog
{
/// A parallel distance above this is never previewed.
constexpr double kPreviewLimit = 300.0;
// 200 / pi: half a turn, pi, becomes 200 gon, and a full circle has 400.
constexpr double kGonPerRad = 63.66197723;

// Direction in gon from the first point to the second, counted from the y axis towards the x axis,
// hence dx as first argument of atan2. From (0,0) to (1,0) gives 100; to (-1,0) atan2 gives -100,
// which is lifted to 300. Two equal points give 0.
double Bearing(double fromX, double fromY, double toX, double toY)
{
    double bearing = std::atan2(toX - fromX, toY - fromY) * kGonPerRad;
    if (bearing < 0.0) bearing += 400.0;
    return bearing;
}

// Plan coordinates to device pixels. pixelX and pixelY are pixels per plan unit; y is turned over
// because device rows count downwards. With orgX 100 and pixelX 2, x = 105.3 gives 10.6 + 0.5, cut
// to 11.
QPoint DrawPoint(double x, double y, double pixelX, double orgX, double pixelY, double orgY)
{
    return QPoint(int((x - orgX) * pixelX + 0.5), int((orgY - y) * pixelY + 0.5));
}
} // namespace kxlinedefdialog

KXW_REGISTER_RESOURCES(KxLineDefDialog)
{
    using D = KxLineDefDialog;
    kxw::Dlg d(D::kTemplate, u"Linie / Gerade definieren");
    d.font(u"Microsoft Sans Serif", 8).size(170, 150).style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont);
    d.group(-1, u"Linie").at(7, 4, 156, 50);
    d.radio(D::kPolyline, u"&Polylinie", kxw::tpl::Group).at(14, 15, 140, 10);
    d.radio(D::kStraight, u"&Gerade von &Punkt A nach E").at(14, 27, 140, 10);
    d.radio(D::kBearingStraight, u"Gerade durch A mit &Richtungswinkel").at(14, 39, 140, 10);
    d.end();
    d.label(D::kStartLabel, u"").at(7, 60, 74, 8);
    d.label(D::kEndLabel, u"").at(89, 60, 74, 8);
    // The list lies on the same spot as the start field, and the end and bearing fields share
    // another; SetLineMode shows just the ones that belong to the mode.
    d.dropList(D::kLines).at(7, 70, 156, 100);
    d.edit(D::kStart).at(7, 70, 74, 12);
    d.edit(D::kEnd).at(89, 70, 74, 12);
    d.edit(D::kBearing).at(89, 70, 74, 12);
    d.label(D::kRotationLabel, u"&Drehung").at(7, 90, 74, 8);
    d.edit(D::kRotation).at(89, 88, 74, 12);
    d.label(-1, u"Parallelen-&Abstand (m)").at(7, 108, 80, 8);
    d.edit(D::kParallel).at(89, 106, 56, 12);
    d.label(D::kReduceMark, u"").at(147, 108, 16, 8);
    d.defButton(IDOK, u"OK").at(103, 130, 60, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxLineDefDialog, KxTaskDialog)
    .on(kxm::WM_MOVE, &KxLineDefDialog::EraseRubberBand)
    .on(kxm::WM_SIZE, &KxLineDefDialog::EraseRubberBand)
    .onControl(kxm::BN_CLICKED, KxLineDefDialog::kPolyline, &KxLineDefDialog::OnModeClicked)
    .onControl(kxm::BN_CLICKED, KxLineDefDialog::kStraight, &KxLineDefDialog::OnModeClicked)
    .onControl(kxm::BN_CLICKED, KxLineDefDialog::kBearingStraight, &KxLineDefDialog::OnModeClicked)
    .onControl(kxm::CBN_SELENDOK, KxLineDefDialog::kLines, &KxLineDefDialog::OnLineSelected)
    .onControl(kxm::EN_CHANGE, KxLineDefDialog::kStart, &KxLineDefDialog::OnStartChanged)
    .onControl(kxm::EN_CHANGE, KxLineDefDialog::kEnd, &KxLineDefDialog::OnEndChanged)
    .onControl(kxm::EN_CHANGE, KxLineDefDialog::kBearing, &KxLineDefDialog::OnBearingChanged)
    .onControl(kxm::EN_CHANGE, KxLineDefDialog::kParallel, &KxLineDefDialog::RefreshPreview)
    .onControl(kxm::EN_CHANGE, KxLineDefDialog::kRotation, &KxLineDefDialog::OnRotationChanged)
    .onControl(kxm::EN_SETFOCUS, KxLineDefDialog::kStart, &KxLineDefDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxLineDefDialog::kEnd, &KxLineDefDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxLineDefDialog::kParallel, &KxLineDefDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxLineDefDialog::kBearing, &KxLineDefDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxLineDefDialog::kRotation, &KxLineDefDialog::OnFocusField)
    .onControl(kxm::CBN_SETFOCUS, KxLineDefDialog::kLines, &KxLineDefDialog::OnFocusField);

// The current line is copied, so the caller's object stays untouched until it collects a result
// with TakeLine. The reduction is kept as a plain pointer and used on later redraws, so it has to
// outlive the dialog.
KxLineDefDialog::KxLineDefDialog(kxw::Wnd* view, kxw::Wnd* owner, const QPoint& position, KxCoorBase* base,
                                 const KxLineDefLine* current, std::int64_t lineIndex, int number,
                                 std::int64_t endPoint, bool parallel, KxLineDefReduction* reduction, bool reduce,
                                 double parallelDistance)
    : KxTaskDialog(kTemplate, view), m_position(position), m_nLineIndex(lineIndex), m_nNumber(number),
      m_nGivenEnd(endPoint), m_bParallel(parallel), m_pReduction(reduction), m_bReduce(reduce)
{
    m_pBase = base;
    if (owner) SetOwnerWnd(owner);
    // The distance lives on as text, the form the edit field exchanges; GetParallel turns it back
    // into a number on each use.
    m_parallelText = KxStdFile::FormatDist(parallelDistance, 1, u'.', 0);
    if (current) m_line = std::make_unique<KxLineDefLine>(*current);
    m_nWanted = kWantPoint | kWantLine;
    // Comes last because creating the window runs OnInitDialog, which already reads the line, the
    // parallel text and the other members set above.
    Create(kTemplate, view);
}

KxLineDefDialog::~KxLineDefDialog() = default;

QString KxLineDefDialog::PointName(std::int64_t index) const
{
    KxProject* project = GetProject();
    return project && index >= 0 ? project->GetPointName(index, 0).trimmed() : QString();
}

// Derives the starting mode and the field texts from the line handed in. A line index from 0
// upwards means a project polyline, kStraightIndex a straight from A to E, and what remains is
// treated as a straight with a bearing. Without a line the dialog starts as an empty straight.
void KxLineDefDialog::SetUpCurrent()
{
    KxProject* project = GetProject();
    SetDlgItemText(kRotation, QString());
    if (!m_line || !project) {
        m_nStart = m_nEnd = -1;
        m_nMode = 1;
        m_nLineIndex = 0;
        return;
    }
    if (m_nLineIndex >= 0 && project->GetLineCount(0) > 0) {
        m_nMode = 0;
        return;
    }
    const std::int64_t old = m_nLineIndex;
    // From here on the index serves FillLines as the entry to preselect, so the code for the kind
    // of straight is moved to a local first.
    m_nLineIndex = 0;
    const KxLineDefLine::Vertex& a = m_line->Vertices().front();
    const KxLineDefLine::Vertex& p = m_line->Vertices().at(1);
    m_nStart = a.point;
    SetDlgItemText(kStart, PointName(m_nStart));
    if (old == kStraightIndex) {
        m_nMode = 1;
        // A straight with an azimuth was turned away from E, so its second vertex is not the point
        // E; E must come from the caller. Without an azimuth the second vertex names E itself.
        if (m_line->GetAzimuth() && m_nGivenEnd >= 0) {
            m_nEnd = m_nGivenEnd;
            const KxPoint3D e = project->GetPoint3D(m_nEnd);
            // The rotation is not stored but recovered as the line's bearing minus the bearing
            // from A to E. The difference can be off by a full turn: 10 - 390 gives -380, the same
            // turn as 20, hence the adaption with period 400.
            double rotation =
                kxlinedefdialog::Bearing(a.x, a.y, p.x, p.y) - kxlinedefdialog::Bearing(a.x, a.y, e.x, e.y);
            AdaptCyclically(200.0, &rotation, 400.0, 1e20);
            SetDlgItemText(kRotation, KxStdFile::FormatAngle(rotation, 1, u'.', 0));
        } else {
            m_nEnd = p.point;
        }
        SetDlgItemText(kEnd, PointName(m_nEnd));
        return;
    }
    m_nMode = 2;
    SetDlgItemText(kBearing, KxStdFile::FormatAngle(m_line->GetAzimuth().value_or(0.0), 1, u'.', 0));
}

// Polylines that cannot be made into a line are left out, so a position in the list is not a
// project index. If polyline 1 is left out, polyline 2 may stand at position 1; the item data
// carries the real index, and readers must go through it.
void KxLineDefDialog::FillLines()
{
    KxProject* project = GetProject();
    auto* lines = GetDlgItemAs<kxw::ComboBox>(kLines);
    if (!project || !lines) return;
    lines->ResetContent();
    if (project->GetLineCount(0) == 0) {
        lines->EnableWindow(false);
        if (kxw::Wnd* radio = GetDlgItem(kPolyline)) radio->EnableWindow(false);
        return;
    }
    int chosen = 0;
    for (std::int64_t k = 0; k < project->GetLineCount(0); ++k) {
        if (!KxLineDefLine::FromPolyline(*project, k)) continue;
        const int item = lines->AddString(project->GetLineName(k).trimmed());
        if (item < 0) continue;
        lines->SetItemData(item, k);
        if (k == m_nLineIndex) chosen = item;
    }
    lines->SetCurSel(chosen);
}

bool KxLineDefDialog::OnInitDialog()
{
    SetUpCurrent();
    if (kxw::Wnd* field = GetDlgItem(kParallel)) field->EnableWindow(m_bParallel);
    SetDlgItemText(kReduceMark, m_bReduce ? QStringLiteral("( r )") : QString());
    SetTopLeft(m_position.x(), m_position.y(), nullptr);
    KxTaskDialog::OnInitDialog();
    if (m_nNumber > 0) SetWindowText(QStringLiteral("Linie %1").arg(m_nNumber));
    FillLines();
    const int mode = m_nMode;
    // With -1 SetLineMode sees no previous mode and does not drop the point indices that
    // SetUpCurrent has just found.
    m_nMode = -1;
    SetLineMode(mode);
    m_nParallelPoint = -1;
    // Set after the fields are filled: until now the edit handlers and RefreshPreview return at
    // once, so the initial texts cause no point lookup and no notification.
    m_bReady = true;
    WatchActivation();
    return true;
}

void KxLineDefDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kParallel, m_parallelText);
}

void KxLineDefDialog::OnModeClicked()
{
    const int mode = IsDlgButtonChecked(kPolyline) ? 0 : IsDlgButtonChecked(kBearingStraight) ? 2 : 1;
    SetLineMode(mode);
}

// Switches the visible fields, labels and focus to the mode: 0 polyline, 1 straight from A to E, 2
// straight with bearing. Also called when a pick in the plan selects a polyline.
void KxLineDefDialog::SetLineMode(int mode)
{
    // The mode is added to the first id, so the three radio buttons need consecutive ids in the
    // order of the modes.
    CheckRadioButton(kPolyline, kBearingStraight, int(kPolyline) + mode);
    const auto show = [this](unsigned id, bool on) {
        if (kxw::Wnd* control = GetDlgItem(int(id))) control->ShowWindow(on ? kxm::SW_SHOWNORMAL : kxm::SW_HIDE);
    };
    show(kLines, mode == 0);
    show(kStart, mode != 0);
    show(kEnd, mode == 1);
    show(kBearing, mode == 2);
    show(kRotationLabel, mode == 1);
    show(kRotation, mode == 1);
    SetDlgItemText(kStartLabel, mode == 0 ? QStringLiteral("Linie wählen") : QStringLiteral("Anfangspunkt"));
    SetDlgItemText(kEndLabel, mode == 1 ? QStringLiteral("Endpunkt") : mode == 2 ? QStringLiteral("RiWi") : QString());
    const unsigned focus = mode == 0 ? kLines : kStart;
    if (kxw::Wnd* control = GetDlgItem(int(focus))) GotoDlgCtrl(control);
    // On a real change of mode, an index whose field is blank is forgotten. A point picked for the
    // bearing also sits in m_nEnd without appearing in the end field; going back to mode 1 drops
    // it, so no straight runs to an unnamed end. Entering mode 2 leaves it alone.
    if (mode != m_nMode && m_nMode >= 0) {
        if (GetDlgItemText(kStart).trimmed().isEmpty()) m_nStart = -1;
        if (mode != 2 && GetDlgItemText(kEnd).trimmed().isEmpty()) m_nEnd = -1;
    }
    // Must be set before the refresh, because the preview builds its line according to m_nMode.
    m_nMode = mode;
    RefreshPreview();
}

double KxLineDefDialog::RotationGon() const
{
    const QString text = GetDlgItemText(kRotation).trimmed();
    return text.isEmpty() ? 0.0 : KxHexEdit::UserToGon(text);
}

// An empty field gives 1e100 and not 0, since 0 gon is a valid direction. For the rotation an
// empty field simply means no turn.
double KxLineDefDialog::BearingGon() const
{
    const QString text = GetDlgItemText(kBearing).trimmed();
    return text.isEmpty() ? 1e100 : KxHexEdit::UserToGon(text);
}

// Builds the line afresh from the controls and the point indices, without the parallel distance.
// Returns null while the input is incomplete, for example with A but no E in mode 1. OnOK and Draw
// both rely on it, so the preview and the accepted line follow the same rules.
std::unique_ptr<KxLineDefLine> KxLineDefDialog::MakeLine() const
{
    KxProject* project = GetProject();
    if (!project) return nullptr;
    std::optional<KxLineDefLine> line;
    if (m_nMode == 0) {
        const auto* lines = GetDlgItemAs<kxw::ComboBox>(kLines);
        const int item = lines ? lines->GetCurSel() : -1;
        if (item >= 0) line = KxLineDefLine::FromPolyline(*project, lines->GetItemData(item));
    } else if (m_nMode == 1) {
        if (m_nStart >= 0 && m_nEnd >= 0) line = KxLineDefLine::Straight(*project, m_nStart, m_nEnd, RotationGon());
    } else if (m_nStart >= 0) {
        line = KxLineDefLine::ThroughBearing(*project, m_nStart, BearingGon());
    }
    return line ? std::make_unique<KxLineDefLine>(*line) : nullptr;
}

void KxLineDefDialog::OnOK()
{
    if (!UpdateData(true)) return;
    std::unique_ptr<KxLineDefLine> line = MakeLine();
    if (!line) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return;
    }
    // Replaced only once a new line exists; after a failed attempt the dialog beeps, stays open
    // and keeps the former line.
    m_line = std::move(line);
    if (m_nMode == 0) {
        const auto* lines = GetDlgItemAs<kxw::ComboBox>(kLines);
        // A selection is certain here: in mode 0 MakeLine yields a line only for a selected item.
        m_nLineIndex = lines ? lines->GetItemData(lines->GetCurSel()) : -1;
    } else {
        m_nLineIndex = m_nMode == 1 ? kStraightIndex : kBearingIndex;
    }
    m_bTaken = false;
    KxTaskDialog::OnOK();
}

void KxLineDefDialog::OnCancel()
{
    // Emptied before the base class ends the dialog, so that TakeLine returns null after a cancel.
    m_line.reset();
    KxTaskDialog::OnCancel();
}

// Hands ownership of the line to the caller; a second call returns null. The end point goes along
// because a turned straight does not hold it, and it is needed to show the rotation when the line
// is defined again.
std::unique_ptr<KxLineDefLine> KxLineDefDialog::TakeLine(std::int64_t* lineIndex, std::int64_t* endPoint)
{
    if (lineIndex) *lineIndex = m_nLineIndex;
    if (endPoint) *endPoint = m_nEnd;
    return std::move(m_line);
}

double KxLineDefDialog::GetParallel() const
{
    return GetDouble(m_parallelText, 0, 0, 1);
}

// The parallel distance at which the line would pass through the picked point: the offset from its
// foot on m_line. This is a distance between coordinates, so the reduction is called with 0 to get
// the value for the field; ReducedParallel goes the opposite way with 1. Without a line, point or
// foot the result is 0.
double KxLineDefDialog::ParallelThroughPoint() const
{
    KxProject* project = GetProject();
    if (!m_line || m_nParallelPoint < 0 || !project) return 0.0;
    const KxPoint3D p = project->GetPoint3D(m_nParallelPoint);
    const std::optional<KxLineDefLine::Foot> foot = m_line->Refer(p.x, p.y);
    if (!foot) return 0.0;
    if (m_bReduce && m_pReduction) return m_pReduction->ReduceAcross(*m_line, foot->offset, 0);
    return foot->offset;
}

std::int64_t KxLineDefDialog::LookUp(std::int64_t index, unsigned id) const
{
    KxProject* project = GetProject();
    if (!project) return -1;
    const QString name = GetDlgItemText(int(id)).trimmed();
    // An index whose name still matches the text is kept, so a picked point is not swapped for
    // another of the same name. Otherwise the name is looked up; an empty field gives -1.
    if (index >= 0 && PointName(index) != name) index = -1;
    if (index < 0 && !name.isEmpty()) index = project->GetPointIndex(name, nullptr);
    return index;
}

void KxLineDefDialog::OnStartChanged()
{
    if (!m_bReady) return;
    m_nStart = LookUp(m_nStart, kStart);
    // Also refreshes when the start has become invalid: MakeLine then returns null and the line
    // disappears from the preview.
    if (m_nEnd >= 0 || m_nMode == 2) RefreshPreview();
}

void KxLineDefDialog::OnEndChanged()
{
    if (!m_bReady) return;
    m_nEnd = LookUp(m_nEnd, kEnd);
    if (m_nStart >= 0 && m_nEnd >= 0) RefreshPreview();
}

void KxLineDefDialog::OnBearingChanged()
{
    if (m_bReady && m_nStart >= 0) RefreshPreview();
}

void KxLineDefDialog::OnRotationChanged()
{
    if (m_bReady && m_nStart >= 0 && m_nEnd >= 0) RefreshPreview();
}

void KxLineDefDialog::OnFocusField()
{
    OnFocus();
}

void KxLineDefDialog::RefreshPreview()
{
    if (!m_bReady) return;
    OnFocus();
    // Copied first because GetParallel reads this text and not the control. Beyond the limit, such
    // as 350, the text is still taken over but no notification goes out.
    m_parallelText = GetDlgItemText(kParallel);
    if (std::abs(GetParallel()) <= kxlinedefdialog::kPreviewLimit) NotifyChanged(0, nullptr);
}

void KxLineDefDialog::SelectLine(std::int64_t line)
{
    auto* lines = GetDlgItemAs<kxw::ComboBox>(kLines);
    if (!lines) return;
    for (int item = 0; item < lines->GetCount(); ++item) {
        if (lines->GetItemData(item) != line) continue;
        lines->SetCurSel(item);
        // Called directly, since setting the selection by code does not send the combo box
        // notification a user's choice would.
        OnLineSelected();
        return;
    }
}

void KxLineDefDialog::OnLineSelected()
{
    KxProject* project = GetProject();
    const auto* lines = GetDlgItemAs<kxw::ComboBox>(kLines);
    const int item = lines ? lines->GetCurSel() : -1;
    if (!project || item < 0) return;
    m_nLineIndex = lines->GetItemData(item);
    const std::optional<KxLineDefLine> line = KxLineDefLine::FromPolyline(*project, m_nLineIndex);
    // Set at once, without waiting for the next Draw, so a point picked right afterwards is
    // measured against the new polyline.
    m_line = line ? std::make_unique<KxLineDefLine>(*line) : nullptr;
    RefreshPreview();
}

// A picked line switches the dialog to polyline mode even if the line itself turns out unusable;
// the pick counts as handled in each case.
int KxLineDefDialog::CatchLine(std::int64_t index)
{
    KxProject* project = GetProject();
    if (m_nMode != 0) SetLineMode(0);
    if (!project || !KxLineDefLine::FromPolyline(*project, index)) return 1;
    SelectLine(index);
    return 1;
}

// What a picked point means depends on mode and focus: the parallel's point, the end, the
// direction of the bearing or the start. Returns 1 if the point was used, 0 if not, as for a point
// lacking any part of its position.
int KxLineDefDialog::CatchPoint(std::int64_t index)
{
    KxProject* project = GetProject();
    if (!project || index < 0 || index >= project->GetPointCount()) return 0;
    if ((project->GetPointValidity(index) & KxPointArray::kPosition) != KxPointArray::kPosition) return 0;
    // A polyline has no points to enter, so in mode 0 each pick sets the parallel distance,
    // whatever has the focus.
    if (m_nMode == 0 || HasFocus(kParallel)) {
        const std::int64_t before = m_nParallelPoint;
        m_nParallelPoint = index;
        m_parallelText = KxStdFile::FormatDist(ParallelThroughPoint(), 1, u'.', 0);
        SetDlgItemText(kParallel, m_parallelText);
        if (before != index) RefreshPreview();
        return 1;
    }
    if (m_nMode == 1 && HasFocus(kEnd)) {
        const std::int64_t before = m_nEnd;
        // Stored before the text is written: if the write triggers OnEndChanged, LookUp finds the
        // name matching and keeps this index.
        m_nEnd = index;
        SetDlgItemText(kEnd, PointName(index));
        if (before != index) RefreshPreview();
        return 1;
    }
    if (m_nMode == 2 && HasFocus(kBearing)) {
        if (m_nStart < 0) return 0;
        m_nEnd = index;
        const KxPoint3D a = project->GetPoint3D(m_nStart), p = project->GetPoint3D(index);
        SetDlgItemText(kBearing, KxHexEdit::GonToUser(kxlinedefdialog::Bearing(a.x, a.y, p.x, p.y), -1, 0));
        RefreshPreview();
        return 1;
    }
    if (!HasFocus(kStart)) return 0;
    const std::int64_t before = m_nStart;
    m_nStart = index;
    SetDlgItemText(kStart, PointName(index));
    m_nStart = index;
    // Moves on to the next field, so a second pick gives E or the bearing without a click into the
    // dialog.
    if (kxw::Wnd* next = GetDlgItem(m_nMode == 1 ? kEnd : kBearing)) GotoDlgCtrl(next);
    OnFocus();
    if (before != index) RefreshPreview();
    return 1;
}

// Flags 0 is a cursor movement and only feeds the rubber band; 1 is a pick, tested for a polyline
// nearby. A return of 0 leaves the pick unused.
int KxLineDefDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    KxProject* project = GetProject();
    if (flags == 0) TrackRubberBand(KxPoint(x, y));
    if (flags != 1 || !project) return 0;
    const std::int64_t line = project->FindNearestLine(x, y, tolerance);
    if (line < 0) return 0;
    const bool usable = KxLineDefLine::FromPolyline(*project, line).has_value();
    if (m_nMode != 0 || HasFocus(kParallel)) {
        if (!usable) return 0;
        // Outside plain polyline selection a nearby point takes precedence over the line. With a
        // tolerance of 0.5, a point up to 1.5 away makes the function return 0 and leaves the mode
        // as it is.
        for (std::int64_t k = 0; k < project->GetPointCount(); ++k) {
            if ((project->GetPointValidity(k) & KxPointArray::kPosition) != KxPointArray::kPosition) continue;
            const KxPoint3D p = project->GetPoint3D(k);
            if (std::hypot(p.x - x, p.y - y) <= 3.0 * tolerance) return 0;
        }
        SetLineMode(0);
    }
    if (!usable) return 1;
    SelectLine(line);
    return 1;
}

void KxLineDefDialog::TrackRubberBand(const std::optional<KxPoint>& cursor)
{
    // Swallows the one movement that follows EraseRubberBand, so the band does not come straight
    // back after the dialog was moved or resized.
    if (m_bSkipBand) {
        m_bSkipBand = false;
        return;
    }
    const bool shown = m_rubber.has_value();
    const bool wanted = cursor && m_nMode != 0 && m_nStart >= 0 && !HasFocus(kStart);
    m_rubber = wanted ? cursor : std::nullopt;
    // Also notifies when the band has just ended, since the old one must vanish from the view.
    if (shown || m_rubber) NotifyChanged(0, nullptr);
}

void KxLineDefDialog::EraseRubberBand()
{
    m_bSkipBand = true;
    if (!m_rubber) return;
    m_rubber.reset();
    m_bRubberBand = 0;
    NotifyChanged(0, nullptr);
}

void KxLineDefDialog::OnActivationLost(const kxw::Wnd* other)
{
    KxWinApp* app = KxWinApp::Current();
    // The band survives a change to the main frame, where the next point is picked; any other
    // window, or none, removes it.
    if (other == this || (other && app && other == app->GetMainFrame())) return;
    EraseRubberBand();
}

double KxLineDefDialog::ReducedParallel() const
{
    const double d = GetParallel();
    if (!m_bReduce || !m_pReduction || !m_line) return d;
    return m_pReduction->ReduceAcross(*m_line, d, 1);
}

void KxLineDefDialog::DrawLine(const KxLineDefLine& line, kxw::DC* dc, double pixelX, double orgX, double pixelY,
                               double orgY)
{
    if (!dc) return;
    const auto& vertices = line.Vertices();
    dc->MoveTo(kxlinedefdialog::DrawPoint(vertices[0].x, vertices[0].y, pixelX, orgX, pixelY, orgY));
    for (std::size_t i = 1; i < vertices.size(); ++i)
        dc->LineTo(kxlinedefdialog::DrawPoint(vertices[i].x, vertices[i].y, pixelX, orgX, pixelY, orgY));
    if (line.IsClosed())
        dc->LineTo(kxlinedefdialog::DrawPoint(vertices[0].x, vertices[0].y, pixelX, orgX, pixelY, orgY));
}

void KxLineDefDialog::DrawLineNumber(const KxLineDefLine& line, int number, kxw::DC* dc, double pixelX, double orgX,
                                     double pixelY, double orgY, std::uint32_t colour, double factor)
{
    if (!dc) return;
    KxWinApp* app = KxWinApp::Current();
    const int resolution = app ? app->GetScreenResolution(2) : 96;
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Medium);
    // An 8 point height in pixels, doubled and scaled: at 96 dpi and factor 1 this is 21.3,
    // rounded to 21. The lower bound of 1 is needed because Qt rejects a pixel size of 0.
    font.setPixelSize(std::max(1, int(std::lround(8.0 * resolution / 72.0 * 2.0 * factor))));
    const QFont previousFont = dc->SelectFont(font);
    const unsigned previousAlign = dc->SetTextAlign(kxw::TA_CENTER | kxw::TA_BASELINE);
    const QColor previousColour = dc->SetTextColor(kxw::ColorFromRef(colour));
    // Half of the length along the line, so on a bent polyline the number sits on the line and not
    // between its ends.
    const KxPoint middle = line.PositionAt(line.Length() * 0.5);
    const QPoint at = kxlinedefdialog::DrawPoint(middle.x, middle.y, pixelX, orgX, pixelY, orgY);
    dc->ExtTextOut(at.x(), at.y(), 0, QRect(), QString::number(number));
    dc->SetTextColor(previousColour);
    dc->SetTextAlign(previousAlign);
    dc->SelectFont(previousFont);
}

void KxLineDefDialog::DrawRubberBand(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                                     std::uint32_t colour)
{
    KxProject* project = GetProject();
    if (!m_rubber || !project || m_nStart < 0 || m_nStart >= project->GetPointCount()) return;
    const KxPoint3D a = project->GetPoint3D(m_nStart);
    if (!a.ValidXY()) return;
    const QPen previous = dc->GetPen();
    QPen dotted(kxw::ColorFromRef(colour), 1);
    dotted.setStyle(Qt::DotLine);
    dc->SelectPen(dotted);
    dc->MoveTo(kxlinedefdialog::DrawPoint(a.x, a.y, pixelX, orgX, pixelY, orgY));
    dc->LineTo(kxlinedefdialog::DrawPoint(m_rubber->x, m_rubber->y, pixelX, orgX, pixelY, orgY));
    dc->SelectPen(previous);
    m_bRubberBand = 1;
}

// Draws the rubber band, the dotted reference, the shifted line and the number, in that order. The
// band comes first because it must show while the line is still incomplete and MakeLine returns
// null.
void KxLineDefDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                           double size)
{
    m_bRubberBand = 0;
    KxProject* project = GetProject();
    if (!dc || !project) return;
    DrawRubberBand(dc, pixelX, orgX, pixelY, orgY, colour);
    std::unique_ptr<KxLineDefLine> line = MakeLine();
    if (!line) return;
    // Drawing also updates m_line, which ReducedParallel just below and later ParallelThroughPoint
    // measure against. With incomplete input the last valid line remains.
    m_line = std::move(line);
    const double d = ReducedParallel();
    std::uint32_t pen = colour;
    if (m_nNumber > 0)
        if (KxLayers* layers = KxCoreServices::Get().GetLayers()) pen = layers->GetActiveColor(colour);
    const QPen previous = dc->GetPen();
    const double rotation = m_nMode == 1 ? RotationGon() : 0.0;
    // The reference is the unturned straight from A to E if there is a rotation, otherwise the
    // line before its shift. A polyline gets none, nor does a shift of 1 mm or less without
    // rotation.
    if (rotation != 0.0 || (std::abs(d) > 0.001 && m_nMode != 0)) {
        QPen dotted(kxw::ColorFromRef(colour), 1);
        dotted.setStyle(Qt::DotLine);
        dc->SelectPen(dotted);
        const std::optional<KxLineDefLine> reference =
            rotation != 0.0 ? KxLineDefLine::Straight(*project, m_nStart, m_nEnd, 0.0) : std::optional(*m_line);
        if (reference) DrawLine(*reference, dc, pixelX, orgX, pixelY, orgY);
    }
    dc->SelectPen(QPen(kxw::ColorFromRef(pen), 1));
    const double tolerance = KxCoreServices::Get().GetTolerance(2, 0);
    // The tolerance is capped at the shift itself: for a distance of 0.02 and a tolerance of 0.05,
    // 0.02 is passed. A distance of 0 skips the parallel and uses the line as it is.
    const std::optional<KxLineDefLine> shifted =
        d == 0.0 ? std::optional(*m_line) : m_line->Parallel(d, std::min(tolerance, std::abs(d)));
    if (shifted) DrawLine(*shifted, dc, pixelX, orgX, pixelY, orgY);
    dc->SelectPen(previous);
    if (m_nNumber > 0) DrawLineNumber(*m_line, m_nNumber, dc, pixelX, orgX, pixelY, orgY, pen, size);
}
