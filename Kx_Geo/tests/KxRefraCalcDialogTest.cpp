// The dialog of the refraction determination on the synthetic survey of data/refraction: a run gives the four
// reciprocal pairs and hands them to the table sheet; a least distance no pair reaches gives the message and
// keeps no list; letters in the least distance are refused and compute nothing; the settings are kept for the
// next dialog.
#include "KxTachyTestSupport.h"

#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "tachy/KxRawData.h"
#include "tachy/KxRefraction.h"
#include "tachy/ui/KxRefraCalcDialog.h"
#include "tachy/ui/KxRefraSheet.h"
#include "testsupport/KxModalDriverGTest.h"
#include "tests/KxRecordingReports.h"

#include <QWidget>

namespace
{
using CD = KxRefraCalcDialog;

// Loads the survey once per test and provides the main window. The tests then share the data
// object between the dialogs they open.
class KxRefraCalcDialogTest : public KxTachyFiles
{
protected:
    void SetUp() override
    {
        // Has to run first: the folders used by the next step come from the base class.
        KxTachyFiles::SetUp();
        ASSERT_TRUE(kxtachytest::InstallTables(QStringLiteral("refraction"), folders.settings));
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        reports.SetAppName(QStringLiteral("ORTELA")); // the temporary lists of the runs go to the work folder
        ASSERT_EQ(data.Preload(kxtest::DataPath(QStringLiteral("refraction/refraction.z")), 1, nullptr, nullptr,
                               nullptr, 1),
                  1);
    }
    void TearDown() override
    {
        // The main window is a member of this class and is destroyed before the base class
        // members, so the application must let go of the pointer here.
        app.SetMainWnd(nullptr);
        KxTachyFiles::TearDown();
    }

    // Declared before the raw data, which is given its address: it is built first and destroyed
    // last.
    KxRecordingReports reports;
    KxRawData data{feedback, &reports};
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
};

// The sheet opens while the dialog's handler is still running, so both handlers are registered
// before DoModal.
TEST_F(KxRefraCalcDialogTest, RunGivesThePairsAndHandsThemToTheSheet)
{
    std::vector<KxRefractionResult> results;
    bool keptList = false;
    modal.onModal(KxRefraSheet::kSessionId, [](kxw::test::UiProbe& s) {
        auto& sheet = *dynamic_cast<KxRefraSheet*>(s.dialog());
        EXPECT_EQ(sheet.GetTable().GetCount(), 4);
        EXPECT_EQ(sheet.GetPage1().GetList()->GetItemCount(), 5) << "the four results and an empty row";
        s.click(IDCANCEL);
    });
    modal.onModal(CD::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(CD::kMinDistId), QStringLiteral("500.0"));
        EXPECT_EQ(d.text(CD::kTimeSpanId), QStringLiteral("15"));
        // The enabled states are read after an idle pass, here and after the run, so that the
        // buttons have been updated.
        d.kickIdle();
        EXPECT_FALSE(d.enabled(CD::kResultId));
        EXPECT_FALSE(d.enabled(CD::kSaveId));
        d.click(CD::kComputeId);
        d.kickIdle();
        EXPECT_TRUE(d.enabled(CD::kResultId));
        EXPECT_FALSE(d.enabled(CD::kDateFormatId)) << "the formats are fixed by the first run";
        d.click(CD::kSaveId);
        auto& dialog = *dynamic_cast<CD*>(d.dialog());
        // Copied out, because the dialog is gone by the time the results are checked.
        results = dialog.GetResults();
        keptList = dialog.GetKeepList();
        d.click(IDCANCEL);
    });
    {
        CD dialog(data, &reports, nullptr);
        dialog.DoModal();
    }
    ASSERT_EQ(results.size(), 4u);
    // A wide range on purpose: it catches values that are no coefficients without fixing exact
    // results.
    for (const KxRefractionResult& r : results)
        EXPECT_TRUE(r.k > -1 && r.k < 1) << r.k;
    EXPECT_TRUE(keptList);
    EXPECT_TRUE(modal.boxes().isEmpty());
}

// The first dialog gives one message and keeps no list. A second dialog object, which types
// nothing, then has to show the values typed into the first.
TEST_F(KxRefraCalcDialogTest, NoPairBeyondTheLeastDistanceIsToldAndTheSettingsAreKept)
{
    modal.onModal(CD::kTemplateId, [](kxw::test::UiProbe& d) {
        d.type(CD::kMinDistId, QStringLiteral("5000.0"));
        d.type(CD::kTimeSpanId, QStringLiteral("20"));
        d.click(CD::kComputeId);
        d.kickIdle();
        EXPECT_FALSE(d.enabled(CD::kResultId));
        EXPECT_FALSE(dynamic_cast<CD*>(d.dialog())->GetKeepList());
        d.click(IDCANCEL);
    });
    modal.onBoxContaining(QStringLiteral("Es konnte keine Refraktion berechnet werden."), 1);
    {
        CD dialog(data, &reports, nullptr);
        dialog.DoModal();
    }
    // Counted before the second dialog opens, so the one box belongs to the failed run.
    EXPECT_EQ(modal.boxes().size(), 1);
    modal.onModal(CD::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(CD::kMinDistId), QStringLiteral("5000.0"));
        EXPECT_EQ(d.text(CD::kTimeSpanId), QStringLiteral("20"));
        d.click(IDCANCEL);
    });
    CD again(data, &reports, nullptr);
    again.DoModal();
}

// The text has two letters O after the 5. The refused run leaves the date format enabled, which a
// completed run would have locked.
TEST_F(KxRefraCalcDialogTest, LettersInTheLeastDistanceAreRefusedAndComputeNothing)
{
    modal.onModal(CD::kTemplateId, [](kxw::test::UiProbe& d) {
        d.type(CD::kMinDistId, QStringLiteral("5OO"));
        d.click(CD::kComputeId);
        d.kickIdle();
        EXPECT_EQ(d.focusId(), int(CD::kMinDistId));
        EXPECT_TRUE(d.enabled(CD::kDateFormatId)) << "no run";
        EXPECT_TRUE(dynamic_cast<CD*>(d.dialog())->GetResults().empty());
        // A number is back in the field before the dialog closes; the count at the end shows that
        // no second message came up.
        d.type(CD::kMinDistId, QStringLiteral("500.0"));
        d.click(IDCANCEL);
    });
    modal.onBox(kxw::DataExchange::MsgNumber(), 1);
    {
        CD dialog(data, &reports, nullptr);
        dialog.DoModal();
    }
    EXPECT_EQ(modal.boxes().size(), 1);
}
} // namespace
