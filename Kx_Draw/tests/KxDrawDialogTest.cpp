// Drawing task dialogs on the plan view, driven with synthetic Qt input: the exact coordinate-catch sequences of a
// click, a drag, an object choice and wheel steps; the end message 1045 after which the view forgets the task and
// deletes it once, later; the sheet lock given back as found; the coordinate-mode flag saved once and restored;
// values and points in edit fields and the switch of the coordinate mode; redraw requests; plan to device points; the
// drag mode of press-drag-release placing; heights along a polyline, duplicated vertices included.

#include "engine/ui/KxDrawDialog.h"

#include "KxDrawCoreInputTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "data/KxDrawData.h"
#include "drawing/KxPolyVertex.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <array>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kxdrawdialogtest
{
using kxcoreinputtest::Click;
using kxviewtest::KxPlanViewTest;

constexpr unsigned kDialogTemplate = 4891;
constexpr unsigned kTaskCommand = 33150;
constexpr int kValueField = 11900;

/// A drawing task dialog that records every coordinate catch and counts its deletions.
class KxRecordingDrawDialog : public KxDrawDialog
{
public:
    KxRecordingDrawDialog(kxw::Wnd* parent, KxDrawSheet* sheet, std::vector<Click>* log, int* deletions,
                          unsigned wanted = 0)
        : KxDrawDialog(kDialogTemplate, parent), m_log(log), m_deletions(deletions)
    {
        SetSheet(sheet);
        m_nWanted = wanted;
    }
    ~KxRecordingDrawDialog() override { ++*m_deletions; }
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override
    {
        m_log->push_back(Click{x, y, tolerance, flags, name ? *name : QString(), z, element});
    }
    int PlanCor() const { return m_bPlanCor; }
    using KxDrawDialog::CheckDragMode;
    using KxDrawDialog::HasFocus;
    using KxDrawDialog::SetCheckOf;
    void SetPlanCor(int on) { m_bPlanCor = on; }
    void SetDragMode(int mode) { m_nDragMode = mode; }
    int DragMode() const { return m_nDragMode; }
    KxPoint Current() const { return KxPoint(m_dCurX, m_dCurY); }

private:
    std::vector<Click>* m_log;
    int* m_deletions;
};

/// Hands out the recording dialog as the dynamic-scale task the wheel starts.
class KxDialogStarter : public kxcoreinputtest::KxRecordingStarter
{
public:
    std::unique_ptr<KxDrawDialogLink> StartDynScaleSel(kxw::Wnd* window, KxDrawSheet* sheet, int,
                                                       unsigned taskId) override
    {
        ++dynScaleStarts;
        auto dialog = std::make_unique<KxRecordingDrawDialog>(window, sheet, &clicks, &deletions);
        dialog->SetTaskID(taskId);
        return dialog;
    }
    int deletions = 0;
};

class KxDrawDialogTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        kxw::ResourceRegistry::Instance().AddDialog(
            QStringLiteral(KXW_MODULE_NAME),
            kxw::Dlg(kDialogTemplate, u"Zeichenaufgabe")
                .size(120, 60)
                .defButton(IDOK, u"OK")
                .at(10, 40, 50, 14)
                .button(IDCANCEL, u"Abbrechen")
                .at(65, 40, 50, 14)
                .edit(kValueField)
                .at(10, 10, 50, 12)
                .edit(kValueField + 1)
                .at(65, 10, 50, 12)
                .check(int(KxDrawDialog::kPlanCorCheck), u"Plan-&Koordinaten (X, Y in cm)")
                .at(10, 25, 100, 10));
        sheet = AddSheet(QStringLiteral("A"));
        sheet->GetData()->SetSnapMode(0);
        OpenView(sheet);
    }

    /// Starts the recording dialog as the view's running task.
    KxRecordingDrawDialog* StartTask(unsigned wanted = 0)
    {
        auto dialog = std::make_unique<KxRecordingDrawDialog>(&view, sheet, &clicks, &deletions, wanted);
        KxRecordingDrawDialog* raw = dialog.get();
        raw->SetTaskID(kTaskCommand);
        view.m_pTaskDialog = std::move(dialog);
        return raw;
    }

    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), QPointF(view.GetWidget()->mapToGlobal(at)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(view.GetWidget(), &event);
    }
    void Down(QPoint at) { Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton); }
    void Up(QPoint at) { Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton); }
    void Move(QPoint at, Qt::MouseButtons buttons = Qt::NoButton) { Mouse(QEvent::MouseMove, at, buttons); }
    void CtrlWheel(QPoint at, int delta)
    {
        cursor.SetPos(view.GetWidget()->mapToGlobal(at));
        QWheelEvent event(QPointF(at), QPointF(view.GetWidget()->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.GetWidget(), &event);
    }

    /// The catch expected at the client point: its plan point, the flags and the blank name of no snap.
    struct Expected
    {
        QPoint at;
        int flags;
    };
    void ExpectSequence(const std::vector<Expected>& expected) const
    {
        ASSERT_EQ(clicks.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            double x = 0.0;
            double y = 0.0;
            view.ClientToPlan(expected[i].at, &x, &y, 1);
            EXPECT_EQ(clicks[i].flags, expected[i].flags) << i;
            EXPECT_NEAR(clicks[i].x, x, 1e-9) << i;
            EXPECT_NEAR(clicks[i].y, y, 1e-9) << i;
            EXPECT_GT(clicks[i].tolerance, 0.0) << i;
            EXPECT_EQ(clicks[i].element, nullptr) << i;
            // Moves carry no name; presses and releases the blank field of "no snapped point".
            EXPECT_EQ(clicks[i].name, expected[i].flags == 0 ? QString() : QString(16, u' ')) << i;
        }
    }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    KxDrawSheet* sheet = nullptr;
    std::vector<Click> clicks;
    int deletions = 0;
};

// A click over the plan: the move that brings the mouse there, then down and up at the same plan point with the
// same pick tolerance.
TEST_F(KxDrawDialogTest, ClickArrivesAsMoveDownAndUp)
{
    StartTask();
    const QPoint at = ClientOf(30.0, 20.0);
    Move(at);
    Down(at);
    Up(at);
    ASSERT_NO_FATAL_FAILURE(ExpectSequence({{at, 0}, {at, 1}, {at, 2}}));
    EXPECT_EQ(clicks[1].tolerance, clicks[2].tolerance);
}

// A drag: down at the start, moves with the button held, up where the mouse was let go.
TEST_F(KxDrawDialogTest, DragArrivesAsDownMovesAndUpAtTheEnd)
{
    StartTask();
    const QPoint start = ClientOf(20.0, 20.0);
    const QPoint middle = ClientOf(30.0, 25.0);
    const QPoint end = ClientOf(40.0, 30.0);
    Down(start);
    Move(middle, Qt::LeftButton);
    Move(end, Qt::LeftButton);
    Up(end);
    ASSERT_NO_FATAL_FAILURE(ExpectSequence({{start, 1}, {middle, 0}, {end, 0}, {end, 2}}));
}

// With object choice on a press opens the pick list with the kinds the task wants; the element chosen there
// arrives as a down immediately followed by an up with the same arguments.
TEST_F(KxDrawDialogTest, ObjectChoiceHandsTheChosenElementAsDownAndUp)
{
    kxcoreinputtest::KxRecordingStarter starter;
    sheet->GetData()->SetObjectChoice(1);
    tagDRAWDESC* line = kxviewtest::RedLine(sheet, {{30.0, 10.0}, {30.0, 40.0}});
    StartTask(0x12);
    Down(ClientOf(30.0, 20.0));
    ASSERT_EQ(starter.listStarts.size(), 1u);
    EXPECT_EQ(starter.listStarts[0].name, QString::number(0x12)); // the wanted kinds
    EXPECT_TRUE(clicks.empty());

    starter.pickList.clickX = 30.0;
    starter.pickList.clickY = 20.5;
    starter.pickList.clickZ = 2.25;
    starter.pickList.radius = 0.6;
    starter.pickList.picked = line;
    view.SendMessage(KxDrawCore::kElementsPickedMessage, 0, 0);
    ASSERT_EQ(clicks.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(clicks[i].flags, i + 1);
        EXPECT_EQ(clicks[i].x, 30.0);
        EXPECT_EQ(clicks[i].y, 20.5);
        EXPECT_EQ(clicks[i].z, 2.25);
        EXPECT_EQ(clicks[i].tolerance, 0.6);
        EXPECT_EQ(clicks[i].element, line);
    }
}

// Ctrl with the wheel over a selection starts the dynamic-scale dialog; each further notch arrives as a down with
// the wheel delta in place of the tolerance; letting Ctrl go sends the up and ends the task.
TEST_F(KxDrawDialogTest, WheelNotchesArriveAsDownsWithTheDeltaAndCtrlReleaseEnds)
{
    KxDialogStarter starter;
    sheet->SelectElement(kxviewtest::RedLine(sheet, {{40.0, 20.0}, {60.0, 20.0}}));
    const QPoint at = ClientOf(50.0, 20.0);
    CtrlWheel(at, 120);
    ASSERT_EQ(starter.dynScaleStarts, 1);
    EXPECT_EQ(view.IsTaskRunning(KxDrawCore::kDynScaleTaskId), 1);
    CtrlWheel(at, -120);
    CtrlWheel(at, 240);
    ASSERT_EQ(starter.clicks.size(), 2u);
    EXPECT_EQ(starter.clicks[0].tolerance, -120.0);
    EXPECT_EQ(starter.clicks[1].tolerance, 240.0);
    EXPECT_EQ(starter.clicks[0].flags, 1);
    EXPECT_EQ(starter.clicks[1].flags, 1);

    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QApplication::sendEvent(view.GetWidget(), &release);
    ASSERT_EQ(starter.clicks.size(), 3u);
    EXPECT_EQ(starter.clicks[2].flags, 2);
    EXPECT_EQ(view.IsTaskRunning(), 0);
    EXPECT_EQ(starter.deletions, 1);
}

// OK and Cancel send one message 1045: the view forgets the task at once and deletes it once the message has
// returned, never while the dialog's own handler runs.
TEST_F(KxDrawDialogTest, EndMessageMakesTheViewForgetAndLaterDeleteTheTask)
{
    for (const int button : {IDOK, IDCANCEL}) {
        deletions = 0;
        KxRecordingDrawDialog* dialog = StartTask();
        ASSERT_TRUE(dialog->Create(kDialogTemplate, &view));
        EXPECT_EQ(view.IsTaskRunning(kTaskCommand), 1);
        if (button == IDOK)
            dialog->OnOK();
        else
            dialog->OnCancel();
        EXPECT_EQ(view.IsTaskRunning(), 0) << button;
        EXPECT_EQ(deletions, 0) << button;
        Settle();
        EXPECT_EQ(deletions, 1) << button;
    }
}

// The task locks the sheet while it runs and gives the lock back as it found it: a task started while the sheet is
// already locked leaves it locked.
TEST_F(KxDrawDialogTest, SheetLockIsGivenBackAsFound)
{
    for (const int before : {0, 1}) {
        sheet->LockEdit(before);
        deletions = 0;
        KxRecordingDrawDialog* dialog = StartTask();
        ASSERT_TRUE(dialog->Create(kDialogTemplate, &view));
        EXPECT_EQ(sheet->IsLocked(), 1) << before;
        dialog->OnCancel();
        Settle();
        ASSERT_EQ(deletions, 1) << before;
        EXPECT_EQ(sheet->IsLocked(), before);
    }
    sheet->LockEdit(0);
}

// The drawing data's plan-coordinates flag is taken when the sheet is bound, saved once and restored when the
// dialog goes, whatever the task switched meanwhile.
TEST_F(KxDrawDialogTest, PlanCoordinateFlagIsSavedOnceAndRestored)
{
    KxDrawData* data = sheet->GetData();
    data->SetPlanCoor(1);
    {
        KxRecordingDrawDialog dialog(&view, sheet, &clicks, &deletions);
        EXPECT_EQ(dialog.PlanCor(), 1);
        data->SetPlanCoor(0);
        dialog.SaveSettings();
        dialog.SetSheet(sheet);
        EXPECT_EQ(dialog.PlanCor(), 0);
    }
    EXPECT_EQ(data->GetPlanCoor(), 1);
}
// Press-drag-release placing, from a press at (10, 10) with the tolerance 0.5: a press while armed keeps the start,
// a second press ends the mode, a release ends it only farther than the tolerance in x or in y; the end moves the
// focus to OK.
TEST_F(KxDrawDialogTest, DragModeEndsOnASecondPressOrAReleaseAwayFromTheStart)
{
    struct Case
    {
        int mode;
        double x, y;
        int flags;
        int result;
        int modeAfter;
    };
    const Case cases[] = {
        {5, 30.0, 30.0, 1, 0, 5},  {20, 30.0, 30.0, 2, 0, 20}, {21, 12.0, 12.0, 1, 1, 0},  {21, 10.4, 9.6, 2, 0, 21},
        {21, 10.6, 10.0, 2, 1, 0}, {21, 10.0, 9.4, 2, 1, 0},   {21, 10.0, 10.0, 0, 0, 21},
    };
    for (const Case& c : cases) {
        KxRecordingDrawDialog dialog(&view, sheet, &clicks, &deletions);
        ASSERT_TRUE(dialog.Create(kDialogTemplate, &view));
        dialog.SetDragMode(20);
        ASSERT_EQ(dialog.CheckDragMode(10.0, 10.0, 0.5, 1), 0);
        EXPECT_EQ(dialog.DragMode(), 20);
        dialog.SetDragMode(c.mode);
        EXPECT_EQ(dialog.CheckDragMode(c.x, c.y, 0.5, c.flags), c.result) << c.mode << " " << c.x << " " << c.y;
        EXPECT_EQ(dialog.DragMode(), c.modeAfter) << c.mode << " " << c.x << " " << c.y;
        EXPECT_EQ(dialog.HasFocus(IDOK), c.result) << c.mode << " " << c.x << " " << c.y;
    }
}

// Values in edit fields on the site plan at 1 : 500 (1 cm of plan = 5 m): lengths converted with their sign kept
// only below -1e-12, angles brought into 0..360 with a near full turn shown as 0, and the decimals of each kind.
TEST_F(KxDrawDialogTest, ValueTextsOfLengthsAndAnglesInPlanAndWorldMode)
{
    struct Case
    {
        int planCor;
        double value;
        int kind;
        const char* text;
    };
    const Case cases[] = {
        {1, 359.99996, KxDrawDialog::kAngle, "0.0000"},      {1, -0.00001, KxDrawDialog::kAngle, "0.0000"},
        {1, -90.0, KxDrawDialog::kAngle, "270.0000"},        {0, 725.5, KxDrawDialog::kAngle, "5.5000"},
        {1, 1.5, KxDrawDialog::kLength, "1.5000"},           {0, 1.5, KxDrawDialog::kLength, "7.500"},
        {1, 0.25, KxDrawDialog::kFineLength, "0.250000000"}, {0, 0.25, KxDrawDialog::kFineLength, "1.25000000"},
        {0, -1e-13, KxDrawDialog::kLength, "0.000"},         {0, -1e-11, KxDrawDialog::kLength, "-0.000"},
        {0, -2.0, KxDrawDialog::kLength, "-10.000"},
    };
    KxRecordingDrawDialog dialog(&view, sheet, &clicks, &deletions);
    for (const Case& c : cases) {
        dialog.SetPlanCor(c.planCor);
        EXPECT_EQ(dialog.ValueText(c.value, c.kind), QString::fromLatin1(c.text)) << c.planCor << " " << c.value;
    }
}

// A length written into a field and read back is the plan length again in both modes; a missing field is skipped.
TEST_F(KxDrawDialogTest, ValueInAFieldReadsBackAsThePlanValue)
{
    KxRecordingDrawDialog dialog(&view, sheet, &clicks, &deletions);
    ASSERT_TRUE(dialog.Create(kDialogTemplate, &view));
    for (const int planCor : {1, 0}) {
        dialog.SetPlanCor(planCor);
        dialog.ValueToCtrl(-3.25, kValueField, KxDrawDialog::kLength);
        EXPECT_EQ(dialog.GetDlgItemText(kValueField), planCor ? QStringLiteral("-3.2500") : QStringLiteral("-16.250"));
        EXPECT_NEAR(dialog.ValueOfCtrl(kValueField, KxDrawDialog::kLength), -3.25, 1e-9) << planCor;
    }
    dialog.ValueToCtrl(1.0, 4711, KxDrawDialog::kLength);
    EXPECT_EQ(dialog.GetDlgItem(4711), nullptr);
}

// The point fields on the site plan at 1 : 500 (world = 5 m per plan cm from the origin): the start point written
// in plan or world units, read back to plan units, an empty field giving an unset point.
TEST_F(KxDrawDialogTest, PointFieldsShowAndReadThePlanPoint)
{
    KxRecordingDrawDialog dialog(&view, sheet, &clicks, &deletions);
    ASSERT_TRUE(dialog.Create(kDialogTemplate, &view));
    const unsigned xField = KxDrawDialog::kCurXField;
    const unsigned yField = KxDrawDialog::kCurYField;
    struct Case
    {
        int planCor;
        const char* x;
        const char* y;
        const char* pointX;
    };
    const Case cases[] = {{1, "12.50000", "4.25000", "12.50000"}, {0, "62.5000", "21.2500", "62.500"}};
    for (const Case& c : cases) {
        dialog.SetPlanCor(c.planCor);
        dialog.SetStartPoint(12.5, 4.25);
        EXPECT_EQ(dialog.GetDlgItemText(int(xField)), QString::fromLatin1(c.x));
        EXPECT_EQ(dialog.GetDlgItemText(int(yField)), QString::fromLatin1(c.y));
        dialog.SetDlgItemText(int(xField), dialog.GetDlgItemText(int(yField)));
        dialog.GetCoordinates();
        EXPECT_NEAR(dialog.Current().x, 4.25, 1e-9) << c.planCor;
        EXPECT_NEAR(dialog.Current().y, 4.25, 1e-9) << c.planCor;

        dialog.PointToCtrl(KxPoint(12.5, 4.25), xField, yField);
        EXPECT_EQ(dialog.GetDlgItemText(int(xField)), QString::fromLatin1(c.pointX));
        const KxPoint read = dialog.PointOfCtrl(xField, yField);
        EXPECT_NEAR(read.x, 12.5, 1e-9) << c.planCor;
        EXPECT_NEAR(read.y, 4.25, 1e-9) << c.planCor;
    }
    dialog.PointToCtrl(KxPoint(), xField, yField);
    EXPECT_EQ(dialog.GetDlgItemText(int(xField)), QStringLiteral("62.500"));
    dialog.SetDlgItemText(int(yField), QString());
    const KxPoint unset = dialog.PointOfCtrl(xField, yField);
    EXPECT_EQ(IsValidDouble(unset.x), 0);
    EXPECT_EQ(IsValidDouble(unset.y), 0);
}

// Switching the plan-coordinates check box reads the fields in the old mode and shows the point in the new one;
// the drawing data's flag follows.
TEST_F(KxDrawDialogTest, CoordinateModeSwitchKeepsTheTypedPoint)
{
    KxRecordingDrawDialog dialog(&view, sheet, &clicks, &deletions);
    ASSERT_TRUE(dialog.Create(kDialogTemplate, &view));
    const int xField = int(KxDrawDialog::kCurXField);
    const int check = int(KxDrawDialog::kPlanCorCheck);
    dialog.SetPlanCor(0);
    dialog.SetStartPoint(0.0, 0.0);
    dialog.SetDlgItemText(xField, QStringLiteral("50"));
    dialog.SetCheckOf(check, 1);
    dialog.OnCorTypeChanged();
    EXPECT_EQ(dialog.GetDlgItemText(xField), QStringLiteral("10.00000"));
    EXPECT_EQ(sheet->GetData()->GetPlanCoor(), 1);
    dialog.SetCheckOf(check, 0);
    dialog.OnCorTypeChanged();
    EXPECT_EQ(dialog.GetDlgItemText(xField), QStringLiteral("50.0000"));
    EXPECT_EQ(sheet->GetData()->GetPlanCoor(), 0);
}

/// A host window that records the redraw requests (mode, rectangle) of its task.
class KxRedrawSink : public kxw::Wnd
{
public:
    std::intptr_t OnTaskDraw(int mode, const KxRect* rect)
    {
        requests.push_back({mode, rect});
        return 0;
    }
    std::vector<std::pair<int, const KxRect*>> requests;
    KXW_DECLARE_MAP();
};

KXW_MAP(KxRedrawSink, kxw::Wnd).on(kxm::TaskDraw, &KxRedrawSink::OnTaskDraw);

// NotifyChanged reaches the host before it returns, with the mode and the rectangle; InitDraw only once the queue
// runs, without a rectangle. On the plan view a preview-only request keeps the picture for an overlay paint.
TEST_F(KxDrawDialogTest, RedrawRequestsReachTheHost)
{
    KxRedrawSink sink;
    sink.Create(new QWidget);
    KxRecordingDrawDialog dialog(&sink, sheet, &clicks, &deletions);
    KxRect box(1.0, 2.0, 3.0, 4.0);
    dialog.NotifyChanged(1, &box);
    ASSERT_EQ(sink.requests.size(), 1u);
    EXPECT_EQ(sink.requests[0], std::make_pair(1, static_cast<const KxRect*>(&box)));
    dialog.InitDraw(0);
    EXPECT_EQ(sink.requests.size(), 1u);
    Settle();
    ASSERT_EQ(sink.requests.size(), 2u);
    EXPECT_EQ(sink.requests[1], std::make_pair(0, static_cast<const KxRect*>(nullptr)));

    KxRecordingDrawDialog* task = StartTask();
    view.m_bEraseBkgnd = 1;
    task->NotifyChanged(0, nullptr);
    EXPECT_EQ(view.m_bEraseBkgnd, 0);
}

// Plan to device: (x0, y0) at the device origin, y turned downwards, rotation counter-clockwise, truncation toward
// zero after adding 0.5; far-away and unset points end at the 2^30 limit instead of overflowing.
TEST(KxDrawDialogDrawPoint, TransformRoundsAndClampsFarPoints)
{
    const double plain[5] = {0.0, 0.0, 40.0, 40.0, 0.0};
    const double turned[5] = {10.0, 50.0, 10.0, 10.0, 90.0};
    struct Case
    {
        const double* view;
        double x, y;
        QPoint device;
    };
    const Case cases[] = {
        {plain, 1.0, -1.0, {40, 40}},
        {plain, 0.25, 0.5, {10, -19}},
        {turned, 12.0, 45.0, {50, -19}},
        {plain, 1e100, 0.0, {1073741824, 0}},
        {plain, -1e100, 1e100, {-1073741824, -1073741824}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxDrawDialog::GetDrawPoint(c.x, c.y, c.view), c.device) << c.x << " " << c.y;
    EXPECT_EQ(KxDrawDialog::GetDrawPoint(KxPoint(1.0, -1.0), plain), QPoint(40, 40));
}

namespace
{
std::vector<tagPOLYVERTEX> Line(std::initializer_list<std::array<double, 3>> points)
{
    std::vector<tagPOLYVERTEX> list;
    for (const auto& p : points)
        list.push_back(tagPOLYVERTEX{p[0], p[1], p[2]});
    return list;
}
} // namespace

// Heights along a polyline of stations 0, 10 and 30 (heights 10, 20, 0), and along one whose first and last
// vertices are doubled (stations 0, 0, 10, 10; heights 10, 30, 20, 50): a doubled vertex never gives NaN, the
// interpolation and the extrapolation use the neighbouring segment that has a length.
TEST(KxDrawDialogHeights, IndexElevationAndExtrapolation)
{
    const std::vector<tagPOLYVERTEX> plain = Line({{0.0, 0.0, 10.0}, {10.0, 0.0, 20.0}, {30.0, 0.0, 0.0}});
    const std::vector<tagPOLYVERTEX> doubled =
        Line({{0.0, 0.0, 10.0}, {0.0, 0.0, 30.0}, {6.0, 8.0, 20.0}, {6.0, 8.0, 50.0}});
    struct Case
    {
        const std::vector<tagPOLYVERTEX>* list;
        double station;
        std::int64_t index;
        double elevation;
        double extrapolated;
    };
    const Case cases[] = {
        {&plain, 0.0, 0, 10.0, 10.0},      {&plain, 5.0, 0, 15.0, 25.0},   {&plain, 10.0, 0, 20.0, 20.0},
        {&plain, 20.0, 1, 10.0, 10.0},     {&plain, 30.0, 1, 0.0, 0.0},    {&plain, 30.00005, 1, -0.00005, -0.00005},
        {&plain, 30.001, -1, 0.0, -0.001}, {&plain, 40.0, -1, 0.0, -10.0}, {&plain, -5.0, -1, 0.0, 5.0},
        {&doubled, 0.0, 0, 10.0, 10.0},    {&doubled, 5.0, 1, 25.0, 40.0}, {&doubled, 15.0, -1, 0.0, 60.0},
        {&doubled, -5.0, -1, 0.0, 5.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KxDrawDialog::GetVertexIndex(c.station, *c.list), c.index) << c.station;
        EXPECT_NEAR(KxDrawDialog::GetElevation(c.station, *c.list), c.elevation, 1e-9) << c.station;
        const double extrapolated = KxDrawDialog::GetExtElevation(c.station, *c.list);
        EXPECT_FALSE(std::isnan(extrapolated)) << c.station;
        EXPECT_NEAR(extrapolated, c.extrapolated, 1e-9) << c.station;
    }
    // A single vertex has its own height outside; an empty line none. A vertex number outside is refused.
    EXPECT_EQ(KxDrawDialog::GetExtElevation(4.0, Line({{1.0, 2.0, 7.5}})), 7.5);
    EXPECT_EQ(KxDrawDialog::GetExtElevation(4.0, {}), 0.0);
    double z = 0.0;
    const KxPoint second = KxDrawDialog::GetVertexCoords(plain, 1, &z);
    EXPECT_EQ(second.x, 10.0);
    EXPECT_EQ(z, 20.0);
    EXPECT_THROW(KxDrawDialog::GetVertexCoords(plain, 3), std::out_of_range);
    EXPECT_THROW(KxDrawDialog::GetVertexCoords(plain, -1), std::out_of_range);
}
} // namespace kxdrawdialogtest
