// The plan view's starters of the cross-section editing tasks: a point of a mirrored plan (id below 1) is answered
// with message 10072 and no task, a plan of a run opens the point editing task under its task id; the construction
// tasks (standard profile, intersection, rounding) alike.

#include "KxDrawViewTestSupport.h"
#include "KxEditProfTestSupport.h"
#include "api/KxProfiles.h"
#include "engine/KxDrawViewTexts.h"
#include "profile/ui/KxProfAddStdDialog.h"
#include "profile/ui/KxProfCircleDialog.h"
#include "profile/ui/KxProfDelPointsDialog.h"
#include "profile/ui/KxProfIntersectDialog.h"
#include "profile/ui/KxProfLineEditDialog.h"
#include "profile/ui/KxProfPointEditDialog.h"
#include "profile/ui/KxProfTransferIDDialog.h"
#include "profile/ui/KxProfileSCSCatSaveDialog.h"
#include "platform/KxCmdTarget.h"
#include "sheet/KxDrawSheet.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace kxdrawviewprofiletaskstest
{
/// A plan whose every symbol draws its profile's second point (horizon 0).
class KxPickedPointSet : public kxeditproftest::KxEditProfileSet
{
public:
    using KxEditProfileSet::KxEditProfileSet;
    KxProfile* IdentifyPoint(KxDrawSheet*, tagDRAWDESC* symbol, int* index, int* code, int* extra) override
    {
        if (!symbol || symbol->nType != kDrawSymbol) return nullptr;
        if (index) *index = 1;
        if (code) *code = 0;
        if (extra) *extra = -1;
        return GetProfile(0);
    }
    int RemovePoint(KxProfile* profile, KxUIntArray& indices, int recordUndo) override
    {
        removed.emplace_back(profile, indices.GetSize() > 0 ? int(indices[0]) : -1, recordUndo);
        return 1;
    }
    /// Each removal asked: the profile, its first point and the undo flag.
    std::vector<std::tuple<KxProfile*, int, int>> removed;
};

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
        auto set = std::make_unique<KxPickedPointSet>(QStringLiteral("km 0+100"), 100.0);
        set->id = id;
        set->profiles.push_back(kxeditproftest::Section(&axes, 100.0, {{-4.0, 100.0}, {0.0, 100.5}, {4.0, 100.0}}));
        kxeditproftest::KxEditProfileSet* raw = set.get();
        EXPECT_EQ(doc.DrawProfile(set.release(), feedback), 1);
        raw->sheet = doc.GetSheet(doc.GetSheetIndex(raw));
        OpenView(raw->sheet);
        view.SetElementFeedback(&feedback);
        return raw;
    }

    /// The plan's point symbol selected on its sheet.
    static tagDRAWDESC* PickPoint(kxeditproftest::KxEditProfileSet* set)
    {
        tagDRAWDESC* symbol = set->sheet->GetLastElement();
        if (symbol) set->sheet->SelectElement(symbol);
        return symbol;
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

TEST_F(KxDrawViewProfileTasksTest, EditingAPickedProfilePointOpensThePointTaskOnPlansOfARunOnly)
{
    kxeditproftest::KxEditProfileSet* set = OpenPlan(7);
    tagDRAWDESC* symbol = PickPoint(set);
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(view.NewSymbol(symbol, 0.0, 0.0, 1), 1);
    auto* task = dynamic_cast<KxProfPointEditDialog*>(view.GetTaskDialog());
    ASSERT_NE(task, nullptr) << "the point editing task in place of the symbol dialog";
    EXPECT_EQ(task->GetTaskID(), KxProfPointEditDialog::kTaskId);
    EXPECT_TRUE(feedback.Questions().isEmpty());

    view.m_pTaskDialog.reset();
    set->id = 0;
    EXPECT_EQ(view.NewSymbol(symbol, 0.0, 0.0, 1), 1);
    EXPECT_EQ(dynamic_cast<KxProfPointEditDialog*>(view.GetTaskDialog()), nullptr);
    ASSERT_FALSE(feedback.Questions().isEmpty());
    EXPECT_EQ(feedback.Questions().back().question.text, kxdrawview::Text(kxdrawview::kMirroredProfile));
}

TEST_F(KxDrawViewProfileTasksTest, TheDeleteInStationKeyOpensThePointDeletionOnThePickedPoint)
{
    kxeditproftest::KxEditProfileSet* set = OpenPlan(7);
    view.OnDeleteInStation();
    EXPECT_EQ(view.GetTaskDialog(), nullptr) << "nothing picked";
    ASSERT_NE(PickPoint(set), nullptr);
    view.OnDeleteInStation();
    auto* task = dynamic_cast<KxProfDelPointsDialog*>(view.GetTaskDialog());
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetTaskID(), KxProfDelPointsDialog::kTaskId);
}

TEST_F(KxDrawViewProfileTasksTest, TheLineEntryStartsForANewLineOnPlansOfARunOnly)
{
    kxeditproftest::KxEditProfileSet* set = OpenPlan(7);
    view.EditProfileLine(nullptr, -100, -1, 0.0, 0.0);
    auto* task = dynamic_cast<KxProfLineEditDialog*>(view.GetTaskDialog());
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetTaskID(), KxProfLineEditDialog::kTaskId);
    EXPECT_FALSE(task->IsEditing());

    view.m_pTaskDialog.reset();
    set->id = 0;
    view.EditProfileLine(nullptr, -100, -1, 0.0, 0.0);
    EXPECT_EQ(view.GetTaskDialog(), nullptr);
    ASSERT_FALSE(feedback.Questions().isEmpty());
    EXPECT_EQ(feedback.Questions().back().question.text, kxdrawview::Text(kxdrawview::kMirroredProfile));
}

TEST_F(KxDrawViewProfileTasksTest, ThePlanIdCommandOfTheProfileMenuOpensTheTransferTask)
{
    OpenPlan(7);
    ASSERT_TRUE(view.OnCmdMsg(KxProfTransferIDDialog::kTaskId, kxw::CN_COMMAND, nullptr, nullptr));
    auto* task = dynamic_cast<KxProfTransferIDDialog*>(view.GetTaskDialog());
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetTaskID(), KxProfTransferIDDialog::kTaskId);
}

TEST_F(KxDrawViewProfileTasksTest, SavingAStandardCrossSectionOpensItsTaskOnThePlanWhereAClickPicksTheReference)
{
    kxeditproftest::KxEditProfileSet* set = OpenPlan(7);
    KxProfile* profile = set->GetProfile(0);
    ASSERT_TRUE(view.OnCmdMsg(KxProfileSCSCatSaveDialog::kTaskId, kxw::CN_COMMAND, nullptr, nullptr));
    auto* task = dynamic_cast<KxProfileSCSCatSaveDialog*>(view.GetTaskDialog());
    ASSERT_NE(task, nullptr) << "33200 opens the saving task";
    EXPECT_EQ(task->GetTaskID(), KxProfileSCSCatSaveDialog::kTaskId);
    EXPECT_EQ(task->GetSheet(), set->sheet);
    EXPECT_FALSE(task->GetMarkerPosition().Valid()) << "no reference point before a click";

    task->CatchCoords(0.0, 0.0, 0.1, 1, nullptr, 0.0, PickPoint(set));
    EXPECT_EQ(task->GetReferenceProfile(), profile);
    EXPECT_EQ(task->GetReferenceLine(), 0);
    EXPECT_EQ(task->GetDlgItemText(KxProfileSCSCatSaveDialog::kLineText), QStringLiteral("HZ00"));
    EXPECT_EQ(task->GetDlgItemText(KxProfileSCSCatSaveDialog::kPoint), QStringLiteral("A"))
        << "the shortest mask of the picked point on the axis";
    const KxPoint expected = set->sheet->UtmToPlan(0.0, 100.5);
    EXPECT_NEAR(task->GetMarkerPosition().x, expected.x, 1e-9);
    EXPECT_NEAR(task->GetMarkerPosition().y, expected.y, 1e-9);
}

TEST_F(KxDrawViewProfileTasksTest, TheConstructionStartersOpenTheirTasksOnPlansOfARunOnly)
{
    kxeditproftest::KxEditProfileSet* set = OpenPlan(7);
    KxProfile* profile = set->GetProfile(0);
    const std::vector<std::pair<unsigned, std::function<void()>>> starters = {
        {KxProfAddStdDialog::kTaskId, [&] { view.OnAddStdProfile(&doc, profile, 0); }},
        {KxProfIntersectDialog::kTaskId, [&] { view.OnIntersectProfileLines(&doc, profile, 0, -1); }},
        {KxProfCircleDialog::kTaskId, [&] { view.OnRoundProfileLine(&doc, profile, 0, -1); }},
    };
    for (const auto& [taskId, start] : starters) {
        SCOPED_TRACE(taskId);
        set->id = 7;
        start();
        ASSERT_NE(view.GetTaskDialog(), nullptr);
        EXPECT_EQ(view.GetTaskDialog()->GetTaskID(), taskId);
        view.m_pTaskDialog.reset();
        QCoreApplication::processEvents();
        const qsizetype asked = feedback.Questions().size();
        set->id = 0;
        start();
        EXPECT_EQ(view.GetTaskDialog(), nullptr) << "a mirrored plan has no profile data to construct on";
        ASSERT_EQ(feedback.Questions().size(), asked + 1);
        EXPECT_EQ(feedback.Questions().back().question.text, kxdrawview::Text(kxdrawview::kMirroredProfile));
    }
}

TEST_F(KxDrawViewProfileTasksTest, DeletingInTheStationRemovesThePickedPointFromItsProfile)
{
    auto* set = static_cast<KxPickedPointSet*>(OpenPlan(7));
    ASSERT_TRUE(view.OnCmdMsg(KxDrawView::kDeleteStationPointsCommand, kxw::CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(set->removed.empty()) << "nothing picked";
    ASSERT_NE(PickPoint(set), nullptr);
    ASSERT_TRUE(view.OnCmdMsg(KxDrawView::kDeleteStationPointsCommand, kxw::CN_COMMAND, nullptr, nullptr));
    ASSERT_EQ(set->removed.size(), 1u);
    EXPECT_EQ(std::get<0>(set->removed[0]), set->GetProfile(0));
    EXPECT_EQ(std::get<1>(set->removed[0]), 1) << "the picked symbol's point";
    EXPECT_EQ(std::get<2>(set->removed[0]), 1) << "with undo";
    EXPECT_EQ(view.GetTaskDialog(), nullptr) << "no task dialog";
}

namespace kxdrawviewprofiletaskstest
{
/// The catalogue's saving as the standard profile command hands it over.
struct SavedStdProfile
{
    static inline std::vector<std::pair<const KxProfile*, int>> offers;
    static int Save(const KxProfile& profile, int copyOption, kxw::Wnd*)
    {
        offers.emplace_back(&profile, copyOption);
        return 1;
    }
};
} // namespace kxdrawviewprofiletaskstest

TEST_F(KxDrawViewProfileTasksTest, SavingAStandardProfileOffersTheHorizonToTheCatalogueButNoEllingLine)
{
    kxeditproftest::KxEditProfileSet* set = OpenPlan(7);
    SavedStdProfile::offers.clear();
    const KxProfiles::StdProfileSaver previous = KxProfiles::SetStdProfileSaver(&SavedStdProfile::Save);
    view.OnSaveStdProfile(set->GetProfile(0), 0);
    view.OnSaveStdProfile(set->GetProfile(0), -2);
    view.OnSaveStdProfile(nullptr, 0);
    KxProfiles::SetStdProfileSaver(previous);
    ASSERT_EQ(SavedStdProfile::offers.size(), 1u) << "the horizon only";
    EXPECT_EQ(SavedStdProfile::offers[0].first, set->GetProfile(0));
    EXPECT_EQ(SavedStdProfile::offers[0].second, 0) << "that horizon's points";
    EXPECT_EQ(view.GetTaskDialog(), nullptr);
}
