// The alignment drawing dialog offscreen over two fake alignments, ROAD with a gradient and PLATZ without: the rows
// show the descriptions with columns 4 and 5 crossed and OK writes them back so, typed indices are limited to the
// combo boxes, the gradient pointer is offered only with vertical elements and "&Zeichne 3D" only while a ticked
// alignment has them (a stored 1 is saved as 0 otherwise), and Cancel leaves the descriptions as they were; the
// stations dialog is offered with the additional stations and its confirmed list is stored at once.

#include "KxCoorTestSupport.h"
#include "KxPlanAxesFake.h"

#include "files/KxPersistence.h"
#include "list/ui/KxListCtrl.h"
#include "plangen/KxPlanSettingsIo.h"
#include "plangen/ui/KxPlanAxesDlg.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxServices.h"

#include <gtest/gtest.h>

#include <functional>

namespace kxplanaxesdlgtest
{
using kxplanaxesfake::AxisData;

// Each test sets up two alignments held by shared pointers, drives the dialog through Run, and
// then reads infos and stations straight from the same objects. What the dialog wrote back is
// therefore visible without reading the project again. infos[0] is the description of the main
// axis and stations[0] its station list.
class KxPlanAxesDlgTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        road = kxplanaxesfake::RoadAxis(QStringLiteral("ROAD"));
        // The twelve fields count from 0: 2 and 3 are the station range, 4 the label side, 5 the
        // label kind, 11 the tick. Field 7 has to agree with the list below, here three stations.
        road->infos = {QStringLiteral("1|0.000|0.000|366.667|1|2|+|3 Stationen|1|+|1|1")};
        road->stations = {{20.0, 40.0, 60.0}};
        // Two vertices are enough to count as a gradient: 2 % over 366.667 m lifts 100.0 to about
        // 107.3. PLATZ gets none, and the enabling tests rest on that difference.
        road->gradient = {{0.0, 100.0, 0.0, 0.0, 0.0, 2.0, 366.667}, {366.667, 107.3, 0.0, 0.0, 0.0, 2.0, 366.667}};
        place = std::make_shared<AxisData>();
        // The leading blanks are deliberate: the rows are expected to show and find the name as
        // PLATZ without them.
        place->name = QStringLiteral("  PLATZ");
        place->Add(50.0, 0.0, 0.0, KxPlanAxis::kStraight);
        place->infos = {QStringLiteral("1|0.000|0.000|50.000|0|2||100|1||0|1")};
        place->stations = {{}};
        kxplanaxesfake::Installed() = {road, place};
        project.SetFacade(KxCoorFacadeKind::Axes, std::make_unique<kxplanaxesfake::Axes>());
    }
    // Both stores are shared by all tests of the program, so a station list left in EditedStations
    // would turn a later test's cancelled stations dialog into a confirmed one.
    void TearDown() override
    {
        kxplanaxesfake::Installed().clear();
        kxplanaxesfake::EditedStations().reset();
    }

    // The script is registered before DoModal because that call returns only once the dialog is
    // closed. Each script therefore has to end with a click on IDOK or IDCANCEL, and that id is
    // the result.
    int Run(const std::function<void(kxw::test::UiProbe&, KxPlanAxesDlg&)>& script)
    {
        KxPlanAxesDlg dialog(&project, nullptr, nullptr, plan, feedback);
        kxw::test::ModalDriver modal;
        modal.onModal(KxPlanAxesDlg::kTemplateId, [&](kxw::test::UiProbe& ui) { script(ui, dialog); });
        return dialog.DoModal();
    }
    /// The row of the alignment's name (the list is sorted by name).
    static int RowOf(KxPlanAxesDlg& dialog, const QString& name)
    {
        KxListCtrl& list = *dialog.GetList();
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.GetItemText(row, 0) == name) return row;
        // The comparison is exact. Callers that index with the result assert that it is not
        // negative where a missing row would mislead them.
        return -1;
    }
    // A mouse click selects the row and notifies the dialog, so both are done here, with the
    // selection first so that the handler already finds the row current.
    static void Choose(KxPlanAxesDlg& dialog, int row)
    {
        KxListCtrl& list = *dialog.GetList();
        list.SetCurSel(row);
        dialog.SendMessage(kxm::ListClick, kxw::ListClick{row, 0, kxw::ListClick::Left}.encode(),
                           reinterpret_cast<kxw::LPARAM>(&list));
    }
    // As in Choose, the state of the list is changed before the dialog is told, since the enabling
    // of the 3D box depends on which rows are ticked.
    static void Tick(KxPlanAxesDlg& dialog, int row, int on)
    {
        KxListCtrl& list = *dialog.GetList();
        list.SetCheck(row, on);
        dialog.SendMessage(kxm::ListCheck, kxw::ListCheck{row, on, 1, false}.encode(),
                           reinterpret_cast<kxw::LPARAM>(&list));
    }
    // Joins the first twelve columns so that one comparison covers the row. The separator is that
    // of the descriptions, but the order of the columns is not.
    static QString Row(KxListCtrl& list, int row)
    {
        QStringList columns;
        for (int column = 0; column < 12; ++column)
            columns << list.GetItemText(row, column);
        return columns.join(u'|');
    }

    KxCoorBase project;
    KxPlanSettings plan;
    KxRecordingFeedback feedback;
    std::shared_ptr<AxisData> road;
    std::shared_ptr<AxisData> place;
};

TEST_F(KxPlanAxesDlgTest, TheRowsCrossColumnsFourAndFiveAndOkWritesTheTwelveFieldsBack)
{
    EXPECT_EQ(Run([](kxw::test::UiProbe& ui, KxPlanAxesDlg& dialog) {
                  KxListCtrl& list = *dialog.GetList();
                  ASSERT_EQ(list.GetItemCount(), 2);
                  const int row = RowOf(dialog, QStringLiteral("ROAD"));
                  ASSERT_GE(row, 0);
                  // Fields 4 and 5 of the description are 1 and 2, and columns 4 and 5 show 2 and
                  // 1: the kind stands before the side in the row.
                  EXPECT_EQ(Row(list, row), QStringLiteral("ROAD|+|0.000|366.667|2|1|+|3 Stationen|1|+|1|0"));
                  EXPECT_EQ(Row(list, RowOf(dialog, QStringLiteral("PLATZ"))),
                            QStringLiteral("PLATZ|+|0.000|50.000|2|0||100|1||0|0"));
                  Choose(dialog, row);
                  EXPECT_EQ(ui.comboSel(KxPlanAxesDlg::kLabelKindBox), 2);
                  EXPECT_EQ(ui.comboSel(KxPlanAxesDlg::kLabelSideBox), 1);
                  EXPECT_EQ(ui.text(KxPlanAxesDlg::kLowest), QStringLiteral("(0+000.000)"));
                  ui.select(KxPlanAxesDlg::kLabelKindBox, 3);
                  ui.type(KxPlanAxesDlg::kFromEdit, QStringLiteral("12.5"));
                  EXPECT_EQ(list.GetItemText(row, KxPlanAxesDlg::FromColumn), QStringLiteral("12.5"))
                      << "the typed text stays in the row";
                  ui.click(IDOK);
              }),
              IDOK);
    // The new kind 3 returns to field 5 and the side 1 to field 4. The typed 12.5 gets its three
    // decimals only in the description.
    EXPECT_EQ(road->infos[0], QStringLiteral("1|0.000|12.500|366.667|1|3|+|3 Stationen|1|+|1|1"));
    EXPECT_EQ(road->stations[0], (std::vector<double>{20.0, 40.0, 60.0})) << "the station list is kept";
}

TEST_F(KxPlanAxesDlgTest, IndicesTypedIntoTheListAreLimitedToTheComboBoxes)
{
    Run([](kxw::test::UiProbe& ui, KxPlanAxesDlg& dialog) {
        KxListCtrl& list = *dialog.GetList();
        const int row = RowOf(dialog, QStringLiteral("ROAD"));
        Choose(dialog, row);
        // The side box ends at index 2, so 7 becomes 2; the kind box ends at 3, so 9 becomes 3.
        // SetItemText stands for typing and RowEdited for leaving the cell, so it has to follow
        // each change.
        list.SetItemText(row, KxPlanAxesDlg::LabelSideColumn, QStringLiteral("7"));
        dialog.RowEdited();
        EXPECT_EQ(list.GetItemText(row, KxPlanAxesDlg::LabelSideColumn), QStringLiteral("2"));
        EXPECT_EQ(ui.comboSel(KxPlanAxesDlg::kLabelSideBox), 2);
        list.SetItemText(row, KxPlanAxesDlg::LabelKindColumn, QStringLiteral("9"));
        dialog.RowEdited();
        EXPECT_EQ(list.GetItemText(row, KxPlanAxesDlg::LabelKindColumn), QStringLiteral("3"));
        EXPECT_EQ(ui.comboSel(KxPlanAxesDlg::kLabelKindBox), 3);
        ui.click(IDOK);
    });
    // Side before kind again, the reverse of the columns.
    EXPECT_EQ(road->infos[0].split(u'|').mid(4, 2), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
}

TEST_F(KxPlanAxesDlgTest, TheGradientPointerAndThreeDNeedVerticalElements)
{
    int threeD = 1;
    // Stored before the dialog opens, so that the 0 read back at the end proves a change and not
    // just a default.
    KxServices::Get().GetPersist()->SaveKey(1, QStringLiteral("PlanAxesDialog"), QStringLiteral("3D"), &threeD);
    Run([](kxw::test::UiProbe& ui, KxPlanAxesDlg& dialog) {
        Choose(dialog, RowOf(dialog, QStringLiteral("PLATZ")));
        EXPECT_FALSE(ui.enabled(KxPlanAxesDlg::kGradientCheck));
        EXPECT_EQ(ui.check(KxPlanAxesDlg::kGradientCheck), 0);
        EXPECT_FALSE(ui.enabled(KxPlanAxesDlg::kGradientSideBox));
        Choose(dialog, RowOf(dialog, QStringLiteral("ROAD")));
        EXPECT_TRUE(ui.enabled(KxPlanAxesDlg::kGradientCheck));
        EXPECT_TRUE(ui.enabled(KxPlanAxesDlg::kThreeDCheck));
        EXPECT_EQ(ui.check(KxPlanAxesDlg::kThreeDCheck), 1);
        // PLATZ stays ticked but has no gradient, so it cannot keep the 3D box enabled.
        Tick(dialog, RowOf(dialog, QStringLiteral("ROAD")), 0);
        EXPECT_FALSE(ui.enabled(KxPlanAxesDlg::kThreeDCheck)) << "no ticked alignment has a gradient";
        ui.click(IDOK);
    });
    KxPlanAxesParams stored;
    kxplansettingsio::Load(KxServices::Get().GetPersist(), 1, QStringLiteral("PlanAxesDialog"), stored);
    EXPECT_EQ(stored.threeD, 0);
    // The last field carries the tick, which was taken away above.
    EXPECT_TRUE(road->infos[0].endsWith(QStringLiteral("|0")));
}

TEST_F(KxPlanAxesDlgTest, CancelLeavesTheDescriptions)
{
    // A copy is needed because the dialog works on the same AxisData.
    const QString before = road->infos[0];
    Run([](kxw::test::UiProbe& ui, KxPlanAxesDlg& dialog) {
        Choose(dialog, RowOf(dialog, QStringLiteral("ROAD")));
        ui.type(KxPlanAxesDlg::kToEdit, QStringLiteral("100"));
        ui.click(IDCANCEL);
    });
    EXPECT_EQ(road->infos[0], before);
}
TEST_F(KxPlanAxesDlgTest, TheStationsDialogFollowsTheFlagAndStoresAConfirmedListAtOnce)
{
    EXPECT_EQ(Run([&](kxw::test::UiProbe& ui, KxPlanAxesDlg& dialog) {
                  const int row = RowOf(dialog, QStringLiteral("PLATZ"));
                  ASSERT_GE(row, 0);
                  Choose(dialog, row);
                  EXPECT_FALSE(ui.enabled(KxPlanAxesDlg::kStationsButton)) << "no additional stations";
                  ui.click(KxPlanAxesDlg::kStationsCheck);
                  ASSERT_TRUE(ui.enabled(KxPlanAxesDlg::kStationsButton));
                  // EditedStations is still empty here, which the fake stations dialog takes as
                  // Cancel.
                  ui.click(KxPlanAxesDlg::kStationsButton);
                  EXPECT_EQ(place->stations[0], std::vector<double>{}) << "a cancelled stations dialog changes nothing";
                  kxplanaxesfake::EditedStations() = std::vector<double>{10.0, 30.0};
                  ui.click(KxPlanAxesDlg::kStationsButton);
                  EXPECT_EQ(ui.text(KxPlanAxesDlg::kStationsText), QStringLiteral("2 Stationen"));
                  EXPECT_EQ(dialog.GetList()->GetItemText(row, KxPlanAxesDlg::StationsTextColumn),
                            QStringLiteral("2 Stationen"));
                  ui.click(IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(place->stations[0], (std::vector<double>{10.0, 30.0})) << "set at once, Cancel keeps it";
    // Only the row showed "2 Stationen"; fields 6 and 7 keep the empty flag and the 100, because
    // descriptions are written on OK.
    EXPECT_EQ(place->infos[0], QStringLiteral("1|0.000|0.000|50.000|0|2||100|1||0|1")) << "the description is not";
}

} // namespace kxplanaxesdlgtest
