// The weighting-rule dialogs offscreen: each opens with its stored rule, shows the test result of the current
// values, switches its fields with the rule source and form, keeps the storage radio off for a planned network,
// refuses a rule out of range with the range message and a parameter of letters with the message for a bad number,
// and stores its rule on OK (and nothing on Cancel), so that a calculator built afterwards gives the new rule and its
// one-line text.

#include "KxNetRegisterResources.h"
#include "app/KxCoreServices.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "rules/KxNetWeightRule.h"
#include "rules/ui/KxStanBlDialog.h"
#include "rules/ui/KxStanDiDialog.h"
#include "rules/ui/KxStanHoDialog.h"
#include "rules/ui/KxStanNiDialog.h"
#include "rules/ui/KxStanRiDialog.h"
#include "rules/ui/KxStanZwDialog.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace kxnetruledialogtest
{
using Probe = kxw::test::UiProbe;
// What check() gives for a set button or box; a cleared one gives 0.
constexpr int kChecked = 1;

// Gives each test its own installation in a temporary folder, with the project settings in
// CONFIG.INI there. DoModal blocks until the dialog closes, so a test registers its handler with
// modal first; the handler then works the controls from inside DoModal, and the stored rule is
// checked after it returns.
class KxNetRuleDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxNetRegisterResources();
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(temp.isValid());
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        ASSERT_FALSE(folders.work.isEmpty());
        // 2 is gon, so the tests expect mgon unless they set 1 for arc seconds before they build
        // their dialog.
        KxCoreServices::Get().SetSetting(2, KxCoreServices::kAngle);
    }
    void TearDown() override
    {
        // mainWindow is declared after app and so destroyed before it; without this the
        // application would still point to a destroyed window.
        app.SetMainWnd(nullptr);
        KxCoreServices::Get().SetSetting(oldAngleUnit, KxCoreServices::kAngle);
        // The current folder belongs to the whole process, as does the angle unit, so both are put
        // back for the tests that follow.
        QDir::setCurrent(previousFolder);
    }
    // Replaces CONFIG.INI directly, past the persistence object, whose chain is therefore reset
    // afterwards. To be called before the dialog that should read the lines is built.
    void WriteProjectSettings(const QByteArray& lines)
    {
        kxtest::WriteFile(folders.settings + QStringLiteral("CONFIG.INI"), lines);
        app.GetPersist()->ResetChain();
    }
    /// The message boxes are shown (and recorded) only with a main window.
    void ShowMessageBoxes()
    {
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    // A file that cannot be opened reads as an empty text, so a check that something is not
    // contained also holds when no file was written.
    QString ProjectSettings() const
    {
        QFile file(folders.settings + QStringLiteral("CONFIG.INI"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The initialisers run before SetUp, so this and the folder below still hold the state from
    // before the test.
    int oldAngleUnit = KxCoreServices::Get().GetSetting(KxCoreServices::kAngle);
    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxWinApp app;
    kxw::Wnd mainWindow;
    kxtest::DataFolders folders;
    kxw::test::ModalDriver modal;
};

TEST_F(KxNetRuleDialogTest, TheDistanceDialogTestsAndStoresItsRule)
{
    modal.onModal(KxStanDiDialog::kTemplateId, [](Probe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Gewichtung der Strecken"));
        EXPECT_EQ(d.text(28171), QStringLiteral("4.00"));
        EXPECT_EQ(d.check(KxNetRuleDialog::kSourceParameters), kChecked);
        EXPECT_EQ(d.text(KxNetRuleDialog::kTestDistance), QStringLiteral("1000.000"));
        // Root-sum-square of the two parts at 1 km: sqrt(4² + 4²) = 5.66.
        EXPECT_EQ(d.text(KxNetRuleDialog::kResult), QStringLiteral("5.66 mm"));
        d.click(KxNetRuleDialog::kSqrtCheck);
        // The click changes to the plain sum, 4 + 4 = 8.
        EXPECT_EQ(d.text(KxNetRuleDialog::kResult), QStringLiteral("8.00 mm"));
        d.type(KxNetRuleDialog::kTestDistance, QStringLiteral("0.0001"));
        // A distance too short to test with leaves the result blank and raises no error.
        EXPECT_EQ(d.text(KxNetRuleDialog::kResult), QString());
        d.type(KxNetRuleDialog::kTestDistance, QStringLiteral("1000"));
        d.type(28171, QStringLiteral("3"));
        // Still the plain sum, now 3 + 4 = 7; typing alone refreshes the result, without OK.
        EXPECT_EQ(d.text(KxNetRuleDialog::kResult), QStringLiteral("7.00 mm"));
        EXPECT_FALSE(d.visible(KxNetRuleDialog::kNote));
        d.click(KxNetRuleDialog::kMeanCheck);
        EXPECT_TRUE(d.visible(KxNetRuleDialog::kNote));
        d.click(KxNetRuleDialog::kSourceObservations);
        EXPECT_FALSE(d.enabled(28171));
        // The note needs both the mean box and the parameters as source, so it goes although the
        // mean box was not clicked again.
        EXPECT_FALSE(d.visible(KxNetRuleDialog::kNote));
        EXPECT_EQ(d.text(KxNetRuleDialog::kResult), QString());
        // Back to the parameters before OK, because the rule text checked below is that of the
        // parameters.
        d.click(KxNetRuleDialog::kSourceParameters);
        d.click(IDOK);
    });
    KxStanDiDialog dialog(std::nullopt, nullptr, true);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetRuleText(), QStringLiteral("3.00 mm + 4.0 mm x D[km]"));
    double values[KxNetWeightRule::kMaxValues];
    std::int64_t mean = 0;
    // A new calculator of kind 3 shares nothing with the dialog, so the 3.0 can only come from
    // storage.
    EXPECT_EQ(KxNetWeightRule(3).GetRule(values, &mean), 1);
    EXPECT_EQ(values[0], 3.0);
    // The mean box was set once, and its state survived the change of source and back.
    EXPECT_EQ(mean, 1);
    EXPECT_TRUE(ProjectSettings().contains(QStringLiteral("[StanDiDialog]"))) << ProjectSettings().toStdString();
}

TEST_F(KxNetRuleDialogTest, CancelStoresNothing)
{
    modal.onModal(KxStanDiDialog::kTemplateId, [](Probe& d) {
        d.type(28171, QStringLiteral("9"));
        d.click(IDCANCEL);
    });
    KxStanDiDialog dialog(std::nullopt, nullptr, true);
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    // The text of the default rule with its 4.00 mm; the 9 typed above is gone.
    EXPECT_EQ(KxNetWeightRule(3).GetRuleText(), QStringLiteral("4.00 mm + 4.0 mm x D[km]"));
}

TEST_F(KxNetRuleDialogTest, APlannedNetworkOpensWithTheParameters)
{
    // Observations as source and the mean switched on, neither of which a planned network can use.
    WriteProjectSettings("[StanDiDialog]\r\nPARA=0\r\nMEAN=1\r\n");
    modal.onModal(KxStanDiDialog::kTemplateId, [](Probe& d) {
        EXPECT_EQ(d.check(KxNetRuleDialog::kSourceParameters), kChecked);
        EXPECT_FALSE(d.enabled(KxNetRuleDialog::kSourceObservations));
        EXPECT_FALSE(d.enabled(KxNetRuleDialog::kMeanCheck));
        // Shown cleared although MEAN=1 is stored.
        EXPECT_EQ(d.check(KxNetRuleDialog::kMeanCheck), 0);
        d.click(IDCANCEL);
    });
    {
        // The last argument tells whether the network is measured; false opens the dialog for a
        // planned one.
        KxStanDiDialog planned(std::nullopt, nullptr, false);
        planned.DoModal();
    }
    // The same settings with a measured network: the stored source shows again, so opening and
    // cancelling the planned dialog did not overwrite it.
    modal.onModal(KxStanDiDialog::kTemplateId, [](Probe& d) {
        EXPECT_EQ(d.check(KxNetRuleDialog::kSourceObservations), kChecked);
        EXPECT_TRUE(d.enabled(KxNetRuleDialog::kSourceObservations));
        EXPECT_FALSE(d.enabled(28171));
        d.click(IDCANCEL);
    });
    KxStanDiDialog observed(std::nullopt, nullptr, true);
    observed.DoModal();
}

TEST_F(KxNetRuleDialogTest, AnOutOfRangeBaselineRuleIsRefusedWithItsBounds)
{
    modal.onModal(KxStanBlDialog::kTemplateId, [](Probe& d) {
        EXPECT_EQ(d.text(28221), QStringLiteral("3.0"));
        // The rule opens with the observations as source, where 28221 and 28222 can be edited and
        // the parameter 28202 cannot; choosing the parameters turns this round.
        EXPECT_TRUE(d.enabled(28221));
        EXPECT_FALSE(d.enabled(28202));
        EXPECT_TRUE(d.enabled(28222));
        d.click(KxNetRuleDialog::kSourceParameters);
        EXPECT_FALSE(d.enabled(28221));
        EXPECT_TRUE(d.enabled(28202));
        d.type(28202, QStringLiteral("5000"));
        // The refused OK leaves the dialog open, so the Cancel after it still finds a dialog to
        // close. That is why DoModal must return IDCANCEL below; an accepted rule would return
        // IDOK.
        d.click(IDOK);
        d.click(IDCANCEL);
    });
    modal.onBox(u"Die sich ergebende Standardabweichung liegt außerhalb des Bereichs 0.00000 ... 50.0.\n\nBitte die "
                u"Einheiten der Parameter prüfen.",
                1);
    KxStanBlDialog dialog(std::nullopt, nullptr, true);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The stored source is still the observations, so the click on the parameters was dropped
    // together with the value.
    EXPECT_EQ(KxNetWeightRule(9).para, 0);
    EXPECT_FALSE(ProjectSettings().contains(QStringLiteral("PAR3=5000")));
}

TEST_F(KxNetRuleDialogTest, TheLevellingDialogByDistanceOrBySetups)
{
    modal.onModal(KxStanNiDialog::kTemplateId, [](Probe& d) {
        EXPECT_EQ(
            d.comboItems(KxNetRuleDialog::kFormCombo),
            QStringList({QStringLiteral("Nivellement (Strecken)"), QStringLiteral("Nivellement (Aufstellungen)")}));
        EXPECT_TRUE(d.visible(28172));
        EXPECT_FALSE(d.visible(28202));
        // 0.1 mm + 2 mm at 1 km, root-sum-square
        EXPECT_EQ(d.text(KxNetRuleDialog::kResult), QStringLiteral("2.00 mm"));
        EXPECT_EQ(d.check(KxNetRuleDialog::kMeanCheck), kChecked);
        // For levelling the mean is fixed: the box is set and cannot be changed.
        EXPECT_FALSE(d.enabled(KxNetRuleDialog::kMeanCheck));
        d.select(KxNetRuleDialog::kFormCombo, 1);
        EXPECT_FALSE(d.visible(28172));
        EXPECT_TRUE(d.visible(28202));
        EXPECT_TRUE(d.visible(KxNetRuleDialog::kTestSetups));
        // 0.1 mm + 0.5 mm x sqrt(10)
        EXPECT_EQ(d.text(KxNetRuleDialog::kResult), QStringLiteral("1.58 mm"));
        // Less than one setup gives no result, yet the OK below succeeds: the test value is for
        // trying out the rule and does not block storing it.
        d.type(KxNetRuleDialog::kTestSetups, QStringLiteral("0.5"));
        EXPECT_EQ(d.text(KxNetRuleDialog::kResult), QString());
        d.click(IDOK);
    });
    KxStanNiDialog dialog(std::nullopt, nullptr, true, true);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(KxNetWeightRule(6).GetRuleText(), QStringLiteral("0.10 mm + 0.50 mm x Wurzel (Aufstellungen)"));
    modal.onModal(KxStanNiDialog::kTemplateId, [](Probe& d) {
        EXPECT_EQ(d.comboItems(KxNetRuleDialog::kFormCombo), QStringList({QStringLiteral("Nivellement (Strecken)")}));
        // The setups form was stored just before, but it is not offered here, so the dialog falls
        // back to the first form.
        EXPECT_EQ(d.comboSel(KxNetRuleDialog::kFormCombo), 0);
        d.click(IDCANCEL);
    });
    KxStanNiDialog planned(std::nullopt, nullptr, false, false);
    planned.DoModal();
}

TEST_F(KxNetRuleDialogTest, TheOtherHeightDialogInItsTwoForms)
{
    // Arc seconds, set before the dialog is built so that its labels and values come up in that
    // unit.
    KxCoreServices::Get().SetSetting(1, KxCoreServices::kAngle);
    modal.onModal(KxStanHoDialog::kTemplateId, [](Probe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Gewichtung der Höhenunterschiede (sonstige)"));
        EXPECT_EQ(d.comboSel(KxNetRuleDialog::kFormCombo), 1);
        EXPECT_TRUE(d.visible(28205));
        EXPECT_FALSE(d.visible(28171));
        EXPECT_EQ(d.text(28211), QStringLiteral("Winkelgenauigkeit (\")"));
        // The rule holds 0.3 mgon; 1 mgon is 3.24 arc seconds, so 0.972 is shown with two
        // decimals.
        EXPECT_EQ(d.text(28205), QStringLiteral("0.97"));
        // Typed with three decimals so that it converts back to exactly 0.3; the 0.97 on display
        // would give 0.2994.
        d.type(28205, QStringLiteral("0.972"));
        // Away to the other form and back before OK: the value typed into the field hidden
        // meanwhile must survive, as TRI3=0.3 below shows.
        d.select(KxNetRuleDialog::kFormCombo, 0);
        EXPECT_TRUE(d.visible(28171));
        EXPECT_FALSE(d.visible(28205));
        d.select(KxNetRuleDialog::kFormCombo, 1);
        d.click(IDOK);
    });
    KxStanHoDialog dialog(std::nullopt, nullptr, 1, true);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(ProjectSettings().contains(QStringLiteral("TRI3=0.3\r\n"))) << ProjectSettings().toStdString();
    // 0.3 mgon across 1 km is 4.71 mm, the part that grows with D.
    EXPECT_EQ(dialog.GetRuleText(), QStringLiteral("10.00 mm + 4.71 mm x D[km] + 78.0 mm x DxD[km]"));
}

TEST_F(KxNetRuleDialogTest, TheDirectionDialogShowsTheDistancePartInEitherForm)
{
    modal.onModal(KxStanRiDialog::kTemplateId, [](Probe& d) {
        EXPECT_EQ(d.text(28172), QStringLiteral("0.15"));
        EXPECT_EQ(d.text(28182), QStringLiteral("&Zentrierfehler (mgon / D[km])"));
        // 0.3 mgon and 0.15 mgon at 1 km: 0.335 mgon, 5.27 mm across at 1000 m
        EXPECT_EQ(d.text(KxNetRuleDialog::kResult), QStringLiteral("0.34 mgon"));
        EXPECT_EQ(d.text(KxStanRiDialog::kLateral), QStringLiteral("5.27 mm"));
        EXPECT_EQ(
            d.comboItems(KxStanRiDialog::kModeCombo),
            QStringList({QStringLiteral("Zentrierfehler (mgon / D[km])"), QStringLiteral("Zentrierfehler (mm)")}));
        EXPECT_TRUE(d.enabled(KxStanRiDialog::kModeCombo));
        // Changing the form converts the value at 1 km instead of only renaming it: 0.15 mgon
        // across 1000 m is 2.36 mm, shown as 2.4.
        d.select(KxStanRiDialog::kModeCombo, 1);
        EXPECT_EQ(d.comboSel(KxStanRiDialog::kModeCombo), 1);
        EXPECT_EQ(d.text(28172), QStringLiteral("2.4"));
        EXPECT_EQ(d.text(28182), QStringLiteral("&Zentrierfehler (mm)"));
        d.type(28172, QStringLiteral("2.0"));
        d.click(IDOK);
    });
    KxStanRiDialog dialog(std::nullopt, nullptr, true);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    KxNetWeightRule stored(4);
    // Reads the stored rule into texts and mode, which are looked at directly below.
    stored.Load();
    // 1 mgon at 1 km is 15.708 mm, so 2 / 15.708 = 0.127. The angle is what is stored, and the
    // mode tells that it is shown in mm.
    EXPECT_EQ(stored.texts[1], QStringLiteral("0.127")); // 2 mm as an angle at 1 km
    EXPECT_EQ(stored.mode, 1);
    EXPECT_EQ(stored.GetRuleText(), QStringLiteral("0.30 mgon + 2.0 (mm Zentrierfehler)"));
}

TEST_F(KxNetRuleDialogTest, ADirectionRuleStoredInGonOpensAndIsStoredInArcSeconds)
{
    // UNIT=2 marks the values as gon, while the setting on the next line asks for arc seconds, so
    // the dialog has to convert on opening.
    WriteProjectSettings("[StanRiDialog]\r\nPAR1=0.30\r\nPAR2=0.15\r\nUNIT=2\r\nMODE=0\r\n");
    KxCoreServices::Get().SetSetting(1, KxCoreServices::kAngle);
    modal.onModal(KxStanRiDialog::kTemplateId, [](Probe& d) {
        EXPECT_EQ(d.text(28181), QStringLiteral("&Konstanter Anteil (\")"));
        // 0.30 x 3.24 = 0.972, and 0.15 x 3.24 = 0.486 below.
        EXPECT_EQ(d.text(28171), QStringLiteral("0.972"));
        EXPECT_EQ(d.text(28172), QStringLiteral("0.486"));
        EXPECT_EQ(d.comboItems(KxStanRiDialog::kModeCombo).value(0), QStringLiteral("Zentrierfehler (\" / D[km])"));
        // the same 0.335 mgon as under gon, in arc seconds
        EXPECT_EQ(d.text(KxNetRuleDialog::kResult), QStringLiteral("1.09 \""));
        d.click(IDOK);
    });
    KxStanRiDialog dialog(std::nullopt, nullptr, true);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const QString saved = ProjectSettings();
    // Unit and values must change together: 0.972 stored beside UNIT=2 would be read as mgon the
    // next time.
    EXPECT_TRUE(saved.contains(QStringLiteral("UNIT=1\r\n"))) << saved.toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("PAR1=0.972\r\n"))) << saved.toStdString();
    double values[KxNetWeightRule::kMaxValues];
    dialog.GetRule(values, nullptr);
    // GetRule gives mgon whatever the display unit, 0.972 / 3.24 = 0.3; the tolerance allows for
    // rounding in the conversion.
    EXPECT_NEAR(values[0], 0.3, 1e-12);
}

TEST_F(KxNetRuleDialogTest, TheZenithDialogTestsInTheAngleUnit)
{
    modal.onModal(KxStanZwDialog::kTemplateId, [](Probe& d) {
        // The unit in the label is the gon set by SetUp.
        EXPECT_EQ(d.text(28181), QStringLiteral("Winkelgenauigkeit (mgon)"));
        EXPECT_EQ(d.text(KxNetRuleDialog::kResult), QStringLiteral("0.88 mgon"));
        d.click(IDCANCEL);
    });
    KxStanZwDialog dialog(std::nullopt, nullptr, true);
    dialog.DoModal();
}

TEST_F(KxNetRuleDialogTest, LettersInAParameterAreRefusedAndTheStoredRuleStays)
{
    using Make = std::function<std::unique_ptr<KxNetRuleDialog>()>;
    // One row per dialog: the template to drive, the rule kind its storage is read by, a parameter
    // field to spoil, and a factory, since the constructors take different arguments.
    const struct
    {
        unsigned templateId;
        int kind;
        int field;
        Make make;
    } cases[] = {
        {KxStanDiDialog::kTemplateId, 3, 28171, [] { return std::make_unique<KxStanDiDialog>(std::nullopt, nullptr, true); }},
        {KxStanRiDialog::kTemplateId, 4, 28172, [] { return std::make_unique<KxStanRiDialog>(std::nullopt, nullptr, true); }},
        {KxStanNiDialog::kTemplateId, 6, 28172,
         [] { return std::make_unique<KxStanNiDialog>(std::nullopt, nullptr, false, true); }},
        {KxStanHoDialog::kTemplateId, 7, 28205,
         [] { return std::make_unique<KxStanHoDialog>(std::nullopt, nullptr, 0, true); }},
        {KxStanZwDialog::kTemplateId, 8, 28202, [] { return std::make_unique<KxStanZwDialog>(std::nullopt, nullptr, true); }},
        {KxStanBlDialog::kTemplateId, 9, 28222, [] { return std::make_unique<KxStanBlDialog>(std::nullopt, nullptr, true); }},
    };
    // Without a main window no box would be recorded and the counts below would not grow.
    ShowMessageBoxes();
    // Registered once for the whole loop, which brings up this box in each case.
    modal.onBox(kxw::DataExchange::MsgNumber(), 1, -1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const QString before = KxNetWeightRule(c.kind).GetRuleText();
        // The boxes add up over the cases, so each one is checked against the count before it.
        // Exactly one more means that typing and Cancel raised none, only OK did.
        const qsizetype boxes = modal.boxes().size();
        int focus = -1;
        // Starts as a text that is not empty, so the check for an empty result fails if the
        // handler did not run; the -1 for the focus does the same.
        QString result = QStringLiteral("not read");
        modal.onModal(c.templateId, [&](Probe& d) {
            // The last character is the letter O, not a zero. A lenient reader would stop there
            // and take 0.5.
            d.type(c.field, QStringLiteral("0.5O"));
            result = d.text(KxNetRuleDialog::kResult);
            d.click(IDOK);
            // Read between the refused OK and Cancel, while the dialog is still open with the
            // focus put on the bad field.
            focus = d.focusId();
            d.click(IDCANCEL);
        });
        EXPECT_EQ(c.make()->DoModal(), IDCANCEL) << "OK refused";
        ASSERT_EQ(modal.boxes().size(), boxes + 1);
        EXPECT_EQ(modal.boxes().back().text, kxw::DataExchange::MsgNumber());
        EXPECT_EQ(focus, c.field);
        EXPECT_TRUE(result.isEmpty()) << "no result of letters read as 0: " << result.toStdString();
        // A new calculator gives the same text as before the dialog, so no part of the refused
        // rule was stored.
        EXPECT_EQ(KxNetWeightRule(c.kind).GetRuleText(), before);
    }
    EXPECT_FALSE(ProjectSettings().contains(QStringLiteral("0.5O"))) << ProjectSettings().toStdString();
}

TEST_F(KxNetRuleDialogTest, LettersInTheDirectionsDistancePartKeepItsForm)
{
    ShowMessageBoxes();
    modal.onBox(kxw::DataExchange::MsgNumber(), 1);
    modal.onModal(KxStanRiDialog::kTemplateId, [](Probe& d) {
        // The first character is the letter O, so there is no number to convert.
        d.type(KxStanRiDialog::kDistancePart, QStringLiteral("O.15"));
        d.select(KxStanRiDialog::kModeCombo, 1);
        // The change of form needs the value for its conversion; as that cannot be read, the combo
        // returns to the old form and the focus goes to the field.
        EXPECT_EQ(d.comboSel(KxStanRiDialog::kModeCombo), 0);
        EXPECT_EQ(d.text(KxStanRiDialog::kDistancePart), QStringLiteral("O.15")) << "not turned into 0 mm";
        EXPECT_EQ(d.focusId(), KxStanRiDialog::kDistancePart);
        // With a readable number the same selection goes through, and 0.15 mgon becomes 2.4 mm.
        d.type(KxStanRiDialog::kDistancePart, QStringLiteral("0.15"));
        d.select(KxStanRiDialog::kModeCombo, 1);
        EXPECT_EQ(d.text(KxStanRiDialog::kDistancePart), QStringLiteral("2.4"));
        d.click(IDCANCEL);
    });
    KxStanRiDialog dialog(std::nullopt, nullptr, true);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // One box for the refused change; neither the second selection nor Cancel added another.
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].text, kxw::DataExchange::MsgNumber());
}
} // namespace kxnetruledialogtest
