// The station list along an alignment: its rules (grid of a range, duplicates within half a unit of the last
// decimal, main points, summary) and the stations dialog as the sub-task of another task.

#include "axis/ui/KxStationsDialog.h"

#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxStationList.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxListViewCtrl.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxstationsdialogtest
{
std::vector<double> Values(const KxDoubleArray& array)
{
    return std::vector<double>(array.begin(), array.end());
}

struct GridCase
{
    double start, end, step;
    std::vector<double> expected;
};

TEST(KxStationList, ARangeGivesItsGridAndTheEndOnlyWhenItFallsOnIt)
{
    const std::vector<GridCase> cases = {
        {0.0, 100.0, 20.0, {0.0, 20.0, 40.0, 60.0, 80.0, 100.0}},
        {0.0, 95.0, 20.0, {0.0, 20.0, 40.0, 60.0, 80.0}},
        {10.0, 10.0004, 5.0, {10.0}},
        {0.0, 100.0, 0.0, {}},
    };
    for (const GridCase& c : cases)
        EXPECT_EQ(KxStationList::Interval(c.start, c.end, c.step, KxStationList::Tolerance(3)), c.expected)
            << c.start << " .. " << c.end << " step " << c.step;
}

TEST(KxStationList, StationsStayAscendingAndOneWithinHalfAUnitOfTheLastDecimal)
{
    EXPECT_DOUBLE_EQ(KxStationList::Tolerance(3), 0.0005);
    EXPECT_DOUBLE_EQ(KxStationList::Tolerance(0), 0.5);
    KxDoubleArray stations(1);
    const double t = KxStationList::Tolerance(3);
    EXPECT_EQ(KxStationList::Add(stations, 100.0, t), 0);
    EXPECT_EQ(KxStationList::Add(stations, 50.0, t), 0);
    EXPECT_EQ(KxStationList::Add(stations, 100.0004, t), -1) << "the same station at 3 decimals";
    EXPECT_EQ(KxStationList::Add(stations, 100.0006, t), 2);
    EXPECT_EQ(Values(stations), (std::vector<double>{50.0, 100.0, 100.0006}));
}

TEST(KxStationList, TheSummaryShowsThreeStationsAndDotsForMore)
{
    KxDoubleArray stations(1);
    EXPECT_EQ(KxStationList::FormatInfo(stations), QString());
    for (const double s : {0.0, 20.5, 1040.25})
        KxStationList::Add(stations, s, 0.0);
    EXPECT_EQ(KxStationList::FormatInfo(stations), QStringLiteral("0+000, 0+020.5, 1+040.25"));
    KxStationList::Add(stations, 2000.0, 0.0);
    EXPECT_EQ(KxStationList::FormatInfo(stations), QStringLiteral("0+000, 0+020.5, 1+040.25..."));
}

TEST(KxStationList, TheMainPointsAreTheElementStartsAndTheLastEnd)
{
    const KxAxis axis(QStringLiteral("A"), {KxPoint(0.0, 0.0), KxPoint(0.0, 30.0), KxPoint(40.0, 30.0)}, 100.0);
    EXPECT_EQ(KxStationList::MainPoints(axis), (std::vector<double>{100.0, 130.0, 170.0}));
}

// ---- The dialog as a sub-task -----------------------------------------------------------------------------------

using D = KxStationsDialog;

class KxStationsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        view.Create(new QWidget);
        owner.Create(new QWidget);
        auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        axes->AddAxis(std::make_unique<KxAxis>(QStringLiteral("A1"),
                                               std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(100.0, 0.0)}),
                      0);
        axis = axes->GetAxis(std::int64_t(0));
    }
    void TearDown() override
    {
        dialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    D* Open(const std::vector<double>& initial)
    {
        KxDoubleArray stations;
        for (const double s : initial)
            stations.Add(s);
        dialog = std::make_unique<D>(project.base(), axis, &view, &owner, &stations);
        dialog->SetFeedback(feedback);
        return dialog.get();
    }

    kxw::Wnd view;
    KxTaskEndHost owner;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxTestProject project;
    KxAxis* axis = nullptr;
    std::unique_ptr<D> dialog;
};

TEST_F(KxStationsDialogTest, ARangeAddedAndConfirmedReachesTheOwnerSorted)
{
    D* d = Open({150.0, 5.0});
    kxw::test::UiProbe ui(d);
    EXPECT_EQ(ui.caption(), QStringLiteral("Stationen definieren"));
    EXPECT_EQ(ui.text(D::kRangeGroup), QStringLiteral("0+000 ... 0+100"));
    ASSERT_EQ(d->GetList()->GetItemCount(), 2);
    EXPECT_EQ(d->GetList()->GetItemText(0, 1), QStringLiteral("0+005.000")) << "a sorted copy";
    ui.type(D::kStart, QStringLiteral("0"));
    ui.type(D::kStep, QStringLiteral("20"));
    ui.type(D::kEnd, QStringLiteral("100"));
    ui.click(D::kAdd);
    EXPECT_EQ(d->GetList()->GetItemCount(), 8);
    EXPECT_EQ(ui.text(D::kStart), QString()) << "the range fields are emptied after an add";
    EXPECT_EQ(d->GetArray1(), nullptr) << "nothing before OK";
    ui.click(IDOK);
    EXPECT_EQ(owner.ended, 1);
    ASSERT_NE(d->GetArray1(), nullptr);
    EXPECT_EQ(Values(*d->GetArray1()), (std::vector<double>{0.0, 5.0, 20.0, 40.0, 60.0, 80.0, 100.0, 150.0}));
    EXPECT_EQ(d->FormatInfo(), QStringLiteral("0+000, 0+005, 0+020..."));
}

TEST_F(KxStationsDialogTest, CancelGivesNoStationsAndDeletingEditsTheCopy)
{
    D* d = Open({10.0, 20.0, 30.0});
    kxw::test::UiProbe ui(d);
    d->GetList()->SetItemState(1, kxw::LVIS_SELECTED, kxw::LVIS_SELECTED);
    d->GetList()->SetItemState(0, 0, kxw::LVIS_SELECTED);
    ui.click(D::kDelete);
    EXPECT_EQ(Values(d->Stations()), (std::vector<double>{10.0, 30.0}));
    ui.click(D::kDeleteAll);
    EXPECT_TRUE(d->Stations().IsEmpty());
    EXPECT_FALSE(ui.enabled(D::kDeleteAll));
    ui.click(IDCANCEL);
    EXPECT_EQ(owner.ended, 1);
    EXPECT_EQ(d->GetArray1(), nullptr);
}

TEST_F(KxStationsDialogTest, OkWithAnEmptyListAddsTheRangeFirstAndPendingInputIsAskedFor)
{
    D* d = Open({});
    kxw::test::UiProbe ui(d);
    ui.type(D::kStart, QStringLiteral("0"));
    ui.type(D::kStep, QStringLiteral("50"));
    ui.type(D::kEnd, QStringLiteral("100"));
    ui.click(IDOK);
    EXPECT_EQ(owner.ended, 0) << "the stations were added, the dialog stays open";
    EXPECT_EQ(Values(d->Stations()), (std::vector<double>{0.0, 50.0, 100.0}));

    ui.click(D::kMainPoints);
    feedback.AnswerNext(-3);
    ui.click(IDOK);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages().first().startsWith(QString::fromUtf8("Möchten Sie die eingegebene Station")));
    EXPECT_EQ(owner.ended, 0) << "Zurück keeps it open";
    feedback.AnswerNext(-2);
    ui.click(IDOK);
    EXPECT_EQ(owner.ended, 1) << "Nein goes on without adding";
    ASSERT_NE(d->GetArray1(), nullptr);
    EXPECT_EQ(d->GetArray1()->GetSize(), 3);
}

TEST_F(KxStationsDialogTest, AClickNearTheAlignmentFillsTheFocusedField)
{
    D* d = Open({});
    kxw::test::UiProbe ui(d);
    ui.focus(D::kEnd);
    ASSERT_EQ(ui.focusId(), D::kEnd);
    EXPECT_EQ(d->CatchCoords(42.5, 1.0, 1.0, 0), 0) << "only a left press counts";
    EXPECT_EQ(d->CatchCoords(42.5, 1.0, 1.0, 1), 1);
    EXPECT_EQ(ui.text(D::kEnd), QStringLiteral("0+042.500"));
    EXPECT_EQ(ui.text(D::kStart), QStringLiteral("0.00")) << "the start proposed from the alignment stays";
}
} // namespace kxstationsdialogtest
