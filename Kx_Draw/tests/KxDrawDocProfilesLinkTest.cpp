// The profile collections' link to the drawing document: without a document no plan holds a profile and nothing is
// told; with one, a plan holds its profile, the plans shown on sheets follow a replaced profile, and a collection
// that goes offers its plans to keep what they show - a closed question keeps it too, since the profiles go.

#include "document/KxDrawDocProfilesLink.h"

#include "KxDrawSheetTestSupport.h"
#include "api/KxAxes.h"
#include "api/KxProfile.h"
#include "api/KxProfilePool.h"
#include "api/KxProfiles.h"
#include "app/KxCoreServices.h"
#include "document/KxDrawDoc.h"
#include "objects/KxLayer.h"
#include "project/ui/KxDrawApp.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace kxdrawdocprofileslinktest
{
/// A collection of profiles on the alignments of a project.
class HeldProfiles : public KxProfiles
{
public:
    // Borrows the alignments: the object passed in must outlive this collection, which the fixture
    // ensures by declaring axes first.
    explicit HeldProfiles(KxAxes* axes) : m_axes(axes) {}
    KxAxes* GetAxes() const override { return m_axes; }

private:
    KxAxes* m_axes;
};

/// A cross-section plan at station 10 of alignment "A" that shows the profiles it is given.
class HoldingSet : public kxsheettest::KxFakeProfileSet
{
public:
    explicit HoldingSet(KxProfile* held) { m_profiles.push_back(held); }
    int GetType() const override { return kCrossSections; }
    QString GetPlanName() const override { return QStringLiteral("km 0+010"); }
    QString GetAxisName() const override { return QStringLiteral("A"); }
    double GetStation() const override { return 10.0; }
    std::int64_t GetProfileCount() const override { return static_cast<std::int64_t>(m_profiles.size()); }
    // An index outside the list throws through at(), so a wrong index from the code under test
    // ends the test instead of reading stray memory.
    KxProfile* GetProfile(std::int64_t index) const override { return m_profiles.at(static_cast<size_t>(index)); }
    int HasProfile(const KxProfile* profile) const override
    {
        return std::find(m_profiles.begin(), m_profiles.end(), profile) != m_profiles.end() ? 1 : 0;
    }
    // Unlike GetProfile this checks no range. Later profiles move down one index, so a caller that
    // removes several has to allow for the shift.
    void RemoveProfile(std::int64_t index) override { m_profiles.erase(m_profiles.begin() + index); }
    // Counts the call and empties the plan without looking for a replacement profile, so
    // HasProfile gives 0 for everything afterwards.
    void ResetToPtr(int) override
    {
        ++resets;
        m_profiles.clear();
    }
    int resets = 0;

private:
    std::vector<KxProfile*> m_profiles;
};

class KxDrawDocProfilesLinkTest : public ::testing::Test
{
protected:
    // Members exist before this body runs and go in reverse order, so the document is destroyed
    // before the application and the temporary folder last.
    KxDrawDocProfilesLinkTest() { kxtest::InstallUnder(app, temp.path() + u'/'); }

    /// A plan of the document (on a sheet of its own) that holds the first profile and shows the collection.
    HoldingSet* AddPlan()
    {
        // The set passes to the document's profile pool, so the raw pointer returned here is only
        // for looking on and must not be deleted by a test.
        auto* set = new HoldingSet(&held);
        EXPECT_EQ(doc.DrawProfile(set, feedback), 1);
        return set;
    }
    KxDrawDocProfilesLink Link()
    {
        // Both functions capture the fixture, so a link must not outlive the test that asked for
        // it.
        return KxDrawDocProfilesLink([this] { return &doc; }, [this]() -> KxFeedback& { return feedback; });
    }

    QTemporaryDir temp;
    KxDrawApp app;
    KxRecordingFeedback feedback;
    KxDrawDoc doc{KxCoreServices::Get()};
    KxAxes axes;
    HeldProfiles profiles{&axes};
    // Built on the same alignments object that the collection returns, which ties this profile to
    // it; the other one has no alignments and a different station.
    KxProfile held{&axes, QStringLiteral("A"), KxProfile::kCrossSection, 10.0, nullptr};
    KxProfile other{nullptr, QStringLiteral("A"), KxProfile::kCrossSection, 20.0, nullptr};
};
} // namespace kxdrawdocprofileslinktest

using kxdrawdocprofileslinktest::HoldingSet;
using kxdrawdocprofileslinktest::KxDrawDocProfilesLinkTest;

TEST_F(KxDrawDocProfilesLinkTest, WithoutADrawingDocumentNoPlanHoldsAProfileAndNothingIsTold)
{
    // The document does hold a plan with the profile, so the zeros below come from the link having
    // no document and not from an empty one.
    AddPlan();
    KxDrawDocProfilesLink link([]() -> KxDrawDoc* { return nullptr; }, [this]() -> KxFeedback& { return feedback; });
    EXPECT_EQ(link.HasProfile(&held), 0);
    EXPECT_EQ(link.GetProfileSetCount(), 0);
    link.UpdateProfiles(&held, &other);
    link.DisconnectProfiles(&profiles);
    EXPECT_TRUE(feedback.Questions().empty());
}

TEST_F(KxDrawDocProfilesLinkTest, APlanHoldsItsProfileAndFollowsTheProfilesReplacement)
{
    KxDrawDocProfilesLink link = Link();
    EXPECT_EQ(link.GetProfileSetCount(), 0) << "no pool yet";
    HoldingSet* set = AddPlan();
    EXPECT_EQ(link.GetProfileSetCount(), 1);
    EXPECT_EQ(link.HasProfile(&held), 1);
    EXPECT_EQ(link.HasProfile(&other), 0);
    EXPECT_EQ(link.HasProfile(nullptr), 0);
    set->ptrStatus = 1;
    // The first argument is the profile being replaced. The plan holds only the one at station 10,
    // so replacing the one at station 20 must not touch it.
    link.UpdateProfiles(&other, &held);
    EXPECT_EQ(set->resets, 0) << "another station's profile";
    link.UpdateProfiles(&held, &other);
    EXPECT_EQ(set->resets, 1) << "the plan that showed the replaced profile is filled again";
    EXPECT_EQ(link.HasProfile(&held), 0);
}

TEST_F(KxDrawDocProfilesLinkTest, AGoingCollectionsPlansKeepWhatTheyShowUnlessTheUserSaysNo)
{
    struct Case
    {
        const char* name;
        std::int64_t answer;
        int copies;
    };
    // Each row gives the answer and the copies expected: 1 and 2 both lead to one copy, only -2
    // leads to none.
    const Case cases[] = {{"&Ja", 1, 1}, {"&Nein", -2, 0}, {"the box closed", 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxDrawDocProfilesLink link = Link();
        HoldingSet* set = AddPlan();
        set->ptrStatus = 1;
        // A round that copies leaves the profile without alignments, so they are given back here;
        // otherwise the next round's profile would no longer belong to the collection.
        held.SetAxes(&axes);
        // The feedback gathers questions over all rounds, so each round compares with the count
        // taken just before its own call.
        const auto asked = feedback.Questions().size();
        feedback.AnswerNext(c.answer);
        link.DisconnectProfiles(&profiles);
        ASSERT_EQ(feedback.Questions().size(), asked + 1) << "one question, through the link's feedback";
        EXPECT_EQ(feedback.Questions().back().question.textId, KxProfilePool::kDisconnectQuestion);
        EXPECT_EQ(set->ptrToMem, c.copies);
        // The plan starts with one profile, so the number left equals the number of copies: 1 when
        // it was copied, 0 when it was let go.
        EXPECT_EQ(set->GetProfileCount(), c.copies) << "Nein: the connected plan lets the profile go";
        if (c.copies) {
            EXPECT_EQ(held.GetAxes(), nullptr) << "no profile of a plan keeps the collection's alignments";
        }
        // Takes this round's plan out of the pool, so that the next round's question concerns one
        // new plan with fresh counters.
        doc.GetProfilePool(true)->DeleteProfileSet(set);
    }
}

TEST_F(KxDrawDocProfilesLinkTest, TheDrawingProgramsLinkReachesTheApplicationsDrawingDocument)
{
    KxProfilesDocLink* installed = KxProfiles::GetDocLink();
    ASSERT_NE(dynamic_cast<KxDrawDocProfilesLink*>(installed), nullptr) << "installed with the resources";
    AddPlan();
    // Kept so that the application gets its own document back at the end, after being given none
    // and then the fixture's.
    KxDrawDoc* registered = app.GetDrawDoc(0);
    app.SetDrawDoc(nullptr);
    // The plan still exists in the fixture's document; only the application's registration
    // changed, so the installed link must look the document up at the call.
    EXPECT_EQ(installed->HasProfile(&held), 0) << "the application knows no drawing document";
    app.SetDrawDoc(&doc);
    EXPECT_EQ(installed->HasProfile(&held), 1);
    EXPECT_EQ(installed->GetProfileSetCount(), 1);
    app.SetDrawDoc(registered);
}

TEST_F(KxDrawDocProfilesLinkTest, TheSheetPlansAreThePlansOfTheSheetsWithTheirSheetTypes)
{
    KxDrawDocProfilesLink link = Link();
    EXPECT_TRUE(link.GetSheetPlans().empty()) << "no sheet yet";
    HoldingSet* set = AddPlan();
    const std::vector<KxSheetPlan> plans = link.GetSheetPlans();
    ASSERT_EQ(plans.size(), 1u);
    EXPECT_EQ(plans[0].set, set);
    EXPECT_EQ(plans[0].sheetType, 1u) << "the plan type of the set is its sheet's type";
    // Checks the type a second way, by finding the sheet through its set, so the reported type and
    // the sheet's own cannot drift apart.
    EXPECT_EQ(plans[0].sheetType, doc.GetSheetType(doc.GetSheetIndex(set)));
    KxDrawDocProfilesLink none([]() -> KxDrawDoc* { return nullptr; }, [this]() -> KxFeedback& { return feedback; });
    EXPECT_TRUE(none.GetSheetPlans().empty());
}
