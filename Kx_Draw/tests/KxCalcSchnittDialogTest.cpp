// The line intersection task on a plan view: started on one or two selected polylines; two crossing lines list P1..Pn
// (x, y and heights of tests/data/measure/line_intersections_oracle.py, shapely and numpy, as in
// KxLineIntersectionsTest) and OK writes the checked rows as symbols named by the Name and Code columns; lines meeting
// only beyond their ends switch extend on and draw the extensions dotted; lines that never meet leave the list empty
// and OK tells that nothing was done; a clicked cutting edge and a click near a crossing mark its row.

#include "measure/ui/KxCalcSchnittDialog.h"

#include "KxDrawRegisterResources.h"
#include "KxDrawViewTestSupport.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "elements/KxSymbolElement.h"
#include "geometry/KxPoint.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "utilities/KxNumbers.h"

#include <QCoreApplication>
#include <array>
#include <gtest/gtest.h>

namespace kxcalcschnittdialogtest
{
using D = KxCalcSchnittDialog;
using Points = std::vector<std::array<double, 3>>;
constexpr double kOracle = 1e-9;

class KxCalcSchnittDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        KxDrawRegisterResources();
        settings.Reset();
        sheet = AddSheet(QStringLiteral("A"));
        OpenView(sheet);
        layer = kxviewtest::ViewLayer(sheet);
    }
    void TearDown() override
    {
        if (task) task->OnCancel();
        task.reset();
        QCoreApplication::processEvents();
        if (sheet) sheet->ClearSelection();
        settings.Restore();
        KxPlanViewTest::TearDown();
    }
    tagDRAWDESC* AddLine(const Points& points)
    {
        std::vector<tagPOLYVERTEX> list;
        for (const auto& p : points) {
            tagPOLYVERTEX v;
            v.x = p[0], v.y = p[1], v.z = p[2];
            list.push_back(v);
        }
        tagDRAWDESC* e = KxDrawBase::CreateItemFromVertices(list, kDrawPolyline, 0);
        e->pLayer = layer;
        e->dwPen = kxviewtest::kRedPen;
        sheet->AddElement(e, 0);
        return e;
    }
    tagDRAWDESC* AddZigzag() { return AddLine({{0, 0, 10}, {10, 10, 20}, {20, 0, 10}, {30, 10, 20}}); }
    tagDRAWDESC* AddLevel() { return AddLine({{0, 5, 0}, {30, 5, 30}}); }
    D* Start(std::initializer_list<tagDRAWDESC*> selected)
    {
        sheet->ClearSelection();
        for (tagDRAWDESC* e : selected)
            sheet->SelectElement(e);
        std::unique_ptr<KxDrawDialog> started = D::Start(&view, sheet, feedback);
        task.reset(dynamic_cast<D*>(started.release()));
        return task.get();
    }
    std::vector<const tagDRAWDESC*> Symbols() const
    {
        std::vector<const tagDRAWDESC*> list;
        for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
            if (e->nType == kDrawSymbol) list.push_back(e);
        return list;
    }

    KxStoredSettings settings{QStringLiteral("CalcSchnittDialog"),
                              {{QStringLiteral("SYMBOLNO"), QStringLiteral("1")},
                               {QStringLiteral("SIZE"), QStringLiteral("2.0")},
                               {QStringLiteral("ANGLE"), QStringLiteral("0.0")},
                               {QStringLiteral("FACTOR"), QStringLiteral("1")}},
                              {{QStringLiteral("WIDTH"), 0}, {QStringLiteral("HEIGHT"), 0}}};
    KxRecordingFeedback feedback;
    KxDrawSheet* sheet = nullptr;
    KxLayer* layer = nullptr;
    std::unique_ptr<D> task;
};

TEST_F(KxCalcSchnittDialogTest, TwoCrossingLinesListTheOracleCrossingsAndWriteNamedSymbols)
{
    tagDRAWDESC* line = AddZigzag();
    tagDRAWDESC* edge = AddLevel();
    EXPECT_EQ(Start({}), nullptr) << "nothing selected";
    ASSERT_NE(Start({line, edge}), nullptr);
    EXPECT_EQ(task->GetTaskID(), D::kTaskId);
    EXPECT_EQ(task->GetResult(), QStringLiteral("Startpunkt anklicken"));
    EXPECT_EQ(task->GetEdge(), edge);
    auto* source = task->GetDlgItemAs<kxw::ComboBox>(D::kHeightSourceBox);
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->GetCount(), 1) << "two lines given: only the mean";
    EXPECT_EQ(source->GetLBText(0), QStringLiteral("Mittelhöhe"));

    KxListCtrl* list = task->GetList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(task->GetOptions().extend, 0);
    const double want[3][2] = {{5, 5}, {15, 5}, {25, 5}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list->GetItemText(i, 0), QStringLiteral("P%1").arg(i + 1));
        EXPECT_EQ(list->GetCheck(i), 1);
        EXPECT_NEAR(task->GetIntersections()->Crossings()[std::size_t(i)].x, want[i][0], kOracle);
        EXPECT_NEAR(task->GetIntersections()->Crossings()[std::size_t(i)].y, want[i][1], kOracle);
    }
    // Mean heights 10, 15 and 20 with interpolation on.
    task->CheckDlgButton(D::kInterpolateCheck, 1);
    task->OnOptionsChanged();
    EXPECT_EQ(list->GetItemText(0, 3), QStringLiteral("10.000"));
    EXPECT_EQ(list->GetItemText(2, 3), QStringLiteral("20.000"));

    // Plan coordinates in the list on request; the symbols stand at the plan position either way.
    task->CheckDlgButton(D::kPlanCheck, 1);
    task->OnPlanChanged();
    EXPECT_EQ(list->GetItemText(1, 1), QStringLiteral("15.000"));
    task->CheckDlgButton(D::kPlanCheck, 0);
    task->OnPlanChanged();
    const KxPoint world = sheet->PlanToUtm(15.0, 5.0);
    EXPECT_EQ(list->GetItemText(1, 1), FormatDouble(world.x, 3));
    EXPECT_EQ(list->GetItemText(1, 2), FormatDouble(world.y, 3));

    list->SetItemText(0, 0, QStringLiteral(" S1 "));
    list->SetItemText(0, 4, QStringLiteral("ABC"));
    list->SetCheck(2, 0);
    task->OnOK();
    const auto symbols = Symbols();
    ASSERT_EQ(symbols.size(), 2u);
    EXPECT_EQ(KxSymbolElement::TextOf(symbols[0]), QStringLiteral("S1|ABC"));
    EXPECT_EQ(KxSymbolElement::TextOf(symbols[1]), QStringLiteral("P2"));
    const KxSymbolElement::Values v = KxSymbolElement::ValuesOf(symbols[1]);
    EXPECT_NEAR(v.x, 15.0, kOracle);
    EXPECT_NEAR(v.y, 5.0, kOracle);
    EXPECT_NEAR(v.z, 15.0, 1e-9);
    task.reset();
}

TEST_F(KxCalcSchnittDialogTest, LinesMeetingBeyondTheirEndsSwitchExtendOnAndNeverMeetingOnesTellNothingDone)
{
    tagDRAWDESC* line = AddLine({{0, 0, 0}, {10, 0, 10}});
    tagDRAWDESC* edge = AddLine({{15, -5, 0}, {15, -1, 4}});
    ASSERT_NE(Start({line, edge}), nullptr);
    EXPECT_EQ(task->GetOptions().extend, 1);
    EXPECT_EQ(task->IsDlgButtonChecked(D::kExtendCheck), 1u);
    ASSERT_EQ(task->GetList()->GetItemCount(), 1);
    EXPECT_NEAR(task->GetIntersections()->Crossings()[0].x, 15.0, kOracle);
    EXPECT_EQ(task->GetIntersections()->LineExtensions(), std::vector<int>{0});
    EXPECT_EQ(task->GetIntersections()->EdgeExtensions(), std::vector<int>{0});
    // The extensions run from the crossing to the nearer end of each line: the line's last, the edge's last vertex.
    const double view[5] = {0.0, 0.0, 10.0, -10.0, 0.0};
    const QPoint origin(-100, -100);
    kxw::RecordingDC dc;
    task->Draw(&dc, view, origin, 0x00FF00u, nullptr);
    const auto at = [&](double x, double y) { return D::GetDrawPoint(x, y, view) - origin; };
    QList<QPoint> ends;
    for (const kxw::RecordingDC::Op& op : dc.OpsOf(kxw::RecordingDC::Op::Line))
        if (op.from == at(15.0, 0.0)) ends << op.to;
    ASSERT_EQ(ends.size(), 2);
    EXPECT_NEAR(ends[0].x(), at(10.0, 0.0).x(), 1);
    EXPECT_NEAR(ends[0].y(), at(10.0, 0.0).y(), 1);
    EXPECT_NEAR(ends[1].x(), at(15.0, -1.0).x(), 1);
    EXPECT_NEAR(ends[1].y(), at(15.0, -1.0).y(), 1);
    task->OnCancel();
    task.reset();
    QCoreApplication::processEvents();

    tagDRAWDESC* apart = AddLine({{0, 3, 0}, {10, 3, 0}});
    ASSERT_NE(Start({line, apart}), nullptr);
    EXPECT_EQ(task->GetOptions().extend, 0);
    EXPECT_EQ(task->GetList()->GetItemCount(), 0);
    task->OnOK();
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 1004u);
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("DrawCalc"));
    EXPECT_TRUE(Symbols().empty());
    EXPECT_TRUE(task->GetSafeHwnd()) << "the task stays open";
}

TEST_F(KxCalcSchnittDialogTest, AClickedEdgeIsCutAndAClickNearACrossingMarksItsRow)
{
    tagDRAWDESC* line = AddZigzag();
    tagDRAWDESC* edge = AddLevel();
    ASSERT_NE(Start({line}), nullptr);
    EXPECT_EQ(task->GetEdge(), nullptr);
    auto* source = task->GetDlgItemAs<kxw::ComboBox>(D::kHeightSourceBox);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetCount(), 3);
    task->CatchCoords(2.0, 5.0, 0.05, 1, nullptr, 0.0, edge);
    EXPECT_EQ(task->GetEdge(), edge);
    ASSERT_EQ(task->GetList()->GetItemCount(), 3);
    EXPECT_EQ(task->GetMarked(), 0);
    task->CatchCoords(15.02, 5.01, 0.05, 1, nullptr, 0.0, edge);
    EXPECT_EQ(task->GetMarked(), 1);
    EXPECT_EQ(task->GetList()->GetCurSel(), 1);
    task->CatchCoords(20.0, 5.0, 0.05, 1, nullptr, 0.0, edge);
    EXPECT_EQ(task->GetMarked(), 1) << "no crossing near";
}
} // namespace kxcalcschnittdialogtest
