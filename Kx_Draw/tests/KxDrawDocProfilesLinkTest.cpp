// The profile collections' link to the drawing document: without a document no plan holds a profile and nothing is
// told; with one, a plan holds its profile, the plans shown on sheets follow a replaced profile, and a collection
// that goes offers its plans to keep what they show - a closed question keeps it too, since the profiles go.

#include "document/KxDrawDocProfilesLink.h"

#include "KxDrawSheetTestSupport.h"
#include "api/KxProfile.h"
#include "document/KxDrawDoc.h"
#include "objects/KxLayer.h"
#include "api/KxProfilePool.h"
#include "project/ui/KxDrawApp.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace kxdrawdocprofileslinktest
{
/// A cross-section plan that holds one profile and shows the profiles of one collection.
class HoldingSet : public kxsheettest::KxFakeProfileSet
{
public:
    HoldingSet(const KxProfile* held, const KxProfiles* shown) : m_held(held), m_shown(shown) {}
    int GetType() const override { return kCrossSections; }
    QString GetPlanName() const override { return QStringLiteral("km 0+010"); }
    int HasProfile(const KxProfile* profile) const override { return profile == m_held ? 1 : 0; }
    int ShowsProfiles(const KxProfiles* profiles) const override { return profiles == m_shown ? 1 : 0; }
    int UpdateProfile(KxProfile* old, KxProfile* replacement) override
    {
        updates.emplace_back(old, replacement);
        return 0;
    }
    void DetachAxes(const KxProfiles*) override { ++detached; }
    std::vector<std::pair<const KxProfile*, const KxProfile*>> updates;
    int detached = 0;

private:
    const KxProfile* m_held;
    const KxProfiles* m_shown;
};

class KxDrawDocProfilesLinkTest : public ::testing::Test
{
protected:
    KxDrawDocProfilesLinkTest() { kxtest::InstallUnder(app, temp.path() + u'/'); }

    /// A plan of the document (on a sheet of its own) that holds the first profile and shows the collection.
    HoldingSet* AddPlan()
    {
        auto* set = new HoldingSet(&held, &profiles);
        EXPECT_EQ(doc.DrawProfile(set, feedback), 1);
        return set;
    }
    KxDrawDocProfilesLink Link()
    {
        return KxDrawDocProfilesLink([this] { return &doc; }, [this]() -> KxFeedback& { return feedback; });
    }

    QTemporaryDir temp;
    KxDrawApp app;
    KxRecordingFeedback feedback;
    KxDrawDoc doc;
    KxProfiles profiles;
    KxProfile held{nullptr, QStringLiteral("A"), KxProfile::kCrossSection, 10.0, nullptr};
    KxProfile other{nullptr, QStringLiteral("A"), KxProfile::kCrossSection, 20.0, nullptr};
};
} // namespace kxdrawdocprofileslinktest

using kxdrawdocprofileslinktest::HoldingSet;
using kxdrawdocprofileslinktest::KxDrawDocProfilesLinkTest;

TEST_F(KxDrawDocProfilesLinkTest, WithoutADrawingDocumentNoPlanHoldsAProfileAndNothingIsTold)
{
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
    link.UpdateProfiles(&held, &other);
    link.UpdateProfiles(nullptr, &held);
    using Update = std::pair<const KxProfile*, const KxProfile*>;
    EXPECT_EQ(set->updates, (std::vector<Update>{{&held, &other}, {nullptr, &held}}));
}

TEST_F(KxDrawDocProfilesLinkTest, AGoingCollectionsPlansKeepWhatTheyShowUnlessTheUserSaysNo)
{
    struct Case
    {
        const char* name;
        std::int64_t answer;
        int copies;
    };
    const Case cases[] = {{"&Ja", 1, 1}, {"&Nein", -2, 0}, {"the box closed", 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxDrawDocProfilesLink link = Link();
        HoldingSet* set = AddPlan();
        set->ptrStatus = 1;
        const auto asked = feedback.Questions().size();
        feedback.AnswerNext(c.answer);
        link.DisconnectProfiles(&profiles);
        ASSERT_EQ(feedback.Questions().size(), asked + 1) << "one question, through the link's feedback";
        EXPECT_EQ(feedback.Questions().back().question.textId, KxProfilePool::kDisconnectQuestion);
        EXPECT_EQ(set->ptrToMem, c.copies);
        EXPECT_EQ(set->detached, 1) << "the plan stops referring to the collection's alignments";
        doc.GetProfilePool(true)->DeleteProfileSet(set);
    }
}

TEST_F(KxDrawDocProfilesLinkTest, TheDrawingProgramsLinkReachesTheApplicationsDrawingDocument)
{
    KxProfilesDocLink* installed = KxProfiles::GetDocLink();
    ASSERT_NE(dynamic_cast<KxDrawDocProfilesLink*>(installed), nullptr) << "installed with the resources";
    AddPlan();
    KxDrawDoc* registered = app.GetDrawDoc(0);
    app.SetDrawDoc(nullptr);
    EXPECT_EQ(installed->HasProfile(&held), 0) << "the application knows no drawing document";
    app.SetDrawDoc(&doc);
    EXPECT_EQ(installed->HasProfile(&held), 1);
    EXPECT_EQ(installed->GetProfileSetCount(), 1);
    app.SetDrawDoc(registered);
}
