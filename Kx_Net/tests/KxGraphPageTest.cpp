// The plan output pages and the overview-map dialog offscreen: the rules of the layer list ("Scale" stays ticked,
// point symbols or names stay, displacements only with displacement vectors), the parameter controls of the
// selected layer, the size text inside its scale range, the scale checks that keep the page with the offending row
// selected, the settings kept in their sections, the levelling page of a network without points, and the dialog's
// arrow choices, its refusal of scales below 10, its place beside its parent and its kept parameters.

#include "KxNetRegisterResources.h"
#include "KxNetSheetRecorder.h"
#include "KxNetTestProject.h"
#include "app/ui/KxCoreApp.h"
#include "facade/KxNetFacade.h"
#include "files/KxPersistence.h"
#include "list/ui/KxListCtrl.h"
#include "network/KxNetwork.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"
#include "wizard/ui/KxGraphPage1D.h"
#include "wizard/ui/KxGraphPage2D.h"
#include "wizard/ui/KxGraphPage3D.h"
#include "wizard/ui/KxNetPlanDialog.h"
#include "wizard/ui/KxStepDialog.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace kxgraphpagetest
{
// Each test works through real page and dialog windows. The fixture installs a scratch copy with
// its own settings, gives the application a main window and puts three points in a project. A test
// calls MakeNetwork, hands the result to a page with SetNetwork and then calls Show, which wraps
// the page in a wizard. After that it drives the page with messages and typed text. Tests that
// loop over cases drop the wizard at the end of each pass, while the page it points to still
// exists.
class KxGraphPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, but TearDown still runs, so
        // TearDown has to cope with a wizard that was never made.
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        app.GetPersist()->ResetChain();
        KxNetRegisterResources();
        widget = new QWidget;
        widget->setGeometry(100, 100, 900, 700);
        host.Create(widget);
        app.SetMainWnd(&host);
        // The argument uses the size before the push, so A lies at 1000, 2000, B at 1100, 2050 and
        // C at 1200, 2000. The shifted B keeps the points off one line, so the network has an
        // extent in both directions.
        for (const char* name : {"A", "B", "C"})
            points.push_back(project.Add(QString::fromLatin1(name), 1000.0 + 100 * double(points.size()),
                                         2000.0 + 50 * double(points.size() % 2), 10.0, 7));
    }
    void TearDown() override
    {
        // The wizard was created on the host, so it goes first. The application then lets go of
        // the host, a member that is destroyed before the application is. The working folder is
        // put back before the temporary folder is removed with the other members.
        wizard.reset();
        app.SetMainWnd(nullptr);
        QDir::setCurrent(previousFolder);
    }
    /// A network of the kind over the three points (none for `empty`).
    KxNetwork& MakeNetwork(unsigned kind, bool empty = false)
    {
        // A second call destroys the network of the call before, so the returned reference, and a
        // page using it, are good only until the next call.
        network = KxNetFacade::CreateNetwork(project, kind);
        if (!empty) network->SetNetPoints(points.data(), static_cast<std::int64_t>(points.size()));
        return *network;
    }
    /// The page alone in a wizard, shown.
    void Show(KxStepPage& page)
    {
        wizard = std::make_unique<KxStepDialog>(&host);
        wizard->AddPage(&page);
        // A fatal assertion leaves only this helper, not the test that called it. Callers
        // therefore wrap Show in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(wizard->CreateStepDlg(&host), 1);
    }
    // Acts as a click on the tick box: the list gets the new state first, then the page is told,
    // so its rules see the state already changed. Row and state are packed in decimal, so ticking
    // row 7 sends 711 and unticking row 2 sends 201. The state must stay a single digit.
    static void Tick(KxStepPage& page, KxListCtrl& list, int row, int state)
    {
        list.SetCheck(row, state);
        page.SendMessage(kxm::ListCheck, kxw::WPARAM(row * 100 + state * 10 + 1), 0);
    }
    // Reports a click on a row to the page without touching the list itself; row 3 is sent as
    // 3000.
    static void Select(KxStepPage& page, int row) { page.SendMessage(kxm::ListClick, kxw::WPARAM(row * 1000), 0); }

    // Read while the fixture is being constructed, before SetUp can have any effect on the working
    // folder.
    QString previousFolder = QDir::currentPath();
    // Declared before the application, so the folder outlives it and is deleted only after the
    // application is gone.
    QTemporaryDir temp;
    KxCoreApp app;
    kxw::test::ModalDriver modal;
    kxw::Wnd host;
    QWidget* widget = nullptr;
    KxNetTestProject project;
    std::vector<std::int64_t> points;
    // Declared after the project it was created from, so it is destroyed before the project.
    std::unique_ptr<KxNetwork> network;
    std::unique_ptr<KxStepDialog> wizard;
};

TEST_F(KxGraphPageTest, TheLayerListKeepsItsRules)
{
    // Rows count from 0. Row 7 starts ticked in a plan network, so its case unticks it first and
    // then shows that ticking it again is refused. Row 8 starts unticked and simply takes the
    // tick.
    const struct
    {
        const char* what;
        int row;
        int state;
        std::vector<int> before; // rows unticked first
        int checkedRow;
        int expected;
    } cases[] = {
        {"Scale cannot be unticked", 0, 0, {}, 0, 1},
        {"names unticked while symbols are: symbols again", 2, 0, {1}, 1, 1},
        {"symbols unticked while names are: symbols again", 1, 0, {2}, 1, 1},
        {"names alone may go", 2, 0, {}, 2, 0},
        {"no displacements without vectors", 7, 1, {7}, 7, 0},
        {"no reliability rectangles asked: stays as ticked", 8, 1, {}, 8, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KxGraphPage2D page;
        page.SetNetwork(MakeNetwork(KxNetwork::kPlan));
        ASSERT_NO_FATAL_FAILURE(Show(page));
        KxListCtrl& list = *page.List();
        // The preparing steps go through the same message as the tested one, so the rules also run
        // on them. With row 1 unticked first, unticking row 2 brings row 1 back to 1.
        for (const int row : c.before)
            Tick(page, list, row, 0);
        Tick(page, list, c.row, c.state);
        EXPECT_EQ(list.GetCheck(c.checkedRow), c.expected);
        wizard.reset();
    }
}

TEST_F(KxGraphPageTest, TheListShowsTheLayersOfTheKindWithTheirTicks)
{
    // The spatial list repeats the nine rows of the plan list and adds rows 9 to 12, of which only
    // row 9 starts ticked.
    const struct
    {
        unsigned kind;
        std::vector<int> ticks;
    } cases[] = {
        {KxNetwork::kPlan, {1, 1, 1, 0, 1, 1, 1, 1, 0}},
        {KxNetwork::kSpatial, {1, 1, 1, 0, 1, 1, 1, 1, 0, 1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<KxGraphPageLayers> page;
        if (c.kind == KxNetwork::kPlan)
            page = std::make_unique<KxGraphPage2D>();
        else
            page = std::make_unique<KxGraphPage3D>();
        page->SetNetwork(MakeNetwork(c.kind));
        ASSERT_NO_FATAL_FAILURE(Show(*page));
        KxListCtrl& list = *page->List();
        // Must be fatal: the loop below runs over the list's own count and would read past the
        // expected ticks if the list were longer.
        ASSERT_EQ(list.GetItemCount(), static_cast<int>(c.ticks.size()));
        for (int row = 0; row < list.GetItemCount(); ++row)
            EXPECT_EQ(list.GetCheck(row), c.ticks[static_cast<std::size_t>(row)]) << row;
        EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("Maßstab"));
        EXPECT_EQ(kxw::test::UiProbe(page.get()).text(IDOK), QStringLiteral("Plan &erzeugen"));
        wizard.reset();
    }
}

TEST_F(KxGraphPageTest, OnlyTheControlsOfTheSelectedLayerAreShown)
{
    KxGraphPage3D page;
    page.SetNetwork(MakeNetwork(KxNetwork::kSpatial));
    ASSERT_NO_FATAL_FAILURE(Show(page));
    kxw::test::UiProbe ui(&page);
    // Before any click the page shows the controls of row 0, the scale.
    EXPECT_TRUE(ui.visible(KxGraphPageLayers::kScale));
    EXPECT_FALSE(ui.visible(KxGraphPageLayers::kSymbol));
    // The rows are visited in this order on one page, and each case names as hidden the control
    // the case before it had shown. This proves that the old controls go away as well as that the
    // new ones appear. For row 4, a 0 means that no control is expected to be checked as visible.
    const struct
    {
        int row;
        int shown;
        int hidden;
    } cases[] = {{1, KxGraphPageLayers::kSymbol, KxGraphPageLayers::kScale},
                 {2, KxGraphPageLayers::kMaxName, KxGraphPageLayers::kSymbol},
                 {3, KxGraphPageLayers::kDecimals, KxGraphPageLayers::kMaxName},
                 {8, 28315, KxGraphPageLayers::kDecimals},
                 {12, 28324, 28315},
                 {4, 0, 28324}};
    for (const auto& c : cases) {
        Select(page, c.row);
        EXPECT_EQ(page.CurrentRow(), c.row);
        if (c.shown) {
            EXPECT_TRUE(ui.visible(c.shown)) << c.row;
        }
        EXPECT_FALSE(ui.visible(c.hidden)) << c.row;
    }
    EXPECT_FALSE(ui.enabled(28324)) << "no reliability before an adjustment";
}

TEST_F(KxGraphPageTest, TheSizeTextFollowsScalesFrom10To999999Only)
{
    KxGraphPage2D page;
    page.SetNetwork(MakeNetwork(KxNetwork::kPlan));
    ASSERT_NO_FATAL_FAILURE(Show(page));
    kxw::test::UiProbe ui(&page);
    double width = 0, height = 0;
    // Fills width and height, from which the expected texts are worked out, so without a usable
    // result the comparison would mean nothing.
    ASSERT_GT(network->GetPlotScale(width, height, true), 0);
    const struct
    {
        const char* scale;
        const char* shown; // null: the text of the scale before
    } cases[] = {{"10", nullptr}, {"5", nullptr}, {"1000000", nullptr}, {"999999", nullptr}, {"500", nullptr}};
    for (const auto& c : cases) {
        // Taken before typing, because a scale out of range must leave exactly this text standing.
        const QString before = ui.text(KxGraphPageLayers::kSize);
        const double n = QString::fromLatin1(c.scale).toDouble();
        ui.type(KxGraphPageLayers::kScale, QString::fromLatin1(c.scale));
        // The lower limit belongs to the range and the upper one does not. So 10 sets a text, 5
        // and 1000000 leave that text alone, and 999999 and 500 each set a new one. At 500, an
        // extent of 200 would give 100 / 500 * 200 = 40.0 cm.
        const bool inRange = n >= 10 && n < 1000000;
        const QString expected =
            inRange ? QString::asprintf("Größe ca. %.1f x %.1f cm", 100 / n * width, 100 / n * height) : before;
        EXPECT_EQ(ui.text(KxGraphPageLayers::kSize), expected) << c.scale;
    }
}

TEST_F(KxGraphPageTest, AScaleBelowTheLeastKeepsThePageWithItsRowSelected)
{
    const struct
    {
        const char* what;
        int tick;  // row ticked first (-1 none)
        int field; // the scale edit typed
        const char* value;
        int selected; // the row selected afterwards; -1: confirmed
    } cases[] = {
        {"plan scale", -1, KxGraphPageLayers::kScale, "0.001", 0},
        {"ticked height errors at 0", 8, 28315, "0", 8},
        {"unticked height errors are not checked", -1, 28315, "0", -1},
        {"ellipses at 0.01 are fine", -1, 28312, "0.01", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KxGraphPage3D page;
        page.SetNetwork(MakeNetwork(KxNetwork::kSpatial));
        ASSERT_NO_FATAL_FAILURE(Show(page));
        kxw::test::UiProbe ui(&page);
        // Sets the tick in the list alone, without the message Tick sends, so the confirmation has
        // to read the state from the list.
        if (c.tick >= 0) page.List()->SetCheck(c.tick, 1);
        // Starts from a row that no case expects afterwards. Finding row 0 or row 8 selected then
        // proves that the refusal moved the selection.
        Select(page, 3);
        ui.type(c.field, QString::fromLatin1(c.value));
        page.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
        // The height error scale of 0 is refused only with row 8 ticked; the same value passes
        // while the row has its initial unticked state.
        EXPECT_EQ(page.IsConfirmed(), c.selected < 0);
        if (c.selected >= 0) {
            EXPECT_EQ(page.CurrentRow(), c.selected);
        }
        wizard.reset();
    }
}

TEST_F(KxGraphPageTest, ThePlanPageSettingsAreKeptInTheSectionOfTheKind)
{
    for (const unsigned kind : {unsigned(KxNetwork::kPlan), unsigned(KxNetwork::kSpatial)}) {
        const QString section = kind == KxNetwork::kPlan ? QStringLiteral("NetPlan2D") : QStringLiteral("NetPlan3D");
        SCOPED_TRACE(section.toStdString());
        // The second pass builds a new page and a new network, so the changed values can reach it
        // only through the stored settings.
        for (const bool again : {false, true}) {
            std::unique_ptr<KxGraphPageLayers> page;
            if (kind == KxNetwork::kPlan)
                page = std::make_unique<KxGraphPage2D>();
            else
                page = std::make_unique<KxGraphPage3D>();
            page->SetNetwork(MakeNetwork(kind));
            ASSERT_NO_FATAL_FAILURE(Show(*page));
            kxw::test::UiProbe ui(page.get());
            if (!again) {
                // The spatial kind runs after the plan kind has stored 4.5, yet still starts at
                // 3.0. This shows that the two sections do not mix.
                EXPECT_EQ(ui.text(KxGraphPageLayers::kSymbol), QStringLiteral("3.0"));
                EXPECT_EQ(ui.text(KxGraphPageLayers::kDecimals), QStringLiteral("2"));
                ui.type(KxGraphPageLayers::kSymbol, QStringLiteral("4.5"));
                ui.type(KxGraphPageLayers::kDecimals, QStringLiteral("3"));
                page->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
                EXPECT_TRUE(page->IsConfirmed());
                QString stored;
                // Reads the key directly, so a wrong section or key name is noticed even if the
                // page saved and loaded with the same mistake.
                app.GetPersist()->LoadKey(2, section, QStringLiteral("SYMSIZE"), &stored);
                EXPECT_EQ(stored, QStringLiteral("4.5"));
            } else {
                EXPECT_EQ(ui.text(KxGraphPageLayers::kSymbol), QStringLiteral("4.5"));
                EXPECT_EQ(ui.text(KxGraphPageLayers::kDecimals), QStringLiteral("3"));
            }
            wizard.reset();
        }
    }
}

TEST_F(KxGraphPageTest, OnlyAConfirmedPageHandsItsPlanToTheNetwork)
{
    for (const unsigned kind : {unsigned(KxNetwork::kPlan), unsigned(KxNetwork::kSpatial)}) {
        SCOPED_TRACE(kind);
        std::unique_ptr<KxGraphPageLayers> page;
        if (kind == KxNetwork::kPlan)
            page = std::make_unique<KxGraphPage2D>();
        else
            page = std::make_unique<KxGraphPage3D>();
        page->SetNetwork(MakeNetwork(kind));
        ASSERT_NO_FATAL_FAILURE(Show(*page));
        kxnettest::SheetRecorder sheets;
        // The recorder pretends that three sheets exist already. Sheets count from 0, so the first
        // one added has index 3, the value expected as selected below.
        sheets.existing = 3;
        page->SetSheetTarget(&sheets);
        // Called once before the confirmation to show that it adds nothing, and again after it on
        // the same page.
        page->GeneratePlan();
        EXPECT_TRUE(sheets.sheets.empty()) << "not confirmed";
        kxw::test::UiProbe(page.get()).type(KxGraphPageLayers::kScale, QStringLiteral("500"));
        page->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
        ASSERT_TRUE(page->IsConfirmed());
        page->GeneratePlan();
        // Fatal because the next check reads the first sheet.
        ASSERT_GE(sheets.sheets.size(), 2u) << "the plot sheet and its legend page";
        // The sheet holds centimetres per unit of the network, not the number typed: 500 becomes
        // 100 / 500 = 0.2.
        EXPECT_NEAR(sheets.sheets[0]->params[2], 100.0 / 500, 1e-12) << "the plan scale typed";
        EXPECT_EQ(sheets.selected, 3) << "the first new sheet";
        wizard.reset();
    }
}

TEST_F(KxGraphPageTest, ALevellingNetworkWithoutPointsOffersNoOverview)
{
    KxGraphPage1D page;
    // With the second argument true, SetNetPoints is not called and the network stays without
    // points.
    page.SetNetwork(MakeNetwork(KxNetwork::kVertical, true));
    ASSERT_NO_FATAL_FAILURE(Show(page));
    kxw::test::UiProbe ui(&page);
    EXPECT_EQ(ui.check(KxGraphPage1D::kOverview), 0);
    EXPECT_FALSE(ui.enabled(KxGraphPage1D::kOverview));
    EXPECT_FALSE(ui.enabled(KxGraphPage1D::kOverviewScale));
    EXPECT_FALSE(ui.text(KxGraphPage1D::kOverviewScale).startsWith(QStringLiteral("Plan scale")));
    EXPECT_EQ(ui.text(IDOK), QStringLiteral("Plan &erzeugen"));
    EXPECT_EQ(ui.text(KxGraphPage1D::kVertical), QStringLiteral("0.2"));
    EXPECT_EQ(ui.text(KxGraphPage1D::kPointFont), QStringLiteral("2.5"));
    EXPECT_EQ(ui.text(KxGraphPage1D::kDecimals), QStringLiteral("3"));
    // A vertical scale of no magnitude keeps the page.
    ui.type(KxGraphPage1D::kVertical, QStringLiteral("0.0000001"));
    // The refused page stays usable, so the same page is corrected to 0.5 and confirmed below.
    page.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
    EXPECT_FALSE(page.IsConfirmed());
    ui.type(KxGraphPage1D::kVertical, QStringLiteral("0.5"));
    page.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
    EXPECT_TRUE(page.IsConfirmed());
    QString stored;
    app.GetPersist()->LoadKey(2, QStringLiteral("NetPlan1D"), QStringLiteral("YSCALE"), &stored);
    EXPECT_EQ(stored, QStringLiteral("0.5"));
}

TEST_F(KxGraphPageTest, TheOverviewDialogOffersItsArrowChoicesAndKeepsItsParameters)
{
    // The position in the arrow list is not the value kept: entries 0, 1 and 2 give the directions
    // 1, -1 and 0. With direction 0 the arrow length can no longer be edited.
    const struct
    {
        int arrow;
        int direction;
        bool readOnly;
    } cases[] = {{0, 1, false}, {1, -1, false}, {2, 0, true}};
    for (const auto& c : cases) {
        // Must be set before DoModal, which returns only once the dialog has been closed. The case
        // is captured by reference, which holds because the handler runs within the same pass.
        modal.onModal(KxNetPlanDialog::kTemplate, [&c](kxw::test::UiProbe& ui) {
            // Comes from the 1 / 2500 given to the constructor. Later passes expect it too,
            // although the pass before confirmed 1000, so the scale is not taken from the kept
            // parameters.
            EXPECT_EQ(ui.text(KxNetPlanDialog::kScale), QStringLiteral("2500"));
            EXPECT_EQ(ui.comboItems(KxNetPlanDialog::kArrow).size(), 3);
            EXPECT_EQ(ui.comboItems(KxNetPlanDialog::kHeights).size(), 2);
            ui.select(KxNetPlanDialog::kArrow, c.arrow);
            auto* edit = dynamic_cast<kxw::Edit*>(ui.ctrl(KxNetPlanDialog::kArrowLength));
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->GetStyle() & kxw::ws::EsReadOnly ? true : false, c.readOnly);
            ui.type(KxNetPlanDialog::kSymbol, QStringLiteral("4.0"));
            ui.type(KxNetPlanDialog::kScale, QStringLiteral("5"));
            ui.click(IDOK); // below 10: stays open
            EXPECT_TRUE(ui.dialog()->IsWindow());
            ui.type(KxNetPlanDialog::kScale, QStringLiteral("1000"));
            // The extent of 300 by 200 passed to the constructor gives 100 / 1000 * 300 = 30.0 and
            // 100 / 1000 * 200 = 20.0.
            EXPECT_EQ(ui.text(KxNetPlanDialog::kSize), QStringLiteral("Größe ca. 30.0 x 20.0 cm"));
            ui.click(IDOK);
        });
        KxNetPlanDialog dialog(1.0 / 2500, 300, 200, 0, 0, nullptr);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_DOUBLE_EQ(dialog.Result().scale, 0.001);
        EXPECT_DOUBLE_EQ(dialog.Result().symbolSize, 4.0);
        EXPECT_EQ(dialog.Result().arrowDirection, c.direction);
        // A second dialog that is never opened; LoadParameters alone must bring back the direction
        // and symbol size confirmed in the first.
        KxNetPlanDialog kept(0.001, 0, 0, 0, 0, nullptr);
        kept.LoadParameters();
        EXPECT_EQ(kept.Result().arrowDirection, c.direction);
        EXPECT_DOUBLE_EQ(kept.Result().symbolSize, 4.0);
    }
}

TEST_F(KxGraphPageTest, TheOverviewDialogDefaultsAndAStoredLabellingOutOfRange)
{
    // The settings are new for each test, so nothing is stored yet and the loaded values are the
    // built-in defaults.
    KxNetPlanDialog defaults(0.001, 0, 0, 0, 0, nullptr);
    defaults.LoadParameters();
    EXPECT_DOUBLE_EQ(defaults.Result().symbolSize, 3.5);
    EXPECT_DOUBLE_EQ(defaults.Result().levelledSize, 2.5);
    EXPECT_DOUBLE_EQ(defaults.Result().crossingLength, 2.5);
    EXPECT_DOUBLE_EQ(defaults.Result().arrowLength, 7.0);
    EXPECT_EQ(defaults.Result().arrowDirection, 1);
    // The list of heights has two entries, so the valid positions are 0 and 1. A stored 5 must
    // fall back to the first entry instead of leaving the list without a selection.
    int five = 5;
    app.GetPersist()->SaveKey(2, QStringLiteral("NetPlanDialog"), QStringLiteral("HEIGHTS"), &five);
    modal.onModal(KxNetPlanDialog::kTemplate, [](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.comboSel(KxNetPlanDialog::kHeights), 0);
        EXPECT_EQ(ui.comboItems(KxNetPlanDialog::kHeights).value(0), QStringLiteral("Näherungshöhe + Verschiebung"));
        ui.close();
    });
    KxNetPlanDialog dialog(0.001, 0, 0, 0, 0, nullptr);
    EXPECT_NE(dialog.DoModal(), IDOK);
}

TEST_F(KxGraphPageTest, TheOverviewDialogOpensAQuarterRightAndAnEighthDownOfItsParent)
{
    kxw::Wnd parent;
    auto* frame = new QWidget;
    frame->setGeometry(200, 160, 800, 640);
    parent.Create(frame);
    frame->show();
    // Read from the window after it is shown, so the expected corner rests on the rectangle the
    // parent really has and not on the one asked for.
    const QRect outer = parent.GetWindowRect();
    QPoint corner;
    // The position has to be taken while the dialog is open. If the handler never ran, the corner
    // would stay at 0, 0 and the comparison would fail.
    modal.onModal(KxNetPlanDialog::kTemplate, [&corner](kxw::test::UiProbe& ui) {
        corner = ui.dialog()->GetWindowRect().topLeft();
        ui.close();
    });
    KxNetPlanDialog dialog(0.001, 0, 0, 0, 0, &parent);
    dialog.DoModal();
    // Whole-number division: a parent at 200, 160 measuring 800 by 640 puts the dialog at 200 +
    // 200 = 400 and 160 + 80 = 240.
    EXPECT_EQ(corner, QPoint(outer.left() + outer.width() / 4, outer.top() + outer.height() / 8));
    parent.DestroyWindow();
}
} // namespace kxgraphpagetest
