// The alignments' dialog family: "Einzelachse > Neu..." and "Bearbeiten..." (RunEditDialog with arg 0 and 1) open
// the element editor through the collection's task functions, on a new alignment or on the current one; the offsets
// and the set-out open on the current alignment (the set-out also against the active polyline), the gradient from
// the profile only with a longitudinal profile, the gradient plot only with a gradient; a task without a dialog here
// stays not available.

#include "axistasks/ui/KxAxisTaskDialogs.h"

#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axistasks/KxAxisPanel.h"
#include "axistasks/ui/KxAreasDialog.h"
#include "axistasks/ui/KxAxisAddDialog.h"
#include "axistasks/ui/KxAxisCutDialog.h"
#include "axistasks/ui/KxAxisDivDialog.h"
#include "axistasks/ui/KxAxisEditDialog.h"
#include "axistasks/ui/KxAxisOffsetDialog.h"
#include "axistasks/ui/KxAxisOrthoDialog.h"
#include "axistasks/ui/KxAxisParallelDialog.h"
#include "axistasks/ui/KxAxisPointsDialog.h"
#include "axistasks/ui/KxAxisSetOutDialog.h"
#include "axistasks/ui/KxAxisShowVtDialog.h"
#include "axistasks/ui/KxAxisSplineDialog.h"
#include "axistasks/ui/KxAxisTableDialog.h"
#include "axistasks/ui/KxAxisTangentDialog.h"
#include "axistasks/ui/KxAxisTransDialog.h"
#include "axistasks/ui/KxAxisViewDialog.h"
#include "axistasks/ui/KxLinesToAxesDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace kxaxistaskdialogstest
{
// Starts dialogs by the name of their task: Run fills a KxTaskCall with name, argument, project
// and view, and the collection's RunTask returns a dialog or null. The tests cast the result to
// the expected class and read the call's available flag, which tells an unknown task from a known
// one that declined to start, as both give null. The fixture begins with the single straight A1; a
// test that needs a second alignment, a polyline or a gradient adds it before the call. Dialogs
// are created and dropped without being clicked through.
class KxAxisTaskDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        view.Create(new QWidget);
        axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        // From (0, 0) to (30, 40) the straight is 50 long, the length the editor test expects in
        // the panel.
        axes->AddAxis(std::make_unique<KxAxis>(QStringLiteral("A1"),
                                               std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(30.0, 40.0)}),
                      0);
    }
    void TearDown() override
    {
        // The tests' dialogs are locals and already gone here; these rounds deliver what they
        // posted while view and project still exist.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // The caller owns the call object, so it can read the available flag after the run. The result
    // takes ownership of what RunTask made and is null when no dialog was started.
    std::unique_ptr<KxTaskDialog> Run(const char* function, int arg, KxTaskCall& call)
    {
        call.function = QLatin1String(function);
        call.arg = arg;
        call.project = project.base();
        call.view = &view;
        return std::unique_ptr<KxTaskDialog>(axes->RunTask(call));
    }

    KxTaskEndHost view;
    kxw::test::ModalDriver modal;
    KxTestProject project;
    KxAxesFacade* axes = nullptr;
};

TEST_F(KxAxisTaskDialogsTest, NewAndEditOpenTheElementEditor)
{
    KxTaskCall edit;
    const std::unique_ptr<KxTaskDialog> editing = Run("RunEditDialog", 1, edit);
    auto* editor = dynamic_cast<KxAxisEditDialog*>(editing.get());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(edit.available);
    EXPECT_EQ(editor->Index(), 0) << "the only alignment is the current one";
    EXPECT_NEAR(editor->Panel().Axis().GetHzElement(std::int64_t{0})->GetLength(), 50.0, 1e-9);

    KxTaskCall fresh;
    // The first editor is still alive here, so two editors exist side by side on one collection
    // and must not share their state.
    const std::unique_ptr<KxTaskDialog> creating = Run("RunEditDialog", 0, fresh);
    auto* created = dynamic_cast<KxAxisEditDialog*>(creating.get());
    ASSERT_NE(created, nullptr);
    // The new alignment has no place in the collection yet, hence -1 instead of an index.
    EXPECT_EQ(created->Index(), -1);
    EXPECT_EQ(created->Panel().GetMode(), 1) << "a new straight in mode A, E";
    // The panel starts from a blank row, not from the elements of the current alignment A1.
    EXPECT_EQ(created->Panel().Rows().front(), KxAxisPanel::BlankRow());
}

TEST_F(KxAxisTaskDialogsTest, TheOffsetsAndTheSetOutOpenOnTheCurrentAlignment)
{
    KxTaskCall offsets;
    const std::unique_ptr<KxTaskDialog> offsetting = Run("RunOffsetDialog", 0, offsets);
    EXPECT_NE(dynamic_cast<KxAxisOffsetDialog*>(offsetting.get()), nullptr);
    EXPECT_TRUE(offsets.available);
    KxTaskCall setout;
    const std::unique_ptr<KxTaskDialog> settingOut = Run("RunSetoutDialog", 0, setout);
    EXPECT_NE(dynamic_cast<KxAxisSetOutDialog*>(settingOut.get()), nullptr);
    EXPECT_TRUE(setout.available);

    // "Abstecken..." sets out against the active polyline.
    std::int64_t indexes[2];
    // Both AddTaskPoint calls get the address of this one variable, so a value set by the first is
    // seen by the second.
    int mode = 0;
    project->StartUndoGroup(0, 0);
    for (int i = 0; i < 2; ++i)
        indexes[i] = project->AddTaskPoint(QStringLiteral("B%1").arg(i + 1), KxPoint3D(10.0 + 40.0 * i, -10.0, 0.0), 3u,
                                           tag_OBJINFO(), &mode, KxFeedback::Silent());
    const std::int64_t line = project->AddPolyline(QStringLiteral("Basis"), indexes, 2);
    project->CloseUndoGroup();
    // A negative index would leave nothing to activate, and the set-out below would fail for the
    // wrong reason.
    ASSERT_GE(line, 0);
    // The task is given no line in its call; it takes the active one, so this must come before
    // Run.
    project.ActivateItem(1, line);
    KxTaskCall alongLine;
    const std::unique_ptr<KxTaskDialog> stakingOut = Run("RunSetoutDialog", 1, alongLine);
    ASSERT_NE(dynamic_cast<KxAxisSetOutDialog*>(stakingOut.get()), nullptr);
    // Both arguments give the same dialog class, so the caption is what shows that the variant for
    // argument 1 was opened.
    EXPECT_EQ(kxw::test::UiProbe(stakingOut.get()).caption(), QStringLiteral("Achsabsteckung"));
}

TEST_F(KxAxisTaskDialogsTest, TheGradientFromTheProfileNeedsTheLongitudinalProfile)
{
    // The facade tells the user (18416) and starts nothing when the current alignment has no longitudinal profile.
    KxTaskCall call;
    // The box opens inside Run, so its answer has to be registered beforehand.
    modal.onBoxId(18416, 1);
    EXPECT_EQ(Run("RunGradientDialog", 0, call), nullptr);
    // The flag stays true although nothing was started: the task is known, and just its
    // precondition is not met.
    EXPECT_TRUE(call.available);
}

TEST_F(KxAxisTaskDialogsTest, TheTasksOnWholeAlignmentsOpenTheirDialogs)
{
    axes->AddAxis(
        std::make_unique<KxAxis>(QStringLiteral("A2"), std::vector<KxPoint>{KxPoint(100.0, 0.0), KxPoint(100.0, 80.0)}),
        0);
    // A1 is made current explicitly, so the cases don't depend on which alignment is current after
    // adding A2.
    project->ActivateAxis(0);
    // dynamic_cast needs its type at compile time, so each row carries a small function for its
    // class next to the task's name. This keeps the cases in one table and the calls in one loop.
    const struct
    {
        const char* function;
        std::function<bool(KxTaskDialog*)> isItsDialog;
    } cases[] = {
        {"RunAddDialog", [](KxTaskDialog* d) { return dynamic_cast<KxAxisAddDialog*>(d) != nullptr; }},
        {"RunDivDialog", [](KxTaskDialog* d) { return dynamic_cast<KxAxisDivDialog*>(d) != nullptr; }},
        {"RunOrthoSectDialog", [](KxTaskDialog* d) { return dynamic_cast<KxAxisOrthoDialog*>(d) != nullptr; }},
        {"RunLinesToAxesDialog", [](KxTaskDialog* d) { return dynamic_cast<KxLinesToAxesDialog*>(d) != nullptr; }},
        {"RunAreasDialog", [](KxTaskDialog* d) { return dynamic_cast<KxAreasDialog*>(d) != nullptr; }},
        {"RunTableDialog", [](KxTaskDialog* d) { return dynamic_cast<KxAxisTableDialog*>(d) != nullptr; }},
        {"RunTransDialog", [](KxTaskDialog* d) { return dynamic_cast<KxAxisTransDialog*>(d) != nullptr; }},
        {"RunParallelDialog", [](KxTaskDialog* d) { return dynamic_cast<KxAxisParallelDialog*>(d) != nullptr; }},
        {"RunSplineDialog", [](KxTaskDialog* d) { return dynamic_cast<KxAxisSplineDialog*>(d) != nullptr; }},
        {"RunRadiiDialog", [](KxTaskDialog* d) { return dynamic_cast<KxAxisTangentDialog*>(d) != nullptr; }},
        {"RunPointsDialog", [](KxTaskDialog* d) { return dynamic_cast<KxAxisPointsDialog*>(d) != nullptr; }},
        {"RunIntersectDialog", [](KxTaskDialog* d) { return dynamic_cast<KxAxisCutDialog*>(d) != nullptr; }},
        {"AskViewColors", [](KxTaskDialog* d) { return dynamic_cast<KxAxisViewDialog*>(d) != nullptr; }},
    };
    for (const auto& c : cases) {
        KxTaskCall call;
        // The dialog lives for one pass of the loop, so each is destroyed before the next task
        // starts.
        const std::unique_ptr<KxTaskDialog> dialog = Run(c.function, 0, call);
        // A null dialog fails here without a crash, since dynamic_cast of a null pointer gives
        // null; the task's name in the output tells which case it was.
        EXPECT_TRUE(c.isItsDialog(dialog.get())) << c.function;
        EXPECT_TRUE(call.available) << c.function;
    }
}

TEST_F(KxAxisTaskDialogsTest, TheGradientPlotOpensOnlyWithAGradient)
{
    KxTaskCall without;
    EXPECT_EQ(Run("RunShowVerticalDialog", 0, without), nullptr) << "no alignment has a gradient";
    // The elevation rises from 102.4 to 112.4 over the stations 0 to 50, a grade of 20 %, and so
    // covers the whole of A1. Without this element the second call would repeat the first.
    ASSERT_EQ(axes->GetAxis(std::int64_t{0})->AddVtElement(102.4, 112.4, 0.0, 50.0, 0.0, 0.0), 1);
    KxTaskCall with;
    const std::unique_ptr<KxTaskDialog> plotting = Run("RunShowVerticalDialog", 0, with);
    EXPECT_NE(dynamic_cast<KxAxisShowVtDialog*>(plotting.get()), nullptr);
    EXPECT_TRUE(with.available);
}

TEST_F(KxAxisTaskDialogsTest, ATaskWithoutItsDialogHereIsNotAvailable)
{
    KxTaskCall call;
    // Here null comes with a false flag, unlike the gradient task without a profile.
    EXPECT_EQ(Run("RunNoSuchDialog", 0, call), nullptr);
    EXPECT_FALSE(call.available);
}
} // namespace kxaxistaskdialogstest
