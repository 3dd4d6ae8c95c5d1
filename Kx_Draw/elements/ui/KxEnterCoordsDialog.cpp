// KxEnterCoordsDialog: template, modes, typed and followed values, preview and the hand-over of the target.

#include "elements/ui/KxEnterCoordsDialog.h"

#include "api/KxDatum.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "polytasks/KxRelativePoint.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxentercoordsdialog
{
// The constructor loads the settings under this section name, so renaming it would make dialogs
// ignore the mode and frame users have already stored.
const QString kSection = QStringLiteral("EnterCoordsDialog");
// Degrees per radian. Draw divides by it to turn a direction in degrees into the argument of cos
// and sin; 90 / 57.29578 gives 1.5708.
constexpr double kDegree = 57.2957795130823208768;
// Radius of the angle arc in screen pixels, so the arc keeps its size at each zoom.
constexpr int kArcPixels = 20;
} // namespace kxentercoordsdialog

KXW_REGISTER_RESOURCES(KxEnterCoordsDialog)
{
    using namespace kxw::tpl;
    using D = KxEnterCoordsDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // One string holds the five tooltips, split at the bars. Their order must match the button
    // array in OnInitDialog, and a bar inside a tip would shift the ones after it.
    r.AddString(module, int(D::kTemplateId),
                QString::fromUtf8("Polare Koordinaten|Rechtwinklige Koordinaten|Relativ zum Gitter|Relativ zum letzten "
                                  "Segment|Übernehmen"));
    r.AddString(module, int(D::kReducedText), QStringLiteral("( r )"));
    // The polar and rectangular rows share the same place: both left-hand edits lie at (20, 21)
    // and both right-hand ones at (102, 21). Likewise the grid and segment labels coincide.
    // UpdateControls must hide the row and labels not in use, or they would cover each other.
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Relative Koordinaten")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(236, 40)
                            .button(D::kPolarButton, u"&Polar")
                            .at(4, 4, 40, 12)
                            .button(D::kRectangularButton, u"Re&chtw.")
                            .at(46, 4, 40, 12)
                            .button(D::kGridButton, u"&Gitter")
                            .at(92, 4, 40, 12)
                            .button(D::kSegmentButton, u"&Segment")
                            .at(134, 4, 40, 12)
                            .label(D::kReducedLabel, u"")
                            .at(180, 6, 30, 8)
                            .label(D::kFirstLabelGrid, u"D&X")
                            .at(4, 23, 14, 8)
                            .label(D::kFirstLabelSegment, u"D&L")
                            .at(4, 23, 14, 8)
                            .edit(D::kFirstEdit)
                            .at(20, 21, 60, 12)
                            .label(D::kSecondLabelGrid, u"D&Y")
                            .at(86, 23, 14, 8)
                            .label(D::kSecondLabelSegment, u"D&Q")
                            .at(86, 23, 14, 8)
                            .edit(D::kSecondEdit)
                            .at(102, 21, 60, 12)
                            .label(D::kAngleLabel, u"&Win.")
                            .at(4, 23, 16, 8)
                            .edit(D::kAngleEdit)
                            .at(20, 21, 60, 12)
                            .label(D::kDistanceLabel, u"&Abst.")
                            .at(84, 23, 18, 8)
                            .edit(D::kDistanceEdit)
                            .at(102, 21, 60, 12)
                            .defButton(IDOK, u">>")
                            .at(168, 20, 24, 14)
                            .button(IDCANCEL, u"X")
                            .at(196, 20, 24, 14));
}

// The four edits share one handler, whichever row they belong to. Text set by the dialog itself
// can reach it as well, which is why the code raises m_bWriting around its own writes.
KXW_MAP(KxEnterCoordsDialog, KxDrawDialog)
    .onCommand(KxEnterCoordsDialog::kPolarButton, &KxEnterCoordsDialog::OnPolar)
    .onCommand(KxEnterCoordsDialog::kRectangularButton, &KxEnterCoordsDialog::OnRectangular)
    .onCommand(KxEnterCoordsDialog::kGridButton, &KxEnterCoordsDialog::OnGrid)
    .onCommand(KxEnterCoordsDialog::kSegmentButton, &KxEnterCoordsDialog::OnSegment)
    .onControl(kxm::EN_CHANGE, KxEnterCoordsDialog::kFirstEdit, &KxEnterCoordsDialog::UpdateTarget)
    .onControl(kxm::EN_CHANGE, KxEnterCoordsDialog::kSecondEdit, &KxEnterCoordsDialog::UpdateTarget)
    .onControl(kxm::EN_CHANGE, KxEnterCoordsDialog::kAngleEdit, &KxEnterCoordsDialog::UpdateTarget)
    .onControl(kxm::EN_CHANGE, KxEnterCoordsDialog::kDistanceEdit, &KxEnterCoordsDialog::UpdateTarget);

// m_entry gets its frame, reduction and base, and the stored settings are loaded, before Create,
// because OnInitDialog works with all of them. A null parent is accepted: no owner is then set
// from it and OnOK sends no message.
KxEnterCoordsDialog::KxEnterCoordsDialog(KxDrawSheet* sheet, const KxPoint& base, double segmentDirection,
                                         kxw::Wnd* parent, kxw::Wnd* owner, int reduce, KxDatum* datum,
                                         double baseHeight, int planCoordinates)
    : KxDrawDialog(kTemplateId, owner), m_pParent(parent), m_bPlan(planCoordinates)
{
    m_pSheet = sheet;
    m_bReduce = reduce;
    m_entry.SetFrame(sheet, planCoordinates);
    m_entry.SetReduction(datum, reduce);
    m_entry.SetBase(base, baseHeight, segmentDirection);
    if (parent) SetOwnerWnd(parent);
    KxDialog::LoadINI(QStringLiteral("MODE"), &m_nMode);
    KxDialog::LoadINI(QStringLiteral("RELATIVE"), &m_nRelative);
    KxDialog::LoadINI(1, kxentercoordsdialog::kSection);
    Create(kTemplateId, owner);
}

KxEnterCoordsDialog::~KxEnterCoordsDialog()
{
    SaveINI(1);
}

bool KxEnterCoordsDialog::OnInitDialog()
{
    m_entry.SetMode(m_nMode);
    m_entry.SetRelative(m_nRelative);
    // Read back from m_entry, so that the member holds the frame really in force and not just the
    // stored wish.
    m_nRelative = m_entry.IsRelative();
    KxDrawDialog::OnInitDialog();
    // Without the flag, a change notification from the first field could compute a target while
    // the others are still empty.
    m_bWriting = 1;
    for (unsigned id : {kFirstEdit, kSecondEdit, kAngleEdit, kDistanceEdit})
        SetDlgItemText(int(id), QStringLiteral("0.0"));
    m_bWriting = 0;
    const QString tips = kxw::StringTable::Load(kTemplateId);
    const unsigned buttons[5] = {kPolarButton, kRectangularButton, kGridButton, kSegmentButton, IDOK};
    for (int i = 0; i < 5; ++i)
        if (kxw::Wnd* button = GetDlgItem(int(buttons[i])))
            if (QWidget* widget = button->GetWidget()) widget->setToolTip(tips.section(u'|', i, i));
    // The mark for reduced values belongs to world coordinates only; in plan coordinates the label
    // stays empty even when a reduction is set.
    if (!m_bPlan && m_bReduce) SetDlgItemText(int(kReducedLabel), kxw::StringTable::Load(kReducedText));
    // Comes after the fields are filled, because it selects the text of the focused one: the first
    // key typed then replaces the "0.0".
    UpdateControls();
    InitDraw(0);
    return true;
}

// ---- Values -------------------------------------------------------------------------------------------------------

KxEnterCoords::Values KxEnterCoordsDialog::ReadValues() const
{
    // Reads the hidden row too; WriteValues keeps it in step with the visible one, so all four
    // numbers normally describe the same offset.
    KxEnterCoords::Values v;
    v.first = GetDoubleOf(int(kFirstEdit));
    v.second = GetDoubleOf(int(kSecondEdit));
    v.angle = GetDoubleOf(int(kAngleEdit));
    v.distance = GetDoubleOf(int(kDistanceEdit));
    return v;
}

// Writes the pair the user is not typing. In rectangular mode, typing a first value rewrites the
// hidden angle and distance and leaves the typed text and caret alone; in polar mode it is the
// other way round. While following, nobody types, so both pairs are written.
void KxEnterCoordsDialog::WriteValues(const KxEnterCoords::Values& v)
{
    m_bWriting = 1;
    const bool rectangular = m_entry.GetMode() == KxEnterCoords::kRectangular;
    // The edits being typed in keep the user's text.
    if (!rectangular || m_bFollowing) {
        SetDlgItemText(int(kFirstEdit), FormatDouble(v.first, 3));
        SetDlgItemText(int(kSecondEdit), FormatDouble(v.second, 3));
    }
    if (rectangular || m_bFollowing) {
        SetDlgItemText(int(kAngleEdit), FormatDouble(v.angle, 4));
        SetDlgItemText(int(kDistanceEdit), FormatDouble(v.distance, 3));
    }
    m_bWriting = 0;
}

void KxEnterCoordsDialog::UpdateTarget()
{
    // Stops the recursion that WriteValues would otherwise start through the change notifications,
    // and ignores those arriving before the window is ready.
    if (m_bWriting || !m_nInitialised) return;
    KxEnterCoords::Values v = ReadValues();
    // Takes the pair of the current mode from v and completes v in place, so that WriteValues can
    // show the other pair.
    m_entry.UpdateTarget(&v);
    WriteValues(v);
    NotifyChanged(0, nullptr);
}

// ---- Modes --------------------------------------------------------------------------------------------------------

void KxEnterCoordsDialog::UpdateControls()
{
    const bool rectangular = m_entry.GetMode() == KxEnterCoords::kRectangular;
    const bool relative = m_entry.IsRelative() != 0;
    const auto show = [this](unsigned id, bool visible) {
        if (kxw::Wnd* control = GetDlgItem(int(id))) control->ShowWindow(visible ? kxm::SW_SHOW : kxm::SW_HIDE);
    };
    show(kFirstLabelGrid, rectangular && !relative);
    show(kFirstLabelSegment, rectangular && relative);
    show(kSecondLabelGrid, rectangular && !relative);
    show(kSecondLabelSegment, rectangular && relative);
    show(kFirstEdit, rectangular);
    show(kSecondEdit, rectangular);
    show(kAngleLabel, !rectangular);
    show(kAngleEdit, !rectangular);
    show(kDistanceLabel, !rectangular);
    show(kDistanceEdit, !rectangular);
    if (kxw::Wnd* button = GetDlgItem(int(kSegmentButton))) button->EnableWindow(m_entry.HasSegment());
    // While the cursor supplies the values, typing is locked, and the focus is left where it is.
    for (unsigned id : {kFirstEdit, kSecondEdit, kAngleEdit, kDistanceEdit})
        if (auto* edit = GetDlgItemAs<kxw::Edit>(int(id))) edit->SetReadOnly(m_bFollowing != 0);
    if (!m_bFollowing) {
        const unsigned focus = rectangular ? kFirstEdit : kAngleEdit;
        GotoCtrl(focus);
        if (auto* edit = GetDlgItemAs<kxw::Edit>(int(focus))) edit->SetSel(0, -1);
    }
}

void KxEnterCoordsDialog::OnPolar()
{
    // The target is not computed again: the row now shown already holds the same offset in its
    // other form.
    m_entry.SetMode(m_nMode = KxEnterCoords::kPolar);
    UpdateControls();
    NotifyChanged(0, nullptr);
}

void KxEnterCoordsDialog::OnRectangular()
{
    m_entry.SetMode(m_nMode = KxEnterCoords::kRectangular);
    UpdateControls();
    NotifyChanged(0, nullptr);
}

void KxEnterCoordsDialog::OnGrid()
{
    m_entry.SetRelative(0);
    m_nRelative = 0;
    // The typed numbers stay and are read in the new frame, so the target moves. In plan
    // coordinates with a segment direction of 90 degrees, the offsets 5 and 0 point along y
    // relative to the segment, but along x relative to the grid.
    UpdateTarget();
    UpdateControls();
    NotifyChanged(0, nullptr);
}

void KxEnterCoordsDialog::OnSegment()
{
    m_entry.SetRelative(1);
    // Read back as in OnInitDialog, since m_entry decides whether the segment frame applies.
    m_nRelative = m_entry.IsRelative();
    UpdateTarget();
    UpdateControls();
    NotifyChanged(0, nullptr);
}

// ---- Parent -------------------------------------------------------------------------------------------------------

void KxEnterCoordsDialog::SetBase(const KxPoint& base, const KxPoint& previous, double radius, const QString& arcType,
                                  double baseHeight)
{
    // An unset base is ignored as a whole; the former base, direction and controls stay.
    if (!base.Valid()) return;
    double direction = KxEnterCoords::kNoDirection;
    if (previous.Valid()) {
        const double bearing = KxRelativePoint::TangentBearing(previous, radius, arcType, base);
        // Turns a bearing in gon, clockwise from north, into degrees counterclockwise from the x
        // axis: 0 gon gives 90, 100 gon gives 0 and 200 gon gives -90. When no bearing can be
        // found the direction stays unset.
        if (bearing != KxRelativePoint::kNotSet) direction = 90.0 - bearing * 0.9;
    }
    m_entry.SetBase(base, baseHeight, direction);
    if (direction == KxEnterCoords::kNoDirection) m_nRelative = 0;
    // Enables or disables the segment button for the new base and, unless following, selects the
    // first field again for the next entry.
    UpdateControls();
    NotifyChanged(0, nullptr);
}

void KxEnterCoordsDialog::SetPlanMode(int planCoordinates)
{
    // Fetched before the frame changes, so that the same point can be expressed in the new
    // coordinates.
    const KxPoint target = m_entry.GetTarget();
    m_bPlan = planCoordinates;
    m_entry.SetFrame(m_pSheet, planCoordinates);
    // All four fields are written here directly, because WriteValues would spare the typed pair,
    // which is out of date too. While following, the next cursor movement refills them.
    if (!m_bFollowing && target.Valid()) {
        const KxEnterCoords::Values v = m_entry.ValuesOf(target);
        m_bWriting = 1;
        SetDlgItemText(int(kFirstEdit), FormatDouble(v.first, 3));
        SetDlgItemText(int(kSecondEdit), FormatDouble(v.second, 3));
        SetDlgItemText(int(kAngleEdit), FormatDouble(v.angle, 4));
        SetDlgItemText(int(kDistanceEdit), FormatDouble(v.distance, 3));
        m_bWriting = 0;
    }
    NotifyChanged(0, nullptr);
}

void KxEnterCoordsDialog::SetReduction(KxDatum* datum, int reduce)
{
    const KxPoint target = m_entry.GetTarget();
    m_entry.SetReduction(datum, reduce);
    m_bReduce = reduce;
    // In plan coordinates the reduction is only remembered; label and fields do not depend on it.
    if (m_bPlan) return;
    SetDlgItemText(int(kReducedLabel), reduce ? kxw::StringTable::Load(kReducedText) : QString());
    if (target.Valid() && !m_bFollowing) {
        const KxEnterCoords::Values v = m_entry.ValuesOf(target);
        m_bWriting = 1;
        SetDlgItemText(int(kFirstEdit), FormatDouble(v.first, 4));
        SetDlgItemText(int(kSecondEdit), FormatDouble(v.second, 4));
        // The distance follows from the rewritten pair, for example 3 and 4 give 5. The angle
        // field keeps its text.
        SetDlgItemText(int(kDistanceEdit), FormatDouble(std::hypot(v.first, v.second), 4));
        m_bWriting = 0;
    }
    NotifyChanged(0, nullptr);
    UpdateTarget();
}

// ---- Clicks, preview and ending
// --------------------------------------------------------------------------------------

void KxEnterCoordsDialog::CatchCoords(double x, double y, double, int flags, const QString*, double, tagDRAWDESC*)
{
    // A click that switches following on goes on below and takes the clicked point at once. One
    // that switches it off returns at the next check, leaving the last followed values in the
    // fields for editing.
    if (flags == 1) {
        m_bFollowing = !m_bFollowing;
        UpdateControls();
    }
    if (flags == 2 || !m_bFollowing) return;
    WriteValues(m_entry.ValuesOf(KxPoint(x, y)));
    NotifyChanged(0, nullptr);
}

void KxEnterCoordsDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                               const QRegion*)
{
    const KxPoint base = m_entry.GetBase();
    const KxPoint target = m_entry.GetTarget();
    if (!base.Valid() || !target.Valid()) return;
    // The reference axis: the plan's x axis, or the last segment.
    const double reference = m_entry.IsRelative() ? m_entry.GetSegment() / kxentercoordsdialog::kDegree : 0.0;
    const double ux = std::cos(reference);
    const double uy = std::sin(reference);
    const double dx = target.x - base.x;
    const double dy = target.y - base.y;
    const bool rectangular = m_entry.GetMode() == KxEnterCoords::kRectangular;
    // Rectangular: the corner at the first value along the axis; polar: the entered distance along it.
    const double reach = rectangular ? dx * ux + dy * uy : std::hypot(dx, dy);
    const KxPoint corner(base.x + reach * ux, base.y + reach * uy);
    const QPoint b = GetDrawPoint(base, view) - origin;
    const QPoint c = GetDrawPoint(corner, view) - origin;
    const QPoint t = GetDrawPoint(target, view) - origin;
    const QPen old = dc->SelectPen(QPen(kxw::ColorFromRef(colour), 1, Qt::DotLine));
    dc->MoveTo(b);
    dc->LineTo(c);
    if (rectangular) dc->LineTo(t);
    dc->SelectPen(old);
    SetDcColor(dc, colour);
    // The pen position is now at the corner or the target, so the solid line has to start again
    // from the base.
    dc->MoveTo(b);
    dc->LineTo(t);
    if (!rectangular) {
        const int r = kxentercoordsdialog::kArcPixels;
        // The corner and the target give only the directions in which the arc starts and ends;
        // they need not lie on the circle.
        dc->Arc(QRect(b.x() - r, b.y() - r, 2 * r, 2 * r), c, t);
    }
    RestoreDcColor(dc);
}

void KxEnterCoordsDialog::OnOK()
{
    // Computed again because the base may have moved since the last edit. With an x offset of 5,
    // the first ENTER from (0, 0) gives (5, 0); after SetBase with that point, the next gives (10,
    // 0) from the same text.
    UpdateTarget();
    // SendMessage returns only after the parent has handled the message, so a SetBase called from
    // there is finished before the focus is set. The base class's OnOK is not called, which keeps
    // the bar open for the next vertex.
    if (m_pParent) m_pParent->SendMessage(kxm::TakeCoords, 0, 0);
    const unsigned focus = m_entry.GetMode() == KxEnterCoords::kRectangular ? kFirstEdit : kAngleEdit;
    GotoCtrl(focus);
    if (auto* edit = GetDlgItemAs<kxw::Edit>(int(focus))) edit->SetSel(0, -1);
}

void KxEnterCoordsDialog::OnCancel()
{
    // Cleared before the notification, so that whoever reacts to it finds no target and Draw shows
    // no preview. The base class comes last because it ends the dialog.
    m_entry.ClearTarget();
    NotifyChanged(0, nullptr);
    KxDrawDialog::OnCancel();
}
