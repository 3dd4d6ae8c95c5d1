// The plan view's starters of the cross-section editing tasks: a point of a mirrored plan (id below 1) is answered
// with message 10072 and no task, a plan of a run opens the point editing task under its task id.

#include "KxDrawViewTestSupport.h"
#include "KxEditProfTestSupport.h"
#include "engine/KxDrawViewTexts.h"
#include "profile/ui/KxProfPointEditDialog.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace kxdrawviewprofiletaskstest
{
class KxDrawViewProfileTasksTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        services.emplace();
    }
    void TearDown() override
    {
        view.m_pTaskDialog.reset();
        QCoreApplication::processEvents();
        doc.DeleteContents();
        services.reset();
        KxPlanViewTest::TearDown();
    }
    kxeditproftest::KxEditProfileSet* OpenPlan(int id)
    {
        auto set = std::make_unique<kxeditproftest::KxEditProfileSet>(QStringLiteral("km 0+100"), 100.0);
        set->id = id;
        set->profiles.push_back(kxeditproftest::Section(&axes, 100.0, {{-4.0, 100.0}, {0.0, 100.5}, {4.0, 100.0}}));
        kxeditproftest::KxEditProfileSet* raw = set.get();
        EXPECT_EQ(doc.DrawProfile(set.release(), feedback), 1);
        raw->sheet = doc.GetSheet(doc.GetSheetIndex(raw));
        OpenView(raw->sheet);
        view.SetElementFeedback(&feedback);
        return raw;
    }

    KxRecordingFeedback feedback;
    KxAxes axes;
    std::optional<kxeditproftest::KxProfileServicesScope> services;
};
} // namespace kxdrawviewprofiletaskstest

using namespace kxdrawviewprofiletaskstest;

TEST_F(KxDrawViewProfileTasksTest, APointOfAMirroredPlanIsAnsweredWithTheNoteAndNoTask)
{
    kxeditproftest::KxEditProfileSet* set = OpenPlan(0);
    view.EditProfilePoint(set->GetProfile(0), 1, &doc);
    EXPECT_EQ(view.GetTaskDialog(), nullptr);
    ASSERT_FALSE(feedback.Questions().isEmpty());
    EXPECT_EQ(feedback.Questions().back().question.text, kxdrawview::Text(kxdrawview::kMirroredProfile));
}

TEST_F(KxDrawViewProfileTasksTest, APointOfAPlanOfARunOpensThePointTask)
{
    kxeditproftest::KxEditProfileSet* set = OpenPlan(7);
    view.EditProfilePoint(set->GetProfile(0), 1, &doc);
    auto* task = dynamic_cast<KxProfPointEditDialog*>(view.GetTaskDialog());
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetTaskID(), KxProfPointEditDialog::kTaskId);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}
