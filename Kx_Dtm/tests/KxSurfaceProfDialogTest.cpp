// The profiles-from-a-book dialog, offscreen: cross sections at listed stations merged as one undo step, a refused
// merge that ends them and keeps those before it, a longitudinal profile that needs two stations, and the starter.

#include "surface/ui/KxSurfaceProfDialog.h"

#include "KxDtmRegisterResources.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "platform/KxCtrl.h"
#include "profile/KxProfilesFacade.h"
#include "surface/KxSurface.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxArrays.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxsurfaceprofdialogtest
{
using D = KxSurfaceProfDialog;

// The alignment runs to station 500 but the book ends at 400, so a station such as 450 lies on the
// alignment and yet off the surface. The dialog is given the view, the feedback and the project;
// it is declared last so that it is destroyed before them.
class KxSurfaceProfDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        view.Create(new QWidget);
        axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
        // A fatal failure here keeps the test body from running, while TearDown still runs and
        // then resets an empty dialog pointer.
        ASSERT_TRUE(axes && profiles);
        auto axis = std::make_unique<KxAxis>(QStringLiteral("S1"),
                                             std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(500.0, 0.0)}, 0.0);
        axis->AddVtElement(100.0, 100.0, 0.0, 500.0, 0.0, 0.0);
        // The axis is moved away, so its gradient has to be added before this line; Open fetches
        // it again by its index 0.
        axes->AddAxis(std::move(axis), 0);
        KxSurface* book = profiles->GetSurface(QStringLiteral("S1"), 1);
        for (const int lane : {-1, 1})
            for (const double station : {0.0, 400.0})
                book->AddPoint(lane, 3.5, station, -2.5, 7, 0.0, 0.0);
    }
    // The dialog goes first, then queued events are delivered while the view, the feedback and the
    // project still exist. Further rounds pick up events that earlier handlers post.
    void TearDown() override
    {
        dialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // The fixture keeps the dialog; the returned pointer is valid until the next Open or reset. On
    // a second call the new dialog is built before the assignment destroys the old one, so a test
    // that needs them apart resets first.
    D* Open(const std::vector<double>& at)
    {
        dialog = std::make_unique<D>(project.base(), axes->GetAxis(std::int64_t(0)), &view);
        dialog->SetFeedback(feedback);
        KxDoubleArray stations;
        for (const double station : at)
            stations.Add(station);
        dialog->SetStations(stations, QString());
        KxDoubleArray offsets;
        offsets.Add(-5.0);
        offsets.Add(5.0);
        dialog->SetOffsets(offsets, QString());
        return dialog.get();
    }
    // Counts whatever cross sections the alignment has at this moment, including one a test made
    // itself, so it follows an undo as well.
    std::int64_t CrossSections() const { return profiles->GetCount(QStringLiteral("S1"), KxProfile::kCrossSection); }

    KxTaskEndHost view;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxTestProject project;
    KxAxesFacade* axes = nullptr;
    KxProfilesFacade* profiles = nullptr;
    std::unique_ptr<D> dialog;
};

TEST_F(KxSurfaceProfDialogTest, CrossSectionsAtTheStationsInsideTheBookAreOneUndoStep)
{
    D* d = Open({100.0, 200.0, 450.0});
    kxw::test::UiProbe ui(d);
    ui.select(D::kKind, D::kCrossSections);
    d->OnOK();
    EXPECT_EQ(view.ended, 1);
    EXPECT_EQ(CrossSections(), 2) << "450 lies beyond the book";
    EXPECT_TRUE(feedback.Messages().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    // With a step for each section, one undo would leave 1 of the 2.
    project.Undo();
    EXPECT_EQ(CrossSections(), 0) << "one undo takes both";
}

TEST_F(KxSurfaceProfDialogTest, ARefusedMergeEndsTheCrossSectionsAndKeepsThoseBefore)
{
    // The last argument 1 makes the missing profile, 0 further down only looks it up. This one at
    // station 200 is what the second section collides with.
    KxProfile* there = profiles->GetProfile(QStringLiteral("S1"), KxProfile::kCrossSection, 200.0, 1);
    there->AddPoint(QStringLiteral("P"), 0.0, 200.0, 10.0, nullptr, 7);
    D* d = Open({100.0, 200.0, 300.0});
    kxw::test::UiProbe(d).select(D::kKind, D::kCrossSections);
    // The answer is queued before OnOK because the question is asked and answered inside that
    // call.
    feedback.AnswerNext(6); // "&Abbrechen" to the merge question of station 200
    d->OnOK();
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("gibt es bereits")));
    // The count is 1 made at 100 plus the 1 that the test put at 200.
    EXPECT_EQ(CrossSections(), 2) << "100 merged, the one at 200 kept, 300 not made";
    EXPECT_TRUE(profiles->GetProfile(QStringLiteral("S1"), KxProfile::kCrossSection, 100.0, 0));
    EXPECT_FALSE(profiles->GetProfile(QStringLiteral("S1"), KxProfile::kCrossSection, 300.0, 0));
}

TEST_F(KxSurfaceProfDialogTest, ALongitudinalProfileNeedsTwoStations)
{
    // One station is one point short of a profile, so OnOK stops at the message, and the view is
    // not told of an end.
    D* d = Open({100.0});
    kxw::test::UiProbe(d).select(D::kKind, D::kLongitudinal);
    d->OnOK();
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages()[0], QStringLiteral("Ein Längsprofil muss mindestens 2 Punkte enthalten."));
    EXPECT_TRUE(d->GetStationsDialog()) << "the station list opens";
    EXPECT_EQ(view.ended, 0);
}

TEST_F(KxSurfaceProfDialogTest, TheKindShowsItsOwnControls)
{
    D* d = Open({100.0, 200.0});
    kxw::test::UiProbe ui(d);
    ui.select(D::kKind, D::kLongitudinal);
    EXPECT_TRUE(ui.visible(D::kOffset));
    EXPECT_FALSE(ui.visible(D::kOffsets));
    // Switching back on the same dialog shows that a change of kind also hides what the previous
    // kind had shown.
    ui.select(D::kKind, D::kCrossSections);
    EXPECT_FALSE(ui.visible(D::kOffset));
    EXPECT_TRUE(ui.visible(D::kOffsets));
}

TEST_F(KxSurfaceProfDialogTest, TheTaskOpensTheDialog)
{
    KxTaskCall call;
    call.function = QStringLiteral("RunSurfaceProfDialog");
    call.project = project.base();
    call.view = &view;
    call.feedback = &feedback;
    const std::unique_ptr<KxTaskDialog> started(profiles->RunTask(call));
    EXPECT_TRUE(call.available);
    // The cast gives null both for no dialog and for one of another type, so this covers both.
    EXPECT_TRUE(dynamic_cast<D*>(started.get()));
}
} // namespace kxsurfaceprofdialogtest

namespace kxsurfaceprofdialogtest
{
TEST_F(KxSurfaceProfDialogTest, AStopWhileTheCrossSectionsAreComputedKeepsThoseMadeBefore)
{
    // How often one station reports its progress.
    D* one = Open({100.0});
    kxw::test::UiProbe(one).select(D::kKind, D::kCrossSections);
    one->OnOK();
    // The number of reports for one station is measured, not assumed. If it is 5, the stop below
    // comes at report 6, the first of the second station, and at most 7 reports may follow in all.
    const int perStation = int(feedback.Percents().size());
    ASSERT_GT(perStation, 0);
    // The section at 100 has to go, or the second run would meet it and ask about merging.
    project.Undo();
    ASSERT_EQ(CrossSections(), 0);
    dialog.reset();
    view.ended = 0;

    // A recorder of its own starts counting at zero; the fixture's already holds the reports of
    // the first run.
    KxRecordingFeedback stopping;
    stopping.StopAtProgress(perStation + 1);
    D* d = Open({100.0, 200.0, 300.0});
    d->SetFeedback(stopping);
    kxw::test::UiProbe(d).select(D::kKind, D::kCrossSections);
    d->OnOK();
    EXPECT_EQ(view.ended, 1) << "the dialog ends after the computation";
    EXPECT_EQ(CrossSections(), 1) << "the stop came while the second station was computed";
    EXPECT_TRUE(profiles->GetProfile(QStringLiteral("S1"), KxProfile::kCrossSection, 100.0, 0));
    EXPECT_LE(int(stopping.Percents().size()), perStation + 2) << "the third station is not computed";
    project.Undo();
    EXPECT_EQ(CrossSections(), 0) << "what was made is one undo step";
}

TEST_F(KxSurfaceProfDialogTest, TheProgressBarShowsTheRoundedPercentage)
{
    D* d = Open({100.0});
    d->StartProcess(0u, 0);
    EXPECT_EQ(d->ShowProcess(42.6), 1) << "nobody stopped it";
    d->EndProcess(0);
    auto* bar = d->GetDlgItemAs<kxw::ProgressCtrl>(D::kProgress);
    ASSERT_NE(bar, nullptr);
    // 42.6 rounds to 43, where cutting off the decimals would give 42. The bar is read after
    // EndProcess, so the position has to outlast the process.
    EXPECT_EQ(bar->GetPos(), 43);
}
} // namespace kxsurfaceprofdialogtest
