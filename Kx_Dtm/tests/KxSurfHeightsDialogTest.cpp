// The height-check and elevation dialogs of the pavement book, offscreen: heights given to points and compared with
// the book (expected values by hand: a lane of -2.5 % puts the surface 2 m right of the level gradient at 100 m
// 0.05 m lower), the new project of the control points, the start of the point scope, picks of an alignment, the
// empty attribute assignment, "nothing done" and the starters.

#include "surface/ui/KxSurfCheckDialog.h"
#include "surface/ui/KxSurfLevelDialog.h"

#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "profile/KxProfilesFacade.h"
#include "surface/KxSurface.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxFeedback.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace kxsurfheightsdialogtest
{
// The fixture sets up two parallel alignments, S1 at y = 0 and S2 at y = 100, each with a level
// gradient at height 100 and its own pavement book. Both books have a 3.5 m lane on either side
// falling outward by 2.5 %, so the surface lies at 100 - 2 * 0.025 = 99.95 m at an offset of 2 m.
// Tests add points at known offsets, open one of the two dialogs over S1 and call OnOK. The
// results are read back from the project as heights, validity bits and attributes.
class KxSurfHeightsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        view.Create(new QWidget);
        axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
        ASSERT_TRUE(axes && profiles);
        for (const auto& [name, y] : {std::pair{"S1", 0.0}, std::pair{"S2", 100.0}}) {
            auto axis = std::make_unique<KxAxis>(QString::fromLatin1(name),
                                                 std::vector<KxPoint>{KxPoint(0.0, y), KxPoint(500.0, y)}, 0.0);
            axis->AddVtElement(100.0, 100.0, 0.0, 500.0, 0.0, 0.0);
            axes->AddAxis(std::move(axis), 0);
            // No book exists yet for this name; the 1 asks for one to be made.
            KxSurface* book = profiles->GetSurface(QString::fromLatin1(name), 1);
            // Equal points at both ends give the lanes the same width and crossfall along the
            // whole alignment, also at station 250 where the tests place their points.
            for (const int lane : {-1, 1})
                for (const double station : {0.0, 500.0})
                    book->AddPoint(lane, 3.5, station, -2.5, 7, 0.0, 0.0);
        }
    }
    void TearDown() override
    {
        dialog.reset();
        // The maker is set for the whole program, and one test installs one that returns a project
        // of its own. Clearing it keeps that project out of later tests.
        KxProject::SetEmptyProjectMaker(nullptr);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Returns the index under which the project finds the point again. In the validity, bit 4
    // stands for the height: 3 makes a point without one, whatever z says, and 7 a point with one.
    std::int64_t AddPoint(const char* name, double x, double y, double z, std::uint32_t validity)
    {
        int mode = 0;
        return project->AddTaskPoint(QString::fromLatin1(name), KxPoint3D(x, y, z), validity, tag_OBJINFO(), &mode,
                                     KxFeedback::Silent());
    }
    template <class D>
    D* Open()
    {
        auto made = std::make_unique<D>(project.base(), axes->GetAxis(std::int64_t(0)), &view);
        made->SetFeedback(feedback);
        // The typed pointer is taken before the move, because the fixture stores only the base
        // class. A dialog from an earlier Open is destroyed by the assignment that follows.
        D* d = made.get();
        dialog = std::move(made);
        return d;
    }

    KxTaskEndHost view;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxTestProject project;
    KxAxesFacade* axes = nullptr;
    KxProfilesFacade* profiles = nullptr;
    std::unique_ptr<KxTaskDialog> dialog;
};

TEST_F(KxSurfHeightsDialogTest, ElevationsGoToPointsWithoutHeightOnTheSurface)
{
    // S1 runs in the direction of x, so a negative y lies to its right: this point is 2 m right
    // and within the 3.5 m lane.
    const std::int64_t inside = AddPoint("P1", 250.0, -2.0, 0.0, 3u);
    const std::int64_t outside = AddPoint("P2", 250.0, -20.0, 0.0, 3u);
    auto* d = Open<KxSurfLevelDialog>();
    kxw::test::UiProbe ui(d);
    EXPECT_EQ(ui.check(KxSurfLevelDialog::kWithoutHeight), 1) << "no point is selected";
    d->OnOK();
    EXPECT_EQ(view.ended, 1);
    EXPECT_NEAR(project->GetPoint3D(inside).z, 99.95, 1e-9);
    // A height alone isn't enough; the validity bit must be set too, or the point would still
    // count as one without height.
    EXPECT_TRUE(project->GetPointValidity(inside) & 4);
    EXPECT_FALSE(project->GetPointValidity(outside) & 4) << "20 m off lies beyond the 1 m extension";
}

TEST_F(KxSurfHeightsDialogTest, WithNothingToDoTheUserIsTold)
{
    auto* d = Open<KxSurfLevelDialog>();
    d->OnOK();
    // Stops the test here if nothing was reported, since last() must not be called on an empty
    // list.
    ASSERT_FALSE(feedback.Messages().isEmpty());
    EXPECT_TRUE(feedback.Messages().last().startsWith(QStringLiteral("Die gewünschte(n) Operation(en) wurde(n) nicht")))
        << feedback.Messages().last().toStdString();
}

TEST_F(KxSurfHeightsDialogTest, SelectedPointsAreTheElevationScopeOnlyWhileThereAreSome)
{
    const std::int64_t point = AddPoint("P1", 250.0, -2.0, 0.0, 3u);
    // The selection is made before the dialog opens, because the starting scope depends on whether
    // selected points exist.
    project->SetPointSel(point, 1);
    auto* level = Open<KxSurfLevelDialog>();
    EXPECT_EQ(kxw::test::UiProbe(level).check(KxSurfLevelDialog::kSelected), 1);
    // This Open destroys the elevation dialog, so level must not be used from here on.
    auto* check = Open<KxSurfCheckDialog>();
    EXPECT_EQ(kxw::test::UiProbe(check).check(KxSurfCheckDialog::kAllWithHeight), 1) << "the check starts at all";
}

TEST_F(KxSurfHeightsDialogTest, TheCheckPutsTheDifferencesIntoANewProjectWithACopyOfTheAlignment)
{
    AddPoint("P1", 250.0, -2.0, 100.0, 7u);
    // The maker is a lambda without captures, which can reach the local target only through a
    // static pointer.
    static KxTestProject* made = nullptr;
    KxTestProject target;
    made = &target;
    KxProject::SetEmptyProjectMaker([]() -> KxProject* { return made->get(); });
    auto* d = Open<KxSurfCheckDialog>();
    kxw::test::UiProbe ui(d);
    ui.click(KxSurfCheckDialog::kNewProject);
    d->OnOK();
    EXPECT_EQ(view.ended, 1);
    auto* copies = dynamic_cast<KxAxesFacade*>(target->GetFacade(KxCoorFacadeKind::Axes));
    ASSERT_TRUE(copies);
    // The project has two alignments, but only S1, the one the dialog was opened for, is copied.
    ASSERT_EQ(copies->GetCount(), 1);
    EXPECT_EQ(copies->GetName(0), QStringLiteral("S1"));
    ASSERT_EQ(target->GetPointCount(), 1);
    EXPECT_EQ(target->GetPointName(0, 0), QStringLiteral("P1"));
    // Only the size of the difference is checked, not its sign.
    EXPECT_NEAR(std::fabs(target->GetPoint3D(0).z), 0.05, 1e-9) << "100 m against the surface at 99.95 m";
}

TEST_F(KxSurfHeightsDialogTest, PickingAnAlignmentSelectsAndActivatesIt)
{
    auto* d = Open<KxSurfCheckDialog>();
    EXPECT_EQ(d->SelectedAxis(), axes->GetAxis(std::int64_t(0)));
    EXPECT_EQ(d->CatchAxis(1), 1);
    EXPECT_EQ(d->SelectedAxis(), axes->GetAxis(std::int64_t(1)));
    // The pick changes the active alignment of the project as well as the choice in the dialog.
    EXPECT_EQ(project->GetActiveAxis(), 1);
    // The picked position is 0.05 m from S1 and 99.95 m from S2, so the choice returns to S1.
    EXPECT_EQ(d->CatchCoords(250.0, 0.05, 0.5, 1), 1);
    EXPECT_EQ(d->SelectedAxis(), axes->GetAxis(std::int64_t(0)));
    // An index that names no alignment is refused with 0.
    EXPECT_EQ(d->CatchAxis(-1), 0);
}

TEST_F(KxSurfHeightsDialogTest, AnEmptyAssignmentLeavesEveryResultUnassigned)
{
    for (const bool check : {true, false}) {
        // The list is held by value, so it stays usable whatever happens to the dialog it came
        // from.
        const std::vector<tag_ATTRIB> attributes =
            check ? Open<KxSurfCheckDialog>()->GetAttributes() : Open<KxSurfLevelDialog>()->GetAttributes();
        // Must hold before attributes[5] is read.
        ASSERT_EQ(attributes.size(), 8u);
        EXPECT_EQ(attributes[5].name, QString::fromUtf8("Höhendifferenz"));
        for (const tag_ATTRIB& item : attributes)
            EXPECT_EQ(item.index, -1) << item.name.toStdString();
    }
}

TEST_F(KxSurfHeightsDialogTest, TheTasksOpenTheirDialogsOverABook)
{
    for (const char* function : {"RunSurfaceCheckDialog", "RunSurfaceLevelDialog"}) {
        KxTaskCall call;
        call.function = QString::fromLatin1(function);
        call.project = project.base();
        call.view = &view;
        call.feedback = &feedback;
        // RunTask makes the new dialog before reset deletes the one from the previous round.
        dialog.reset(profiles->RunTask(call));
        EXPECT_TRUE(call.available) << function;
        ASSERT_TRUE(dialog) << function;
        EXPECT_TRUE(QString::fromLatin1(function) == QStringLiteral("RunSurfaceCheckDialog")
                        ? dynamic_cast<KxSurfCheckDialog*>(dialog.get()) != nullptr
                        : dynamic_cast<KxSurfLevelDialog*>(dialog.get()) != nullptr)
            << function;
    }
    EXPECT_TRUE(feedback.Messages().isEmpty());
}
} // namespace kxsurfheightsdialogtest

namespace kxsurfheightsdialogtest
{
TEST_F(KxSurfHeightsDialogTest, TickedResultsGoIntoTheAttributesOfTheAssignment)
{
    // Station into slot 1, offset into slot 2, and into slot 0 the height difference (check) or the design height
    // (elevations): 2 m right of the alignment the surface lies at 99.95 m.
    struct Case
    {
        bool check;
        const char* section;
        // One entry for each of the eight results, giving its attribute slot or -1 for none. The
        // entry at position 5, the height difference, goes to slot 0 in the check; for the
        // elevations it is the entry at position 6.
        const char* assignment;
        double height;
        std::uint32_t validity;
        // Expected text in slot 0: 100.0 - 99.95 = 0.050 for the check, and the surface height
        // itself for the elevations.
        const char* first;
    };
    const Case cases[] = {{true, "SurfCheckDialog", "-1|1|2|-1|-1|0|-1|-1", 100.0, 7u, "0.050"},
                          {false, "SurfLevelDialog", "-1|1|2|-1|-1|-1|0|-1", 0.0, 3u, "99.950"}};
    // The application keeps the settings the dialogs read.
    KxWinApp app;
    for (const Case& c : cases) {
        // The stored settings have to be in place before the dialog opens, since it takes the
        // assignment and the switch for writing from them.
        KxStoredSettings settings(QString::fromLatin1(c.section), {{QStringLiteral("ATTRIBS"), QString::fromLatin1(c.assignment)}},
                                  {{QStringLiteral("WRITEATT"), 1}});
        settings.Reset();
        // The point C1 from the first round stays in the project. It has a height, so the
        // elevations of the second round, which start with points without height, still find L1.
        const std::int64_t point = AddPoint(c.check ? "C1" : "L1", 250.0, -2.0, c.height, c.validity);
        // Both branches are cast to the common base, as the conditional operator needs one type.
        KxTaskDialog* d = c.check ? static_cast<KxTaskDialog*>(Open<KxSurfCheckDialog>())
                                  : static_cast<KxTaskDialog*>(Open<KxSurfLevelDialog>());
        d->OnOK();
        // Slots 0 to 2 hold the height value, the station and the offset, in that order. A
        // mismatch doesn't end the test, so the settings below are still restored.
        EXPECT_EQ(project->GetPointObjInfo(point).attributes.split(u'|').mid(0, 3),
                  (QStringList{QString::fromLatin1(c.first), QStringLiteral("0+250.000"), QStringLiteral("2.000")}))
            << c.section;
        dialog.reset();
        settings.Restore();
    }
}
} // namespace kxsurfheightsdialogtest
