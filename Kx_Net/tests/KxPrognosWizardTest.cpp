// The prognosis wizard offscreen on the planned numpy networks (data/adjust/, make-prognosis-fixtures.py): the network
// counts as planned while the wizard lives and gets its observed flag back when the wizard ends (Finish and
// Cancel); the predicted figures of the calculation equal numpy's; the refusals of the settings and calculation
// pages; the weak points and the view's clicks select each other; the facade's task function opens the wizard.

#include "KxNetRegisterResources.h"
#include "KxNetSheetRecorder.h"
#include "KxNetTestNetworks.h"
#include "KxNetTestProject.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "app/ui/KxCoreApp.h"
#include "facade/KxNetFacade.h"
#include "files/KxPersistence.h"
#include "list/ui/KxListCtrl.h"
#include "network/KxNetwork.h"
#include "network/KxNetwork1.h"
#include "network/KxNetwork2.h"
#include "network/KxNetwork3.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"
#include "wizard/ui/KxAdjustLager.h"
#include "wizard/ui/KxPrognosDialog.h"
#include "wizard/ui/KxPrognosPage1.h"
#include "wizard/ui/KxPrognosPage2.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace kxprognoswizardtest
{
using Settings = KxPrognosPage1;
using Calculation = KxPrognosPage2;

// The command goes straight to the page's window, as a button click would arrive, and is handled
// before SendMessage returns. Callers can therefore check the current page or the messages on the
// very next line.
void Press(kxw::Wnd& page, unsigned id)
{
    page.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(id), 0);
}

/// numpy's predicted figures by record (aprio, apost, r, quality, nabla).
std::map<std::int64_t, std::array<double, 5>> ReadPrognosis(const char* name)
{
    std::map<std::int64_t, std::array<double, 5>> figures;
    QFile file(kxtest::DataPath(QStringLiteral("adjust/prognosis-%1.txt").arg(QLatin1String(name))));
    // An unreadable file gives an empty map instead of an error. The comparison test guards
    // against this with its own assertion that the map is not empty, as otherwise its loop would
    // check nothing and pass.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return figures;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList p = in.readLine().split(u' ', Qt::SkipEmptyParts);
        // Runs of spaces don't shift the fields because empty parts are skipped. A line counts
        // only with the word obs and at least eight fields, although fields 1 to 6 are the ones
        // read below.
        if (p.size() < 8 || p[0] != u"obs") continue;
        // The key is the record's index in the network, so it can index GetPrognosis directly. If
        // a record number occurs twice, the later line wins.
        figures[p[1].toLongLong()] = {p[2].toDouble(), p[3].toDouble(), p[4].toDouble(), p[5].toDouble(),
                                      p[6].toDouble()};
    }
    return figures;
}

class KxPrognosWizardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        // A fatal failure here skips the test body, but TearDown still runs. TearDown therefore
        // has to cope with a wizard that was never created.
        ASSERT_FALSE(folders.work.isEmpty());
        app.GetPersist()->ResetChain();
        // The reliability list's template gives its figures no number fields: the report writer's window about it
        // is closed.
        modal.onModal(
            5250, [](kxw::test::UiProbe& ui) { ui.close(); }, -1);
        using R = KxReports;
        for (unsigned index : {R::kLstVers, R::kLstTime, R::kLstUser, R::kLstPage, R::kLstAuto})
            app.SetSetting(0, index);
        app.SetSetting(4, R::kLstInit);
        Reports().SetAppName(QStringLiteral("ORTELA"));
        // The recorder is declared after the application and so is destroyed before it. TearDown
        // takes the pointer out again, or the report writer would be left with a dangling one.
        Reports().SetFeedback(&reportFeedback);
        // QFile::copy doesn't overwrite. The assertion fails when the source is missing and also
        // when the target is already there.
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("../../../data/ORTELA.GON")),
                                folders.program + QStringLiteral("ORTELA.GON")));
        KxNetRegisterResources();
        auto* widget = new QWidget;
        widget->setGeometry(100, 100, 900, 700);
        host.Create(widget);
        app.SetMainWnd(&host);
    }
    void TearDown() override
    {
        // The wizard goes first because it was created on the host window and the network and
        // still reports to the feedback. The working folder is set back last, before the temporary
        // folder is removed with the fixture's members; some platforms can't delete a folder while
        // it is current.
        wizard.reset();
        Reports().SetFeedback(nullptr);
        app.SetMainWnd(nullptr);
        QDir::setCurrent(previousFolder);
    }
    KxReports& Reports() { return *app.GetReports(1); }

    /// The oracle network as a network of its dimension class (measured as stored).
    KxNetwork& Load(const char* name)
    {
        // The wizard works on the network by plain pointer and gives it the observed flag back
        // when it ends. It must be gone before the old network is replaced below.
        wizard.reset();
        oracle = kxnettest::ReadOracleNetwork(QStringLiteral("%1.txt").arg(QLatin1String(name)));
        if (oracle.input.dimension == 1)
            network = std::make_unique<KxNetwork1>(project, KxCoreServices::Get());
        else if (oracle.input.dimension == 2)
            network = std::make_unique<KxNetwork2>(project, KxCoreServices::Get());
        else
            network = std::make_unique<KxNetwork3>(project, KxCoreServices::Get());
        network->SetFeedback(&feedback);
        std::vector<std::int64_t> stores;
        // The project keeps its points from one Load to the next, so a test that loads several
        // networks can't take a store number for a network index. GetPointIndex translates from
        // network index to store number.
        for (std::size_t i = 0; i < oracle.input.names.size(); ++i)
            stores.push_back(project.Add(oracle.input.names[i], oracle.input.east[i], oracle.input.north[i],
                                         oracle.input.height[i]));
        network->SetNetPoints(stores.data(), static_cast<std::int64_t>(stores.size()));
        std::int64_t set = 0;
        unsigned left = 0;
        for (const KxNetObs& record : oracle.input.obs) {
            std::int64_t setArg = 0;
            if (record.type == kxNetDirection) {
                // The first direction of a set passes the positive set number and the following
                // ones its negative. With set sizes 3 and 2 the arguments are 1, -1, -1, 2, -2.
                // Each size must be at least 1, since the unsigned counter is decremented straight
                // after it is loaded.
                setArg = left == 0 ? ++set : -set;
                if (left == 0) left = oracle.input.setSizes[static_cast<std::size_t>(set - 1)];
                --left;
            }
            // Each record goes in at the current count, that is at the end. This keeps the order
            // of the oracle file, on which the record numbers in numpy's figures depend.
            network->InsertObs(network->GetObsCount(), record, setArg, nullptr);
        }
        network->SetState(KxNetwork::kReady);
        return *network;
    }
    void Start()
    {
        // The wizard gets a plain pointer and the fixture keeps the network. Any test that gives
        // the network away or replaces it has to end the wizard first.
        wizard.reset(KxPrognosDialog::Create(&host, network.get(), nullptr));
        ASSERT_NE(wizard, nullptr);
        wizard->SetFeedback(&feedback);
    }
    KxStepPage& Current() const { return *wizard->GetPage(wizard->GetPageIndex()); }
    /// Next on the pages before the calculation page (the plan network's distance unknowns ticked as numpy has
    /// them); true when the calculation page is reached.
    bool ToCalculation(const char* sigma = "0.0010", bool unknowns = true)
    {
        kxw::test::UiProbe ui(wizard->PrognosisSettingsPage());
        ui.type(Settings::kSigma, QString::fromLatin1(sigma));
        // The settings pair an observation kind with a value. Kind 7 ticks the constant, any other
        // kind the scale, and a value of 0 or less ticks nothing.
        for (const auto& [kind, value] : oracle.settings)
            if (unknowns && value > 0) ui.click(kind == 7 ? Settings::kConstant : Settings::kScale);
        // A page that refuses Next stays current, so the loop needs its limit of five presses to
        // end. A refused value may be reported several times, which is why the tests look at the
        // last message and not at an exact count.
        for (int guard = 0; guard < 5 && &Current() != wizard->CalculationPage(); ++guard)
            Press(Current(), IDOK);
        return &Current() == wizard->CalculationPage();
    }
    bool Calculate()
    {
        Press(*wizard->CalculationPage(), Calculation::kAction);
        // Success is read from the button's caption, which turns to "&Weiter" once the figures are
        // there. From then on the same button leaves the page, so a second Calculate after a
        // success would not calculate again.
        return kxw::test::UiProbe(wizard->CalculationPage()).text(Calculation::kAction) == QStringLiteral("&Weiter");
    }

    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    kxtest::DataFolders folders;
    KxCoreApp app;
    KxRecordingFeedback reportFeedback;
    kxw::test::ModalDriver modal;
    kxw::Wnd host;
    KxNetTestProject project;
    KxRecordingFeedback feedback;
    kxnettest::OracleNetwork oracle;
    std::unique_ptr<KxNetwork> network;
    // Declared last and so destroyed first, while the network, the feedback and the host window
    // still exist.
    std::unique_ptr<KxPrognosDialog> wizard;
};

TEST_F(KxPrognosWizardTest, PredictedFiguresEqualNumpyAndTheObservedFlagComesBack)
{
    for (const char* name : {"plan", "levelling"}) {
        SCOPED_TRACE(name);
        Load(name);
        ASSERT_EQ(network->IsMeasured(), 1);
        Start();
        EXPECT_EQ(network->IsMeasured(), 0) << "planned during the wizard";
        ASSERT_TRUE(ToCalculation()) << feedback.Messages().join(u'\n').toStdString();
        ASSERT_TRUE(Calculate()) << feedback.Messages().join(u'\n').toStdString();
        const auto expected = ReadPrognosis(name);
        const auto& figures = network->GetPrognosis();
        ASSERT_FALSE(expected.empty());
        // The loop runs over numpy's records, so a record the wizard left without figures fails at
        // has_value before it is dereferenced. Of the five values, those at positions 1, 2 and 4
        // are compared; the a priori value and the quality are not.
        for (const auto& [record, e] : expected) {
            ASSERT_TRUE(figures.at(static_cast<std::size_t>(record)).has_value()) << record;
            const KxNetObsPrognosis& a = *figures[static_cast<std::size_t>(record)];
            EXPECT_NEAR(a.apost, e[1], 1e-6 * e[1]) << record;
            // The tolerance is relative with a floor, because a redundancy near 0 would otherwise
            // demand an exact match. For 0.5 it is 5e-7, and for anything up to 0.001 it is 1e-9.
            EXPECT_NEAR(a.redundancy, e[2], 1e-6 * std::max(e[2], 1e-3)) << record;
            EXPECT_NEAR(a.nabla, e[4], 1e-6 * e[4]) << record;
        }
        // The step is done: the button moves on to the plan page.
        Press(*wizard->CalculationPage(), Calculation::kAction);
        EXPECT_EQ(&Current(), static_cast<KxStepPage*>(wizard->PlanPage()));
        // The recorder lives until the end of the loop pass, and the wizard that points to it is
        // destroyed before that.
        kxnettest::SheetRecorder sheets;
        wizard->SetSheetTarget(&sheets);
        Press(*wizard->PlanPage(), IDOK);
        EXPECT_FALSE(sheets.sheets.empty()) << "Finish outputs the plan";
        wizard.reset();
        EXPECT_EQ(network->IsMeasured(), 1) << "the observed flag is given back on Finish";
    }
}

TEST_F(KxPrognosWizardTest, TheSpatialWizardAddsItsUnknownsPageAndPredicts)
{
    Load("spatial");
    Start();
    ASSERT_EQ(wizard->GetPageCount(), 5) << "settings, unknowns, datum, calculation, plan";
    EXPECT_EQ(wizard->IndexOf(wizard->CalculationPage()), 3);
    ASSERT_TRUE(ToCalculation("0.0010", false)) << feedback.Messages().join(u'\n').toStdString();
    ASSERT_TRUE(Calculate()) << feedback.Messages().join(u'\n').toStdString();
    // Only the number of records with figures is compared here, not their values. Records without
    // figures are empty optionals and don't count.
    std::size_t figures = 0;
    for (const auto& f : network->GetPrognosis())
        figures += f ? 1 : 0;
    EXPECT_EQ(figures, ReadPrognosis("spatial").size());
    wizard->OnCancel();
    wizard.reset();
    EXPECT_EQ(network->IsMeasured(), 1);
}

TEST_F(KxPrognosWizardTest, CancelGivesTheFlagBackAsItWas)
{
    // The pass with 0 matters most: it shows that the wizard restores the value it found. A wizard
    // that simply set the flag to 1 at its end would pass the first round and fail the second.
    for (const int observed : {1, 0}) {
        Load("plan");
        network->SetMeasured(observed);
        Start();
        EXPECT_EQ(network->IsMeasured(), 0);
        wizard->OnCancel();
        wizard.reset();
        EXPECT_EQ(network->IsMeasured(), observed);
    }
}

TEST_F(KxPrognosWizardTest, WeakPointRowsAndViewClicksSelectEachOther)
{
    Load("plan");
    Start();
    ASSERT_TRUE(ToCalculation("0.0010", false));
    KxPrognosPage2& page = *wizard->CalculationPage();
    EXPECT_EQ(wizard->CatchPoint(network->GetPointIndex(0)), 0) << "nothing listed before a calculation";
    // Standard ellipses: the weak points' classes are their reliability over the semi-major axis.
    kxw::test::UiProbe(&page).click(Calculation::kStandardEllipse);
    ASSERT_TRUE(Calculate());
    KxListCtrl* list = page.List();
    ASSERT_NE(list, nullptr);
    const std::vector<KxNetWeakPoint>& weak = page.WeakPoints();
    // Row k of the list belongs to entry k of the weak points, and the checks below rely on this
    // pairing. Names are trimmed on both sides so that padding doesn't matter.
    ASSERT_EQ(list->GetItemCount(), static_cast<int>(weak.size()));
    ASSERT_FALSE(weak.empty()) << "the plan network has weak points";
    for (std::size_t k = 0; k < weak.size(); ++k) {
        EXPECT_EQ(list->GetItemText(static_cast<int>(k), 0).trimmed(),
                  network->GetNetPointName(weak[k].point).trimmed());
        EXPECT_EQ(list->GetItemText(static_cast<int>(k), 1).trimmed(), KxNetPrognosis::Remark(weak[k].weakClass));
    }
    // A click in the view selects the point's row; a point without a row is not taken.
    const int last = list->GetItemCount() - 1;
    // A weak point holds a network index while CatchPoint takes a store number, hence the
    // translation. Taking the last row means that, with more than one row, a selection merely
    // resting on the first would not pass.
    const std::int64_t store = network->GetPointIndex(weak[static_cast<std::size_t>(last)].point);
    EXPECT_EQ(wizard->CatchPoint(store), 1);
    EXPECT_EQ(list->GetCurSel(), last);
    // Looks for the first network point that is not among the weak points. If every point is weak,
    // the value stays -1 and the check is left out.
    std::int64_t unlisted = -1;
    for (std::int64_t i = 0; i < network->GetNetPointCount() && unlisted < 0; ++i)
        if (std::none_of(weak.begin(), weak.end(), [i](const KxNetWeakPoint& w) { return w.point == i; }))
            unlisted = network->GetPointIndex(i);
    if (unlisted >= 0) {
        EXPECT_EQ(wizard->CatchPoint(unlisted), 0);
    }
    // A click on a row marks its point in the view; the same row again changes nothing.
    page.SendMessage(kxm::ListClick, kxw::ListClick{0, 0, kxw::ListClick::Left}.encode(), 0);
    EXPECT_EQ(wizard->GetHotPoint(), network->GetPointIndex(weak[0].point));
    // Another page active: the view's clicks go elsewhere.
    Press(page, Calculation::kAction);
    EXPECT_EQ(wizard->CatchPoint(store), 0);
}

TEST_F(KxPrognosWizardTest, SettingsAndCalculationRefuseValuesOutsideTheirRanges)
{
    Load("plan");
    Start();
    EXPECT_FALSE(ToCalculation("0.0000001"));
    EXPECT_EQ(&Current(), static_cast<KxStepPage*>(wizard->PrognosisSettingsPage()));
    ASSERT_FALSE(feedback.Messages().isEmpty());
    EXPECT_EQ(feedback.Messages().last(),
              QStringLiteral("Bitte Sigma Null (a priori) mit einem ausreichenden Wert angeben (z. B. 0.001 m)."));
    ASSERT_TRUE(ToCalculation());
    KxPrognosPage2& page = *wizard->CalculationPage();
    kxw::test::UiProbe ui(&page);
    struct Case
    {
        const char* level;
        const char* alpha;
        bool starts;
    };
    // The limits themselves are tested: a level of 50 is accepted and 100 refused, an alpha of 0
    // is accepted and 50 refused. The accepted pair must come last, because after a success the
    // action button leads to the next page.
    const Case cases[] = {{"49.99", "0.1", false}, {"100", "0.1", false}, {"50", "50", false}, {"50", "0", true}};
    for (const Case& c : cases) {
        // The count is taken anew for each case, so a refusal has to add a message of its own and
        // the accepted case must add none.
        const qsizetype asked = feedback.Messages().size();
        ui.click(Calculation::kConfidenceEllipse);
        ui.type(Calculation::kLevel, QString::fromLatin1(c.level));
        ui.type(Calculation::kAlpha, QString::fromLatin1(c.alpha));
        EXPECT_EQ(Calculate(), c.starts) << c.level << ' ' << c.alpha;
        EXPECT_EQ(feedback.Messages().size() > asked, !c.starts) << c.level;
    }
    EXPECT_TRUE(
        feedback.Messages().contains(QStringLiteral("Bitte ein Konfidenzniveau zwischen 50 und 100% eingeben.")));
    EXPECT_TRUE(feedback.Messages().contains(QStringLiteral(
        "Für die äußere Zuverlässigkeit bitte eine Irrtumswahrscheinlichkeit zwischen 0 und 50% eingeben.")));
}

TEST_F(KxPrognosWizardTest, TheFacadeOpensTheWizardOfTheNetworkKind)
{
    Load("plan");
    KxNetFacade facade(project);
    // The facade takes the network over and the fixture's pointer is empty from here on, so the
    // test reaches the wizard through the task only.
    facade.SetNetwork(std::move(network));
    KxTaskCall call;
    call.function = QStringLiteral("RunPrognosisDialog");
    call.taskId = 34368;
    call.view = &host;
    std::unique_ptr<KxTaskDialog> started(facade.RunTask(call));
    EXPECT_TRUE(call.available);
    auto* prognosis = dynamic_cast<KxPrognosDialog*>(started.get());
    ASSERT_NE(prognosis, nullptr);
    EXPECT_EQ(prognosis->GetPageCount(), 4) << "settings, datum, calculation, plan";
    // The wizard ends before the facade drops the network, as its end still writes the observed
    // flag to that network.
    started.reset();
    facade.SetNetwork(nullptr);
    KxTaskCall invalid = call;
    EXPECT_EQ(facade.RunTask(invalid), nullptr) << "no wizard without a valid network";
}
} // namespace kxprognoswizardtest
