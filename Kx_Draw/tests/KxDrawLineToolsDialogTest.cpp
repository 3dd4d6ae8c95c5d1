// The vertex-list tools of the polyline task on a plan view: the tangential-arc mode from the tool bar, the height
// menu of the height column, the reduction of radii into the measuring horizon of the sheet's reference system,
// and the marks of a declined line check in the preview.

#include "KxDatumTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "KxProjectTestSupport.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "elements/KxDrawLineVertices.h"
#include "elements/ui/KxEditLineDialog.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxMessages.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QAction>
#include <QCoreApplication>
#include <cmath>
#include <memory>
#include <vector>

namespace kxdrawlinetoolsdialogtest
{
using D = KxEditLineDialog;
using V = KxDrawLineVertices;
using kxviewtest::KxPlanViewTest;

class KxDrawLineToolsDialogTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        sheet = AddSheet(QStringLiteral("Lageplan"));
        OpenView(sheet);
    }
    void TearDown() override
    {
        view.m_pTaskDialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        app.SetMainWnd(nullptr);
        KxPlanViewTest::TearDown();
    }
    /// The task on the view in plan (or world) coordinates, its opening guard passed.
    D* Start(tagDRAWDESC* element = nullptr, bool plan = true)
    {
        auto dialog = std::make_unique<D>(&view, sheet, 0.0, 0.0, element);
        D* raw = dialog.get();
        raw->SetFeedback(&feedback);
        view.m_pTaskDialog = std::move(dialog);
        if (raw->GetVertices().IsPlanCoordinates() != plan) kxw::test::UiProbe(raw).click(KxDrawDialog::kPlanCorCheck);
        clock.Advance(D::kOpeningGuard);
        return raw;
    }
    static void Click(KxDrawLineDialog* dialog, double x, double y)
    {
        dialog->CatchCoords(x, y, 0.5, 1, nullptr, 0.0, nullptr);
        dialog->CatchCoords(x, y, 0.5, 2, nullptr, 0.0, nullptr);
    }
    static std::vector<tagPOLYVERTEX> RealVertices(const tagDRAWDESC* e)
    {
        std::vector<tagPOLYVERTEX> vertices;
        KxDrawBase::GetVerticesOfPolyline(e, vertices, 1);
        return vertices;
    }
    /// A right click on the height cell of the row, as the list reports it.
    static void RightClickHeight(D* dialog, int row)
    {
        dialog->SendMessage(kxm::ListClick, kxw::ListClick{row, V::kHeight, kxw::ListClick::Right}.encode(),
                            dialog->GetList()->GetSafeHwnd().toLParam());
    }

    kxw::ManualClock clock;
    KxProjectTestApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxDrawSheet* sheet = nullptr;
};

TEST_F(KxDrawLineToolsDialogTest, TheTangentialModeJoinsClickedVerticesByArcsUntilNoSegmentIsBefore)
{
    D* dialog = Start();
    QAction* button = dialog->GetToolBar().FindButton(D::kTangentialCommand);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Bogen tangential zum vorherigen Segment (F11)"));
    Click(dialog, 10.0, 10.0);
    EXPECT_FALSE(button->isEnabled()) << "no segment to continue yet";
    Click(dialog, 30.0, 10.0);
    ASSERT_TRUE(button->isEnabled());
    button->trigger();
    EXPECT_EQ(dialog->IsTangential(), 1);
    EXPECT_TRUE(button->isChecked());

    // a quarter circle to the left: centre (30, 30), radius 20 counter-clockwise (numpy: bulge tan(pi / 8))
    Click(dialog, 50.0, 30.0);
    EXPECT_EQ(dialog->GetVertices().Cell(1, V::kRadius), QStringLiteral("-20.00000"));
    EXPECT_EQ(dialog->GetVertices().Cell(1, V::kType), QString());
    // continuing straight up along the arc's end tangent stays straight
    Click(dialog, 50.0, 45.0);
    EXPECT_EQ(dialog->GetVertices().Cell(2, V::kRadius), QString());
    const std::vector<tagPOLYVERTEX> v = RealVertices(dialog->GetWorkingElement());
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(v[1].bulge, 0.41421356237309503, 1e-12);
    EXPECT_EQ(v[2].bulge, 0.0);

    // the rubber band shows the arc to the pointer
    dialog->CatchCoords(40.0, 55.0, 0.5, 0, nullptr, 0.0, nullptr);
    EXPECT_EQ(dialog->IsBandArc(), 1);

    // with all deleted no segment is before: the mode ends
    dialog->GetToolBar().FindButton(D::kDeleteAllCommand)->trigger();
    EXPECT_EQ(dialog->IsTangential(), 0);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(button->isChecked());
}

TEST_F(KxDrawLineToolsDialogTest, TheHeightMenuOffersItsCommandsByTheRowAndRunsTheChosenOne)
{
    D* dialog = Start();
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{10, 10}, {20, 10}, {30, 10}, {50, 10}})
        Click(dialog, x, y);
    dialog->ApplyHeightCommand(0, KxDrawLineDialog::kSetHeight, QStringLiteral("10"));
    dialog->ApplyHeightCommand(3, KxDrawLineDialog::kSetHeight, QStringLiteral("0"));

    QList<kxw::PopupMenuRecord> shown;
    modal.onMenu(
        [&shown](const kxw::PopupMenuRecord& menu) {
            shown << menu;
            return 0;
        },
        2);
    RightClickHeight(dialog, 1);
    RightClickHeight(dialog, 4);
    ASSERT_EQ(shown.size(), 2);
    const QStringList texts{"Höhe setzen / ändern...",
                            "Fülle mit konstanter Höhe...",
                            "Alle Höhen auf konstanten Wert...",
                            "Höhe=0 entfernen",
                            "",
                            "Interpoliere Höhe",
                            "Fülle mit interpolierten Höhen",
                            "Interpoliere alle Lücken"};
    EXPECT_EQ(shown[0].texts.mid(0, 8), texts);
    EXPECT_EQ(shown[0].commands.mid(0, 4), (QList<int>{11941, 11942, 11943, 11944}));
    EXPECT_EQ(shown[0].commands.mid(5, 3), (QList<int>{11945, 11946, 11947}));
    EXPECT_GT(shown[0].texts.size(), 8) << "the list's selection items follow";
    // row 1: a vertex without height between the heights of rows 0 and 3 (the separator's state unused)
    shown[0].enabled.removeAt(4);
    shown[1].enabled.removeAt(4);
    EXPECT_EQ(shown[0].enabled.mid(0, 7), (QList<bool>{true, true, true, true, true, true, true}));
    // the trailing row: no vertex, no neighbours
    EXPECT_EQ(shown[1].enabled.mid(0, 7), (QList<bool>{false, false, true, true, false, false, true}));

    // "Interpoliere alle Lücken" by length: 10 at 0, 0 at 40 cm
    modal.onMenu([](const kxw::PopupMenuRecord&) { return 11947; });
    RightClickHeight(dialog, 1);
    EXPECT_EQ(dialog->GetVertices().Cell(1, V::kHeight), QStringLiteral("7.500"));
    EXPECT_EQ(dialog->GetVertices().Cell(2, V::kHeight), QStringLiteral("5.000"));
    EXPECT_EQ(dialog->GetList()->GetItemText(2, V::kHeight), QStringLiteral("5.000"));

    // "Alle Höhen auf konstanten Wert..." asks for the height
    modal.onMenu([](const kxw::PopupMenuRecord&) { return 11943; });
    modal.onModal(2030, [](kxw::test::UiProbe& box) {
        box.type(2031, QStringLiteral("12.5"));
        box.click(IDOK);
    });
    RightClickHeight(dialog, 2);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(dialog->GetVertices().Cell(row, V::kHeight), QStringLiteral("12.5")) << row;
    EXPECT_NEAR(RealVertices(dialog->GetWorkingElement())[3].z, 12.5, 1e-12);
}

// A right click on a cell of another column opens the list's menu: its first command sets that column of the
// selected rows, which the line follows; no rows are offered to add or delete, and the height column keeps its menu.
TEST_F(KxDrawLineToolsDialogTest, ARightClickOnAnotherColumnSetsThatColumnOfTheSelectedRows)
{
    D* dialog = Start();
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{10, 10}, {20, 10}, {30, 10}, {50, 10}})
        Click(dialog, x, y);
    KxListCtrl* list = dialog->GetList();
    list->SetCurSel(1);
    list->SetItemState(2, kxw::LVIS_SELECTED, kxw::LVIS_SELECTED);

    QList<kxw::PopupMenuRecord> shown;
    modal.onMenu([&shown](const kxw::PopupMenuRecord& menu) {
        shown << menu;
        return 1;
    });
    QString start;
    modal.onModal(2030, [&start](kxw::test::UiProbe& box) {
        start = box.text(2031);
        box.type(2031, QStringLiteral("15"));
        box.click(IDOK);
    });
    dialog->SendMessage(kxm::ListClick, kxw::ListClick{1, V::kY, kxw::ListClick::Right}.encode(),
                        list->GetSafeHwnd().toLParam());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].commands.value(0), 1) << "setting the column comes first";
    for (const int adding : {2, 3, 4, 5, 6, 8})
        EXPECT_FALSE(shown[0].commands.contains(adding)) << adding;
    EXPECT_EQ(start, QStringLiteral("10.00000"));
    const KxDrawLineVertices& rows = dialog->GetVertices();
    EXPECT_EQ(rows.Cell(1, V::kY), QStringLiteral("15"));
    EXPECT_EQ(rows.Cell(2, V::kY), QStringLiteral("15"));
    EXPECT_EQ(rows.Cell(3, V::kY), QStringLiteral("10.00000"));
    ASSERT_EQ(rows.RowCount(), 5);
    const std::vector<tagPOLYVERTEX> line = RealVertices(dialog->GetWorkingElement());
    ASSERT_EQ(line.size(), 4u);
    EXPECT_EQ(line[1].y, 15.0);
    EXPECT_EQ(line[2].y, 15.0);
    EXPECT_EQ(line[3].y, 10.0);

    modal.onMenu([&shown](const kxw::PopupMenuRecord& menu) {
        shown << menu;
        return 0;
    });
    RightClickHeight(dialog, 1);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].commands.value(0), int(KxDrawLineDialog::kFirstHeightMenuCommand));
}

TEST_F(KxDrawLineToolsDialogTest, ADeclinedCheckMarksItsVerticesInThePreview)
{
    D* dialog = Start();
    const std::vector<std::pair<double, double>> eight{{10, 10}, {40, 40}, {40, 10}, {10, 40}, {10, 10}};
    for (const auto& [x, y] : eight)
        Click(dialog, x, y);
    // up and to the left of the vertex (40, 40): no line passes there
    const QPoint beside = ClientOf(40.0, 40.0) + QPoint(-2, -2);
    KxLayers* layers = sheet->GetLayers();
    ASSERT_NE(layers, nullptr);
    const std::uint32_t rgb = layers->GetActiveColor();
    const QRgb active = qRgb(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
    EXPECT_NE(Picture().pixel(beside), active);

    feedback.AnswerNext(-2);
    dialog->OnOK();
    ASSERT_EQ(dialog->GetMarkedRows(), (std::vector<int>{1, 3}));
    EXPECT_EQ(dialog->GetList()->GetImageNo(1), 1);
    EXPECT_EQ(dialog->GetList()->GetImageNo(2), 0);
    EXPECT_EQ(Picture().pixel(beside), active);
}

/// A site plan 50 m east and north of the UTM zone 32 reference point (east 32500000, north 5500000), 1 : 500.
class KxDrawLineReductionDialogTest : public KxDrawLineToolsDialogTest
{
protected:
    void SetUp() override
    {
        KxDrawLineToolsDialogTest::SetUp();
        // The dialog opens in the coordinates an earlier dialog left in the settings and, in world coordinates,
        // ticks the reduction by the preset (on by default): the test ticks it itself, so the preset is off.
        app.SetSetting(0, 59);
        const double params[8] = {32500000.0, 5500000.0, 100.0 / 500, 0.0, 0.0, 100.0 / 500, 100.0, 50.0};
        reduced = doc.StartSheet(params, 0, kSheetSitePlan, QStringLiteral("UTM"), -1);
        kxviewtest::RedLine(reduced, {{0.1, 0.1}, {0.1, 0.1}});
        doc.EndSheet();
        reduced = doc.GetSheet(doc.GetSheetCount(-1) - 1);
        reduced->SetDatum(kxdatumtest::Utm32Definition(), QString(), 0);
        view.SetSheet(reduced);
    }
    KxDrawSheet* reduced = nullptr;
};

TEST_F(KxDrawLineReductionDialogTest, TickedReductionShowsRadiiInTheMeasuringHorizonAndPlanCoordinatesEndIt)
{
    ASSERT_EQ(reduced->CanReduce(), 2);
    // a line with a 2 cm plan radius; heights of 1 mm keep the height correction out
    V rows(reduced, true);
    rows.InsertRow(0, {QString(), "10", "10", "0.001", "-2", ""});
    rows.InsertRow(1, {QString(), "12", "12", "0.001", "", ""});
    tagDRAWDESC* line = rows.ToElement(kDrawPolyline, QString(), 1.0, nullptr);
    line->pLayer = kxviewtest::ViewLayer(reduced);
    reduced->AddElement(line, 0);
    const double gridBulge = RealVertices(line)[0].bulge;

    sheet = reduced;
    D* dialog = Start(line, false);
    kxw::test::UiProbe probe(dialog);
    kxw::Wnd* check = dialog->GetDlgItem(int(KxDrawDialog::kReduceEditCheck));
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->IsWindowEnabled());
    EXPECT_TRUE(dialog->GetDlgItem(int(KxDrawDialog::kDatumEditButton))->IsWindowEnabled());
    const double grid = dialog->GetVertices().Cell(0, V::kRadius).toDouble();
    ASSERT_LT(grid, 0.0);

    probe.click(KxDrawDialog::kReduceEditCheck);
    EXPECT_EQ(dialog->IsReduced(), 1);
    // at the central meridian the grid scale is 0.9996 (PROJ: proj -V +proj=utm +zone=32 +ellps=GRS80 at
    // 9.0006927 E, 49.6529927 N: "Meridian scale (h) : 0.99960000"), so the horizon radius is the grid's / 0.9996
    const double horizon = dialog->GetVertices().Cell(0, V::kRadius).toDouble();
    EXPECT_NEAR(horizon, grid / 0.9996, std::abs(grid) * 1e-6);
    EXPECT_EQ(dialog->GetList()->GetItemText(0, V::kRadius), dialog->GetVertices().Cell(0, V::kRadius));
    // the geometry stays as it was
    EXPECT_NEAR(RealVertices(dialog->GetWorkingElement())[0].bulge, gridBulge, 1e-6);

    // plan coordinates switch the reduction off and bring the radius back to the grid first
    probe.click(KxDrawDialog::kPlanCorCheck);
    EXPECT_EQ(dialog->IsReduced(), 0);
    EXPECT_FALSE(check->IsWindowEnabled());
    EXPECT_FALSE(dialog->GetDlgItem(int(KxDrawDialog::kDatumEditButton))->IsWindowEnabled());
    EXPECT_NEAR(dialog->GetVertices().Cell(0, V::kRadius).toDouble(), -2.0, 1e-4);
    EXPECT_NEAR(RealVertices(dialog->GetWorkingElement())[0].bulge, gridBulge, 1e-6);

    // back in world coordinates the check box is offered again, unticked
    probe.click(KxDrawDialog::kPlanCorCheck);
    EXPECT_TRUE(check->IsWindowEnabled());
    EXPECT_EQ(dialog->IsReduced(), 0);
    EXPECT_NEAR(dialog->GetVertices().Cell(0, V::kRadius).toDouble(), grid, 1e-4);
    probe.click(KxDrawDialog::kPlanCorCheck);
}

TEST_F(KxDrawLineToolsDialogTest, WithoutAReferenceSystemThatReducesOnlyTheDefinitionIsOffered)
{
    ASSERT_EQ(sheet->CanReduce(), 1);
    D* dialog = Start(nullptr, false);
    EXPECT_FALSE(dialog->GetDlgItem(int(KxDrawDialog::kReduceEditCheck))->IsWindowEnabled());
    EXPECT_TRUE(dialog->GetDlgItem(int(KxDrawDialog::kDatumEditButton))->IsWindowEnabled());
    kxw::test::UiProbe(dialog).click(KxDrawDialog::kReduceEditCheck);
    EXPECT_EQ(dialog->IsReduced(), 0);
    kxw::test::UiProbe(dialog).click(KxDrawDialog::kPlanCorCheck);
}

} // namespace kxdrawlinetoolsdialogtest
