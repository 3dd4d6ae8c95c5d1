// The cross-section editing dialogs of the drawing on real plans: three ticked stations of one run, each plan
// showing the cross sections of two projects. Every commit (a point added right of a horizon, a point moved, a range
// deleted, a line removed, a new horizon entered) changes the plans, and taking it back in the stations gives every
// plan's profiles point by point as they were before.

#include "KxProfileEditFixture.h"

#include "KxDrawRegisterResources.h"
#include "api/KxProfile.h"
#include "api/KxProfilePool.h"
#include "api/KxProfileSet.h"
#include "app/KxCoreServices.h"
#include "document/KxDrawDoc.h"
#include "profile/KxProfilesFacade.h"
#include "profile/ui/KxEditProfDialog.h"
#include "profile/ui/KxProfAddLRDialog.h"
#include "profile/ui/KxProfDelPointsDialog.h"
#include "profile/ui/KxProfLineEditDialog.h"
#include "profile/ui/KxProfPointEditDialog.h"
#include "profile/ui/KxProfRemoveDialog.h"
#include "profile_plans/KxDtmProfileSet.h"
#include "project/ui/KxDrawApp.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestSheetList.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace kxprofileeditdialogsundotest
{
using kxprofileedittest::PlanPoints;

class KxProfileEditDialogsUndoTest : public ::testing::Test
{
public:
    /// The resources before the fixture: their registration installs the program's sheet list link, which the test's
    /// own then replaces.
    static void SetUpTestSuite() { KxDrawRegisterResources(); }
    void SetUp() override
    {
        for (const double s : {100.0, 120.0, 140.0}) {
            projects.AddProfile(0, KxProfile::kCrossSection, s,
                                {{"1", -6.0, s, 99.0, "HZ01"},
                                 {"2", 0.0, s, 100.0, "HZ01"},
                                 {"3", 6.0, s, 99.0, "HZ01"},
                                 {"4", -2.0, s, 98.0, "EP02"},
                                 {"5", 2.0, s, 98.0, "EP02"}});
            projects.AddProfile(1, KxProfile::kCrossSection, s,
                                {{"1", -5.0, s, 98.5, "HZ03"}, {"2", 5.0, s, 98.5, "HZ03"}});
        }
        const int id = doc.GetID();
        for (const double s : {100.0, 120.0, 140.0}) {
            KxProfileSetRequest request;
            request.name = QStringLiteral("A");
            request.type = KxProfileSet::kCrossSections;
            request.value = s;
            KxProfileSet* set = doc.DrawProfile(request, QString(), nullptr, nullptr, nullptr, nullptr, feedback);
            ASSERT_NE(set, nullptr);
            set->SetID(id);
            plans.push_back(dynamic_cast<KxDtmProfileSet*>(set));
            sheets.push_back(doc.GetProfileSheet(set));
            sheetList.checked.insert(sheets.back());
        }
    }

    /// The first project's cross section in the first plan (the plans hold new copies after an edit).
    KxProfile* Profile() const
    {
        const std::int64_t index = plans.front()->GetProfileIndexOfAxes(projects.Profiles(0).GetAxes());
        return index >= 0 ? plans.front()->GetProfile(index) : nullptr;
    }
    /// The points of each plan's cross sections, the first project's before the second's.
    PlanPoints Points() const
    {
        PlanPoints all;
        for (const KxDtmProfileSet* plan : plans) {
            const PlanPoints own = kxprofileedittest::PointsOf(*plan);
            for (int project = 0; project < 2; ++project) {
                const std::int64_t index = plan->GetProfileIndexOfAxes(projects.Profiles(project).GetAxes());
                all.push_back(index >= 0 ? own[std::size_t(index)] : std::vector<kxprofileedittest::PointState>());
            }
        }
        return all;
    }
    /// The last step of every plan taken back.
    void UndoAll()
    {
        for (KxDrawSheet* sheet : sheets)
            KxDrawDoc::StepProfileSheet(sheet, 1);
    }
    template <class Dialog> Dialog& Made(std::unique_ptr<Dialog> made, unsigned templateId)
    {
        made->SetFeedback(&feedback);
        EXPECT_TRUE(made->Create(templateId, nullptr));
        Dialog& dialog = *made;
        dialogs.push_back(std::move(made));
        return dialog;
    }

    KxDrawApp app;
    kxprofileplantest::Projects projects{2};
    KxTestSheetList sheetList;
    KxRecordingFeedback feedback;
    kxw::ManualClock clock;
    KxDrawDoc doc{KxCoreServices::Get()};
    std::vector<KxDtmProfileSet*> plans;
    std::vector<KxDrawSheet*> sheets;
    std::vector<std::unique_ptr<KxDrawDialog>> dialogs;
};

/// The add point dialog's construction: 2 m right of and 0.5 m below the horizon's right end.
class AddRight : public KxProfAddLRDialog
{
public:
    using KxProfAddLRDialog::KxProfAddLRDialog;
    void Right()
    {
        Construction c = GetConstruction();
        c.mode = 0;
        c.side = 1;
        c.mask = c.refMask = QStringLiteral("R1");
        c.val[0] = 2.0;
        c.val[1] = -0.5;
        SetConstruction(c);
    }
};
} // namespace kxprofileeditdialogsundotest

using namespace kxprofileeditdialogsundotest;

TEST_F(KxProfileEditDialogsUndoTest, EachCommitInTheTickedStationsIsTakenBackPointByPoint)
{
    struct Case
    {
        const char* name;
        std::function<void(KxProfileEditDialogsUndoTest&)> commit;
        /// The points of the edited profile in each plan afterwards.
        std::size_t points;
    };
    const Case cases[] = {
        {"a point added right of the horizon",
         [](KxProfileEditDialogsUndoTest& t) {
             auto& d = t.Made(std::make_unique<AddRight>(nullptr, t.sheets[0], t.Profile(), 1, -1, &t.doc),
                              KxProfAddLRDialog::kDialogId);
             d.Right();
             EXPECT_EQ(d.AddPoint(), 1);
         },
         6},
        {"a point moved",
         [](KxProfileEditDialogsUndoTest& t) {
             auto& d = t.Made(std::make_unique<KxProfPointEditDialog>(nullptr, t.sheets[0], t.Profile(), 1, &t.doc),
                              KxProfPointEditDialog::kDialogId);
             d.SetDlgItemText(int(KxProfPointEditDialog::kDistShiftEdit), QStringLiteral("0.5"));
             d.OnOK();
         },
         5},
        {"a range deleted",
         [](KxProfileEditDialogsUndoTest& t) {
             auto& d = t.Made(
                 std::make_unique<KxProfDelPointsDialog>(nullptr, t.sheets[0], t.Profile(), 1, -1, &t.doc, -1),
                 KxProfDelPointsDialog::kDialogId);
             d.SetDlgItemText(int(KxEditProfDialog::kRangeEdit), QStringLiteral("l1-l2"));
             d.OnOK();
         },
         3},
        {"a line removed",
         [](KxProfileEditDialogsUndoTest& t) {
             auto& d = t.Made(std::make_unique<KxProfRemoveDialog>(nullptr, t.sheets[0], t.Profile(), -2, 1, &t.doc),
                              KxProfRemoveDialog::kDialogId);
             d.OnOK();
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlanPoints before = Points();
        c.commit(*this);
        const PlanPoints after = Points();
        ASSERT_EQ(after.size(), 6u);
        EXPECT_FALSE(after == before) << "the commit changed the plans";
        for (std::size_t plan = 0; plan < after.size(); plan += 2)
            EXPECT_EQ(after[plan].size(), c.points) << "plan " << plan / 2;
        EXPECT_TRUE(after[1] == before[1]) << "the other project's cross section is untouched";
        UndoAll();
        EXPECT_TRUE(Points() == before);
        dialogs.clear();
    }
}

TEST_F(KxProfileEditDialogsUndoTest, ANewHorizonEnteredInOneStationIsTakenBackPointByPoint)
{
    const PlanPoints before = Points();
    auto entry = std::make_unique<KxProfLineEditDialog>(nullptr, sheets[0], 0.0, 0.0, nullptr, -100, -1);
    KxProfLineEditDialog& d = Made(std::move(entry), KxProfLineEditDialog::kDialogId);
    clock.Advance(600);
    for (const KxPoint p : {KxPoint(-3.0, 97.0), KxPoint(3.0, 97.25)}) {
        const KxPoint plan = sheets[0]->UtmToPlan(p.x, p.y);
        d.CatchCoords(plan.x, plan.y, 0.2, 1, nullptr, 0.0, nullptr);
        d.CatchCoords(plan.x, plan.y, 0.2, 2, nullptr, 0.0, nullptr);
    }
    d.SetTarget(0, projects.Project(0).base(), 7);
    d.OnOK();
    const PlanPoints after = Points();
    EXPECT_EQ(after[0].size(), 7u) << "two points of HZ07 in the first station";
    EXPECT_TRUE(after[2] == before[2]) << "the other stations are untouched";
    KxDrawDoc::StepProfileSheet(sheets[0], 1);
    EXPECT_TRUE(Points() == before);
}
