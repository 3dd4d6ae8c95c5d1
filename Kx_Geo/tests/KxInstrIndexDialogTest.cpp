// The index correction dialog over the raw data of data/calib/index.z: the instruments with face-II zenith angles
// and their counts, the sigma fields in the angle unit (letters refused), the evaluation and the take-over into the
// table.

#include "calib/ui/KxInstrIndexDialog.h"
#include "KxCalibTestSupport.h"
#include "app/KxCoreServices.h"
#include "calib/KxIndexCorrection.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "tachy/KxInstruments.h"
#include "tachy/KxRawData.h"
#include "tachy/ui/KxInstrDialog.h"
#include "tachy/ui/KxInstrumentDialog.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace
{
// Loads the raw data once per test. The dialog gets the same data, reports and counts objects, so
// these members must live as long as the dialog of the test.
class KxInstrIndexDialogTest : public KxCalibFiles
{
protected:
    void SetUp() override
    {
        KxCalibFiles::SetUp();
        mainWindow.Create(new QWidget); // the table dialogs' save questions are message boxes
        app.SetMainWnd(&mainWindow);
        // Preload also fills counts, which the tests hand to the dialog through SetCounts; without
        // it the list of instruments could not show its last column.
        ASSERT_EQ(data.Preload(kxtest::DataPath(QStringLiteral("calib/index.z")), 2, nullptr, nullptr, counts, 1), 1);
    }
    void TearDown() override
    {
        // The tests change the angle unit in the shared core services, so it is put back before
        // the base class tears down.
        KxCoreServices::Get().SetSetting(angleUnit, 45);
        app.SetMainWnd(nullptr);
        KxCalibFiles::TearDown();
    }
    // Joins number, name and count of a row with bars, so one comparison covers the whole list.
    static QStringList Rows(KxListCtrl& list)
    {
        QStringList rows;
        for (int r = 0; r < list.GetItemCount(); ++r)
            rows << list.GetItemText(r, 0) + u'|' + list.GetItemText(r, 1) + u'|' + list.GetItemText(r, 2);
        return rows;
    }
    // Marks the row and then passes the click to the dialog, which stores the sigma fields for the
    // row being left and shows those of the new one. If a field holds letters, the dialog sets the
    // selection back.
    static void SelectRow(KxInstrIndexDialog& dialog, int row)
    {
        dialog.GetList()->SetCurSel(row);
        dialog.OnListClick(kxw::ListClick{row, 0, kxw::ListClick::Left}, 0);
    }

    // Read while the fixture is built, before a test sets its own unit.
    const int angleUnit = KxCoreServices::Get().GetSetting(45);
    kxw::Wnd mainWindow;
    KxRecordingReports reports;
    // data takes the address of reports and has to be declared after it.
    KxRawData data{feedback, &reports};
    int64_t counts[100] = {};
};
} // namespace

// Follows the index from the evaluation through the table dialog into the file. The scripts for
// the table and its save question are registered further down but still before DoModal, and they
// run while the take-over click is being handled.
TEST_F(KxInstrIndexDialogTest, ListsTheInstrumentsEvaluatesAndTakesTheResultOver)
{
    KxCoreServices::Get().SetSetting(2, 45);
    kxw::test::ModalDriver modal;
    KxInstrIndexDialog dialog(data, reports, nullptr);
    dialog.SetCounts(counts);
    modal.onModal(KxInstrIndexDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        ASSERT_NE(dialog.GetList(), nullptr);
        EXPECT_EQ(Rows(*dialog.GetList()), QStringList({"01|TS1|3", "03|EDM3|1"}));
        EXPECT_EQ(d.text(KxInstrIndexDialog::kConstLabel), QStringLiteral("&Standardabweichung konstant (mgon)"));
        EXPECT_EQ(d.text(KxInstrIndexDialog::kConstSigma), QStringLiteral("0.50"));
        EXPECT_EQ(d.text(KxInstrIndexDialog::kDistSigma), QStringLiteral("0.10"));
        // The buttons are enabled or disabled in idle processing, so each check of their state
        // needs a kickIdle after the last action.
        d.kickIdle();
        EXPECT_TRUE(d.enabled(KxInstrIndexDialog::kCompute));
        EXPECT_FALSE(d.enabled(KxInstrIndexDialog::kResult));
        EXPECT_FALSE(d.enabled(KxInstrIndexDialog::kTakeOver));
        d.click(KxInstrIndexDialog::kCompute);
        d.kickIdle();
        EXPECT_TRUE(d.enabled(KxInstrIndexDialog::kResult));
        EXPECT_TRUE(d.enabled(KxInstrIndexDialog::kTakeOver));
        d.click(KxInstrIndexDialog::kTakeOver);
        d.click(IDCANCEL);
    });
    // The result goes through the instrument table, which opens at the instrument and asks to save on closing.
    QString selected;
    modal.onModal(KxInstrDialog::kTemplateId, [&](kxw::test::UiProbe& table) {
        selected = table.text(KxInstrDialog::kNameLabelId);
        table.click(IDCANCEL);
    });
    modal.onBoxContaining(QStringLiteral("Daten wurden geändert oder neu erstellt."), 1);
    dialog.DoModal();
    EXPECT_FALSE(selected.isEmpty());
    // The correction keeps the full value, whereas the saved record has five decimals: 0.00041558
    // becomes 0.00042, hence the tolerance of half a unit in the fifth decimal below.
    EXPECT_NEAR(dialog.GetCorrection().GetIndex(1), 0.00041558085310656985, 1e-13);
    // A second table reads the file again, so the check covers what was saved and not what the
    // dialog's table holds in memory.
    KxInstruments reread(1);
    EXPECT_NEAR(reread.GetInstrument(1)->GetValue(KxInstrument::kIndex), 0.00042, 0.000005);
}

// Unlike the take-over, this way goes through the record editor, which has to be confirmed before
// the record holds the values.
TEST_F(KxInstrIndexDialogTest, InstrumentsButtonEditsTheInstrumentWithTheResult)
{
    KxCoreServices::Get().SetSetting(2, 45);
    kxw::test::ModalDriver modal;
    KxInstrIndexDialog dialog(data, reports, nullptr);
    dialog.SetCounts(counts);
    modal.onModal(KxInstrIndexDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        d.kickIdle();
        EXPECT_FALSE(d.enabled(KxInstrIndexDialog::kInstruments)) << "nothing evaluated yet";
        d.click(KxInstrIndexDialog::kCompute);
        d.kickIdle();
        EXPECT_TRUE(d.enabled(KxInstrIndexDialog::kInstruments));
        d.click(KxInstrIndexDialog::kInstruments);
        d.click(IDCANCEL);
    });
    // The table opens its record editor for instrument 1 at once, the evaluated values filled in; confirmed
    // there, the record holds them (closing without saving afterwards).
    modal.onModal(KxInstrumentDialog::kTemplateId, [](kxw::test::UiProbe& editor) { editor.click(IDOK); });
    double index = 0, sigma = 0;
    modal.onModal(KxInstrDialog::kTemplateId, [&](kxw::test::UiProbe& table) {
        // Lets the editor open and finish; the record is looked up after it.
        table.pumpPosted();
        KxInstrument* one = data.GetInstruments()->GetInstrument(1);
        ASSERT_NE(one, nullptr);
        // Read before the table closes, because the answer -2 then discards the change.
        index = one->GetValue(KxInstrument::kIndex);
        sigma = one->GetValue(KxInstrument::kSigVt);
        table.click(IDCANCEL);
    });
    // Sends the table's question on closing to the recording feedback, so this test needs no
    // script for a message box.
    data.GetInstruments()->SetFeedback(&feedback);
    feedback.SetDefaultAnswer(-2);
    dialog.DoModal();
    // A script left over would mean that the editor or the table did not open.
    EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    EXPECT_NEAR(index, dialog.GetCorrection().GetIndex(1), 0.000005);
    // The evaluation gives the sigma in gon, the record holds it in mgon with two decimals: hence
    // the factor 1000 and the tolerance 0.005.
    EXPECT_NEAR(sigma, dialog.GetCorrection().GetConstSigma(1) * 1000, 0.005);
}

// The fields work in seconds of arc while the correction keeps gon. 0.5 mgon shows as 0.5 * 3.24 =
// 1.62, and a typed 3 is stored as 3 / 3240 gon.
TEST_F(KxInstrIndexDialogTest, DegreesStoreSecondsOfArcAndShowThemAgain)
{
    KxCoreServices::Get().SetSetting(1, 45);
    kxw::test::ModalDriver modal;
    KxInstrIndexDialog dialog(data, reports, nullptr);
    dialog.SetCounts(counts);
    modal.onModal(KxInstrIndexDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(KxInstrIndexDialog::kConstLabel), QStringLiteral("&Standardabweichung konstant (\")"));
        EXPECT_EQ(d.text(KxInstrIndexDialog::kConstSigma), QStringLiteral("1.62")); // 0.5 mgon in seconds
        d.type(KxInstrIndexDialog::kConstSigma, QStringLiteral("3"));
        // Changing the row is what stores the typed 3 for instrument 1; the check follows in the
        // next line.
        SelectRow(dialog, 1);
        EXPECT_DOUBLE_EQ(dialog.GetCorrection().GetConstSigma(1), 3.0 / 3240);
        // 0.3 * 3.24 = 0.972, shown with two decimals.
        EXPECT_EQ(d.text(KxInstrIndexDialog::kConstSigma), QStringLiteral("0.97")); // instrument 3: 0.3 mgon
        SelectRow(dialog, 0);
        EXPECT_EQ(d.text(KxInstrIndexDialog::kConstSigma), QStringLiteral("3.00"));
        d.kickIdle();
        // Storing a sigma does not evaluate anything, so there is still no result to show.
        EXPECT_FALSE(d.enabled(KxInstrIndexDialog::kResult));
        d.click(IDCANCEL);
    });
    dialog.DoModal();
}

TEST_F(KxInstrIndexDialogTest, LettersInASigmaAreRefusedAndTheInstrumentKeepsItsValue)
{
    KxCoreServices::Get().SetSetting(2, 45);
    kxw::test::ModalDriver modal;
    // Two boxes are expected: one from the compute button, one from the attempt to change the row.
    modal.onBox(kxw::DataExchange::MsgNumber(), 1, 2);
    KxInstrIndexDialog dialog(data, reports, nullptr);
    dialog.SetCounts(counts);
    modal.onModal(KxInstrIndexDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        const double kept = dialog.GetCorrection().GetConstSigma(1);
        d.type(KxInstrIndexDialog::kConstSigma, QStringLiteral("O.5"));
        d.click(KxInstrIndexDialog::kCompute);
        d.kickIdle();
        EXPECT_FALSE(d.enabled(KxInstrIndexDialog::kResult)) << "nothing evaluated";
        SelectRow(dialog, 1);
        EXPECT_EQ(dialog.GetList()->GetCurSel(), 0) << "the fields still belong to instrument 1";
        EXPECT_EQ(d.text(KxInstrIndexDialog::kConstSigma), QStringLiteral("O.5"));
        EXPECT_EQ(d.focusId(), int(KxInstrIndexDialog::kConstSigma));
        EXPECT_DOUBLE_EQ(dialog.GetCorrection().GetConstSigma(1), kept);
        // A valid number goes back in before closing, so the two boxes counted below come from
        // those two attempts alone.
        d.type(KxInstrIndexDialog::kConstSigma, QStringLiteral("0.5"));
        d.click(IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_EQ(modal.boxes().size(), 2);
}
