// The plan view's starters of the line constructions: covering and shifting on the active line, the boundary on the
// shown cross section and the coupling on the active horizon open their tasks under their command ids.

#include "KxDrawViewTestSupport.h"
#include "KxEditProfTestSupport.h"
#include "profile/ui/KxProfBoundaryDialog.h"
#include "profile/ui/KxProfConnectDialog.h"
#include "profile/ui/KxProfCoverShiftDialog.h"
#include "sheet/KxDrawSheet.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace kxdrawviewlineconstructionstest
{
// Fixture whose document holds one profile set with a single cross section at 100.0, shown in the
// plan view.
class KxDrawViewLineConstructionsTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        services.emplace();
        auto set = std::make_unique<kxeditproftest::KxEditProfileSet>(QStringLiteral("km 0+100"), 100.0);
        set->profiles.push_back(kxeditproftest::Section(&axes, 100.0, {{-4.0, 100.0}, {0.0, 100.5}, {4.0, 100.0}}));
        // The raw pointer is taken before release() empties the unique_ptr; the fixture never
        // deletes the set itself.
        plan = set.get();
        EXPECT_EQ(doc.DrawProfile(set.release(), feedback), 1);
        // The sheet can be looked up by its set only after DrawProfile has run, and OpenView needs
        // it.
        plan->sheet = doc.GetSheet(doc.GetSheetIndex(plan));
        OpenView(plan->sheet);
        view.SetElementFeedback(&feedback);
    }
    void TearDown() override
    {
        // The task goes first, while the document and services it was started with still exist;
        // events still queued are then handled before the contents are deleted.
        view.m_pTaskDialog.reset();
        QCoreApplication::processEvents();
        doc.DeleteContents();
        services.reset();
        KxPlanViewTest::TearDown();
    }
    // Gives 0 without a task, so a starter that opened nothing fails the id comparison instead of
    // dereferencing null.
    unsigned TaskId() const
    {
        const KxDrawDialogLink* task = view.GetTaskDialog();
        return task ? task->GetTaskID() : 0u;
    }

    KxRecordingFeedback feedback;
    KxAxes axes;
    // Optional, so that the scope begins after the base SetUp and ends before the base TearDown.
    std::optional<kxeditproftest::KxProfileServicesScope> services;
    kxeditproftest::KxEditProfileSet* plan = nullptr;
};
} // namespace kxdrawviewlineconstructionstest

using namespace kxdrawviewlineconstructionstest;

TEST_F(KxDrawViewLineConstructionsTest, EachStarterOpensItsTaskOnTheShownCrossSection)
{
    view.OnCoverShiftProfileLine(plan->GetProfile(0), 0, -1, &doc);
    EXPECT_NE(dynamic_cast<KxProfCoverShiftDialog*>(view.GetTaskDialog()), nullptr);
    EXPECT_EQ(TaskId(), 33168u);
    // Emptied between starters, so that the next check cannot pass on the previous task.
    view.m_pTaskDialog.reset();
    view.OnProfileBoundary();
    EXPECT_NE(dynamic_cast<KxProfBoundaryDialog*>(view.GetTaskDialog()), nullptr);
    EXPECT_EQ(TaskId(), 33171u);
    view.m_pTaskDialog.reset();
    view.OnConnectHorizons(plan->GetProfile(0), 0, &doc);
    EXPECT_NE(dynamic_cast<KxProfConnectDialog*>(view.GetTaskDialog()), nullptr);
    EXPECT_EQ(TaskId(), 33198u);
    view.m_pTaskDialog.reset();
    view.OnCoverShiftProfileLine(nullptr, 0, -1, &doc);
    EXPECT_EQ(view.GetTaskDialog(), nullptr) << "no line: no task";
}
