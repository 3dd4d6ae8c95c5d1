// The network set-up wizard offscreen over a scripted geodetic library: the points page ticks part by part, adds
// the side-shots on request and keeps only the nodes of a levelling net; too few points keep it; the control pages
// follow the network points, offer "Anschluss nach Attributen" only where points carry the attributes and send the
// standard errors negative then (0 makes fixed control); the observation page refuses a network without
// observations and locks other height differences under the node option; the set-up block has its cell counts; the
// last page builds the network as one undo record, a failed set-up closes the wizard with nothing changed; the
// facade's task function opens the wizard and the control-point editor.

#include "wizard/ui/KxSetupDialog.h"
#include "KxNetFacadeFixture.h"
#include "KxNetRegisterResources.h"
#include "KxTestEnv.h"
#include "api/KxGeo.h"
#include "api/KxTaskCall.h"
#include "app/ui/KxCoreApp.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectType.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"
#include "wizard/KxSetupBlock.h"
#include "wizard/ui/KxControlPtList.h"
#include "wizard/ui/KxEditFixDialog.h"
#include "wizard/ui/KxSetupPage1.h"
#include "wizard/ui/KxSetupPage2.h"
#include "wizard/ui/KxSetupPage3.h"
#include "wizard/ui/KxSetupPage4.h"
#include "wizard/ui/KxStepSheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <map>

namespace kxsetupdialogtest
{
/// The observed points of the project as the geodetic library examines them, and its records by kind.
class ObservedGeo : public KxGeo
{
public:
    // The position of an entry in the points vector is the index by which the wizard asks for
    // name, category, part and node class.
    struct Point
    {
        QString name;
        int category; ///< 0 reference point, 1 station, 2 tie point, 3 side-shot
        int part;
        int node; ///< levelling neighbours: 1 end, 2 inside a line, 3 junction
    };
    std::vector<Point> points;
    std::map<unsigned, std::vector<KxNetObs>> records;
    // Makes LoadNetObs fail while HasObsType still answers as before, so the wizard can be led to
    // its last page and fails only when it builds.
    bool failing = false;

    std::int64_t ExaminePointCategories(unsigned, unsigned, int, int) override
    {
        return static_cast<std::int64_t>(points.size());
    }
    QString GetPointName(std::int64_t i) const override { return points[static_cast<std::size_t>(i)].name; }
    int GetPointCategory(std::int64_t i, QString* text) const override
    {
        const int category = points[static_cast<std::size_t>(i)].category;
        // The text is optional and is written only when the caller passes a string. Side-shots get
        // a name of their own; all other categories share one.
        if (text) *text = category == 3 ? QStringLiteral("Polarpunkt") : QStringLiteral("Standpunkt");
        return category;
    }
    // The highest part number serves as the count, so test data has to number its parts from 1
    // without gaps. Without points the result is 0.
    std::int64_t GetNetworkCount() const override
    {
        int parts = 0;
        for (const Point& p : points)
            parts = std::max(parts, p.part);
        return parts;
    }
    std::int64_t GetPointNetwork(std::int64_t i) const override { return points[static_cast<std::size_t>(i)].part; }
    std::int64_t ExaminePointNodes() override { return static_cast<std::int64_t>(points.size()); }
    int GetPointNode(std::int64_t i) const override { return points[static_cast<std::size_t>(i)].node; }
    // The entry alone counts, even with an empty table. That is why tests write records[3] = {}:
    // the kind is then offered although loading it yields no observations.
    int HasObsType(int kind) const override { return records.count(static_cast<unsigned>(kind)) ? 1 : 0; }
    std::int64_t LoadNetObs(unsigned kind, std::vector<KxNetObs>& table, std::vector<unsigned>&, const KxNetObsLoad&,
                            KxFeedback&) override
    {
        // Three outcomes are kept apart: -1 for a failure, 0 for a kind without records, otherwise
        // the number of records added. Records are appended, so what the table already holds is
        // kept.
        if (failing) return -1;
        const auto found = records.find(kind);
        if (found == records.end()) return 0;
        table.insert(table.end(), found->second.begin(), found->second.end());
        return static_cast<std::int64_t>(found->second.size());
    }
};

/// The test project that answers its network facade too.
class SetupProject : public KxNetFacadeTestProject
{
public:
    KxCoorFacade* net = nullptr;
    // Only the request for the network facade is answered here, with whatever SetUp has put into
    // the pointer; the base class answers the others. The facade is itself built on the project,
    // so the link back can only be set afterwards.
    KxCoorFacade* GetFacade(KxCoorFacadeKind kind) const override
    {
        return kind == KxCoorFacadeKind::Net ? net : KxNetFacadeTestProject::GetFacade(kind);
    }
};

void Press(kxw::Wnd& window, unsigned id)
{
    window.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(id), 0);
}

class KxSetupDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        ASSERT_FALSE(folders.work.isEmpty());
        app.GetPersist()->ResetChain();
        KxNetRegisterResources();
        auto* widget = new QWidget;
        widget->setGeometry(100, 100, 900, 700);
        host.Create(widget);
        app.SetMainWnd(&host);
        project.geo = &geo;
        project.net = &facade;
        // Undo goes back through the facade, which owns the network. The lambda captures the
        // fixture, so it may only run while the fixture lives.
        project.undo.replay = [this](tagUNDORECORD& record, bool undo) { return facade.ReplayUndo(record, undo) == 1; };
        // The order of these attributes is the order of the fields in a point's attribute text. In
        // "Bolzen|3|4|" the name is Bolzen, SE is 3, SN is 4 and SH is empty.
        type.AddAttribute(QStringLiteral("Name"), 0);
        type.AddAttribute(QStringLiteral("SE"), 5);
        type.AddAttribute(QStringLiteral("SN"), 6);
        type.AddAttribute(QStringLiteral("SH"), 7);
    }
    void TearDown() override
    {
        wizard.reset();
        app.SetMainWnd(nullptr);
        // The key state is shared by the whole process. A test that stops early with Ctrl held
        // down would otherwise pass it on to the next one.
        kxw::KeyState::Instance().SetDown(0x11, false);
        QDir::setCurrent(previousFolder);
    }
    /// Adds the project points and their examination (name, category, part, node class).
    void Observe(std::initializer_list<ObservedGeo::Point> points)
    {
        for (const ObservedGeo::Point& p : points) {
            // The k-th point gets the coordinates (100k, 50k², 10 + k), for example (200, 200, 12)
            // for k = 2. In plan the points lie on a parabola, so no three of them are in line.
            const auto k = static_cast<double>(geo.points.size());
            stores[p.name] = project.Add(p.name, 100 * k, 50 * k * k, 10 + k);
            geo.points.push_back(p);
        }
    }
    void SetAttributes(const QString& name, const QString& attributes)
    {
        tag_OBJINFO info;
        info.pObjType = &type;
        info.attributes = attributes;
        // The name must have been passed to Observe before. The map would silently add an unknown
        // name with store number 0 and so address a different point.
        project.GetPointArray()->SetPointCode(stores[name], &info);
    }
    void Start(unsigned kind)
    {
        // The previous wizard goes first: its end releases the settings section by name.
        wizard.reset();
        wizard.reset(KxSetupDialog::Create(kind, &host, project, nullptr));
        ASSERT_NE(wizard, nullptr);
        wizard->SetFeedback(&feedback);
    }
    KxStepPage* Current() const { return wizard->GetPage(wizard->GetPageIndex()); }
    /// The names of the ticked lines of the list, in list order.
    static QStringList Ticked(KxListCtrl& list)
    {
        QStringList names;
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.GetCheck(row) == 1) names << list.GetItemText(row, 0);
        return names;
    }
    static void Tick(KxListCtrl& list, const QStringList& names)
    {
        // Every row is set, so names not given lose their tick. A name that isn't in the list is
        // ignored without a message.
        for (int row = 0; row < list.GetItemCount(); ++row)
            list.SetCheck(row, names.contains(list.GetItemText(row, 0)) ? 1 : 0);
    }
    /// Next through the pages up to the page.
    void NextUntil(const KxStepPage* page)
    {
        while (Current() != page) {
            const int at = wizard->GetPageIndex();
            Press(*Current(), IDOK);
            // A page that refuses Next leaves the index unchanged. The assertion ends the loop
            // then, which would otherwise never stop, and prints the wizard's messages as the
            // reason.
            ASSERT_NE(wizard->GetPageIndex(), at) << feedback.Messages().join(u'\n').toStdString();
        }
    }
    /// The last page without the report: OK builds the network.
    void Generate()
    {
        // Does nothing when the last page is already showing, so a test may go there itself before
        // it calls Generate.
        NextUntil(wizard->GeneratePage());
        kxw::test::UiProbe(wizard->GeneratePage()).click(KxSetupPage4::kWriteReport);
        Press(*wizard->GeneratePage(), IDOK);
    }
    /// A levelling net of five points P1..P5 with levelled height differences along it.
    void LevellingNet()
    {
        // The node classes are set by hand: P1 and P5 are line ends, P2 and P4 lie inside a line
        // and P3 counts as a junction. Tests of the node option rely on this, not on the
        // observations below.
        Observe({{"P1", 0, 1, 1}, {"P2", 1, 1, 2}, {"P3", 1, 1, 3}, {"P4", 1, 1, 2}, {"P5", 0, 1, 1}});
        geo.records[6] = {{kxNetLevelled, 0, 1, 2, 1.0, 0.001},
                          {kxNetLevelled, 0, 2, 3, 1.0, 0.001},
                          {kxNetLevelled, 0, 3, 4, 1.0, 0.001},
                          {kxNetLevelled, 0, 4, 5, 1.0, 0.001}};
    }

    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    kxtest::DataFolders folders;
    KxCoreApp app;
    kxw::Wnd host;
    SetupProject project;
    KxNetFacade facade{project};
    ObservedGeo geo;
    KxObjectType type;
    std::map<QString, std::int64_t> stores;
    KxRecordingFeedback feedback;
    kxw::test::ModalDriver modal;
    // Declared last so that it is destroyed before the project, the facade, the library and the
    // feedback it uses.
    std::unique_ptr<KxSetupDialog> wizard;
};

TEST_F(KxSetupDialogTest, TwoSeparatePartsAreTickedPartByPart)
{
    Observe({{"A", 1, 1, 0}, {"B", 2, 1, 0}, {"C", 1, 2, 0}, {"D", 2, 2, 0}});
    geo.records[3] = {};
    Start(KxNetwork::kPlan);
    KxSetupPage1& page = *wizard->PointsPage();
    ASSERT_NE(page.List(), nullptr);
    EXPECT_EQ(page.PartCount(), 2);
    EXPECT_EQ(Ticked(*page.List()), (QStringList{"A", "B"}));
    EXPECT_TRUE(page.SelectPart(2));
    EXPECT_EQ(Ticked(*page.List()), (QStringList{"C", "D"}));
    // There are only two parts. The refused choice has to leave both the ticks and the current
    // part as they were, which the checks below confirm.
    EXPECT_FALSE(page.SelectPart(3));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().first().question.module, QStringLiteral("SetupDlg"));
    EXPECT_EQ(feedback.Questions().first().question.textId, 1004u) << "nothing done";
    EXPECT_EQ(Ticked(*page.List()), (QStringList{"C", "D"})) << "nothing changed";
    EXPECT_EQ(page.CurrentPart(), 2);
}

TEST_F(KxSetupDialogTest, SideShotsComeInOnRequestAndGoAgain)
{
    Observe({{"A", 1, 1, 0}, {"B", 1, 1, 0}, {"S1", 3, 1, 0}, {"S2", 3, 1, 0}});
    Start(KxNetwork::kPlan);
    KxSetupPage1& page = *wizard->PointsPage();
    EXPECT_EQ(Ticked(*page.List()), (QStringList{"A", "B"}));
    kxw::test::UiProbe ui(&page);
    page.List()->SetCheck(0, 0); // a manual tick is replaced by the computed ones
    ui.click(KxSetupPage1::kSideShots);
    // A was unticked by hand just before and is ticked again here, because the option computes the
    // ticks afresh instead of adding to the present ones.
    EXPECT_EQ(Ticked(*page.List()), (QStringList{"A", "B", "S1", "S2"}));
    ui.click(KxSetupPage1::kSideShots);
    EXPECT_EQ(Ticked(*page.List()), (QStringList{"A", "B"}));
}

TEST_F(KxSetupDialogTest, NodesKeepLineEndsAndJunctionsAndLockOtherHeightDifferences)
{
    LevellingNet();
    // Gives the project other height differences, so that they are off below because of the node
    // option and not because the kind is missing.
    geo.records[7] = {};
    Start(KxNetwork::kVertical);
    KxSetupPage1& page = *wizard->PointsPage();
    EXPECT_EQ(Ticked(*page.List()).size(), 5);
    kxw::test::UiProbe(&page).click(KxSetupPage1::kNodes);
    EXPECT_EQ(Ticked(*page.List()), (QStringList{"P1", "P3", "P5"}));
    NextUntil(wizard->ObservationPage());
    EXPECT_EQ(wizard->GetNodeOption(), 1);
    KxSetupPage3& observations = *wizard->ObservationPage();
    EXPECT_FALSE(observations.IsOn(7));
    EXPECT_FALSE(observations.GetDlgItem(28144)->IsWindowEnabled()) << "other height differences locked";
    EXPECT_TRUE(observations.IsOn(6));
}

TEST_F(KxSetupDialogTest, AnExistingNetworkGivesThePointTicksAndTheControlPoints)
{
    Observe({{"A", 1, 1, 0}, {"B", 1, 1, 0}, {"C", 1, 1, 0}, {"S", 3, 1, 0}});
    geo.records[3] = {};
    std::unique_ptr<KxNetwork> network = KxNetFacade::CreateNetwork(project, KxNetwork::kPlan);
    const std::vector<std::int64_t> points = {stores["A"], stores["S"]};
    network->SetNetPoints(points.data(), 2);
    // Both records fix network point 2, which is S, in its two components. The control page must
    // show it as one ticked line and leave A without a tick.
    ASSERT_TRUE(network->InsertObs(0, {kxNetFixed, 0, 2, 1, 0.0, 0.01}, 0, nullptr));
    ASSERT_TRUE(network->InsertObs(1, {kxNetFixed, 0, 2, 2, 0.0, 0.01}, 0, nullptr));
    network->SetState(KxNetwork::kReady);
    facade.SetNetwork(std::move(network));
    ASSERT_TRUE(facade.IsValid());
    Start(KxNetwork::kPlan);
    // Without a network the side-shot S would start unticked and B and C ticked. The existing
    // network's points take precedence over the examined categories.
    EXPECT_EQ(Ticked(*wizard->PointsPage()->List()), (QStringList{"A", "S"})) << "the side-shot too";
    NextUntil(wizard->PlanControlPage());
    EXPECT_EQ(Ticked(*wizard->PlanControlPage()->List()), (QStringList{"S"}));
}

TEST_F(KxSetupDialogTest, FewerThanTwoPointsKeepTheFirstPage)
{
    LevellingNet();
    Start(KxNetwork::kVertical);
    KxSetupPage1& page = *wizard->PointsPage();
    // A single tick is one below the minimum of two, and the question must appear exactly once for
    // the one press.
    Tick(*page.List(), {"P2"});
    Press(page, IDOK);
    EXPECT_EQ(wizard->GetPageIndex(), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().first().question.textId, unsigned(KxSetupDialog::kTooFewPoints));
    EXPECT_EQ(feedback.Questions().first().question.module, QStringLiteral("SetupDlg"));
}

TEST_F(KxSetupDialogTest, AProjectWithOnlyOneExaminedPointCannotGoOn)
{
    Observe({{"A", 1, 1, 0}});
    Start(KxNetwork::kPlan);
    EXPECT_FALSE(wizard->PointsPage()->GetDlgItem(IDOK)->IsWindowEnabled());
}

TEST_F(KxSetupDialogTest, ControlByAttributesTicksThePointsWithAttributesAndSendsNegativeStandardErrors)
{
    Observe({{"A", 1, 1, 0}, {"B", 1, 1, 0}, {"C", 1, 1, 0}, {"D", 1, 1, 0}});
    geo.records[3] = {};
    SetAttributes(QStringLiteral("B"), QStringLiteral("Bolzen|3|4|"));
    // In a plan network both SE and SN are needed. C has the first only and so doesn't qualify,
    // which leaves B as the one point ticked by attributes.
    SetAttributes(QStringLiteral("C"), QStringLiteral("Bolzen|3||")); // the northing is missing
    Start(KxNetwork::kPlan);
    NextUntil(wizard->PlanControlPage());
    KxSetupPage2& control = *wizard->PlanControlPage();
    ASSERT_NE(control.List(), nullptr);
    EXPECT_EQ(control.List()->GetItemCount(), 4) << "the list follows the network points";
    auto* mode = dynamic_cast<kxw::ComboBox*>(control.GetDlgItem(KxSetupPage2::kMode));
    ASSERT_NE(mode, nullptr);
    ASSERT_EQ(mode->GetCount(), 2);
    EXPECT_EQ(mode->GetLBText(1), QStringLiteral("Anschluss nach Attributen"));
    // These ticks differ from those the attributes give, so the switch to the attributes and back
    // shows that the manual choice is stored and restored.
    Tick(*control.List(), {"A", "D"});
    control.ChooseMode(1);
    EXPECT_EQ(Ticked(*control.List()), (QStringList{"B"}));
    const std::vector<std::int64_t> block = KxSetupBlock::Build(wizard->Choice());
    const std::size_t n = 4;
    ASSERT_EQ(block.size(), KxSetupBlock::Size(KxNetwork::kPlan, n, 1, 0));
    // The four network points fill cells 0 to 3. The count of control points follows in cell 4,
    // then the one control point, then its two standard errors; 20 becomes 20000 and is negated.
    EXPECT_EQ(block[n], 1);
    EXPECT_EQ(block[n + 1], stores["B"]);
    EXPECT_EQ(block[n + 2], -20000) << "easting, negative: the attributes decide";
    EXPECT_EQ(block[n + 3], -20000);
    control.ChooseMode(0);
    EXPECT_EQ(Ticked(*control.List()), (QStringList{"A", "D"})) << "the ticks saved before";
}

TEST_F(KxSetupDialogTest, ControlByAttributesIsOfferedOnlyWithAttributes)
{
    LevellingNet();
    Start(KxNetwork::kVertical);
    NextUntil(wizard->HeightControlPage());
    auto* mode = dynamic_cast<kxw::ComboBox*>(wizard->HeightControlPage()->GetDlgItem(KxSetupPage2::kMode));
    ASSERT_NE(mode, nullptr);
    // No point here carries attributes, so the second mode is missing altogether; in the test
    // above the list had two entries.
    EXPECT_EQ(mode->GetCount(), 1);
}

TEST_F(KxSetupDialogTest, TheBlockHasTheCellsOfItsKind)
{
    // Vertical: 5 points, 2 height control points; spatial: 5 points, 3 plan and 2 height control points.
    const struct
    {
        unsigned kind;
        QStringList plan;
        QStringList height;
        std::size_t cells;
    } cases[] = {{KxNetwork::kVertical, {}, {"P1", "P5"}, 29},
                 {KxNetwork::kSpatial, {"P1", "P2", "P3"}, {"P4", "P5"}, 59},
                 {KxNetwork::kPlan, {"P1", "P2"}, {}, 5 + 2 + 13}};
    LevellingNet();
    geo.records[3] = {};
    for (const auto& c : cases) {
        Start(c.kind);
        // A vertical network has no plan control page and a plan network no height control page.
        // The wizard returns null for the missing one, so each is checked before use.
        if (wizard->PlanControlPage()) {
            NextUntil(wizard->PlanControlPage());
            Tick(*wizard->PlanControlPage()->List(), c.plan);
        }
        if (wizard->HeightControlPage()) {
            NextUntil(wizard->HeightControlPage());
            Tick(*wizard->HeightControlPage()->List(), c.height);
        }
        EXPECT_EQ(KxSetupBlock::Build(wizard->Choice()).size(), c.cells) << c.kind;
    }
}

TEST_F(KxSetupDialogTest, TheHeightControlPageStartsWithThePlanControlTicks)
{
    LevellingNet();
    geo.records[3] = {};
    Start(KxNetwork::kSpatial);
    NextUntil(wizard->PlanControlPage());
    Tick(*wizard->PlanControlPage()->List(), {"P2", "P4"});
    // The ticks are taken over when the height page is reached, so they have to be set on the plan
    // page before moving on.
    NextUntil(wizard->HeightControlPage());
    EXPECT_EQ(Ticked(*wizard->HeightControlPage()->List()), (QStringList{"P2", "P4"}));
}

TEST_F(KxSetupDialogTest, ControlTicksSavedToAListDataFileComeBackByNameOnTheirOwnPageOnly)
{
    LevellingNet();
    geo.records[3] = {};
    Start(KxNetwork::kSpatial);
    NextUntil(wizard->PlanControlPage());
    KxControlPtList& plan = *wizard->PlanControlPage()->List();
    ASSERT_EQ(plan.GetExchangeType(), KxListCore::ExchangeFile);
    Tick(plan, {"P2", "P4"});
    const QString file = temp.filePath(QStringLiteral("Anschluss.LDX"));
    QString offered;
    // The handler stands in for the file dialog: it notes the name offered, puts the test's own
    // path in its place and accepts. It must be registered before the save that opens the dialog.
    modal.onFileDialog([&](kxw::FileDialogRecord& record) {
        offered = record.fileName;
        record.fileName = file;
        record.accepted = true;
        return true;
    });
    plan.SaveExchangeFile(0);
    EXPECT_EQ(offered, QStringLiteral("PlanControl"));
    ASSERT_TRUE(QFileInfo::exists(file));
    // Changes the ticks so that the import has something to replace; otherwise P2 and P4 would
    // still be ticked even if nothing had been read.
    Tick(plan, {"P1"});
    plan.ImportList(file);
    EXPECT_EQ(Ticked(plan), (QStringList{"P2", "P4"}));

    // The height page keeps its own files: the plan selection is refused there and its ticks stay.
    Tick(plan, {"P5"});
    NextUntil(wizard->HeightControlPage());
    KxControlPtList& height = *wizard->HeightControlPage()->List();
    ASSERT_EQ(Ticked(height), (QStringList{"P5"}));
    // The answer to the message box is registered before the import that raises it. The check for
    // unused scripts then proves that the box really appeared.
    modal.onBoxContaining(QStringLiteral("nicht die benötigte Identifikation NetSetupH"), 1);
    height.ImportList(file);
    EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    EXPECT_EQ(Ticked(height), (QStringList{"P5"}));
}

/// The gap between "&Weiter >>" (or "OK") and the page's lower right corner, and the size of the page's control
/// that takes the change of width (list, rule text or progress bar), per page.
struct SetupPageLayout
{
    QSize gap;
    QSize grown;
};

std::vector<SetupPageLayout> SetupPageLayouts(KxSetupDialog& wizard)
{
    std::vector<SetupPageLayout> layouts;
    for (int i = 0; i < wizard.GetPageCount(); ++i) {
        wizard.GetSheet()->SetActivePage(i); // a page follows its size when it is shown
        KxStepPage& page = *wizard.GetPage(i);
        const QRect button = page.GetDlgItem(IDOK)->GetWidget()->geometry();
        QSize grown;
        // The first of these controls found on the page is taken. On a page with none of them the
        // size stays invalid, which the caller's isEmpty check catches.
        for (const unsigned id : {28101u, 28133u, 28143u, unsigned(KxSetupPage4::kProgress)})
            if (kxw::Wnd* control = page.GetDlgItem(id)) {
                grown = control->GetWidget()->size();
                break;
            }
        // QRect::right is left + width - 1, so the gap comes out one pixel larger than it looks: a
        // page 400 wide with a button from 300 and 80 wide gives 21. As both measurements do the
        // same, the comparison isn't affected.
        layouts.push_back({QSize(page.GetWidget()->width() - button.right(), page.GetWidget()->height() - button.bottom()),
                           grown});
    }
    return layouts;
}

TEST_F(KxSetupDialogTest, ALargerWizardKeepsTheButtonsInTheCornerAndGivesListsAndTextsTheRoom)
{
    LevellingNet();
    geo.records[3] = {};
    for (const unsigned kind : {KxNetwork::kVertical, KxNetwork::kPlan, KxNetwork::kSpatial}) {
        SCOPED_TRACE(kind);
        Start(kind);
        const std::vector<SetupPageLayout> before = SetupPageLayouts(*wizard);
        QWidget* window = wizard->GetWidget();
        window->resize(window->width() + 60, window->height() + 40);
        // Lets the pending resize events take effect before the pages are measured again; the
        // pages not showing adapt when they are activated in turn.
        QCoreApplication::processEvents();
        const std::vector<SetupPageLayout> after = SetupPageLayouts(*wizard);
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(after[i].gap, before[i].gap);
            ASSERT_FALSE(before[i].grown.isEmpty());
            EXPECT_GT(after[i].grown.width(), before[i].grown.width());
            const bool list = wizard->GetPage(int(i))->GetDlgItem(28101) != nullptr;
            // Only lists have to grow in height as well. For the rule text and the progress bar
            // the width alone is checked.
            if (list) EXPECT_GT(after[i].grown.height(), before[i].grown.height());
        }
    }
}

TEST_F(KxSetupDialogTest, AnObservationPageWithoutObservationsStays)
{
    LevellingNet();
    Start(KxNetwork::kVertical);
    NextUntil(wizard->ObservationPage());
    KxSetupPage3& page = *wizard->ObservationPage();
    // Switches off the levelled height differences, the only kind these records hold, so nothing
    // is left to build a network from.
    kxw::test::UiProbe(&page).click(28141);
    ASSERT_FALSE(page.IsOn(6));
    const auto before = feedback.Questions().size();
    Press(page, IDOK);
    EXPECT_EQ(Current(), &page);
    ASSERT_EQ(feedback.Questions().size(), before + 1);
    EXPECT_EQ(feedback.Questions().last().question.textId, unsigned(KxSetupPage3::kNoObservations));
}

TEST_F(KxSetupDialogTest, ControlPointClicksInvertTicksOnlyWithCtrl)
{
    LevellingNet();
    Start(KxNetwork::kVertical);
    KxListCtrl& list = *wizard->PointsPage()->List();
    // The list's rows are keyed by store number, the same number a click in the view delivers to
    // CatchPoint.
    const int row = list.SeekIndexOfKey(static_cast<std::uint64_t>(stores["P3"]));
    EXPECT_EQ(wizard->CatchPoint(stores["P3"]), 1);
    EXPECT_EQ(list.GetCurSel(), row);
    EXPECT_EQ(list.GetCheck(row), 1) << "without Ctrl only the current line";
    kxw::KeyState::Instance().SetDown(0x11, true);
    EXPECT_EQ(wizard->CatchPoint(stores["P3"]), 1);
    // The tick goes from 1 to 0. Four points remain ticked, enough for Next to lead on to the
    // observation page.
    EXPECT_EQ(list.GetCheck(row), 0);
    kxw::KeyState::Instance().SetDown(0x11, false);
    NextUntil(wizard->ObservationPage());
    EXPECT_EQ(wizard->CatchPoint(stores["P3"]), 0) << "not taken on the observation page";
}

TEST_F(KxSetupDialogTest, TheLastPageBuildsTheNetworkAsOneUndoRecordWithFixedControl)
{
    LevellingNet();
    Start(KxNetwork::kVertical);
    NextUntil(wizard->HeightControlPage());
    Tick(*wizard->HeightControlPage()->List(), {"P1", "P5"});
    wizard->HeightControlPage()->SetDlgItemText(KxSetupPage2::kLevel, QStringLiteral("0"));
    NextUntil(wizard->GeneratePage());
    Generate();
    EXPECT_EQ(wizard->IsBuilt(), 1) << feedback.Messages().join(u'\n').toStdString();
    EXPECT_FALSE(wizard->IsWindowVisible()) << "the wizard ended";
    ASSERT_NE(facade.GetNetwork(), nullptr);
    EXPECT_EQ(facade.GetNetwork()->GetNetPointCount(), 5);
    std::int64_t controls = 0;
    // Returns the index of the first fixed record and writes their number to the second argument.
    // The records of one type lie together, so the loop can run from first over that number.
    const std::int64_t first = facade.GetNetwork()->GetObsBlock(kxNetFixed, &controls);
    ASSERT_EQ(controls, 2);
    for (std::int64_t k = first; k < first + controls; ++k)
        EXPECT_EQ(facade.GetNetwork()->GetObs(k).sigma, 0.0) << "a standard error of 0 is fixed control";
    ASSERT_EQ(project.undo.GetCount(), 1);
    EXPECT_EQ(project.undo.GetRecord(0)->nType, 40u);
    // The size is that of a vertical set-up block, 5 + 2 + 22 cells, so the record can be tied to
    // the chosen points and control points.
    EXPECT_EQ(project.undo.GetRecord(0)->nAfter, 29) << "5 points and 2 control points";
    // Runs through the replay function set in SetUp. There was no network before the wizard, so
    // undoing the one record has to leave none.
    project.undo.Undo();
    EXPECT_EQ(facade.GetNetwork(), nullptr);
}

TEST_F(KxSetupDialogTest, ABuiltNetworkStoresTheSettingsACancelledWizardNone)
{
    LevellingNet();
    // Reads a key straight from the settings store, bypassing the wizard. A key that was never
    // stored leaves the text empty, which is what the cancelled run is checked for.
    const auto stored = [this](const char* key) {
        QString value;
        app.GetPersist()->LoadKey(2, QStringLiteral("NetSetupDialog"), QString::fromLatin1(key), &value);
        return value;
    };
    Start(KxNetwork::kVertical);
    NextUntil(wizard->HeightControlPage());
    wizard->HeightControlPage()->SetDlgItemText(KxSetupPage2::kLevel, QStringLiteral("7.5"));
    NextUntil(wizard->GeneratePage());
    // The same value is entered in both runs, so the only difference between them is whether the
    // wizard is cancelled or builds the network.
    Press(*wizard, IDCANCEL);
    EXPECT_FALSE(wizard->IsWindowVisible());
    EXPECT_EQ(stored("SIGZ"), QString()) << "cancelled: nothing stored";
    Start(KxNetwork::kVertical);
    NextUntil(wizard->HeightControlPage());
    wizard->HeightControlPage()->SetDlgItemText(KxSetupPage2::kLevel, QStringLiteral("7.5"));
    Generate();
    ASSERT_EQ(wizard->IsBuilt(), 1);
    EXPECT_EQ(stored("SIGZ"), QStringLiteral("7.5"));
    EXPECT_EQ(stored("LIST"), QStringLiteral("0"));
    EXPECT_FALSE(stored("WIDTH").isEmpty());
}

TEST_F(KxSetupDialogTest, AFailedSetUpClosesTheWizardWithoutUndoRecordOrNetwork)
{
    LevellingNet();
    // Set before the wizard starts. The kinds of observation are still reported as present, so all
    // pages let the wizard pass and the failure comes only on the last one.
    geo.failing = true;
    Start(KxNetwork::kVertical);
    Generate();
    EXPECT_EQ(wizard->IsBuilt(), 0);
    EXPECT_FALSE(wizard->IsWindowVisible());
    EXPECT_EQ(project.undo.GetCount(), 0);
    EXPECT_EQ(facade.GetNetwork(), nullptr);
}

TEST_F(KxSetupDialogTest, TheFacadesTaskFunctionsOpenTheWizardAndTheControlPointEditor)
{
    LevellingNet();
    KxTaskCall call;
    call.function = QStringLiteral("RunSetupDialog");
    call.arg = KxNetwork::kVertical;
    call.view = &host;
    call.feedback = &feedback;
    // The task comes back as a plain pointer that the caller owns. It is destroyed below before
    // the fixture starts a wizard of its own, since a wizard's end releases the settings section
    // by name.
    std::unique_ptr<KxTaskDialog> task(facade.RunTask(call));
    EXPECT_TRUE(call.available);
    auto* setup = dynamic_cast<KxSetupDialog*>(task.get());
    ASSERT_NE(setup, nullptr) << feedback.Messages().join(u'\n').toStdString();
    EXPECT_EQ(setup->Kind(), KxNetwork::kVertical);
    EXPECT_EQ(call.result, 0);
    task.reset();

    call.function = QStringLiteral("RunEditFixDialog");
    // The editor works on an existing network, so the same call gives no dialog now and one after
    // Generate has built the network.
    EXPECT_EQ(facade.RunTask(call), nullptr) << "no network yet";
    Start(KxNetwork::kVertical);
    Generate();
    ASSERT_NE(facade.GetNetwork(), nullptr);
    task.reset(facade.RunTask(call));
    auto* editor = dynamic_cast<KxEditFixDialog*>(task.get());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetTemplateId(), unsigned(KxEditFixDialog::kVertical));
}
} // namespace kxsetupdialogtest
