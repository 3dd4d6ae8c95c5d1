// The tolerance rules and the new-point name as calculators without a window, read through the project's settings
// chain: the defaults of both rule sets and of the height rule, a project that carries its own rules, the entry
// texts' value field, the name counter kept over a restart, and the rule dialogs that change the coefficients.

#include "files/KxPersistence.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "ptcalc/KxNewPointEntry.h"
#include "ptcalc/KxNewPointName.h"
#include "ptcalc/KxTolDistRule.h"
#include "ptcalc/KxTolTravBRule.h"
#include "ptcalc/KxTolTravHRule.h"
#include "ptcalc/KxTolTravLRule.h"
#include "ptcalc/KxTolTravQRule.h"
#include "ptcalc/ui/KxTolDistDialog.h"
#include "ptcalc/ui/KxTolTravBDialog.h"
#include "ptcalc/ui/KxTolTravHDialog.h"
#include "ptcalc/ui/KxTolTravQDialog.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace
{
// Gives each test its own installation in a temporary folder, so settings written by one test
// cannot reach the next.
class KxPtCalcSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the
        // folders being there.
        ASSERT_TRUE(temp.isValid());
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        ASSERT_FALSE(folders.work.isEmpty());
    }
    // Runs before the members are destroyed, so the process has left the temporary folder by the
    // time `temp` deletes it.
    void TearDown() override { QDir::setCurrent(previousFolder); }

    /// The project's own settings file ("CONFIG.INI" of the project settings folder) with these lines.
    void WriteProjectSettings(const QByteArray& lines)
    {
        kxtest::WriteFile(folders.settings + QStringLiteral("CONFIG.INI"), lines);
        // The chain has to be reset after the file is written, so that the next rule reads the new
        // lines and not settings loaded earlier.
        app.GetPersist()->ResetChain();
    }

    // Initialised when the fixture is constructed, thus before SetUp installs anything, and so
    // holds the folder to return to.
    QString previousFolder = QDir::currentPath();
    // Declared before `app`, so it is destroyed after it: the folder outlasts the application
    // object that uses its files.
    QTemporaryDir temp;
    KxWinApp app;
    kxtest::DataFolders folders;
};
} // namespace

TEST_F(KxPtCalcSettingsTest, DefaultsGiveTheRulesTolerancesAndFormulas)
{
    double c[3] = {};
    // 0.05 + 0.0003 · 100 + 0.008 · √100 = 0.05 + 0.03 + 0.08.
    EXPECT_NEAR(KxTolDistRule().CalcTolerance(100), 0.16, 1e-12);
    // Besides returning the text, GetFormula fills the array with the coefficients, which the next
    // check reads. The calls with nullptr below ask for the text alone.
    EXPECT_EQ(KxTolDistRule().GetFormula(c), QStringLiteral("0.0500 + 0.000300 * D(m) + 0.008000*Sqrt(D)"));
    EXPECT_EQ(c[2], 0.008);
    // 0.06 + 0.00015 · 400 + 0.004 · √400 = 0.06 + 0.06 + 0.08.
    EXPECT_NEAR(KxTolTravLRule(400).GetTolerance(), 0.20, 1e-12);
    EXPECT_EQ(KxTolTravLRule(400).GetFormula(nullptr), QStringLiteral("0.0600 + 0.000150 * L(m) + 0.004000*Sqrt(L)"));
    // 0.06 + 0.00007 · 400 + 0.007 · 4 · 2
    EXPECT_NEAR(KxTolTravQRule(4, 400).GetTolerance(), 0.06 + 0.028 + 0.056, 1e-12);
    EXPECT_EQ(KxTolTravQRule(4, 400).GetFormula(nullptr),
              QStringLiteral("0.0600 + 0.000070 * L(m) + 0.007000*Sqrt(N)*N"));
    // 0.01 + 1.5 / 400 · 2 · 3 gon
    EXPECT_NEAR(KxTolTravBRule(4, 400).GetTolerance(), 0.01 + 1.5 / 400 * 2 * 3, 1e-12);
    EXPECT_EQ(KxTolTravBRule(4, 400).GetFormula(c), QStringLiteral("0.0100 + 1.500000/L*Sqrt(N)*(N-1)"));
    EXPECT_EQ(c[1], 1.5);
    // Method 0 takes the length in metres but its root in kilometres: 0.006 + 0.0002 · √4 =
    // 0.0064. The count of 7 does not enter.
    EXPECT_NEAR(KxTolTravHRule(7, 4000, 0).GetTolerance(), 0.0064, 1e-12);
    double pair[2] = {};
    int method = -1;
    QString name;
    EXPECT_EQ(KxTolTravHRule(7, 4000, 0).GetFormula(pair, &method, &name),
              QStringLiteral("0.0060 + 0.000200*Sqrt(L[km])"));
    EXPECT_EQ(method, 0);
    EXPECT_EQ(name, QStringLiteral("Nivellement"));
    EXPECT_EQ(KxTolTravHRule(5, 400, 1).GetFormula(pair, &method, &name),
              QStringLiteral("0.0300 + 0.000700*L/Sqrt(N-1)"));
    EXPECT_EQ(pair[1], 0.0007);
    EXPECT_EQ(name, QStringLiteral("Tachymetrisch"));
    // Method 1 uses the length in metres and the count: with N = 5 the divisor is √4 = 2, which
    // gives 0.03 + 0.14 = 0.17.
    EXPECT_NEAR(KxTolTravHRule(5, 400, 1).GetTolerance(), 0.03 + 0.0007 * 400 / 2, 1e-12);
}

TEST_F(KxPtCalcSettingsTest, TrigonometricHeightWithOnePointDividesByOne)
{
    // N - 1 would be -1 or 0 here, neither of which can serve under the root as a divisor. The
    // divisor is 1 instead, so the result is 0.03 + 0.0007 · 100 = 0.1.
    for (const int64_t count : {0, 1})
        EXPECT_NEAR(KxTolTravHRule(count, 100, 1).GetTolerance(), 0.03 + 0.07, 1e-12) << count;
}

TEST_F(KxPtCalcSettingsTest, AProjectCarriesItsOwnRules)
{
    // The three sections cover the cases that matter: a value with blanks and a description, one
    // without a closing bar, an empty one, and plain numbers for the height rule. Only some
    // coefficients are given, so the rest must still come from the defaults.
    WriteProjectSettings("[GC:GEOCOM]\r\nGC21=| 0.1000  |Allowed distance difference, constat part\r\nGC22=|0.5\r\n"
                         "GC23=|\r\n[EP:EPUNKT]\r\nEP13=|   0.07  |own constant\r\n"
                         "[TolTravHeightDialog]\r\nTOL1=0.01\r\nTOL4=0.001\r\n");
    double c[3] = {};
    KxTolDistRule distance(app.GetPersist());
    // The empty GC23 counts as 0 and does not bring back the default of 0.008. For 4 m that leaves
    // 0.1 + 0.5 · 4 = 2.1.
    EXPECT_EQ(distance.GetFormula(c), QStringLiteral("0.1000 + 0.500000 * D(m) + 0.000000*Sqrt(D)"));
    EXPECT_NEAR(distance.CalcTolerance(4), 0.1 + 2.0, 1e-12);
    // Only the constant comes from the project; 0.06 and 0.08 are the default terms for 400 m.
    EXPECT_NEAR(KxTolTravLRule(400, app.GetPersist()).GetTolerance(), 0.07 + 0.06 + 0.08, 1e-12);
    // TOL1 replaces the constant of method 0 and TOL4 the factor of method 1. The other
    // coefficient of each method keeps its default, 0.0002 and 0.03.
    EXPECT_NEAR(KxTolTravHRule(3, 4000, 0, app.GetPersist()).GetTolerance(), 0.01 + 0.0004, 1e-12);
    EXPECT_NEAR(KxTolTravHRule(3, 400, 1, app.GetPersist()).GetTolerance(), 0.03 + 0.001 * 400 / std::sqrt(2.0),
                1e-12);
}

TEST_F(KxPtCalcSettingsTest, EvaluateKeepsTheCoefficientsHandedOut)
{
    double c[3] = {};
    KxTolDistRule().GetFormula(c);
    WriteProjectSettings("[GC:GEOCOM]\r\nGC21=| 9.0000  |changed later\r\n");
    // Evaluate works on the array alone, so a tolerance shown with these coefficients stays the
    // same when the settings change. A rule constructed afterwards sees the new constant: 9 + 0.03
    // + 0.08 = 9.11.
    EXPECT_NEAR(KxTolDistRule::Evaluate(c, 100), 0.16, 1e-12);
    EXPECT_NEAR(KxTolDistRule(app.GetPersist()).CalcTolerance(100), 9.11, 1e-12);
}

TEST_F(KxPtCalcSettingsTest, NewPointNamesCountOnOverARestart)
{
    KxRecordingFeedback feedback;
    KxNewPointName first(app.GetPersist());
    EXPECT_EQ(first.Proposal(), QStringLiteral("M 01"));
    // A return of 1 means the counter has moved on; the next proposal follows at once from the
    // same object.
    ASSERT_EQ(first.Added(first.Proposal(), feedback), 1);
    EXPECT_EQ(first.Proposal(), QStringLiteral("M 02"));
    EXPECT_TRUE(feedback.Questions().isEmpty());
    // A restart reads the files afresh.
    app.GetPersist()->ResetChain();
    KxNewPointName second(app.GetPersist());
    EXPECT_EQ(second.Proposal(), QStringLiteral("M 02"));
    QFile project(folders.settings + QStringLiteral("CONFIG.INI"));
    ASSERT_TRUE(project.open(QIODevice::ReadOnly));
    // The file holds the name to be proposed next, not the one used last.
    EXPECT_TRUE(project.readAll().contains("CUTNAME=M 02"));
}

TEST_F(KxPtCalcSettingsTest, AGivenNameLeavesTheCounterAlone)
{
    KxRecordingFeedback feedback;
    // A name handed to the constructor is proposed as it stands. Adding it returns 0, and a fresh
    // object still starts at M 01.
    KxNewPointName given(app.GetPersist(), QStringLiteral("17"));
    EXPECT_EQ(given.Proposal(), QStringLiteral("17"));
    EXPECT_EQ(given.Added(QStringLiteral("17"), feedback), 0);
    EXPECT_EQ(KxNewPointName(app.GetPersist()).Proposal(), QStringLiteral("M 01"));
    // A counter name typed over goes on from the name added.
    KxNewPointName counter(app.GetPersist());
    ASSERT_EQ(counter.Added(QStringLiteral("P 17"), feedback), 1);
    EXPECT_EQ(KxNewPointName(app.GetPersist()).Proposal(), QStringLiteral("P 18"));
}

// The value is what stands between the first bar and the second, or the end of the text if there
// is no second one. Blanks around it are ignored, and a missing value reads as 0.
TEST(KxPtCalcTolRuleEntry, ValueFieldOfAnEntryText)
{
    struct Case
    {
        const char* entry;
        double value;
    } const cases[] = {
        {"| 0.0500  |Allowed distance difference, constat part", 0.05},
        {"|0.5", 0.5},
        {"|", 0},
        {"", 0},
        {"| .00015  |Allowed", 0.00015},
        {"|123456789|more", 123456789},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxTolRuleSet::EntryValue(QString::fromUtf8(c.entry)), c.value) << c.entry;
    EXPECT_EQ(KxTolRuleSet::PaddedEntry(u"|0.5").size(), KxTolRuleSet::kEntryLength);
}

TEST_F(KxPtCalcSettingsTest, TheDistanceDialogTestsAndSavesItsRule)
{
    kxw::test::ModalDriver modal;
    // The handler is registered first because DoModal blocks: the driver runs it while the dialog
    // is open, and the handler has to close the dialog itself, here with OK.
    modal.onModal(KxTolDistDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Zulässiger Streckenfehler"));
        EXPECT_EQ(d.text(23401), QStringLiteral("0.0500"));
        // No length has been entered yet, so there is no test result to show.
        EXPECT_EQ(d.text(23405), QString());
        d.type(23404, QStringLiteral("100"));
        EXPECT_EQ(d.text(23405), QStringLiteral("-> 0.1600 (m)"));
        d.type(23404, QStringLiteral("0.1"));
        EXPECT_EQ(d.text(23405), QString()); // 0.1 m or less: no test value
        d.type(23401, QStringLiteral("  0.1"));
        d.click(IDOK);
    });
    KxTolDistDialog dialog(nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // With the new constant: 0.1 + 0.03 + 0.08 = 0.21.
    EXPECT_NEAR(KxTolDistRule(app.GetPersist()).CalcTolerance(100), 0.21, 1e-12);
    QFile project(folders.settings + QStringLiteral("CONFIG.INI"));
    ASSERT_TRUE(project.open(QIODevice::ReadOnly));
    const QString saved = QString::fromUtf8(project.readAll());
    // The blanks typed before the number are dropped and the value is filled up to nine
    // characters, so the second bar stays in its column. The whole entry, description included, is
    // padded to 74 characters.
    const QString entry =
        QStringLiteral("|0.1      |Allowed distance difference, constat part").leftJustified(74, u' ');
    EXPECT_TRUE(saved.contains(QStringLiteral("GC21=") + entry + QStringLiteral("\r\n"))) << saved.toStdString();
}

TEST_F(KxPtCalcSettingsTest, CancellingARuleDialogSavesNothing)
{
    kxw::test::ModalDriver modal;
    modal.onModal(KxTolDistDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        d.type(23401, QStringLiteral("9"));
        d.click(IDCANCEL);
    });
    KxTolDistDialog dialog(nullptr);
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    // Had the typed 9 been kept, the result would be 9.11.
    EXPECT_NEAR(KxTolDistRule().CalcTolerance(100), 0.16, 1e-12);
}

TEST_F(KxPtCalcSettingsTest, TheLateralDialogTestsWithLengthAndCount)
{
    kxw::test::ModalDriver modal;
    modal.onModal(KxTolTravQDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(23404), QStringLiteral("400.000"));
        EXPECT_EQ(d.text(23421), QStringLiteral("4"));
        // 0.06 + 0.00007 · 400 + 0.007 · 4 · 2
        EXPECT_EQ(d.text(23405), QStringLiteral("-> 0.1440 (m)"));
        // The result line is cleared for a count of 0; no tolerance is shown.
        d.type(23421, QStringLiteral("0"));
        EXPECT_EQ(d.text(23405), QString());
        d.click(IDCANCEL);
    });
    KxTolTravQDialog dialog(4, 400, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// An entry has fixed columns: a bar at 0, nine characters of value at 1 to 9, a bar at 10 and then
// the description. A new value loses its leading blanks, is padded or cut to nine characters, and
// must not move anything behind it.
TEST(KxPtCalcTolRuleEntry, WritingAValueKeepsTheDescription)
{
    struct Case
    {
        const char* value;
        const char* field;
    } const cases[] = {{"0.5", "0.5      "}, {"   0.07", "0.07     "}, {"1234567890123", "123456789"}};
    for (const Case& c : cases) {
        QString entry = KxTolRuleSet::PaddedEntry(u"| 0.0600  |Allowed lateral error O (m), constant part");
        KxTolRuleSet::SetEntryValue(entry, QString::fromUtf8(c.value));
        EXPECT_EQ(entry.size(), KxTolRuleSet::kEntryLength);
        EXPECT_EQ(entry.mid(1, 9), QString::fromUtf8(c.field)) << c.value;
        EXPECT_TRUE(entry.startsWith(u'|'));
        EXPECT_EQ(entry.mid(10, 20), QStringLiteral("|Allowed lateral err"));
    }
    // An entry shorter than the value field must also take a value that can be read back.
    QString shortEntry = QStringLiteral("|");
    KxTolRuleSet::SetEntryValue(shortEntry, QStringLiteral("0.5"));
    EXPECT_EQ(KxTolRuleSet::EntryValue(shortEntry), 0.5);
}

TEST_F(KxPtCalcSettingsTest, TheHeightDialogChangesOnlyTheRuleOfItsMethod)
{
    kxw::test::ModalDriver modal;
    modal.onModal(KxTolTravHDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(23441), QStringLiteral("Nivellement"));
        EXPECT_EQ(d.text(23442), QStringLiteral("* Wurzel (Länge in km)"));
        // Method 0 has no N in its formula, so the count cannot be edited.
        EXPECT_FALSE(d.enabled(23421));
        EXPECT_EQ(d.text(23401), QStringLiteral("0.00600"));
        EXPECT_EQ(d.text(23405), QStringLiteral("-> 0.0064 (m)"));
        d.type(23401, QStringLiteral("0.01"));
        // 0.01 + 0.0002 · √4 = 0.0104: the result follows the typing, before anything is saved.
        EXPECT_EQ(d.text(23405), QStringLiteral("-> 0.0104 (m)"));
        d.click(IDOK);
    });
    KxTolTravHDialog levelling(5, 4000, 0, nullptr);
    ASSERT_EQ(levelling.DoModal(), IDOK);
    EXPECT_NEAR(KxTolTravHRule(5, 4000, 0, app.GetPersist()).GetTolerance(), 0.0104, 1e-12);
    // The other method must be untouched by the OK above: 0.03 + 0.14 as by default.
    EXPECT_NEAR(KxTolTravHRule(5, 400, 1).GetTolerance(), 0.03 + 0.0007 * 400 / 2, 1e-12);

    modal.onModal(KxTolTravHDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(23441), QStringLiteral("Tachymetrisch"));
        EXPECT_TRUE(d.enabled(23421));
        // The dialog is opened with a count of 1 but shows 2, the smallest count for which N - 1
        // is a real divisor.
        EXPECT_EQ(d.text(23421), QStringLiteral("2"));
        EXPECT_EQ(d.text(23405), QStringLiteral("-> 0.1000 (m)")); // 0.03 + 0.0007 · 100 / √1
        d.type(23421, QStringLiteral("1"));
        EXPECT_EQ(d.text(23405), QStringLiteral("-> 0.1000 (m)")); // N - 1 = 0 divides by 1
        d.click(IDOK);
    });
    KxTolTravHDialog trigonometric(1, 100, 1, nullptr);
    EXPECT_EQ(trigonometric.DoModal(), IDOK);
}

TEST_F(KxPtCalcSettingsTest, LettersInARuleAreRefusedOnlyAtOkAndTheRuleStays)
{
    kxw::Wnd mainWindow;
    mainWindow.Create(new QWidget);
    app.SetMainWnd(&mainWindow); // the message boxes need a main window
    struct Case
    {
        unsigned templateId;
        int field;
        // The dialog and the rule are wrapped in functions because both must be created inside the
        // loop: the tolerance is to be computed from the settings as they are after the dialog has
        // closed.
        std::function<int()> run;
        std::function<double()> tolerance;
        double expected;
    } const cases[] = {
        {KxTolDistDialog::kTemplateId, 23401, [] { return KxTolDistDialog(nullptr).DoModal(); },
         [] { return KxTolDistRule().CalcTolerance(100); }, 0.16},
        {KxTolTravQDialog::kTemplateId, 23403, [] { return KxTolTravQDialog(4, 400, nullptr).DoModal(); },
         [] { return KxTolTravQRule(4, 400).GetTolerance(); }, 0.144},
        {KxTolTravHDialog::kTemplateId, 23402, [] { return KxTolTravHDialog(5, 4000, 0, nullptr).DoModal(); },
         [] { return KxTolTravHRule(5, 4000, 0).GetTolerance(); }, 0.0064},
    };
    kxw::test::ModalDriver modal;
    modal.onBox(kxw::DataExchange::MsgNumber(), 1, 3);
    int boxes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateId);
        bool stayed = false;
        modal.onModal(c.templateId, [&](kxw::test::UiProbe& d) {
            // The last character is a letter l, not the digit 1, so the text is not a number.
            d.type(c.field, QStringLiteral("0.0l"));
            d.type(23404, QStringLiteral("400")); // the test line follows the length
            EXPECT_EQ(d.text(23405), QString()) << "no tolerance from a coefficient read as 0";
            EXPECT_EQ(int(modal.boxes().size()), boxes) << "no message while typing";
            d.click(IDOK);
            // The refused OK must leave the dialog open. Closing it afterwards ends DoModal with
            // IDCANCEL, which the check after the handler expects.
            stayed = d.window()->IsWindowVisible();
            d.close();
        });
        EXPECT_EQ(c.run(), IDCANCEL);
        EXPECT_TRUE(stayed);
        // Exactly one more message per dialog, raised by OK; the handler has already checked that
        // typing raised none.
        EXPECT_EQ(int(modal.boxes().size()), ++boxes);
        EXPECT_NEAR(c.tolerance(), c.expected, 1e-12);
    }
    // `mainWindow` is local and is gone before the fixture's `app`, so the pointer to it is
    // withdrawn here.
    app.SetMainWnd(nullptr);
}

TEST_F(KxPtCalcSettingsTest, TheAngularDialogKeepsItsCoefficientsInGon)
{
    kxw::test::ModalDriver modal;
    modal.onModal(KxTolTravBDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Zulässiger Winkelfehler"));
        EXPECT_EQ(d.text(23404), QStringLiteral("400.000"));
        // 0.01 + 1.5 / 400 · √4 · 3 gon
        EXPECT_TRUE(d.text(23405).startsWith(QStringLiteral("-> 0.0325"))) << d.text(23405).toStdString();
        // The angle edit takes keys part by part: the gon, then the decimals.
        d.focus(23402);
        // Home puts the cursor before the first digit, so the keys replace the old value 1.5 from
        // the left.
        d.pressKey(Qt::Key_Home);
        for (const int key : {int(Qt::Key_3), int(Qt::Key_Period), int(Qt::Key_0)})
            d.pressKey(key);
        EXPECT_EQ(d.text(23402), QStringLiteral("3.0"));
        d.type(23404, QStringLiteral("400"));
        // 0.01 + 3 / 400 · √4 · 3 = 0.01 + 0.045. Only the start of the text is compared, as in
        // the check above.
        EXPECT_TRUE(d.text(23405).startsWith(QStringLiteral("-> 0.0550"))) << d.text(23405).toStdString();
        d.click(IDOK);
    });
    KxTolTravBDialog dialog(4, 400, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    double c[2] = {};
    KxTolTravBRule(4, 400, app.GetPersist()).GetFormula(c);
    // Reading the coefficients back from the settings shows that 3.0 was stored as gon,
    // unconverted, and that the untouched constant survived the save.
    EXPECT_NEAR(c[0], 0.01, 1e-12);
    EXPECT_NEAR(c[1], 3.0, 1e-12);
}

// In the validity, 3 stands for the position and 4 for the height, so 7 is both. A coordinate
// without a valid position appears in parentheses, or empty if it is 0; a height without its bit
// is always empty. The zero before the decimal point is left out.
TEST(KxPtCalcNewPointEntry, CoordinatesShownShortAndInParenthesesWithoutPosition)
{
    struct Case
    {
        double value;
        unsigned validity;
        bool height;
        const char* text;
    } const cases[] = {
        {7.25, 7, false, "7.25"},   {0.5, 7, false, ".5"}, {100.0, 3, false, "100"}, {-0.25, 3, false, "-.25"},
        {12.5, 4, false, "(12.5)"}, {0.0, 4, false, ""},   {3.2, 7, true, "3.2"},    {3.2, 3, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxNewPointEntry::CoordinateText(c.value, c.validity, c.height), QString::fromUtf8(c.text))
            << c.value << " " << c.validity;
}

// The position counts as not valid only if both coordinates are in parentheses: "12.5" with
// "(7.0)" gives 3, and so do two empty texts. A height text adds 4, whatever the position.
TEST(KxPtCalcNewPointEntry, ValidityOfTheTextsAndPositionsMarkedNotValid)
{
    struct Case
    {
        const char* east;
        const char* north;
        const char* height;
        unsigned validity;
    } const cases[] = {
        {"(12.5)", "(7.0)", "", 0}, {"(12.5)", "(7.0)", "3.2", 4}, {"", "", "", 3},
        {"12.5", "(7.0)", "", 3},   {"12.5", "7", " 3.2 ", 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxNewPointEntry::Validity(QString::fromUtf8(c.east), QString::fromUtf8(c.north),
                                            QString::fromUtf8(c.height)),
                  c.validity)
            << c.east << " " << c.north;
    QString east = QStringLiteral("(12.5)"), north = QStringLiteral("(7.0)");
    // MarkPosition changes both texts in place, taking the parentheses off for true and putting
    // them on for false. Validity must follow each time, from 3 back to 0.
    KxNewPointEntry::MarkPosition(east, north, true);
    EXPECT_EQ(east, QStringLiteral("12.5"));
    EXPECT_EQ(KxNewPointEntry::Validity(east, north, QString()), 3u);
    KxNewPointEntry::MarkPosition(east, north, false);
    EXPECT_EQ(north, QStringLiteral("(7.0)"));
    EXPECT_EQ(KxNewPointEntry::Validity(east, north, QString()), 0u);
}
