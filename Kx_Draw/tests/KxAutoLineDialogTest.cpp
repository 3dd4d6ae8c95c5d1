// KxAutoLineDialog as the polyline dialog uses it: a child over the view that searches the chain, lists the found
// points checked, rebuilds the chain when a row is unchecked or Ctrl+clicked in the plan, hands the chain (or a
// single point) to its owner after "Übernehmen" with message 1045, gives nothing after "Abbrechen", refuses
// to search the selected points when none are selected, and previews the search sectors.

#include "KxCoorTestSupport.h"
#include "KxDrawRegisterResources.h"
#include "KxListFileTestSupport.h"
#include "testsupport/KxTaskEndHost.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "polytasks/ui/KxAutoLineDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"

#include <QCoreApplication>
#include <QWidget>
#include <cmath>
#include <memory>
#include <numbers>
#include <gtest/gtest.h>

namespace kxautolinedialogtest
{
kxcoortest::PointSpec AutoPolar(const char* name, double x, double y, double t, double d)
{
    const double a = t * std::numbers::pi / 200.0;
    return {QString::fromUtf8(name), x + d * std::sin(a), y + d * std::cos(a), 100.0, 7, QString(), QString()};
}

class KxAutoLineDialogTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        KxDrawRegisterResources();
        view.Create(new QWidget);
        owner.Create(new QWidget);
        // The line being edited runs from "X" to the start "S", east; "Y" on it lies 5 m ahead of the start.
        // Ahead: "A" 10 m at 60 gon off, "B" 20 m at 40 gon off, "C" 30 m straight on, "E" 15 m beyond "B"
        // 10 gon further right.
        const kxcoortest::PointSpec b = AutoPolar("B", 1000.0, 2000.0, 140.0, 20.0);
        points = kxcoortest::AddPoints(
            project, {{QStringLiteral("S"), 1000.0, 2000.0, 100.0, 7, QString(), QString()},
                      {QStringLiteral("X"), 990.0, 2000.0, 100.0, 7, QString(), QString()},
                      AutoPolar("Y", 1000.0, 2000.0, 100.0, 5.0), AutoPolar("A", 1000.0, 2000.0, 160.0, 10.0), b,
                      AutoPolar("C", 1000.0, 2000.0, 100.0, 30.0), AutoPolar("E", b.x, b.y, 150.0, 15.0)});
        line = std::make_unique<KxCoorLine>(0, QStringLiteral("L"), project.GetPointArray(), nullptr, 0,
                                            KxCoreServices::Get());
        line->AddPoint(points[kX]);
        line->AddPoint(points[kS]);
        line->AddPoint(points[kY]);
    }
    void TearDown() override
    {
        dialog.reset();
        QCoreApplication::processEvents();
        KxListFileTest::TearDown();
    }
    KxAutoLineDialog* Open()
    {
        dialog = std::make_unique<KxAutoLineDialog>(&project, &owner, &view, points[kS], 100.0, line.get());
        return dialog.get();
    }
    std::vector<std::int64_t> Listed() const
    {
        std::vector<std::int64_t> keys;
        for (int row = 0; row < dialog->GetList()->GetItemCount(); ++row)
            keys.push_back(std::int64_t(dialog->GetList()->GetKey(row)));
        return keys;
    }
    static std::vector<std::int64_t> Vertices(const KxCoorLine& chain)
    {
        std::vector<std::int64_t> vertices;
        for (std::int64_t n = 0; n < chain.GetVertexCount(); ++n)
            vertices.push_back(chain.GetIndexOfVertex(n));
        return vertices;
    }

    enum : size_t { kS, kX, kY, kA, kB, kC, kE };
    KxTaskEndHost view;
    KxTaskEndHost owner;
    KxCoorBase project;
    std::vector<std::int64_t> points;
    std::unique_ptr<KxCoorLine> line;
    std::unique_ptr<KxAutoLineDialog> dialog;
    kxw::test::ModalDriver modal;
};
} // namespace kxautolinedialogtest

using namespace kxautolinedialogtest;

TEST_F(KxAutoLineDialogTest, SearchListsTheChainAndTakeOverHandsItToTheOwner)
{
    KxAutoLineDialog* d = Open();
    ASSERT_NE(d->GetList(), nullptr);
    EXPECT_FALSE(d->GetDlgItem(IDOK)->IsWindowEnabled()) << "nothing to take before a search";
    d->SendMessage(kxm::WM_COMMAND, KxAutoLineDialog::kSearchId, 0);
    // Y is on the line, A outside the angle, C too far: B, then E.
    EXPECT_EQ(Listed(), (std::vector<std::int64_t>{points[kB], points[kE]}));
    EXPECT_EQ(d->GetList()->GetItemText(0, 0), QStringLiteral("B"));
    EXPECT_EQ(d->GetList()->GetCheck(0), 1);
    EXPECT_EQ(d->GetList()->GetCheck(1), 1);
    EXPECT_TRUE(d->GetDlgItem(IDOK)->IsWindowEnabled());
    EXPECT_EQ(d->GetSingleCheckedPoint(nullptr, nullptr), 0) << "two rows are checked";

    d->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    EXPECT_EQ(owner.ended, 1);
    EXPECT_EQ(view.ended, 0) << "the end goes to the owner, not to the view";
    std::unique_ptr<KxCoorLine> chain(d->GetResultLine());
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(Vertices(*chain), (std::vector<std::int64_t>{points[kB], points[kE]})) << "without the start";
    EXPECT_EQ(d->GetResultLine(), nullptr) << "handed over once";
}

TEST_F(KxAutoLineDialogTest, UncheckingAndCtrlClickingRebuildTheChain)
{
    KxAutoLineDialog* d = Open();
    d->SendMessage(kxm::WM_COMMAND, KxAutoLineDialog::kSearchId, 0);
    ASSERT_EQ(Listed().size(), 2u);
    d->GetList()->SetCheck(0, 0);
    EXPECT_EQ(Vertices(*d->GetChain()), (std::vector<std::int64_t>{points[kS], points[kE]}));
    std::int64_t single = -1, start = -1;
    EXPECT_EQ(d->GetSingleCheckedPoint(&single, &start), 1);
    EXPECT_EQ(single, points[kE]);
    EXPECT_EQ(start, points[kS]);

    // A Ctrl+click on B in the plan checks its row again; a plain click on E only makes it current.
    const KxPoint3D b = project.GetPoint3D(points[kB]);
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, true);
    EXPECT_EQ(d->CatchCoords(b.x + 0.1, b.y, 0.5, 1), 1);
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, false);
    EXPECT_EQ(d->GetList()->GetCheck(0), 1);
    EXPECT_EQ(Vertices(*d->GetChain()), (std::vector<std::int64_t>{points[kS], points[kB], points[kE]}));
    const KxPoint3D e = project.GetPoint3D(points[kE]);
    EXPECT_EQ(d->CatchCoords(e.x, e.y, 0.5, 1), 1);
    EXPECT_EQ(d->GetList()->GetCurSel(), 1);
    EXPECT_EQ(d->GetList()->GetCheck(1), 1);
    EXPECT_EQ(project.GetActivePoint(), points[kE]);
    EXPECT_EQ(d->CatchCoords(e.x, e.y, 0.5, 0), 0) << "a move is no click";

    d->SendMessage(kxm::WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(owner.ended, 1);
    EXPECT_EQ(d->GetResultLine(), nullptr) << "Cancel gives no chain";
    d->GetList()->SetCheck(0, 0);
    EXPECT_EQ(d->GetSingleCheckedPoint(&single, &start), 0) << "nor the single checked point";
}

TEST_F(KxAutoLineDialogTest, SelectedPointsModeWithoutSelectionSearchesNothing)
{
    project.GetPointArray()->SetUserData(points[kB], 1, 3);
    ASSERT_EQ(project.SelectUserPoints(3), 1);
    KxAutoLineDialog* d = Open();
    EXPECT_TRUE(d->IsDlgButtonChecked(KxAutoLineDialog::kSelectedId));
    EXPECT_EQ(d->GetDlgItemText(KxAutoLineDialog::kSelectedId), QStringLiteral("&Selektierte Punkte (1)"));
    d->SendMessage(kxm::WM_COMMAND, KxAutoLineDialog::kSearchId, 0);
    EXPECT_EQ(Listed(), (std::vector<std::int64_t>{points[kB]})) << "only the selected point";
    std::int64_t single = -1;
    EXPECT_EQ(d->GetSingleCheckedPoint(&single, nullptr), 1);
    EXPECT_EQ(single, points[kB]);

    project.ClearPointSel();
    EXPECT_EQ(d->CatchPoint(points[kB]), 1);
    EXPECT_FALSE(d->GetDlgItem(KxAutoLineDialog::kSelectedId)->IsWindowEnabled());
    modal.onBoxContaining(QStringLiteral("Momentan sind keine Punkte ausgewählt."), IDOK);
    d->SendMessage(kxm::WM_COMMAND, KxAutoLineDialog::kSearchId, 0);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(Listed(), (std::vector<std::int64_t>{points[kB]})) << "nothing searched";
}

TEST_F(KxAutoLineDialogTest, ThePreviewShowsTheSectorAtTheStartAndAtTheCurrentRow)
{
    KxAutoLineDialog* d = Open();
    d->SendMessage(kxm::WM_COMMAND, KxAutoLineDialog::kSearchId, 0);
    ASSERT_EQ(Listed().size(), 2u);
    // 10 pixels per metre, the plan's top left corner at (900, 2100): S lies at pixel (1000, 1000).
    const auto sectors = [&] {
        kxw::RecordingDC dc;
        d->Draw(&dc, 10.0, 900.0, 10.0, 2100.0, 0x0000FF, 1.0);
        QList<QPolygon> found;
        for (const kxw::RecordingDC::Op& op : dc.OpsOf(kxw::RecordingDC::Op::Polyline))
            if (op.points.size() > 10) found << op.points;
        return found;
    };
    // The sector of 25 m at S about east (100 gon): from S to 150 gon, the arc through 100 gon to 50 gon, back.
    QList<QPolygon> drawn = sectors();
    ASSERT_EQ(drawn.size(), 1);
    const QPolygon& start = drawn[0];
    EXPECT_EQ(start.front(), QPoint(1000, 1000));
    EXPECT_EQ(start[1], QPoint(1177, 1177)) << "25 m at 150 gon: 17.678 m east and south";
    EXPECT_TRUE(start.contains(QPoint(1250, 1000))) << "the arc runs through the direction of travel";
    EXPECT_TRUE(start.contains(QPoint(1177, 823)));
    EXPECT_EQ(start.back(), QPoint(1000, 1000));

    // The current row B: a second sector at B about the direction S - B (140 gon).
    d->GetList()->SetCurSel(0);
    drawn = sectors();
    ASSERT_EQ(drawn.size(), 2);
    const KxPoint3D b = project.GetPoint3D(points[kB]);
    EXPECT_EQ(drawn[1].front(), QPoint(int((b.x - 900.0) * 10.0 + 0.5), int((2100.0 - b.y) * 10.0 + 0.5)));

    d->CheckDlgButton(KxAutoLineDialog::kShowId, 0);
    d->SendMessage(kxm::WM_COMMAND, KxAutoLineDialog::kShowId, 0);
    EXPECT_TRUE(sectors().isEmpty()) << "no criteria in the preview";
}
