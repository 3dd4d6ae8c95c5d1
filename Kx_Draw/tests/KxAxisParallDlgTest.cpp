// The parallels of one fake alignment offscreen: it opens with one empty row over the whole station range, a typed
// offset reaches the row at once, ">>" starts the next entry with that offset and refuses an incomplete one, "X" on
// the last empty row does nothing, OK stores "1|offset|from|to|line type|0|0|0" for each row with an offset (and
// refuses a "|"), and existing parallels are listed with their numbers.

#include "KxPlanAxesFake.h"

#include "list/ui/KxListCtrl.h"
#include "plangen/ui/KxAxisParallDlg.h"
#include "platform/KxIds.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>

#include <functional>

namespace kxaxisparalldlgtest
{
// The tests run the dialog modally with a script that works on its controls through a probe and on
// the dialog itself, then check what was left in the shared axis data. Entry 0 of the infos is the
// main alignment and the parallels follow from index 1, with one station list for each entry at
// the same index. The road must therefore be complete before a run starts, and it is compared only
// after the run has returned. The feedback object collects the questions raised meanwhile.
class KxAxisParallDlgTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        // The blanks around the name do not reach the caption, which the first test expects as
        // 'ROAD'.
        road = kxplanaxesfake::RoadAxis(QStringLiteral(" ROAD "));
        // The range 0.000 to 366.667 in this entry is what a new row offers as from and to,
        // written 0+000.000 and 0+366.667.
        road->infos = {QStringLiteral("1|0.000|0.000|366.667|0|2||100|1||0|1")};
        road->stations = {{50.0}};
    }
    // The script is registered before DoModal, which returns only when the dialog has closed, so
    // each script has to end with OK or Cancel.
    int Run(const std::function<void(kxw::test::UiProbe&, KxAxisParallDlg&)>& script)
    {
        // The axis is built on the same data that the fixture holds, so what OK stores can be read
        // from road afterwards.
        kxplanaxesfake::Axis axis(road);
        KxAxisParallDlg dialog(axis, axes, QString(), nullptr, nullptr, &feedback);
        kxw::test::ModalDriver modal;
        modal.onModal(KxAxisParallDlg::kTemplateId, [&](kxw::test::UiProbe& ui) { script(ui, dialog); });
        return dialog.DoModal();
    }
    static QString Row(KxListCtrl& list, int row)
    {
        return QStringList{list.GetItemText(row, 0), list.GetItemText(row, 1), list.GetItemText(row, 2)}.join(u'|');
    }

    std::shared_ptr<kxplanaxesfake::AxisData> road;
    kxplanaxesfake::Axes axes;
    KxRecordingFeedback feedback;
};

TEST_F(KxAxisParallDlgTest, NextEntriesTakeTheOffsetAndOkStoresTheRowsWithAnOffset)
{
    EXPECT_EQ(Run([](kxw::test::UiProbe& ui, KxAxisParallDlg& dialog) {
                  KxListCtrl& list = *dialog.GetList();
                  EXPECT_EQ(ui.caption(), QStringLiteral("Parallelen zu 'ROAD'"));
                  ASSERT_EQ(list.GetItemCount(), 1);
                  EXPECT_EQ(ui.text(KxAxisParallDlg::kOffsetEdit), QString());
                  EXPECT_EQ(ui.text(KxAxisParallDlg::kFromEdit), QStringLiteral("0+000.000"));
                  EXPECT_EQ(ui.text(KxAxisParallDlg::kToEdit), QStringLiteral("0+366.667"));
                  dialog.OnNext();
                  EXPECT_EQ(list.GetItemCount(), 1) << "an incomplete row is not finished";
                  ui.type(KxAxisParallDlg::kOffsetEdit, QStringLiteral("2.5"));
                  EXPECT_EQ(Row(list, 0), QStringLiteral("2.5|0+000.000|0+366.667"));
                  ui.click(KxAxisParallDlg::kNextButton);
                  ASSERT_EQ(list.GetItemCount(), 2);
                  EXPECT_EQ(ui.text(KxAxisParallDlg::kOffsetEdit), QStringLiteral("2.5"));
                  EXPECT_EQ(ui.text(KxAxisParallDlg::kToEdit), QStringLiteral("0+366.667"));
                  ui.type(KxAxisParallDlg::kOffsetEdit, QStringLiteral("-3.5"));
                  // A typed station stays as it was typed, in the row and later in the stored
                  // entry: 200 does not become 0+200.000.
                  ui.type(KxAxisParallDlg::kToEdit, QStringLiteral("200"));
                  EXPECT_EQ(Row(list, 1), QStringLiteral("-3.5|0+000.000|200"));
                  ui.click(KxAxisParallDlg::kNextButton);
                  ASSERT_EQ(list.GetItemCount(), 3);
                  // The third row has taken over an offset from the second; clearing it makes the
                  // row empty, so X leaves it and OK stores just two parallels.
                  ui.type(KxAxisParallDlg::kOffsetEdit, QString());
                  dialog.OnDelete();
                  EXPECT_EQ(list.GetItemCount(), 3) << "X on the last, empty row does nothing";
                  ui.click(IDOK);
              }),
              IDOK);
    // The line type is read from the first stored parallel instead of being fixed here; the
    // comparison then requires the second to carry the same one.
    const QString lineType = road->infos[1].section(u'|', 4, 4);
    EXPECT_EQ(road->infos,
              (std::vector<QString>{QStringLiteral("1|0.000|0.000|366.667|0|2||100|1||0|1"),
                                    QStringLiteral("1|2.5|0+000.000|0+366.667|") + lineType + QStringLiteral("|0|0|0"),
                                    QStringLiteral("1|-3.5|0+000.000|200|") + lineType + QStringLiteral("|0|0|0")}));
    // Each new parallel brings an empty station list, which keeps both vectors equally long.
    EXPECT_EQ(road->stations, (std::vector<std::vector<double>>{{50.0}, {}, {}})) << "the main station list stays";
}

TEST_F(KxAxisParallDlgTest, ABarInAnOffsetIsRefusedAndExistingParallelsAreListedWithTheirNumbers)
{
    road->infos.push_back(QStringLiteral("1|3.5|0+010.000|0+300|2|0|0|0"));
    // The added parallel needs its own station list, as the two vectors are matched by index.
    road->stations.push_back({});
    Run([](kxw::test::UiProbe& ui, KxAxisParallDlg& dialog) {
        KxListCtrl& list = *dialog.GetList();
        ASSERT_EQ(list.GetItemCount(), 1);
        // Stored values are reformatted for the list, unlike typed ones: 3.5 becomes 3.500 and
        // 0+010.000 becomes 10.000.
        EXPECT_EQ(Row(list, 0), QStringLiteral("3.500|10.000|300.000"));
        EXPECT_EQ(ui.text(KxAxisParallDlg::kOffsetEdit), QStringLiteral("3.500"));
        // The bar separates the fields of a stored entry, so an offset of 3|5 would shift all the
        // fields behind it.
        ui.type(KxAxisParallDlg::kOffsetEdit, QStringLiteral("3|5"));
        ui.click(IDOK);
        EXPECT_TRUE(dialog.IsWindow()) << "the dialog stays open";
        // Since the refused OK leaves the dialog open, Cancel is needed to end the modal run.
        ui.click(IDCANCEL);
    });
    ASSERT_EQ(feedback.Questions().size(), 1u);
    EXPECT_TRUE(feedback.Questions()[0].question.Formatted().contains(QStringLiteral("3|5")));
    EXPECT_EQ(road->infos[1], QStringLiteral("1|3.5|0+010.000|0+300|2|0|0|0")) << "Cancel keeps the parallels";
}
} // namespace kxaxisparalldlgtest
