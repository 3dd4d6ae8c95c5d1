// The line intersection task on a plan view: started on one or two selected polylines; two crossing lines list P1..Pn
// (x, y and heights of tests/data/measure/line_intersections_oracle.py, shapely and numpy, as in
// KxLineIntersectionsTest) and OK writes the checked rows as symbols named by the Name and Code columns; lines meeting
// only beyond their ends switch extend on and draw the extensions dotted; lines that never meet leave the list empty
// and OK tells that nothing was done; a clicked cutting edge and a click near a crossing mark its row; the symbol
// follows the open list live, a picked symbol is taken over, the symbol box shows it in the pen's colour, and the list
// grows with the dialog while the rows below it move.

#include "measure/ui/KxCalcSchnittDialog.h"

#include "KxDrawRegisterResources.h"
#include "KxDrawViewTestSupport.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "elements/KxSymbolElement.h"
#include "engine/KxImportedProperties.h"
#include "geometry/KxPoint.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxSymbols.h"
#include "platform/KxCtrl.h"
#include "platform/KxImageStrip.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "utilities/KxNumbers.h"

#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <array>
#include <gtest/gtest.h>

namespace kxcalcschnittdialogtest
{
using D = KxCalcSchnittDialog;
using Points = std::vector<std::array<double, 3>>;
// The expected crossings are short decimals that plain arithmetic reproduces, so this leaves room
// for rounding in double and for nothing else.
constexpr double kOracle = 1e-9;

// Runs the line intersection task on a real sheet and view, with recorded feedback in place of
// message boxes. The tests call the task's handlers directly, so no mouse, key or timer event has
// to arrive. Start puts the running task into the fixture, and TearDown ends whatever a test
// leaves there.
class KxCalcSchnittDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        KxDrawRegisterResources();
        // The stored settings are put to the values declared below before a test starts a task, so
        // symbol, size, angle and window size do not depend on an earlier run.
        settings.Reset();
        sheet = AddSheet(QStringLiteral("A"));
        OpenView(sheet);
        layer = kxviewtest::ViewLayer(sheet);
    }
    void TearDown() override
    {
        // The task was started with the view, the sheet and the feedback, so it has to end before
        // the selection is cleared and the base class takes the view down. A test that has already
        // finished its task leaves the pointer null and skips this.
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
        // Layer and pen are set before the element joins the sheet. The returned pointer is kept
        // by the tests to compare it with the task's edge.
        e->pLayer = layer;
        e->dwPen = kxviewtest::kRedPen;
        sheet->AddElement(e, 0);
        return e;
    }
    // The three legs run between y = 0 and y = 10 with height 10 + y, so a cut at y = 5 has height
    // 15 on each leg.
    tagDRAWDESC* AddZigzag() { return AddLine({{0, 0, 10}, {10, 10, 20}, {20, 0, 10}, {30, 10, 20}}); }
    // Height equals x here. Together with the zigzag the mean heights are (15 + 5) / 2 = 10 at x =
    // 5, 15 at x = 15 and (15 + 25) / 2 = 20 at x = 25.
    tagDRAWDESC* AddLevel() { return AddLine({{0, 5, 0}, {30, 5, 30}}); }
    // Selects the elements in the order given: the first is the line to be cut, the second the
    // cutting edge. Returns null when the task refuses the selection. The pointer is owned by the
    // fixture and ends with task.reset(). A task still held here lives on until the new one is
    // built, so a test that starts twice ends the first one itself.
    D* Start(std::initializer_list<tagDRAWDESC*> selected)
    {
        sheet->ClearSelection();
        for (tagDRAWDESC* e : selected)
            sheet->SelectElement(e);
        std::unique_ptr<KxDrawDialog> started = D::Start(&view, sheet, feedback);
        task.reset(dynamic_cast<D*>(started.release()));
        return task.get();
    }
    // Walks the sheet's linked list, so the result is in sheet order: the symbol of the first
    // checked row comes first.
    std::vector<const tagDRAWDESC*> Symbols() const
    {
        std::vector<const tagDRAWDESC*> list;
        for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
            if (e->nType == kDrawSymbol) list.push_back(e);
        return list;
    }

    // The values matter to the tests: the live list test expects symbol 1 at the start, and the
    // takeover test picks a size and an angle that differ from 2.0 and 0.0.
    KxStoredSettings settings{QStringLiteral("CalcSchnittDialog"),
                              {{QStringLiteral("SYMBOLNO"), QStringLiteral("1")},
                               {QStringLiteral("SIZE"), QStringLiteral("2.0")},
                               {QStringLiteral("ANGLE"), QStringLiteral("0.0")},
                               {QStringLiteral("FACTOR"), QStringLiteral("1")}},
                              {{QStringLiteral("WIDTH"), 0}, {QStringLiteral("HEIGHT"), 0}}};
    KxRecordingFeedback feedback;
    KxDrawSheet* sheet = nullptr;
    KxLayer* layer = nullptr;
    // Declared last, so it is destroyed before the feedback it was started with, even if TearDown
    // did not empty it.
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
    // With the edge known from the start the box has a single entry. Started on one line alone it
    // has three, as the clicked edge test shows.
    auto* source = task->GetDlgItemAs<kxw::ComboBox>(D::kHeightSourceBox);
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->GetCount(), 1) << "two lines given: only the mean";
    EXPECT_EQ(source->GetLBText(0), QStringLiteral("Mittelhöhe"));

    KxListCtrl* list = task->GetList();
    ASSERT_NE(list, nullptr);
    // The level line at y = 5 cuts each of the three legs once.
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
    // The handler is called by hand after the check is set; it recalculates the heights in column
    // 3.
    task->OnOptionsChanged();
    EXPECT_EQ(list->GetItemText(0, 3), QStringLiteral("10.000"));
    EXPECT_EQ(list->GetItemText(2, 3), QStringLiteral("20.000"));

    // Plan coordinates in the list on request; the symbols stand at the plan position either way.
    task->CheckDlgButton(D::kPlanCheck, 1);
    // Column 1 and 2 switch between plan and world coordinates. The crossings stay as they are,
    // which the symbol position after OK confirms.
    task->OnPlanChanged();
    EXPECT_EQ(list->GetItemText(1, 1), QStringLiteral("15.000"));
    task->CheckDlgButton(D::kPlanCheck, 0);
    task->OnPlanChanged();
    // The expected text comes from the sheet's own transformation. This checks that the list uses
    // it, not the numbers it yields.
    const KxPoint world = sheet->PlanToUtm(15.0, 5.0);
    EXPECT_EQ(list->GetItemText(1, 1), FormatDouble(world.x, 3));
    EXPECT_EQ(list->GetItemText(1, 2), FormatDouble(world.y, 3));

    // The blanks around the name must be gone in the symbol text. Name and code are joined by a
    // bar; row 2 has no code, so its text is P2 without a bar.
    list->SetItemText(0, 0, QStringLiteral(" S1 "));
    list->SetItemText(0, 4, QStringLiteral("ABC"));
    // Unchecking the third row leaves two of three crossings to be written.
    list->SetCheck(2, 0);
    task->OnOK();
    const auto symbols = Symbols();
    ASSERT_EQ(symbols.size(), 2u);
    EXPECT_EQ(KxSymbolElement::TextOf(symbols[0]), QStringLiteral("S1|ABC"));
    EXPECT_EQ(KxSymbolElement::TextOf(symbols[1]), QStringLiteral("P2"));
    const KxSymbolElement::Values v = KxSymbolElement::ValuesOf(symbols[1]);
    EXPECT_NEAR(v.x, 15.0, kOracle);
    EXPECT_NEAR(v.y, 5.0, kOracle);
    // Interpolation is still on, so the symbol carries the mean height 15 of the middle crossing.
    EXPECT_NEAR(v.z, 15.0, 1e-9);
    // OK has finished the task. Dropping it here keeps TearDown from calling OnCancel on it.
    task.reset();
}

TEST_F(KxCalcSchnittDialogTest, LinesMeetingBeyondTheirEndsSwitchExtendOnAndNeverMeetingOnesTellNothingDone)
{
    // The line ends at x = 10 and the edge at y = -1, while they meet at (15, 0): the line lacks 5
    // units, the edge 1. Both therefore need an extension.
    tagDRAWDESC* line = AddLine({{0, 0, 0}, {10, 0, 10}});
    tagDRAWDESC* edge = AddLine({{15, -5, 0}, {15, -1, 4}});
    ASSERT_NE(Start({line, edge}), nullptr);
    EXPECT_EQ(task->GetOptions().extend, 1);
    EXPECT_EQ(task->IsDlgButtonChecked(D::kExtendCheck), 1u);
    ASSERT_EQ(task->GetList()->GetItemCount(), 1);
    EXPECT_NEAR(task->GetIntersections()->Crossings()[0].x, 15.0, kOracle);
    // The braces make a vector with one element of value 0, not an empty one: one extension on
    // either line for the single crossing.
    EXPECT_EQ(task->GetIntersections()->LineExtensions(), std::vector<int>{0});
    EXPECT_EQ(task->GetIntersections()->EdgeExtensions(), std::vector<int>{0});
    // The extensions run from the crossing to the nearer end of each line: the line's last, the edge's last vertex.
    const double view[5] = {0.0, 0.0, 10.0, -10.0, 0.0};
    const QPoint origin(-100, -100);
    kxw::RecordingDC dc;
    task->Draw(&dc, view, origin, 0x00FF00u, nullptr);
    const auto at = [&](double x, double y) { return D::GetDrawPoint(x, y, view) - origin; };
    QList<QPoint> ends;
    // Picks the recorded lines that start exactly at the crossing, so other lines drawn do not
    // count. A line drawn towards the crossing would be missed. The cut line's extension has to be
    // drawn before the edge's.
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

    // Parallel to the first line at a distance of 3, so even endless lines have no crossing and
    // extend has to stay off.
    tagDRAWDESC* apart = AddLine({{0, 3, 0}, {10, 3, 0}});
    ASSERT_NE(Start({line, apart}), nullptr);
    EXPECT_EQ(task->GetOptions().extend, 0);
    EXPECT_EQ(task->GetList()->GetItemCount(), 0);
    task->OnOK();
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 1004u);
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("DrawCalc"));
    EXPECT_TRUE(Symbols().empty());
    // OK without a crossing returns with the window still there, so here it is TearDown that
    // cancels the task.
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
    // There is no edge yet, so this click chooses it. Row 0 is marked although the click lies 3
    // units from the nearest crossing (5, 5).
    task->CatchCoords(2.0, 5.0, 0.05, 1, nullptr, 0.0, edge);
    EXPECT_EQ(task->GetEdge(), edge);
    ASSERT_EQ(task->GetList()->GetItemCount(), 3);
    EXPECT_EQ(task->GetMarked(), 0);
    // About 0.022 from the crossing (15, 5), within the 0.05 handed over.
    task->CatchCoords(15.02, 5.01, 0.05, 1, nullptr, 0.0, edge);
    EXPECT_EQ(task->GetMarked(), 1);
    EXPECT_EQ(task->GetList()->GetCurSel(), 1);
    // On the edge, but 5 units from the crossings on both sides, so the earlier mark must stay.
    task->CatchCoords(20.0, 5.0, 0.05, 1, nullptr, 0.0, edge);
    EXPECT_EQ(task->GetMarked(), 1) << "no crossing near";
}

TEST_F(KxCalcSchnittDialogTest, WhileTheSymbolListIsOpenItsEntryIsTakenLive)
{
    // A braced list is evaluated from left to right, so the zigzag is added first and becomes the
    // line to be cut.
    ASSERT_NE(Start({AddZigzag(), AddLevel()}), nullptr);
    auto* box = task->GetDlgItemAs<kxw::ComboBox>(D::kSymbolBox);
    ASSERT_NE(box, nullptr);
    // The entries are found by their text, as their position in the box is not fixed. A missing
    // entry gives a negative index, which the assertions below stop.
    const int first = box->FindStringExact(-1, QStringLiteral("1"));
    const int second = box->FindStringExact(-1, QStringLiteral("2"));
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_EQ(box->GetCurSel(), first) << "SYMBOLNO chosen at the start";
    task->OnSymbolListOpened();
    box->SetCurSel(second); // moving through the open list sends no selection change
    EXPECT_EQ(task->GetSymbolName(), QStringLiteral("1")) << "not before the timer";
    task->OnTimer(D::kSymbolListTimer);
    EXPECT_EQ(task->GetSymbolName(), QStringLiteral("2")) << "the open list's entry is shown";
    // No timer call follows this change, so the name checked below can only have been taken by
    // closing the list.
    box->SetCurSel(first);
    task->OnSymbolListClosed();
    EXPECT_EQ(task->GetSymbolName(), QStringLiteral("1")) << "closing takes the final entry";
}

TEST_F(KxCalcSchnittDialogTest, ThePickedSymbolItsSizeAndRotationAreTakenOverAndWritten)
{
    ASSERT_NE(Start({AddZigzag(), AddLevel()}), nullptr);
    KxImportedProperties picked;
    picked.m_pSrcSymbol = sheet->GetSymbols()->GetSymbol(QStringLiteral("2"), 0);
    ASSERT_NE(picked.m_pSrcSymbol, nullptr);
    picked.m_dSrcSymbolSize = 4.0;
    picked.m_dSrcSymbolAngle = 15.0;
    // The values are handed over key by key. Key 7 brings the symbol, as the call with an empty
    // symbol below shows; size and rotation come with the other two.
    for (int key : {7, 6, 5})
        task->TakeImportedValue(key, picked);
    auto* box = task->GetDlgItemAs<kxw::ComboBox>(D::kSymbolBox);
    EXPECT_EQ(box->GetLBText(box->GetCurSel()), QStringLiteral("2"));
    EXPECT_EQ(task->GetDlgItemText(D::kSymbolSize), QStringLiteral("4.000"));
    EXPECT_EQ(task->GetDlgItemText(D::kSymbolRotation), QStringLiteral("15.000"));
    // Just the symbol is emptied; size and angle keep their picked values.
    picked.m_pSrcSymbol = nullptr;
    task->TakeImportedValue(7, picked);
    EXPECT_EQ(box->GetLBText(box->GetCurSel()), QStringLiteral("2")) << "no picked symbol: the choice stays";
    task->OnOK();
    const auto symbols = Symbols();
    ASSERT_EQ(symbols.size(), 3u);
    const KxSymbolElement::Values v = KxSymbolElement::ValuesOf(symbols[0]);
    // Compares the symbol object of the sheet, not merely its name.
    EXPECT_EQ(v.symbol, sheet->GetSymbols()->GetSymbol(QStringLiteral("2"), 0));
    EXPECT_NEAR(v.sizeMm, 4.0, 1e-9);
    EXPECT_NEAR(v.rotation, 15.0, 1e-9);
    task.reset();
}

TEST_F(KxCalcSchnittDialogTest, TheSymbolBoxShowsTheChosenSymbolInThePenColour)
{
    ASSERT_NE(Start({AddZigzag(), AddLevel()}), nullptr);
    task->ShowWindow(kxm::SW_SHOW);
    kxw::Wnd* preview = task->GetDlgItem(D::kSymbolPreview);
    ASSERT_NE(preview, nullptr);
    // The grabbed picture begins at the dialog's client origin, so the preview's screen rectangle
    // is mapped there first. Client coordinates serve as pixel positions, which needs a device
    // pixel ratio of 1.
    const QRect area = task->ScreenToClient(preview->GetWindowRect());
    ASSERT_GT(area.width(), 4);
    QCoreApplication::processEvents();
    const QImage picture = task->GetWidget()->grab().toImage();
    // Alpha is forced to opaque here and for the pixels read, so that red, green and blue alone
    // decide.
    const QRgb pen = kxw::ColorFromRef(task->GetLayerColor()).rgb() | 0xFF000000u; // the pen by layer
    // Taken two pixels inside the corner, past the frame. If pen and background were equal,
    // counting pen pixels would prove nothing.
    const QRgb background = picture.pixel(area.left() + 2, area.top() + 2) | 0xFF000000u;
    ASSERT_NE(pen, background);
    int inPen = 0;
    // Leaves out two pixels on each side. QRect::bottom() is top + height - 1: with top 10 and
    // height 20 it is 29, and y runs from 12 to 27.
    for (int y = area.top() + 2; y < area.bottom() - 1; ++y)
        for (int x = area.left() + 2; x < area.right() - 1; ++x)
            inPen += (picture.pixel(x, y) | 0xFF000000u) == pen ? 1 : 0;
    EXPECT_GT(inPen, 0);
}

TEST_F(KxCalcSchnittDialogTest, TheListGrowsWithTheDialogAndTheRowsBelowItMove)
{
    ASSERT_NE(Start({AddZigzag(), AddLevel()}), nullptr);
    task->ShowWindow(kxm::SW_SHOW);
    QWidget* widget = task->GetWidget();
    ASSERT_NE(widget, nullptr);
    // The minimum is given in dialog units and has to be mapped to pixels before it can be
    // compared with the widget.
    const QSize least = task->MapDialogRect(QRect(0, 0, D::kMinWidth, D::kMinHeight)).size();
    EXPECT_GE(widget->minimumWidth(), least.width());
    EXPECT_GE(widget->minimumHeight(), least.height());
    auto* layers = task->GetDlgItemAs<kxw::ComboBox>(KxDrawDialog::kLayerBox);
    ASSERT_NE(layers, nullptr);
    EXPECT_GT(layers->GetCount(), 0) << "the sheet's layers to choose from";
    // A missing control gives a null rectangle instead of a crash. Places are in client
    // coordinates, so they do not depend on where the window stands.
    const auto placeOf = [&](unsigned id) {
        kxw::Wnd* control = task->GetDlgItem(int(id));
        return control ? task->ScreenToClient(control->GetWindowRect()) : QRect();
    };
    const QRect list = task->ScreenToClient(task->GetList()->GetWindowRect());
    const QRect pen = placeOf(D::kPenButton);
    const QRect ok = placeOf(IDOK);
    ASSERT_FALSE(pen.isNull());
    const QRect frame = task->GetWindowRect();
    // The top left corner stays. The 80 pixels of added height must all go to the list, while the
    // rows below move down by 80 and keep their height.
    task->MoveWindow(QRect(frame.topLeft(), frame.size() + QSize(60, 80)));
    QCoreApplication::processEvents();
    EXPECT_EQ(task->ScreenToClient(task->GetList()->GetWindowRect()).height(), list.height() + 80);
    EXPECT_EQ(placeOf(D::kPenButton).top(), pen.top() + 80);
    EXPECT_EQ(placeOf(D::kPenButton).height(), pen.height());
    EXPECT_EQ(placeOf(IDOK).top(), ok.top() + 80);
}
} // namespace kxcalcschnittdialogtest
