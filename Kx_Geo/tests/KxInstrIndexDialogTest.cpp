// The index correction dialog over the raw data of data/calib/index.z: the instruments with face-II zenith angles
// and their counts, the sigma fields in the angle unit, the evaluation and the take-over into the table.

#include "calib/ui/KxInstrIndexDialog.h"
#include "KxCalibTestSupport.h"
#include "app/KxCoreServices.h"
#include "calib/KxIndexCorrection.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "tachy/KxInstruments.h"
#include "tachy/KxRawData.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>

namespace
{
class KxInstrIndexDialogTest : public KxCalibFiles
{
protected:
    void SetUp() override
    {
        KxCalibFiles::SetUp();
        ASSERT_EQ(data.Preload(kxtest::DataPath(QStringLiteral("calib/index.z")), 2, nullptr, nullptr, counts, 1), 1);
    }
    void TearDown() override
    {
        KxCoreServices::Get().SetSetting(angleUnit, 45);
        KxCalibFiles::TearDown();
    }
    static QStringList Rows(KxListCtrl& list)
    {
        QStringList rows;
        for (int r = 0; r < list.GetItemCount(); ++r)
            rows << list.GetItemText(r, 0) + u'|' + list.GetItemText(r, 1) + u'|' + list.GetItemText(r, 2);
        return rows;
    }
    static void SelectRow(KxInstrIndexDialog& dialog, int row)
    {
        dialog.GetList()->SetCurSel(row);
        dialog.OnListClick(kxw::ListClick{row, 0, kxw::ListClick::Left}, 0);
    }

    const int angleUnit = KxCoreServices::Get().GetSetting(45);
    KxRecordingReports reports;
    KxRawData data{feedback, &reports};
    int64_t counts[100] = {};
};
} // namespace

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
    dialog.DoModal();
    EXPECT_NEAR(dialog.GetCorrection().GetIndex(1), 0.00041558085310656985, 1e-13);
    KxInstruments reread(1);
    EXPECT_NEAR(reread.GetInstrument(1)->GetValue(KxInstrument::kIndex), 0.00042, 0.000005);
}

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
        SelectRow(dialog, 1);
        EXPECT_DOUBLE_EQ(dialog.GetCorrection().GetConstSigma(1), 3.0 / 3240);
        EXPECT_EQ(d.text(KxInstrIndexDialog::kConstSigma), QStringLiteral("0.97")); // instrument 3: 0.3 mgon
        SelectRow(dialog, 0);
        EXPECT_EQ(d.text(KxInstrIndexDialog::kConstSigma), QStringLiteral("3.00"));
        d.kickIdle();
        EXPECT_FALSE(d.enabled(KxInstrIndexDialog::kResult));
        d.click(IDCANCEL);
    });
    dialog.DoModal();
}
