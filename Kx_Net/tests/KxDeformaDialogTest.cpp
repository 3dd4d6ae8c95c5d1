// The deformation wizard offscreen over fixture networks of the deformation analysis (data/deform/, numpy's
// results of make-deformation-fixtures.py: a levelling network and a plan network, one point moved 8 mm in epoch 2)
// and over point projects: the deformation mode walked from Projects over Analysis to Result, with the ratios of the
// standard errors shown, the lists joined into the list file in number order and the second project given back bit
// for bit on every way out unless the displacements are retained; the refusals of each page by their messages; the
// comparison mode's General page; and the network part opening the wizard.

#include "KxDeformationFixture.h"
#include "KxNetListFile.h"
#include "KxNetOracleNetwork.h"
#include "KxNetRegisterResources.h"
#include "KxNetPlotSheets.h"
#include "KxNetSheetRecorder.h"
#include "api/KxDatum.h"
#include "api/KxTaskCall.h"
#include "deformation/KxDeformation.h"
#include "deformation/KxEpochSet.h"
#include "deformation/KxEpochDiagramOps.h"
#include "deformation/ui/KxDeformaDialog.h"
#include "deformation/ui/KxDeformaPage1.h"
#include "deformation/ui/KxDeformaPage2.h"
#include "deformation/ui/KxDeformaPage3.h"
#include "deformation/ui/KxDeformaPage4.h"
#include "deformation/ui/KxDeformaPage5.h"
#include "deformation/ui/KxDeformaPage6.h"
#include "deformation/ui/KxDeformaPage7.h"
#include "deformation/ui/KxDeformaPage8.h"
#include "api/KxAxes.h"
#include "deformation/KxAxisReference.h"
#include "facade/KxNetFacade.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxTime.h"

#include <QCoreApplication>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

// Declared by hand at global scope, since a declaration inside the test namespace would name a
// different function. The last test calls it before it asks the facade to run the wizard.
void KxNetInstallTaskDialogs();

namespace kxdeformadialogtest
{
using kxdeformationtest::EpochProject;
using kxdeformationtest::SetProject;
using EpochNet = kxnettest::OracleNetOf<EpochProject>;

// Midnight of the day as the number KxTime::GetTime(0) returns. The tests use it for the epoch
// times of the projects and again to build the layer names of the diagrams, so both come from the
// same value for the same day.
double DayCount(int year, int month, int day)
{
    KxTime t;
    t.SetTime(year, month, day, 0, 0, 0);
    return t.GetTime(0);
}

// Copies the coordinates by value in store order, so a snapshot taken before a run is unaffected
// by what the wizard does to the project. Two snapshots are compared with ==, which is exact
// double equality with no tolerance. The index into the result is the point index of the project,
// the one that GetPointIndex of the network delivers.
std::vector<std::array<double, 3>> Coordinates(KxProject& project)
{
    std::vector<std::array<double, 3>> at;
    KxPointArray& points = *project.GetPointArray();
    for (std::int64_t i = 0; i < points.GetCount(); ++i) {
        std::array<double, 3> p{};
        points.GetPoint(i, &p[0], &p[1], &p[2]);
        at.push_back(p);
    }
    return at;
}

// Handed to KxDeformaDialog::Create as the way from a project to its network. A project of another
// class gives a null pointer through the dynamic_cast; a class derived from EpochProject, such as
// LinedProject below, still works.
KxNetwork* NetworkOfTestProject(KxProject* project)
{
    auto* epoch = dynamic_cast<EpochProject*>(project);
    return epoch ? epoch->network : nullptr;
}

// The shared fixture of the wizard tests. AddNet or AddEpochs fills the list of networks, Start
// builds the wizard over them, and Next, ToResult and Analyse walk its pages. The members have to
// be public: the case tables below hold lambdas that reach them through a reference to this base
// class, which C++ would refuse for protected members even inside a derived test.
class KxDeformaDialogTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        KxNetRegisterResources();
        // A fatal failure in SetUp keeps the test body from running, so no test reads a list file
        // that was not installed.
        ASSERT_TRUE(list.installed);
        host.Create(new QWidget);
    }
    void TearDown() override
    {
        // The wizard has to go here and not in the destructor. A derived fixture destroys its own
        // members before those of this class, so in the comparison tests the projects would be
        // gone while the wizard still pointed to them. Events still posted are then delivered
        // while the host, the networks and the feedback exist.
        wizard.reset();
        QCoreApplication::processEvents();
    }
    /// An epoch of the oracle network file (folder deform) measured on the day.
    EpochNet& AddNet(const char* file, double day)
    {
        // The networks are held by pointer, so a reference returned from here, or one taken to a
        // project, stays valid when the vector grows with the next epoch.
        nets.push_back(std::make_unique<EpochNet>(QString::fromLatin1(file), QStringLiteral("deform")));
        EpochNet& net = *nets.back();
        // The project gets a plain pointer to the network that the same EpochNet owns.
        // NetworkOfTestProject reads this pointer; without it the wizard would see a project with
        // no network.
        net.project.network = net.network.get();
        net.project.time = day;
        return net;
    }
    void AddEpochs(const char* name)
    {
        // With "plan" this loads plan-1.txt dated 3 May 2021 and plan-2.txt dated 3 May 2022. The
        // order matters: nets[0] is the first epoch and the current project, nets[1] the second
        // project, the one that receives the displacements. The temporary string lives until the
        // call returns, and AddNet copies the name.
        AddNet((std::string(name) + "-1.txt").c_str(), DayCount(2021, 5, 3));
        AddNet((std::string(name) + "-2.txt").c_str(), DayCount(2022, 5, 3));
    }
    // Builds the wizard, with 1 for the deformation mode and 0 for the comparison mode. An empty
    // project list means all the networks added so far, in that order. The ASSERT at the end
    // leaves only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop the
    // test as well.
    void Start(int deformation, std::vector<KxProject*> projects = {})
    {
        if (projects.empty())
            for (auto& net : nets)
                projects.push_back(&net->project);
        // Create runs before reset deletes a wizard that is still there, so two would exist for a
        // moment over the same projects and locks. The tests that start several wizards in a loop
        // therefore call wizard.reset() first.
        wizard.reset(KxDeformaDialog::Create(&host, nullptr, projects, deformation, &NetworkOfTestProject, &feedback,
                                             &list.Reports()));
        ASSERT_NE(wizard, nullptr);
    }
    KxStepPage& Current() const { return *wizard->GetPage(wizard->GetPageIndex()); }
    /// "&Next" on the current page; the index of the page shown afterwards.
    int Next()
    {
        // The message is handled before SendMessage returns, so the index read next is already the
        // outcome. A page that refuses stays where it is: the tests recognise a refusal on page 1
        // by a return value of 1.
        Current().SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
        return wizard->GetPageIndex();
    }
    // The text ids of all questions and messages since the test began, in the order they came. The
    // feedback is not emptied between steps or cases, so back() is the latest one. Calling back()
    // on an empty result is undefined, which is why several tests first assert that something was
    // asked.
    std::vector<unsigned> Asked() const
    {
        std::vector<unsigned> ids;
        for (const auto& q : feedback.Questions())
            ids.push_back(q.question.textId);
        return ids;
    }
    /// From the Vectors page over the Sections, Lines and Time-Distance pages, nothing ticked, to the Result page.
    void ToResult()
    {
        // Expects the Vectors page (2) to be current; the four steps then show 3, 4, 5 and 6. The
        // feedback's messages are printed on failure, since a refused step usually explains itself
        // there.
        for (int page = 3; page <= 6; ++page)
            ASSERT_EQ(Next(), page) << feedback.Messages().join(u'\n').toStdString();
    }
    /// Projects and Analysis (at the probability) passed: the Result page shown.
    void Analyse(const QString& probability = QStringLiteral("95.0"))
    {
        ASSERT_EQ(Next(), 1) << feedback.Messages().join(u'\n').toStdString();
        // The probability can be typed only after the step to page 1. The "&Next" that follows
        // runs the adjustment and the analysis with it, so the results exist from page 2 onwards.
        kxw::test::UiProbe(wizard->AnalysisPage()).type(KxDeformaPage2::kProbability, probability);
        ASSERT_EQ(Next(), 2) << feedback.Messages().join(u'\n').toStdString();
        ASSERT_NO_FATAL_FAILURE(ToResult());
    }

    kxnettest::NetListFile list; // first: the wizard's lists go to it
    KxTaskEndHost host;
    std::vector<std::unique_ptr<EpochNet>> nets;
    KxRecordingFeedback feedback;
    // Declared last and so destroyed first of these members, because Create was given pointers to
    // the host, the projects, the feedback and the reports of the list file.
    std::unique_ptr<KxDeformaDialog> wizard;
};

TEST_F(KxDeformaDialogTest, TheAnalysisShowsTheRatiosOfTheStandardErrorsAndItsTests)
{
    AddEpochs("plan");
    ASSERT_NO_FATAL_FAILURE(Start(1));
    EXPECT_EQ(kxw::test::UiProbe(wizard.get()).caption(), QStringLiteral("Deformation Analysis between Two Networks"));
    // The same seven pages are counted in the comparison mode, where the General page takes the
    // place of the Analysis page.
    ASSERT_EQ(wizard->GetPageCount(), 7);
    KxListCtrl& projects = *wizard->ProjectsPage()->List();
    ASSERT_EQ(projects.GetItemCount(), 2);
    EXPECT_EQ(projects.GetCheck(0), 1) << "two networks: both ticked";
    EXPECT_EQ(projects.GetCheck(1), 1);
    EXPECT_EQ(projects.GetItemText(0, 0), QStringLiteral("Plan control network"));
    EXPECT_TRUE(kxw::test::UiProbe(wizard->ProjectsPage()).visible(KxDeformaPage1::kHomology));
    ASSERT_EQ(Next(), 1) << feedback.Messages().join(u'\n').toStdString();
    kxw::test::UiProbe analysis(wizard->AnalysisPage());
    // The values the page opens with. The two probabilities add up to 100: 99.0 and 1.0.
    EXPECT_EQ(analysis.text(KxDeformaPage2::kProbability), QStringLiteral("99.0"));
    EXPECT_EQ(analysis.text(KxDeformaPage2::kErrorProbability), QStringLiteral("1.0"));
    EXPECT_EQ(analysis.text(KxDeformaPage2::kSigma), QStringLiteral("0.001"));
    EXPECT_EQ(analysis.text(KxDeformaPage2::kCongruenceText),
              QStringLiteral("Upon pressing 'Next' both participating networks will be adjusted unconstrained and "
                             "then analyzed for significant displacements."));
    // This step computes: both networks are adjusted and tested before the Vectors page appears.
    // The results are then read from the Analysis page, which keeps its controls although it is no
    // longer the current one.
    ASSERT_EQ(Next(), 2) << feedback.Messages().join(u'\n').toStdString();
    // numpy's a-posteriori standard errors of unit weight over the a-priori 0.001 m.
    KxListCtrl& networks = *wizard->AnalysisPage()->List();
    EXPECT_EQ(networks.GetItemText(0, 2), QStringLiteral("0.966"));
    EXPECT_EQ(networks.GetItemText(1, 2), QStringLiteral("1.059"));
    EXPECT_EQ(analysis.text(KxDeformaPage2::kAccuracyText),
              QStringLiteral("In both epochs measurements are of comparable accuracy (null hypothesis)."));
    EXPECT_FALSE(analysis.text(KxDeformaPage2::kCongruenceText).isEmpty());
    EXPECT_EQ(analysis.text(IDOK), QStringLiteral("&Next"));
    EXPECT_EQ(host.draws > 0, true) << "the view redraws the displacements";
    // Going back starts the page afresh: nothing of the last run is shown.
    ASSERT_TRUE(wizard->GotoPage(1));
    EXPECT_TRUE(networks.GetItemText(0, 2).isEmpty());
    EXPECT_TRUE(analysis.text(KxDeformaPage2::kAccuracyText).isEmpty());
    EXPECT_FALSE(wizard->GetValid(6)) << "the Result page too";
}

// The ready text of the Analysis page wraps into three lines: its static shows them whole.
TEST_F(KxDeformaDialogTest, TheAnalysisPagesReadyTextFitsItsStatic)
{
    AddEpochs("plan");
    ASSERT_NO_FATAL_FAILURE(Start(1));
    ASSERT_EQ(Next(), 1) << feedback.Messages().join(u'\n').toStdString();
    kxw::Wnd* text = wizard->AnalysisPage()->GetDlgItem(KxDeformaPage2::kCongruenceText);
    ASSERT_NE(text, nullptr);
    auto* label = qobject_cast<QLabel*>(text->GetWidget());
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text().startsWith(QStringLiteral("Upon pressing 'Next'")));
    // Without word wrap QLabel measures the text at its own line breaks and does not fold it at
    // the given width, so the height would be that of one long line and the test could not show a
    // text that is cut off.
    label->setWordWrap(true);
    EXPECT_LE(label->heightForWidth(label->width()), label->height()) << label->text().toStdString();
}

TEST_F(KxDeformaDialogTest, TheProbabilityAndTheErrorProbabilityFollowEachOther)
{
    AddEpochs("plan");
    ASSERT_NO_FATAL_FAILURE(Start(1));
    ASSERT_EQ(Next(), 1);
    kxw::test::UiProbe analysis(wizard->AnalysisPage());
    // Typing in either field rewrites the other as 100 minus the value: 99.9 gives 0.1, then 0.5
    // in the second field gives 99.5 in the first. The value 40 lies outside the accepted range,
    // so the partner is not set to 60 but keeps the 0.5 of the step before.
    analysis.type(KxDeformaPage2::kProbability, QStringLiteral("99.9"));
    EXPECT_EQ(analysis.text(KxDeformaPage2::kErrorProbability), QStringLiteral("0.1"));
    analysis.type(KxDeformaPage2::kErrorProbability, QStringLiteral("0.5"));
    EXPECT_EQ(analysis.text(KxDeformaPage2::kProbability), QStringLiteral("99.5"));
    analysis.type(KxDeformaPage2::kProbability, QStringLiteral("40"));
    EXPECT_EQ(analysis.text(KxDeformaPage2::kErrorProbability), QStringLiteral("0.5")) << "out of range: kept";
}

TEST_F(KxDeformaDialogTest, TheListFileHoldsTheTemporaryListsInNumberOrder)
{
    AddEpochs("level");
    ASSERT_NO_FATAL_FAILURE(Start(1));
    ASSERT_NO_FATAL_FAILURE(Analyse());
    kxw::test::UiProbe result(wizard->ResultPage());
    EXPECT_FALSE(result.enabled(KxDeformaPage6::kReportPlan)) << "a levelling network has no plan";
    EXPECT_TRUE(result.enabled(KxDeformaPage6::kReportHeight));
    EXPECT_EQ(result.check(KxDeformaPage6::kReportHeight), 0);
    EXPECT_EQ(result.text(IDOK), QStringLiteral("Execute"));
    EXPECT_TRUE(result.visible(KxDeformaPage6::kSignificant));
    result.type(KxDeformaPage6::kTitle, QStringLiteral("Setzung"));
    // Ticking the height report adds the comparison of the epochs, number 8 below, to the lists of
    // the analysis. The next test leaves the box alone and expects that list to be missing.
    result.click(KxDeformaPage6::kReportHeight);
    // The same button has two roles. The first click executes, writes the lists and turns the
    // caption into "Close"; the second click, further down, ends the task.
    result.click(IDOK);
    EXPECT_EQ(result.text(IDOK), QStringLiteral("Close"));
    EXPECT_TRUE(result.enabled(KxDeformaPage6::kResult));
    EXPECT_FALSE(result.enabled(KxDeformaPage6::kSwitch)) << "no diagram was made";
    result.click(IDOK);
    EXPECT_EQ(host.ended, 1);
    const QString text = list.Text();
    const QStringList headings = {
        QStringLiteral("Deformationsanalyse eines Höhennetzes: Setzung"),     // 1
        QStringLiteral("Deformationsanalyse: Ausgleichung der Epoche    1"),  // 2
        QStringLiteral("Deformationsanalyse: Ausgleichung der Epoche    2"),  // 3
        QStringLiteral("Test auf gleiche Messgenauigkeit der Epochen"),       // 4
        QStringLiteral("Identische Punkte der beiden Epochen"),               // 5
        QStringLiteral("Globaltest der Kongruenz der identischen Punkte"),    // 6
        QStringLiteral("Schrittweise Lokalisierung verschobener Punkte"),     // 7
        QStringLiteral("Verschiebungen der verschobenen Punkte [m]"),
        QStringLiteral("Vergleich der Epochen: Setzung"),                     // 8
        QStringLiteral("Punkt B01               Differenzen in mm"),
    };
    // Position of the last heading found. Each search starts there, so a heading that occurs only
    // before its predecessor is not found and indexOf gives -1, which fails the comparison. The
    // position does not move on a failure, so one missing heading does not make the later ones
    // fail too.
    qsizetype at = 0;
    for (const QString& heading : headings) {
        const qsizetype found = text.indexOf(heading, at);
        EXPECT_GE(found, at) << heading.toStdString() << "\n" << text.toStdString();
        if (found >= 0) at = found;
    }
}

TEST_F(KxDeformaDialogTest, WithNeitherReportBoxOnlyTheTitleListIsAdded)
{
    AddEpochs("level");
    ASSERT_NO_FATAL_FAILURE(Start(1));
    ASSERT_NO_FATAL_FAILURE(Analyse());
    kxw::test::UiProbe result(wizard->ResultPage());
    result.type(KxDeformaPage6::kTitle, QStringLiteral("Setzung"));
    // Execute, then Close, with no report box ticked. The list file is read after the second
    // click.
    result.click(IDOK);
    result.click(IDOK);
    const QString text = list.Text();
    EXPECT_TRUE(text.contains(QStringLiteral("Deformationsanalyse eines Höhennetzes: Setzung")));
    EXPECT_FALSE(text.contains(QStringLiteral("Vergleich der Epochen"))) << "no comparison list";
}

TEST_F(KxDeformaDialogTest, TheSecondProjectComesBackBitForBitOnEveryWayOut)
{
    using Test = KxDeformaDialogTest;
    // One way of ending the wizard. The function gets the fixture as an argument, so the table can
    // be built before any wizard exists.
    struct Case
    {
        const char* way;
        std::function<void(Test&)> end;
    };
    const std::vector<Case> cases = {
        {"Close without retaining",
         [](Test& t) {
             kxw::test::UiProbe result(t.wizard->ResultPage());
             result.click(IDOK);
             result.click(IDOK);
         }},
        {"the task's cancel", [](Test& t) { t.wizard->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDCANCEL), 0); }},
        {"the wizard's window closed", [](Test& t) { kxw::test::UiProbe(t.wizard.get()).close(); }},
        {"the program ends with the wizard open", [](Test& t) { t.wizard.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        // No wizard exists at this point: the end of each pass deletes it. Clearing the networks
        // under a living wizard would leave it with dangling project pointers.
        nets.clear();
        AddEpochs("plan");
        EpochProject& second = nets[1]->project;
        // Starts from a known unlocked state, so the lock seen after Start and its release at the
        // end can both be put down to the wizard.
        second.locked = 0;
        const auto before = Coordinates(second);
        ASSERT_NO_FATAL_FAILURE(Start(1));
        EXPECT_EQ(second.locked, 1) << "locked while the wizard lives";
        ASSERT_NO_FATAL_FAILURE(Analyse());
        // Guards the test itself: were the coordinates unchanged here, the comparison after the
        // end would pass without anything having been restored.
        EXPECT_NE(Coordinates(second), before) << "the second project holds the displacements meanwhile";
        c.end(*this);
        // Checked right after the way out and before the reset below, so in the first three cases
        // the wizard must have restored the project when it ended and not only in its destructor.
        // Besides the coordinates, the undo memory has to be empty, the lock released and the
        // temporary mode of the network off.
        EXPECT_EQ(Coordinates(second), before);
        EXPECT_EQ(second.undo.CanUndo(), 0);
        EXPECT_EQ(second.locked, 0);
        EXPECT_FALSE(nets[1]->network->IsTemporaryMode());
        wizard.reset();
    }
}

TEST_F(KxDeformaDialogTest, RetainedDisplacementsStayInTheSecondProjectAndOneUndoTakesThemBack)
{
    AddEpochs("plan");
    EpochProject& first = nets[0]->project;
    EpochProject& second = nets[1]->project;
    const auto before = Coordinates(second);
    ASSERT_NO_FATAL_FAILURE(Start(1));
    ASSERT_EQ(Next(), 1);
    kxw::test::UiProbe analysis(wizard->AnalysisPage());
    analysis.type(KxDeformaPage2::kProbability, QStringLiteral("95.0"));
    // The one difference from the runs above: with this box ticked the displacements survive the
    // Close of the Result page.
    analysis.click(KxDeformaPage2::kRetain);
    ASSERT_EQ(Next(), 2) << feedback.Messages().join(u'\n').toStdString();
    ASSERT_NO_FATAL_FAILURE(ToResult());
    kxw::test::UiProbe result(wizard->ResultPage());
    result.click(IDOK);
    result.click(IDOK);
    wizard.reset();
    // numpy: P05 moved by its displacement from epoch 1's coordinates.
    const std::array<double, 3> shift = {0.0049468997946129113, -0.0077409272628715525, 0};
    // Goes from the point name to the index in the network and from there to the index in the
    // project's store, by which Coordinates is ordered. The two projects are looked up separately,
    // as the same point may have another index in each. A negative index would become a huge
    // size_t, and the ASSERT_LT below stops before it is used on the second project.
    const auto moved = static_cast<std::size_t>(nets[1]->network->GetPointIndex(nets[1]->network->GetNetIndex(QStringLiteral("P05"))));
    const auto origin = static_cast<std::size_t>(nets[0]->network->GetPointIndex(nets[0]->network->GetNetIndex(QStringLiteral("P05"))));
    ASSERT_LT(moved, Coordinates(second).size());
    const auto after = Coordinates(second);
    const auto epoch1 = Coordinates(first);
    // The two plan coordinates only. The expected position is the epoch 1 position plus the shift,
    // about +4.9 mm and -7.7 mm, and not the coordinates that the second project held before the
    // run. The tolerance of 1e-7 m is far below either shift.
    for (int c = 0; c < 2; ++c)
        EXPECT_NEAR(after[moved][c], epoch1[origin][c] + shift[c], 1e-7) << c;
    // The retained displacement is one step of the second project's undo memory: one undo, and the project is as
    // before.
    ASSERT_TRUE(second.undo.CanUndo());
    second.undo.Undo();
    EXPECT_EQ(Coordinates(second), before);
    EXPECT_FALSE(second.undo.CanUndo()) << "nothing else of the run stayed";
}

/// An epoch project with one polyline through all its points in store order.
class LinedProject : public EpochProject
{
public:
    std::int64_t GetLineCount(int) const override { return 1; }
    QString GetLineName(std::int64_t) const override { return QStringLiteral("Profil"); }
    std::int64_t GetLineVertexCount(std::int64_t) const override { return GetPointCount(); }
    // The vertex number serves directly as the point index, so the polyline follows the store and
    // needs no list of its own.
    std::int64_t GetLineVertex(std::int64_t, std::int64_t n) const override { return n; }
};

TEST_F(KxDeformaDialogTest, OnlyTheDisplacedPointsColumnGoesToTheSignificantLayerWhenItsBoxIsTicked)
{
    // Both states of the box are run over fresh networks and a fresh wizard. The ticked pass comes
    // first, so the second pass also has to cope with a box that the settings may have kept
    // ticked.
    for (const bool ticked : {true, false}) {
        SCOPED_TRACE(ticked);
        wizard.reset();
        kxnettest::OracleNetOf<LinedProject> first(QStringLiteral("plan-1.txt"), QStringLiteral("deform"));
        kxnettest::OracleNetOf<LinedProject> second(QStringLiteral("plan-2.txt"), QStringLiteral("deform"));
        first.project.network = first.network.get();
        second.project.network = second.network.get();
        first.project.time = DayCount(2021, 5, 3);
        second.project.time = DayCount(2022, 5, 3);
        // These networks are locals of the loop and not in the fixture's list, so they are passed
        // explicitly. With an empty argument Start would fall back to that list, which is empty
        // here.
        ASSERT_NO_FATAL_FAILURE(Start(1, {&first.project, &second.project}));
        kxnettest::SheetRecorder sheets;
        wizard->SetSheetTarget(&sheets);
        ASSERT_EQ(Next(), 1);
        kxw::test::UiProbe(wizard->AnalysisPage()).type(KxDeformaPage2::kProbability, QStringLiteral("95.0"));
        for (int page = 2; page <= 4; ++page)
            ASSERT_EQ(Next(), page) << feedback.Messages().join(u'\n').toStdString();
        KxDeformaPage4& lines = *wizard->LinesPage();
        ASSERT_EQ(lines.ObjectList()->GetItemCount(), 1);
        // The single polyline and the first kind give exactly one sheet. The Lines page reads the
        // ticks when "&Next" is pressed, so setting them is enough and no list message is sent.
        lines.ObjectList()->SetCheck(0, 1);
        lines.KindList()->SetCheck(0, 1);
        ASSERT_EQ(Next(), 5);
        ASSERT_EQ(Next(), 6);
        kxw::test::UiProbe result(wizard->ResultPage());
        // The box keeps its last state in the settings.
        if ((result.check(KxDeformaPage6::kSignificant) == 1) != ticked) result.click(KxDeformaPage6::kSignificant);
        result.click(IDOK);
        ASSERT_EQ(sheets.sheets.size(), 1u);
        auto& sheet = *sheets.sheets.front();
        // The first six parameters are replaced by 0, 0, 1, 0, 0, 1 so that the helpers below
        // return positions directly in sheet centimetres; the last two keep the values that the
        // drawing set.
        sheet.params = {0, 0, 1, 0, 0, 1, sheet.params[6], sheet.params[7]}; // its elements lie in sheet cm
        const auto marked = kxnetplotsheets::LinesOf(sheet, QStringLiteral("SIGNIFICANT"));
        const auto texts = kxnetplotsheets::TextsOf(sheet);
        const kxnetplotsheets::TextAt* moved = kxnetplotsheets::Find(texts, QStringLiteral("P05"));
        ASSERT_NE(moved, nullptr);
        if (!ticked) {
            EXPECT_TRUE(marked.empty());
            EXPECT_EQ(moved->layer, QStringLiteral("FRAME"));
        } else {
            // With the box ticked the label, the column and the mark of P05 move to the layer
            // SIGNIFICANT. The mark and the column are compared with the x of the label, so they
            // must stand at the same place in the strip. P04 did not move and must stay on FRAME,
            // which shows that the change is limited to the displaced point.
            EXPECT_EQ(moved->layer, QStringLiteral("SIGNIFICANT")) << "numpy's displaced point";
            ASSERT_EQ(marked.size(), 2u) << "its column and its mark in the strip";
            EXPECT_NEAR(marked[0][0].x(), moved->x, 1e-9);
            EXPECT_NEAR(marked[1][0].x(), moved->x, 1e-9);
            EXPECT_NEAR(marked[1][0].y() - marked[1][1].y(), 0.3, 1e-9) << "the mark points down";
            EXPECT_EQ(kxnetplotsheets::SymbolsOf(sheet, QStringLiteral("SIGNIFICANT")).size(), 1u);
            EXPECT_EQ(kxnetplotsheets::Find(texts, QStringLiteral("P04"))->layer, QStringLiteral("FRAME"));
        }
        wizard.reset(); // before the networks go
    }
}

// The relative confidence ellipse of the displaced point, as the analysis' own network holds it, drawn on its single
// diagram around the first position with the semi-axes at the vector scale (1 : 2: a (m) x 100 / 2 cm).
TEST_F(KxDeformaDialogTest, TheDisplacedPointsDiagramShowsItsRelativeEllipseAtTheVectorScale)
{
    AddEpochs("plan");
    ASSERT_NO_FATAL_FAILURE(Start(1));
    kxnettest::SheetRecorder sheets;
    wizard->SetSheetTarget(&sheets);
    ASSERT_EQ(Next(), 1);
    kxw::test::UiProbe(wizard->AnalysisPage()).type(KxDeformaPage2::kProbability, QStringLiteral("95.0"));
    ASSERT_EQ(Next(), 2) << feedback.Messages().join(u'\n').toStdString();
    KxDeformaPage3& page = *wizard->VectorsPage();
    // Sets the tick and then sends the message that a user's click would cause. SetCheck alone is
    // enough for what "&Next" reads, but the scale and ellipse fields of this page become usable
    // in response to the ticks.
    const auto tick = [&page](KxListCtrl& list, int row) {
        list.SetCheck(row, 1);
        page.SendMessage(kxm::ListCheck, kxw::ListCheck{row, 1, 1, false}.encode(), 0);
    };
    KxListCtrl& points = *page.PointList();
    // Finds the row by its name, as the order of the rows is not part of what is tested. The value
    // -1 stays if P05 is not listed and stops the test at the assertion.
    int moved = -1;
    for (int i = 0; i < points.GetItemCount(); ++i)
        if (points.GetItemText(i, 0) == QStringLiteral("P05")) moved = i;
    ASSERT_GE(moved, 0);
    tick(points, moved);
    // The list is addressed by the key of the kind, not by its row, because the rows offered
    // depend on the mode and on the dimensions compared. Key 0 is the single vector diagram.
    tick(*page.KindList(), page.KindList()->SeekIndexOfKey(0));
    kxw::test::UiProbe vectors(&page);
    vectors.type(KxDeformaPage3::kVectorScale, QStringLiteral("2"));
    vectors.click(KxDeformaPage3::kEllipses);
    ASSERT_NO_FATAL_FAILURE(ToResult());
    kxw::test::UiProbe(wizard->ResultPage()).click(IDOK);
    ASSERT_EQ(sheets.sheets.size(), 1u);
    // The row stored by the Vectors page when it was left. It is a row of the epoch set, as
    // GetPointEllipse expects, and not a row of the list control. If nothing had been stored,
    // at(0) would throw.
    const std::int64_t row = wizard->GetVectorSettings().rows.at(0);
    double major = 0, minor = 0, bearing = 0;
    ASSERT_TRUE(wizard->GetPointEllipse(row, major, minor, bearing));
    auto& sheet = *sheets.sheets[0];
    sheet.params = {0, 0, 1, 0, 0, 1, sheet.params[6], sheet.params[7]}; // its elements lie in sheet cm
    // The symbol of the first epoch marks the start of the vector. It is the centre from which the
    // radii of the ellipse are measured below.
    const auto start = kxnetplotsheets::SymbolsOf(sheet, KxEpochDiagramOps::GetEpochLayerName(DayCount(2021, 5, 3), false));
    ASSERT_FALSE(start.empty());
    std::vector<QPointF> ellipse;
    // The ellipse may lie on the significant layer or on the layer of the second epoch, so both
    // are searched. It is told from the vector and other short lines by having more than 20
    // vertices.
    for (const QString& layer : {QStringLiteral("SIGNIFICANT"), KxEpochDiagramOps::GetEpochLayerName(DayCount(2022, 5, 3), false)})
        for (const auto& line : kxnetplotsheets::LinesOf(sheet, layer))
            if (line.size() > 20) ellipse = line;
    ASSERT_FALSE(ellipse.empty()) << "the ellipse";
    // The largest and smallest distance from the centre stand for the two semi-axes. They are
    // measured over the vertices only, so they come close to the true axes without having to hit
    // them.
    double far = 0, near = 1e9;
    for (const QPointF& p : ellipse) {
        const double r = std::hypot(p.x() - start[0][0], p.y() - start[0][1]);
        far = std::max(far, r);
        near = std::min(near, r);
    }
    // At 1 : 2 a length in metres becomes x 100 / 2 = x 50 centimetres on the sheet: a semi-axis
    // of 0.004 m is drawn 0.2 cm long. Both tolerances are taken from the major axis, 1 % and 2 %
    // of it, so a very small minor axis does not make the limit vanish.
    EXPECT_NEAR(far, major * 50, 0.01 * major * 50);
    EXPECT_NEAR(near, minor * 50, 0.02 * major * 50);
}

TEST_F(KxDeformaDialogTest, TwoEpochsOfTheSameMeasurementsShowNoDeformationAndTheAnalysisGoesOn)
{
    AddNet("plan-1.txt", DayCount(2021, 5, 3));
    // The same measurements under a later date. With equal dates the Projects page would refuse
    // the pair before any analysis. Identical epochs leave no displacement, so the wizard reports
    // this and still goes on to the Vectors page.
    AddNet("plan-1.txt", DayCount(2022, 5, 3));
    ASSERT_NO_FATAL_FAILURE(Start(1));
    ASSERT_EQ(Next(), 1);
    EXPECT_EQ(Next(), 2) << feedback.Messages().join(u'\n').toStdString();
    const std::vector<unsigned> asked = Asked();
    EXPECT_NE(std::find(asked.begin(), asked.end(), KxDeformaPage2::kNoDeformation), asked.end());
    EXPECT_TRUE(feedback.Messages().contains(
        QStringLiteral("With the given probability of error no point with significant deformations could be detected.")));
}

TEST_F(KxDeformaDialogTest, EachPageRefusesWithItsMessage)
{
    using Test = KxDeformaDialogTest;
    // One refusal. The function make fills the epochs before the wizard exists, during acts on the
    // open wizard, and then a single "&Next" must leave the wizard on the given page with the
    // given message.
    struct Case
    {
        const char* what;
        std::function<void(Test&)> make;     ///< the epochs
        std::function<void(Test&)> during;   ///< on the wizard, before "&Next"
        int page;
        unsigned message;
    };
    const auto plan = [](Test& t) { t.AddEpochs("plan"); };
    const auto none = [](Test&) {};
    // Returns an action that first goes on to the Analysis page and then types the text into the
    // given field. Only the pointer to the text is captured, which is enough because the callers
    // pass string literals.
    const auto type = [](unsigned id, const char* text) {
        return [id, text](Test& t) {
            t.Next();
            kxw::test::UiProbe(t.wizard->AnalysisPage()).type(id, QString::fromLatin1(text));
        };
    };
    const std::vector<Case> cases = {
        {"only the current project", [](Test& t) { t.AddNet("plan-1.txt", DayCount(2021, 5, 3)); }, none, 0,
         KxDeformaPage1::kTooFew},
        {"three networks ticked",
         [](Test& t) {
             t.AddEpochs("plan");
             t.AddNet("plan-2.txt", DayCount(2023, 5, 3));
         },
          [](Test& t) {
             // Rows 1 and 2 are ticked by the test itself, as three networks, unlike two, are not
             // taken as a ready pair. The deformation mode compares exactly two.
             t.wizard->ProjectsPage()->List()->SetCheck(1, 1);
             t.wizard->ProjectsPage()->List()->SetCheck(2, 1);
         },
         0, KxDeformaPage1::kTooManyNetworks},
        {"dates less than a second apart",
         [](Test& t) {
             t.AddEpochs("plan");
             t.nets[1]->project.time = t.nets[0]->project.time;
         },
         none, 0, KxDeformaPage1::kSameDate},
        {"another coordinate system in the second project",
         [](Test& t) {
             t.AddEpochs("plan");
             // Static, because the project keeps only a pointer to the datum and is used after
             // this function has returned.
             static KxDatum utm;
             utm.SetDefinition(KxNetTestUtm32(), QString());
             t.nets[1]->project.datum = &utm;
         },
         none, 0, KxDeformaPage1::kOtherSystems},
        {"probability 50", plan, type(KxDeformaPage2::kProbability, "50"), 1, KxDeformaPage2::kProbabilityRange},
        {"probability 100", plan, type(KxDeformaPage2::kProbability, "100"), 1, KxDeformaPage2::kProbabilityRange},
        {"sigma0 0", plan, type(KxDeformaPage2::kSigma, "0"), 1, KxDeformaPage2::kSigmaTooSmall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The wizard goes before the networks it points to; the next case then starts with no
        // epochs.
        wizard.reset();
        nets.clear();
        c.make(*this);
        ASSERT_NO_FATAL_FAILURE(Start(1));
        c.during(*this);
        // Counted after the preparation and before "&Next", because the feedback carries over from
        // the earlier cases. The comparison with asked + 1 shows that this one step caused exactly
        // one message.
        const auto asked = feedback.Questions().size();
        EXPECT_EQ(Next(), c.page);
        ASSERT_EQ(feedback.Questions().size(), asked + 1) << feedback.Messages().join(u'\n').toStdString();
        EXPECT_EQ(feedback.Questions().back().question.textId, c.message);
        EXPECT_EQ(feedback.Questions().back().question.module, QStringLiteral("DefoDlg"));
    }
}

TEST_F(KxDeformaDialogTest, NetworksOfTwoTypesAreRefused)
{
    EpochNet& plan = AddNet("plan-1.txt", DayCount(2021, 5, 3));
    // A levelling network over the same ground: the plan ranges overlap.
    const auto at = Coordinates(plan.project);
    // The levelling points take their positions from the first three plan points, so the two
    // projects cover the same ground and the type of network is what remains to be refused.
    kxdeformationtest::PointNet level(KxNetwork::kVertical, {{"P01", at[0][0], at[0][1], 100},
                                                            {"P02", at[1][0], at[1][1], 101},
                                                            {"P03", at[2][0], at[2][1], 102}});
    level.project.time = DayCount(2022, 5, 3);
    ASSERT_NO_FATAL_FAILURE(Start(1, {&plan.project, &level.project}));
    EXPECT_EQ(Next(), 0);
    EXPECT_EQ(Asked().back(), KxDeformaPage1::kOtherNetworkTypes) << feedback.Messages().join(u'\n').toStdString();
    wizard.reset(); // before the levelling network's project goes
}

/// Comparison mode over point projects: three epochs, A and C in all of them.
class KxDeformaComparisonTest : public KxDeformaDialogTest
{
public:
    // Fills the three epochs anew. A and C are in all three and B is missing from the last, so the
    // wizard should match two points. The argument is the validity of the last epoch's points as a
    // bit mask: 3 stands for the plan coordinates, 4 for the height, 7 for both. A wizard over the
    // old projects has to be deleted first, since they are destroyed here.
    void MakeProjects(std::uint32_t lastValidity = 7)
    {
        projects.clear();
        for (int i = 0; i < 3; ++i)
            projects.push_back(std::make_unique<SetProject>(QStringLiteral("Epoche%1").arg(i)));
        projects[0]->AddPoints({{"A", 10, 1, 50}, {"B", 60, -2, 51}, {"C", 120, 3, 52}});
        projects[1]->AddPoints({{"A", 10.004, 1.003, 49.998}, {"B", 60, -2, 51}, {"C", 120.010, 3, 51.990}});
        projects[2]->AddPoints({{"A", 10.009, 1.006, 49.995}, {"C", 120.020, 3, 51.980}}, lastValidity);
        // The epochs are 365 and 364 days apart, so the two intervals are not equal.
        const double times[] = {DayCount(2021, 5, 3), DayCount(2022, 5, 3), DayCount(2023, 5, 2)};
        for (std::size_t i = 0; i < projects.size(); ++i)
            projects[i]->time = times[i];
    }
    // Opens the comparison mode over the first count projects, with the current project in front.
    // A count of 2 leaves out the last epoch and so makes B a common point. It must be at least 1,
    // since Start takes an empty list to mean the fixture's networks, and at most the number of
    // projects.
    void StartComparison(std::size_t count = 3)
    {
        std::vector<KxProject*> faces;
        for (std::size_t i = 0; i < count; ++i)
            faces.push_back(projects[i].get());
        Start(0, faces);
    }
    std::vector<std::unique_ptr<SetProject>> projects;
};

TEST_F(KxDeformaComparisonTest, TheGeneralPageLeadsToTheListsOfTheMatchedPoints)
{
    MakeProjects();
    ASSERT_NO_FATAL_FAILURE(StartComparison());
    EXPECT_EQ(kxw::test::UiProbe(wizard.get()).caption(), QStringLiteral("Comparison of Epochs"));
    ASSERT_EQ(wizard->GetPageCount(), 7);
    KxListCtrl& rows = *wizard->ProjectsPage()->List();
    ASSERT_EQ(rows.GetItemCount(), 3);
    EXPECT_EQ(rows.GetItemText(1, 0), QStringLiteral("Epoche1"));
    EXPECT_EQ(rows.GetCheck(2), 1) << "every project ticked";
    EXPECT_FALSE(kxw::test::UiProbe(wizard->ProjectsPage()).visible(KxDeformaPage1::kHomology));
    ASSERT_EQ(Next(), 1) << feedback.Messages().join(u'\n').toStdString();
    kxw::test::UiProbe general(wizard->GeneralPage());
    EXPECT_TRUE(general.enabled(KxDeformaPage7::kAllPoints)) << "three epochs";
    EXPECT_EQ(general.check(KxDeformaPage7::kSpatial), 1);
    EXPECT_FALSE(general.visible(KxDeformaPage7::kTimeUnit)) << "lengths";
    // Choosing velocities in place of lengths brings up the time unit. The choice is put back to
    // lengths below, so the lists are written as differences in mm.
    general.select(KxDeformaPage7::kDimension, 1);
    EXPECT_TRUE(general.visible(KxDeformaPage7::kTimeUnit)) << "velocities";
    EXPECT_EQ(general.comboItems(KxDeformaPage7::kLengthUnit).size(), 5);
    general.select(KxDeformaPage7::kDimension, 0);
    // Restricts the comparison to heights, which gives the mask 4. Everything on the Result page
    // follows from it: the height list is ticked, and the plan list is neither ticked nor
    // available.
    general.click(KxDeformaPage7::kVertical);
    ASSERT_EQ(Next(), 2) << feedback.Messages().join(u'\n').toStdString();
    ASSERT_NO_FATAL_FAILURE(ToResult());
    EXPECT_EQ(wizard->GetCompareMask(), 4);
    EXPECT_EQ(wizard->Epochs().GetRowCount(), 2) << "A and C";
    kxw::test::UiProbe result(wizard->ResultPage());
    EXPECT_FALSE(result.visible(KxDeformaPage6::kSignificant)) << "deformation mode only";
    EXPECT_EQ(result.check(KxDeformaPage6::kReportHeight), 1) << "comparison mode: the mask's lists";
    EXPECT_EQ(result.check(KxDeformaPage6::kReportPlan), 0);
    EXPECT_FALSE(result.enabled(KxDeformaPage6::kReportPlan));
    result.type(KxDeformaPage6::kTitle, QStringLiteral("Damm"));
    result.click(IDOK);
    result.click(IDOK);
    EXPECT_EQ(host.ended, 1);
    const QString text = list.Text();
    EXPECT_TRUE(text.contains(QStringLiteral("Vergleich der Epochen: Damm"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Punkt A                 Differenzen in mm"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Punkt C                 Differenzen in mm")));
    EXPECT_FALSE(text.contains(QStringLiteral("Punkt B "))) << "not in the last epoch";
    // A's height 50.000, 49.998, 49.995 m: -5 mm since the first epoch, -3 mm since the previous one.
    EXPECT_TRUE(text.contains(QStringLiteral("49.9950000      -5.000000      -3.000000")));
    EXPECT_FALSE(text.contains(QStringLiteral("Deformationsanalyse")));
    // The locks are checked while the wizard object still exists, so ending the task must release
    // them and not just the destructor.
    for (auto& project : projects)
        EXPECT_EQ(project->locked, 0) << "free once the wizard ended";
}

/// The keys of a list's rows.
std::vector<int> Keys(KxListCtrl& list)
{
    std::vector<int> keys;
    for (int row = 0; row < list.GetItemCount(); ++row)
        keys.push_back(static_cast<int>(list.GetKey(row)));
    return keys;
}

TEST_F(KxDeformaComparisonTest, ThePointPagesOfferTheKindsTheCompareMaskAllows)
{
    struct Case
    {
        unsigned comparison; ///< the General page's radio button
        int mask;
        // The keys expected on the two pages, in the order of their rows. The time-distance kinds
        // come in pairs of a single form and an all-selected form five keys higher: heights only
        // leave the pair 2 and 7, the plan leaves 0, 1 and 3 with 5, 6 and 8.
        std::vector<int> vectors, timeDistance;
    };
    const std::vector<Case> cases = {
        {KxDeformaPage7::kPlan, 3, {0, 1}, {0, 1, 3, 5, 6, 8}},
        {KxDeformaPage7::kVertical, 4, {3}, {2, 7}},
        {KxDeformaPage7::kSpatial, 7, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        MakeProjects();
        ASSERT_NO_FATAL_FAILURE(StartComparison());
        ASSERT_EQ(Next(), 1);
        // The choice must be made before the General page is left, since "&Next" fixes the compare
        // mask and the later pages fill their lists from it. This is why each case starts a new
        // wizard.
        kxw::test::UiProbe(wizard->GeneralPage()).click(static_cast<int>(c.comparison));
        ASSERT_EQ(Next(), 2) << feedback.Messages().join(u'\n').toStdString();
        EXPECT_EQ(wizard->GetCompareMask(), c.mask);
        EXPECT_EQ(Keys(*wizard->VectorsPage()->KindList()), c.vectors);
        ASSERT_EQ(Next(), 3);
        ASSERT_EQ(Next(), 4);
        ASSERT_EQ(Next(), 5);
        EXPECT_EQ(Keys(*wizard->TimeDistPage()->KindList()), c.timeDistance);
        wizard.reset();
    }
}

TEST_F(KxDeformaComparisonTest, TheVectorsPageHandsItsChoiceToTheWizard)
{
    MakeProjects();
    ASSERT_NO_FATAL_FAILURE(StartComparison());
    ASSERT_EQ(Next(), 1);
    ASSERT_EQ(Next(), 2);
    KxDeformaPage3& page = *wizard->VectorsPage();
    kxw::test::UiProbe vectors(&page);
    KxListCtrl& points = *page.PointList();
    KxListCtrl& kinds = *page.KindList();
    ASSERT_EQ(points.GetItemCount(), 2);
    EXPECT_EQ(points.GetItemText(1, 0), QStringLiteral("C"));
    EXPECT_FALSE(vectors.enabled(KxDeformaPage3::kPlanScale)) << "nothing ticked";
    const auto tick = [&page](KxListCtrl& list, int row) {
        list.SetCheck(row, 1);
        page.SendMessage(kxm::ListCheck, kxw::ListCheck{row, 1, 1, false}.encode(), 0);
    };
    // Row 1 is point C. A point without a kind is as incomplete as a kind without a point, so the
    // page refuses and its scale fields stay disabled.
    tick(points, 1);
    EXPECT_EQ(Next(), 2);
    EXPECT_EQ(Asked().back(), KxDeformaChoicePage::kPointsWithoutKinds);
    EXPECT_FALSE(vectors.enabled(KxDeformaPage3::kPlanScale));
    // One point with "Vectors 2D (all selected)": stored as "Vectors (single)".
    tick(kinds, kinds.SeekIndexOfKey(1));
    EXPECT_TRUE(vectors.enabled(KxDeformaPage3::kPlanScale)) << "a point and a kind ticked";
    EXPECT_FALSE(vectors.enabled(KxDeformaPage3::kEllipses)) << "comparison mode";
    // With a point and a kind ticked the scale is used as a divisor of the drawing, and 0 is
    // refused. The ticks survive the refusal, so a valid scale is all that is needed to go on.
    vectors.type(KxDeformaPage3::kVectorScale, QStringLiteral("0"));
    EXPECT_EQ(Next(), 2);
    EXPECT_EQ(Asked().back(), KxDeformaChoicePage::kNoScale);
    vectors.type(KxDeformaPage3::kVectorScale, QStringLiteral("2"));
    vectors.type(KxDeformaPage3::kSymbolSize, QStringLiteral("3.0"));
    ASSERT_EQ(Next(), 3) << feedback.Messages().join(u'\n').toStdString();
    const KxDeformaDialog::VectorSettings& stored = wizard->GetVectorSettings();
    // Row 1 of the matched points is C. The kind ticked was key 1, but as just one point is ticked
    // the page stores the single form, key 0.
    EXPECT_EQ(stored.rows, (std::vector<std::int64_t>{1}));
    EXPECT_EQ(stored.kinds, (std::vector<int>{0}));
    EXPECT_DOUBLE_EQ(stored.planScale, 1000);
    EXPECT_DOUBLE_EQ(stored.vectorScale, 2);
    EXPECT_DOUBLE_EQ(stored.symbolSize, 0.3) << "millimetres on the page, centimetres on the sheet";
    EXPECT_FALSE(stored.ellipses);
}

TEST_F(KxDeformaComparisonTest, ExecuteDrawsAVectorSheetPerPointOfTheSingleKindAndOnePlanForAllSelected)
{
    MakeProjects();
    ASSERT_NO_FATAL_FAILURE(StartComparison());
    kxnettest::SheetRecorder sheets;
    wizard->SetSheetTarget(&sheets);
    ASSERT_EQ(Next(), 1);
    ASSERT_EQ(Next(), 2);
    KxDeformaPage3& page = *wizard->VectorsPage();
    const auto tick = [&page](KxListCtrl& list, int row) {
        list.SetCheck(row, 1);
        page.SendMessage(kxm::ListCheck, kxw::ListCheck{row, 1, 1, false}.encode(), 0);
    };
    KxListCtrl& points = *page.PointList();
    KxListCtrl& kinds = *page.KindList();
    // With two points ticked the all-selected kind keeps its own form. The single kind therefore
    // gives a sheet for each point and the other one plan for both, 2 + 1 = 3 sheets, the single
    // ones first.
    tick(points, 0);
    tick(points, 1);
    tick(kinds, kinds.SeekIndexOfKey(0));
    tick(kinds, kinds.SeekIndexOfKey(1));
    for (int next = 3; next <= 6; ++next)
        ASSERT_EQ(Next(), next) << feedback.Messages().join(u'\n').toStdString();
    kxw::test::UiProbe result(wizard->ResultPage());
    result.click(IDOK);
    std::vector<QString> titles;
    for (const auto& sheet : sheets.sheets)
        titles.push_back(sheet->title);
    EXPECT_EQ(titles, (std::vector<QString>{QStringLiteral("Vector ") + points.GetItemText(0, 0),
                                            QStringLiteral("Vector ") + points.GetItemText(1, 0),
                                            QStringLiteral("Vector Plan 1 : 1000")}));
    EXPECT_EQ(wizard->HasDiagrams(), 1);
    EXPECT_TRUE(sheets.sheets.back()->ended);
}

// Runs the replacement of kinds for one ticked point on both pages that share KxDeformaChoicePage.
// A kind with no single counterpart must be stored as ticked. In the last case key 9 turns into
// key 4, which is ticked already, and must not be stored twice.
TEST_F(KxDeformaComparisonTest, OnePointsAllSelectedKindBecomesItsSingleFormWhereThereIsOne)
{
    struct Case
    {
        const char* what;
        bool timeDistance;
        std::vector<int> ticked, stored;
    };
    const std::vector<Case> cases = {
        {"Vectors 3D (all selected)", false, {2}, {0}},
        {"Delta-H (all selected) has no single form", false, {3}, {3}},
        {"Vectors 2D+dH (all selected) has none either", false, {4}, {4}},
        {"Northing (all selected)", true, {6}, {1}},
        {"3D distance (all selected) beside its single form", true, {4, 9}, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeProjects();
        ASSERT_NO_FATAL_FAILURE(StartComparison());
        ASSERT_EQ(Next(), 1);
        ASSERT_EQ(Next(), 2);
        // Three further steps lead from the Vectors page (2) to the Time-Distance page (5); the
        // vector cases stay on page 2.
        if (c.timeDistance) {
            ASSERT_EQ(Next(), 3);
            ASSERT_EQ(Next(), 4);
            ASSERT_EQ(Next(), 5);
        }
        // Current returns the general page type. The cast holds because the steps asserted above
        // ended on page 2 or 5, and both are choice pages.
        KxDeformaChoicePage& page = *static_cast<KxDeformaChoicePage*>(&Current());
        page.PointList()->SetCheck(0, 1);
        for (int kind : c.ticked)
            page.KindList()->SetCheck(page.KindList()->SeekIndexOfKey(static_cast<std::uint64_t>(kind)), 1);
        ASSERT_EQ(Next(), c.timeDistance ? 6 : 3) << feedback.Messages().join(u'\n').toStdString();
        EXPECT_EQ(c.timeDistance ? wizard->GetTimeDistSettings().kinds : wizard->GetVectorSettings().kinds, c.stored);
        wizard.reset();
    }
}

TEST_F(KxDeformaComparisonTest, TheTimeDistancePageRefusesKindsWithoutPointsAndAMissingScale)
{
    MakeProjects();
    ASSERT_NO_FATAL_FAILURE(StartComparison());
    ASSERT_EQ(Next(), 1);
    ASSERT_EQ(Next(), 2);
    ASSERT_EQ(Next(), 3);
    ASSERT_EQ(Next(), 4);
    ASSERT_EQ(Next(), 5);
    KxDeformaPage5& page = *wizard->TimeDistPage();
    kxw::test::UiProbe timeDistance(&page);
    // A stored scale that is no number, in the box that stays disabled while nothing is ticked.
    page.scale = QStringLiteral("x");
    page.UpdateData(false);
    EXPECT_EQ(Next(), 5) << "the scale is tested with nothing ticked too";
    ASSERT_FALSE(Asked().empty());
    EXPECT_EQ(Asked().back(), KxDeformaChoicePage::kNoScale);
    page.scale = QStringLiteral("1");
    page.UpdateData(false);
    // A kind is ticked but no point, so with a valid scale the page now gets as far as the test of
    // the selection and refuses for that reason.
    page.KindList()->SetCheck(0, 1);
    EXPECT_EQ(Next(), 5);
    EXPECT_EQ(Asked().back(), KxDeformaChoicePage::kKindsWithoutPoints);
    EXPECT_EQ(feedback.Messages().back(), QStringLiteral("Diagrams were selected but no points."));
    page.PointList()->SetCheck(0, 1);
    page.PointList()->SetCheck(1, 1);
    ASSERT_EQ(Next(), 6);
    EXPECT_EQ(wizard->GetTimeDistSettings().rows, (std::vector<std::int64_t>{0, 1}));
    EXPECT_EQ(wizard->GetTimeDistSettings().kinds, (std::vector<int>{0}));
}

/// A project whose polylines have names and whose nearest polyline to a click is the second one near (60, -2).
class LineProject : public SetProject
{
public:
    using SetProject::SetProject;
    QString GetLineName(std::int64_t line) const override { return QStringLiteral("Linie %1").arg(line + 1); }
    std::int64_t FindNearestLine(double x, double y, double tolerance) override
    {
        // Gives index 1, the second polyline, within the tolerance of (60, -2), and -1 anywhere
        // else. A click at (90, 40) with a tolerance of 0.5 therefore finds nothing.
        return std::hypot(x - 60, y + 2) <= tolerance ? 1 : -1;
    }
};

TEST_F(KxDeformaComparisonTest, TheLinesPageListsThePolylinesOverMatchedPointsAndFollowsTheView)
{
    MakeProjects();
    auto current = std::make_unique<LineProject>(QStringLiteral("Epoche0"));
    current->AddPoints({{"A", 10, 1, 50}, {"B", 60, -2, 51}, {"C", 120, 3, 52}});
    // Taken from the old project before the assignment below destroys it. The new project must
    // have the same date, so that the three epochs keep their order.
    current->time = projects[0]->time;
    // A-B-C runs over two matched points (B is missing in the last epoch), A-B over one only, C-A over two.
    current->lines = {{0, 1, 2}, {0, 1}, {2, 0}};
    projects[0] = std::move(current);
    ASSERT_NO_FATAL_FAILURE(StartComparison());
    ASSERT_EQ(Next(), 1);
    ASSERT_EQ(Next(), 2);
    EXPECT_EQ(wizard->Wanted(), unsigned(KxTaskDialog::kWantPoint));
    ASSERT_EQ(Next(), 3);
    ASSERT_EQ(Next(), 4);
    EXPECT_EQ(wizard->Wanted(), unsigned(KxTaskDialog::kWantLine));
    KxDeformaPage4& page = *wizard->LinesPage();
    KxListCtrl& lines = *page.ObjectList();
    EXPECT_EQ(Keys(lines), (std::vector<int>{0, 2}));
    EXPECT_EQ(lines.GetItemText(1, 0), QStringLiteral("Linie 3"));
    EXPECT_EQ(Keys(*page.KindList()), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(wizard->CatchLine(-1), 0);
    // Takes the index of the polyline, not the row: polyline 2 stands in row 1 of the list, since
    // polyline 1 was left out, and that row becomes the selected one. The result 1 means that the
    // pick was used, 0 that it was not.
    EXPECT_EQ(wizard->CatchLine(2), 1);
    EXPECT_EQ(lines.GetCurSel(), 1);
    EXPECT_EQ(wizard->CatchCoords(60, -2, 0.5, 0), 0) << "only a left-button press";
    EXPECT_EQ(wizard->CatchCoords(90, 40, 0.5, 1), 0) << "no polyline near";
    // Both halves of the choice are tried alone: a polyline without a kind, then a kind without a
    // polyline. Each is refused with its own message before the complete choice passes.
    lines.SetCheck(1, 1);
    EXPECT_EQ(Next(), 4);
    ASSERT_FALSE(Asked().empty());
    EXPECT_EQ(Asked().back(), KxDeformaPage4::kLinesWithoutKinds);
    lines.SetCheck(1, 0);
    page.KindList()->SetCheck(2, 1);
    EXPECT_EQ(Next(), 4);
    EXPECT_EQ(Asked().back(), KxDeformaPage4::kKindsWithoutLines);
    EXPECT_EQ(feedback.Messages().back(), QStringLiteral("Diagrams were selected but no profile lines."));
    lines.SetCheck(1, 1);
    ASSERT_EQ(Next(), 5) << feedback.Messages().join(u'\n').toStdString();
    EXPECT_EQ(wizard->GetLineSettings().lines, (std::vector<std::int64_t>{2})) << "the polyline index";
    EXPECT_EQ(wizard->GetLineSettings().kinds, (std::vector<int>{2}));
    EXPECT_DOUBLE_EQ(wizard->GetLineSettings().longitudinalScale, 1000);
}

TEST_F(KxDeformaComparisonTest, ExecuteDrawsTheChosenLineDiagramsBeforeTheLists)
{
    MakeProjects();
    auto current = std::make_unique<LineProject>(QStringLiteral("Epoche0"));
    current->AddPoints({{"A", 10, 1, 50}, {"B", 60, -2, 51}, {"C", 120, 3, 52}});
    current->time = projects[0]->time;
    current->lines = {{0, 1, 2}};
    projects[0] = std::move(current);
    ASSERT_NO_FATAL_FAILURE(StartComparison());
    kxnettest::SheetRecorder sheets;
    wizard->SetSheetTarget(&sheets);
    for (int page = 1; page <= 4; ++page)
        ASSERT_EQ(Next(), page) << feedback.Messages().join(u'\n').toStdString();
    KxDeformaPage4& lines = *wizard->LinesPage();
    // One polyline with the two kinds of keys 0 and 2 makes two sheets.
    lines.ObjectList()->SetCheck(0, 1);
    lines.KindList()->SetCheck(0, 1);
    lines.KindList()->SetCheck(2, 1);
    ASSERT_EQ(Next(), 5);
    ASSERT_EQ(Next(), 6);
    kxw::test::UiProbe result(wizard->ResultPage());
    result.click(KxDeformaPage6::kTitleInPlans);
    result.click(IDOK);
    ASSERT_EQ(sheets.sheets.size(), 2u) << "eastings and elevations";
    EXPECT_EQ(sheets.sheets[0]->title, QStringLiteral("Subsidence of Mound A-Lane - Linie 1"));
    EXPECT_TRUE(sheets.sheets[1]->ended);
    EXPECT_EQ(wizard->HasDiagrams(), 1);
    EXPECT_TRUE(result.enabled(KxDeformaPage6::kSwitch)) << "a diagram was made";
    EXPECT_EQ(result.check(KxDeformaPage6::kSwitch), 1);
    // The drawing is now taken to have held 3 sheets before. With the 2 drawn here there are 5, so
    // the last has the index 4, which is the one "Close" must select while the switch box is
    // ticked.
    sheets.existing = 3;
    result.click(IDOK);
    EXPECT_EQ(sheets.selected, 4) << "the last of the drawing's five sheets is shown";
    EXPECT_TRUE(list.Text().contains(QStringLiteral("Vergleich der Epochen"))) << "the lists after the diagrams";
}

TEST_F(KxDeformaComparisonTest, AClickedPointRowShowsItsPointAndAClickedLineRowItsPolyline)
{
    MakeProjects();
    auto current = std::make_unique<LineProject>(QStringLiteral("Epoche0"));
    current->AddPoints({{"A", 10, 1, 50}, {"B", 60, -2, 51}, {"C", 120, 3, 52}});
    current->time = projects[0]->time;
    current->lines = {{0, 1, 2}};
    projects[0] = std::move(current);
    ASSERT_NO_FATAL_FAILURE(StartComparison());
    ASSERT_EQ(Next(), 1);
    ASSERT_EQ(Next(), 2);
    KxDeformaPage3& vectors = *wizard->VectorsPage();
    KxListCtrl& points = *vectors.PointList();
    ASSERT_GE(points.GetItemCount(), 2);
    // The click on row 1 is sent to the page together with the window handle of the list, by which
    // the page can tell which of its lists was clicked. The key of the row is the index of the
    // point in the current project.
    vectors.SendMessage(kxm::ListClick, kxw::ListClick{1, 0, kxw::ListClick::Left}.encode(),
                        points.GetSafeHwnd().toLParam());
    EXPECT_EQ(projects[0]->activePoint, static_cast<std::int64_t>(points.GetKey(1)));
    EXPECT_EQ(wizard->GetHotPoint(), projects[0]->activePoint) << "the wizard's marked point";
    for (int page = 3; page <= 4; ++page)
        ASSERT_EQ(Next(), page) << feedback.Messages().join(u'\n').toStdString();
    KxDeformaPage4& lines = *wizard->LinesPage();
    ASSERT_EQ(lines.ObjectList()->GetItemCount(), 1);
    lines.SendMessage(kxm::ListClick, kxw::ListClick{0, 0, kxw::ListClick::Left}.encode(),
                      lines.ObjectList()->GetSafeHwnd().toLParam());
    EXPECT_EQ(projects[0]->activeLine, 0);
}

TEST_F(KxDeformaComparisonTest, ExecuteDrawsATimeDistanceSheetPerPointOfASingleKindAndOneForAllSelected)
{
    MakeProjects();
    ASSERT_NO_FATAL_FAILURE(StartComparison());
    kxnettest::SheetRecorder sheets;
    wizard->SetSheetTarget(&sheets);
    for (int page = 1; page <= 5; ++page)
        ASSERT_EQ(Next(), page) << feedback.Messages().join(u'\n').toStdString();
    KxDeformaPage5& page = *wizard->TimeDistPage();
    const int points = page.PointList()->GetItemCount();
    ASSERT_EQ(points, 2) << "the points the page lists";
    page.PointList()->SetCheck(0, 1);
    page.PointList()->SetCheck(1, 1);
    // "Easting (single)" and "2D distance (all selected)" by their keys.
    for (int row = 0; row < page.KindList()->GetItemCount(); ++row)
        if (page.KindList()->GetKey(row) == 0 || page.KindList()->GetKey(row) == 8) page.KindList()->SetCheck(row, 1);
    ASSERT_EQ(Next(), 6) << feedback.Messages().join(u'\n').toStdString();
    ASSERT_EQ(wizard->GetTimeDistSettings().kinds, (std::vector<int>{0, 8}));
    kxw::test::UiProbe result(wizard->ResultPage());
    result.click(IDOK);
    ASSERT_EQ(sheets.sheets.size(), 3u) << "one sheet for each of the two points, one for both";
    EXPECT_TRUE(sheets.sheets[0]->title.endsWith(QStringLiteral("Diagram A")));
    EXPECT_TRUE(sheets.sheets[1]->title.endsWith(QStringLiteral("Diagram C")));
    EXPECT_TRUE(sheets.sheets[2]->title.endsWith(QStringLiteral("Time-Distance Diagram")));
    for (const auto& sheet : sheets.sheets) {
        EXPECT_TRUE(sheet->ended);
        EXPECT_NEAR(sheet->params[6], 17.4, 1e-12);
    }
    // The sheet of both points holds a curve of three epochs on each point's layer and its legend symbol.
    auto& both = *sheets.sheets[2];
    // As in the diagram tests above, the first six parameters are made neutral before the elements
    // are read. The expected 3 + 1 symbols on a point's layer are one for each epoch and one in
    // the legend.
    both.params = {0, 0, 1, 0, 0, 1, both.params[6], both.params[7]};
    EXPECT_EQ(kxnetplotsheets::SymbolsOf(both, QStringLiteral("A")).size(), 3u + 1);
    EXPECT_EQ(kxnetplotsheets::SymbolsOf(both, QStringLiteral("C")).size(), 3u + 1);
    EXPECT_EQ(wizard->HasDiagrams(), 1);
}

/// The straight alignment east of the fixture that records the offsets of the parallels drawn.
class RecordedAxis : public kxdeformationtest::EastAxis
{
public:
    explicit RecordedAxis(std::vector<double>* drawn) : m_drawn(drawn) {}
    void Draw(kxw::DC&, const double[4], double offset, double, double) const override { m_drawn->push_back(offset); }

private:
    std::vector<double>* m_drawn;
};

/// A project with one alignment running east (station x, offset -y).
class AxisProject : public SetProject
{
public:
    class OneAxis : public KxAxes
    {
    public:
        std::int64_t GetCount() const override { return 1; }
        QString GetName(std::int64_t index) const override { return index == 0 ? QStringLiteral("Achse 1") : QString(); }
        // Makes a new axis at each call and hands over its ownership. All of them write to the one
        // vector of this object, so the test can read the offsets whichever axis object was drawn.
        std::unique_ptr<KxLineAxis> GetLineAxis(std::int64_t index) const override
        {
            return index == 0 ? std::make_unique<RecordedAxis>(&drawn) : nullptr;
        }
        // Mutable, because GetLineAxis is const but has to give the axis a pointer through which
        // it can write.
        mutable std::vector<double> drawn;
    };
    using SetProject::SetProject;
    // Delivers the test's alignment for the kind Axes and leaves the other kinds to the base
    // class. The method is const and returns a non-const pointer, hence the mutable member.
    KxCoorFacade* GetFacade(KxCoorFacadeKind kind) const override
    {
        return kind == KxCoorFacadeKind::Axes ? &axes : SetProject::GetFacade(kind);
    }
    int ActivateAxis(std::int64_t index) override
    {
        activated = index;
        return 1;
    }
    mutable OneAxis axes;
    std::int64_t activated = -1;
};

TEST_F(KxDeformaComparisonTest, TheSectionsPageKeepsEachCorridorsPointsAndHandsTheTickedOnes)
{
    MakeProjects();
    auto current = std::make_unique<AxisProject>(QStringLiteral("Epoche0"));
    // Offsets from the alignment: A -1, B 2, C -3 (B is missing in the last epoch).
    current->AddPoints({{"A", 10, 1, 50}, {"B", 60, -2, 51}, {"C", 120, 3, 52}});
    current->time = projects[0]->time;
    AxisProject& project = *current;
    projects[0] = std::move(current);
    ASSERT_NO_FATAL_FAILURE(StartComparison());
    ASSERT_EQ(Next(), 1);
    ASSERT_EQ(Next(), 2);
    ASSERT_EQ(Next(), 3);
    EXPECT_EQ(wizard->Wanted(), unsigned(KxTaskDialog::kWantAxis));
    KxDeformaPage8& page = *wizard->SectionsPage();
    kxw::test::UiProbe sections(&page);
    KxListCtrl& alignments = *page.ObjectList();
    ASSERT_EQ(alignments.GetItemCount(), 1);
    EXPECT_EQ(alignments.GetItemText(0, 0), QStringLiteral("Achse 1"));
    EXPECT_EQ(Keys(*page.KindList()), (std::vector<int>{0, 1}));
    // The offset is -y, so A at y = 1 lies at -1, exactly on the left edge of the corridor, and
    // counts as inside. C at y = 3 lies at -3 and appears once the left edge is at -3.5.
    KxListCtrl& rows = *page.PointRows();
    ASSERT_EQ(rows.GetItemCount(), 1) << "the corridor -1 .. 1 holds A only";
    EXPECT_EQ(rows.GetItemText(0, 0), QStringLiteral("A"));
    sections.type(KxDeformaPage8::kLeft, QStringLiteral("-3.5"));
    ASSERT_EQ(rows.GetItemCount(), 2) << "-3.5 .. 1 holds A and C";
    rows.SetCheck(1, 1);
    page.SendMessage(kxm::ListCheck, kxw::ListCheck{1, 1, 1, false}.encode(), 0);
    // A right edge of -4 would lie to the left of the left edge at -3.5. The page refuses it at
    // once, without "&Next", and keeps the last valid corridor of -3.5 to 1 along with its two
    // rows.
    sections.type(KxDeformaPage8::kRight, QStringLiteral("-4"));
    ASSERT_FALSE(Asked().empty());
    EXPECT_EQ(Asked().back(), KxDeformaPage8::kRightOfLeft);
    EXPECT_DOUBLE_EQ(page.Current()->right, 1) << "the corridor kept";
    EXPECT_EQ(rows.GetItemCount(), 2);
    // The corridor in the view: both edges, an edge within 5 mm of the alignment left out.
    project.axes.drawn.clear();
    wizard->Draw(nullptr, 1, 0, 1, 0, 0xFF, 1);
    EXPECT_TRUE(project.axes.drawn.empty()) << "no context";
    kxw::RecordingDC dc;
    wizard->Draw(&dc, 1, 0, 1, 0, 0xFF, 1);
    // The offsets of the two edges, left before right, as the page has them now.
    EXPECT_EQ(project.axes.drawn, (std::vector<double>{-3.5, 1}));
    EXPECT_EQ(wizard->CatchAxis(-1), 0);
    EXPECT_EQ(wizard->CatchAxis(0), 1);
    EXPECT_EQ(project.activated, 0) << "the alignment becomes the project's active one";
    // Put back to -1, so that the two rejected clicks can be seen to activate nothing and the
    // accepted one to activate alignment 0 itself.
    project.activated = -1;
    EXPECT_EQ(wizard->CatchCoords(50, -2, 0.5, 0), 0) << "only a left-button press";
    EXPECT_EQ(wizard->CatchCoords(500, -2, 0.5, 1), 0) << "beyond the alignment's stations";
    EXPECT_EQ(project.activated, -1);
    EXPECT_EQ(wizard->CatchCoords(50, -2, 0.5, 1), 1);
    EXPECT_EQ(project.activated, 0) << "the nearest alignment";
    alignments.SetCheck(0, 1);
    EXPECT_EQ(Next(), 3);
    EXPECT_EQ(Asked().back(), KxDeformaPage8::kAlignmentsWithoutKinds);
    alignments.SetCheck(0, 0);
    page.KindList()->SetCheck(1, 1);
    EXPECT_EQ(Next(), 3);
    EXPECT_EQ(Asked().back(), KxDeformaPage8::kKindsWithoutAlignments);
    EXPECT_EQ(feedback.Messages().back(), QStringLiteral("Diagrams were selected but no alignments."));
    alignments.SetCheck(0, 1);
    ASSERT_EQ(Next(), 4) << feedback.Messages().join(u'\n').toStdString();
    const KxDeformaDialog::SectionSettings& stored = wizard->GetSectionSettings();
    ASSERT_EQ(stored.candidates.size(), 1u);
    EXPECT_DOUBLE_EQ(stored.candidates[0].left, -3.5);
    EXPECT_EQ(stored.kinds, (std::vector<int>{1}));
    ASSERT_EQ(wizard->GetSectionEntries().size(), 1u);
    const KxAxisReference& reference = *wizard->GetSectionEntries()[0].reference;
    // A lies inside the corridor but was not ticked, so being in the corridor is not enough for a
    // section. The tick set on C before the refused corridor is still in force.
    EXPECT_FALSE(reference.IsRowSelected(0)) << "A not ticked";
    EXPECT_TRUE(reference.IsRowSelected(1)) << "C ticked";
    EXPECT_DOUBLE_EQ(reference.GetOffset(0), -3.5);
}

TEST_F(KxDeformaComparisonTest, WithHeightsOnlyTheSectionsPageOffersNothingAndPasses)
{
    MakeProjects();
    ASSERT_NO_FATAL_FAILURE(StartComparison());
    ASSERT_EQ(Next(), 1);
    // With heights only there are no kinds to offer on the Sections page, so both lists stay
    // empty, and an empty page must not block the way to the next one.
    kxw::test::UiProbe(wizard->GeneralPage()).click(KxDeformaPage7::kVertical);
    ASSERT_EQ(Next(), 2);
    ASSERT_EQ(Next(), 3);
    EXPECT_EQ(wizard->SectionsPage()->ObjectList()->GetItemCount(), 0);
    EXPECT_EQ(wizard->SectionsPage()->KindList()->GetItemCount(), 0);
    EXPECT_EQ(Next(), 4) << "nothing ticked is accepted";
}

TEST_F(KxDeformaComparisonTest, EndingTheWizardGivesEachProjectBackTheLockItHad)
{
    MakeProjects();
    projects[2]->locked = 1; // locked by another task before the wizard
    ASSERT_NO_FATAL_FAILURE(StartComparison());
    EXPECT_EQ(projects[1]->locked, 1);
    wizard->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDCANCEL), 0);
    // The wizard has to remember the former state of each project instead of clearing the lock on
    // all of them: project 1 was free and becomes free again, project 2 was locked and stays so.
    EXPECT_EQ(projects[1]->locked, 0);
    EXPECT_EQ(projects[2]->locked, 1) << "still the other task's";
}

TEST_F(KxDeformaComparisonTest, WithTwoEpochsEveryPointMustBeInBoth)
{
    MakeProjects();
    ASSERT_NO_FATAL_FAILURE(StartComparison(2));
    // Set in the member before the page is shown, as a stored setting would be. On being shown
    // with two epochs the page must override it: the box is unticked and disabled.
    wizard->GeneralPage()->allPoints = 1;
    ASSERT_EQ(Next(), 1);
    kxw::test::UiProbe general(wizard->GeneralPage());
    EXPECT_EQ(general.check(KxDeformaPage7::kAllPoints), 0);
    EXPECT_FALSE(general.enabled(KxDeformaPage7::kAllPoints));
}

TEST_F(KxDeformaComparisonTest, PlanOnlyAgainstHeightOnlyHasNoCommonDimension)
{
    MakeProjects();
    projects[1] = std::make_unique<SetProject>(QStringLiteral("Epoche1"));
    // Project 0 still holds plan and height (7), this one the plan only (3) and the last one the
    // height only (4). No dimension is common to all three, since 3 and 4 have no bit in common,
    // so the General page refuses.
    projects[1]->AddPoints({{"A", 10, 1, 0}, {"C", 120, 3, 0}}, 3);
    projects[1]->time = DayCount(2022, 5, 3);
    projects[2] = std::make_unique<SetProject>(QStringLiteral("Epoche2"));
    projects[2]->AddPoints({{"A", 0, 0, 50}, {"C", 0, 0, 52}}, 4);
    projects[2]->time = DayCount(2023, 5, 2);
    ASSERT_NO_FATAL_FAILURE(StartComparison());
    ASSERT_EQ(Next(), 1);
    EXPECT_EQ(Next(), 1);
    ASSERT_FALSE(Asked().empty());
    EXPECT_EQ(Asked().back(), KxDeformaPage7::kNoCommonDimension);
}

TEST(KxDeformaProjectMask, APointsCountsGiveTheProjectsDimension)
{
    struct Case
    {
        std::vector<std::uint32_t> validities;
        int mask;
    };
    // The dimension is collected over the points of a project: one point valid in plan (3) and
    // another in height (4) make 7 together, although neither has both. The plan needs a single
    // point with both of its coordinates, so 1 and 2 on separate points give 0, as does a project
    // without points.
    const std::vector<Case> cases = {
        {{7}, 7}, {{3, 4}, 7}, {{3, 3}, 3}, {{4}, 4}, {{}, 0}, {{1, 2}, 0}, {{3, 7}, 7},
    };
    for (const Case& c : cases) {
        SetProject project(QStringLiteral("P"));
        int n = 0;
        for (std::uint32_t v : c.validities) {
            ++n;
            project.Add(QStringLiteral("P%1").arg(n), n, n, n, v);
        }
        EXPECT_EQ(KxDeformaPage7::ProjectMask(project), c.mask) << c.validities.size();
    }
}

TEST(KxDeformaComplement, TheOtherProbabilityKeepsOneToFourDecimals)
{
    // The result is rounded to four decimals and trailing zeros are dropped down to the first
    // decimal. In binary arithmetic 100 - 99.9 is slightly less than 0.1 and still has to read
    // "0.1"; 99.0 gives "1.0" and not "1", and 95.1234 needs all four decimals.
    EXPECT_EQ(KxDeformaPage2::Complement(99.9), QStringLiteral("0.1"));
    EXPECT_EQ(KxDeformaPage2::Complement(0.5), QStringLiteral("99.5"));
    EXPECT_EQ(KxDeformaPage2::Complement(99.0), QStringLiteral("1.0"));
    EXPECT_EQ(KxDeformaPage2::Complement(95.1234), QStringLiteral("4.8766"));
}

TEST_F(KxDeformaComparisonTest, TheNetworkPartOpensTheWizardInBothModes)
{
    MakeProjects();
    KxNetInstallTaskDialogs();
    KxNetFacade facade(*projects[0]);
    KxTaskCall call;
    // The task is chosen by this name; arg then selects the mode, 0 for the comparison and 1 for
    // the deformation analysis.
    call.function = QStringLiteral("RunDeformationDialog");
    call.view = &host;
    call.feedback = &feedback;
    call.arg = 0;
    // The fixture takes over the wizard that RunTask returns, so TearDown deletes it if the test
    // stops early.
    wizard.reset(dynamic_cast<KxDeformaDialog*>(facade.RunTask(call)));
    EXPECT_TRUE(call.available);
    ASSERT_NE(wizard, nullptr);
    EXPECT_FALSE(wizard->IsDeformation());
    EXPECT_EQ(wizard->Epochs().GetProject(0, 0), projects[0].get()) << "the current project first";
    wizard.reset();
    call.arg = 1;
    // A null result with available still true means that the task is known but cannot start here:
    // the current project has no network to analyse.
    EXPECT_EQ(facade.RunTask(call), nullptr) << "no network in the current project";
    EXPECT_TRUE(call.available);
}
} // namespace kxdeformadialogtest
