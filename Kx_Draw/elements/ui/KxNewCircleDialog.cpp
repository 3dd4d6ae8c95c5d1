// KxNewCircleDialog: template, control table, clicks, preview and the commit of the circle and arc task.

#include "elements/ui/KxNewCircleDialog.h"

#include "api/KxDatum.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "engine/KxImportedProperties.h"
#include "geometry/KxLine.h"
#include "objects/KxLineType.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace kxnewcircledialog
{
using D = KxNewCircleDialog;
using C = KxCircleConstruction;
// Builds a circle or an arc from typed values or clicks by one of eleven construction tasks and
// commits it to the sheet as a polyline. GetTaskIndex supplies the task number, 0 to 2 for circles
// and 3 to 10 for arcs, which decides the visible fields, the meaning of clicks and the
// construction. MakeElement turns the entries into the working element and its record, which Draw
// shows as a preview. OnOK runs the same construction with messages switched on and hands the
// result to the sheet. Fields that the code fills itself are written inside Writing.
const QString kSection = QStringLiteral("NewCircleDialog");
// 180 / pi, the factor from radians to degrees.
constexpr double kDegree = 57.2957795130823208768;
/// Import kind of a polyline and the rows of the take-over list.
constexpr int kImportKind = 1;
// TakeImportedValue compares its key with this number and the next; other keys have no effect
// there.
constexpr int kLineTypeKey = 15;
constexpr int kFactorKey = 17;

/// One row of the control table: the control (or label) and its cell per task (0 hidden, 1 shown, else the string
/// shown as its text).
struct TableRow
{
    unsigned id;
    // Indexed by the number from GetTaskIndex: columns 0 to 2 are the circle tasks, columns 3 to
    // 10 the arc tasks.
    unsigned cell[C::kTaskCount];
};

// Some fields share a place in the template: the radius lies over point 2, and diameter, chord and
// first angle lie over point 3. A column must therefore show no more than one of them per place.
// The chord field serves two tasks: column 7 labels it with 12039 as a chord length, column 10
// with 12037 as a radius.
const TableRow kControlTable[] = {
    {D::kRow1Label, {12033, 12034, 12034, 12033, 12034, 12033, 12033, 12033, 12034, 12034, 12034}},
    {D::kCurXField, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {D::kCurYField, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {D::kRow2Label, {12037, 12035, 12035, 12037, 12035, 12034, 12034, 12034, 12035, 12035, 12035}},
    {D::kPoint2X, {0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1}},
    {D::kPoint2Y, {0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1}},
    {D::kRadius, {1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
    {D::kRow3Label, {12038, 12036, 0, 12042, 12036, 12035, 12041, 12039, 12041, 12040, 12037}},
    {D::kPoint3X, {0, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0}},
    {D::kPoint3Y, {0, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0}},
    {D::kDiameter, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {D::kChord, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1}},
    {D::kAngle1, {0, 0, 0, 1, 0, 0, 1, 0, 1, 1, 0}},
    {D::kAngle2, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
    {D::kLargeArc, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
};

struct UiString
{
    unsigned id;
    const char* text;
};

// The entries of 12031 and 12032 stand in task order, because the box index becomes the task
// number: index 4 in 12032 is task 3 + 4 = 7. A new entry also needs a column in kControlTable and
// a wider clamp in the constructor.
const UiString kStrings[] = {
    {12031, "Mittelpunkt, Radius|Durch 3 Punkte|Durch 2 Punkte"},
    {12032, "Mittelpunkt, Radius, 2 Winkel|Durch 3 Punkte|Mittelpunkt, Startp, Endp|Mittelpunkt, Startp, Winkel|"
            "Mittelpunkt, Startp, Sehne|Startpunkt, Endp, Winkel|Startpunkt, Endp, Tangente|Startpunkt, Endp, Radius"},
    {12033, "&Mittelpunkt"},
    {12034, "Punkt &1"},
    {12035, "Punkt &2"},
    {12036, "Punkt &3"},
    {12037, "&Radius"},
    {12038, "&Durchmesser"},
    {12039, "&Sehnenlänge"},
    {12040, "&Richtung (°)"},
    {12041, "&Winkel (°)"},
    {12042, "&Winkel 1+2 (°)"},
};

// The angle runs counter-clockwise from the x axis and lies between -180 and 180: from (0, 0) to
// (0, 5) it is 90, to (0, -5) it is -90. Where a full turn is needed, CatchCoords passes the
// difference of two directions through InTurn.
double Direction(double x0, double y0, double x1, double y1)
{
    return std::atan2(y1 - y0, x1 - x0) * kDegree;
}

// fmod keeps the sign of its first operand, so a negative rest is lifted by one turn: 450 becomes
// 90, and -90 becomes 270.
double InTurn(double angle)
{
    angle = std::fmod(angle, 360.0);
    return angle < 0.0 ? angle + 360.0 : angle;
}
} // namespace kxnewcircledialog

KXW_REGISTER_RESOURCES(KxNewCircleDialog)
{
    using namespace kxw::tpl;
    using D = KxNewCircleDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The literals are plain char strings with umlauts and degree signs, hence the conversion from
    // UTF-8. OnInitDialog later loads the two task lists by number, and ApplyControlTable the
    // labels.
    for (const kxnewcircledialog::UiString& s : kxnewcircledialog::kStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
    // The row labels start with the texts &1, &2 and &3 and get their real wording from
    // ApplyControlTable when a task is selected.
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Kreis / Bogen")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(250, 214)
                            .radio(D::kCircleRadio, u"&Kreis", Group)
                            .at(7, 9, 40, 10)
                            .radio(D::kArcRadio, u"&Bogen")
                            .at(7, 25, 40, 10)
                            .end()
                            .dropList(D::kCircleTaskBox)
                            .at(54, 7, 150, 100)
                            .dropList(D::kArcTaskBox)
                            .at(54, 23, 150, 120)
                            .label(D::kRow1Label, u"&1")
                            .at(7, 45, 44, 8)
                            .edit(KxDrawDialog::kCurXField)
                            .at(54, 43, 76, 12)
                            .edit(KxDrawDialog::kCurYField)
                            .at(134, 43, 76, 12)
                            .label(D::kRow2Label, u"&2")
                            .at(7, 61, 44, 8)
                            .edit(D::kPoint2X)
                            .at(54, 59, 76, 12)
                            .edit(D::kPoint2Y)
                            .at(134, 59, 76, 12)
                            .edit(D::kRadius)
                            .at(54, 59, 76, 12)
                            .label(D::kRow3Label, u"&3")
                            .at(7, 77, 44, 8)
                            .edit(D::kPoint3X)
                            .at(54, 75, 76, 12)
                            .edit(D::kPoint3Y)
                            .at(134, 75, 76, 12)
                            .edit(D::kDiameter)
                            .at(54, 75, 76, 12)
                            .edit(D::kChord)
                            .at(54, 75, 76, 12)
                            .edit(D::kAngle1)
                            .at(54, 75, 76, 12)
                            .edit(D::kAngle2)
                            .at(134, 75, 76, 12)
                            .check(D::kLargeArc, u"&Typ")
                            .at(134, 77, 60, 10)
                            .label(11960, u"&Z-Wert")
                            .at(7, 93, 44, 8)
                            .edit(KxCircleElliDialog::kZField)
                            .at(54, 91, 76, 12)
                            .check(KxDrawDialog::kPlanCorCheck, u"Plan-&Koordinaten (in cm)")
                            .at(54, 108, 150, 10)
                            .check(KxDrawDialog::kReduceEditCheck, u"&Reduktion")
                            .at(54, 122, 70, 10)
                            .button(KxDrawDialog::kDatumEditButton, u"&Definition...")
                            .at(134, 120, 60, 14)
                            .label(11961, u"&Layer")
                            .at(7, 141, 44, 8)
                            .dropList(KxDrawDialog::kLayerBox)
                            .at(54, 139, 110, 100)
                            .label(KxCircleElliDialog::kLayerBar, u"Bar", Hidden)
                            .at(168, 139, 40, 12)
                            .button(KxDrawDialog::kStyleButton, u"&Stift...")
                            .at(7, 158, 44, 14)
                            .picture(KxDrawDialog::kAttributeDisplay, kxw::ws::SsBlackFrame)
                            .at(54, 158, 110, 14)
                            .label(11962, u"&Faktor")
                            .at(7, 178, 44, 8)
                            .edit(KxCircleElliDialog::kFactorField)
                            .at(54, 176, 76, 12)
                            .defButton(IDOK, u"OK")
                            .at(196, 194, 48, 14));
}

// Radius and diameter have handlers of their own because each updates the other; the point, angle
// and chord fields go to OnValueChanged. The focus entries matter for the mouse: the field that
// gets the focus is the one that the next click in the view fills.
KXW_MAP(KxNewCircleDialog, KxCircleElliDialog)
    .onCommand(KxNewCircleDialog::kCircleRadio, &KxNewCircleDialog::OnCircle)
    .onCommand(KxNewCircleDialog::kArcRadio, &KxNewCircleDialog::OnArc)
    .onControl(kxm::CBN_SELCHANGE, KxNewCircleDialog::kCircleTaskBox, &KxNewCircleDialog::OnTaskChanged)
    .onControl(kxm::CBN_SELCHANGE, KxNewCircleDialog::kArcTaskBox, &KxNewCircleDialog::OnTaskChanged)
    .onCommand(KxDrawDialog::kPlanCorCheck, &KxNewCircleDialog::OnPlanCoords)
    .onCommand(KxDrawDialog::kReduceEditCheck, &KxNewCircleDialog::OnReduction)
    .onCommand(KxDrawDialog::kDatumEditButton, &KxNewCircleDialog::OnDatumButton)
    .onCommand(KxDrawDialog::kStyleButton, &KxNewCircleDialog::OnStyleButton)
    .onCommand(KxNewCircleDialog::kLargeArc, &KxNewCircleDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxNewCircleDialog::kRadius, &KxNewCircleDialog::OnRadiusChanged)
    .onControl(kxm::EN_CHANGE, KxNewCircleDialog::kDiameter, &KxNewCircleDialog::OnDiameterChanged)
    .onControl(kxm::EN_CHANGE, KxDrawDialog::kCurXField, &KxNewCircleDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxDrawDialog::kCurYField, &KxNewCircleDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxCircleElliDialog::kZField, &KxNewCircleDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxNewCircleDialog::kPoint2X, &KxNewCircleDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxNewCircleDialog::kPoint2Y, &KxNewCircleDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxNewCircleDialog::kPoint3X, &KxNewCircleDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxNewCircleDialog::kPoint3Y, &KxNewCircleDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxNewCircleDialog::kChord, &KxNewCircleDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxNewCircleDialog::kAngle1, &KxNewCircleDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxNewCircleDialog::kAngle2, &KxNewCircleDialog::OnValueChanged)
    .onControl(kxm::EN_SETFOCUS, KxDrawDialog::kCurXField, &KxNewCircleDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxDrawDialog::kCurYField, &KxNewCircleDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxCircleElliDialog::kZField, &KxNewCircleDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxNewCircleDialog::kPoint2X, &KxNewCircleDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxNewCircleDialog::kPoint2Y, &KxNewCircleDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxNewCircleDialog::kPoint3X, &KxNewCircleDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxNewCircleDialog::kPoint3Y, &KxNewCircleDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxNewCircleDialog::kRadius, &KxNewCircleDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxNewCircleDialog::kDiameter, &KxNewCircleDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxNewCircleDialog::kChord, &KxNewCircleDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxNewCircleDialog::kAngle1, &KxNewCircleDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxNewCircleDialog::kAngle2, &KxNewCircleDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxCircleElliDialog::kFactorField, &KxNewCircleDialog::OnFieldFocus)
    .onControl(kxm::CBN_SETFOCUS, KxNewCircleDialog::kCircleTaskBox, &KxNewCircleDialog::OnFieldFocus)
    .onControl(kxm::CBN_SETFOCUS, KxNewCircleDialog::kArcTaskBox, &KxNewCircleDialog::OnFieldFocus)
    .onControl(kxm::CBN_SETFOCUS, KxDrawDialog::kLayerBox, &KxNewCircleDialog::OnFieldFocus)
    .onControl(kxm::CBN_SELCHANGE, KxDrawDialog::kLayerBox, &KxNewCircleDialog::OnLayerChanged);

KxNewCircleDialog::KxNewCircleDialog(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y)
    : KxCircleElliDialog(kTemplateId, view)
{
    SetSheet(sheet);
    m_dParam[0] = x;
    m_dParam[1] = y;
    m_nImportKind = kxnewcircledialog::kImportKind;
    KxDialog::LoadINI(QStringLiteral("SELARC"), &m_nSelArc);
    KxDialog::LoadINI(QStringLiteral("CTASK"), &m_nCircleTask);
    KxDialog::LoadINI(QStringLiteral("ATASK"), &m_nArcTask);
    for (int i = 0; i < 5; ++i)
        KxDialog::LoadINI(QStringLiteral("PARAM%1").arg(i + 1), &m_dParam[i]);
    KxDialog::LoadINI(QStringLiteral("STYLE"), &m_strLineTypeName);
    KxDialog::LoadINI(QStringLiteral("LFACT"), &m_strFactor);
    KxDialog::LoadINI(QStringLiteral("PEN"), &m_nPen);
    LoadINI(1, kxnewcircledialog::kSection);
    // The limits match the three circle and eight arc entries. The values select a combo box entry
    // and, through GetTaskIndex, a column of kControlTable, so a stored number outside the range
    // must not get through.
    m_nCircleTask = std::clamp(m_nCircleTask, 0, 2);
    m_nArcTask = std::clamp(m_nArcTask, 0, 7);
    ResolveLineType();
    m_bLastPlanCor = m_bPlanCor;
    // Creation comes last, since OnInitDialog fills the controls from the members set above.
    Create(kTemplateId, view);
}

KxNewCircleDialog::~KxNewCircleDialog() = default;

std::unique_ptr<KxDrawDialogLink> KxNewCircleDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y,
                                                           KxFeedback& feedback)
{
    if (!sheet) return nullptr;
    auto task = std::make_unique<KxNewCircleDialog>(view, sheet, x, y);
    // A constructor cannot return a failure, so a window that was not created shows up here as a
    // missing handle, and the object is dropped. Otherwise the caller owns the task.
    if (!task->GetSafeHwnd()) return nullptr;
    task->SetFeedback(&feedback);
    task->SetTaskID(kTaskId);
    return task;
}

bool KxNewCircleDialog::OnInitDialog()
{
    using namespace kxnewcircledialog;
    KxCircleElliDialog::OnInitDialog();
    FillLayerBox(kLayerBox, 0);
    SelectLayer(m_pLayer);
    InitLayerBarCtrl(kLayerBar, 1);
    const unsigned boxes[2] = {kCircleTaskBox, kArcTaskBox};
    for (int i = 0; i < 2; ++i)
        if (auto* box = GetDlgItemAs<kxw::ComboBox>(int(boxes[i]))) {
            box->ResetContent();
            for (const QString& entry : kxw::StringTable::Load(i == 0 ? 12031u : 12032u).split(QLatin1Char('|')))
                box->AddString(entry);
        }
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(int(kCircleTaskBox))) box->SetCurSel(m_nCircleTask);
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(int(kArcTaskBox))) box->SetCurSel(m_nArcTask);
    // The boxes and radio buttons must be set before OnArc or OnCircle is called below, since
    // GetTaskIndex reads the task from the controls and overwrites the members with it.
    CheckDlgButton(int(m_nSelArc ? kArcRadio : kCircleRadio), 1);
    Writing([this] {
        PointToCtrl(KxPoint(m_dParam[0], m_dParam[1]), kCurXField, kCurYField);
        ValueToCtrl(m_dParam[2], kRadius, kLength);
        // The diameter is not stored; it is derived from the radius, so the two fields agree from
        // the start.
        ValueToCtrl(2.0 * m_dParam[2], kDiameter, kLength);
        ValueToCtrl(m_dParam[3], kAngle1, kSheetAngle);
        ValueToCtrl(m_dParam[4], kAngle2, kSheetAngle);
        SetDlgItemText(int(kFactorField), m_strFactor);
    });
    // Equal to the radius just written, so that OnRadiusChanged sees no change until the user
    // enters another value.
    m_dLastRadius = m_dParam[2];
    InitDraw(0);
    if (m_nSelArc)
        OnArc();
    else
        OnCircle();
    m_nDragMode = 0;
    m_bButtonDown = 0;
    GotoCtrl(kCurXField);
    OnFieldFocus();
    return true;
}

// Reads the radio buttons and both boxes, stores the selection in the members and returns the
// combined number: a circle task as it is, an arc task plus 3. A box without a selection reports a
// negative index; the last valid choice is then kept.
int KxNewCircleDialog::GetTaskIndex()
{
    m_nSelArc = IsDlgButtonChecked(int(kArcRadio)) ? 1 : 0;
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(int(kCircleTaskBox)))
        if (box->GetCurSel() >= 0) m_nCircleTask = box->GetCurSel();
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(int(kArcTaskBox)))
        if (box->GetCurSel() >= 0) m_nArcTask = box->GetCurSel();
    return m_nSelArc ? 3 + m_nArcTask : m_nCircleTask;
}

// Names the tasks with a typed length, for which EnableReduction can offer the reduction. Start,
// end and radius belongs to them because its radius is typed into the chord field.
int KxNewCircleDialog::TakesLength(int task)
{
    return task == C::kCircleCentreRadius || task == C::kArcCentreRadiusAngles || task == C::kArcCentreStartChord ||
           task == C::kArcStartEndRadius;
}

// Names the tasks whose first point is the centre. Draw marks that point differently from a point
// on the curve, and OnFieldFocus gives it a drag state of its own.
int KxNewCircleDialog::IsCentreTask(int task)
{
    return task == C::kCircleCentreRadius || task == C::kArcCentreRadiusAngles || task == C::kArcCentreStartEnd ||
           task == C::kArcCentreStartAngle || task == C::kArcCentreStartChord;
}

void KxNewCircleDialog::ApplyControlTable(int task)
{
    for (const kxnewcircledialog::TableRow& row : kxnewcircledialog::kControlTable) {
        kxw::Wnd* control = GetDlgItem(int(row.id));
        if (!control) continue;
        // The column is taken without a range check, so task must lie in 0 to 10, as GetTaskIndex
        // delivers it.
        const unsigned cell = row.cell[task];
        control->ShowWindow(cell ? kxm::SW_SHOW : kxm::SW_HIDE);
        // A hidden control is disabled as well, so that a field of another task cannot take input.
        control->EnableWindow(cell != 0);
        // A cell above 1 is a string number and 1 just means visible. For task 0 the label of the
        // second row gets 12037, "&Radius".
        if (cell > 1) SetTextOf(int(row.id), cell);
    }
}

// OnInitDialog calls this too, without a click, so the radio buttons are set here. They must be
// right before OnTaskChanged runs, because GetTaskIndex reads the arc button.
void KxNewCircleDialog::OnCircle()
{
    if (kxw::Wnd* box = GetDlgItem(int(kCircleTaskBox))) box->EnableWindow(true);
    if (kxw::Wnd* box = GetDlgItem(int(kArcTaskBox))) box->EnableWindow(false);
    CheckDlgButton(int(kCircleRadio), 1);
    CheckDlgButton(int(kArcRadio), 0);
    OnTaskChanged();
}

// Counterpart of OnCircle: the box of the other kind is disabled but keeps its selection, so
// switching back returns to the earlier task.
void KxNewCircleDialog::OnArc()
{
    if (kxw::Wnd* box = GetDlgItem(int(kCircleTaskBox))) box->EnableWindow(false);
    if (kxw::Wnd* box = GetDlgItem(int(kArcTaskBox))) box->EnableWindow(true);
    CheckDlgButton(int(kCircleRadio), 0);
    CheckDlgButton(int(kArcRadio), 1);
    OnTaskChanged();
}

void KxNewCircleDialog::OnTaskChanged()
{
    const int task = GetTaskIndex();
    ApplyControlTable(task);
    Rebuild();
    GotoCtrl(kCurXField);
    // Moving the focus to the X field can arm a click mode through OnFieldFocus. For the two tasks
    // with centre and radius it is cleared again, so that CatchCoords takes its lower path, where
    // a press sets the centre and dragging sets the radius.
    if (task == C::kCircleCentreRadius || task == C::kArcCentreRadiusAngles) m_nDragMode = 0;
    // Comes after the task is settled, since the reduction is offered only for tasks with a
    // length.
    OnReduction();
}

// ---- Reduction and coordinate mode ------------------------------------------------------------------------------

void KxNewCircleDialog::EnableReduction(int task)
{
    const int can = m_pSheet ? m_pSheet->CanReduce() : 0;
    kxw::Wnd* check = GetDlgItem(int(kReduceEditCheck));
    kxw::Wnd* button = GetDlgItem(int(kDatumEditButton));
    // The check box needs the answer 2 from the sheet, the definition button any answer but 0.
    // Both also need plan coordinates switched off and a task with a length. With an answer of 1
    // the user can open the definition but not tick the reduction.
    const bool offered = !m_bPlanCor && can == 2 && TakesLength(task);
    if (button) button->EnableWindow(!m_bPlanCor && can != 0 && TakesLength(task));
    if (check) check->EnableWindow(offered);
    // When the offer is withdrawn, the tick and m_bReduce are cleared too; otherwise MakeElement
    // would go on reducing by a setting that the user can no longer reach.
    if (!offered) {
        CheckDlgButton(int(kReduceEditCheck), 0);
        m_bReduce = 0;
    }
}

void KxNewCircleDialog::OnReduction()
{
    // The tick is read first and EnableReduction may then overrule it, so the order of the two
    // matters.
    m_bReduce = IsDlgButtonChecked(int(kReduceEditCheck)) ? 1 : 0;
    const int task = GetTaskIndex();
    if (m_bLastPlanCor != m_bPlanCor) m_bLastPlanCor = m_bPlanCor;
    EnableReduction(task);
    if (IsReady()) Rebuild();
}

void KxNewCircleDialog::OnDatumButton()
{
    OnDatumEdit(Feedback());
    // A changed definition can change what CanReduce answers, so the check box is judged again and
    // the element rebuilt.
    OnReduction();
}

// Switches the coordinate mode while the geometry stays the same. The task is determined up front
// because it decides whether the angle fields have to be converted too.
void KxNewCircleDialog::OnPlanCoords()
{
    if (!IsReady()) return;
    const int task = GetTaskIndex();
    const unsigned pointFields[3][2] = {{kCurXField, kCurYField}, {kPoint2X, kPoint2Y}, {kPoint3X, kPoint3Y}};
    KxPoint points[3];
    for (int i = 0; i < 3; ++i)
        points[i] = PointOfCtrl(pointFields[i][0], pointFields[i][1]);
    const unsigned lengthFields[3] = {kRadius, kDiameter, kChord};
    double lengths[3];
    for (int i = 0; i < 3; ++i)
        lengths[i] = ValueOfCtrl(lengthFields[i], kLength);
    const double angle1 = ValueOfCtrl(kAngle1, kSheetAngle);
    const double angle2 = ValueOfCtrl(kAngle2, kSheetAngle);
    // The mode changes here. The values above were read under the old mode, and those below are
    // written under the new one, so the same points and lengths appear as other numbers. Reading
    // them after this call would take the old texts for values of the new mode.
    OnCorTypeChanged();
    Writing([&] {
        for (int i = 0; i < 3; ++i)
            PointToCtrl(points[i], pointFields[i][0], pointFields[i][1]);
        for (int i = 0; i < 3; ++i)
            ValueToCtrl(lengths[i], lengthFields[i], kLength);
        // In these two tasks the first angle is a direction on the sheet and is converted with
        // kSheetAngle. In the other tasks ReadEntries takes it as a plain number, so its text
        // stays as typed.
        if (task == C::kArcCentreRadiusAngles || task == C::kArcStartEndTangent) {
            ValueToCtrl(angle1, kAngle1, kSheetAngle);
            ValueToCtrl(angle2, kAngle2, kSheetAngle);
        }
    });
    OnReduction();
    GotoCtrl(kCurXField);
    m_nDragMode = 0;
    Rebuild();
}

void KxNewCircleDialog::OnStyleButton()
{
    OnStyle();
    // After the style choice the focus goes to the factor field; the explicit OnFieldFocus call
    // then sets the click state for it.
    GotoCtrl(kFactorField);
    OnFieldFocus();
}

// ---- Radius and diameter ------------------------------------------------------------------------------------------

void KxNewCircleDialog::WriteRadius(double radius)
{
    // The diameter is left alone while it has the focus, since rewriting it would disturb the
    // user's typing. Setting m_dLastRadius afterwards makes a later OnRadiusChanged with the same
    // value a no-op.
    Writing([&] {
        ValueToCtrl(radius, kRadius, kLength);
        if (!HasFocus(kDiameter)) ValueToCtrl(2.0 * radius, kDiameter, kLength);
    });
    m_dLastRadius = radius;
}

void KxNewCircleDialog::OnRadiusChanged()
{
    if (!IsReady()) return;
    const double radius = ValueOfCtrl(kRadius, kLength);
    // The text can change while the value does not, as from 5 to 5.0. Such edits, and rounding
    // differences below 1e-6, cause no rebuild.
    if (std::fabs(radius - m_dLastRadius) < 1e-6) return;
    m_dLastRadius = radius;
    if (!HasFocus(kDiameter)) Writing([&] { ValueToCtrl(2.0 * radius, kDiameter, kLength); });
    Rebuild();
}

void KxNewCircleDialog::OnDiameterChanged()
{
    if (!IsReady()) return;
    // The diameter reaches the element by way of the radius: typing 10 writes 5 into the radius
    // field, and the direct call to OnRadiusChanged does the rest. The diameter is not written
    // back, because it has the focus.
    Writing([this] { ValueToCtrl(ValueOfCtrl(kDiameter, kLength) / 2.0, kRadius, kLength); });
    OnRadiusChanged();
}

// ---- Building -----------------------------------------------------------------------------------------------------

KxCircleConstruction::Entries KxNewCircleDialog::ReadEntries() const
{
    // GetTaskIndex also stores the selection in members, so it is not const and needs the cast
    // here.
    const int task = const_cast<KxNewCircleDialog*>(this)->GetTaskIndex();
    C::Entries e;
    // The fields are read whether visible or not; the task passed to Construct along with them
    // decides which ones count.
    e.point1 = PointOfCtrl(kCurXField, kCurYField);
    e.point2 = PointOfCtrl(kPoint2X, kPoint2Y);
    e.point3 = PointOfCtrl(kPoint3X, kPoint3Y);
    e.radius = ValueOfCtrl(kRadius, kLength);
    e.chord = ValueOfCtrl(kChord, kLength);
    // The first angle has two meanings. With centre, radius and two angles, or with a tangent, it
    // is a sheet direction and is converted; for the other tasks it is an opening angle and is
    // taken as the bare number.
    const bool directions = task == C::kArcCentreRadiusAngles || task == C::kArcStartEndTangent;
    e.angle1 = directions ? ValueOfCtrl(kAngle1, kSheetAngle) : GetDoubleOf(int(kAngle1));
    e.angle2 = ValueOfCtrl(kAngle2, kSheetAngle);
    e.largeArc = IsDlgButtonChecked(int(kLargeArc)) != 0;
    return e;
}

// Puts the cursor into the field that the construction refused; for a point that is its X field.
// With None the focus stays where it is.
void KxNewCircleDialog::FocusRefusedEntry(KxCircleConstruction::Entry entry)
{
    switch (entry) {
    case C::Entry::Point1:
        GotoCtrl(kCurXField);
        break;
    case C::Entry::Point2:
        GotoCtrl(kPoint2X);
        break;
    case C::Entry::Point3:
        GotoCtrl(kPoint3X);
        break;
    case C::Entry::Angle1:
        GotoCtrl(kAngle1);
        break;
    case C::Entry::Chord:
        GotoCtrl(kChord);
        break;
    case C::Entry::None:
        break;
    }
}

int KxNewCircleDialog::MakeElement(int final)
{
    // The base class comes first and can stop the build before any field is read here.
    if (!KxCircleElliDialog::MakeElement(final)) return 0;
    const int task = GetTaskIndex();
    const double z = GetDoubleOf(int(kZField));
    // A preview is built while the user is still typing, so its refusals must stay silent. Only
    // the final run reports through the dialog's feedback.
    KxCircleConstruction construction(final ? Feedback() : KxFeedback::Silent());
    // The datum stays null unless the reduction is ticked, plan coordinates are off and there is a
    // sheet.
    KxDatum* datum = m_bReduce && !m_bPlanCor && m_pSheet ? m_pSheet->GetDatum(0, 0) : nullptr;
    construction.SetReduction(datum, m_pSheet, z);
    C::Record record;
    const int built = construction.Construct(task, ReadEntries(), final != 0, &record);
    // The value goes back into the chord field even if the construction is then refused. It is
    // held back while the user types a radius into that same field, because it would replace a
    // half-typed number.
    if (construction.HasCutValue() && !(task == C::kArcStartEndRadius && HasFocus(kChord)))
        Writing([&] { ValueToCtrl(construction.CutValue(), kChord, kLength); });
    // A refused entry returns before SetWorkingElement, so this method does not touch the working
    // element. Only the final run moves the focus, as a preview must not pull the cursor away
    // during typing.
    if (!built) {
        if (final) FocusRefusedEntry(construction.RefusedEntry());
        return 0;
    }
    GetCoordinates();
    tagDRAWDESC* element = KxCircleConstruction::BuildPolyline(record, task, z, m_pSheet ? m_pSheet->GetXScale() : 1.0);
    if (!element) return 0;
    SetWorkingElement(element);
    // The box is computed for each new element and kept, so that GetMinMaxBox can answer without
    // going through the points again.
    KxDrawBase::GetMinMaxOfElement(m_pWorking, &m_rcMinMax, 0.0);
    SetAttributesTo(m_pWorking, nullptr);
    KxDrawBase::SetLineFactor(m_pWorking, LineFactor());
    // Kept next to the element, because Draw takes the centre mark from the record.
    m_record = record;
    // The circle tasks end with kCircle2Points. They store 0 and 360 as angles, so the angle
    // fields show a full turn when these values are loaded again; an arc stores its own start and
    // end angle.
    const bool circle = task <= C::kCircle2Points;
    m_dParam[0] = record.centreX;
    m_dParam[1] = record.centreY;
    m_dParam[2] = record.radius;
    m_dParam[3] = circle ? 0.0 : record.startAngle;
    m_dParam[4] = circle ? 360.0 : record.endAngle;
    return 1;
}

// ---- Clicks ---------------------------------------------------------------------------------------------------------

void KxNewCircleDialog::OnFieldFocus()
{
    OnFocus();
    // Translates the focused field into a drag state. Multiples of ten mean armed but not pressed;
    // CatchCoords adds 1 on the press, so 30 becomes 31 while point 2 is being dragged. With 0 no
    // field is armed.
    const int task = GetTaskIndex();
    // Also the result for two fields that a click cannot fill: the angle in the tasks from start
    // and end point, and the chord when it is a chord length. CatchCoords has no rule for deriving
    // those values.
    int state = 0;
    if (HasFocus(kCurXField) || HasFocus(kCurYField) || HasFocus(kZField))
        state = IsCentreTask(task) ? 10 : 20;
    else if (HasFocus(kPoint2X) || HasFocus(kPoint2Y))
        state = 30;
    else if (HasFocus(kPoint3X) || HasFocus(kPoint3Y))
        state = 40;
    else if (HasFocus(kRadius) || HasFocus(kDiameter))
        state = 50;
    else if (HasFocus(kAngle1))
        state = task == C::kArcStartEndAngle || task == C::kArcStartEndTangent ? 0 : 60;
    else if (HasFocus(kAngle2))
        state = 70;
    else if (HasFocus(kChord))
        state = task == C::kArcStartEndRadius ? 80 : 0;
    m_nDragMode = state;
}

void KxNewCircleDialog::PickRadius(double x, double y)
{
    const KxPoint centre = PointOfCtrl(kCurXField, kCurYField);
    // Without a readable centre there is nothing to measure from, so the click leaves the radius
    // as it is.
    if (!centre.Valid()) return;
    double radius = centre.DistTo(x, y);
    if (m_bReduce && !m_bPlanCor && m_pSheet) {
        KxCircleConstruction reduction(KxFeedback::Silent());
        reduction.SetReduction(m_pSheet->GetDatum(0, 0), m_pSheet, GetDoubleOf(int(kZField)));
        // With the reduction on, the measured distance is converted at the centre before it goes
        // into the field, under the same conditions under which MakeElement passes a datum to the
        // construction.
        radius = reduction.ReduceLength(centre, radius, 0);
    }
    // A point practically on the centre gives no usable radius; the field then keeps its value.
    if (radius > 1e-4) WriteRadius(radius);
}

void KxNewCircleDialog::PickChordRadius(double x, double y, double tolerance)
{
    const KxPoint start = PointOfCtrl(kCurXField, kCurYField);
    const KxPoint end = PointOfCtrl(kPoint2X, kPoint2Y);
    // The arc height is measured from the line through both points, and coinciding points define
    // no line.
    if (!start.Valid() || !end.Valid() || start.DistTo(end) < 1e-7) return;
    const KxPoint frame = KxLine(start, end).OffsetPoint(x, y, 1);
    const double o = frame.x;
    double r = 0.0;
    int large = IsDlgButtonChecked(int(kLargeArc));
    // A click almost on the chord has no usable arc height and would lead to a division by nearly
    // zero. The radius then stays 0, and the tick for the large arc is left as it was.
    if (std::fabs(o) > tolerance / 10.0) {
        const double m = start.DistTo(end) / 2.0;
        large = std::fabs(o) >= m ? 1 : 0;
        // Circle through both ends with half chord m and arc height o. Ends 6 apart give m = 3; o
        // = 1 gives r = -(9 + 1) / 2 = -5, and o = 9 gives -(9 + 81) / 18 = -5 too. The large flag
        // tells these two arcs apart, and the sign of r the side of the chord.
        r = -(m * m + o * o) / (2.0 * o);
        const double xScale = m_pSheet ? m_pSheet->GetXScale() : 1.0;
        // A circle through both ends cannot have a radius below m. Close to a half circle the
        // value is set to exactly m with its sign kept, so that rounding does not leave it a
        // little too small.
        if (std::fabs(r) < m + 5e-6 * xScale) r = r < 0.0 ? -m : m;
    }
    if (m_bReduce && !m_bPlanCor && m_pSheet) {
        KxCircleConstruction reduction(KxFeedback::Silent());
        reduction.SetReduction(m_pSheet->GetDatum(0, 0), m_pSheet, GetDoubleOf(int(kZField)));
        // The length is converted at the middle of the chord, since the centre of the circle is
        // not an entry in this task.
        r = reduction.ReduceLength(KxPoint((start.x + end.x) / 2.0, (start.y + end.y) / 2.0), r, 0);
    }
    Writing([&] {
        CheckDlgButton(int(kLargeArc), large);
        ValueToCtrl(r, kChord, kLength);
    });
}

void KxNewCircleDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                    tagDRAWDESC* element)
{
    using namespace kxnewcircledialog;
    // While an import dialog is open, clicks serve the take-over and are left to KxDrawDialog.
    if (GetImportDialog()) {
        KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
        return;
    }
    if (flags == 3) return;
    const int task = GetTaskIndex();
    // Runs before m_nDragMode is copied into state, so the decisions below use the drag mode as
    // this call leaves it.
    const int dragEnded = CheckDragMode(x, y, tolerance, unsigned(flags));
    const int state = m_nDragMode;
    // This branch fills the field armed by the focus. What remains for the lower part is a task
    // with centre and radius, no armed field and no drag just ended.
    if (state || (task != C::kCircleCentreRadius && task != C::kArcCentreRadiusAngles) || dragEnded) {
        const auto follows = [&](int armed) {
            // A press in the armed state starts the drag, and calls with flags 0 continue it. The
            // tests compare the copy in state and not the member, so the step made by one of them
            // cannot make a later one match in the same call.
            if (state == armed && flags == 1) {
                m_nDragMode = armed + 1;
                return true;
            }
            return state == armed + 1 && flags == 0;
        };
        const KxPoint centre = PointOfCtrl(kCurXField, kCurYField);
        if (follows(10) || follows(20))
            Writing([&] { PointToCtrl(KxPoint(x, y), kCurXField, kCurYField); });
        else if (follows(30))
            Writing([&] { PointToCtrl(KxPoint(x, y), kPoint2X, kPoint2Y); });
        else if (follows(40))
            Writing([&] { PointToCtrl(KxPoint(x, y), kPoint3X, kPoint3Y); });
        else if (follows(50))
            PickRadius(x, y);
        else if (follows(60) && centre.Valid()) {
            const double direction = Direction(centre.x, centre.y, x, y);
            // Here the angle is the direction from the centre itself, so no start point is needed.
            if (task == C::kArcCentreRadiusAngles) Writing([&] { ValueToCtrl(direction, kAngle1, kSheetAngle); });
            const KxPoint start = PointOfCtrl(kPoint2X, kPoint2Y);
            if (task == C::kArcCentreStartAngle && start.Valid())
                Writing([&] {
                    // The opening angle is the turn from the start point to the click. With the
                    // start at 170 and the click at -170 degrees the difference is -340, which
                    // InTurn makes 20. It is written as a plain number, the way ReadEntries reads
                    // it.
                    SetDlgItemText(
                        int(kAngle1),
                        FormatDouble(InTurn(direction - Direction(centre.x, centre.y, start.x, start.y)), 4));
                });
        } else if (follows(70) && centre.Valid())
            Writing([&] { ValueToCtrl(Direction(centre.x, centre.y, x, y), kAngle2, kSheetAngle); });
        else if (follows(80))
            PickChordRadius(x, y, tolerance);
        else {
            // No field takes this call. At the end of a drag just the position is remembered,
            // without a rebuild, since the values have not changed.
            if (dragEnded) {
                m_dLastX = x;
                m_dLastY = y;
            }
            return;
        }
        m_dLastX = x;
        m_dLastY = y;
        Rebuild();
        return;
    }
    // Press and drag for the tasks with centre and radius: flags 1 sets the centre, and later
    // calls set the radius until flags 2 ends it. Moves without a press before them are ignored.
    if (flags == 1) {
        m_bButtonDown = 1;
        Writing([&] { PointToCtrl(KxPoint(x, y), kCurXField, kCurYField); });
    } else if (m_bButtonDown) {
        PickRadius(x, y);
        // The flag is cleared after PickRadius, so the position of the release still counts for
        // the radius.
        if (flags == 2) m_bButtonDown = 0;
    } else
        return;
    m_dLastX = x;
    m_dLastY = y;
    Rebuild();
}

// ---- Preview --------------------------------------------------------------------------------------------------------

void KxNewCircleDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                             const QRegion* clip)
{
    const int task = GetTaskIndex();
    // The points come from the fields and not from the element, so they are marked even while the
    // entries are not yet enough for a construction.
    const KxPoint points[3] = {PointOfCtrl(kCurXField, kCurYField), PointOfCtrl(kPoint2X, kPoint2Y),
                               PointOfCtrl(kPoint3X, kPoint3Y)};
    // Selects the points that lie on the curve for this task: the first unless it is the centre,
    // the second where the task has one, the third in the tasks with three point entries.
    const bool marked[3] = {!IsCentreTask(task), task != C::kCircleCentreRadius && task != C::kArcCentreRadiusAngles,
                            task == C::kCircle3Points || task == C::kArc3Points || task == C::kArcCentreStartEnd};
    if (IsCentreTask(task) && points[0].Valid()) DrawAnchorPoint(dc, points[0].x, points[0].y, view, colour);
    SetDcColor(dc, colour);
    for (int i = 0; i < 3; ++i)
        if (marked[i] && points[i].Valid()) {
            const QPoint at = GetDrawPoint(points[i], view) - origin;
            // The rectangle starts 2 pixels before the point and is 5 wide, so the mark is centred
            // on it at any zoom.
            dc->Ellipse(QRect(at.x() - 2, at.y() - 2, 5, 5));
        }
    // States 61 and 71 exist while an angle is being dragged. The line from the centre to the last
    // mouse position shows the direction being picked.
    if ((m_nDragMode == 61 || m_nDragMode == 71) && points[0].Valid() &&
        (task == C::kArcCentreRadiusAngles || task == C::kArcCentreStartAngle)) {
        dc->MoveTo(GetDrawPoint(points[0], view) - origin);
        dc->LineTo(GetDrawPoint(m_dLastX, m_dLastY, view) - origin);
    }
    RestoreDcColor(dc);
    // m_record is filled by the same MakeElement run that sets the working element, so its centre
    // is usable whenever there is an element.
    if (m_pWorking) {
        DrawElement(m_pWorking, dc, view, origin, colour, clip);
        DrawAnchorPoint(dc, m_record.centreX, m_record.centreY, view, colour);
    }
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
}

int KxNewCircleDialog::GetMinMaxBox(KxRect* box)
{
    // Returns 0 and leaves the box untouched without a working element; otherwise it hands out the
    // extent stored by MakeElement.
    if (!m_pWorking || !box) return 0;
    *box = m_rcMinMax;
    return 1;
}

// ---- Property take-over and commit ----------------------------------------------------------------------------------

void KxNewCircleDialog::TakeImportedValue(int key, const KxImportedProperties& source)
{
    using namespace kxnewcircledialog;
    // A source without a line type clears the name as well, so pointer and name stay in step.
    if (key == kLineTypeKey && source.m_pSrcLineType != m_pLineType) {
        m_pLineType = source.m_pSrcLineType;
        m_strLineTypeName = m_pLineType ? m_pLineType->GetName() : QString();
    }
    // A factor within 1e-6 of the present one leaves the field as typed. Otherwise the text gets
    // three decimals, and LineFactor supplies the value for the next build.
    if (key == kFactorKey && std::fabs(source.m_dSrcLineFactor - LineFactor()) > 1e-6) {
        m_strFactor = FormatDouble(source.m_dSrcLineFactor, 3);
        Writing([this] { SetDlgItemText(int(kFactorField), m_strFactor); });
    }
    // One rebuild serves both keys; it comes after the members and the field have been updated.
    if (key == kLineTypeKey || key == kFactorKey) Rebuild();
}

void KxNewCircleDialog::OnOK()
{
    m_dZ = GetDoubleOf(int(kZField));
    // The preview is dropped first, so that a refused final build does not leave an older element
    // to be handed over.
    SetWorkingElement(nullptr);
    // Builds again with messages on. On failure the dialog stays open, with the focus on the
    // refused field where the construction named one.
    if (!MakeElement(1)) return;
    if (!CheckLayerIsOn()) return;
    // Called for its side effect: it brings the current selection into the members that SaveINI
    // stores.
    GetTaskIndex();
    m_strFactor = GetTextOf(int(kFactorField));
    m_strLineTypeName = m_pLineType ? m_pLineType->GetName() : QString();
    // If the sheet does not take the element, the task goes on and no settings are written.
    if (!HandElementToSheet()) return;
    EndTask();
    // Settings are saved only after a successful commit, so the next start offers the values of
    // the last element drawn.
    SaveINI(1);
    KxDrawDialog::OnOK();
}
