// The project tells its geodetic part of every point edit: after an insertion in front of the observed points, a
// rename and a deletion, every target still names the point its index refers to; the deleted point's observations
// are gone; the project's extent takes the stations.

#include "KxGeoRegisterComputationResources.h"
#include "KxNetTestStation.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "geometry/KxRect.h"
#include "obs/KxObsData.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxgeopointeditsprojecttest
{
// The fixture builds a project of three points and one station at A that observes B and C, then
// binds the targets to the project's points. The tests edit points only through the project and
// check afterwards that the geodetic part has followed. BoundTargetsAgreeWithTheirPoints is the
// rule checked after each edit, and IndexOf finds a point again once its index has moved. The
// facade pointer belongs to the project and ends with it.
constexpr KxNetTestPoint kPoints[] = {{u"A", 1000, 2000}, {u"B", 1100, 2000}, {u"C", 1000, 2100}};

class KxGeoPointEditsProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterComputationResources();
        int mode = 0;
        for (const KxNetTestPoint& p : kPoints)
            project->GetPointArray()->AddPoint(p.name, 3, p.east, p.north, 0, nullptr, nullptr, -1, &mode, 1);
        geo = dynamic_cast<KxGeoFacade*>(project->GetGeo(1));
        ASSERT_NE(geo, nullptr);
        // The numbers 1 and 2 are places in kPoints, so the station at A gets the targets B and C.
        geo->ReplaceObsStation(-1, KxNetTestStation(kPoints, 0, {1, 2}), -1, 0);
        // Runs after points and station are both in place; from here on both targets carry the
        // index of a project point.
        geo->AssignPoints();
    }
    // Ends the project explicitly; left to the members' own order, feedback would be destroyed
    // before it.
    void TearDown() override { project.reset(); }

    /// Every target bound to a point names that point; the count of targets bound.
    int BoundTargetsAgreeWithTheirPoints() const
    {
        // Mismatches are reported inside the loop. The count is returned so that a test can tell
        // agreement from having nothing bound at all.
        int bound = 0;
        for (const KxObsStationRecord& station : geo->GetObsData()->GetStations())
            for (const KxObsTarget& target : station.targets) {
                // A negative index means the target has no point in the project, so there is no
                // name to compare.
                if (target.pointIndex < 0) continue;
                ++bound;
                EXPECT_EQ(target.name, project->GetPointName(target.pointIndex, 1).trimmed()) << target.pointIndex;
            }
        return bound;
    }
    // Searches afresh on each call, since an insertion or deletion moves the indexes behind it; -1
    // when no point has the name.
    std::int64_t IndexOf(const QString& name) const
    {
        for (std::int64_t i = 0; i < project->GetPointArray()->GetCount(); ++i)
            if (project->GetPointName(i, 1).trimmed() == name) return i;
        return -1;
    }

    std::unique_ptr<KxCoorBase> project = std::make_unique<KxCoorBase>();
    KxGeoFacade* geo = nullptr;
    KxRecordingFeedback feedback;
};

TEST_F(KxGeoPointEditsProjectTest, TargetsFollowInsertedRenamedAndDeletedPoints)
{
    ASSERT_EQ(BoundTargetsAgreeWithTheirPoints(), 2);

    auto first = std::make_unique<tagPTITEM>();
    // Two characters are copied: the digit and its terminating zero.
    std::copy_n(u"0", 2, first->name);
    first->x = 900;
    first->y = 1900;
    first->validity = 3;
    // With -1 the point is added rather than replaced. It lands at index 0, so A, B and C move
    // from 0, 1, 2 to 1, 2, 3 and the bound targets must move with them.
    project->ReplacePoint(-1, std::move(first), 0, 1, nullptr, nullptr, nullptr, feedback);
    ASSERT_EQ(IndexOf(QStringLiteral("0")), 0) << "inserted in front of the observed points";
    EXPECT_EQ(BoundTargetsAgreeWithTheirPoints(), 2);

    const std::int64_t b = IndexOf(QStringLiteral("B"));
    auto renamed = std::make_unique<tagPTITEM>();
    // Starts from the stored record, so the replacement differs in its name alone.
    ASSERT_TRUE(project->GetPointArray()->GetPoint(b, renamed.get()));
    // Clears the whole name field, so nothing of the old name can remain behind the new one.
    std::fill(std::begin(renamed->name), std::end(renamed->name), u'\0');
    std::copy_n(u"B2", 3, renamed->name);
    project->ReplacePoint(b, std::move(renamed), -1, 1, nullptr, nullptr, nullptr, feedback);
    EXPECT_EQ(geo->GetObsData()->GetStations().front().targets.front().name, QStringLiteral("B2"));
    EXPECT_EQ(BoundTargetsAgreeWithTheirPoints(), 2);

    ASSERT_EQ(project->DeletePoint(IndexOf(QStringLiteral("B2")), 0, feedback), 1);
    const QList<KxObsTarget>& targets = geo->GetObsData()->GetStations().front().targets;
    ASSERT_EQ(targets.size(), 1) << "the observation of the deleted point is gone";
    EXPECT_EQ(targets.front().name, QStringLiteral("C"));
    // C has moved from index 3 to 2 through the deletion and must still be bound to its own point.
    EXPECT_EQ(BoundTargetsAgreeWithTheirPoints(), 1);
}

TEST_F(KxGeoPointEditsProjectTest, ExtentTakesTheStations)
{
    KxRect box;
    ASSERT_EQ(project->GetMinMaxBox(&box, 0, 1, 0x08), 1) << "the station and its targets alone";
    // A and C lie at east 1000 and B at 1100, which gives the left and right edges.
    EXPECT_NEAR(box.left, 1000.0, 1e-6);
    EXPECT_NEAR(box.right, 1100.0, 1e-6);
}
} // namespace kxgeopointeditsprojecttest
