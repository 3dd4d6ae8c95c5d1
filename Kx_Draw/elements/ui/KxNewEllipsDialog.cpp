// KxNewEllipsDialog: template, clicks, preview and the commit of the ellipse task.

#include "elements/ui/KxNewEllipsDialog.h"

#include "api/KxDatum.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "elements/KxEllipseConstruction.h"
#include "geometry/KxLine.h"
#include "objects/KxLineType.h"
#include "platform/KxBeep.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <vector>

namespace kxnewellipsdialog
{
// Runs the ellipse task: typed values and mouse picks both end up in the edit fields, and the
// element is built from what those fields hold. MakeElement reads them into KxEllipseConstruction
// and keeps the polyline as the working element, which Draw paints together with the axes and
// GetMinMaxBox bounds. The field a pick fills depends on m_nDragMode, which follows the focus, or,
// while that is 0, on the click count m_nClicks. OnOK reads the fields a last time, builds with
// feedback and attributes, and saves the settings once the sheet has taken the element.
const QString kSection = QStringLiteral("NewEllipseDialog");
// Degrees per radian (180/pi). Multiplying converts atan2 results for the fields, dividing
// converts field angles for cos and sin.
constexpr double kDegree = 57.2957795130823208768;
constexpr int kImportKind = 1;

// Angle of the ray from `from` to (x, y) in degrees, counted from the +x axis towards +y and
// brought into 0 to 360. atan2 yields -180 to 180, so negative results get a full turn added: from
// (0, 0) to (0, -1) it gives -90, returned as 270.
double Direction(const KxPoint& from, double x, double y)
{
    const double d = std::atan2(y - from.y, x - from.x) * kDegree;
    return d < 0.0 ? d + 360.0 : d;
}
} // namespace kxnewellipsdialog

KXW_REGISTER_RESOURCES(KxNewEllipsDialog)
{
    using namespace kxw::tpl;
    using D = KxNewEllipsDialog;
    // Controls that the base classes also work with carry the ids of KxDrawDialog and
    // KxCircleElliDialog, so these ids must stay as they are. The ids from D belong to this dialog
    // and have to match the map below and the drag modes in OnFieldFocus.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Ellipse")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(250, 236)
                    .label(12065, u"&Mittelpunkt")
                    .at(7, 9, 60, 8)
                    .edit(KxDrawDialog::kCurXField)
                    .at(70, 7, 76, 12)
                    .edit(KxDrawDialog::kCurYField)
                    .at(150, 7, 76, 12)
                    .label(12066, u"&Großer Halbmesser")
                    .at(7, 25, 60, 8)
                    .edit(D::kMajor)
                    .at(70, 23, 76, 12)
                    .label(12067, u"Kleiner &Halbmesser")
                    .at(7, 41, 60, 8)
                    .edit(D::kMinor)
                    .at(70, 39, 76, 12)
                    .label(12068, u"&Richtung gr. Halbmesser (°)")
                    .at(7, 57, 60, 16)
                    .edit(D::kDirection)
                    .at(70, 55, 76, 12)
                    .label(12069, u"&Für Bogen")
                    .at(7, 77, 60, 8)
                    .label(12070, u"Startwinkel (°)")
                    .at(70, 71, 76, 8)
                    .label(12071, u"Endwinkel (°)")
                    .at(150, 71, 76, 8)
                    .edit(D::kStartAngle)
                    .at(70, 81, 76, 12)
                    .edit(D::kEndAngle)
                    .at(150, 81, 76, 12)
                    .label(12072, u"&Winkelfortschritt (°)")
                    .at(7, 99, 60, 8)
                    .edit(KxCircleElliDialog::kStepField)
                    .at(70, 97, 76, 12)
                    .label(12073, u"&Z-Wert")
                    .at(7, 115, 60, 8)
                    .edit(KxCircleElliDialog::kZField)
                    .at(70, 113, 76, 12)
                    .check(KxDrawDialog::kPlanCorCheck, u"Plan-&Koordinaten (X, Y in cm)")
                    .at(70, 130, 150, 10)
                    .check(KxDrawDialog::kReduceEditCheck, u"&Reduktion")
                    .at(70, 144, 70, 10)
                    .button(KxDrawDialog::kDatumEditButton, u"&Definition...")
                    .at(150, 142, 60, 14)
                    .label(12074, u"&Layer")
                    .at(7, 163, 60, 8)
                    .dropList(KxDrawDialog::kLayerBox)
                    .at(70, 161, 110, 100)
                    .label(KxCircleElliDialog::kLayerBar, u"Bar", Hidden)
                    .at(184, 161, 40, 12)
                    .button(KxDrawDialog::kStyleButton, u"&Stift...")
                    .at(7, 180, 60, 14)
                    .picture(KxDrawDialog::kAttributeDisplay, kxw::ws::SsBlackFrame)
                    .at(70, 180, 110, 14)
                    .label(12075, u"&Faktor")
                    .at(7, 200, 60, 8)
                    .edit(KxCircleElliDialog::kFactorField)
                    .at(70, 198, 76, 12)
                    .defButton(IDOK, u"OK")
                    .at(196, 216, 48, 14));
}

// The major axis has its own change handler because a new value also limits the minor axis and
// proposes a new angle step; the other mapped edits go to OnValueChanged. The focus entries keep
// m_nDragMode in step with the focused control. A new pickable field needs an entry here, a mode
// in OnFieldFocus and a branch in CatchCoords.
KXW_MAP(KxNewEllipsDialog, KxCircleElliDialog)
    .onControl(kxm::EN_CHANGE, KxNewEllipsDialog::kMajor, &KxNewEllipsDialog::OnMajorAxisChanged)
    .onControl(kxm::EN_CHANGE, KxDrawDialog::kCurXField, &KxNewEllipsDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxDrawDialog::kCurYField, &KxNewEllipsDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxNewEllipsDialog::kMinor, &KxNewEllipsDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxNewEllipsDialog::kDirection, &KxNewEllipsDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxNewEllipsDialog::kStartAngle, &KxNewEllipsDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxNewEllipsDialog::kEndAngle, &KxNewEllipsDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxCircleElliDialog::kStepField, &KxNewEllipsDialog::OnValueChanged)
    .onCommand(KxDrawDialog::kPlanCorCheck, &KxNewEllipsDialog::OnPlanCoords)
    .onCommand(KxDrawDialog::kReduceEditCheck, &KxNewEllipsDialog::OnReduction)
    .onCommand(KxDrawDialog::kDatumEditButton, &KxNewEllipsDialog::OnDatumButton)
    .onCommand(KxDrawDialog::kStyleButton, &KxNewEllipsDialog::OnStyleButton)
    .onControl(kxm::EN_SETFOCUS, KxDrawDialog::kCurXField, &KxNewEllipsDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxDrawDialog::kCurYField, &KxNewEllipsDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxCircleElliDialog::kZField, &KxNewEllipsDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxNewEllipsDialog::kMajor, &KxNewEllipsDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxNewEllipsDialog::kMinor, &KxNewEllipsDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxNewEllipsDialog::kDirection, &KxNewEllipsDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxNewEllipsDialog::kStartAngle, &KxNewEllipsDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxNewEllipsDialog::kEndAngle, &KxNewEllipsDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxCircleElliDialog::kStepField, &KxNewEllipsDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxCircleElliDialog::kFactorField, &KxNewEllipsDialog::OnFieldFocus)
    .onControl(kxm::CBN_SETFOCUS, KxDrawDialog::kLayerBox, &KxNewEllipsDialog::OnFieldFocus)
    .onControl(kxm::CBN_SELCHANGE, KxDrawDialog::kLayerBox, &KxNewEllipsDialog::OnLayerChanged);

// Sets up the members first and makes the window afterwards, because OnInitDialog fills the
// controls from these members. Create is called here and not in a base constructor, since during
// base construction a virtual call would not reach the overrides of this class.
KxNewEllipsDialog::KxNewEllipsDialog(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y)
    : KxCircleElliDialog(kTemplateId, view)
{
    SetSheet(sheet);
    // The proposed centre is stored before the settings are loaded. Stored later, it would
    // overwrite whatever the load had put into X1 and Y1.
    m_dX1 = x;
    m_dY1 = y;
    KxDialog::LoadINI(QStringLiteral("X1"), &m_dX1);
    KxDialog::LoadINI(QStringLiteral("Y1"), &m_dY1);
    KxDialog::LoadINI(QStringLiteral("Z1"), &m_dZ1);
    KxDialog::LoadINI(QStringLiteral("R1"), &m_dR1);
    KxDialog::LoadINI(QStringLiteral("R2"), &m_dR2);
    KxDialog::LoadINI(QStringLiteral("ANGLE"), &m_dAngle);
    KxDialog::LoadINI(QStringLiteral("ANGLE1"), &m_dAngle1);
    KxDialog::LoadINI(QStringLiteral("ANGLE2"), &m_dAngle2);
    KxDialog::LoadINI(QStringLiteral("STYLE"), &m_strLineTypeName);
    KxDialog::LoadINI(QStringLiteral("LFACT"), &m_strFactor);
    KxDialog::LoadINI(QStringLiteral("PEN"), &m_nPen);
    LoadINI(1, kxnewellipsdialog::kSection);
    // Has to follow the load, which supplies the line type name and the pen.
    ResolveLineType();
    // Remembers the loaded coordinate mode, so that OnReduction sees a difference only after the
    // user has switched it.
    m_bLastPlanCor = m_bPlanCor;
    Create(kTemplateId, view);
    m_nWanted = 2;
    m_nImportKind = kxnewellipsdialog::kImportKind;
}

KxNewEllipsDialog::~KxNewEllipsDialog() = default;

// Returns null without a sheet or when no window came into being; in the second case the
// unique_ptr destroys the half-made task. The feedback is handed over by address and is used again
// at OK, so it must outlive the task.
std::unique_ptr<KxDrawDialogLink> KxNewEllipsDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y,
                                                           KxFeedback& feedback)
{
    if (!sheet) return nullptr;
    auto task = std::make_unique<KxNewEllipsDialog>(view, sheet, x, y);
    if (!task->GetSafeHwnd()) return nullptr;
    // The feedback is set after the constructor has made the window, so code that runs during the
    // window's creation cannot rely on it.
    task->SetFeedback(&feedback);
    task->SetTaskID(kTaskId);
    return task;
}

// Fills the controls from the members and leaves the dialog waiting for the first of the three
// clicks. The base goes first, and the layer box is filled before a layer is selected in it.
bool KxNewEllipsDialog::OnInitDialog()
{
    KxCircleElliDialog::OnInitDialog();
    FillLayerBox(kLayerBox, 0);
    SelectLayer(m_pLayer);
    InitLayerBarCtrl(kLayerBar, 1);
    Writing([this] {
        PointToCtrl(KxPoint(m_dX1, m_dY1), kCurXField, kCurYField);
        ValueToCtrl(m_dR1, kMajor, kLength);
        ValueToCtrl(m_dR2, kMinor, kLength);
        ValueToCtrl(m_dAngle, kDirection, kSheetAngle);
        // The start and end angles are written as plain numbers with four decimals and read back
        // with GetDoubleOf. They are relative to the major axis, so they do not go through the
        // kSheetAngle conversion used for the direction.
        SetDlgItemText(int(kStartAngle), FormatDouble(m_dAngle1, 4));
        SetDlgItemText(int(kEndAngle), FormatDouble(m_dAngle2, 4));
        SetDlgItemText(int(kFactorField), m_strFactor);
    });
    // Runs after the fields are written because it reads them. m_dLastMajor starts at 0, so a
    // major axis other than 0 counts as new here: the minor axis is limited to it and a step is
    // proposed.
    OnMajorAxisChanged();
    EnableReduction();
    InitDraw(0);
    // The focus goes to OK and the mode is set to 0 afterwards, so that no field is armed and the
    // first click in the sheet sets the centre.
    GotoCtrl(IDOK);
    m_nDragMode = 0;
    m_nClicks = 0;
    return true;
}

// ---- Fields -------------------------------------------------------------------------------------------------------

void KxNewEllipsDialog::OnMajorAxisChanged()
{
    // Reacts to a typed major axis. The minor axis is cut down to it where it is larger (major 3
    // with minor 5 gives minor 3), and an angle step for the new size is proposed.
    if (!IsReady()) return;
    const double major = ValueOfCtrl(kMajor, kLength);
    // Only a real change of the value gets this far. Notifications that leave the number as it
    // was, such as 2 retyped as 2.0, keep the step the user may have entered by hand.
    if (std::fabs(major - m_dLastMajor) >= 1e-6) {
        Writing([&] {
            ValueToCtrl(std::min(major, ValueOfCtrl(kMinor, kLength)), kMinor, kLength);
            ProposeAngleStep(major);
        });
        m_dLastMajor = major;
    }
    Rebuild();
}

// Brings the datum button and the reduction check in line with the sheet and the coordinate mode.
// The button needs any non-zero CanReduce, the check needs the value 2, and plan coordinates
// disable both.
void KxNewEllipsDialog::EnableReduction()
{
    const int can = m_pSheet ? m_pSheet->CanReduce() : 0;
    if (kxw::Wnd* button = GetDlgItem(int(kDatumEditButton))) button->EnableWindow(!m_bPlanCor && can != 0);
    const bool offered = !m_bPlanCor && can == 2;
    if (kxw::Wnd* check = GetDlgItem(int(kReduceEditCheck))) check->EnableWindow(offered);
    // A check that is no longer offered is also cleared together with m_bReduce; otherwise a
    // disabled control would keep reduction switched on.
    if (!offered) {
        CheckDlgButton(int(kReduceEditCheck), 0);
        m_bReduce = 0;
    }
}

void KxNewEllipsDialog::OnReduction()
{
    // The check is read first and EnableReduction runs second, so that a switch to plan
    // coordinates can still reset m_bReduce to 0. In the opposite order the flag would come
    // straight from the control.
    m_bReduce = IsDlgButtonChecked(int(kReduceEditCheck)) ? 1 : 0;
    if (m_bLastPlanCor != m_bPlanCor) {
        EnableReduction();
        m_bLastPlanCor = m_bPlanCor;
    }
    if (IsReady()) Rebuild();
}

void KxNewEllipsDialog::OnDatumButton()
{
    // Editing the datum can change what CanReduce reports, so the controls are refreshed before
    // OnReduction reads the check and rebuilds.
    OnDatumEdit(Feedback());
    EnableReduction();
    OnReduction();
}

void KxNewEllipsDialog::OnPlanCoords()
{
    if (!IsReady()) return;
    // The values are read while the old coordinate mode still applies and are written back after
    // OnCorTypeChanged under the new one. The ellipse thus stays the same and just the numbers
    // shown for it change. Reading after the switch would take the old text for values in the new
    // mode.
    const KxPoint centre = Centre();
    const double major = ValueOfCtrl(kMajor, kLength);
    const double minor = ValueOfCtrl(kMinor, kLength);
    const double direction = ValueOfCtrl(kDirection, kSheetAngle);
    OnCorTypeChanged();
    Writing([&] {
        PointToCtrl(centre, kCurXField, kCurYField);
        ValueToCtrl(major, kMajor, kLength);
        ValueToCtrl(minor, kMinor, kLength);
        ValueToCtrl(direction, kDirection, kSheetAngle);
    });
    OnReduction();
    Rebuild();
    OnFieldFocus();
}

void KxNewEllipsDialog::OnStyleButton()
{
    OnStyle();
    // Moving the focus to the factor field gives mode 0, so the next clicks in the sheet run
    // through the three-click sequence and do not change a single field.
    GotoCtrl(kFactorField);
    OnFieldFocus();
}

void KxNewEllipsDialog::OnFieldFocus()
{
    OnFocus();
    // Each pickable field arms a mode in steps of ten. The value plus one is kept for the running
    // drag: 20 means the major axis waits for a click, 21 means it follows the mouse. Controls
    // without a pick, such as step, factor or layer, give 0.
    if (HasFocus(kCurXField) || HasFocus(kCurYField) || HasFocus(kZField))
        m_nDragMode = 10;
    else if (HasFocus(kMajor))
        m_nDragMode = 20;
    else if (HasFocus(kMinor))
        m_nDragMode = 30;
    else if (HasFocus(kDirection))
        m_nDragMode = 40;
    else if (HasFocus(kStartAngle))
        m_nDragMode = 50;
    else if (HasFocus(kEndAngle))
        m_nDragMode = 60;
    else
        m_nDragMode = 0;
}

// ---- Building -------------------------------------------------------------------------------------------------------

int KxNewEllipsDialog::MakeElement(int final)
{
    // Builds the polyline from the fields; `final` is 0 for the preview and non-zero for the
    // commit. Returns 1 with a working element in place and 0 when the base refuses or the
    // construction yields nothing.
    if (!KxCircleElliDialog::MakeElement(final)) return 0;
    KxEllipseConstruction::Entries e;
    e.step = GetDoubleOf(int(kStepField));
    e.startAngle = GetDoubleOf(int(kStartAngle));
    e.endAngle = GetDoubleOf(int(kEndAngle));
    e.direction = ValueOfCtrl(kDirection, kSheetAngle);
    e.major = ValueOfCtrl(kMajor, kLength);
    e.minor = ValueOfCtrl(kMinor, kLength);
    e.centre = Centre();
    e.z = GetDoubleOf(int(kZField));
    // The preview is rebuilt on many edits and mouse moves, so it uses the silent feedback;
    // messages reach the user at the commit.
    KxEllipseConstruction construction(final ? Feedback() : KxFeedback::Silent());
    // Reduction applies to sheet coordinates only, hence the same three conditions as in
    // NaturalLength and Draw. If they drifted apart, the axes drawn and the lengths picked would
    // no longer fit the polyline.
    if (m_bReduce && !m_bPlanCor && m_pSheet) construction.SetReduction(m_pSheet->GetDatum(0, 0), m_pSheet, e.z);
    std::vector<tagPOLYVERTEX> vertices;
    tagDRAWDESC* element =
        construction.Construct(e, final != 0, &vertices) ? KxEllipseConstruction::BuildPolyline(vertices) : nullptr;
    // A failed construction passes null here, so the former preview does not stay behind as the
    // working element.
    SetWorkingElement(element);
    if (!element) {
        NotifyChanged(0, nullptr);
        return 0;
    }
    // Layer, pen and line factor matter for the element handed to the sheet. The preview goes
    // without them, as Draw passes its own colour.
    if (final) {
        SetAttributesTo(m_pWorking, nullptr);
        KxDrawBase::SetLineFactor(m_pWorking, LineFactor());
    }
    // Kept for GetMinMaxBox, so it has to be renewed whenever the working element changes.
    KxDrawBase::GetMinMaxOfElement(m_pWorking, &m_rcMinMax, 0.0);
    return 1;
}

// ---- Clicks ---------------------------------------------------------------------------------------------------------

double KxNewEllipsDialog::NaturalLength(double length, double direction) const
{
    // Without reduction, a distance measured in the sheet is already the length the field should
    // show.
    if (!m_bReduce || m_bPlanCor || !m_pSheet) return length;
    KxEllipseConstruction reduction(KxFeedback::Silent());
    reduction.SetReduction(m_pSheet->GetDatum(0, 0), m_pSheet, GetDoubleOf(int(kZField)));
    // The last argument 0 selects the opposite conversion to the 1 used in Draw: here from the
    // sheet to the field, there from the field to the sheet.
    return reduction.ReduceLength(Centre(), length, direction, 0);
}

void KxNewEllipsDialog::PickCentre(double x, double y)
{
    Writing([&] { PointToCtrl(KxPoint(x, y), kCurXField, kCurYField); });
}

// Takes the distance from the centre as the major axis. It does nothing without a valid centre or
// when the point practically coincides with it.
void KxNewEllipsDialog::PickMajorAxis(double x, double y)
{
    const KxPoint m = Centre();
    if (!m.Valid()) return;
    double g = NaturalLength(m.DistTo(x, y), kxnewellipsdialog::Direction(m, x, y));
    if (g <= 1e-4) return;
    Writing([&] {
        // In the three-click sequence the minor axis is not chosen yet, so it gets a hundredth of
        // the major one: 50 gives 0.5. This yields a visible thin ellipse and keeps the comparison
        // below from raising the major axis.
        if (m_nDragMode == 0) ValueToCtrl(g * 0.01, kMinor, kLength);
        const double minor = ValueOfCtrl(kMinor, kLength);
        // With the field armed on its own, the minor axis stands and the major one may not fall
        // below it. A pick at 3 with a minor axis of 5 beeps and enters 5.
        if (g < minor) {
            kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
            g = minor;
        }
        ValueToCtrl(g, kMajor, kLength);
        ProposeAngleStep(g);
    });
    // Records the value as already handled, so that OnMajorAxisChanged does not take it for a new
    // entry.
    m_dLastMajor = g;
}

// Uses the distance of the point from the line of the major axis, not from the centre. Moving
// along that line therefore leaves the measured distance unchanged.
void KxNewEllipsDialog::PickMinorAxis(double x, double y)
{
    const KxPoint m = Centre();
    if (!m.Valid()) return;
    const double major = ValueOfCtrl(kMajor, kLength);
    const double theta = ValueOfCtrl(kDirection, kSheetAngle) / kxnewellipsdialog::kDegree;
    // The second point lies one unit from the centre in the direction of the major axis, which
    // fixes the line whatever the axis length is.
    const KxLine axis(m, KxPoint(m.x + std::cos(theta), m.y + std::sin(theta)));
    double j = std::fabs(axis.OffsetPoint(x, y, 1).x);
    j = NaturalLength(j, kxnewellipsdialog::Direction(m, x, y));
    if (j <= 1e-4) return;
    // The counterpart of the limit in PickMajorAxis: a minor axis beyond the major one beeps and
    // is set equal to it, so 7 against a major axis of 5 becomes 5.
    if (major < j) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        j = major;
    }
    Writing([&] { ValueToCtrl(j, kMinor, kLength); });
}

void KxNewEllipsDialog::PickDirection(double x, double y)
{
    const KxPoint m = Centre();
    // Close to the centre the direction would jump with the slightest movement, so such points
    // leave the field as it is.
    if (!m.Valid() || m.DistTo(x, y) <= 1e-4) return;
    Writing([&] {
        ProposeAngleStep(m.DistTo(x, y));
        ValueToCtrl(kxnewellipsdialog::Direction(m, x, y), kDirection, kSheetAngle);
    });
}

// Enters the angle of the point, measured from the major axis, into the field `id`, which is the
// start or the end angle.
void KxNewEllipsDialog::PickAngle(unsigned id, double x, double y)
{
    const KxPoint m = Centre();
    if (!m.Valid()) return;
    double angle = kxnewellipsdialog::Direction(m, x, y) - ValueOfCtrl(kDirection, kSheetAngle);
    // Brings the difference into 0 to 360. A point at 10 degrees with the major axis at 30 gives
    // -20 and so 340; with a direction typed as 400 the difference -390 becomes -30 and then 330.
    angle = std::fmod(angle, 360.0);
    if (angle < 0.0) angle += 360.0;
    Writing([&] { SetDlgItemText(int(id), FormatDouble(angle, 4)); });
}

// Turns a point from the sheet into field values. With `flags` 1 a click is taken and the state
// moves on; with 0 the point just follows the mouse within the current state.
void KxNewEllipsDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                    tagDRAWDESC* element)
{
    // While an import dialog is open the points belong to it, and neither the click count nor the
    // drag mode of this task changes.
    if (GetImportDialog()) {
        KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
        return;
    }
    if (flags == 3) return;
    // Has to come before the mode is read, because the state used below is the one this check
    // leaves behind.
    const int dragEnded = CheckDragMode(x, y, tolerance, unsigned(flags));
    const int state = m_nDragMode;
    bool handled = true;
    // No field is armed: the clicks run centre, major axis with direction, minor axis, as
    // m_nClicks goes 0, 1, 2, 3. Moves in between update the axis that is due next. At 3 the
    // ellipse is complete, and the next click starts another one at 1.
    if (state == 0 && !dragEnded) {
        if (flags == 1 && (m_nClicks == 0 || m_nClicks == 3)) {
            m_nClicks = 1;
            // The axes of the former ellipse are cleared, so that the new centre does not appear
            // with the old size.
            Writing([&] {
                ValueToCtrl(0.0, kMajor, kLength);
                ValueToCtrl(0.0, kMinor, kLength);
            });
            PickCentre(x, y);
        } else if ((flags == 1 && m_nClicks == 1) || (flags == 0 && m_nClicks == 1)) {
            PickMajorAxis(x, y);
            PickDirection(x, y);
            if (flags == 1) m_nClicks = 2;
        } else if ((flags == 1 && m_nClicks == 2) || (flags == 0 && m_nClicks == 2)) {
            PickMinorAxis(x, y);
            if (flags == 1) m_nClicks = 3;
        } else
            handled = false;
    } else {
        // Accepts the point for the field armed with this mode. A click moves 20 on to 21, and
        // from then on moves are accepted. It compares the copy in `state`, so the change of
        // m_nDragMode cannot affect the later calls in the chain.
        const auto follows = [&](int armed) {
            if (state == armed && flags == 1) {
                m_nDragMode = armed + 1;
                return true;
            }
            return state == armed + 1 && flags == 0;
        };
        if (follows(10))
            PickCentre(x, y);
        else if (follows(20))
            PickMajorAxis(x, y);
        else if (follows(30))
            PickMinorAxis(x, y);
        else if (follows(40))
            PickDirection(x, y);
        else if (follows(50))
            PickAngle(kStartAngle, x, y);
        else if (follows(60))
            PickAngle(kEndAngle, x, y);
        else
            handled = dragEnded != 0;
    }
    if (!handled) return;
    // Stored before the rebuild because Draw takes the end of its guide line from here.
    m_dLastX = x;
    m_dLastY = y;
    Rebuild();
}

// ---- Preview --------------------------------------------------------------------------------------------------------

void KxNewEllipsDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                             const QRegion* clip)
{
    // Draws the guides and the working element in `colour`, and leaves the guides out when there
    // is no element or no valid centre. The base part runs in either case.
    const KxPoint m = Centre();
    if (m_pWorking && m.Valid()) {
        const double theta = ValueOfCtrl(kDirection, kSheetAngle) / kxnewellipsdialog::kDegree;
        double major = ValueOfCtrl(kMajor, kLength);
        double minor = ValueOfCtrl(kMinor, kLength);
        // The fields hold unreduced lengths, while the polyline is reduced. Each axis is converted
        // in its own direction, the minor one at 90 degrees to the major, so that the guides end
        // on the curve.
        if (m_bReduce && !m_bPlanCor && m_pSheet) {
            KxEllipseConstruction reduction(KxFeedback::Silent());
            reduction.SetReduction(m_pSheet->GetDatum(0, 0), m_pSheet, GetDoubleOf(int(kZField)));
            major = reduction.ReduceLength(m, major, theta * kxnewellipsdialog::kDegree, 1);
            minor = reduction.ReduceLength(m, minor, theta * kxnewellipsdialog::kDegree + 90.0, 1);
        }
        SetDcColor(dc, colour);
        // One stroke from the major vertex through the centre to the minor vertex. With centre (0,
        // 0), direction 0, major 2 and minor 1 it runs (2, 0), (0, 0), (0, 1).
        dc->MoveTo(GetDrawPoint(m.x + major * std::cos(theta), m.y + major * std::sin(theta), view) - origin);
        dc->LineTo(GetDrawPoint(m, view) - origin);
        dc->LineTo(GetDrawPoint(m.x - minor * std::sin(theta), m.y + minor * std::cos(theta), view) - origin);
        // While the direction, start or end angle follows the mouse, a line from the centre to the
        // last point shows the ray being measured.
        if (m_nDragMode == 41 || m_nDragMode == 51 || m_nDragMode == 61) {
            dc->MoveTo(GetDrawPoint(m, view) - origin);
            dc->LineTo(GetDrawPoint(m_dLastX, m_dLastY, view) - origin);
        }
        QPen dotted(kxw::ColorFromRef(colour), 1, Qt::DotLine);
        dc->SelectPen(dotted);
        // Dotted reference along +x, from which the direction is counted. At 1.2 times the major
        // axis it reaches past the curve: 6 units for an axis of 5.
        dc->MoveTo(GetDrawPoint(m, view) - origin);
        dc->LineTo(GetDrawPoint(m.x + 1.2 * major, m.y, view) - origin);
        RestoreDcColor(dc);
        DrawElement(m_pWorking, dc, view, origin, colour, clip);
        DrawAnchorPoint(dc, m.x, m.y, view, colour);
    }
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
}

int KxNewEllipsDialog::GetMinMaxBox(KxRect* box)
{
    // Returns 0 and leaves the box untouched when there is nothing to show.
    if (!m_pWorking || !box) return 0;
    *box = m_rcMinMax;
    return 1;
}

// ---- Commit ---------------------------------------------------------------------------------------------------------

void KxNewEllipsDialog::OnOK()
{
    // Each early return below leaves the task open with its fields intact, so the user can correct
    // the entry and press OK again.
    const KxPoint centre = Centre();
    // An unreadable centre does not replace the stored one.
    if (centre.Valid()) {
        m_dX1 = centre.x;
        m_dY1 = centre.y;
    }
    m_dZ = m_dZ1 = GetDoubleOf(int(kZField));
    m_dR1 = ValueOfCtrl(kMajor, kLength);
    m_dR2 = ValueOfCtrl(kMinor, kLength);
    m_dAngle = ValueOfCtrl(kDirection, kSheetAngle);
    m_dAngle1 = GetDoubleOf(int(kStartAngle));
    m_dAngle2 = GetDoubleOf(int(kEndAngle));
    // Built anew with `final` set, because the preview element carries no attributes and its
    // construction reported no messages.
    if (!MakeElement(1)) return;
    if (!CheckLayerIsOn()) return;
    m_strFactor = GetTextOf(int(kFactorField));
    m_strLineTypeName = m_pLineType ? m_pLineType->GetName() : QString();
    if (!HandElementToSheet()) return;
    EndTask();
    // Reached once the sheet has accepted the element, so a refused entry does not get into the
    // saved settings.
    SaveINI(1);
    KxDrawDialog::OnOK();
}
