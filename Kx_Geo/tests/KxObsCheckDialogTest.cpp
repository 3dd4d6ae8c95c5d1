// The dialog of the fore and back check driven offscreen: with nothing to compare OK ticks the comparison of the
// chosen source, beeps and stays open; the next OK writes the levelling list and keeps the choices for the next
// dialog; the source and two-way choices follow the height box. Check also runs without the window.

#include "obsmodel/ui/KxObsCheckDialog.h"

#include "KxObsListFiles.h"
#include "KxObsModelFixtures.h"
#include "obs/KxObsData.h"
#include "platform/KxBeep.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"

namespace checkdialogtest
{
using Dialog = KxObsCheckDialog;

class KxObsCheckDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        using kxobsmodeltest::Levelled;
        using kxobsmodeltest::Station;
        // P0 -> P1 levelled both ways, P1 -> P2 once
        data.AddStation(Station(QStringLiteral("P0"), {Levelled(QStringLiteral("P1"), 1.0)}), true, feedback);
        data.AddStation(Station(QStringLiteral("P1"),
                                {Levelled(QStringLiteral("P0"), -1.001), Levelled(QStringLiteral("P2"), 0.3)}),
                        true, feedback);
        data.Sort();
    }
    KxRecordingFeedback feedback;
    KxObsData data;
};
} // namespace checkdialogtest

using checkdialogtest::Dialog;
using checkdialogtest::KxObsCheckDialogTest;

TEST_F(KxObsCheckDialogTest, NothingChosenTicksTheFittingBoxThenListsAndKeepsTheChoices)
{
    kxw::RecordingBeep beep;
    kxw::test::ModalDriver modal;
    modal.onModal(Dialog::kTemplate, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Hin-Rück-Vergleich"));
        EXPECT_EQ(d.check(Dialog::kLevelling), 1); // the source given to the dialog
        EXPECT_TRUE(d.enabled(Dialog::kTwoWay));
        d.click(Dialog::kDistances);
        d.click(Dialog::kHeights);
        EXPECT_FALSE(d.enabled(Dialog::kTachymetry));
        EXPECT_FALSE(d.enabled(Dialog::kTwoWay));
        d.click(IDOK);
        EXPECT_EQ(beep.Types(), QList<unsigned>{kxw::MB_ICONEXCLAMATION});
        EXPECT_EQ(d.check(Dialog::kHeights), 1);
        EXPECT_EQ(d.check(Dialog::kDistances), 0);
        EXPECT_TRUE(d.enabled(Dialog::kTwoWay));
        d.click(Dialog::kTwoWay);
        d.click(IDOK);
    });
    Dialog dialog(data, 1, nullptr);
    dialog.SetFeedback(feedback);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetOptions().twoWay, 1);
    const QString listed = ListText();
    EXPECT_TRUE(listed.contains(QStringLiteral("Hin-Rück-Vergleich des Nivellements"))) << listed.toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("  P1                P2\n"))) << listed.toStdString();
    EXPECT_FALSE(listed.contains(QStringLiteral("500.000"))) << "distances were not chosen";

    modal.onModal(Dialog::kTemplate, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.check(Dialog::kDistances), 0);
        EXPECT_EQ(d.check(Dialog::kHeights), 1);
        EXPECT_EQ(d.check(Dialog::kTwoWay), 1);
        EXPECT_EQ(d.check(Dialog::kLevelling), 1);
        d.click(IDOK);
    });
    Dialog again(data, 0, nullptr);
    again.SetFeedback(feedback);
    EXPECT_EQ(again.DoModal(), IDOK);
}

TEST_F(KxObsCheckDialogTest, TachymetryFindsNoLevelledValuesAndSaysSo)
{
    kxw::test::ModalDriver modal;
    modal.onModal(Dialog::kTemplate, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.check(Dialog::kTachymetry), 1);
        EXPECT_FALSE(d.enabled(Dialog::kTwoWay));
        d.click(Dialog::kDistances); // heights from tachymetry only: the levelled ones stay out
        d.click(IDOK);
    });
    Dialog dialog(data, 0, nullptr);
    dialog.SetFeedback(feedback);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(ListText().toStdString(), "\n");
}

TEST_F(KxObsCheckDialogTest, CheckWithoutTheWindowTakesTheOptionBlock)
{
    Dialog dialog(data, 0, nullptr);
    dialog.SetFeedback(feedback);
    const Dialog::Options levelling{1, 1, 1, 0};
    ASSERT_TRUE(dialog.Check(&levelling, true, false));
    const QString listed = ListText();
    EXPECT_TRUE(listed.contains(QStringLiteral("500.000       500.000"))) << listed.toStdString();
    EXPECT_FALSE(listed.contains(QStringLiteral("Nur einmal"))) << "no two-way check asked";
}
