// The drawing tasks on several plans: the plan list lists the plans the task can work on with the start plan ticked
// and current, refuses to untick the start plan, counts the ticked plans, keeps "only selected" for plans that all
// hold a selection, walks the ticked plans, follows the view and the clicked row, and gives one undo group id to an
// action over several plans; without a list the task works on its start plan alone. The undo group ids never
// repeat, and the vertex bisector follows straight and arc segments.

#include "selection/ui/KxDrawMultiDialog.h"

#include "KxDrawViewTestSupport.h"
#include "drawing/KxPolyVertex.h"
#include "engine/ui/KxSheetView.h"
#include "list/ui/KxListCommands.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "selection/KxMultiPlanRules.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxInvalidArgument.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QWidget>
#include <vector>

namespace kxdrawmultidialogtest
{
using M = KxDrawMultiDialog;
constexpr unsigned kListTemplate = 48971;
constexpr unsigned kBareTemplate = 48972;

void RegisterTemplates()
{
    using namespace kxw::tpl;
    kxw::ResourceRegistry::Instance().AddDialog(QStringLiteral(KXW_MODULE_NAME),
                                                kxw::Dlg(kListTemplate, u"Pläne")
                                                    .size(160, 120)
                                                    .label(M::kPlanList, u"Plans")
                                                    .at(5, 5, 150, 60)
                                                    .label(M::kPlanCount, u"")
                                                    .at(5, 68, 150, 8)
                                                    .check(M::kOnlySelected, u"&Nur selektierte Elemente einbeziehen")
                                                    .at(5, 80, 150, 10)
                                                    .defButton(IDOK, u"OK")
                                                    .at(5, 100, 50, 14));
    kxw::ResourceRegistry::Instance().AddDialog(
        QStringLiteral(KXW_MODULE_NAME),
        kxw::Dlg(kBareTemplate, u"Ohne Liste").size(120, 40).defButton(IDOK, u"OK").at(10, 20, 50, 14));
}

/// A task that lists every plan whose name does not start with "X", marks those with selected elements, and on OK
/// records the plans it walks; with `doNothing` it reports that nothing was done.
class PlanTask : public KxDrawMultiDialog
{
public:
    PlanTask(kxw::Wnd* view, KxDrawSheet* sheet, unsigned templateId, int markColumn)
        : KxDrawMultiDialog(view, sheet, templateId)
    {
        m_bMarkColumn = markColumn;
        Create(templateId, view);
    }
    int CanProcessSheet(KxDrawSheet* sheet, int* mark) override
    {
        if (sheet->GetName().startsWith(u'X')) return 0;
        *mark = sheet->GetSelectedCount(nullptr, 0, 0) > 0 ? 1 : 0;
        return 1;
    }
    void DoDataExchange(kxw::DataExchange& dx) override { kxw::DDX_Check(dx, int(kOnlySelected), m_bOnlySelected); }
    void OnOK() override
    {
        if (!UpdateData(true)) return;
        groupId = GetUndoGroupID();
        for (KxDrawSheet* s = GetNextSheet(true, true); s; s = GetNextSheet(false, false))
            walked.push_back(s);
        if (doNothing)
            ReportNothingDone();
        else
            FinishDone();
    }

    std::vector<KxDrawSheet*> walked;
    std::uint64_t groupId = 0;
    bool doNothing = false;
};

class KxDrawMultiDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        RegisterTemplates();
        a = AddSheet(QStringLiteral("A"));
        b = AddSheet(QStringLiteral("B"));
        x = AddSheet(QStringLiteral("X"));
        c = AddSheet(QStringLiteral("C"));
        // The drawing frame's sheet list gives the order of the plans.
        ASSERT_TRUE(listParent.Create(new QWidget));
        ASSERT_TRUE(sheetList.CreateView(&listParent, 1));
        doc.AddView(&sheetList);
        sheetList.OnInitialUpdate();
    }
    void TearDown() override
    {
        task.reset();
        Settle();
        for (KxDrawSheet* s : {a, b, x, c})
            if (s) s->ClearSelection();
        doc.RemoveView(&sheetList);
        KxPlanViewTest::TearDown();
    }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    PlanTask& Open(KxDrawSheet* start, unsigned templateId = kListTemplate, int markColumn = 0)
    {
        OpenView(start);
        task = std::make_unique<PlanTask>(&view, start, templateId, markColumn);
        task->SetFeedback(&feedback);
        return *task;
    }
    /// Selects the first element of the sheet (the dot that keeps it listed).
    static void SelectSomething(KxDrawSheet* sheet) { sheet->SelectElement(sheet->GetElements()); }
    KxListCtrl& List() { return *task->GetPlanList(); }
    /// Ticks or unticks a row as the user does (the list then notifies the task).
    void Tick(int row, int state) { List().SetCheck(row, state); }

    KxDrawSheet* a = nullptr;
    KxDrawSheet* b = nullptr;
    KxDrawSheet* x = nullptr;
    KxDrawSheet* c = nullptr;
    kxw::Wnd listParent;
    KxSheetView sheetList;
    KxRecordingFeedback feedback;
    kxw::RecordingBeep beep;
    std::unique_ptr<PlanTask> task;
};

TEST_F(KxDrawMultiDialogTest, ListsTheWorkablePlansWithTheStartPlanTickedAndCurrent)
{
    PlanTask& t = Open(b);
    ASSERT_NE(t.GetPlanList(), nullptr);
    ASSERT_EQ(t.GetPlanCount(), 3);
    EXPECT_EQ(t.GetPlanAt(0), a);
    EXPECT_EQ(t.GetPlanAt(1), b);
    EXPECT_EQ(t.GetPlanAt(2), c);
    EXPECT_EQ(t.GetPlanIndex(x), -1);
    EXPECT_EQ(List().GetColumnCount(), 1);
    EXPECT_EQ(List().GetCheck(0), 0);
    EXPECT_EQ(List().GetCheck(1), 1);
    EXPECT_EQ(List().GetCurSel(), 1);
    EXPECT_EQ(t.GetCheckedCount(), 1);
    EXPECT_EQ(t.GetDlgItemText(int(M::kPlanCount)), QStringLiteral("1 Pläne ausgewählt"));
    EXPECT_EQ(t.IsMultiDialog(), 1);
    EXPECT_EQ(t.GetSheet()->IsLocked(), 0);
}

TEST_F(KxDrawMultiDialogTest, TheStartPlanCannotBeUntickedAndTicksAreCounted)
{
    PlanTask& t = Open(a);
    Tick(2, 1);
    EXPECT_EQ(t.GetDlgItemText(int(M::kPlanCount)), QStringLiteral("2 Pläne ausgewählt"));
    EXPECT_TRUE(beep.Types().isEmpty());
    Tick(0, 0);
    EXPECT_EQ(List().GetCheck(0), 1);
    EXPECT_EQ(beep.Types(), QList<unsigned>{kxw::MB_ICONEXCLAMATION});
    List().SendMessage(kxm::WM_COMMAND, kxlist::CmdSelectAll, 0);
    EXPECT_EQ(t.GetCheckedCount(), 3);
    EXPECT_EQ(t.GetDlgItemText(int(M::kPlanCount)), QStringLiteral("3 Pläne ausgewählt"));
    List().SendMessage(kxm::WM_COMMAND, kxlist::CmdUnselectAll, 0);
    EXPECT_EQ(List().GetCheck(0), 1);
    EXPECT_EQ(List().GetCheck(1), 0);
    EXPECT_EQ(beep.Types().size(), 2);
    EXPECT_EQ(t.GetDlgItemText(int(M::kPlanCount)), QStringLiteral("1 Pläne ausgewählt"));
}

// A start plan the task does not list: no row is current, and ticks give no beep.
TEST_F(KxDrawMultiDialogTest, AnUnlistedStartPlanLeavesEveryRowFree)
{
    PlanTask& t = Open(x);
    EXPECT_EQ(List().GetCurSel(), -1);
    EXPECT_EQ(t.GetCheckedCount(), 0);
    Tick(1, 1);
    Tick(1, 0);
    EXPECT_TRUE(beep.Types().isEmpty());
}

TEST_F(KxDrawMultiDialogTest, OnlySelectedStaysAvailableWhileEveryTickedPlanIsMarked)
{
    SelectSomething(a);
    PlanTask& t = Open(a, kListTemplate, 1);
    EXPECT_EQ(List().GetColumnCount(), 2);
    EXPECT_EQ(List().GetItemText(0, 1), QStringLiteral("+"));
    EXPECT_EQ(List().GetItemText(1, 1), QString());
    kxw::Wnd* only = t.GetDlgItem(int(M::kOnlySelected));
    ASSERT_NE(only, nullptr);
    EXPECT_TRUE(only->IsWindowEnabled());
    t.CheckDlgButton(int(M::kOnlySelected), 1);

    Tick(1, 1);
    EXPECT_FALSE(only->IsWindowEnabled());
    EXPECT_EQ(t.IsDlgButtonChecked(int(M::kOnlySelected)), 0);
    EXPECT_EQ(t.GetOnlySelected(), 0);
    EXPECT_EQ(beep.Types(), QList<unsigned>{kxw::MB_ICONEXCLAMATION});

    Tick(1, 0);
    EXPECT_TRUE(only->IsWindowEnabled());
    EXPECT_EQ(t.IsDlgButtonChecked(int(M::kOnlySelected)), 0);
    EXPECT_EQ(beep.Types().size(), 1);
}

TEST_F(KxDrawMultiDialogTest, OkWalksTheTickedPlansUnderOneGroupIdAndEnds)
{
    kxw::ManualClock clock(1'000'000, QDateTime::fromSecsSinceEpoch(1'800'000'000));
    PlanTask& t = Open(b);
    Tick(2, 1);
    t.OnOK();
    EXPECT_EQ(t.walked, (std::vector<KxDrawSheet*>{b, c}));
    EXPECT_GE(t.groupId, std::uint64_t(1'800'000'000));
    EXPECT_EQ(t.GetSheet(), c);
    EXPECT_EQ(t.GetNextSheet(false, false), nullptr);
    EXPECT_EQ(t.GetSheet(), c);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(view.m_pSheet, b);
}

TEST_F(KxDrawMultiDialogTest, OneTickedPlanHasGroupIdZeroAndNothingDoneKeepsTheTask)
{
    PlanTask& t = Open(a);
    t.doNothing = true;
    t.OnOK();
    EXPECT_EQ(t.groupId, 0u);
    EXPECT_EQ(t.walked, std::vector<KxDrawSheet*>{a});
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("DrawMult"));
    EXPECT_EQ(feedback.Questions()[0].question.textId, 1004u);
    EXPECT_TRUE(t.IsWindow());
}

TEST_F(KxDrawMultiDialogTest, TheTaskFollowsTheViewAndTheClickedRow)
{
    PlanTask& t = Open(a);
    // What the view does with its running task when it shows another sheet.
    t.ChangeSheet(c);
    EXPECT_EQ(t.GetSheet(), c);
    EXPECT_EQ(List().GetCurSel(), 2);
    EXPECT_EQ(view.m_pSheet, c);
    t.ChangeSheet(x);
    EXPECT_EQ(t.GetSheet(), c);
    EXPECT_EQ(List().GetCurSel(), 2);

    List().SetCurSel(1);
    t.OnPlanSelChanged(kxw::ListClick{1, 0, kxw::ListClick::Left}.encode(), List().GetSafeHwnd().toLParam());
    EXPECT_EQ(t.GetSheet(), b);
    EXPECT_EQ(view.m_pSheet, b);
    EXPECT_EQ(doc.GetSheetIndex(), doc.GetSheetIndex(b));
}

TEST_F(KxDrawMultiDialogTest, WithoutAListTheTaskWorksOnItsStartPlanAlone)
{
    PlanTask& t = Open(b, kBareTemplate);
    EXPECT_EQ(t.GetPlanList(), nullptr);
    EXPECT_EQ(t.GetPlanCount(), 1);
    EXPECT_EQ(t.GetCheckedCount(), 1);
    EXPECT_EQ(t.GetUndoGroupID(), 0u);
    EXPECT_EQ(t.GetPlanIndex(b), -1);
    t.OnOK();
    EXPECT_EQ(t.walked, std::vector<KxDrawSheet*>{b});
}

TEST(KxMultiPlanRulesTest, GroupIdsAreTheTimeForSeveralPlansAndNeverRepeat)
{
    kxw::ManualClock clock(1'000'000, QDateTime::fromSecsSinceEpoch(1'900'000'000));
    EXPECT_EQ(KxMultiPlanRules::GetUndoGroupID(1), 0u);
    EXPECT_EQ(KxMultiPlanRules::GetUndoGroupID(0), 0u);
    const std::uint64_t first = KxMultiPlanRules::GetUndoGroupID(2);
    const std::uint64_t second = KxMultiPlanRules::GetUndoGroupID(3);
    EXPECT_GE(first, 1'900'000'000u);
    EXPECT_EQ(second, first + 1);
    clock.SetWallTime(QDateTime::fromSecsSinceEpoch(2'000'000'000));
    EXPECT_EQ(KxMultiPlanRules::GetUndoGroupID(2), 2'000'000'000u);
    EXPECT_EQ(KxMultiPlanRules::LastUndoGroupID(), 2'000'000'000u);
}

std::vector<tagPOLYVERTEX> Vertices(std::initializer_list<std::array<double, 3>> points)
{
    std::vector<tagPOLYVERTEX> list;
    for (const auto& [px, py, bulge] : points) {
        tagPOLYVERTEX v;
        v.x = px;
        v.y = py;
        v.bulge = bulge;
        list.push_back(v);
    }
    return list;
}

// Expected directions by hand: a straight segment's normal is its direction + 90; a half circle (bulge +-1) from
// (0,0) to (10,0) has its centre at (5,0), seen from (10,0) at 180 (plus 180 when clockwise); the second normal is
// moved by whole turns to within half a turn of the first before the two are averaged. The system's degrees per
// radian (57.2957795) leave about 1e-8 degrees.
TEST(KxMultiPlanRulesTest, VertexBisectorFollowsStraightAndArcSegments)
{
    struct Case
    {
        std::vector<tagPOLYVERTEX> vertices;
        double expected;
    };
    const Case cases[] = {
        {Vertices({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}), 135.0},
        {Vertices({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}), 90.0},
        {Vertices({{0, 0, 1}, {10, 0, 0}, {10, 10, 0}}), 180.0},
        {Vertices({{0, 0, -1}, {10, 0, 0}, {20, 0, 0}}), 405.0},
        {Vertices({{0, 0, 0}, {10, 0, 1}, {20, 0, 0}}), 45.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(KxDrawMultiDialog::GetVertexBisectorAngle(1, c.vertices), c.expected, 1e-6);
    const auto line = Vertices({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    EXPECT_THROW(KxMultiPlanRules::GetVertexBisectorAngle(0, line), kx::InvalidArgument);
    EXPECT_THROW(KxMultiPlanRules::GetVertexBisectorAngle(2, line), kx::InvalidArgument);
}
} // namespace kxdrawmultidialogtest
