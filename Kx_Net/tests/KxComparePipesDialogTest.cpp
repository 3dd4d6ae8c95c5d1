// The pipe comparison wizard offscreen over three epoch projects with points and pipes: the pages walked to
// "Execute", which draws the ordered diagrams (the section sheets between the vector and the line sheets) and writes
// the lists of every point for each bit of the mask; the refusals of the pages by their messages (fewer than two
// projects, dates one second apart, no common dimension, neither a common point nor a pipe, items without diagrams);
// the Vectors page's types and order; the Sections page's corridors along two alignments, its offsets, options and
// section order; every way out of the wizard giving each project back the lock it had; and the network part's task
// function opening the wizard.

#include "KxNetRegisterResources.h"
#include "KxNetSheetRecorder.h"
#include "KxPipeCompFixture.h"
#include "KxPipeCorridorAxes.h"
#include "api/KxTaskCall.h"
#include "deformation/ui/KxEpochProjectList.h"
#include "facade/KxNetFacade.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "pipecomp/KxPipeComparison.h"
#include "pipecomp/ui/KxComparePipesDialog.h"
#include "pipecomp/ui/KxComparePipesPage1.h"
#include "pipecomp/ui/KxComparePipesPage3.h"
#include "pipecomp/ui/KxComparePipesPage4.h"
#include "pipecomp/ui/KxComparePipesPage5.h"
#include "pipecomp/ui/KxComparePipesPage6.h"
#include "pipecomp/ui/KxComparePipesPage7.h"
#include "pipecomp/ui/KxComparePipesPage8.h"
#include "pipecomp/ui/KxComparePipesPage8Opt.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "tests/KxRecordingReports.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriver.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

// The tests drive the real wizard over three in-memory epochs, with recorders standing in for the
// message boxes, the list output and the drawing sheets. Start() builds the wizard, Next() presses
// the button of the current page, and the answer is read from the page index, the asked message
// ids, the stored orders or the recorders' logs. A refused page keeps its index, so a page number
// alone tells acceptance from refusal. Tests with a table of cases call SetUp() and TearDown()
// again in their loop, which works because SetUp() first clears what the case before left.
void KxNetInstallTaskDialogs();

namespace kxcomparepipesdialogtest
{
using kxpipecompfixture::DayCount;
using kxpipecompfixture::EpochProject;

// The wizard is handed raw addresses of the host, the epochs, the feedback and the reports, so
// these members are declared before it: C++ destroys members in reverse order, and the wizard goes
// first even if TearDown() did not run.
class KxComparePipesDialogTest : public ::testing::Test
{
public:
    // GoogleTest calls this once before a test body and the table tests call it again per case, so
    // it must work on a used fixture as well as on a new one. It leaves the feedback and the
    // report log as they were; a case that needs them empty clears them itself.
    void SetUp() override
    {
        KxNetRegisterResources();
        // The table tests set up once per case: the window of the case before goes first.
        wizard.reset();
        // GetWidget() is null on the first call and set on a repeated one. The wizard lives in
        // this window, hence its reset just before.
        if (host.GetWidget()) host.DestroyWindow();
        host.Create(new QWidget);
        // The assignment deletes the projects of the case before. The wizard that pointed to them
        // is already gone, and anything added to a project or locked in it ends here, so cases do
        // not influence one another.
        epochs = kxpipecompfixture::Survey();
        // One entry per epoch, indexed by the loop below: a survey of more than three epochs needs
        // more entries. The dates lie half a year apart and rise with the index; the 12 puts the
        // second epoch at noon.
        const double times[] = {DayCount(2020, 1, 1, 0), DayCount(2020, 7, 1, 12), DayCount(2021, 1, 1, 0)};
        for (std::size_t e = 0; e < epochs.size(); ++e)
            epochs[e]->base.SetTime(times[e]);
    }
    void TearDown() override
    {
        wizard.reset();
        // Events still queued run now, while the host and the epochs exist.
        QCoreApplication::processEvents();
    }
    /// The wizard over the open projects, the second epoch current.
    void Start()
    {
        wizard.reset(KxComparePipesDialog::Create(&host, nullptr, Open(), &feedback, &reports));
        ASSERT_NE(wizard, nullptr);
    }
    /// The same onto the sheets, a fresh feedback stopping at the progress call (0 never) and an empty list log.
    void StartDrawing(kxnettest::SheetRecorder& sheets, int stopAt)
    {
        // The order matters: assigning a new feedback discards the questions of earlier runs and
        // also a stop position, so the stop is set after it. The log is emptied because the
        // callers also check that a list was not loaded, and an entry from an earlier whole run
        // would spoil that check.
        feedback = KxRecordingFeedback();
        feedback.StopAtProgress(stopAt);
        reports.log.clear();
        wizard.reset(KxComparePipesDialog::Create(&host, nullptr, Open(), &feedback, &reports, &sheets));
        ASSERT_NE(wizard, nullptr);
    }
    // The order differs from that of epochs: index 1 comes first and is the current project. Row 0
    // of the Projects page therefore belongs to epochs[1], while Locks() reports by the index in
    // epochs.
    std::vector<KxProject*> Open() { return {&epochs[1]->base, &epochs[0]->base, &epochs[2]->base}; }
    KxStepPage& Current() const { return *wizard->GetPage(wizard->GetPageIndex()); }
    /// "&Next" on the current page; the index of the page shown afterwards.
    int Next()
    {
        // The message is handled before SendMessage returns, so the index read next is already the
        // new one. If the page refuses, the index is unchanged. Every call presses the button, so
        // a test that needs the result twice keeps it in a variable.
        Current().SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
        return wizard->GetPageIndex();
    }
    std::vector<unsigned> Asked() const
    {
        // The ids come in the order of asking, with repeats. Comparing the whole vector with the
        // expected one therefore also catches a second message or a wrong order, and an empty
        // vector means that nothing was asked.
        std::vector<unsigned> ids;
        for (const auto& q : feedback.Questions())
            ids.push_back(q.question.textId);
        return ids;
    }
    KxListCtrl& ProjectList() const { return *wizard->ProjectsPage()->Projects()->List(); }
    std::vector<int> Locks() const
    {
        // One value per project in the order of epochs, so {1, 0, 1} means that the first and the
        // third are locked and the current one in the middle is not.
        std::vector<int> locks;
        for (const auto& e : epochs)
            locks.push_back(e->IsLocked());
        return locks;
    }

    KxTaskEndHost host;
    std::vector<std::unique_ptr<EpochProject>> epochs;
    KxRecordingFeedback feedback;
    KxRecordingReports reports;
    std::unique_ptr<KxComparePipesDialog> wizard;
};
} // namespace kxcomparepipesdialogtest

using namespace kxcomparepipesdialogtest;

TEST_F(KxComparePipesDialogTest, ThePagesLeadToTheListsOfEveryPointForEachBitOfTheMask)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(kxw::test::UiProbe(wizard.get()).caption(), QStringLiteral("Comparison of Epochs and Pipe Displacements"));
    ASSERT_EQ(ProjectList().GetItemCount(), 3);
    EXPECT_EQ(ProjectList().GetItemText(0, 0), QStringLiteral("Epoche2")) << "the current project first";
    // The collected messages are streamed into the failure text, so a page that refuses
    // unexpectedly says why. ASSERT ends the test here, since the steps that follow would act on
    // the wrong page.
    ASSERT_EQ(Next(), 1) << feedback.Messages().join(u'\n').toStdString();
    EXPECT_EQ(wizard->Data().Points().GetCount(1), 3);
    kxw::test::UiProbe general(wizard->GeneralPage());
    EXPECT_TRUE(general.enabled(KxComparePipesPage7::kAllPoints)) << "three epochs";
    ASSERT_EQ(Next(), 2) << feedback.Messages().join(u'\n').toStdString();
    ASSERT_EQ(Next(), 3) << "nothing ordered on the Vectors page";
    ASSERT_EQ(Next(), 4) << "nor on the Sections page";
    ASSERT_EQ(Next(), 5) << "nor on the Lines page";
    ASSERT_EQ(Next(), 6) << "nor on the Time-Distance page";
    // The dimension adds up from 3 for the plan and 4 for the height, so 7 is a spatial
    // comparison. The OfferedTypes tests use the same three values 3, 4 and 7.
    EXPECT_EQ(wizard->Data().GetDimension(), 7);
    EXPECT_EQ(wizard->Data().Points().GetRowCount(), 38) << "P7 and P9 lack a height or a point somewhere";
    EXPECT_EQ(wizard->Data().GetPipeCount(), 2);
    kxw::test::UiProbe result(wizard->ResultPage());
    EXPECT_EQ(result.text(IDOK), QStringLiteral("Execute"));
    // 7 = 1 + 2 + 4, so all three bits are set, and the run below must load three lists per row.
    EXPECT_EQ(wizard->ResultPage()->GetReportMask(), 7);
    EXPECT_FALSE(result.enabled(KxComparePipesPage6::kResult));
    // The same button id has two meanings on this page: the first click executes and changes the
    // text to "Close", the second click further down ends the wizard.
    result.click(IDOK);
    EXPECT_EQ(result.text(IDOK), QStringLiteral("Close"));
    EXPECT_TRUE(result.enabled(KxComparePipesPage6::kResult));
    EXPECT_FALSE(result.enabled(KxComparePipesPage6::kSwitch)) << "no plan was made";
    ASSERT_FALSE(reports.log.isEmpty());
    // The list number 1 is loaded once at the start with the argument 1, and the lists for the
    // rows follow with the argument 0. Other tests look for this first entry to tell whether a run
    // reached the lists at all.
    EXPECT_EQ(reports.log.front(), QStringLiteral("Load Geo.CompareMulti1 1"));
    EXPECT_TRUE(reports.log.contains(QStringLiteral("$TITLE=Subsidence of Mound A-Lane")));
    // Mask 7 grouped by points: the plan, height and spatial list of each of the 38 rows.
    for (const char* list : {"Geo.CompareMulti2", "Geo.CompareMulti3", "Geo.CompareMulti4"})
        EXPECT_EQ(reports.log.count(QStringLiteral("Load %1 0").arg(QString::fromLatin1(list))), 38) << list;
    EXPECT_EQ(Locks(), (std::vector<int>{1, 0, 1})) << "the other projects are locked while the wizard runs";
    result.click(IDOK);
    EXPECT_EQ(host.ended, 1) << "\"Close\" ends the task";
    // The locks are back as soon as the task has ended, while the wizard object still exists; they
    // do not wait for its destructor.
    EXPECT_EQ(Locks(), (std::vector<int>{0, 0, 0}));
}

TEST_F(KxComparePipesDialogTest, ThePagesRefuseWithTheirMessages)
{
    using Test = KxComparePipesDialogTest;
    // A case runs in two steps because the projects must be changed before the wizard takes their
    // addresses, but the check boxes and cells exist only once it is shown. The test itself
    // presses "Next" once after act, so act stops on the page whose refusal is wanted.
    struct Case
    {
        const char* what;
        std::function<void(Test&)> prepare; // before the wizard starts
        std::function<void(Test&)> act;     // on the Projects page
        int page;                           // the page shown afterwards
        std::vector<unsigned> asked;
    };
    // Row 0, the current project, stays checked, which leaves one project where the page wants
    // two.
    const auto untick = [](Test& t) {
        t.ProjectList().SetCheck(1, 0);
        t.ProjectList().SetCheck(2, 0);
    };
    // Rows 0 and 1 are compared after row 2 is unchecked. Column 1 holds the date and column 2 the
    // time. The projects' own dates are months apart, so a refusal shows that the page goes by the
    // texts in its cells. The lambda keeps the two pointers, which is enough because the callers
    // pass string literals.
    const auto times = [](const char* first, const char* second) {
        return [first, second](Test& t) {
            t.ProjectList().SetCheck(2, 0);
            t.ProjectList().SetItemText(0, 1, QStringLiteral("01.07.2020"));
            t.ProjectList().SetItemText(0, 2, QString::fromLatin1(first));
            t.ProjectList().SetItemText(1, 1, QStringLiteral("01.07.2020"));
            t.ProjectList().SetItemText(1, 2, QString::fromLatin1(second));
        };
    };
    const auto none = [](Test&) {};
    // One step to page 1, so that the test's own Next() is made from the General page and its
    // refusal leaves the index at 1.
    const auto toGeneral = [](Test& t) { t.Next(); };
    // The two time cases fix the limit: 12:00:00 and 12:00:01 are refused as the same date,
    // 12:00:02 goes on. In the dimension case the point of one project has the dimension 4 and
    // that of the other 3, which have no bit in common.
    const Case cases[] = {
        {"one project", none, untick, 0, {KxComparePipesPage1::kTooFew}},
        {"one second apart", none, times("12:00:00", "12:00:01"), 0, {KxComparePipesPage1::kSameDate}},
        {"two seconds apart", none, times("12:00:00", "12:00:02"), 1, {}},
        {"heights only against plan only",
         [](Test& t) {
             t.epochs[0] = std::make_unique<EpochProject>(QStringLiteral("Hoehen"));
             t.epochs[0]->Add(QStringLiteral("H1"), 0, 0, 300, 4);
             t.epochs[0]->base.SetTime(DayCount(2020, 1, 1, 0));
             t.epochs[2] = std::make_unique<EpochProject>(QStringLiteral("Lage"));
             t.epochs[2]->Add(QStringLiteral("L1"), 1000, 2000, 0, 3);
             t.epochs[2]->base.SetTime(DayCount(2021, 1, 1, 0));
         },
         toGeneral, 1, {KxComparePipesPage7::kNoCommonDimension}},
        {"neither a common point nor a pipe",
         [](Test& t) {
             // The points of the two compared projects differ both in name and in place: X1 lies
             // at 1000, 2000 and Y1 at 1005, 2005. The third project is unchecked in act, so its
             // points and pipes do not count.
             t.epochs[0] = std::make_unique<EpochProject>(QStringLiteral("Fremd"));
             t.epochs[0]->Add(QStringLiteral("X1"), 1000, 2000, 300);
             t.epochs[0]->Add(QStringLiteral("X2"), 1070, 2040, 320);
             t.epochs[0]->base.SetTime(DayCount(2020, 1, 1, 0));
             // The current project's pipes would be compared even where no other epoch has them.
             t.epochs[1] = std::make_unique<EpochProject>(QStringLiteral("OhneRohre"));
             t.epochs[1]->Add(QStringLiteral("Y1"), 1005, 2005, 300);
             t.epochs[1]->base.SetTime(DayCount(2020, 7, 1, 12));
         },
         [](Test& t) {
             t.ProjectList().SetCheck(2, 0);
             t.Next();
         },
         1, {28951}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.prepare(*this);
        // SetUp() keeps the old feedback, and the questions of the case before would otherwise be
        // counted in Asked().
        feedback = KxRecordingFeedback();
        ASSERT_NO_FATAL_FAILURE(Start());
        c.act(*this);
        EXPECT_EQ(Next(), c.page) << feedback.Messages().join(u'\n').toStdString();
        EXPECT_EQ(Asked(), c.asked);
        for (const auto& q : feedback.Questions())
            EXPECT_EQ(q.question.module, QStringLiteral("DefoDlg"));
        TearDown();
    }
}

TEST_F(KxComparePipesDialogTest, EveryWayOutGivesTheProjectsTheLocksTheyHad)
{
    using Test = KxComparePipesDialogTest;
    // Each case starts on the Projects page with the wizard's locks already taken and leaves by
    // another way: through the button, through EndWizard(), or through the destructor alone.
    struct Case
    {
        const char* what;
        std::function<void(Test&)> leave;
    } const cases[] = {
        {"closed after the lists",
         [](Test& t) {
             // Six steps lead from page 0 to the result page, page 6. The first click there
             // executes and the second closes.
             for (int page = 0; page < 6; ++page)
                 t.Next();
             kxw::test::UiProbe result(t.wizard->ResultPage());
             result.click(IDOK);
             result.click(IDOK);
         }},
        {"ended on the General page", [](Test& t) {
             t.Next();
             t.wizard->EndWizard();
         }},
        {"deleted without an end", [](Test& t) { t.wizard.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // This lock is set before the wizard starts and must outlast it. A wizard that simply
        // unlocked every project at its end would give {0, 0, 0} instead of the expected {0, 0,
        // 1}.
        epochs[2]->base.LockEdit(1); // another task holds it
        ASSERT_NO_FATAL_FAILURE(Start());
        c.leave(*this);
        // The object goes in every case before the locks are read, so a destructor that unlocks a
        // second time after a regular end would show as well. For the case that has already
        // deleted it this does nothing.
        wizard.reset();
        EXPECT_EQ(Locks(), (std::vector<int>{0, 0, 1}));
        TearDown();
    }
}

TEST_F(KxComparePipesDialogTest, ExecuteDrawsTheOrderedDiagramsBeforeTheLists)
{
    struct Case
    {
        const char* what;
        int stopAt;       ///< the progress call that stops, 0 none
        std::size_t made; ///< the sheets made
        bool lists;
    };
    // The whole run makes 3 sheets: type 0 gives one for each of the two points, type 1 gives one
    // plan for both. A stop at the first progress call leaves 1 sheet, and the lists that would
    // follow the drawing are not written.
    for (const Case c : {Case{"a whole run", 0, 3, true}, Case{"stopped after the first diagram", 1, 1, false}}) {
        SetUp();
        kxnettest::SheetRecorder sheets;
        ASSERT_NO_FATAL_FAILURE(StartDrawing(sheets, c.stopAt));
        ASSERT_EQ(Next(), 1) << c.what;
        ASSERT_EQ(Next(), 2) << c.what;
        ASSERT_EQ(Next(), 3) << c.what;
        ASSERT_EQ(Next(), 4) << c.what;
        ASSERT_EQ(Next(), 5) << c.what;
        ASSERT_EQ(Next(), 6) << c.what;
        KxPipeVectorDiagrams::Order order;
        order.points = {0, 1};
        order.types = {0, 1};
        // The order is set on the last page because leaving the Vectors page stores that page's
        // own order, which would replace one set earlier.
        wizard->Plots().SetVectorOrder(order);
        kxw::test::UiProbe result(wizard->ResultPage());
        result.click(IDOK);
        EXPECT_EQ(sheets.sheets.size(), c.made) << c.what << ": two diagrams of single points, then the plan";
        EXPECT_EQ(reports.log.contains(QStringLiteral("Load Geo.CompareMulti1 1")), c.lists) << c.what;
        // Even a stopped run has made a sheet to switch to. The run without any diagram in the
        // first test leaves this button disabled.
        EXPECT_TRUE(result.enabled(KxComparePipesPage6::kSwitch)) << c.what << ": a diagram was made";
        // The recorder is local to the loop body and the wizard holds its address, so the wizard
        // has to go first.
        wizard.reset();
        TearDown();
    }
}

TEST(KxComparePipesPage3, TheDimensionOffersItsVectorTypes)
{
    using Page = KxComparePipesPage3;
    // With dimension 7 the types are 0 to 5 without a gap, so a row number in the list equals its
    // type. The tests that check rows in a spatial comparison rely on that; with 4 the single row
    // 0 stands for type 3.
    EXPECT_EQ(Page::OfferedTypes(7, true), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Page::OfferedTypes(3, true), (std::vector<int>{0, 1})) << "plan: no 3D and no heights";
    EXPECT_EQ(Page::OfferedTypes(4, true), (std::vector<int>{3})) << "vertical: only Delta-H";
    EXPECT_EQ(Page::OfferedTypes(4, false), (std::vector<int>{})) << "without a plan spread not even that";
}

TEST_F(KxComparePipesDialogTest, TheVectorsPageRefusesAndStoresItsOrder)
{
    using Page = KxComparePipesPage3;
    // If asked is empty the page must go on and types holds what it stored; otherwise the page
    // must stay and types is not looked at.
    struct Case
    {
        const char* what;
        std::vector<int> points, pipes, diagrams; ///< list rows to check
        const char* planScale;
        std::vector<unsigned> asked;
        std::vector<int> types; ///< the stored types when the page goes on
    };
    // A single point without a pipe has no use for a common plan: the checked types 1, 2 and 3
    // become {0, 3}, where 1 and 2 both turn into 0, which is kept once. As soon as a pipe is
    // checked too, type 1 stays 1. A scale of 0 is refused, not replaced by a default.
    const Case cases[] = {
        {"points without diagrams", {0}, {}, {}, "1000", {Page::kNoDiagrams}, {}},
        {"diagrams without items", {}, {}, {1}, "1000", {Page::kNoItems}, {}},
        {"no plan scale", {0, 1}, {}, {1}, "0", {Page::kNoScale}, {}},
        {"one point's plans become its single diagram", {0}, {}, {1, 2, 3}, "1000", {}, {0, 3}},
        {"a point and a pipe keep the plan", {0}, {0}, {1}, "500", {}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        feedback = KxRecordingFeedback();
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_EQ(Next(), 1);
        ASSERT_EQ(Next(), 2);
        Page& page = *wizard->VectorsPage();
        ASSERT_EQ(page.List(Page::kDiagrams)->GetItemCount(), 6) << "a spatial comparison offers every type";
        EXPECT_EQ(page.List(Page::kPipes)->GetItemCount(), 2);
        for (const auto& [id, rows] : {std::pair{Page::kPoints, c.points}, {Page::kPipes, c.pipes},
                                       {Page::kDiagrams, c.diagrams}})
            for (const int row : rows)
                page.List(id)->SetCheck(row, 1);
        kxw::test::UiProbe(&page).type(Page::kPlanScale, QString::fromLatin1(c.planScale));
        // The page index is kept because calling Next() again for the second check would press the
        // button once more.
        const int shown = Next();
        EXPECT_EQ(Asked(), c.asked);
        EXPECT_EQ(shown, c.asked.empty() ? 3 : 2);
        if (c.asked.empty()) {
            const KxPipeVectorDiagrams::Order& order = wizard->Plots().GetVectorOrder();
            EXPECT_EQ(order.types, c.types);
            EXPECT_EQ(order.points, (std::vector<std::int64_t>{0}));
            EXPECT_EQ(order.pipes, c.pipes);
            EXPECT_DOUBLE_EQ(order.planScale, QString::fromLatin1(c.planScale).toDouble());
            // The field holds millimetres and the order a tenth of that number: 2.5 becomes 0.25.
            EXPECT_DOUBLE_EQ(order.symbolSize, 0.25) << "2.5 mm";
        }
        wizard.reset();
        TearDown();
    }
}

TEST_F(KxComparePipesDialogTest, ThePointPagesStartWithTheProjectsSelectionAndMarkAndCatchPoints)
{
    // The reference epoch is the current project's: its selected points P2 and P5 and the line of pipe R1.
    KxProject& current = epochs[1]->base;
    for (const char* name : {"P2", "P5"})
        current.SetPointSel(epochs[1]->Index(QString::fromLatin1(name)), 1);
    // The pipe is selected through the project line that bears its name; the Vectors page must
    // turn this line selection into a check mark on the pipe. Selections are made before Start(),
    // because the lists take them over when their pages are filled.
    for (std::int64_t line = 0; line < current.GetLineCount(0); ++line)
        if (current.GetLineName(line) == QStringLiteral("R1")) current.SetLineSel(line, 1);
    current.ActivatePointAt(epochs[1]->Index(QStringLiteral("P4")));
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(Next(), 1);
    ASSERT_EQ(Next(), 2);
    const auto checkedNames = [](KxListCtrl& list) {
        QStringList names;
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.GetCheck(row) == 1) names << list.GetItemText(row, 0);
        return names;
    };
    KxComparePipesPage3& vectors = *wizard->VectorsPage();
    EXPECT_EQ(checkedNames(*vectors.List(KxComparePipesPage3::kPoints)), (QStringList{"P2", "P5"}));
    EXPECT_EQ(checkedNames(*vectors.List(KxComparePipesPage3::kPipes)), (QStringList{"R1"}))
        << "R2 is missing in the reference epoch";
    KxListCtrl& vectorPoints = *vectors.List(KxComparePipesPage3::kPoints);
    EXPECT_EQ(vectorPoints.GetItemText(vectorPoints.GetCurSel(), 0), QStringLiteral("P4")) << "the active point";
    const std::int64_t p11 = epochs[1]->Index(QStringLiteral("P11")), p3 = epochs[1]->Index(QStringLiteral("P3"));
    // The rows are found by key, which is the point's index in the current project and not its row
    // number. The click is sent as the list would report it to its page, with the list's handle in
    // the last argument. It must set the hot point and the project's active item; catching P3 goes
    // the other way, from the point to the row. A failed ASSERT leaves just this lambda, not the
    // test.
    const auto markAndCatch = [&](KxStepPage& page, KxListCtrl& list) {
        const int row = list.SeekIndexOfKey(static_cast<std::uint64_t>(p11));
        ASSERT_GE(row, 0);
        page.SendMessage(kxm::ListClick, kxw::ListClick{row, 0, kxw::ListClick::Left}.encode(),
                         list.GetSafeHwnd().toLParam());
        EXPECT_EQ(wizard->GetHotPoint(), p11) << "the chosen row marks its point";
        unsigned kind = 9;
        EXPECT_EQ(current.GetActiveItem(&kind), p11);
        EXPECT_EQ(wizard->CatchPoint(p3), 1);
        EXPECT_EQ(list.GetItemText(list.GetCurSel(), 0), QStringLiteral("P3")) << "the caught point's row";
    };
    markAndCatch(vectors, *vectors.List(KxComparePipesPage3::kPoints));
    // The points checked from the selection have no diagram checked with them, and the page
    // refuses such an order.
    for (const unsigned id : {KxComparePipesPage3::kPoints, KxComparePipesPage3::kPipes})
        for (int row = 0; row < vectors.List(id)->GetItemCount(); ++row)
            vectors.List(id)->SetCheck(row, 0); // nothing ordered: the pages go on
    for (int page = 3; page <= 5; ++page)
        ASSERT_EQ(Next(), page);
    KxComparePipesPage5& times = *wizard->TimesPage();
    EXPECT_EQ(checkedNames(*times.List(KxComparePipesPage5::kPoints)), (QStringList{"P2", "P5"}));
    KxListCtrl& timePoints = *times.List(KxComparePipesPage5::kPoints);
    // Catching P3 moved the row on the Vectors page, but the next list still opens on P11, the
    // point that was clicked.
    EXPECT_EQ(timePoints.GetItemText(timePoints.GetCurSel(), 0), QStringLiteral("P11")) << "the point marked last";
    markAndCatch(times, *times.List(KxComparePipesPage5::kPoints));
}

TEST(KxComparePipesPage8, TheDimensionOffersItsViewsAndTheOptionsSummary)
{
    using Page = KxComparePipesPage8;
    // A plain TEST has no fixture to do this, so the resources are registered before the summary
    // texts are asked for.
    KxNetRegisterResources();
    EXPECT_EQ(Page::OfferedTypes(7), (std::vector<int>{0, 1}));
    EXPECT_EQ(Page::OfferedTypes(3), (std::vector<int>{0})) << "no heights: no section view";
    EXPECT_EQ(Page::OfferedTypes(4), (std::vector<int>{})) << "vertical: no alignment is listed either";
    // The first number counts the modes from 0, as the selection in the options dialog does: 1 is
    // "Lateral" and 3 is "Total length". The stored section order counts from 1 instead, so the
    // same "Total length" is mode 4 there.
    EXPECT_EQ(Page::OptionsSummary(1, 0), QStringLiteral("Lateral - Difference"));
    EXPECT_EQ(Page::OptionsSummary(3, 1), QStringLiteral("Total length - Distortion"));
}

TEST_F(KxComparePipesDialogTest, TheSectionsPageListsTheCorridorsAndStoresTheSectionOrder)
{
    using Page = KxComparePipesPage8;
    kxpipecorridoraxes::Installed installed;
    // The alignments go to the epochs that SetUp() has just made and before the wizard reads them.
    kxpipecorridoraxes::Installed::GiveEach(epochs);
    ASSERT_NO_FATAL_FAILURE(Start());
    for (int page = 1; page <= 3; ++page)
        ASSERT_EQ(Next(), page);
    Page& page = *wizard->SectionsPage();
    kxw::test::UiProbe probe(&page);
    ASSERT_EQ(page.List(Page::kAlignments)->GetItemCount(), 2);
    EXPECT_EQ(page.List(Page::kAlignments)->GetItemText(1, 0), QStringLiteral("Bogen"));
    EXPECT_EQ(page.List(Page::kDiagrams)->GetItemCount(), 2);
    EXPECT_EQ(probe.text(Page::kOptions), QStringLiteral("Lateral - Difference"));
    EXPECT_TRUE(probe.enabled(Page::kLeft));
    EXPECT_FALSE(probe.enabled(Page::kPlanScale)) << "nothing checked yet";
    // The offsets start at -1 and 1, and the seven points of this survey near the straight lie
    // farther away.
    EXPECT_EQ(page.List(Page::kPoints)->GetItemCount(), 0) << "no point within 1 m of the straight";
    // Typing both fields and then reporting the loss of focus of the right one makes the page take
    // over left and right together. The message carries the notification in the upper 16 bits and
    // the field's id in the lower ones, with the field's handle as the last argument.
    const auto widen = [&](const char* left, const char* right) {
        probe.type(Page::kLeft, QString::fromLatin1(left));
        probe.type(Page::kRight, QString::fromLatin1(right));
        // The right offset field loses the focus.
        page.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(kxm::EN_KILLFOCUS) << 16 | kxw::WPARAM(Page::kRight),
                         page.GetDlgItem(Page::kRight)->GetSafeHwnd().toLParam());
    };
    std::vector<double>& drawn = kxpipecorridoraxes::PlainAxis::Drawn();
    const auto draw = [&] {
        kxw::RecordingDC dc;
        // The record of drawn offsets is shared by all axes and keeps growing, so it is emptied
        // before each drawing to hold that one alone.
        drawn.clear();
        wizard->Draw(&dc, 1, 0, 1, 100, 0x0000FF, 1);
    };
    widen("1", "1");
    EXPECT_TRUE(Asked().empty()) << "equal offsets are accepted";
    EXPECT_EQ(page.Current()->left, 1.0);
    draw();
    EXPECT_TRUE(drawn.empty()) << "a corridor of no width draws nothing";
    // 0.003 m is 3 mm, less than the 5 mm below which a parallel would fall on the alignment
    // itself, so the right one at 1 m is drawn alone.
    widen("0.003", "1");
    draw();
    EXPECT_EQ(drawn, (std::vector<double>{1})) << "no parallel within 5 mm of the alignment";
    widen("-5", "5");
    ASSERT_EQ(page.List(Page::kPoints)->GetItemCount(), 7) << "P1, P2 and P11 to P15";
    EXPECT_EQ(page.List(Page::kPoints)->GetItemText(0, 0), QStringLiteral("P1"));
    ASSERT_EQ(page.List(Page::kPipes)->GetItemCount(), 1);
    EXPECT_EQ(page.List(Page::kPipes)->GetItemText(0, 0), QStringLiteral("R1"));
    draw();
    EXPECT_EQ(drawn, (std::vector<double>{-5, 5})) << "the current corridor's parallels";
    // The right offset -3 is smaller than the left 2, which is refused, while equal offsets were
    // accepted above. After the refusal the corridor keeps -5 and 5 and the point list its seven
    // rows, although the fields were typed over.
    widen("2", "-3");
    EXPECT_EQ(Asked(), (std::vector<unsigned>{Page::kRightOfLeft}));
    EXPECT_EQ(page.Current()->right, 5.0) << "the corridor stays";
    EXPECT_EQ(page.List(Page::kPoints)->GetItemCount(), 7);
    kxw::test::ModalDriver modal;
    // The answer to the options dialog must be registered before the click that opens it, since a
    // modal dialog returns to the test only after it is closed.
    modal.onModal(KxComparePipesPage8Opt::kTemplate, [](kxw::test::UiProbe& d) {
        d.select(KxComparePipesPage8Opt::kMode, 3);
        d.select(KxComparePipesPage8Opt::kLineType, 1);
        d.click(IDOK);
    });
    probe.click(Page::kOptions);
    EXPECT_EQ(probe.text(Page::kOptions), QStringLiteral("Total length - Distortion"));
    // Both alignments are checked but the first one stays current, so the point and the pipe
    // checked here belong to the straight alone. Row 1 of the points is P2, and the diagram in row
    // 1 is type 1.
    for (const auto& [id, row] : {std::pair{Page::kAlignments, 0}, {Page::kAlignments, 1}, {Page::kDiagrams, 1},
                                  {Page::kPoints, 1}, {Page::kPipes, 0}})
        page.List(id)->SetCheck(row, 1);
    EXPECT_TRUE(probe.enabled(Page::kPlanScale));
    probe.type(Page::kPlanScale, QStringLiteral("250"));
    ASSERT_EQ(Next(), 4) << feedback.Messages().join(u'\n').toStdString();
    const KxPipeSectionDiagrams::Order& order = wizard->Plots().GetSectionOrder();
    ASSERT_EQ(order.corridors.size(), 2u);
    EXPECT_EQ(order.types, (std::vector<int>{1}));
    EXPECT_EQ(order.planScale, 250.0);
    EXPECT_DOUBLE_EQ(order.symbolSize, 0.25);
    // The selection 3 in the options dialog is stored as 3 + 1 = 4, while the line type 1 is
    // stored unchanged.
    EXPECT_EQ(order.mode, 4);
    EXPECT_EQ(order.lineType, 1);
    const KxAxisCorridor& straight = *order.corridors[0];
    EXPECT_EQ(straight.GetCorridorOffset(0), -5.0);
    const KxEpochSet& points = wizard->Data().Points();
    // The page lists the points inside the corridor, but the order is asked by the rows of the
    // whole comparison. Going through all rows shows that the check mark on P2 was carried over to
    // the right row and to no other.
    for (std::int64_t row = 0; row < points.GetRowCount(); ++row)
        EXPECT_EQ(straight.CorridorHasPoint(row), points.GetRowName(row).trimmed() == QStringLiteral("P2"))
            << points.GetRowName(row).toStdString();
    EXPECT_TRUE(straight.CorridorHasPipe(0));
    // Checking an alignment is enough to put it into the order. Points and pipes are chosen for
    // the current alignment, and the arc was never that.
    const KxAxisCorridor& arc = *order.corridors[1];
    EXPECT_FALSE(arc.CorridorHasPoint(0)) << "never current: a corridor without points or pipes";
    EXPECT_FALSE(arc.CorridorHasPipe(0));
}

TEST_F(KxComparePipesDialogTest, TheSectionsPageRefusesWithItsMessages)
{
    using Page = KxComparePipesPage8;
    struct Case
    {
        const char* what;
        std::vector<int> alignments, diagrams;
        const char* vectorScale;
        std::vector<unsigned> asked;
    } const cases[] = {
        {"alignments without diagrams", {0}, {}, "1", {Page::kNoDiagrams}},
        {"diagrams without alignments", {}, {0}, "1", {Page::kNoAlignments}},
        {"no vector scale", {0}, {0}, "0", {KxComparePipesPage3::kNoScale}},
    };
    kxpipecorridoraxes::Installed installed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Repeated for every case, because SetUp() has replaced the projects; the installed axes
        // themselves stay for the whole test.
        kxpipecorridoraxes::Installed::GiveEach(epochs);
        feedback = KxRecordingFeedback();
        ASSERT_NO_FATAL_FAILURE(Start());
        for (int page = 1; page <= 3; ++page)
            ASSERT_EQ(Next(), page);
        Page& page = *wizard->SectionsPage();
        for (const auto& [id, rows] : {std::pair{Page::kAlignments, c.alignments}, {Page::kDiagrams, c.diagrams}})
            for (const int row : rows)
                page.List(id)->SetCheck(row, 1);
        kxw::test::UiProbe(&page).type(Page::kVectorScale, QString::fromLatin1(c.vectorScale));
        // Three steps led to page 3 and the refusal must keep it there.
        EXPECT_EQ(Next(), 3);
        EXPECT_EQ(Asked(), c.asked);
        wizard.reset();
        TearDown();
    }
}

TEST_F(KxComparePipesDialogTest, AVerticalComparisonOrAProjectWithoutAlignmentsListsNone)
{
    using Page = KxComparePipesPage8;
    // Each round has one reason for an empty list: in the first the alignments exist but the
    // comparison has the dimension 4, in the second the comparison is spatial but no alignments
    // were given. The page must accept both without a message, as nothing can be ordered.
    for (const bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "vertical comparison" : "no alignments");
        SetUp();
        auto installed = vertical ? std::make_unique<kxpipecorridoraxes::Installed>() : nullptr;
        if (installed) kxpipecorridoraxes::Installed::GiveEach(epochs);
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_EQ(Next(), 1);
        if (vertical) {
            // The value is set in the member and brought to the page by UpdateData(false) before
            // Next() leaves it. The dimension 4 checked below shows that the choice arrived.
            wizard->GeneralPage()->comparison = 1;
            wizard->GeneralPage()->UpdateData(false);
        }
        ASSERT_EQ(Next(), 2);
        ASSERT_EQ(Next(), 3);
        EXPECT_EQ(wizard->Data().GetDimension(), vertical ? 4 : 7);
        Page& page = *wizard->SectionsPage();
        EXPECT_EQ(page.List(Page::kAlignments)->GetItemCount(), 0);
        EXPECT_FALSE(kxw::test::UiProbe(&page).enabled(Page::kLeft));
        EXPECT_EQ(Next(), 4) << "only an empty order";
        EXPECT_TRUE(wizard->Plots().GetSectionOrder().corridors.empty());
        wizard.reset();
        TearDown();
    }
}

TEST_F(KxComparePipesDialogTest, TheSectionSheetsComeBetweenTheVectorAndTheLineSheets)
{
    struct Case
    {
        const char* what;
        int stopAt;
        std::vector<QString> titles;
        // All four families are ordered with one sheet each, so the titles show the order of
        // drawing. The stop at the second progress call comes after the section sheet: two titles
        // remain, and neither the line and time sheets nor the lists follow.
        bool lists;
    } const cases[] = {
        {"a whole run", 0, {"Vector P1", "Vector Plan Referenced to Alignment 1 : 1000", "Mauer", "Diagram P1"}, true},
        {"stopped in the section family", 2, {"Vector P1", "Vector Plan Referenced to Alignment 1 : 1000"}, false},
    };
    kxpipecorridoraxes::Installed installed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        kxpipecorridoraxes::Installed::GiveEach(epochs);
        epochs[1]->Line(QStringLiteral("Mauer"), {QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")});
        kxnettest::SheetRecorder sheets;
        ASSERT_NO_FATAL_FAILURE(StartDrawing(sheets, c.stopAt));
        for (int page = 1; page <= 6; ++page)
            ASSERT_EQ(Next(), page);
        const KxEpochSet& points = wizard->Data().Points();
        // The orders below name the point by its row 0, and the expected titles rest on that row
        // being P1.
        ASSERT_EQ(points.GetRowName(0).trimmed(), QStringLiteral("P1"));
        KxPipeComparisonPlots& plots = wizard->Plots();
        KxPipeVectorDiagrams::Order vector;
        vector.points = {0};
        vector.types = {0};
        plots.SetVectorOrder(vector);
        KxPipeSectionDiagrams::Order section;
        // The corridor is built over the data of this wizard, and the pages must have been walked
        // first, since they fill the rows it refers to.
        section.corridors.push_back(
            std::make_unique<KxAxisCorridor>(kxpipecorridoraxes::Axes().GetLineAxis(0), wizard->Data()));
        section.corridors.back()->SetCorridorOffsets(-5, 5);
        section.types = {0};
        // The section order owns its corridors through unique pointers and cannot be copied, so it
        // is moved in; the other three orders are copied.
        plots.SetSectionOrder(std::move(section));
        KxPipeLineDiagrams::Order line;
        line.lines = {points.GetLineAt(0)};
        line.types = {2};
        plots.SetLineOrder(line);
        KxPipeTimeDiagrams::Order time;
        time.points = {0};
        time.types = {2};
        plots.SetTimeOrder(time);
        kxw::test::UiProbe(wizard->ResultPage()).click(IDOK);
        std::vector<QString> titles;
        for (const auto& sheet : sheets.sheets)
            titles.push_back(sheet->title);
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(reports.log.contains(QStringLiteral("Load Geo.CompareMulti1 1")), c.lists);
        wizard.reset();
        TearDown();
    }
}

TEST(KxComparePipesPage4, TheDimensionOffersItsComponents)
{
    // Here too the row equals the type when the dimension is 7. Type 2 needs the height and types
    // 0 and 1 the plan, so 3 and 4 divide the three between them.
    EXPECT_EQ(KxComparePipesPage4::OfferedTypes(7), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(KxComparePipesPage4::OfferedTypes(3), (std::vector<int>{0, 1}));
    EXPECT_EQ(KxComparePipesPage4::OfferedTypes(4), (std::vector<int>{2})) << "vertical: only elevations";
}

TEST_F(KxComparePipesDialogTest, TheLinesPageRefusesAndStoresItsOrder)
{
    using Page = KxComparePipesPage4;
    struct Case
    {
        const char* what;
        bool line;
        std::vector<int> diagrams; ///< rows to check
        const char* verticalScale;
        std::vector<unsigned> asked;
    };
    // The text "x" is no number and is refused with the same message as a scale of 0 on the other
    // pages. The last case changes one scale alone, so the other must come out with its default.
    const Case cases[] = {
        {"a line without diagrams", true, {}, "1", {Page::kNoDiagrams}},
        {"diagrams without a line", false, {2}, "1", {Page::kNoLines}},
        {"no vertical scale", true, {2}, "x", {KxComparePipesPage3::kNoScale}},
        {"elevations of the wall", true, {2}, "0.5", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Added to the current project after SetUp() has made it. Its name differs from those of
        // the pipes, whose own lines the page leaves out.
        epochs[1]->Line(QStringLiteral("Mauer"), {QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")});
        feedback = KxRecordingFeedback();
        ASSERT_NO_FATAL_FAILURE(Start());
        for (int page = 1; page <= 4; ++page)
            ASSERT_EQ(Next(), page);
        Page& page = *wizard->LinesPage();
        ASSERT_EQ(page.List(Page::kLines)->GetItemCount(), 1) << "the wall, not the pipes' lines";
        EXPECT_EQ(page.List(Page::kLines)->GetItemText(0, 0), QStringLiteral("Mauer"));
        ASSERT_EQ(page.List(Page::kDiagrams)->GetItemCount(), 3);
        if (c.line) page.List(Page::kLines)->SetCheck(0, 1);
        for (const int row : c.diagrams)
            page.List(Page::kDiagrams)->SetCheck(row, 1);
        kxw::test::UiProbe(&page).type(Page::kVerticalScale, QString::fromLatin1(c.verticalScale));
        EXPECT_EQ(Next(), c.asked.empty() ? 5 : 4);
        EXPECT_EQ(Asked(), c.asked);
        if (c.asked.empty()) {
            const KxPipeLineDiagrams::Order& order = wizard->Plots().GetLineOrder();
            EXPECT_EQ(order.lines.size(), 1u);
            EXPECT_EQ(order.types, (std::vector<int>{2}));
            EXPECT_DOUBLE_EQ(order.verticalScale, 0.5);
            EXPECT_DOUBLE_EQ(order.longitudinalScale, 1000) << "the kept default";
        }
        wizard.reset();
        TearDown();
    }
}

TEST(KxComparePipesPage5, TheDimensionOffersItsComponents)
{
    // The types come in pairs five apart: the plan offers 0, 1, 3 and also 5, 6, 8, the height
    // offers 2 and 7. Types 4 and 9 need both and appear only with 7.
    EXPECT_EQ(KxComparePipesPage5::OfferedTypes(7), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(KxComparePipesPage5::OfferedTypes(3), (std::vector<int>{0, 1, 3, 5, 6, 8})) << "plan";
    EXPECT_EQ(KxComparePipesPage5::OfferedTypes(4), (std::vector<int>{2, 7})) << "vertical";
}

TEST_F(KxComparePipesDialogTest, TheTimeDistancePageRefusesAndStoresItsOrder)
{
    using Page = KxComparePipesPage5;
    struct Case
    {
        const char* what;
        std::vector<int> points, diagrams; ///< rows to check
        const char* scale;
        std::vector<unsigned> asked;
        std::vector<int> types;
    };
    // With one point checked, 7 turns into 7 - 5 = 2 and 9 into 9 - 5 = 4; the 2 that was also
    // checked is not stored twice, so {2, 7, 9} becomes {2, 4}. With two points 7 stays 7.
    const Case cases[] = {
        {"points without diagrams", {0}, {}, "1", {KxComparePipesPage3::kNoDiagrams}, {}},
        {"diagrams without points", {}, {7}, "1", {KxComparePipesPage3::kNoItems}, {}},
        {"no scale", {0, 1}, {7}, "0", {KxComparePipesPage3::kNoScale}, {}},
        {"one point takes its single diagrams", {0}, {2, 7, 9}, "1", {}, {2, 4}},
        {"two points keep all selected", {0, 1}, {7}, "2", {}, {7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        feedback = KxRecordingFeedback();
        ASSERT_NO_FATAL_FAILURE(Start());
        for (int page = 1; page <= 5; ++page)
            ASSERT_EQ(Next(), page);
        Page& page = *wizard->TimesPage();
        ASSERT_EQ(page.List(Page::kDiagrams)->GetItemCount(), 10);
        for (const auto& [id, rows] : {std::pair{Page::kPoints, c.points}, {Page::kDiagrams, c.diagrams}})
            for (const int row : rows)
                page.List(id)->SetCheck(row, 1);
        kxw::test::UiProbe(&page).type(Page::kDistanceScale, QString::fromLatin1(c.scale));
        EXPECT_EQ(Next(), c.asked.empty() ? 6 : 5);
        EXPECT_EQ(Asked(), c.asked);
        if (c.asked.empty()) {
            EXPECT_EQ(wizard->Plots().GetTimeOrder().types, c.types);
            EXPECT_EQ(wizard->Plots().GetTimeOrder().points.size(), c.points.size());
        }
        wizard.reset();
        TearDown();
    }
}

TEST_F(KxComparePipesDialogTest, TheNetworkPartOpensTheWizard)
{
    // The task function can open the wizard only after the dialogs are installed, so this comes
    // before RunTask().
    KxNetInstallTaskDialogs();
    KxNetFacade facade(epochs[1]->base);
    KxTaskCall call;
    call.function = QStringLiteral("RunPipeCompDialog");
    call.taskId = 34350;
    call.view = &host;
    call.feedback = &feedback;
    // The fixture's pointer takes over the returned dialog, so TearDown() deletes it like any
    // other. The cast gives null for another kind of dialog, which the ASSERT below catches.
    wizard.reset(dynamic_cast<KxComparePipesDialog*>(facade.RunTask(call)));
    EXPECT_TRUE(call.available);
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->Data().Points().GetProject(0, 0), &epochs[1]->base) << "the current project first";
    EXPECT_EQ(wizard->GetPageCount(), 7);
}

namespace kxcomparepipesdialogtest
{
/// The wizard in an installation of its own, whose settings files a test can read.
class KxComparePipesSettingsTest : public KxComparePipesDialogTest
{
public:
    // The installation is set up before the fixture makes anything, so that every wizard of the
    // test finds its settings in the temporary folder. A failed ASSERT here keeps the test body
    // from running.
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        ASSERT_FALSE(folders.work.isEmpty());
        KxComparePipesDialogTest::SetUp();
    }
    void TearDown() override
    {
        KxComparePipesDialogTest::TearDown();
        // The current folder belongs to the whole process, so later tests would start in the wrong
        // place. It is set back after the wizard is gone and before the temporary folder is
        // deleted with the members.
        QDir::setCurrent(previousFolder);
    }
    /// The lines of every settings file below the installation that holds the section.
    QStringList SectionFiles(const QString& section) const
    {
        QStringList lines;
        QDirIterator files(temp.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly)) continue;
            const QString text = QString::fromUtf8(file.readAll());
            // A file that holds the section contributes all its lines, including those of its
            // other sections, so a caller learns that a key is in the file but not under which
            // heading.
            if (text.contains(u'[' + section + u']')) lines += text.split(u'\n');
        }
        return lines;
    }

    // Read while the fixture is constructed, before the installation can change the current
    // folder. The order of the members counts too: app is destroyed before temp removes the files
    // below it.
    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxWinApp app;
    kxtest::DataFolders folders;
};
} // namespace kxcomparepipesdialogtest

TEST_F(KxComparePipesSettingsTest, ClosingKeepsEveryKeyAndTheNextWizardReadsThem)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(Next(), 1);
    // One value is changed on the General page and one, the title, on the last page; both must
    // come back in the second wizard, while the other pages are passed with their defaults.
    wizard->GeneralPage()->lengthUnit = 1;
    wizard->GeneralPage()->UpdateData(false);
    ASSERT_EQ(Next(), 2) << feedback.Messages().join(u'\n').toStdString();
    ASSERT_EQ(Next(), 3) << feedback.Messages().join(u'\n').toStdString();
    ASSERT_EQ(Next(), 4) << feedback.Messages().join(u'\n').toStdString();
    ASSERT_EQ(Next(), 5) << feedback.Messages().join(u'\n').toStdString();
    ASSERT_EQ(Next(), 6) << feedback.Messages().join(u'\n').toStdString();
    kxw::test::UiProbe result(wizard->ResultPage());
    result.type(KxComparePipesPage6::kTitle, QStringLiteral("Setzung Nord"));
    // The first click executes and the second closes; the ended task is checked before the files
    // are read.
    result.click(IDOK);
    result.click(IDOK);
    ASSERT_EQ(host.ended, 1);
    wizard.reset();
    QStringList lines = SectionFiles(QStringLiteral("EpochDialog"));
    // The files are read as bytes and split at the line feed, so a carriage return can remain at
    // the end of a line and would make the exact comparison with the keys fail.
    for (QString& line : lines)
        line = line.trimmed();
    // The keys of the pages that were never shown keep their defaults in the file.
    for (const char* kept : {"PSCALE=1000", "VSCALE=1", "SYMSIZE=2.5", "LENTEXT=0", "LSCALE=1000", "HSCALE=1", "LOG=0",
                             "SCALE3=1", "APSCALE=1000", "AVSCALE=1", "ALEFT=-1.0", "ARIGHT=1.0", "ASYMSIZE=2.5",
                             "ALENTEXT=0", "APMODE=1", "APDIFF=0", "GRPREP=0", "PNAME=0", "VDIMEN=0", "VUNIT1=1",
                             "VUNIT2=6", "TITLE=Setzung Nord"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(kept))) << kept << "\n" << lines.join(u'\n').toStdString();
    // A second wizard over the same projects, without any input: what it shows now can come from
    // the stored settings alone.
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(wizard->GeneralPage()->lengthUnit, 1);
    EXPECT_EQ(wizard->ResultPage()->title, QStringLiteral("Setzung Nord"));
}
