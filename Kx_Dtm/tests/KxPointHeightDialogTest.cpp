// The dialogs of heights from the model offscreen, reached through their decisions: they open with the choice that
// fits the selection (never the active point, whatever a scope stored earlier says), show the counts behind their
// texts, offer the visibility switch only for a model with border or holes, hand the user's choice over, store
// their switches but not the choice of points, and hand nothing over on Cancel.

#include "KxDtmRegisterResources.h"
#include "display/KxDtmHeightsDecision.h"
#include "display/ui/KxHeightDiffDialog.h"
#include "display/ui/KxPointHeightDialog.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxpointheightdialogtest
{
using Probe = kxw::test::UiProbe;
using D = KxPointHeightDialog;
using H = KxHeightDiffDialog;

// Each test runs against an installation of its own in a temporary folder. Store prepares the
// user's INI before a dialog opens, the modal driver plays the user, and StoredText reads back
// what the dialog wrote.
class KxPointHeightDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        // The ASSERT macros end SetUp at the first failure, so nothing is installed below an
        // invalid temporary path.
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
    }
    // TearDown runs before the members are destroyed, so the temporary folder is no longer the
    // current one when its destructor removes it.
    void TearDown() override { QDir::setCurrent(previousFolder); }

    // Replaces the whole INI text, so keys of an earlier call do not survive. The chain is reset
    // after the write, so that the next dialog meets the new text.
    void Store(const char* ini)
    {
        kxtest::WriteFile(UserIni(), ini);
        app.GetPersist()->ResetChain();
    }
    QString UserIni() const { return temp.path() + QStringLiteral("/usr/KxUser.INI"); }
    // A file that cannot be opened gives an empty text. A check that a key is absent therefore
    // means something only next to one that finds another key.
    QString StoredText() const
    {
        QFile file(UserIni());
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

    // Taken when the fixture is constructed, before SetUp installs anything, so it is the folder
    // the test program was in.
    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxWinApp app;
    kxw::test::ModalDriver modal;
};

/// The radio that is checked among the ids; 0 when none is.
int CheckedRadio(Probe& d, std::initializer_list<int> ids)
{
    // The ids are tried in the order given and the first checked one wins, so the result tells
    // which radio is on but not that it is the only one.
    for (const int id : ids)
        if (d.check(id) == 1) return id;
    return 0;
}

TEST_F(KxPointHeightDialogTest, PlanePointsOpenWithTheChoiceTheSelectionFits)
{
    // Scope 0 stands for the active point. Were the stored value used, each case below would open
    // with that radio, which is enabled here because P12 is given.
    Store("[PointHeightDialog]\r\nSCOPE=0\r\n");
    // The cases follow the order of preference: selected points without height if there are some,
    // otherwise the selected points, otherwise all points without height. The count in brackets
    // depends on the selection and not on the matches, so 2 selected points with heights show
    // "(0)" while an empty selection shows no number.
    const struct
    {
        const char* name;
        std::int64_t selected;
        std::int64_t selectedWithoutHeight;
        int chosen;
        const char* selectedText;
        const char* withoutHeightText;
    } cases[] = {
        {"nothing selected", 0, 0, D::kAllWithoutHeight, "&Selektierte Punkte", "Selektierte Punkte &ohne Höhe"},
        {"a selected point lacks its height", 3, 1, D::kSelectedWithoutHeight, "&Selektierte Punkte (3)",
         "Selektierte Punkte &ohne Höhe (1)"},
        {"all selected points have heights", 2, 0, D::kSelected, "&Selektierte Punkte (2)",
         "Selektierte Punkte &ohne Höhe (0)"},
    };
    for (const auto& c : cases) {
        // The handler may hold the case by reference because Show runs it within the same pass of
        // the loop.
        modal.onModal(D::kTemplateId, [&c](Probe& d) {
            EXPECT_EQ(d.caption(), QStringLiteral("Höhen für Lagepunkte"));
            EXPECT_EQ(CheckedRadio(d, {D::kActivePoint, D::kSelected, D::kSelectedWithoutHeight, D::kAllWithoutHeight}),
                      c.chosen)
                << c.name;
            EXPECT_EQ(d.text(D::kSelected), QString::fromUtf8(c.selectedText)) << c.name;
            EXPECT_EQ(d.text(D::kSelectedWithoutHeight), QString::fromUtf8(c.withoutHeightText)) << c.name;
            EXPECT_EQ(d.text(D::kAllWithoutHeight), QStringLiteral("&Alle Punkte ohne Höhe (7)")) << c.name;
            EXPECT_EQ(d.enabled(D::kSelected), c.selected > 0) << c.name;
            // What counts is that something is selected, not that something matches: with 2
            // selected points and none lacking a height this radio can still be chosen.
            EXPECT_EQ(d.enabled(D::kSelectedWithoutHeight), c.selected > 0) << c.name;
            EXPECT_EQ(d.text(D::kActivePoint), QStringLiteral("Aktiver &Punkt P12")) << c.name;
            EXPECT_TRUE(d.enabled(D::kActivePoint)) << c.name;
            d.click(IDCANCEL);
        });
        KxDtmPlaneHeightsDecision decision(QStringLiteral("Höhen für Lagepunkte"));
        // The decision carries both directions: name and counts go in before Show, while scope,
        // switches and accepted come back after OK.
        decision.activePoint = QStringLiteral("P12");
        decision.allCount = 7;
        decision.selectedCount = c.selected;
        decision.selectedMatching = c.selectedWithoutHeight;
        EXPECT_FALSE(KxDecisionDialogs::Show(decision)) << c.name;
        EXPECT_FALSE(decision.accepted) << c.name;
    }
}

TEST_F(KxPointHeightDialogTest, TheModelDecidesTheVisibilitySwitchWhateverWasStored)
{
    // Each stored value contradicts its model, so a dialog that followed the INI would fail both
    // cases: 1 is stored for a model without border, 0 for one with a border.
    const struct
    {
        const char* stored;
        bool bordered;
    } cases[] = {{"[PointHeightDialog]\r\nVISIB=1\r\n", false}, {"[PointHeightDialog]\r\nVISIB=0\r\n", true}};
    for (const auto& c : cases) {
        Store(c.stored);
        modal.onModal(D::kTemplateId, [&c](Probe& d) {
            EXPECT_EQ(d.check(D::kVisibleOnly), c.bordered ? 1 : 0) << c.stored;
            EXPECT_EQ(d.enabled(D::kVisibleOnly), c.bordered) << c.stored;
            EXPECT_EQ(d.text(D::kActivePoint), QStringLiteral("Aktiver &Punkt ")) << "no active point";
            EXPECT_FALSE(d.enabled(D::kActivePoint));
            // OK without a click on the switch hands over the state the dialog opened with, which
            // shows that the result also follows the model.
            d.click(IDOK);
        });
        KxDtmPlaneHeightsDecision decision(QStringLiteral("Höhen für Lagepunkte"));
        decision.bordered = c.bordered;
        ASSERT_TRUE(KxDecisionDialogs::Show(decision));
        EXPECT_EQ(decision.visibleOnly, c.bordered) << c.stored;
    }
}

TEST_F(KxPointHeightDialogTest, PlanePointsHandTheChoiceOverAndStoreTheSwitchesOnly)
{
    // The list switch is stored as off so that the click below turns it on, and LIST=1 can then
    // only come from this dialog.
    Store("[PointHeightDialog]\r\nLIST=0\r\n");
    modal.onModal(D::kTemplateId, [](Probe& d) {
        EXPECT_EQ(d.check(D::kWriteList), 0) << "stored";
        // With 4 selected points that all lack a height the dialog opens with the selected points
        // without height, so scope 1 comes from this click. The visibility switch starts on
        // because of the border, and its click turns it off.
        d.click(D::kSelected);
        d.click(D::kVisibleOnly);
        d.click(D::kWriteList);
        d.click(IDOK);
    });
    KxDtmPlaneHeightsDecision decision(QStringLiteral("Höhen für Lagepunkte"));
    decision.selectedCount = 4;
    decision.selectedMatching = 4;
    decision.bordered = true;
    ASSERT_TRUE(KxDecisionDialogs::Show(decision));
    EXPECT_TRUE(decision.accepted);
    EXPECT_EQ(decision.scope, 1);
    EXPECT_FALSE(decision.visibleOnly);
    EXPECT_TRUE(decision.list);
    // Read after Show has returned, when the dialog has stored its switches. The LIST check also
    // proves that the file was readable, which the absence of SCOPE alone would not.
    const QString stored = StoredText();
    EXPECT_TRUE(stored.contains(QStringLiteral("LIST=1"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("SCOPE"))) << stored.toStdString();

    // Store is not called in between, so this second dialog reads what the first one wrote: the
    // list switch is on, but the choice is made afresh from the 4 matching points.
    modal.onModal(D::kTemplateId, [](Probe& d) {
        EXPECT_EQ(d.check(D::kSelectedWithoutHeight), 1) << "the selection decides again, not the last choice";
        EXPECT_EQ(d.check(D::kWriteList), 1);
        // The click moves the choice away from the opening one, so that Cancel has something to
        // discard; the scope keeps the 0 it had before Show.
        d.click(D::kAllWithoutHeight);
        d.click(IDCANCEL);
    });
    KxDtmPlaneHeightsDecision cancelled(QStringLiteral("Höhen für Lagepunkte"));
    cancelled.selectedCount = 4;
    cancelled.selectedMatching = 4;
    EXPECT_FALSE(KxDecisionDialogs::Show(cancelled));
    EXPECT_FALSE(cancelled.accepted);
    EXPECT_EQ(cancelled.scope, 0) << "nothing handed over";
}

TEST_F(KxPointHeightDialogTest, HeightDifferencesOpenWithTheChoiceTheSelectionFits)
{
    // Both stored values must be overruled: scope 0 would mean the active point, and VISIB=1 would
    // check a switch that a model without border does not offer.
    Store("[HeightDiffDialog]\r\nSCOPE=0\r\nVISIB=1\r\n");
    // Unlike the plane points, a selection without a match does not count here: 3 selected points
    // of which 0 have a height open with all points. The radio for the selected ones is enabled
    // nevertheless and shows "(0)".
    const struct
    {
        const char* name;
        std::int64_t selected;
        std::int64_t selectedWithHeight;
        int chosen;
        const char* selectedText;
    } cases[] = {
        {"nothing selected", 0, 0, H::kAll, "&Selektierte Punkte mit Höhe"},
        {"no selected point with height", 3, 0, H::kAll, "&Selektierte Punkte mit Höhe (0)"},
        {"selected points with height", 3, 2, H::kSelected, "&Selektierte Punkte mit Höhe (2)"},
    };
    for (const auto& c : cases) {
        modal.onModal(H::kTemplateId, [&c](Probe& d) {
            EXPECT_EQ(d.caption(), QStringLiteral("Höhendifferenz zu DGM"));
            EXPECT_EQ(CheckedRadio(d, {H::kActivePoint, H::kSelected, H::kAll}), c.chosen) << c.name;
            EXPECT_EQ(d.text(H::kSelected), QString::fromUtf8(c.selectedText)) << c.name;
            EXPECT_EQ(d.enabled(H::kSelected), c.selected > 0) << c.name;
            EXPECT_EQ(d.text(H::kAll), QStringLiteral("&Alle Punkte mit Höhe (5)")) << c.name;
            EXPECT_EQ(d.text(H::kActivePoint), QStringLiteral("Aktiver &Punkt ")) << c.name;
            EXPECT_FALSE(d.enabled(H::kActivePoint)) << c.name;
            EXPECT_EQ(d.check(H::kVisibleOnly), 0) << "a model without border or holes";
            EXPECT_FALSE(d.enabled(H::kVisibleOnly));
            d.click(IDCANCEL);
        });
        // No active point is set, so its radio shows the bare text and is disabled in all three
        // cases.
        KxDtmHeightDiffDecision decision(QStringLiteral("Höhendifferenz zu DGM"));
        decision.allCount = 5;
        decision.selectedCount = c.selected;
        decision.selectedMatching = c.selectedWithHeight;
        EXPECT_FALSE(KxDecisionDialogs::Show(decision)) << c.name;
    }
}

TEST_F(KxPointHeightDialogTest, HeightDifferencesHandTheChoiceOverAndStoreTheSwitchesOnly)
{
    // An empty INI brings out the defaults: the list switch is on and the new project off. The
    // visibility switch is on because the decision below has a border.
    Store("");
    modal.onModal(H::kTemplateId, [](Probe& d) {
        EXPECT_EQ(d.text(H::kActivePoint), QStringLiteral("Aktiver &Punkt 2001"));
        EXPECT_TRUE(d.enabled(H::kActivePoint));
        EXPECT_EQ(d.check(H::kActivePoint), 0);
        EXPECT_EQ(d.check(H::kVisibleOnly), 1);
        EXPECT_EQ(d.check(H::kWriteList), 1);
        EXPECT_EQ(d.check(H::kNewProject), 0);
        // Without this click the scope would be 2, as the second dialog below shows; the active
        // point can be chosen but has to be picked by the user.
        d.click(H::kActivePoint);
        d.click(H::kNewProject);
        d.click(H::kWriteList);
        d.click(IDOK);
    });
    KxDtmHeightDiffDecision decision(QStringLiteral("Höhendifferenz zu DGM"));
    decision.activePoint = QStringLiteral("2001");
    decision.bordered = true;
    ASSERT_TRUE(KxDecisionDialogs::Show(decision));
    EXPECT_EQ(decision.scope, 0);
    EXPECT_TRUE(decision.visibleOnly);
    EXPECT_FALSE(decision.list);
    EXPECT_TRUE(decision.newProject);
    // The new project is stored under SAVE. Both switches were clicked away from their defaults,
    // so the two values show that the user's state was written.
    const QString stored = StoredText();
    EXPECT_TRUE(stored.contains(QStringLiteral("SAVE=1"))) << stored.toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("LIST=0"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("SCOPE"))) << stored.toStdString();

    // The switches come back from the INI, while the choice returns to all points although the
    // last one was the active point and a point is active again.
    modal.onModal(H::kTemplateId, [](Probe& d) {
        EXPECT_EQ(d.check(H::kAll), 1) << "the active point is never the first choice";
        EXPECT_EQ(d.check(H::kNewProject), 1);
        d.click(IDOK);
    });
    KxDtmHeightDiffDecision again(QStringLiteral("Höhendifferenz zu DGM"));
    again.activePoint = QStringLiteral("2001");
    ASSERT_TRUE(KxDecisionDialogs::Show(again));
    EXPECT_EQ(again.scope, 2);
}
} // namespace kxpointheightdialogtest
