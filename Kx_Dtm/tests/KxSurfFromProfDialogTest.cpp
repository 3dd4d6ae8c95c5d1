// The dialog that derives a pavement book from cross sections, offscreen: the station list with the masks of the
// outermost horizon points, the lane lists and their numbering, the lanes built on OK (widths by hand from the
// horizon offsets), overwriting and supplementing an existing book, and the starter.

#include "surface/ui/KxSurfFromProfDialog.h"

#include "KxDtmRegisterResources.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "profile/KxProfilesFacade.h"
#include "surface/KxSurface.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxsurffromprofdialogtest
{
using D = KxSurfFromProfDialog;

// The fixture builds a small project in which every book value can be worked out by hand.
// Alignment S1 runs 500 m along the x axis, so a station equals x, and it has a level gradient at
// height 100. Section adds the horizon points from which the dialog derives its lanes. A test
// calls Open, changes the check marks and runs the dialog's handlers directly. It then reads the
// resulting book from the profiles facade, while the view counts ended tasks and the feedback
// object records questions and supplies queued answers.
class KxSurfFromProfDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        // The returned previous services are kept so that TearDown can put them back; the object
        // types used below come from the new ones.
        m_previous = KxCoreServices::Install(&m_services);
        m_services.GetObjectTypes()->EditNewObjectTypes(0);
        view.Create(new QWidget);
        axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
        // A fatal failure here skips the test body, so the tests use both pointers without
        // checking them again.
        ASSERT_TRUE(axes && profiles);
        auto axis = std::make_unique<KxAxis>(QStringLiteral("S1"),
                                             std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(500.0, 0.0)}, 0.0);
        axis->AddVtElement(100.0, 100.0, 0.0, 500.0, 0.0, 0.0);
        axes->AddAxis(std::move(axis), 0);
        // Three horizon points left and two right at 50; the same at 150 and at 250 two left only.
        Section(50.0, {-10.0, -7.2, -3.4, 3.6, 7.5});
        // The offsets differ a little from those at 50, so lane widths vary by station: the first
        // left lane is 3.4 m wide at 50 and 3.5 m at 150.
        Section(150.0, {-10.5, -7.6, -3.5, 3.4, 7.1});
    }
    void TearDown() override
    {
        // The dialog goes first, and pending events are handled while this fixture's services are
        // still installed. Only then are the previous ones restored, because m_services dies with
        // the fixture.
        dialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        KxCoreServices::Install(m_previous);
    }
    /// A cross section of horizon 2 points at the offsets, each 2 % below the gradient per metre of offset.
    void Section(double station, const std::vector<double>& offsets)
    {
        KxProfile* section = profiles->GetProfile(QStringLiteral("S1"), KxProfile::kCrossSection, station, 1);
        tag_OBJINFO info;
        // The type has to belong to horizon 2, the one the dialog starts with; the first test
        // checks that default.
        info.pObjType = m_services.GetObjectTypes()->GetObjectType(QStringLiteral("HZ02"), 1, 0);
        int n = 0;
        // Points are named H1, H2 and so on from left to right. An offset of -10.0 gives the
        // height 100 - 0.02 * 10 = 99.8, and the absolute value makes both sides fall outward.
        for (const double offset : offsets)
            section->AddPoint(QStringLiteral("H%1").arg(++n), offset, station, 100.0 - 0.02 * std::fabs(offset), &info,
                              7);
    }
    // The fixture keeps ownership, so the returned pointer is valid only until the next Open or a
    // reset of the dialog.
    D* Open()
    {
        dialog = std::make_unique<D>(project.base(), axes->GetAxis(std::int64_t(0)), &view);
        dialog->SetFeedback(feedback);
        return dialog.get();
    }
    // Joins the first two columns of each row as "lane|mask", for example "L1|1A"; a null list
    // gives no rows.
    static QStringList Rows(KxListCtrl* list)
    {
        QStringList rows;
        for (int row = 0; list && row < list->GetItemCount(); ++row)
            rows << list->GetItemText(row, 0).trimmed() + u'|' + list->GetItemText(row, 1).trimmed();
        return rows;
    }

    KxCoreServices m_services;
    KxCoreServices* m_previous = nullptr;
    KxTaskEndHost view;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxTestProject project;
    KxAxesFacade* axes = nullptr;
    KxProfilesFacade* profiles = nullptr;
    // Declared last and so destroyed first, before the project, the feedback and the view it was
    // given.
    std::unique_ptr<D> dialog;
};

TEST_F(KxSurfFromProfDialogTest, TheListsShowTheSectionsAndTheLanesTheyAllow)
{
    D* d = Open();
    EXPECT_EQ(d->GetHorizon(), 2);
    KxListCtrl* stations = d->GetStationList();
    ASSERT_EQ(stations->GetItemCount(), 2);
    // The digit counts the horizon points on that side of the axis A: -10.0, -7.2 and -3.4 give
    // 3A, while 3.6 and 7.5 give A2.
    EXPECT_EQ(stations->GetItemText(0, 1).trimmed(), QStringLiteral("3A"));
    EXPECT_EQ(stations->GetItemText(0, 2).trimmed(), QStringLiteral("A2"));
    EXPECT_EQ(Rows(d->GetLeftList()), (QStringList{QStringLiteral("L1|1A"), QStringLiteral("L2|2A"),
                                                   QStringLiteral("L3|3A")}));
    EXPECT_EQ(Rows(d->GetRightList()), (QStringList{QStringLiteral("R1|A1"), QStringLiteral("R2|A2")}));
    stations->SetCheck(0, 0);
    stations->SetCheck(1, 0);
    // The handler is called directly so that the lane lists follow the changed checks.
    d->OnStationChecks();
    EXPECT_EQ(d->GetLeftList()->GetItemCount(), 0) << "no section checked: no lanes";
    EXPECT_EQ(d->GetRightList()->GetItemCount(), 0);
}

TEST_F(KxSurfFromProfDialogTest, AnUncheckedLaneIsSkippedAndTheOuterOneBuildsTheNextIndex)
{
    D* d = Open();
    // Row 1 is L2, whose outer edge is the second left point. Without it the third point becomes
    // the edge of the next lane, which moves up from L3 to L2.
    d->GetLeftList()->SetCheck(1, 0);
    d->OnLaneChecks();
    EXPECT_EQ(Rows(d->GetLeftList()), (QStringList{QStringLiteral("L1|1A"), QStringLiteral("|2A"),
                                                   QStringLiteral("L2|3A")}));
    d->OnOK();
    EXPECT_EQ(view.ended, 1);
    const KxSurface* book = profiles->GetSurface(QStringLiteral("S1"), 0);
    ASSERT_TRUE(book);
    ASSERT_EQ(book->GetLlaneCount(), 2);
    // Lane -2 runs from the first left horizon point (3.4 m) to the third (10.0 m) at 50.
    const KxLane* outer = book->GetLane(-2);
    ASSERT_TRUE(outer);
    // One lane point for each of the two sections, at 50 and 150.
    ASSERT_EQ(outer->GetPointCount(), 2);
    EXPECT_NEAR(outer->GetPoint(0).width, 6.6, 1e-9);
    // The height falls from 99.932 at 3.4 m to 99.8 at 10.0 m, which is -0.132 m over 6.6 m, or -2
    // %.
    EXPECT_NEAR(outer->GetPoint(0).crossfall, -2.0, 1e-9) << "each point 2 % below the gradient per metre";
    EXPECT_EQ(book->GetRlaneCount(), 2);
}

TEST_F(KxSurfFromProfDialogTest, AnExistingBookIsOverwrittenOrSupplemented)
{
    struct Case
    {
        // Answers in the order the questions come: the first chooses between overwriting (1) and
        // supplementing (2), the second between keeping (1) and replacing (2) identical stations.
        std::vector<std::int64_t> answers;
        int stationsOfLane1;
        bool keptOldPoint;
    };
    // The old book has lane 1 at 50 (width 1) and 300 (width 2).
    const Case cases[] = {
        {{1}, 2, false},    // overwrite: the sections' stations only
        {{2, 1}, 3, true},  // supplement keeping: 50 stays, 150 comes, 300 stays
        {{2, 2}, 3, false}, // supplement replacing: 50 replaced, 150 comes, 300 stays
    };
    for (const Case& c : cases) {
        // Each round needs a project without a book, so what the previous round built is removed
        // first.
        while (profiles->GetSurfaceCount() > 0)
            profiles->ReplaceSurface(0, nullptr, -1, 0);
        KxSurface* old = profiles->GetSurface(QStringLiteral("S1"), 1);
        // Width 1.0 marks the old point: the section at 50 would give lane 1 a width of 3.6 m, so
        // the two can't be confused.
        old->AddPoint(1, 1.0, 50.0, -2.0, 7, 0.0, 0.0);
        old->AddPoint(1, 2.0, 300.0, -2.0, 7, 0.0, 0.0);
        // The answers are queued before OnOK because the questions are asked while it runs.
        for (const std::int64_t answer : c.answers)
            feedback.AnswerNext(answer);
        view.ended = 0;
        D* d = Open();
        d->OnOK();
        EXPECT_EQ(view.ended, 1);
        const KxLane* lane = profiles->GetSurface(QStringLiteral("S1"), 0)->GetLane(1);
        ASSERT_TRUE(lane);
        EXPECT_EQ(lane->GetPointCount(), c.stationsOfLane1) << c.answers.size();
        const int at50 = lane->GetPointIndex(50.0);
        ASSERT_GE(at50, 0);
        // An exact comparison works here, since a kept point still holds the stored 1.0.
        EXPECT_EQ(lane->GetPoint(at50).width == 1.0, c.keptOldPoint) << c.answers.size();
        dialog.reset();
    }
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Zu dieser Achse existiert schon ein Deckenbuch.")));
    // Messages add up over the rounds: the first round leaves one and the second two, so index 2
    // is the second question of the second round.
    EXPECT_TRUE(feedback.Messages()[2].startsWith(QStringLiteral("Es wurden identische Stationen im Deckenbuch")));
}

TEST_F(KxSurfFromProfDialogTest, CancellingTheQuestionChangesNothing)
{
    KxSurface* old = profiles->GetSurface(QStringLiteral("S1"), 1);
    old->AddPoint(1, 1.0, 50.0, -2.0, 7, 0.0, 0.0);
    // A separate copy is needed for the comparison, as the dialog works on the project's own book.
    const auto before = KxSurface::CopySurface(*old);
    feedback.AnswerNext(3);
    D* d = Open();
    d->OnOK();
    // Cancelling the question doesn't end the task either, so the dialog stays open.
    EXPECT_EQ(view.ended, 0);
    EXPECT_TRUE(profiles->GetSurface(std::int64_t(0))->IsEqual(before.get()));
}

TEST_F(KxSurfFromProfDialogTest, TheTaskOpensTheDialog)
{
    KxTaskCall call;
    call.function = QStringLiteral("RunSurfaceFromProfDialog");
    call.project = project.base();
    call.view = &view;
    call.feedback = &feedback;
    // The caller owns the dialog that RunTask returns; here it is destroyed at the end of the
    // test, before TearDown.
    const std::unique_ptr<KxTaskDialog> started(profiles->RunTask(call));
    EXPECT_TRUE(call.available);
    EXPECT_TRUE(dynamic_cast<D*>(started.get()));
    EXPECT_TRUE(feedback.Messages().isEmpty());
}
} // namespace kxsurffromprofdialogtest
