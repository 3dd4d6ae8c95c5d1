// The line import child: a single selected line is listed at once, a click on a line or between lines (the ring
// around the click) gives the source, reversing keeps each arc with its segment and turns its sign, OK is enabled
// only while a row is ticked, the owner takes the ticked rows, the coordinate mode converts the rows, and the end
// reaches the owner (Cancel leaves it no rows).
//
// Expected values: the arc of bulge b over a chord c has the radius c (1 + b^2) / (4 |b|): c = 10, b = 0.5 give
// 6.25; on this sheet a world metre is 0.1 plan units (matrix 0.1, origin 0), so plan 10 is world 100 and the
// plan radius 6.25 the world radius 62.5.

#include "elements/ui/KxImportLineDialog.h"

#include "KxDrawRegisterResources.h"
#include "KxProjectTestSupport.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxRingSearch.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxDC.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "platform/KxWnd.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace kximportlinedialogtest
{
using D = KxImportLineDialog;

/// The polyline dialog's stand-in: counts the end message and ignores redraw requests.
class OwnerDouble : public kxw::Wnd
{
public:
    kxw::LRESULT OnEnded()
    {
        ++ended;
        if (child) taken = child->TakenVertices();
        return 0;
    }
    kxw::LRESULT OnIgnored() { return 0; }
    D* child = nullptr;
    int ended = 0;
    std::vector<D::Taken> taken;
    KXW_DECLARE_MAP();
};

KXW_MAP(OwnerDouble, kxw::Wnd).on(kxm::TaskEnded, &OwnerDouble::OnEnded).on(kxm::TaskDraw, &OwnerDouble::OnIgnored);

class KxImportLineDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDrawRegisterResources();
        settings.Reset();
        sheet.SetLayers(&layers);
        const double params[8] = {0.0, 0.0, 0.1, 0.0, 0.0, 0.1, 42.0, 29.7};
        sheet.Start(params, 0, 1, 1);
        owner.Create(new QWidget);
    }
    void TearDown() override
    {
        sheet.ClearSelection();
        settings.Restore();
    }

    /// A polyline through the points with the bulges of the segments that begin at them (missing: straight).
    tagDRAWDESC* Add(const std::vector<std::pair<double, double>>& points, const std::vector<double>& bulges = {})
    {
        std::vector<tagPOLYVERTEX> list;
        for (std::size_t i = 0; i < points.size(); ++i) {
            tagPOLYVERTEX v;
            v.x = points[i].first;
            v.y = points[i].second;
            v.bulge = i < bulges.size() ? bulges[i] : 0.0;
            list.push_back(v);
        }
        tagDRAWDESC* e = KxDrawBase::CreateItemFromVertices(list, kDrawPolyline, 0);
        sheet.AddElement(e, 0);
        return e;
    }
    /// A line A (0, 0) - B (10, 0) as an arc of bulge 0.5, then straight to C (10, 10).
    tagDRAWDESC* AddArcLine() { return Add({{0, 0}, {10, 0}, {10, 10}}, {0.5, 0.0}); }

    std::unique_ptr<D> Open(int plan = 1, const tagDRAWDESC* excluded = nullptr)
    {
        auto dialog = std::make_unique<D>(&sheet, &owner, &owner, excluded, plan, 0, nullptr);
        dialog->SetFeedback(&feedback);
        owner.child = dialog.get();
        return dialog;
    }
    static QString Cell(D& d, int row, int column) { return d.GetList()->GetItemText(row, column).trimmed(); }
    static void Tick(D& d, int row, int state)
    {
        d.GetList()->SetCheck(row, state);
        d.SendMessage(kxm::ListCheck, 0, 0);
    }

    KxProjectTestApp app;
    // The stored plan mode differs from the world mode some tests open with: the owner's mode wins.
    KxStoredSettings settings{
        QStringLiteral("ImportLineDialog"), {{"TOL", "0.0"}}, {{"PLANCOR", 1}, {"WIDTH", 0}, {"HEIGHT", 0}}};
    KxLayers layers{1};
    KxDrawSheet sheet{42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Lageplan")};
    KxRecordingFeedback feedback;
    OwnerDouble owner;
};

TEST_F(KxImportLineDialogTest, ASelectedLineIsListedTickedAtOnce)
{
    tagDRAWDESC* line = AddArcLine();
    sheet.SelectElement(line);
    std::unique_ptr<D> dialog = Open();
    ASSERT_TRUE(dialog->GetSafeHwnd());
    kxw::test::UiProbe probe(dialog.get());
    EXPECT_EQ(dialog->GetSource(), line);
    EXPECT_EQ(dialog->IsFromSelection(), 1);
    ASSERT_EQ(dialog->GetVertexCount(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(dialog->IsChecked(row), 1) << row;
    EXPECT_EQ(Cell(*dialog, 1, D::kX), QStringLiteral("10.000000"));
    EXPECT_NEAR(std::fabs(Cell(*dialog, 0, D::kRadius).toDouble()), 6.25, 1e-6);
    EXPECT_TRUE(Cell(*dialog, 0, D::kType).isEmpty());
    EXPECT_TRUE(Cell(*dialog, 1, D::kRadius).isEmpty());
    EXPECT_TRUE(Cell(*dialog, 2, D::kRadius).isEmpty());
    EXPECT_TRUE(probe.enabled(IDOK));
    EXPECT_FALSE(probe.visible(D::kExplanation));
    EXPECT_FALSE(probe.visible(D::kToleranceEdit));
    EXPECT_TRUE(probe.visible(D::kChoosePrompt));
    // The element being edited is never the source.
    sheet.ClearSelection();
    sheet.SelectElement(line);
    std::unique_ptr<D> editing = Open(1, line);
    EXPECT_EQ(editing->GetSource(), nullptr);
    EXPECT_EQ(editing->GetVertexCount(), 0);
}

TEST_F(KxImportLineDialogTest, ReversingKeepsEachArcWithItsSegment)
{
    tagDRAWDESC* line = AddArcLine();
    sheet.SelectElement(line);
    std::unique_ptr<D> dialog = Open();
    const QString radius = Cell(*dialog, 0, D::kRadius);
    ASSERT_FALSE(radius.isEmpty());
    dialog->GetList()->SetCurSel(0);
    dialog->Reverse();
    ASSERT_EQ(dialog->GetVertexCount(), 3);
    // C, B, A: the arc A-B now begins at B with the other sign.
    EXPECT_EQ(Cell(*dialog, 0, D::kY), QStringLiteral("10.000000"));
    EXPECT_EQ(Cell(*dialog, 2, D::kX), QStringLiteral("0.000000"));
    EXPECT_TRUE(Cell(*dialog, 0, D::kRadius).isEmpty());
    EXPECT_NEAR(Cell(*dialog, 1, D::kRadius).toDouble(), -radius.toDouble(), 1e-12);
    EXPECT_TRUE(Cell(*dialog, 2, D::kRadius).isEmpty());
    EXPECT_EQ(dialog->GetCurrentRow(), 2);
    // The preview runs the same arc backwards: the bulge of B-A is the negated bulge of A-B.
    ASSERT_EQ(dialog->BuildPreview(), 1);
    std::vector<tagPOLYVERTEX> preview;
    KxDrawBase::GetVerticesOfPolyline(dialog->GetPreview(), preview, 1);
    ASSERT_EQ(preview.size(), 3u);
    EXPECT_NEAR(preview[0].bulge, 0.0, 1e-12);
    EXPECT_NEAR(preview[1].bulge, -0.5, 1e-9);
    EXPECT_NEAR(preview[2].x, 0.0, 1e-9);
    // Twice restores the list.
    dialog->Reverse();
    EXPECT_EQ(Cell(*dialog, 0, D::kRadius), radius);
    EXPECT_TRUE(Cell(*dialog, 1, D::kRadius).isEmpty());
    EXPECT_EQ(Cell(*dialog, 2, D::kY), QStringLiteral("10.000000"));
    EXPECT_EQ(dialog->GetCurrentRow(), 0);
}

TEST_F(KxImportLineDialogTest, OkIsDisabledWithNoTickedRowAndTheOwnerTakesTheTickedOnes)
{
    tagDRAWDESC* line = AddArcLine();
    sheet.SelectElement(line);
    std::unique_ptr<D> dialog = Open();
    kxw::test::UiProbe probe(dialog.get());
    for (int row = 0; row < 3; ++row)
        Tick(*dialog, row, 0);
    EXPECT_FALSE(probe.enabled(IDOK));
    Tick(*dialog, 2, 1);
    EXPECT_TRUE(probe.enabled(IDOK));
    Tick(*dialog, 0, 1);
    // A and C: the arc A-B is not taken, since B is not.
    dialog->OnOK();
    EXPECT_EQ(owner.ended, 1);
    ASSERT_EQ(owner.taken.size(), 2u);
    EXPECT_NEAR(owner.taken[0].point.x, 0.0, 1e-9);
    EXPECT_EQ(owner.taken[0].radius, 0.0);
    EXPECT_NEAR(owner.taken[1].point.y, 10.0, 1e-9);
    // A line taken from the selection leaves it empty.
    EXPECT_EQ(sheet.GetSelectedCount(nullptr, 0, 0), 0);
}

TEST_F(KxImportLineDialogTest, TheOwnerTakesArcsInPlanUnitsAndCancelLeavesNoRows)
{
    tagDRAWDESC* line = AddArcLine();
    sheet.SelectElement(line);
    std::unique_ptr<D> dialog = Open(0);
    EXPECT_EQ(Cell(*dialog, 1, D::kX), QStringLiteral("100.00000"));
    EXPECT_NEAR(std::fabs(Cell(*dialog, 0, D::kRadius).toDouble()), 62.5, 1e-5);
    const std::vector<D::Taken> taken = dialog->TakenVertices();
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_NEAR(std::fabs(taken[0].radius), 6.25, 1e-6);
    EXPECT_NEAR(taken[1].point.x, 10.0, 1e-9);
    EXPECT_EQ(taken[1].radius, 0.0);
    EXPECT_EQ(taken[2].radius, 0.0);
    // Plan mode: the rows are converted with 5 decimals; the points stay.
    dialog->SetPlanCoordinates(1);
    EXPECT_EQ(Cell(*dialog, 1, D::kX), QStringLiteral("10.00000"));
    EXPECT_NEAR(std::fabs(Cell(*dialog, 0, D::kRadius).toDouble()), 6.25, 1e-5);
    EXPECT_TRUE(Cell(*dialog, 1, D::kRadius).isEmpty());
    EXPECT_NEAR(dialog->GetVertex(2).y, 10.0, 1e-9);
    // The note on reduced lengths shows in world mode only.
    kxw::test::UiProbe probe(dialog.get());
    dialog->SetReduceMode(nullptr, 1);
    EXPECT_TRUE(probe.visible(D::kReduceNote));
    EXPECT_NE(probe.text(D::kReduceNote), QStringLiteral("Alle Längen und Radien werden im Messhorizont angezeigt."));
    dialog->SetPlanCoordinates(0);
    dialog->SetReduceMode(nullptr, 1);
    EXPECT_EQ(probe.text(D::kReduceNote), QStringLiteral("Alle Längen und Radien werden im Messhorizont angezeigt."));
    dialog->OnCancel();
    EXPECT_EQ(owner.ended, 1);
    EXPECT_TRUE(owner.taken.empty());
    EXPECT_EQ(dialog->GetVertexCount(), 0);
}

TEST_F(KxImportLineDialogTest, ClicksTakeALineOrTheRingAroundThePoint)
{
    tagDRAWDESC* line = AddArcLine();
    std::unique_ptr<D> dialog = Open();
    kxw::test::UiProbe probe(dialog.get());
    EXPECT_TRUE(probe.visible(D::kExplanation));
    EXPECT_TRUE(probe.visible(D::kToleranceEdit));
    EXPECT_FALSE(probe.enabled(IDOK));
    // Only a press counts; the element under the click becomes the source.
    dialog->CatchCoords(10.0, 5.0, 0.1, 2, nullptr, 0.0, nullptr);
    EXPECT_EQ(dialog->GetSource(), nullptr);
    dialog->CatchCoords(10.0, 5.0, 0.1, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(dialog->GetSource(), line);
    EXPECT_EQ(dialog->IsSourceOwned(), 0);
    EXPECT_TRUE(probe.enabled(IDOK));
    // With a source a click near a vertex picks its row, farther away nothing.
    dialog->CatchCoords(10.1, 10.1, 0.1, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(dialog->GetCurrentRow(), 2);
    dialog->CatchCoords(5.0, 5.0, 0.1, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(dialog->GetCurrentRow(), 2);
    EXPECT_EQ(dialog->GetSource(), line);

    // Four separate lines touching at their ends: the click inside gives the square, owned by the dialog.
    Add({{20, 0}, {30, 0}});
    Add({{30, 0}, {30, 10}});
    Add({{30, 10}, {20, 10}});
    Add({{20, 10}, {20, 0}});
    std::unique_ptr<D> ring = Open();
    kxw::test::UiProbe ringProbe(ring.get());
    ringProbe.type(D::kToleranceEdit, QStringLiteral("0.01"));
    EXPECT_EQ(ring->GetRingSearch().ToleranceText(), QStringLiteral("0.01"));
    ring->CatchCoords(25.0, 5.0, 0.1, 1, nullptr, 0.0, nullptr);
    ASSERT_NE(ring->GetSource(), nullptr);
    EXPECT_EQ(ring->IsSourceOwned(), 1);
    ASSERT_EQ(ring->GetVertexCount(), 5);
    std::vector<tagPOLYVERTEX> vertices;
    KxDrawBase::GetVerticesOfPolyline(ring->GetSource(), vertices, 1);
    EXPECT_NEAR(std::fabs(KxRingSearch::Area(vertices)), 100.0, 1e-9);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxImportLineDialogTest, ThePreviewMarksTheTickedVerticesOnly)
{
    tagDRAWDESC* line = AddArcLine();
    sheet.SelectElement(line);
    std::unique_ptr<D> dialog = Open();
    const double view[5] = {-5.0, 15.0, 10.0, 10.0, 0.0};
    // Two pixels beside B across the segment B-C: inside the dot of radius 3, off the line and the arrows.
    const QPoint b = D::GetDrawPoint(10.0, 0.0, view);
    const QPoint c = D::GetDrawPoint(10.0, 10.0, view);
    const double length = std::hypot(c.x() - b.x(), c.y() - b.y());
    const QPoint beside(b.x() + int(std::lround(-2.0 * (c.y() - b.y()) / length)),
                        b.y() + int(std::lround(2.0 * (c.x() - b.x()) / length)));
    const auto paint = [&] {
        QImage image(300, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        kxw::DC dc(&painter);
        dialog->DrawPreview(&dc, view, QPoint(), 0x0000FFu, nullptr, KxPoint(), KxPoint());
        painter.end();
        return image.pixelColor(beside);
    };
    EXPECT_EQ(paint(), QColor(255, 0, 0));
    Tick(*dialog, 1, 0);
    EXPECT_EQ(paint(), QColor(Qt::white));
}

TEST_F(KxImportLineDialogTest, TheToleranceAndTheWindowSizeAreKeptInTheSettings)
{
    std::unique_ptr<D> dialog = Open();
    kxw::test::UiProbe probe(dialog.get());
    EXPECT_EQ(probe.text(D::kToleranceEdit), QStringLiteral("0.0"));
    probe.type(D::kToleranceEdit, QStringLiteral("0.05"));
    // A larger window stretches the list; the controls below it move down.
    const QSize size = dialog->GetClientRect().size();
    const QRect list = probe.rect(D::kListId);
    const QRect ok = probe.rect(IDOK);
    const QRect frame = dialog->GetWindowRect();
    dialog->MoveWindow(QRect(frame.topLeft(), frame.size() + QSize(100, 80)));
    QCoreApplication::processEvents();
    EXPECT_EQ(probe.rect(D::kListId).height(), list.height() + 80);
    EXPECT_EQ(probe.rect(IDOK).top(), ok.top() + 80);
    dialog->OnCancel();
    std::unique_ptr<D> again = Open();
    kxw::test::UiProbe next(again.get());
    EXPECT_EQ(next.text(D::kToleranceEdit), QStringLiteral("0.05"));
    EXPECT_EQ(again->GetClientRect().size(), QSize(size.width() + 100, size.height() + 80));
    EXPECT_EQ(again->GetRingSearch().ToleranceText(), QStringLiteral("0.05"));
}

TEST_F(KxImportLineDialogTest, AClickOutsideEveryRingTellsSo)
{
    Add({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    std::unique_ptr<D> dialog = Open();
    dialog->CatchCoords(5.0, 20.0, 0.1, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(dialog->GetSource(), nullptr);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxRingSearch::kNoRing);
    EXPECT_EQ(dialog->GetVertexCount(), 0);
}
} // namespace kximportlinedialogtest
