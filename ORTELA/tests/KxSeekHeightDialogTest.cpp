// The height-difference search with letters in its number fields: the search is refused with the message for a bad
// number, the field keeps the focus, the dialog keeps its last height difference (also in the settings it writes at
// closing), and a number typed afterwards finds its pairs.

#include "obstasks/ui/KxSeekHeightDialog.h"
#include "coorbase/KxCoorBase.h"
#include "files/KxPersistence.h"
#include "list/ui/KxListCtrl.h"
#include "obstasks/ui/KxSeekVectorDialog.h"
#include "platform/KxDataExchange.h"
#include "points/KxPointArray.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxServices.h"
#include "utilities/KxStrings.h"

#include <gtest/gtest.h>

namespace kxseekheightdialogtest
{
// Drives the height search and the vector search of pairs on a project of three points that SetUp
// fills. Each test types into a field through the probe, calls OnSearch directly and then reads
// the recorded messages, the focus and, for heights, the rows of the result list. The feedback
// collects messages over a whole test, so later checks count the running total. Project and
// feedback are fixture members and so outlive the dialogs, which are locals of the tests.
class KxSeekHeightDialogTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        // The lock is taken before the insertions and given back after them; the two calls must
        // stay paired.
        project.LockView(1);
        AddHeightPoint(u"1", 100.0);
        AddHeightPoint(u"2", 115.0);
        AddHeightPoint(u"3", 100.0);
        project.LockView(0);
    }
    void AddHeightPoint(const char16_t* name, double z)
    {
        char16_t stored[17] = {};
        StrEntry(stored, KxPointArray::kNameLength, QString::fromUtf16(name), 0, 0, 1, 0);
        // The easting grows with the point count, giving 1000, 1010 and 1020, so no two points
        // coincide in plan.
        const double x = 1000.0 + 10.0 * project.GetPointArray()->GetCount();
        project.GetPointArray()->AddPoint(stored, 7, x, 2000.0, z, nullptr, nullptr, -1, nullptr, 1);
    }
    static QString StoredHeight()
    {
        // Reads the stored setting instead of the dialog, so it shows what closing has written.
        QString value;
        KxServices::Get().GetPersist()->LoadKey(1, QStringLiteral("SeekHeightDialog"), QStringLiteral("HEIGHT"),
                                                &value);
        return value;
    }

    KxCoorBase project;
    KxRecordingFeedback feedback;
    kxw::test::ModalDriver modal;
};
} // namespace kxseekheightdialogtest

using kxseekheightdialogtest::KxSeekHeightDialogTest;

TEST_F(KxSeekHeightDialogTest, LettersInTheHeightDifferenceAreRefusedAndTheLastValueStays)
{
    KxSeekHeightDialog dialog(&mainWindow, &project);
    dialog.SetFeedback(feedback);
    kxw::test::UiProbe ui(&dialog);
    ASSERT_EQ(ui.text(KxSeekHeightDialog::kValue), QStringLiteral("15.0"));
    ui.click(KxSeekPairDialog::kReport); // no report
    ui.type(KxSeekHeightDialog::kValue, QStringLiteral("dH"));
    dialog.OnSearch();
    EXPECT_EQ(feedback.Messages(), QStringList{kxw::DataExchange::MsgNumber()});
    EXPECT_EQ(ui.focusId(), int(KxSeekHeightDialog::kValue));
    // Points 1 and 3 both lie at 100 m, so a search for 0 would have listed them.
    EXPECT_EQ(dialog.GetList()->GetItemCount(), 0) << "no search for a height difference of 0";

    ui.type(KxSeekHeightDialog::kValue, QStringLiteral("15"));
    dialog.OnSearch();
    EXPECT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(dialog.GetList()->GetItemCount(), 2) << "1 to 2 and 3 to 2 rise by 15 m";

    // The height field holds a good 15 by now, so the second message can come only from the
    // tolerance.
    ui.type(KxSeekPairDialog::kTolerance, QStringLiteral("0.0x5"));
    dialog.OnSearch();
    EXPECT_EQ(feedback.Messages().size(), 2);
    EXPECT_EQ(ui.focusId(), int(KxSeekPairDialog::kTolerance));
    // No search follows, so OnCancel itself meets the letters. The expected "15" also differs from
    // the starting text "15.0", which shows that the typed number was taken.
    ui.type(KxSeekHeightDialog::kValue, QStringLiteral("zehn"));
    EXPECT_TRUE(modal.boxes().empty());
    dialog.OnCancel();
    EXPECT_EQ(StoredHeight(), QStringLiteral("15")) << "the last height difference taken, not the letters";
}

TEST_F(KxSeekHeightDialogTest, TheVectorSearchRefusesLettersInAnyOfItsComponents)
{
    KxSeekVectorDialog dialog(&mainWindow, &project);
    dialog.SetFeedback(feedback);
    kxw::test::UiProbe ui(&dialog);
    for (const int id : {int(KxSeekVectorDialog::kDz), int(KxSeekVectorDialog::kTolDy)}) {
        ui.type(id, QStringLiteral("1O0"));
        dialog.OnSearch();
        EXPECT_EQ(ui.focusId(), id);
        // Puts a number back, since otherwise the second round would search with letters still in
        // the first field.
        ui.type(id, QStringLiteral("100"));
    }
    EXPECT_EQ(feedback.Messages().size(), 2);
    dialog.OnCancel();
}
