// The epoch comparison wizard offscreen over fixture projects (three epochs a year apart, one with times of day):
// the five pages walked to "&Execute", which writes the lists of the ticked points; the refusals of each page by
// their messages (fewer than two projects, equal dates with the second row selected, other coordinate systems, no
// common dimension, no alignment, no common point, no point ticked); the diagram kinds each mask and coordinate
// system offers; and the network part's task function opening the wizard.

#include "KxDeformationFixture.h"
#include "KxEpochSheetRecorder.h"
#include "KxNetRegisterResources.h"
#include "KxTestEnv.h"
#include "api/KxAxes.h"
#include "api/KxDatum.h"
#include "api/KxTaskCall.h"
#include "deformation/KxEpochSet.h"
#include "deformation/ui/KxCompEpochDialog.h"
#include "deformation/ui/KxCompEpochPage1.h"
#include "deformation/ui/KxCompEpochPage2.h"
#include "deformation/ui/KxCompEpochPage3.h"
#include "deformation/ui/KxCompEpochPage4.h"
#include "deformation/ui/KxCompEpochPage5.h"
#include "deformation/ui/KxCompEpochParamDlg.h"
#include "facade/KxNetFacade.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxTime.h"

#include "framework/ui/KxDateTimeCtrl.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>

// The wizard is driven as a user would drive it: pages are left with IDOK, controls are clicked
// through probes, and the tests look at the page reached, the questions asked and the lists and
// sheets produced. Start() opens it over the fixture's projects with recorders in place of the
// host, the messages, the reports and the drawing sheets. It receives the projects as raw
// pointers, so a test that rebuilds them drops the wizard first. Feedback, reports and the host's
// count of task ends run on through a whole test, so tests that open several wizards compare with
// a count taken beforehand.
void KxNetInstallTaskDialogs();

namespace kxcompepochdialogtest
{
using kxdeformationtest::EastAxis;
using kxdeformationtest::SetProject;

// Times are counted in days with the time of day as the fraction: 14:30 adds 14.5 / 24, about
// 0.604, to the day's number.
double DayCount(int year, int month, int day, int hour = 0, int minute = 0)
{
    KxTime t;
    t.SetTime(year, month, day, hour, minute, 0);
    return t.GetTime(0);
}

/// The straight alignment east that records the offsets of the parallels drawn.
class DrawnAxis : public EastAxis
{
public:
    explicit DrawnAxis(std::vector<double>* drawn) : m_drawn(drawn) {}
    // Nothing is painted; the offset alone is noted. Being const, the method can write only
    // because the vector is reached through a pointer.
    void Draw(kxw::DC&, const double[4], double offset, double, double) const override { m_drawn->push_back(offset); }

private:
    // Not owned. It points into the EastAxes that made this axis, which has to outlive it.
    std::vector<double>* m_drawn;
};

/// The alignments of a project: one straight alignment running east.
class EastAxes : public KxAxes
{
public:
    std::int64_t GetCount() const override { return 1; }
    QString GetName(std::int64_t index) const override { return index == 0 ? QStringLiteral("Achse 1") : QString(); }
    std::unique_ptr<KxLineAxis> GetLineAxis(std::int64_t index) const override
    {
        // Each call makes a new axis, but they all record into the one vector here, so a test need
        // not know how many were requested. Any other index has no alignment and gives null.
        return index == 0 ? std::make_unique<DrawnAxis>(&drawn) : nullptr;
    }
    // Mutable because the const GetLineAxis hands out a pointer through which the axes write.
    mutable std::vector<double> drawn;
};

/// A fixture project that may hold alignments.
class EpochProject : public SetProject
{
public:
    using SetProject::SetProject;
    KxCoorFacade* GetFacade(KxCoorFacadeKind kind) const override
    {
        // Only the request for alignments is answered here. With axes left null the project has
        // none, which is what the refusal for a missing alignment relies on.
        return kind == KxCoorFacadeKind::Axes ? axes : SetProject::GetFacade(kind);
    }
    int ActivateAxis(std::int64_t index) override
    {
        activatedAxis = index;
        return 1;
    }
    // Not owned; the tests that need alignments point it at a local object.
    KxAxes* axes = nullptr;
    // -1 until an alignment is activated, so that index 0 can be told from no call at all.
    std::int64_t activatedAxis = -1;
};

// The members are public because the case tables call them through a reference to this class; from
// a derived test class C++ would refuse protected members reached that way.
class KxCompEpochDialogTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        KxNetRegisterResources();
        host.Create(new QWidget);
        MakeProjects();
    }
    /// Three epochs a year apart; the second one measured in the afternoon. A and C in all, B not in the last.
    void MakeProjects()
    {
        projects.clear();
        for (int i = 0; i < 3; ++i)
            projects.push_back(std::make_unique<EpochProject>(QStringLiteral("Epoche%1").arg(i)));
        // A and C shift by a few millimetres to two centimetres, while B stands still where it is
        // measured.
        projects[0]->AddPoints({{"A", 10, 1, 50}, {"B", 60, -2, 51}, {"C", 120, 3, 52}});
        projects[1]->AddPoints({{"A", 10.004, 1.003, 49.998}, {"B", 60, -2, 51}, {"C", 120.010, 3, 51.990}});
        projects[2]->AddPoints({{"A", 10.009, 1.006, 49.995}, {"C", 120.020, 3, 51.980}});
        SetTimes();
    }
    void SetTimes()
    {
        const double times[] = {DayCount(2021, 5, 3), DayCount(2022, 5, 3, 14, 30), DayCount(2023, 5, 2)};
        // The loop runs over the projects but the table has three dates, so there must not be more
        // than three projects.
        for (std::size_t i = 0; i < projects.size(); ++i)
            projects[i]->time = times[i];
    }
    /// The epoch's project anew with other points.
    void Replace(std::size_t epoch, const std::vector<kxdeformationtest::NamedPoint>& points, std::uint32_t validity)
    {
        // A new object is made because adding points to the old one would keep its earlier ones.
        // The dates are then set again, as the new project has none. Call it before Start(), which
        // hands out raw pointers.
        projects[epoch] = std::make_unique<EpochProject>(QStringLiteral("Epoche%1").arg(epoch));
        // The validity is a bit mask: 3 stands for the plan coordinates, 4 for the height, 7 for
        // all three.
        projects[epoch]->AddPoints(points, validity);
        SetTimes();
    }
    void TearDown() override
    {
        // The wizard goes first, and queued events are then delivered while the host, the projects
        // and the recorders still exist.
        wizard.reset();
        QCoreApplication::processEvents();
    }
    // A fatal assertion in here returns from this function only; the tests therefore wrap the call
    // in ASSERT_NO_FATAL_FAILURE to stop as well.
    void Start()
    {
        std::vector<KxProject*> faces;
        for (auto& p : projects)
            faces.push_back(p.get());
        // The order of the projects matters: the first is the current one, and its alignments are
        // those the wizard offers.
        wizard.reset(KxCompEpochDialog::Create(&host, nullptr, faces, &feedback, &reports));
        ASSERT_NE(wizard, nullptr);
        // Any frame file asked for is answered. Tests about missing or unsuitable frames switch
        // this off again after Start().
        sheets.anyFrame = true;
        wizard->SetSheetTarget(&sheets);
    }
    KxStepPage& Current() const { return *wizard->GetPage(wizard->GetPageIndex()); }
    /// "&Next" on the current page; the index of the page shown afterwards.
    int Next()
    {
        // SendMessage returns after the page has handled the command, so the index read next is
        // already the new one, or the old one if the page refused.
        Current().SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
        return wizard->GetPageIndex();
    }
    /// The message ids asked so far.
    std::vector<unsigned> Asked() const
    {
        std::vector<unsigned> ids;
        for (const auto& q : feedback.Questions())
            ids.push_back(q.question.textId);
        return ids;
    }
    /// The kinds the Diagrams page lists.
    std::vector<int> ListedKinds() const
    {
        std::vector<int> kinds;
        const KxListCtrl& list = *wizard->DiagramsPage()->List();
        for (int row = 0; row < list.GetItemCount(); ++row)
            kinds.push_back(static_cast<int>(list.GetKey(row)));
        return kinds;
    }
    /// The names of the point lists of the template written, in order.
    QStringList ListedNames(const QString& name) const
    {
        QStringList names;
        bool inside = false;
        for (const QString& line : reports.log) {
            // The second word of a "Load" entry is the template: "Load Geo.CompareMulti4 1" gives
            // "Geo.CompareMulti4". Every such entry switches the collecting on or off, so names
            // under other templates are left out.
            if (line.startsWith(QStringLiteral("Load "))) inside = line.section(u' ', 1, 1) == name;
            else if (inside && line.startsWith(QStringLiteral("$NAME="))) names << line.mid(6).trimmed();
        }
        return names;
    }

    /// From the Projects page to the Result page with the first point ticked (and the rows of `more`) and the
    /// first diagram; "&Execute", then "&Close". The questions asked by "&Close".
    std::vector<unsigned> RunAndClose(std::initializer_list<int> more = {})
    {
        // Two steps are enough from the first page; the limit keeps a page that refuses from
        // turning this into an endless loop.
        for (int guard = 0; guard < 3 && wizard->GetPageIndex() < 2; ++guard)
            Next();
        KxListCtrl& points = *wizard->PointsPage()->List();
        // The list may be empty, and row 0 must then not be touched.
        if (points.GetItemCount() > 0) points.SetCheck(0, 1);
        for (int row : more)
            points.SetCheck(row, 1);
        Next();
        wizard->DiagramsPage()->List()->SetCheck(0, 1);
        Next();
        // EXPECT and not ASSERT, because the fatal form returns without a value and cannot be used
        // in a function that has a result.
        EXPECT_EQ(wizard->GetPageIndex(), 4);
        kxw::test::UiProbe result(wizard->ResultPage());
        result.click(IDOK);
        // The count is taken between the two clicks on the same button: the first executes, the
        // second closes. Questions asked while executing are thereby kept out of the result.
        const auto asked = feedback.Questions().size();
        result.click(IDOK);
        std::vector<unsigned> ids;
        for (auto i = static_cast<qsizetype>(asked); i < feedback.Questions().size(); ++i)
            ids.push_back(feedback.Questions()[i].question.textId);
        return ids;
    }

    KxTaskEndHost host;
    std::vector<std::unique_ptr<EpochProject>> projects;
    KxRecordingFeedback feedback;
    KxRecordingReports reports;
    kxnettest::FramedSheets sheets;
    // Declared last, so it would be destroyed ahead of everything it was given, even without the
    // reset in TearDown.
    std::unique_ptr<KxCompEpochDialog> wizard;
};

TEST_F(KxCompEpochDialogTest, ThePagesLeadToTheListsOfTheTickedPoints)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(kxw::test::UiProbe(wizard.get()).caption(), QStringLiteral("Comparison of epochs"));
    ASSERT_EQ(wizard->GetPageCount(), 5);
    KxListCtrl& projectList = *wizard->ProjectsPage()->List();
    ASSERT_EQ(projectList.GetItemCount(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(projectList.GetCheck(row), 1);
    EXPECT_EQ(projectList.GetItemText(1, 0), QStringLiteral("Epoche1"));
    EXPECT_FALSE(projectList.GetItemText(1, 2).isEmpty()) << "the time of day";
    EXPECT_EQ(kxw::test::UiProbe(wizard->ProjectsPage()).text(KxCompEpochPage1::kTitle),
              QStringLiteral("Subsidence of Mound A-Lane"));
    ASSERT_EQ(Next(), 1) << feedback.Messages().join(u'\n').toStdString();
    EXPECT_EQ(wizard->Epochs().GetCount(1), 3);
    EXPECT_TRUE(wizard->Epochs().HasTimes());
    ASSERT_EQ(Next(), 2) << feedback.Messages().join(u'\n').toStdString();
    KxListCtrl& points = *wizard->PointsPage()->List();
    ASSERT_EQ(points.GetItemCount(), 2) << "B is missing in the last epoch";
    EXPECT_EQ(points.GetItemText(0, 0).trimmed(), QStringLiteral("A"));
    EXPECT_EQ(points.GetItemText(1, 0).trimmed(), QStringLiteral("C"));
    // The refusal leaves the index at 2, and exactly one question has been asked up to here.
    EXPECT_EQ(Next(), 2) << "no point ticked";
    ASSERT_EQ(Asked(), (std::vector<unsigned>{KxCompEpochPage3::kNoPoints}));
    EXPECT_EQ(feedback.Messages().front(), QStringLiteral("No points were selected."));
    EXPECT_EQ(feedback.Questions().front().question.module, QStringLiteral("CompEpo"));
    // All points, even those of fewer epochs: B joins the list.
    kxw::test::UiProbe(wizard->PointsPage()).click(KxCompEpochPage3::kAllPoints);
    ASSERT_EQ(points.GetItemCount(), 3);
    // The rows have moved: with B in the list, A is row 0, B row 1 and C row 2, whereas C was row
    // 1 before.
    points.SetCheck(1, 1);
    points.SetCheck(2, 1);
    ASSERT_EQ(Next(), 3);
    EXPECT_EQ(wizard->GetSelectedRows(), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(ListedKinds().size(), 16u) << "spatial in grid coordinates: every kind but those of an alignment";
    wizard->DiagramsPage()->List()->SetCheck(0, 1);
    ASSERT_EQ(Next(), 4);
    EXPECT_EQ(wizard->GetSelectedDiagrams(), (std::vector<int>{0}));
    kxw::test::UiProbe result(wizard->ResultPage());
    EXPECT_EQ(result.text(IDOK), QStringLiteral("&Execute"));
    EXPECT_FALSE(result.enabled(KxCompEpochPage5::kResult));
    result.click(IDOK);
    EXPECT_EQ(wizard->ResultPage()->IsDone(), 1);
    EXPECT_EQ(result.text(IDOK), QStringLiteral("&Close"));
    EXPECT_TRUE(result.enabled(KxCompEpochPage5::kResult));
    // The diagrams first, their warnings counted together, then the lists.
    ASSERT_GE(reports.log.size(), 3);
    EXPECT_EQ(reports.log[0], QStringLiteral("StartSum"));
    // "EndSum" directly behind "StartSum" shows that no warning was recorded while the diagrams
    // were made.
    EXPECT_EQ(reports.log[1], QStringLiteral("EndSum "));
    EXPECT_EQ(reports.log[2], QStringLiteral("Load Geo.CompareMulti1 1"));
    // Two points times a diagram and its frame make four sheets in the order B, its frame, C, its
    // frame; index 3 is therefore the frame of C.
    ASSERT_EQ(sheets.sheets.sheets.size(), 4u) << "the single-point diagrams of B and C, each with its frame";
    EXPECT_EQ(sheets.sheets.sheets[0]->title, QStringLiteral("Vector B"));
    EXPECT_EQ(sheets.sheets.sheets[3]->title, QStringLiteral("Frame Vector C"));
    EXPECT_TRUE(reports.log.contains(QStringLiteral("$TITLE=Subsidence of Mound A-Lane")));
    EXPECT_EQ(ListedNames(QStringLiteral("Geo.CompareMulti4")), (QStringList{"B", "C"}));
    // Executing leaves the task running and the projects locked; it takes the second click to end
    // it.
    EXPECT_EQ(host.ended, 0);
    EXPECT_EQ(projects[1]->locked, 1) << "the other projects are locked while the wizard runs";
    result.click(IDOK);
    EXPECT_EQ(host.ended, 1) << "\"&Close\" ends the task";
    // Checked while the wizard object is still alive, so the locks must have been released by the
    // end of the task and not by the destructor.
    EXPECT_EQ(projects[1]->locked, 0) << "and are free once it ended, before the host deletes the wizard";
    EXPECT_EQ(projects[2]->locked, 0);
}

TEST_F(KxCompEpochDialogTest, DiagramWarningsAreOfferedAndTheLastSheetIsShown)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // A single-point frame of 1 x 1 cm is too small for any diagram.
    std::vector<double> tiny(22, 0.0);
    tiny[20] = -1;
    tiny[21] = -1;
    sheets.frames[QStringLiteral("tiny.frm")] = tiny;
    // From here the target knows just the one frame stored above, so the diagram cannot fall back
    // on a suitable one.
    sheets.anyFrame = false;
    // Set on the page directly, before the pages are walked, so the single-point diagram picks up
    // the small frame when it is executed.
    wizard->DiagramsPage()->overrides[7] = QStringLiteral("tiny.frm");
    const std::vector<unsigned> closing = RunAndClose();
    EXPECT_TRUE(closing.empty());
    const std::vector<unsigned> asked = Asked();
    // The question belongs to "&Execute": it is among all those asked, while the list for "&Close"
    // above is empty.
    EXPECT_NE(std::find(asked.begin(), asked.end(), KxCompEpochDialog::kDiagramWarnings), asked.end());
    EXPECT_TRUE(feedback.Messages().contains(QStringLiteral("Warnings were emitted during creation of the diagrams.")))
        << feedback.Messages().join(u'\n').toStdString();
    // Compared by its beginning only, so the rest of the wording is left open.
    const auto warning = std::find_if(reports.log.begin(), reports.log.end(), [](const QString& line) {
        return line.startsWith(QStringLiteral("Error 1 CompEpo: For the diagram Vector A an FRM file with fixed size"));
    });
    EXPECT_NE(warning, reports.log.end());
    // The warning does not stop the output: the diagram and its frame are still made, and index 1
    // is the last of the two.
    ASSERT_EQ(sheets.sheets.sheets.size(), 2u);
    EXPECT_EQ(sheets.sheets.selected, 1) << "\"&Switch to Plan Window\" shows the last sheet";
}

/// The sheets of the fixture's target that note how many task ends the host had when a sheet was selected.
class SelectionAfterTheEnd : public kxnettest::FramedSheets
{
public:
    explicit SelectionAfterTheEnd(const KxTaskEndHost& host) : m_host(host) {}
    void SelectSheet(int index) override
    {
        // The base class still notes which sheet was selected; the number of task ends is added to
        // that.
        FramedSheets::SelectSheet(index);
        endsBeforeSelection.push_back(m_host.ended);
    }
    // One entry for each selection. It stays empty if no sheet was ever selected, which is what
    // the unticked case expects.
    std::vector<int> endsBeforeSelection;

private:
    const KxTaskEndHost& m_host;
};

TEST_F(KxCompEpochDialogTest, TheLastSheetIsShownOnlyAfterTheTaskHasEnded)
{
    // Ending the task brings the project window to the front: a sheet selected before that would stay behind it.
    struct Case
    {
        const char* name;
        bool ticked;
        // Task ends counted from just before "&Close": {1} means one selection made after one end,
        // an empty list means no selection.
        std::vector<int> expected;
    };
    const Case cases[] = {{"ticked", true, {1}}, {"unticked", false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The wizard of the previous case has to go before its projects are replaced.
        wizard.reset();
        MakeProjects();
        ASSERT_NO_FATAL_FAILURE(Start());
        SelectionAfterTheEnd recorder(host);
        recorder.anyFrame = true;
        wizard->SetSheetTarget(&recorder);
        // Two sheets are taken to be in the document already. With the diagram and its frame there
        // are four, so the last one has index 3.
        recorder.sheets.existing = 2;
        for (int guard = 0; guard < 3 && wizard->GetPageIndex() < 2; ++guard)
            Next();
        wizard->PointsPage()->List()->SetCheck(0, 1);
        Next();
        wizard->DiagramsPage()->List()->SetCheck(0, 1);
        ASSERT_EQ(Next(), 4);
        kxw::test::UiProbe result(wizard->ResultPage());
        result.click(IDOK);
        ASSERT_EQ(recorder.sheets.sheets.size(), 2u) << "the diagram and its frame";
        ASSERT_EQ(result.check(KxCompEpochPage5::kSwitch), 1) << "a plan was made";
        // The box is ticked by itself once a plan was made, so a single click clears it.
        if (!c.ticked) result.click(KxCompEpochPage5::kSwitch);
        // The host is shared by the cases and goes on counting: the second case starts from 1, so
        // the expected values are shifted by this number.
        const int before = host.ended;
        result.click(IDOK);
        EXPECT_EQ(host.ended, before + 1);
        std::vector<int> expected;
        for (int ends : c.expected)
            expected.push_back(before + ends);
        EXPECT_EQ(recorder.endsBeforeSelection, expected);
        EXPECT_EQ(recorder.sheets.selected, c.ticked ? 3 : -1) << "the last of the document's four sheets";
    }
}

TEST_F(KxCompEpochDialogTest, TimeDistanceDiagramsFollowTheVectorDiagramsInTheOrderChosen)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    for (int guard = 0; guard < 3 && wizard->GetPageIndex() < 2; ++guard)
        Next();
    wizard->PointsPage()->List()->SetCheck(0, 1);
    Next();
    // One ticked diagram takes the wizard to the Result page; the selection is replaced there.
    wizard->DiagramsPage()->List()->SetCheck(0, 1);
    ASSERT_EQ(Next(), 4);
    // Easting of all points, easting of each point, then the single-point vectors.
    wizard->SetSelectedDiagrams({14, 7, 0});
    kxw::test::UiProbe(wizard->ResultPage()).click(IDOK);
    std::vector<QString> titles;
    for (const auto& sheet : sheets.sheets.sheets)
        titles.push_back(sheet->title);
    EXPECT_EQ(titles, (std::vector<QString>{"Vector A", "Frame Vector A", "Time-Distance Diagram", "Diagram A"}));
    EXPECT_EQ(wizard->HasDiagrams(), 1);
    EXPECT_TRUE(reports.log.contains(QStringLiteral("Load Geo.CompareMulti1 1"))) << "then the lists";
}

TEST_F(KxCompEpochDialogTest, AFrameFileThatCannotBeReadWritesNoLists)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // No frame is stored in this test, so with this switched off every request for one fails.
    sheets.anyFrame = false;
    RunAndClose();
    EXPECT_TRUE(sheets.sheets.sheets.empty());
    // The diagrams are made ahead of the lists, so a failure there ends the run before any list is
    // written.
    EXPECT_FALSE(reports.log.contains(QStringLiteral("Load Geo.CompareMulti1 1")));
    EXPECT_EQ(sheets.sheets.selected, -1) << "no diagram: nothing to switch to";
}

TEST_F(KxCompEpochDialogTest, ThePickersShowAndChangeTheSelectedRowsDateAndTime)
{
    projects[2]->time = 0; // no date: today and no time
    ASSERT_NO_FATAL_FAILURE(Start());
    KxCompEpochPage1& page = *wizard->ProjectsPage();
    KxListCtrl& list = *page.List();
    KxTime today;
    EXPECT_EQ(list.GetItemText(2, 1), today.FormatDate());
    EXPECT_TRUE(list.GetItemText(2, 2).isEmpty());
    ASSERT_NE(page.DatePicker(), nullptr);
    EXPECT_DOUBLE_EQ(page.DatePicker()->GetTime(0, 0), DayCount(2021, 5, 3)) << "the first row's date";
    list.SetCurSel(1);
    // The click is sent by hand, since selecting the row in code is not a mouse click; the pickers
    // are expected to follow it.
    page.SendMessage(kxm::ListClick, kxw::ListClick{1, 0, kxw::ListClick::Left}.encode(), 0);
    EXPECT_DOUBLE_EQ(page.DatePicker()->GetTime(0, 0), DayCount(2022, 5, 3));
    // Taking off the whole days leaves the time of day, 14.5 / 24. The date picker above holds the
    // bare day.
    EXPECT_NEAR(page.TimePicker()->GetTime(0, 0) - std::floor(page.TimePicker()->GetTime(0, 0)), 14.5 / 24, 1e-6);
    page.DatePicker()->SetTime(DayCount(2022, 6, 7));
    // The handler is called directly, in place of the notification a user's change would bring.
    page.OnDateChanged();
    KxTime june;
    june.SetTime(DayCount(2022, 6, 7), 0);
    EXPECT_EQ(list.GetItemText(1, 1), june.FormatDate());
    ASSERT_EQ(Next(), 1);
    // The edited day is joined with the row's unchanged time of day: 7 June keeps 14:30. The
    // project receives it when the page is left, not while it is edited.
    EXPECT_DOUBLE_EQ(projects[1]->time, DayCount(2022, 6, 7, 14, 30)) << "the epoch takes the edited date";
}

TEST_F(KxCompEpochDialogTest, EachPageRefusesWithItsMessage)
{
    using Test = KxCompEpochDialogTest;
    const auto none = [](Test&) {};
    // For refusals that come from the second page: this step has to succeed, and the Next() under
    // test is the one after it.
    const auto toCoordinates = [](Test& t) { t.Next(); };
    struct Case
    {
        // before runs on the fresh projects ahead of Start(), during on the open wizard. page is
        // the index that must still be shown after the refused step.
        const char* what;
        std::function<void(Test&)> before; ///< on the projects
        std::function<void(Test&)> during; ///< on the wizard
        int page;
        unsigned message;
    };
    const std::vector<Case> cases = {
        {"only the current project ticked (and unticked)", none,
         [](Test& t) {
             // With every row unticked there are not two projects left to compare.
             for (int row = 0; row < 3; ++row)
                 t.wizard->ProjectsPage()->List()->SetCheck(row, 0);
         },
         0, KxCompEpochPage1::kTooFew},
        {"dates less than a second apart", none,
         [](Test& t) {
             KxListCtrl& list = *t.wizard->ProjectsPage()->List();
             // Date and time of row 1 are copied as texts into row 2, so the two epochs fall on
             // the same moment. The later of the two, row 2, is the one selected with the message.
             list.SetItemText(2, 1, list.GetItemText(1, 1));
             list.SetItemText(2, 2, list.GetItemText(1, 2));
         },
         0, KxCompEpochPage1::kSameDate},
        {"other coordinate systems",
         [](Test& t) {
             // Static because the project keeps a pointer to it: a local object would be gone when
             // the lambda returns, before the wizard compares the systems.
             static KxDatum utm;
             utm.SetDefinition(KxNetTestUtm32(), QString());
             t.projects[1]->datum = &utm;
         },
         none, 0, KxCompEpochPage1::kOtherSystems},
        {"no common dimension",
         [](Test& t) {
             // Epoch 1 has the plan coordinates only and epoch 2 the height only, so 7 & 3 & 4
             // leaves nothing in common.
             t.Replace(1, {{"A", 10, 1, 0}, {"C", 120, 3, 0}}, 3);
             t.Replace(2, {{"A", 0, 0, 50}, {"C", 0, 0, 52}}, 4);
         },
         toCoordinates, 1, KxCompEpochPage2::kNoCommonDimension},
        {"an alignment without one", none,
         [](Test& t) {
             // The projects of this case have no alignments, so choosing this system leaves
             // nothing to select from.
             t.Next();
             kxw::test::UiProbe(t.wizard->CoordinatesPage()).click(KxCompEpochPage2::kAlignment);
         },
         1, KxCompEpochPage2::kNoAlignment},
        {"no common point", [](Test& t) { t.Replace(2, {{"X", 10, 1, 50}, {"Y", 120, 3, 52}}, 7); }, toCoordinates,
         1, KxCompEpochDialog::kNoCommonPoint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New projects for each case, so that a changed datum or replaced points do not reach the
        // next one.
        MakeProjects();
        c.before(*this);
        ASSERT_NO_FATAL_FAILURE(Start());
        c.during(*this);
        // Counted after the preparation, so the one additional question must come from the refused
        // step itself.
        const auto asked = feedback.Questions().size();
        EXPECT_EQ(Next(), c.page) << "the page stays";
        ASSERT_EQ(feedback.Questions().size(), asked + 1) << feedback.Messages().join(u'\n').toStdString();
        EXPECT_EQ(feedback.Questions().back().question.textId, c.message);
        EXPECT_EQ(feedback.Questions().back().question.module, QStringLiteral("CompEpo"));
        if (c.message == KxCompEpochPage1::kSameDate) {
            EXPECT_EQ(wizard->ProjectsPage()->List()->GetCurSel(), 2) << "the second of the two";
        }
        if (c.message == KxCompEpochPage1::kOtherSystems) {
            // The message lists the differing project by name, one to a line.
            EXPECT_TRUE(feedback.Messages().back().contains(QStringLiteral("Epoche1\n")));
        }
        // Dropped here because the next pass replaces the projects it points to.
        wizard.reset();
    }
}
TEST_F(KxCompEpochDialogTest, TheDiagramKindsFitTheMaskAndTheCoordinateSystem)
{
    // Lives outside the loop, so it outlasts the wizard of every case.
    EastAxes axes;
    struct Case
    {
        const char* what;
        unsigned comparison;
        bool crossSection;
        std::vector<int> kinds;
    };
    const Case cases[] = {
        {"vertical in grid coordinates", KxCompEpochPage2::kVertical, false, {3, 11, 18}},
        {"spatial in a cross-section window", KxCompEpochPage2::kSpatial, true,
         {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 16, 17, 18, 19, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeProjects();
        projects[0]->axes = &axes;
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_EQ(Next(), 1);
        kxw::test::UiProbe coordinates(wizard->CoordinatesPage());
        // The kind of comparison is given by the id of its button, hence the cast.
        coordinates.click(static_cast<int>(c.comparison));
        if (c.crossSection) {
            coordinates.click(KxCompEpochPage2::kAlignment);
            coordinates.click(KxCompEpochPage2::kCross);
            EXPECT_TRUE(coordinates.enabled(KxCompEpochPage2::kStation));
            EXPECT_FALSE(coordinates.enabled(KxCompEpochPage2::kLeft)) << "the corridor's offsets";
        }
        ASSERT_EQ(Next(), 2) << feedback.Messages().join(u'\n').toStdString();
        // The mode is 0 in grid coordinates and 2 in a cross-section window.
        EXPECT_EQ(wizard->Epochs().GetAxisMode(), c.crossSection ? 2 : 0);
        ASSERT_GT(wizard->PointsPage()->List()->GetItemCount(), 0);
        // Needed only to get past the Points page, which refuses to go on without a ticked point.
        wizard->PointsPage()->List()->SetCheck(0, 1);
        ASSERT_EQ(Next(), 3);
        EXPECT_EQ(ListedKinds(), c.kinds);
        wizard.reset();
    }
}

TEST_F(KxCompEpochDialogTest, AConfigurationFileSetsThePagesAndItsChangeIsOfferedForSaving)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(wizard->ReadConfiguration(kxtest::DataPath(QStringLiteral("deform/compepoch-config.DAT"))), 1);
    const KxCompEpochPage2& c = *wizard->CoordinatesPage();
    EXPECT_EQ(c.comparison, 2);
    EXPECT_EQ(c.dimension, 1);
    EXPECT_EQ(c.system, 1);
    // The project has no alignments, so the name read from the file waits here unresolved instead
    // of being dropped. The point names below wait in the same way, even "P 12", which no epoch
    // contains.
    EXPECT_EQ(c.pendingAxis, QStringLiteral("Achse=Nord 1"));
    EXPECT_EQ(c.station, QStringLiteral("120.0"));
    EXPECT_EQ(c.crossRight, QStringLiteral("30.5"));
    EXPECT_EQ(wizard->PointsPage()->pendingNames, (QStringList{"A", "C", "P 12"}));
    EXPECT_EQ(wizard->PointsPage()->allPoints, 1);
    EXPECT_EQ(wizard->DiagramsPage()->pendingKinds, (std::vector<int>{0, 6, 16}));
    EXPECT_EQ(wizard->DiagramsPage()->overrides[0], QStringLiteral("500"));
    // The name height is not taken from a configuration file, so its slot stays empty.
    EXPECT_TRUE(wizard->DiagramsPage()->overrides[3].isEmpty());
    wizard.reset();

    // A comparison saved, then loaded and run again unchanged, and once with another point.
    QTemporaryDir temp;
    const QString saved = temp.filePath(QStringLiteral("epochs.DAT"));
    QStringList titles;
    // Takes the place of the file dialog: it notes the title, marks requests for saving, and
    // answers the same path each time, so that what was saved is what gets loaded.
    const auto choose = [&](bool save, const QString& title, const QString&, const QString&) {
        titles << title + (save ? QStringLiteral(" (save)") : QString());
        return saved;
    };
    ASSERT_NO_FATAL_FAILURE(Start());
    wizard->SetFileChoice(choose);
    for (int guard = 0; guard < 2; ++guard)
        Next();
    wizard->PointsPage()->List()->SetCheck(0, 1);
    Next();
    wizard->DiagramsPage()->List()->SetCheck(0, 1);
    Next();
    // Saved from the Result page before executing, with point A and the first diagram chosen.
    kxw::test::UiProbe(wizard->ResultPage()).click(KxCompEpochPage5::kSave);
    ASSERT_EQ(titles, QStringList{"Save configuration of comparison of epochs (save)"});
    wizard.reset();
    struct Case
    {
        const char* what;
        // Rows ticked in addition to the first one. The first row and the first diagram are what
        // was saved, so an empty list repeats the saved comparison.
        std::initializer_list<int> more;
        std::vector<unsigned> asked;
    } const cases[] = {
        {"unchanged", {}, {}},
        {"another point ticked", {1}, {KxCompEpochDialog::kChangedQuestion}},
    };
    for (const Case& run : cases) {
        SCOPED_TRACE(run.what);
        ASSERT_NO_FATAL_FAILURE(Start());
        wizard->SetFileChoice(choose);
        kxw::test::UiProbe(wizard->ProjectsPage()).click(KxCompEpochPage1::kLoad);
        EXPECT_EQ(titles.back(), QStringLiteral("Load configuration of comparison of epochs"));
        // Ticking C as well changes the line of selected points against the loaded file, and
        // "&Close" then asks about it. The unchanged run closes without a question.
        EXPECT_EQ(RunAndClose(run.more), run.asked);
        wizard.reset();
    }
}

TEST_F(KxCompEpochDialogTest, TheParameterBoxShowsTheOverridesOnceAndEditsByKind)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    wizard->DiagramsPage()->overrides[0] = QStringLiteral("250");
    // A stored "0" is to appear as "No" in the list, so this checks the translation along with the
    // override.
    wizard->DiagramsPage()->overrides[5] = QStringLiteral("0");
    for (int guard = 0; guard < 2; ++guard)
        Next();
    wizard->PointsPage()->List()->SetCheck(0, 1);
    ASSERT_EQ(Next(), 3);
    kxw::test::ModalDriver modal;
    // Filled by both openings of the box, three texts each time, and compared as one list at the
    // end.
    QStringList shown;
    modal.onModal(
        KxCompEpochParamDlg::kTemplate,
        [&shown](kxw::test::UiProbe& ui) {
            auto* box = dynamic_cast<KxCompEpochParamDlg*>(ui.dialog());
            // The cast gives null for any other dialog; being fatal, this leaves the handler
            // before the pointer is used.
            ASSERT_NE(box, nullptr);
            KxListCtrl& list = *box->List();
            ASSERT_EQ(list.GetItemCount(), 15);
            shown << list.GetItemText(0, 2) << list.GetItemText(5, 2) << list.GetItemText(10, 0);
            EXPECT_EQ(list.GetItemText(3, 1), QStringLiteral("Text Height of Point Name (mm)"));
            EXPECT_TRUE(ui.visible(KxCompEpochParamDlg::kValue)) << "a text";
            EXPECT_FALSE(ui.visible(KxCompEpochParamDlg::kYes));
            list.SetCurSel(5);
            // The click makes the box change its input to suit the row: a text field for row 0,
            // Yes and No for row 5, a file button for row 6.
            box->SendMessage(kxm::ListClick, kxw::ListClick{5, 0, kxw::ListClick::Left}.encode(), 0);
            EXPECT_TRUE(ui.visible(KxCompEpochParamDlg::kYes)) << "Yes or No";
            EXPECT_FALSE(ui.visible(KxCompEpochParamDlg::kValue));
            ui.click(KxCompEpochParamDlg::kYes);
            EXPECT_EQ(list.GetItemText(5, 2), QStringLiteral("Yes"));
            // The list shows the word while the value kept for the parameter is "1".
            EXPECT_EQ(box->Values()[5], QStringLiteral("1"));
            list.SetCurSel(6);
            box->SendMessage(kxm::ListClick, kxw::ListClick{6, 0, kxw::ListClick::Left}.encode(), 0);
            EXPECT_TRUE(ui.visible(KxCompEpochParamDlg::kLoad)) << "a frame file";
            // Cancelled on purpose, so the edit made above is not confirmed.
            ui.click(IDCANCEL);
        },
        2);
    kxw::test::UiProbe diagrams(wizard->DiagramsPage());
    diagrams.click(KxCompEpochPage4::kParameters);
    // Opened a second time without setting anything in between: the scale falls back from 250 to
    // 1000, which shows that the overrides were used up by the first opening.
    diagrams.click(KxCompEpochPage4::kParameters);
    EXPECT_EQ(shown, (QStringList{"250", "No", "Time-Distance Diagram", "1000", "Yes", "Time-Distance Diagram"}))
        << "the overrides once, then the defaults";
}

TEST_F(KxCompEpochDialogTest, TheViewShowsTheCorridorAndTheCrossSectionWindow)
{
    EastAxes axes;
    projects[0]->axes = &axes;
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(Next(), 1);
    kxw::test::UiProbe coordinates(wizard->CoordinatesPage());
    kxw::RecordingDC dc;
    // One pixel per metre, the plan's top left corner at (0, 100): east x is the column, north y is 100 - row.
    const auto draw = [&] {
        // Both recorders are emptied first, so each check sees the result of a single drawing.
        dc.Clear();
        axes.drawn.clear();
        wizard->Draw(&dc, 1, 0, 1, 100, 0x0000FF, 1);
    };
    draw();
    EXPECT_TRUE(dc.Ops().isEmpty() && axes.drawn.empty()) << "grid coordinates: nothing";
    coordinates.click(KxCompEpochPage2::kAlignment);
    coordinates.type(KxCompEpochPage2::kLeft, QStringLiteral("-20.0"));
    coordinates.type(KxCompEpochPage2::kRight, QStringLiteral("30.0"));
    draw();
    // One parallel for each edge of the corridor, left before right, at the offsets typed in.
    EXPECT_EQ(axes.drawn, (std::vector<double>{-20, 30})) << "the corridor's parallels";
    coordinates.click(KxCompEpochPage2::kCross);
    coordinates.type(KxCompEpochPage2::kStation, QStringLiteral("60.0"));
    // The window reaches 10 m to either side of station 60, so its edges lie in columns 50 and 70.
    coordinates.type(KxCompEpochPage2::kDifference, QStringLiteral("10.0"));
    coordinates.type(KxCompEpochPage2::kCrossLeft, QStringLiteral("-5.0"));
    coordinates.type(KxCompEpochPage2::kCrossRight, QStringLiteral("15.0"));
    draw();
    const QList<kxw::RecordingDC::Op> lines = dc.OpsOf(kxw::RecordingDC::Op::Line);
    // Four sides of the window and the cross section itself. The count is fatal because the lines
    // are read by index below.
    ASSERT_EQ(lines.size(), 5);
    // Offsets run to the right, that is south: offset -5 lies at y 5 (row 95), offset 15 at y -15 (row 115).
    EXPECT_EQ(lines[0].from, QPoint(50, 95));
    EXPECT_EQ(lines[1].from, QPoint(50, 115));
    EXPECT_EQ(lines[2].from, QPoint(70, 115));
    EXPECT_EQ(lines[3].from, QPoint(70, 95));
    EXPECT_EQ(lines[0].penStyle, Qt::DotLine) << "the window dotted";
    // Station 60 lies in the middle of the window, and this line starts on the same offset as the
    // window's first corner.
    EXPECT_EQ(lines[4].from, QPoint(60, 95));
    EXPECT_EQ(lines[4].penStyle, Qt::SolidLine) << "the cross section solid";
    EXPECT_EQ(lines[4].color, QColor(255, 0, 0)) << "red in the lowest byte";
    EXPECT_EQ(wizard->CatchCoords(40, -3, 0.5, 0), 0) << "only a left button down";
    EXPECT_EQ(wizard->CatchCoords(40, -3, 0.5, 1), 1);
    // The project starts with -1, so a 0 proves that the first alignment was really activated by
    // the click.
    EXPECT_EQ(projects[0]->activatedAxis, 0) << "the nearest alignment becomes the project's active one";
}

TEST_F(KxCompEpochDialogTest, TheNetworkPartOpensTheWizard)
{
    // Comes before the task is run: here the wizard is opened by function name through the facade
    // and not by Start().
    KxNetInstallTaskDialogs();
    KxNetFacade facade(*projects[0]);
    KxTaskCall call;
    call.function = QStringLiteral("RunCompEpochDialog");
    call.taskId = 34338;
    call.view = &host;
    call.feedback = &feedback;
    // The facade returns a more general type. If it is not this wizard, the cast gives null and
    // the assertion below stops the test; otherwise the fixture owns it and TearDown deletes it.
    wizard.reset(dynamic_cast<KxCompEpochDialog*>(facade.RunTask(call)));
    EXPECT_TRUE(call.available);
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->Epochs().GetProject(0, 0), projects[0].get()) << "the current project first";
    EXPECT_EQ(wizard->GetPageCount(), 5);
}
} // namespace kxcompepochdialogtest
