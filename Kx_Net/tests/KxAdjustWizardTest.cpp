// The adjustment wizard offscreen on the ".N" fixtures with a scripted feedback: the settings of each network kind
// kept in its section and refused outside their ranges, the unknown choices started from their rows and the
// observations, the datum page showing the proposed conditions, the adjustment page running both linearisations as
// numpy does and showing the global test against numpy's corridor, the observations page with its Sigma Null
// question by redundancy, its checked test levels and a planted blunder deweighted as the scripted data-snooping
// answer says, the lists reaching the list file only on the way to the plan page, and the marker of the observation
// under test.

#include "KxNetRegisterResources.h"
#include "KxNetSheetRecorder.h"
#include "KxNetTestNetworks.h"
#include "KxNetTestProject.h"
#include "KxTestEnv.h"
#include "adjust/KxNetSnoopingDecision.h"
#include "adjust/KxNetUnknownDecision.h"
#include "adjust/ui/KxMatOutDialog.h"
#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "app/ui/KxCoreApp.h"
#include "facade/KxNetFacade.h"
#include "files/KxPersistence.h"
#include "list/ui/KxListCtrl.h"
#include "network/KxNetwork.h"
#include "network/KxNetwork1.h"
#include "objects/KxObjectType.h"
#include "platform/KxDataExchange.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"
#include "wizard/KxAdjustSession.h"
#include "wizard/ui/KxAdjust3Page1.h"
#include "wizard/ui/KxAdjustDialog.h"
#include "wizard/ui/KxAdjustLager.h"
#include "wizard/ui/KxAdjustPage1.h"
#include "wizard/ui/KxAdjustPage2.h"
#include "wizard/ui/KxAdjustPage3.h"
#include "wizard/ui/KxAdjustPage4.h"
#include "wizard/ui/KxAdjustPage5.h"
#include "wizard/ui/KxGraphPage1D.h"
#include "wizard/ui/KxGraphPage2D.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <QPen>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace kxadjustwizardtest
{
using Settings = KxAdjustPage1;
using Datum = KxAdjustLager;
using RunPage = KxAdjustRunPage;

// The id fills the low word and the notification code in the high word stays 0, which is the code
// of a button click. The tests read the page right after this call, so they count on the command
// being handled before it returns.
void Press(kxw::Wnd& page, unsigned id)
{
    page.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(id), 0);
}

// The level in percent is split over both tails: 5 leaves 2.5 % on each side and gives 1.96, and 2
// leaves 1 % and gives 2.33. The bounds 0 and 200 are refused themselves, blanks around a number
// are accepted, and empty or non-numeric text is refused.
TEST(KxAdjustSessionTest, CriticalValueOfTheErrorProbability)
{
    // Two-sided normal quantiles (Student t with 10000 degrees of freedom) to two decimals.
    const struct
    {
        const char* percent;
        const char* k; // null: no critical value
    } cases[] = {{"0.1", "3.29"}, {"5", "1.96"}, {"1", "2.58"}, {" 2 ", "2.33"}, {"0", nullptr},
                 {"200", nullptr}, {"-1", nullptr}, {"", nullptr},    {"abc", nullptr}};
    for (const auto& c : cases) {
        // The start value lies outside the possible results, so the last check of the loop can
        // prove that a refused level leaves the output as it was: "abc" must still show -7.00.
        double k = -7;
        const bool valid = KxAdjustSession::CriticalValue(QString::fromLatin1(c.percent), k);
        EXPECT_EQ(valid, c.k != nullptr) << c.percent;
        EXPECT_EQ(QString::asprintf("%.2f", k), c.k ? QString::fromLatin1(c.k) : QStringLiteral("-7.00")) << c.percent;
    }
}

// Both ends of the corridor belong to it: with 0.7 to 1.3 the ratios 0.70 and 1.30 count as
// comparable, 0.50 as better and 1.31 as worse. Without redundancy (r = 0) there is nothing to
// test, so even the perfect ratio 1.0 gives the text without a corridor.
TEST(KxAdjustSessionTest, GlobalTestTextFollowsTheCorridor)
{
    const struct
    {
        double ratio;
        std::int64_t r;
        const char* text;
    } cases[] = {
        {0.5, 4, "0.50 - Das Ergebnis ist besser als die vorherige Schätzung\n(Chi²-Bereich von 0.70 bis 1.30)"},
        {0.7, 4, "0.70 - Das Ergebnis ist vergleichbar mit der vorherigen Schätzung\n(Chi²-Bereich von 0.70 bis 1.30)"},
        {1.3, 4, "1.30 - Das Ergebnis ist vergleichbar mit der vorherigen Schätzung\n(Chi²-Bereich von 0.70 bis 1.30)"},
        {1.31, 4, "1.31 - Das Ergebnis ist schlechter als die vorherige Schätzung\n(Chi²-Bereich von 0.70 bis 1.30)"},
        {1.0, 0, "Die Standardabweichungen a priori lassen sich nicht prüfen"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxAdjustSession::GlobalTestText(c.ratio, c.r, 0.7, 1.3), QString::fromUtf8(c.text)) << c.ratio;
}

/// The project face that counts the definitions of its reference system the wizard asks for.
class DefiningProject : public KxNetTestProject
{
public:
    // Counts the request and answers 0 without setting a datum, so the wizard is still without a
    // reference system after it has asked.
    int QueryReductions(const QPoint*, KxFeedback&) override
    {
        ++definitions;
        return 0;
    }
    int definitions = 0;
};

// Gives each test its own installation, project and host window. The usual course is Load, changes
// to the network's observations, Start, then the pages by Next or Compute. The wizard works on the
// network that Start hands it, so observations are removed or planted before Start, and the
// helpers that replace the network close the wizard first.
class KxAdjustWizardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        // The settings chain of this test's own installation; its working folder is the current one meanwhile.
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        ASSERT_FALSE(folders.work.isEmpty());
        app.GetPersist()->ResetChain();
        // The statistics list of the test loop finds no place for its kind text in the suite's template; the
        // report writer's window about the warnings is closed.
        modal.onModal(5250, [](kxw::test::UiProbe& ui) { ui.close(); }, -1);
        // The list file with the suite's templates, overwritten by the first list, without start lines.
        using R = KxReports;
        for (unsigned index : {R::kLstVers, R::kLstTime, R::kLstUser, R::kLstPage, R::kLstAuto})
            app.SetSetting(0, index);
        app.SetSetting(4, R::kLstInit);
        Reports().SetAppName(QStringLiteral("ORTELA"));
        Reports().SetFeedback(&reportFeedback);
        // The template's base name is the application name set above, and ListFile reads the list
        // under the same name. QFile::copy does not overwrite, so the check also fails if the
        // program folder already holds such a file.
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("../../../data/ORTELA.GON")),
                                folders.program + QStringLiteral("ORTELA.GON")));
        KxNetRegisterResources();
        auto* widget = new QWidget;
        widget->setGeometry(100, 100, 900, 700);
        // The host is the parent of each wizard made by Start as well as the application's main
        // window, so it has to exist before the first Start.
        host.Create(widget);
        app.SetMainWnd(&host);
    }
    // The order matters. The wizard goes while its network, the application and the host still
    // exist. The application is declared before the report feedback and the host and so outlives
    // them; both pointers are therefore taken back here, before those members are destroyed.
    void TearDown() override
    {
        wizard.reset();
        // The report writer has a feedback of its own, so a question it raises during a test shows
        // up here as a failure and does not mix with the questions the test counts on the wizard's
        // feedback.
        EXPECT_TRUE(reportFeedback.Questions().isEmpty()) << reportFeedback.Messages().join(u'\n').toStdString();
        Reports().SetFeedback(nullptr);
        app.SetMainWnd(nullptr);
        // The current folder lies in the temporary folder until here. It is restored before the
        // member destructors remove that folder, and the next test starts from the folder this one
        // found.
        QDir::setCurrent(previousFolder);
    }
    /// A new network of the kind from the file (a wizard on the old one goes first).
    KxNetwork& Load(unsigned kind, const char* file)
    {
        // The wizard was made with a plain pointer to the network, and the assignment below
        // destroys that network. References returned by an earlier Load end there as well.
        wizard.reset();
        network = KxNetFacade::CreateNetwork(project, kind);
        // The project's undo memory hands the network's records back to it, as the facade does.
        project.undo.replay = [this](tagUNDORECORD& record, bool undo) { return network->ReplayUndo(record, undo); };
        // A non-fatal check, because the fatal ones can only be used in functions that return
        // nothing. After a failed load the test therefore goes on with the network as it is, and
        // the printed messages tell the cause.
        EXPECT_TRUE(network->LoadFile(kxtest::DataPath(QString::fromLatin1(file)), feedback))
            << feedback.Messages().join(u'\n').toStdString();
        return *network;
    }
    /// Deletes the control records: a free network.
    void RemoveControl()
    {
        std::int64_t count = 0;
        network->GetObsBlock(kxNetFixed, &count);
        // Deletes index 0 as many times as there are control records: each deletion moves the next
        // record to the front. This relies on the control block standing first in the table; the
        // check after the loop would notice if something else had been deleted.
        for (std::int64_t k = 0; k < count; ++k)
            ASSERT_TRUE(network->DeleteObs(0, 0, nullptr));
        ASSERT_TRUE(network->IsFreeNetwork());
    }
    void Start()
    {
        // Create runs before reset destroys the old wizard, so a second Start builds the new
        // wizard while the old one still exists. What the new one shows as kept values must
        // therefore have been stored when a page was left, not when the wizard closed.
        wizard.reset(KxAdjustDialog::Create(&host, network.get(), nullptr));
        ASSERT_NE(wizard, nullptr);
        wizard->SetFeedback(&feedback);
    }
    // Looked up by the index at each call, so the reference names the page that was current then;
    // after a successful Next it has to be fetched again.
    KxStepPage& Current() const { return *wizard->GetPage(wizard->GetPageIndex()); }
    /// Next on the current page; the index the wizard shows afterwards.
    int Next()
    {
        Press(Current(), IDOK);
        // A page that refuses its values keeps the index where it was. Callers compare the index
        // before and after to tell a refusal from a step forward.
        return wizard->GetPageIndex();
    }
    /// From the settings page to the adjustment page, typing the chi-square level first.
    void ToAdjustment(const char* chiLevel = "5.00")
    {
        // The level is typed before the first Next, since the settings are taken over when their
        // page is left.
        kxw::test::UiProbe(wizard->SettingsPage()).type(Settings::kChiLevel, QString::fromLatin1(chiLevel));
        while (&Current() != wizard->AdjustmentPage()) {
            const int at = wizard->GetPageIndex();
            // An unchanged index means that a page refused to be left. Without this check the loop
            // would press Next on the same page for ever. A failure here ends only this helper,
            // not the calling test.
            ASSERT_NE(Next(), at) << feedback.Messages().join(u'\n').toStdString();
        }
    }
    /// From the start over both computations (each left with Next) to the coordinates page.
    void ToCoordinates()
    {
        // A fatal check inside a helper returns from that helper alone. Tests that go on with the
        // finished wizard therefore wrap this call in ASSERT_NO_FATAL_FAILURE.
        Start();
        ToAdjustment();
        ASSERT_TRUE(Compute(*wizard->AdjustmentPage()));
        // The same button has two roles: it starts the computation and, once that has completed,
        // moves on to the next page. Hence the second press after each Compute.
        Press(*wizard->AdjustmentPage(), RunPage::kAction);
        ASSERT_TRUE(Compute(*wizard->ObservationsPage()));
        Press(*wizard->ObservationsPage(), RunPage::kAction);
        ASSERT_EQ(&Current(), wizard->CoordinatesPage());
    }
    /// Start on a computing page; true when it completed.
    bool Compute(RunPage& page)
    {
        // To be called while the button still reads "Start". On a page that has already completed,
        // the same press would leave the page instead of computing again.
        Press(page, RunPage::kAction);
        // The caption is the evidence of a completed run: it changes to "&Weiter" on success,
        // while a failed, refused or broken-off run leaves "Start" and gives false here.
        return kxw::test::UiProbe(&page).text(RunPage::kAction) == QStringLiteral("&Weiter");
    }
    /// A new run up to the observations page of the adjusted network, its level fields typed; the page.
    KxAdjustPage3& ObservationsPageWith(const char* confidence, bool reliability, const char* alpha, const char* beta)
    {
        // Builds a new wizard and adjusts again at each call, so a case does not inherit typed
        // levels or a finished loop from the case before it.
        Start();
        ToAdjustment();
        EXPECT_TRUE(Compute(*wizard->AdjustmentPage()));
        Press(*wizard->AdjustmentPage(), RunPage::kAction);
        KxAdjustPage3& page = *wizard->ObservationsPage();
        kxw::test::UiProbe ui(&page);
        ui.type(KxAdjustPage3::kConfidence, QString::fromLatin1(confidence));
        // The click toggles the box, so this relies on it being off in a new wizard. The two
        // levels below are typed in either case, which lets a test show that they are not checked
        // while the box is off.
        if (reliability) ui.click(KxAdjustPage3::kReliability);
        ui.type(KxAdjustPage3::kAlpha, QString::fromLatin1(alpha));
        ui.type(KxAdjustPage3::kBeta, QString::fromLatin1(beta));
        return page;
    }
    KxReports& Reports() { return *app.GetReports(1); }
    /// The list file as it stands.
    QString ListFile() const
    {
        QFile file(folders.work + QStringLiteral("ORTELA.LST"));
        // A file that is missing or cannot be opened reads as empty text, so a search in it simply
        // finds nothing. The callers close the report files before reading, so that what was
        // written is really in the file.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    /// Keeps a parameter row with the value as the settings sheet writes it.
    void SaveRow(const QString& section, const char* key, const char* value)
    {
        // The value stands between bars as in a row of the settings sheet: "2.0000" becomes "|
        // 2.0000  |". Such rows have to be saved before Start, because the wizard takes its first
        // choices from them.
        QString row = QStringLiteral("| %1  |").arg(QString::fromLatin1(value));
        app.GetPersist()->SaveKey(2, section, QString::fromLatin1(key), &row);
    }
    QString Stored(unsigned kind, const char* key)
    {
        // Stays empty when the key has not been kept; the tests take an empty result as "nothing
        // saved".
        QString value;
        app.GetPersist()->LoadKey(2, Settings::Section(kind), QString::fromLatin1(key), &value);
        return value;
    }

    // Read while the fixture is constructed, that is before SetUp changes the current folder.
    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    kxtest::DataFolders folders;
    KxCoreApp app;
    KxRecordingFeedback reportFeedback;
    kxw::test::ModalDriver modal;
    kxw::Wnd host;
    DefiningProject project;
    KxRecordingFeedback feedback;
    // Members are destroyed in reverse order of declaration: the wizard before the network it
    // works on, the network before the project it was created with, and the temporary folder after
    // the application. New members have to keep this order.
    std::unique_ptr<KxNetwork> network;
    std::unique_ptr<KxAdjustDialog> wizard;
};

// One row for each kind of network. The page count holds for the file as it stands, with its
// control and without an accuracy page.
struct KindCase
{
    unsigned kind;
    const char* file;
    const char* title;
    const char* sigmaKey;
    int pages; // with the plan page
};
// The tests depend on two things here: the rows stand in ascending order of the kind's constant,
// and the page counts grow with the kinds. Levelling has settings, adjustment, observations,
// coordinates and plan (5); the plan network adds the datum page (6) and the spatial one the page
// of unknowns (7).
const KindCase kKinds[] = {
    {KxNetwork::kVertical, "netfile/levelling.N", "Ausgleichung Höhennetz", "NH01", 5},
    {KxNetwork::kPlan, "netfile/plan.N", "Ausgleichung Lagenetz", "NL01", 6},
    {KxNetwork::kSpatial, "wizard/spatial.N", "Ausgleichung Raumnetz", "NR01", 7},
};

TEST_F(KxAdjustWizardTest, AnAccuracyPageFollowsTheCoordinatesWhenAPointsTypeHoldsAStandardDeviation)
{
    // The two types separate the cases: one holds just the standard deviation in east, the other
    // all three. A levelling network has no use for an east value alone, so the first type brings
    // it no accuracy page.
    KxObjectType sigmas, eastOnly;
    sigmas.AddAttribute(QStringLiteral("SE"), 5);
    sigmas.AddAttribute(QStringLiteral("SN"), 6);
    sigmas.AddAttribute(QStringLiteral("SH"), 7);
    eastOnly.AddAttribute(QStringLiteral("SE"), 5);
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.title);
        // The type with the single attribute goes first, so the last wizard of the last kind is
        // the spatial one with all three deviations, which the check after the loops uses.
        for (KxObjectType* type : {&eastOnly, &sigmas}) {
            Load(c.kind, c.file);
            tag_OBJINFO info;
            info.pObjType = type;
            // The code goes to the project's point behind the network's first point. It is set
            // after Load, as the point index comes from the loaded network, and before Start, as
            // the wizard decides on its pages when it is made.
            project.GetPointArray()->SetPointCode(network->GetPointIndex(0), &info);
            Start();
            // Worked cases: levelling with the east value alone stays at 5 pages and with all
            // three gets 5 + 1 = 6; the plan network gets 6 + 1 = 7 with either type.
            const bool page = type == &sigmas || c.kind != KxNetwork::kVertical;
            ASSERT_EQ(wizard->AccuracyPage() != nullptr, page);
            EXPECT_EQ(wizard->GetPageCount(), c.pages + (page ? 1 : 0));
            if (page) {
                EXPECT_EQ(wizard->IndexOf(wizard->AccuracyPage()), wizard->IndexOf(wizard->CoordinatesPage()) + 1);
            }
        }
    }
    EXPECT_EQ(wizard->GetPageCount(), 8) << "the spatial wizard with its accuracy page";
}

TEST_F(KxAdjustWizardTest, EachKindKeepsItsSettingsInItsSection)
{
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.title);
        Load(c.kind, c.file);
        Start();
        EXPECT_EQ(wizard->GetWindowText(), QString::fromUtf8(c.title));
        EXPECT_EQ(wizard->GetPageCount(), c.pages);
        kxw::test::UiProbe ui(wizard->SettingsPage());
        EXPECT_EQ(ui.text(Settings::kSigma), QStringLiteral("0.0010"));
        EXPECT_EQ(ui.text(Settings::kChiLevel), QStringLiteral("5.00"));
        EXPECT_EQ(ui.text(Settings::kBaarda), QStringLiteral("0.1"));
        EXPECT_EQ(ui.text(Settings::kCritical), QStringLiteral("3.29"));
        ui.type(Settings::kBaarda, QStringLiteral("5"));
        // The critical value follows the typed level at once, before the page is left; 5 % gives
        // 1.96 where the default 0.1 % gave 3.29.
        EXPECT_EQ(ui.text(Settings::kCritical), QStringLiteral("1.96"));
        ui.type(Settings::kSigma, QStringLiteral("0.002"));
        ui.type(Settings::kChiLevel, QStringLiteral("10.00"));
        EXPECT_EQ(Next(), 1);
        EXPECT_EQ(network->GetSigma0(), 0.002);
        // The field holds percent, the session a probability: 10.00 becomes 0.1.
        EXPECT_DOUBLE_EQ(wizard->Session().GetGlobalTestLevel(), 0.1);
        EXPECT_EQ(QString::asprintf("%.2f", wizard->Session().GetSnoopingThreshold()), QStringLiteral("1.96"));
        EXPECT_EQ(Stored(c.kind, "BAARDA"), QStringLiteral("5"));
        EXPECT_EQ(Stored(c.kind, "CHILEVEL"), QStringLiteral("10.00"));
        // Sigma null is kept as a full parameter row, the typed text filled up to nine characters
        // between its bars and followed by its description, while the two levels above are kept as
        // bare text.
        EXPECT_EQ(Stored(c.kind, c.sigmaKey),
                  QStringLiteral("|0.002    |Standardabw. der Gewichtseinheit (a priori)                    "));

        // A new wizard of the kind starts from the kept values.
        Start();
        kxw::test::UiProbe again(wizard->SettingsPage());
        EXPECT_EQ(again.text(Settings::kSigma), QStringLiteral("0.002"));
        EXPECT_EQ(again.text(Settings::kChiLevel), QStringLiteral("10.00"));
        EXPECT_EQ(again.text(Settings::kCritical), QStringLiteral("1.96"));
        // Checks that a kind writes to its own section alone. While the plan network is being
        // tested, the levelling section is already filled from the round before and the spatial
        // one must still be empty. This holds because the table is ordered by kind.
        for (const KindCase& other : kKinds)
            EXPECT_EQ(Stored(other.kind, "BAARDA").isEmpty(), other.kind > c.kind) << other.title;
        wizard.reset();
    }
}

// The dialog opens when the settings page is left. Cancelling it keeps the wizard on the page
// without any output, while confirming it hands the wizard the output and its file, which the
// adjustment then writes.
TEST_F(KxAdjustWizardTest, TheFirstRunWritesTheEquationsChosenInTheMatrixOutputDialog)
{
    // The dialog proposes the network's file with the extension "TXT": here one in the working folder.
    const QString file = folders.work + QStringLiteral("Net.TXT");
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
        // The file name is replaced after loading, because the dialog derives its proposal from
        // it: "Net.N" in the working folder gives "Net.TXT" there, and the test data folder stays
        // untouched.
        Load(KxNetwork::kPlan, "netfile/plan.N").SetFileName(folders.work + QStringLiteral("Net.N"));
        Start();
        kxw::test::UiProbe(wizard->SettingsPage()).click(Settings::kEquationOutput);
        // Registered before Next, since the dialog runs modally inside that call. The handler
        // refers to variables of this round, so it must have been used up before the round ends.
        modal.onModal(KxMatOutDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
            EXPECT_EQ(ui.text(KxMatOutDialog::kFileNameId), file);
            ui.click(confirm ? IDOK : IDCANCEL);
        });
        EXPECT_EQ(Next(), confirm ? 1 : 0);
        EXPECT_EQ(wizard->MatrixOutput() != nullptr, confirm);
        if (!confirm) continue;
        EXPECT_EQ(wizard->MatrixFile(), file);
        ToAdjustment();
        ASSERT_TRUE(Compute(*wizard->AdjustmentPage())) << feedback.Messages().join(u'\n').toStdString();
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.readAll().contains("N5")) << "the unknowns listed by point";
    }
}

// The limits themselves are accepted: 0.000001 for sigma null, 0.01 and 49 for the chi-square
// level. The nearest tested values beyond them, 0.0000009, 0.009 and 49.01, are refused with one
// question, and the focus goes to the field concerned.
TEST_F(KxAdjustWizardTest, ValuesOutsideTheirRangesKeepThePageAndTheNetwork)
{
    const struct
    {
        unsigned field;
        const char* text;
        bool accepted;
    } cases[] = {
        {Settings::kSigma, "0.0000009", false}, {Settings::kSigma, "0.000001", true},
        {Settings::kChiLevel, "0.009", false},  {Settings::kChiLevel, "0.01", true},
        {Settings::kChiLevel, "49", true},      {Settings::kChiLevel, "49.01", false},
        {Settings::kBaarda, "200", false},      {Settings::kBaarda, "", false},
    };
    Load(KxNetwork::kPlan, "netfile/plan.N");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Start();
        const qsizetype asked = feedback.Questions().size();
        // Read anew for each case, as the network is loaded once and an accepted case before may
        // have changed it.
        const double sigma0 = network->GetSigma0();
        kxw::test::UiProbe(wizard->SettingsPage()).type(static_cast<int>(c.field), QString::fromLatin1(c.text));
        EXPECT_EQ(Next(), c.accepted ? 1 : 0);
        EXPECT_EQ(feedback.Questions().size(), asked + (c.accepted ? 0 : 1));
        if (!c.accepted) {
            EXPECT_EQ(feedback.Questions().last().question.module, QStringLiteral("AdjDlg"));
            EXPECT_EQ(kxw::test::UiProbe(wizard->SettingsPage()).focusId(), static_cast<int>(c.field));
            EXPECT_EQ(network->GetSigma0(), sigma0) << "the network is not changed";
        }
        // Picks the first case by its address. It is refused and nothing has been accepted before
        // it, so the section must be empty; from the second case on the section holds kept values
        // and the check would no longer mean anything.
        if (&c == &cases[0]) {
            EXPECT_TRUE(Stored(KxNetwork::kPlan, "BAARDA").isEmpty()) << "nothing saved";
        }
    }
    // Accepted cases ask nothing, so the first question belongs to the sigma of 0.0000009 and the
    // second to the level of 0.009.
    EXPECT_EQ(feedback.Questions().first().question.Formatted(),
              QStringLiteral("Bitte Sigma Null (a priori) mit einem passenden Wert angeben (z. B. 0.001 m)."));
    EXPECT_EQ(feedback.Questions()[1].question.Formatted(),
              QStringLiteral("Bitte ein Signifikanzniveau zwischen 0.01% und 49% angeben (z. B. 5%)."));
}

// Each text looks like a number at a glance: a letter O for the zero, a percent sign, a trailing
// x. The refusal must be the general message about numbers, not the one about the range, which
// shows that the text is checked before its value.
TEST_F(KxAdjustWizardTest, LettersInAParameterAreRefusedAsNoNumberBeforeAnythingIsKept)
{
    const struct
    {
        unsigned field;
        const char* text;
    } cases[] = {{Settings::kSigma, "O.001"}, {Settings::kChiLevel, "5 %"}, {Settings::kBaarda, "0.1x"}};
    Load(KxNetwork::kPlan, "netfile/plan.N");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Start();
        const qsizetype asked = feedback.Questions().size();
        const double sigma0 = network->GetSigma0();
        kxw::test::UiProbe(wizard->SettingsPage()).type(static_cast<int>(c.field), QString::fromLatin1(c.text));
        EXPECT_EQ(Next(), 0);
        ASSERT_EQ(feedback.Questions().size(), asked + 1);
        EXPECT_EQ(feedback.Questions().last().question.Formatted(), kxw::DataExchange::MsgNumber());
        EXPECT_EQ(kxw::test::UiProbe(wizard->SettingsPage()).focusId(), static_cast<int>(c.field));
        EXPECT_EQ(network->GetSigma0(), sigma0) << "the network is not changed";
        // Can be checked after each case, unlike in the range test, because no case here is
        // accepted and so none may write to the section.
        EXPECT_TRUE(Stored(KxNetwork::kPlan, "NL01").isEmpty()) << "nothing saved";
    }
}

// Two rules are shown: the WGS report is off and locked without baselines and is still stored as
// 0, and the geoid tick reaches the network when the page is left, not at the click.
TEST_F(KxAdjustWizardTest, TheSpatialSettingsKeepTheGeoidAndTheWgsReport)
{
    Load(KxNetwork::kSpatial, "wizard/spatial.N");
    Start();
    kxw::test::UiProbe ui(wizard->SettingsPage());
    EXPECT_EQ(ui.check(Settings::kReportWgs), 0) << "no baselines";
    EXPECT_FALSE(ui.enabled(Settings::kReportWgs));
    EXPECT_FALSE(network->GetUseGeoid());
    ui.click(Settings::kUseGeoid);
    EXPECT_FALSE(network->GetUseGeoid()) << "taken when the page is left";
    ASSERT_EQ(Next(), 1);
    EXPECT_TRUE(network->GetUseGeoid());
    EXPECT_EQ(Stored(KxNetwork::kSpatial, "USEGEOID"), QStringLiteral("1"));
    EXPECT_EQ(Stored(KxNetwork::kSpatial, "LISTWGS"), QStringLiteral("0"));
}

TEST_F(KxAdjustWizardTest, GnssBaselinesWithoutAReferenceSystemAskForItsDefinition)
{
    KxNetwork& net = Load(KxNetwork::kSpatial, "nfile/spatial.N");
    std::int64_t baselines = 0;
    net.GetObsBlock(kxNetBaseline, &baselines);
    ASSERT_GE(baselines, 3);
    Start();
    // Leaving the page asks the project for the definition. The project of this test answers
    // without setting one, so the wizard stays where it is.
    EXPECT_EQ(Next(), 0) << "no reference system to convert the baselines";
    EXPECT_EQ(project.definitions, 1);
    // The button asks the project too, which the second count shows. As no datum results from it,
    // the information field stays empty.
    Press(*wizard->SettingsPage(), Settings::kDefinition);
    EXPECT_EQ(project.definitions, 2);
    EXPECT_TRUE(kxw::test::UiProbe(wizard->SettingsPage()).text(Settings::kDatumInfo).isEmpty());
    EXPECT_EQ(network->GetSigma0(), 0.001) << "nothing handed to the network";
}

// With control nothing is proposed, but the conditions of the kind can still be ticked. Without
// control the wizard proposes the shifts the observations leave open. The partial choice is
// offered for the free networks alone.
TEST_F(KxAdjustWizardTest, TheDatumPageShowsExactlyTheProposedConditions)
{
    using D = KxNetDatumDefects;
    // The numbers in the two lists are parameter indexes of KxNetDatumDefects; the loop below
    // looks each parameter up in them, so a box missing from a list must be unticked or locked.
    const struct
    {
        const char* what;
        unsigned kind;
        const char* file;
        bool free;
        std::vector<int> checked;
        std::vector<int> enabled;
        bool partial;
    } cases[] = {
        {"plan with control", KxNetwork::kPlan, "netfile/plan.N", false, {},
         {D::kEastShift, D::kNorthShift, D::kScale, D::kRotation}, false},
        {"free plan: the shifts, distances fix the scale and gyro azimuths the rotation", KxNetwork::kPlan,
         "netfile/plan.N", true, {D::kEastShift, D::kNorthShift}, {D::kEastShift, D::kNorthShift, D::kScale, D::kRotation}, true},
        {"free levelling: the height shift alone", KxNetwork::kVertical, "netfile/levelling.N", true,
         {D::kHeightShift}, {D::kHeightShift}, true},
        {"spatial with control", KxNetwork::kSpatial, "wizard/spatial.N", false, {}, {0, 1, 2, 3, 4, 5, 6}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Load(c.kind, c.file);
        // Before Start, because the proposed conditions come from the observations the wizard
        // finds.
        if (c.free) RemoveControl();
        Start();
        ASSERT_NE(wizard->DatumPage(), nullptr);
        // The spatial wizard has its page of unknowns in between, so the number of steps differs
        // from kind to kind. A refusal by the settings page returns 0 and ends the test.
        while (&Current() != wizard->DatumPage())
            ASSERT_NE(Next(), 0);
        kxw::test::UiProbe ui(wizard->DatumPage());
        for (int i = 0; i < D::kParameters; ++i) {
            const unsigned box = Datum::kBoxes[static_cast<std::size_t>(i)];
            const bool checked = std::find(c.checked.begin(), c.checked.end(), i) != c.checked.end();
            const bool enabled = std::find(c.enabled.begin(), c.enabled.end(), i) != c.enabled.end();
            EXPECT_EQ(ui.check(static_cast<int>(box)), checked ? 1 : 0) << i;
            EXPECT_EQ(ui.enabled(static_cast<int>(box)), enabled) << i;
            // The wizard's own flags are compared as well as the boxes, so a proposal that is
            // shown but not taken over would be noticed.
            EXPECT_EQ(wizard->GetDatumFlags().flags[static_cast<std::size_t>(i)], checked) << i;
        }
        EXPECT_EQ(ui.enabled(Datum::kPartial), c.partial);
        wizard.reset();
    }
}

// A levelling network has the height shift as its one datum parameter, and the control already
// fixes it. The page is left out and the adjustment follows the settings directly, at index 1.
TEST_F(KxAdjustWizardTest, AVerticalNetworkWithControlHasNoDatumPage)
{
    Load(KxNetwork::kVertical, "netfile/levelling.N");
    Start();
    EXPECT_EQ(wizard->DatumPage(), nullptr);
    EXPECT_EQ(wizard->IndexOf(wizard->AdjustmentPage()), 1);
    EXPECT_EQ(wizard->GetDatumFlags().Count(), 0) << "the settings page's proposal: the control fixes the datum";
}

// Names the network, the file with numpy's results for it, the expected wording of the global
// test, and which mean standard errors the result text has to mention.
struct OracleCase
{
    unsigned kind;
    const char* file;
    const char* oracle;
    const char* verdict;
    bool horizontal, vertical;
};

class KxAdjustWizardOracleTest : public KxAdjustWizardTest, public ::testing::WithParamInterface<OracleCase>
{};

TEST_P(KxAdjustWizardOracleTest, TheAdjustmentPageRunsTwiceAndShowsTheGlobalTest)
{
    const OracleCase c = GetParam();
    const kxnettest::OracleNetwork oracle =
        kxnettest::ReadOracleNetwork(QString::fromLatin1(c.oracle), QStringLiteral("netfile"));
    ASSERT_FALSE(oracle.coords.empty());
    Load(c.kind, c.file);
    Start();
    // The typed 10 % must match the corridor compared further down, whose limits in the oracle
    // file hold for that level.
    ToAdjustment("10.00");
    KxAdjustPage2& page = *wizard->AdjustmentPage();
    kxw::test::UiProbe ui(&page);
    EXPECT_EQ(ui.text(RunPage::kAction), QStringLiteral("Start"));
    ASSERT_TRUE(Compute(page)) << feedback.Messages().join(u'\n').toStdString();
    EXPECT_EQ(ui.text(RunPage::kStage), QStringLiteral("Fertig"));

    // Both linearisations: the coordinates of numpy's second step.
    const std::vector<double>& at = network->ProvisionalCoordinates();
    // The coordinates lie in three blocks of n values, not point by point: point i has its first
    // coordinate at i, its second at n + i and its height at 2n + i.
    const std::size_t n = oracle.coords.size();
    ASSERT_EQ(at.size(), 3 * n);
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_NEAR(at[i], oracle.coords[i][0], 1e-6) << i;
        EXPECT_NEAR(at[n + i], oracle.coords[i][1], 1e-6) << i;
        EXPECT_NEAR(at[2 * n + i], oracle.coords[i][2], 1e-6) << i;
    }
    // The verdict against numpy's corridor at the typed 10 %.
    EXPECT_EQ(ui.text(RunPage::kProgressText),
              kxw::Format(QStringLiteral("%.2f - Das Ergebnis ist %s\n(Chi²-Bereich von %.2f bis %.2f)"),
                          oracle.s0 / 0.001, QString::fromUtf8(c.verdict), oracle.lower10, oracle.upper10));
    const QString result = ui.text(KxAdjustPage2::kResult);
    EXPECT_TRUE(result.startsWith(
        kxw::Format(QStringLiteral("Die Redundanz (Überbestimmung) des Netzes beträgt %Id.\n\n"), oracle.redundancy)))
        << result.toStdString();
    EXPECT_EQ(result.contains(QStringLiteral("Standardabweichung der Lage")), c.horizontal);
    EXPECT_EQ(result.contains(QStringLiteral("Standardabweichung der Höhe")), c.vertical);

    // Next moves on; going back to the settings makes the page run again before the wizard goes past it.
    Press(page, RunPage::kAction);
    EXPECT_EQ(&Current(), wizard->ObservationsPage());
    // Going back alone is not the point; ToAdjustment leaves the settings page again, and that
    // makes the earlier result void. The jump to the observations page then ends on the adjustment
    // page.
    wizard->GotoPage(0);
    ToAdjustment();
    EXPECT_EQ(ui.text(RunPage::kAction), QStringLiteral("Start"));
    wizard->GotoPage(wizard->IndexOf(wizard->ObservationsPage()));
    EXPECT_EQ(&Current(), wizard->AdjustmentPage());
}

// The two networks cover two of the verdicts at the 10 % level: the levelling lies inside its
// corridor and the plan network above it.
INSTANTIATE_TEST_SUITE_P(Kinds, KxAdjustWizardOracleTest,
                         ::testing::Values(OracleCase{KxNetwork::kVertical, "netfile/levelling.N", "levelling.txt",
                                                      "vergleichbar mit der vorherigen Schätzung", false, true},
                                           OracleCase{KxNetwork::kPlan, "netfile/plan.N", "plan.txt",
                                                      "schlechter als die vorherige Schätzung", true, false}));

TEST_F(KxAdjustWizardTest, TheSpatialWizardAdjustsAndTestsItsNetwork)
{
    // The levelled height differences are exact (data/wizard/make-wizard-networks.py): the adjusted heights are the
    // true ones.
    const std::pair<const char*, double> heights[] = {{"N1", 101.35}, {"N2", 106.02}, {"N3", 103.88},
                                                      {"N4", 99.47},  {"N5", 108.31}};
    // Refuses each decision, so the data snooping changes no weight and the comparison of the
    // heights is made with the observations as loaded.
    feedback.DecideWith([](KxDecision&) { return false; });
    Load(KxNetwork::kSpatial, "wizard/spatial.N");
    Start();
    ToAdjustment();
    // The settings, the unknowns and the datum come first in the spatial wizard, hence index 3.
    ASSERT_EQ(wizard->IndexOf(wizard->AdjustmentPage()), 3);
    ASSERT_TRUE(Compute(*wizard->AdjustmentPage())) << feedback.Messages().join(u'\n').toStdString();
    const QString result = kxw::test::UiProbe(wizard->AdjustmentPage()).text(KxAdjustPage2::kResult);
    const qsizetype horizontal = result.indexOf(QStringLiteral("Die mittlere Standardabweichung der Lage"));
    const qsizetype vertical = result.indexOf(QStringLiteral("Die mittlere Standardabweichung der Höhe"));
    EXPECT_GE(horizontal, 0) << result.toStdString();
    EXPECT_GT(vertical, horizontal) << "horizontal first";
    Press(*wizard->AdjustmentPage(), RunPage::kAction);
    ASSERT_TRUE(Compute(*wizard->ObservationsPage())) << feedback.Messages().join(u'\n').toStdString();
    const std::vector<double>& at = network->ProvisionalCoordinates();
    const std::size_t n = static_cast<std::size_t>(network->GetNetPointCount());
    // The heights are the third block of the vector, and the network index of a name counts from
    // 0: the height of the point with index 4 stands at 2n + 4.
    for (const auto& [name, height] : heights)
        EXPECT_NEAR(at[2 * n + static_cast<std::size_t>(network->GetNetIndex(QString::fromLatin1(name)))], height, 1e-6)
            << name;
}

// A failed run must leave the page usable: the button reads "Start" again, the options are back,
// the page does not count as valid, and the same wizard can adjust once the datum is repaired.
TEST_F(KxAdjustWizardTest, AFailedRunReturnsThePageToItsStart)
{
    // A free levelling network without its height shift: the normal equations are singular.
    Load(KxNetwork::kVertical, "netfile/levelling.N");
    RemoveControl();
    Start();
    ASSERT_EQ(Next(), 1);
    // The height shift is proposed, so this click takes it away and leaves the network without any
    // hold in height. The same click further down brings it back.
    kxw::test::UiProbe(wizard->DatumPage()).click(Datum::kHeightShift);
    ASSERT_EQ(Next(), 2);
    KxAdjustPage2& page = *wizard->AdjustmentPage();
    EXPECT_FALSE(Compute(page));
    kxw::test::UiProbe ui(&page);
    EXPECT_EQ(ui.text(RunPage::kAction), QStringLiteral("Start"));
    // The stage text is not reset: it still names the step that failed.
    EXPECT_EQ(ui.text(RunPage::kStage), QStringLiteral("Inversion der N-Matrix"));
    EXPECT_TRUE(ui.visible(KxAdjustPage2::kMemorySaving));
    EXPECT_FALSE(page.IsPageValid());
    EXPECT_FALSE(feedback.Questions().isEmpty()) << "the engine's message";
    // With the proposed condition again it adjusts.
    wizard->GotoPage(1);
    kxw::test::UiProbe(wizard->DatumPage()).click(Datum::kHeightShift);
    ASSERT_EQ(Next(), 2);
    EXPECT_TRUE(Compute(page)) << feedback.Messages().join(u'\n').toStdString();
}

// Follows one planted error through the whole chain: the mark in the plan, the question, the list
// on the page, the engine's input, the observation table, the undo memory, and the closing
// question whether the changed standard errors remain.
TEST_F(KxAdjustWizardTest, TheObservationsPageDeweightsTheBlunderAsTheAnswerSays)
{
    // In the third case nothing is deweighted, so the closing question does not come up and its
    // answer has no meaning.
    const struct
    {
        bool confirm;      // the data-snooping answer about the blunder
        std::int64_t stay; // the answer at the end: -2 the changed standard errors remain, 1 they are removed
    } cases[] = {{true, -2}, {true, 1}, {false, 0}};
    for (const auto& [confirm, stay] : cases) {
        SCOPED_TRACE(confirm ? (stay == -2 ? "deweighted, remaining" : "deweighted, removed") : "kept");
        KxNetwork& net = Load(KxNetwork::kPlan, "netfile/plan.N");
        // A 5 cm blunder in the distance N1 - N3.
        std::int64_t count = 0, blunder = -1;
        const std::int64_t start = net.GetObsBlock(kxNetDistance, &count);
        // The records number their points from 1 while the name lookup counts from 0, hence the
        // subtraction. The names are trimmed before they are compared.
        for (std::int64_t k = start; k < start + count; ++k)
            if (net.GetNetPointName(net.GetObs(k).from - 1).trimmed() == u"N1" &&
                net.GetNetPointName(net.GetObs(k).to - 1).trimmed() == u"N3")
                blunder = k;
        ASSERT_GE(blunder, 0);
        KxNetObs record = net.GetObs(blunder);
        // Copied before the value is changed; it keeps the standard error and the two point
        // numbers for the later comparisons.
        const KxNetObs original = record;
        record.value += 0.05;
        ASSERT_TRUE(net.ReplaceObs(blunder, record, nullptr, false));
        // The first question is about the blunder; every later one (the loop asks for each further suspect) keeps
        // its observation.
        std::vector<std::pair<std::int64_t, std::int64_t>> marks;
        // Confirm is a structured binding, which C++17 does not let a lambda capture by reference,
        // so it is copied under its own name. The mark is recorded inside the question, which
        // proves that the wizard sets it before asking.
        feedback.DecideWith([&, confirm = confirm](KxDecision& decision) {
            auto* snooping = dynamic_cast<KxNetSnoopingDecision*>(&decision);
            if (!snooping) return false;
            marks.emplace_back(wizard->MarkedStation(), wizard->MarkedTarget());
            // Asks to be consulted for each further suspect too, which the counting of the marks
            // relies on.
            snooping->continuation = KxNetSnoopingDecision::kConfirmEach;
            // The mark has just been added, so a size of 1 means the first question. Later
            // suspects are refused even in the confirming cases, so exactly one observation is
            // deweighted.
            return confirm && marks.size() == 1;
        });
        Start();
        ToAdjustment();
        ASSERT_TRUE(Compute(*wizard->AdjustmentPage()));
        Press(*wizard->AdjustmentPage(), RunPage::kAction);
        KxAdjustPage3& page = *wizard->ObservationsPage();
        ASSERT_EQ(&Current(), &page);
        // Taken after the blunder has been planted, so that the difference further down counts the
        // loop's step alone.
        const std::int64_t undoBefore = project.undo.GetPos();
        ASSERT_TRUE(Compute(page)) << feedback.Messages().join(u'\n').toStdString();
        ASSERT_GE(marks.size(), 1u);
        EXPECT_EQ(marks[0], std::make_pair(original.from, original.to)) << "marked before the question";
        EXPECT_EQ(wizard->Session().DeweightedCount(), confirm ? 1 : 0);
        ASSERT_NE(page.List(), nullptr);
        ASSERT_EQ(page.List()->GetItemCount(), confirm ? 1 : 0);
        if (confirm) {
            EXPECT_EQ(page.List()->GetItemText(0, 1), QStringLiteral("N1"));
            EXPECT_EQ(page.List()->GetItemText(0, 2), QStringLiteral("N3"));
        }
        EXPECT_EQ(network->GetState(), KxAdjustSession::kTested);
        EXPECT_EQ(network->GetEllipseCount(), 5) << "the five new points";
        // The engine's input is compared by amount, without regard to the sign of the value.
        const double deweighted = std::fabs(network->Engine().Input().obs[static_cast<std::size_t>(blunder)].sigma);
        EXPECT_EQ(deweighted > original.sigma, confirm);
        EXPECT_EQ(network->GetObs(blunder).sigma, deweighted) << "the table shows the deweighted standard error";
        EXPECT_EQ(project.undo.GetPos(), undoBefore + (confirm ? 1 : 0)) << "as a step of the undo memory";
        Press(page, RunPage::kAction);
        EXPECT_EQ(&Current(), wizard->CoordinatesPage());
        const qsizetype asked = feedback.Questions().size();
        // Put in place before the cancel, which asks its question while it runs.
        feedback.AnswerNext(stay);
        wizard->OnCancel();
        ASSERT_EQ(feedback.Questions().size(), asked + (confirm ? 1 : 0));
        if (confirm) {
            EXPECT_EQ(feedback.Questions().last().question.Formatted(),
                      QStringLiteral("Während der Ausgleichung wurden 1 Beobachtungen abgewertet. Die geänderten "
                                     "Standardabweichungen sollen...|&Entfernt werden|&Bleiben"));
        }
        // With the answer -2 the larger standard error stays, with 1 the loaded one is back. In
        // the case without a deweighting both values are equal, so the comparison holds there as
        // well.
        EXPECT_EQ(network->GetObs(blunder).sigma, stay == -2 ? deweighted : original.sigma);
        // A remaining change keeps its one step in the undo memory; a removed one takes the
        // position back to where it was before the loop.
        EXPECT_EQ(project.undo.GetPos(), undoBefore + (confirm && stay == -2 ? 1 : 0))
            << "removed changes are undone in the undo memory";
        wizard.reset();
        // The function refers to the marks of this round, so it is taken out before they go out of
        // scope.
        feedback.DecideWith(nullptr);
    }
}

// Two counts are kept apart: the session's, which covers the latest loop, and the network's, which
// covers all changes still open. The closing question has to follow the second one, or a change
// from an earlier loop would stay without being asked about.
TEST_F(KxAdjustWizardTest, ADeweightingOfAnEarlierLoopIsStillAskedAbout)
{
    int decisions = 0;
    feedback.DecideWith([&decisions](KxDecision& decision) {
        // Other decisions are refused without being counted, because the counter stands behind the
        // type check. The first suspect is deweighted and later ones, including those of the
        // second loop, are not.
        return dynamic_cast<KxNetSnoopingDecision*>(&decision) && ++decisions == 1;
    });
    Load(KxNetwork::kPlan, "netfile/plan.N");
    std::vector<double> before;
    for (std::int64_t k = 0; k < network->GetObsCount(); ++k)
        before.push_back(network->GetObs(k).sigma);
    Start();
    ToAdjustment();
    ASSERT_TRUE(Compute(*wizard->AdjustmentPage()));
    Press(*wizard->AdjustmentPage(), RunPage::kAction);
    KxAdjustPage3& page = *wizard->ObservationsPage();
    ASSERT_TRUE(Compute(page));
    ASSERT_EQ(wizard->Session().DeweightedCount(), 1);
    // The loop once more (from the coordinates page back): it finds nothing new to deweight.
    Press(page, RunPage::kAction);
    // Going back to the page makes it ready to run again, so the next Compute starts a second loop
    // on the already deweighted network.
    wizard->GotoPage(wizard->IndexOf(&page));
    ASSERT_TRUE(Compute(page));
    EXPECT_EQ(wizard->Session().DeweightedCount(), 0);
    EXPECT_EQ(network->GetDeweightedCount(), 1) << "the first loop's change is still open";
    feedback.AnswerNext(-2);
    wizard->OnCancel();
    EXPECT_EQ(feedback.Questions().last().question.Formatted(),
              QStringLiteral("Während der Ausgleichung wurden 1 Beobachtungen abgewertet. Die geänderten "
                             "Standardabweichungen sollen...|&Entfernt werden|&Bleiben"));
    int changed = 0;
    // Compares each observation with its standard error before the wizard and counts the enlarged
    // ones; the answer -2 must leave exactly the one change.
    for (std::int64_t k = 0; k < network->GetObsCount(); ++k)
        changed += network->GetObs(k).sigma > before[static_cast<std::size_t>(k)] ? 1 : 0;
    EXPECT_EQ(changed, 1);
}

TEST_F(KxAdjustWizardTest, TheSigmaNullQuestionFollowsTheRedundancy)
{
    const struct
    {
        int distancesRemoved;
        bool controlRemoved; // the weighted control of N3
        std::int64_t r;
        bool asked;
        // Worked from the full network with r = 20: five distances fewer give 15, where the
        // empirical value is proposed. Ten distances and the control of N3, which counts for two,
        // give 20 - 10 - 2 = 8, where the a priori value is proposed.
        int proposal; // 0 as specified a priori, 1 empirically determined
    } cases[] = {{0, false, 20, false, 1}, {5, false, 15, true, 1}, {10, true, 8, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        KxNetwork& net = Load(KxNetwork::kPlan, "netfile/plan.N");
        // The start of the distance block is asked for again in each round, and the first distance
        // is the one deleted.
        for (int k = 0; k < c.distancesRemoved; ++k)
            ASSERT_TRUE(net.DeleteObs(net.GetObsBlock(kxNetDistance, nullptr), 0, nullptr));
        // Runs from the end to the front, since a deletion moves the records behind it and a
        // forward loop would skip one. The flag in the condition keeps the loop from running at
        // all when the control stays.
        for (std::int64_t k = net.GetObsCount() - 1; c.controlRemoved && k >= 0; --k) {
            if (net.GetObs(k).type == kxNetFixed && net.GetNetPointName(net.GetObs(k).from - 1).trimmed() == u"N3") {
                ASSERT_TRUE(net.DeleteObs(k, 0, nullptr));
            }
        }
        Start();
        ToAdjustment();
        ASSERT_TRUE(Compute(*wizard->AdjustmentPage()));
        ASSERT_EQ(wizard->Session().GetRedundancy(), c.r);
        Press(*wizard->AdjustmentPage(), RunPage::kAction);
        KxAdjustPage3& page = *wizard->ObservationsPage();
        kxw::test::UiProbe ui(&page);
        EXPECT_EQ(ui.check(KxAdjustPage3::kConfidenceEllipse), 1) << "the kept 95 % of the plan network";
        EXPECT_EQ(ui.visible(KxAdjustPage3::kSigmaChoice), c.asked);
        EXPECT_EQ(ui.comboSel(KxAdjustPage3::kSigmaChoice), c.proposal);
        EXPECT_EQ(page.SigmaChoice(), c.proposal);
        if (!c.asked) continue;
        EXPECT_TRUE(
            ui.text(KxAdjustPage3::kQuestion)
                .startsWith(kxw::Format(QStringLiteral("Wegen der geringen Redundanz des Netzes von %Id"), c.r)));
        // Standard ellipses need no answer; a confidence ellipse asks again and proposes again.
        ui.click(KxAdjustPage3::kStandardEllipse);
        EXPECT_FALSE(ui.visible(KxAdjustPage3::kSigmaChoice));
        ui.click(KxAdjustPage3::kConfidenceEllipse);
        EXPECT_EQ(ui.comboSel(KxAdjustPage3::kSigmaChoice), c.proposal);
        // Once the user picked an entry, nothing is proposed any more: the box keeps "Empirically determined",
        // which leaving the question sets.
        ui.select(KxAdjustPage3::kSigmaChoice, 1 - c.proposal);
        EXPECT_EQ(page.SigmaChoice(), 1 - c.proposal);
        ui.click(KxAdjustPage3::kStandardEllipse);
        ui.click(KxAdjustPage3::kConfidenceEllipse);
        EXPECT_EQ(ui.comboSel(KxAdjustPage3::kSigmaChoice), 1);
        wizard.reset();
    }
}

// A height has no ellipse, so the choices about ellipses and the Sigma Null question are hidden
// even though the redundancy of 6 is low.
TEST_F(KxAdjustWizardTest, AVerticalNetworkOffersOnlyTheExternalReliability)
{
    feedback.DecideWith([](KxDecision&) { return false; });
    Load(KxNetwork::kVertical, "netfile/levelling.N"); // redundancy 6
    Start();
    ToAdjustment();
    ASSERT_TRUE(Compute(*wizard->AdjustmentPage()));
    Press(*wizard->AdjustmentPage(), RunPage::kAction);
    KxAdjustPage3& page = *wizard->ObservationsPage();
    kxw::test::UiProbe ui(&page);
    for (const int id : {KxAdjustPage3::kStandardEllipse, KxAdjustPage3::kConfidenceEllipse, KxAdjustPage3::kConfidence,
                         KxAdjustPage3::kSigmaChoice, KxAdjustPage3::kQuestion})
        EXPECT_FALSE(ui.visible(id)) << id;
    EXPECT_TRUE(ui.visible(KxAdjustPage3::kReliability));
    EXPECT_EQ(ui.text(RunPage::kProgressText), QStringLiteral("Analyse starten..."));
    ui.click(KxAdjustPage3::kReliability);
    EXPECT_TRUE(ui.enabled(KxAdjustPage3::kAlpha));
    EXPECT_TRUE(Compute(page)) << feedback.Messages().join(u'\n').toStdString();
    EXPECT_EQ(network->GetEllipseCount(), 6) << "the height errors of every point but the fixed H1";
}

// A cancel during the computation must not close the wizard, because the loop is still running
// inside it. It asks whether to break off, and the loop ends or goes on according to the answer.
TEST_F(KxAdjustWizardTest, CancelWhileTheLoopRunsOnlyAsksAndBreaksIt)
{
    for (const bool breakOff : {false, true}) {
        SCOPED_TRACE(breakOff ? "broken off" : "going on");
        Load(KxNetwork::kPlan, "netfile/plan.N");
        Start();
        ToAdjustment();
        ASSERT_TRUE(Compute(*wizard->AdjustmentPage()));
        Press(*wizard->AdjustmentPage(), RunPage::kAction);
        // Cancel comes while the data snooping asks about its first suspect.
        modal.onBox(QStringLiteral("Soll der Prozess abgebrochen werden?"), breakOff ? 1 : -2);
        bool cancelled = false;
        feedback.DecideWith([&](KxDecision&) {
            // The flag lets the cancel come once, at the first suspect; later suspects of the
            // continued loop are just refused.
            if (!cancelled) wizard->OnCancel();
            cancelled = true;
            return false;
        });
        EXPECT_EQ(Compute(*wizard->ObservationsPage()), !breakOff);
        EXPECT_TRUE(cancelled);
        EXPECT_TRUE(wizard->IsWindow()) << "the wizard stays open";
        EXPECT_EQ(wizard->GetPageIndex(), wizard->IndexOf(wizard->ObservationsPage()));
        // The function refers to a variable of this round and must not outlast it.
        feedback.DecideWith(nullptr);
    }
}

// The confidence level may be 50 but must stay below 100; the error probabilities may be 0 but
// must stay below 50. The last case shows that alpha and beta do not count while the reliability
// is off.
TEST_F(KxAdjustWizardTest, TheTestLevelsAreCheckedBeforeTheLoop)
{
    const struct
    {
        const char* confidence;
        bool reliability;
        const char* alpha;
        const char* beta;
        bool accepted;
    } cases[] = {
        {"50", false, "0.1", "20.0", true},  {"49.99", false, "0.1", "20.0", false},
        {"100", false, "0.1", "20.0", false}, {"95", true, "0", "20.0", true},
        {"95", true, "50", "20.0", false},   {"95", true, "0.1", "50", false},
        {"95", false, "50", "50", true},
    };
    feedback.DecideWith([](KxDecision&) { return false; });
    Load(KxNetwork::kPlan, "netfile/plan.N");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.confidence) + " " + c.alpha + " " + c.beta);
        KxAdjustPage3& page = ObservationsPageWith(c.confidence, c.reliability, c.alpha, c.beta);
        kxw::test::UiProbe ui(&page);
        const qsizetype asked = feedback.Questions().size();
        EXPECT_EQ(Compute(page), c.accepted);
        if (c.accepted) continue;
        ASSERT_EQ(feedback.Questions().size(), asked + 1);
        EXPECT_EQ(feedback.Questions().last().question.module, QStringLiteral("AdjDlg"));
        // An accepted case leaves the network tested, but the next case adjusts it again before
        // its own check. The state is therefore "adjusted" here unless the refused start had run
        // the loop after all.
        EXPECT_EQ(network->GetState(), KxNetwork::kAdjusted) << "no loop ran";
        EXPECT_EQ(ui.text(RunPage::kAction), QStringLiteral("Start"));
    }
}

// Here again the text is checked before its range: the letter S or O in a level gives the message
// about numbers, and the focus goes to the field that holds it.
TEST_F(KxAdjustWizardTest, LettersInATestLevelAreRefusedAsNoNumberBeforeTheLoop)
{
    const struct
    {
        const char* confidence;
        bool reliability;
        const char* alpha;
        const char* beta;
        unsigned field;
    } cases[] = {
        {"9S", false, "0.1", "20.0", KxAdjustPage3::kConfidence},
        {"95", true, "O.1", "20.0", KxAdjustPage3::kAlpha},
        {"95", true, "0.1", "2O", KxAdjustPage3::kBeta},
    };
    feedback.DecideWith([](KxDecision&) { return false; });
    Load(KxNetwork::kPlan, "netfile/plan.N");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.confidence) + " " + c.alpha + " " + c.beta);
        KxAdjustPage3& page = ObservationsPageWith(c.confidence, c.reliability, c.alpha, c.beta);
        kxw::test::UiProbe ui(&page);
        const qsizetype asked = feedback.Questions().size();
        EXPECT_FALSE(Compute(page));
        ASSERT_EQ(feedback.Questions().size(), asked + 1);
        EXPECT_EQ(feedback.Questions().last().question.Formatted(), kxw::DataExchange::MsgNumber());
        EXPECT_EQ(ui.focusId(), static_cast<int>(c.field));
        EXPECT_EQ(network->GetState(), KxNetwork::kAdjusted) << "no loop ran";
    }
}

// A row value of 0 means off, 1 one unknown for the whole network and 2 one for each group. Where
// the network lacks the observations an unknown needs, the box is off and locked whatever the row
// says.
TEST_F(KxAdjustWizardTest, TheUnknownChoicesStartFromTheirRowsAndTheObservations)
{
    // The kept rows: the constant in groups, the distance scale globally, the slope-distance scale below one half.
    KxPersistence& persist = *app.GetPersist();
    const QString section = Settings::Section(KxNetwork::kSpatial);
    SaveRow(section, "NR08", "2.0000");
    SaveRow(section, "NR09", "1.0000");
    SaveRow(section, "NR11", "2.0000");
    Load(KxNetwork::kSpatial, "wizard/spatial.N");
    Start();
    ASSERT_EQ(Next(), 1);
    ASSERT_EQ(&Current(), wizard->UnknownsPage());
    kxw::test::UiProbe ui(wizard->UnknownsPage());
    const struct
    {
        int box;
        int check;
        int groups; // the second radio
        bool enabled;
    } rows[] = {
        {27959, 1, 1, true},  // constant: 2
        {27962, 1, 0, true},  // distance scale: 1
        {27968, 0, 0, false}, // no baselines
        {27971, 0, 0, false}, // a rotation without baselines stays off whatever its row says
        {27980, 0, 0, false}, // no slope distances
    };
    for (const auto& r : rows) {
        EXPECT_EQ(ui.check(r.box), r.check) << r.box;
        EXPECT_EQ(ui.check(r.box + 2), r.groups) << r.box;
        EXPECT_EQ(ui.enabled(r.box), r.enabled) << r.box;
        EXPECT_EQ(ui.enabled(r.box + 1), r.enabled && r.check) << "the radios follow the box " << r.box;
    }
    ui.click(27959); // the constant off
    EXPECT_FALSE(ui.enabled(27960));
    ASSERT_EQ(Next(), 2);
    QString constant, scale, rotation;
    persist.LoadKey(2, section, QStringLiteral("NR08"), &constant);
    // The rows are rewritten when the page is left: the constant goes from 2 to 0 by the click,
    // the scale keeps its 1, and the rotation drops from 2 to 0 because it could not be chosen.
    persist.LoadKey(2, section, QStringLiteral("NR09"), &scale);
    persist.LoadKey(2, section, QStringLiteral("NR11"), &rotation);
    EXPECT_TRUE(constant.startsWith(QStringLiteral("|0.0000"))) << constant.toStdString();
    EXPECT_TRUE(scale.startsWith(QStringLiteral("|1.0000"))) << scale.toStdString();
    EXPECT_TRUE(rotation.startsWith(QStringLiteral("|0.0000"))) << "stored as the network takes it";
}

TEST_F(KxAdjustWizardTest, TheWgsRotationsStartFromTheHeightControlBeforeTheirRow)
{
    // nfile/spatial.N: four network points, GNSS baselines, height control at P1 and P2; a third height control
    // (P3) makes three, more than a third of the points.
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(KxNetTestUtm32(), QString()), 1);
    // The baselines can now be converted, so the settings page lets the wizard pass, unlike with
    // the same file and no datum.
    project.datum = &utm;
    const QString section = Settings::Section(KxNetwork::kSpatial);
    const struct
    {
        const char* what;
        bool thirdHeight;
        const char* row;
        int check;
        int groups;
    } cases[] = {
        {"two height controls: off although the row says in groups", false, "2.0000", 0, 0},
        {"three height controls at four points: on although the row says no", true, "0.0000", 1, 0},
        {"three height controls and the row in groups", true, "2.0000", 1, 1},
        {"three height controls and the row global", true, "1.0000", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Saved again for each case and before Start, because leaving a page writes the choices
        // back over these rows.
        for (const char* key : {"NR11", "NR12", "NR13"})
            SaveRow(section, key, c.row);
        KxNetwork& net = Load(KxNetwork::kSpatial, "nfile/spatial.N");
        std::int64_t controls = 0;
        const std::int64_t first = net.GetObsBlock(kxNetFixed, &controls);
        if (c.thirdHeight) {
            const std::int64_t p3 = net.GetNetIndex(QStringLiteral("P3"));
            ASSERT_GE(p3, 0);
            // Inserted right behind the last control record so that the control stays one block.
            // The record numbers its station from 1, so the index found by name is raised by one.
            ASSERT_TRUE(net.InsertObs(first + controls, {kxNetFixed, 0, p3 + 1, 3, 0.0, 0.01}, 0, nullptr));
        }
        Start();
        ASSERT_EQ(Next(), 1) << feedback.Messages().join(u'\n').toStdString();
        kxw::test::UiProbe ui(wizard->UnknownsPage());
        for (const int box : {27971, 27974, 27977}) {
            // The row decides between global and groups once the height control has switched the
            // rotation on: with three controls, 2.0000 gives groups, while 0.0000 and 1.0000 give
            // global. With two controls it has no effect.
            EXPECT_EQ(ui.check(box), c.check) << box;
            EXPECT_EQ(ui.check(box + 2), c.groups) << box;
            EXPECT_TRUE(ui.enabled(box)) << box;
        }
    }
    // The datum is a local variable and the project outlives it, so the pointer is taken back
    // before the test ends.
    project.datum = nullptr;
}

// A plan network has these two choices on its settings page. Its kept row asks for the constant in
// groups, but without distances both are off, locked and stored as 0 on leaving.
TEST_F(KxAdjustWizardTest, APlanNetworkWithoutDistancesOffersNoDistanceUnknowns)
{
    KxPersistence& persist = *app.GetPersist();
    const QString section = Settings::Section(KxNetwork::kPlan);
    SaveRow(section, "NL08", "2.0000");
    KxNetwork& net = Load(KxNetwork::kPlan, "netfile/plan.N");
    std::int64_t count = 0;
    const std::int64_t start = net.GetObsBlock(kxNetDistance, &count);
    // The start index stays the same, because each deletion moves the next distance into its
    // place; the number of rounds was read before the first one.
    for (std::int64_t k = 0; k < count; ++k)
        ASSERT_TRUE(net.DeleteObs(start, 0, nullptr));
    Start();
    kxw::test::UiProbe ui(wizard->SettingsPage());
    for (const int box : {Settings::kConstant, Settings::kScale}) {
        EXPECT_EQ(ui.check(box), 0) << box;
        EXPECT_FALSE(ui.enabled(box)) << box;
    }
    ASSERT_EQ(Next(), 1);
    QString constant, scale;
    persist.LoadKey(2, section, QStringLiteral("NL08"), &constant);
    persist.LoadKey(2, section, QStringLiteral("NL09"), &scale);
    EXPECT_TRUE(constant.startsWith(QStringLiteral("|0.0000"))) << constant.toStdString();
    EXPECT_TRUE(scale.startsWith(QStringLiteral("|0.0000"))) << scale.toStdString();
}

TEST_F(KxAdjustWizardTest, TheListsReachTheListFileOnlyOnTheWayToThePlanPage)
{
    feedback.DecideWith([](KxDecision&) { return false; }); // no deweighting: the loop lists and ends
    // The case without lists goes first: both rounds use the same list file, so text from the
    // other case would still stand in it.
    for (const bool toPlan : {false, true}) {
        SCOPED_TRACE(toPlan ? "on to the plan page" : "cancelled before");
        Load(KxNetwork::kPlan, "netfile/plan.N");
        ASSERT_NO_FATAL_FAILURE(ToCoordinates());
        if (toPlan) {
            EXPECT_EQ(Next(), wizard->IndexOf(wizard->PlanPage()));
            wizard->OnCancel();
        }
        wizard.reset();
        // Closing comes after the wizard has gone and before the file is read, so the check sees
        // everything that was written.
        Reports().CloseFiles();
        EXPECT_EQ(ListFile().contains(QStringLiteral("Data-Snooping")), toPlan);

    }
}

TEST_F(KxAdjustWizardTest, TheVerticalWizardPreparesItsSectionLinesOnTheWayToThePlanPage)
{
    feedback.DecideWith([](KxDecision&) { return false; }); // no deweighting
    // The cast to a reference throws if the facade made another class for a levelling network,
    // which ends the test at once. The reference stays valid to the end, as it names the network
    // and not the wizard.
    auto& net = dynamic_cast<KxNetwork1&>(Load(KxNetwork::kVertical, "netfile/levelling.N"));
    ASSERT_NO_FATAL_FAILURE(ToCoordinates());
    // Reaching the coordinates page prepares nothing yet; the lines and their file come with the
    // step to the plan page, and the lines go again when the wizard is destroyed.
    EXPECT_EQ(net.GetSectionCount(), 0);
    EXPECT_EQ(Next(), wizard->IndexOf(wizard->PlanPage()));
    EXPECT_GT(net.GetSectionCount(), 0);
    EXPECT_TRUE(QFile::exists(net.GetSectionFile()));
    wizard->OnCancel();
    wizard.reset();
    EXPECT_TRUE(net.GetSectionLines().empty()) << "freed with the wizard";
}

// The tick is made after the loop has run, since the diagrams are offered by the number of
// standardized residuals. They are drawn when the wizard closes, even by a cancel, and each sheet
// begun must also be ended.
TEST_F(KxAdjustWizardTest, TheTickedResidualDiagramsGoIntoSheetsWhenTheWizardEnds)
{
    feedback.DecideWith([](KxDecision&) { return false; }); // no deweighting
    const struct
    {
        unsigned kind;
        const char* file;
        bool tick;
        bool offered; // at least 30 standardized residuals
    } cases[] = {
        {KxNetwork::kPlan, "netfile/plan.N", true, true},
        {KxNetwork::kPlan, "netfile/plan.N", false, true},
        {KxNetwork::kVertical, "netfile/levelling.N", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Load(c.kind, c.file);
        ASSERT_NO_FATAL_FAILURE(ToCoordinates());
        kxw::test::UiProbe ui(wizard->ObservationsPage());
        ASSERT_EQ(network->CanShowSRDiagram(), c.offered);
        EXPECT_EQ(ui.enabled(KxAdjustPage3::kSRDiagrams), c.offered);
        if (c.tick) ui.click(KxAdjustPage3::kSRDiagrams);
        kxnettest::SheetRecorder sheets;
        // Set before the cancel, which draws into it. The recorder is local to this round and the
        // wizard keeps using it, so the wizard is destroyed before the round ends.
        wizard->SetSheetTarget(&sheets);
        wizard->OnCancel();
        // The levelling network is ticked but not offered the diagrams, so the click on the locked
        // box must lead to no sheet.
        const bool drawn = c.tick && c.offered;
        EXPECT_EQ(sheets.sheets.empty(), !drawn);
        for (const auto& sheet : sheets.sheets)
            EXPECT_TRUE(sheet->ended);
        wizard.reset();
    }
}

// Covers both ways to have no valid network: none at all, and one that was created but has no file
// loaded. The caller has to check for null, as Start does.
TEST_F(KxAdjustWizardTest, NoWizardWithoutAValidNetwork)
{
    EXPECT_EQ(KxAdjustDialog::Create(&host, nullptr, nullptr), nullptr);
    KxNetwork empty(project, KxNetwork::kPlan, KxCoreServices::Get());
    EXPECT_EQ(KxAdjustDialog::Create(&host, &empty, nullptr), nullptr);
}

// Station and target are numbered from 1, and 0 means none: with a target the marker is a line,
// without one a triangle around the station, and without a station nothing is drawn.
TEST_F(KxAdjustWizardTest, TheMarkerIsALineToTheTargetOrATriangleAtAControlledStation)
{
    Load(KxNetwork::kPlan, "netfile/plan.N");
    Start();
    wizard->ShowObservation(3, 1);
    const std::vector<QPoint> line = wizard->MarkerPoints(2.0, 4000, 2.0, 8200);
    ASSERT_EQ(line.size(), 2u);
    // N1 (4390.08, 7719.95) and K1 (4210, 7350) at 2 pixels per metre from (4000, 8200), y downwards.
    EXPECT_EQ(line[0], QPoint(780, 960));
    EXPECT_EQ(line[1], QPoint(420, 1700));
    wizard->ShowObservation(3, 0);
    const std::vector<QPoint> triangle = wizard->MarkerPoints(2.0, 4000, 2.0, 8200);
    const QPoint at(780, 960);
    // The fourth point repeats the first to close the figure, so drawing it takes three lines.
    EXPECT_EQ(triangle, (std::vector<QPoint>{at + QPoint(4, 3), at + QPoint(-4, 3), at + QPoint(0, -5),
                                             at + QPoint(4, 3)}));
    // Drawn in red, 2 pixels wide.
    kxw::RecordingDC dc;
    const QPen before = dc.GetPen();
    wizard->Draw(&dc, 2.0, 4000, 2.0, 8200, 0, 1);
    const QList<kxw::RecordingDC::Op> lines = dc.OpsOf(kxw::RecordingDC::Op::Line);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].color, QColor(255, 0, 0));
    EXPECT_EQ(lines[0].from, triangle[0]);
    EXPECT_EQ(lines[2].to, triangle[3]);
    EXPECT_EQ(dc.GetPen(), before) << "the old pen selected again";
    wizard->ShowObservation(0, 0);
    EXPECT_TRUE(wizard->MarkerPoints(2.0, 4000, 2.0, 8200).empty());
    // Removes the triangle's operations, so that the last check sees what the empty marker draws.
    dc.Clear();
    wizard->Draw(&dc, 2.0, 4000, 2.0, 8200, 0, 1);
    EXPECT_TRUE(dc.Ops().isEmpty());
}

TEST_F(KxAdjustWizardTest, TheGnssScaleTickedOnTheUnknownsPageIsSetUpByTheFirstRun)
{
    // nfile/spatial.N has plan control at P1 alone: the first run tells that the baselines' scale cannot be
    // determined and then asks per group (answered: not determined); the run goes on without it (the question about
    // sigma0 answered yes).
    feedback.SetDefaultAnswer(1);
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(KxNetTestUtm32(), QString()), 1);
    project.datum = &utm;
    std::vector<int> kinds;
    feedback.DecideWith([&kinds](KxDecision& decision) {
        if (auto* unknown = dynamic_cast<KxNetUnknownDecision*>(&decision)) {
            kinds.push_back(unknown->kind);
            // Result 0 says "not determined", and returning true says that the question has been
            // answered; each kind asked about is noted, so the test can show that there was a
            // single question.
            unknown->result = 0;
            return true;
        }
        return false;
    });
    Load(KxNetwork::kSpatial, "nfile/spatial.N");
    Start();
    ASSERT_EQ(Next(), 1);
    kxw::test::UiProbe ui(wizard->UnknownsPage());
    ASSERT_TRUE(ui.enabled(27968)) << "the baselines offer their scale";
    // A click toggles the box, so it is made only if the box is not ticked already.
    if (!ui.check(27968)) ui.click(27968);
    ToAdjustment();
    EXPECT_TRUE(Compute(*wizard->AdjustmentPage())) << feedback.Messages().join(u'\n').toStdString();
    EXPECT_TRUE(feedback.Messages().contains(QStringLiteral("Der Maßstab der GNSS-Basislinien in Gruppe 0 lässt sich "
                                                            "nicht bestimmen, da zu wenige Anschlusspunkte "
                                                            "vorliegen.")))
        << feedback.Messages().join(u'\n').toStdString();
    EXPECT_EQ(kinds, std::vector<int>{2});
    ASSERT_NE(network->GetEngine(), nullptr);
    // No unknown was set up, although the user's choice was ticked: the run drops it for lack of
    // control and still completes.
    EXPECT_EQ(network->GetEngine()->Unknowns().Count(KxNetUnknowns::kGnssScale), 0);
    EXPECT_EQ(network->GetEngine()->Unknowns().GetSetting(9), 2);
    project.datum = nullptr;
}
// Finishing the wizard draws the plan sheet with its legend and, for levelling, one section plan
// for each ticked line. The settings typed on the page must show up in the sheets.
TEST_F(KxAdjustWizardTest, ThePlanPageOfTheKindPutsThePlanIntoSheetsWhenTheWizardFinishes)
{
    feedback.DecideWith([](KxDecision&) { return false; }); // no deweighting
    const struct
    {
        unsigned kind;
        const char* file;
        const char* magnified; // the figures at the scale typed; the levelling's height figures at its vertical scale
    } cases[] = {
        {KxNetwork::kPlan, "netfile/plan.N", "magnified 100 - fold."},
        {KxNetwork::kVertical, "netfile/levelling.N", "magnified 10 - fold."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Load(c.kind, c.file);
        ASSERT_NO_FATAL_FAILURE(ToCoordinates());
        while (&Current() != wizard->PlanPage()) {
            const int at = wizard->GetPageIndex();
            ASSERT_NE(Next(), at);
        }
        KxStepPage& page = *wizard->PlanPage();
        kxw::test::UiProbe ui(&page);
        double width = 0, height = 0;
        const double scale = network->GetPlotScale(width, height, false);
        ASSERT_GT(scale, 0);
        kxnettest::SheetRecorder sheets;
        // The new sheets are numbered after the two existing ones, so the first of them has index
        // 2, which is the one that must be selected at the end.
        sheets.existing = 2; // the document held two sheets before
        wizard->SetSheetTarget(&sheets);
        std::size_t expected = 2; // plot sheet (or overview map) and its legend page
        auto* levelling = dynamic_cast<KxNetwork1*>(network.get());
        if (levelling) {
            ASSERT_EQ(wizard->LayerPlanPage(), nullptr);
            KxGraphPage1D& plan = *wizard->LevellingPlanPage();
            EXPECT_EQ(ui.check(KxGraphPage1D::kOverview), 1) << "a network with points offers its overview";
            // The scale is a ratio such as 0.002; its reciprocal is rounded to the nearest whole
            // number, here 1 : 500.
            EXPECT_EQ(ui.text(KxGraphPage1D::kOverviewScale),
                      QString::asprintf("Planmaßstab 1 : %d...", static_cast<int>(1 / scale + 0.5)));
            EXPECT_EQ(ui.text(KxGraphPage1D::kHorizontal),
                      QString::number(static_cast<int>(1 / levelling->GetSectionScale() + 0.5)));
            KxListCtrl& list = *plan.List();
            ASSERT_EQ(list.GetItemCount(), levelling->GetSectionCount());
            ASSERT_GE(list.GetItemCount(), 2);
            // Without the overview the caption counts the ticked section lines only.
            ui.click(KxGraphPage1D::kOverview);
            EXPECT_FALSE(ui.enabled(KxGraphPage1D::kOverviewScale));
            const char* captions[] = {"Plan &erzeugen", "Pläne &erzeugen"};
            for (int row = 0; row < 2; ++row) {
                list.SetCheck(row, 1);
                // The row is put into the message as well, so the page is told which line changed:
                // row 1 sends 111.
                page.SendMessage(kxm::ListCheck, kxw::WPARAM(row * 100 + 11), 0);
                EXPECT_EQ(ui.text(IDOK), QString::fromUtf8(captions[row])) << row;
            }
            ui.click(KxGraphPage1D::kOverview);
            // With the overview back, the levelling expects its two sheets and the two section
            // plans, four in all.
            expected += 2; // one section plan per ticked line
            EXPECT_EQ(ui.text(IDOK), QStringLiteral("Pläne &erzeugen"));
            ui.click(KxGraphPage1D::kSaveLines);
            EXPECT_FALSE(levelling->GetSavedSectionLines().empty());
            // The vertical scale sets the size of the height figures: 0.1 gives the magnification
            // 1 / 0.1 = 10 in the legend. The ellipse scale 0.01 of the plan network gives 100 in
            // the same way.
            ui.type(KxGraphPage1D::kVertical, QStringLiteral("0.1"));
        } else {
            ASSERT_EQ(wizard->LevellingPlanPage(), nullptr);
            EXPECT_EQ(ui.text(KxGraphPageLayers::kScale), KxDrawBase::FormatScale(scale, 0));
            EXPECT_TRUE(ui.text(KxGraphPageLayers::kSize).startsWith(QStringLiteral("Größe ca. ")));
            // The message carries the row in its thousands. Choosing the ellipse row shows that
            // layer's scale field in place of the plan's, so the value typed next goes to the
            // ellipses.
            page.SendMessage(kxm::ListClick, kxw::WPARAM(6 * 1000), 0); // the ellipse row
            EXPECT_TRUE(ui.visible(28298));
            EXPECT_FALSE(ui.visible(KxGraphPageLayers::kScale));
            ui.type(28298, QStringLiteral("0.01"));
        }
        Press(page, IDOK);
        EXPECT_EQ(sheets.sheets.size(), expected);
        ASSERT_GE(sheets.sheets.size(), 2u);
        EXPECT_EQ(sheets.selected, 2) << "the first new sheet is selected, not the last one drawn";
        EXPECT_EQ(sheets.sheets[1]->title, QStringLiteral("Legend / Title Box of Network Plan"));
        EXPECT_NEAR(sheets.sheets[0]->params[2], 100 * scale, 1e-12) << "the scale shown";
        const std::vector<QString> legend = kxnettest::Texts(*sheets.sheets[1]->store);
        EXPECT_NE(std::find(legend.begin(), legend.end(), QString::fromLatin1(c.magnified)), legend.end());
        for (const auto& sheet : sheets.sheets)
            EXPECT_TRUE(sheet->ended);
        wizard.reset();
        if (levelling) {
            // The pointer still holds here, since the network outlives the wizard. The lines saved
            // on the page must have left the network by now.
            EXPECT_TRUE(levelling->GetSavedSectionLines().empty()) << "handed to the project on closing";
        }
    }
}

// Two ways to no plan: a scale that cannot be used keeps the page open, and a cancel closes the
// wizard without drawing.
TEST_F(KxAdjustWizardTest, ACancelledWizardAndAnUnusableScaleGiveNoPlan)
{
    feedback.DecideWith([](KxDecision&) { return false; }); // no deweighting
    for (const bool vertical : {false, true}) {
        SCOPED_TRACE(vertical ? "levelling" : "plan");
        Load(vertical ? KxNetwork::kVertical : KxNetwork::kPlan, vertical ? "netfile/levelling.N" : "netfile/plan.N");
        ASSERT_NO_FATAL_FAILURE(ToCoordinates());
        while (&Current() != wizard->PlanPage()) {
            const int at = wizard->GetPageIndex();
            ASSERT_NE(Next(), at);
        }
        KxStepPage& page = *wizard->PlanPage();
        kxw::test::UiProbe ui(&page);
        kxnettest::SheetRecorder sheets;
        wizard->SetSheetTarget(&sheets);
        const int scaleField = vertical ? int(KxGraphPage1D::kVertical) : int(KxGraphPageLayers::kScale);
        const QString typed = ui.text(scaleField);
        ui.type(scaleField, vertical ? QStringLiteral("0.0000001") : QStringLiteral("0.001"));
        Press(page, IDOK);
        EXPECT_EQ(&Current(), &page) << "the page stays";
        EXPECT_TRUE(wizard->IsWindow());
        // The usable value is put back first, so that the missing sheets can be put down to the
        // cancel and not to the bad scale.
        ui.type(scaleField, typed);
        wizard->OnCancel();
        EXPECT_TRUE(sheets.sheets.empty());
        EXPECT_EQ(sheets.selected, -1);
        wizard.reset();
    }
}
} // namespace kxadjustwizardtest

namespace kxadjustwizardtest
{
// The adjustment report of netfile/plan.N through the program's templates: every field is filled (no "<" of an
// unfilled text field is left in a row), each direction set's station with its orientation stands above its rows,
// and the statistics rows begin with their kind.
TEST_F(KxAdjustWizardTest, TheAdjustmentReportFillsEveryFieldAndNamesEachStationAboveItsDirections)
{
    feedback.DecideWith([](KxDecision&) { return false; });
    Load(KxNetwork::kPlan, "netfile/plan.N");
    ASSERT_NO_FATAL_FAILURE(ToCoordinates());
    EXPECT_EQ(Next(), wizard->IndexOf(wizard->PlanPage()));
    wizard->OnCancel();
    wizard.reset();
    Reports().CloseFiles();
    // Carriage returns are removed so that the lines compare equal whatever line ends the list was
    // written with.
    const QStringList lines = ListFile().remove(u'\r').split(u'\n');
    // Gives the index of the first line with the text, or the number of lines when there is none.
    // Each result is therefore checked against the size before lines are counted from it.
    const auto lineWith = [&lines](const QString& text) {
        return std::find_if(lines.begin(), lines.end(), [&text](const QString& l) { return l.contains(text); }) -
               lines.begin();
    };
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains(QStringLiteral("<<"))) << line.toStdString();
    const qsizetype head = lineWith(QStringLiteral("Richtungen [gon]: gemessen, Verbesserung, ausgeglichen"));
    ASSERT_LT(head, lines.size());
    // K1 sees K2, N1 and N4 (netfile/plan.N).
    EXPECT_TRUE(lines.value(head + 2).startsWith(QStringLiteral("  Standpunkt K1 ")))
        << lines.value(head + 2).toStdString();
    EXPECT_TRUE(lines.value(head + 2).contains(QStringLiteral("Orientierung")));
    for (qsizetype k = 3; k <= 5; ++k)
        EXPECT_FALSE(lines.value(head + k).startsWith(QStringLiteral("  Standpunkt")))
            << lines.value(head + k).toStdString();
    EXPECT_TRUE(lines.value(head + 3).startsWith(QStringLiteral("  K2 ")));
    EXPECT_TRUE(lines.value(head + 6).startsWith(QStringLiteral("  Standpunkt K2 ")))
        << lines.value(head + 6).toStdString();
    const qsizetype statistics = lineWith(QStringLiteral("Statistik nach Beobachtungsart und Gruppe"));
    ASSERT_LT(statistics, lines.size());
    // Four lines below the heading stands the first row, with the kind, the group 0 and the ten
    // distances of the file.
    EXPECT_TRUE(lines.value(statistics + 4).startsWith(QStringLiteral("  Horizontalstrecke           0           10 ")))
        << lines.value(statistics + 4).toStdString();
}
} // namespace kxadjustwizardtest
