// On a real project the stations' positions follow its points: a point moved by an edit (no index changes) makes
// the geodetic part forget them, and placing again puts the station where its point now is.

#include "KxGeoRegisterComputationResources.h"
#include "KxNetTestStation.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kxgeostationpositionsprojecttest
{
// Runs the geodetic part on a project that owns both the points and a station on A, and reads the
// station's position back after each change. Placing fills the list of positioned stations, a
// change of the points empties it, and the next placing fills it from the current coordinates. The
// tests look for the empty list before they place again, because a new placing would hide
// positions that had wrongly been kept.
constexpr KxNetTestPoint kPoints[] = {{u"A", 1000, 2000}, {u"B", 1100, 2000}, {u"C", 1000, 2100}};

/// A project of the three points with a station on A sighting B and C.
std::unique_ptr<KxCoorBase> ProjectWithStation()
{
    KxGeoRegisterComputationResources();
    auto project = std::make_unique<KxCoorBase>();
    int mode = 0;
    for (const KxNetTestPoint& p : kPoints)
        project->GetPointArray()->AddPoint(p.name, 3, p.east, p.north, 0, nullptr, nullptr, -1, &mode, 1);
    // An ASSERT cannot stand here, because it returns without a value and this function returns
    // the project. Should the cast fail, the station is left out and the tests' later count of one
    // positioned station fails.
    if (auto* geo = dynamic_cast<KxGeoFacade*>(project->GetGeo(1)))
        geo->ReplaceObsStation(-1, KxNetTestStation(kPoints, 0, {1, 2}), -1, 0);
    return project;
}

TEST(KxGeoStationPositionsProjectTest, AMovedPointMakesTheStationsForgetTheirPositions)
{
    auto project = ProjectWithStation();
    auto* geo = dynamic_cast<KxGeoFacade*>(project->GetGeo(0));
    ASSERT_NE(geo, nullptr);
    geo->Reposition(1, 2);
    ASSERT_EQ(geo->GetPositionedStations().size(), 1u);
    KxPoint at;
    ASSERT_TRUE(geo->GetPositionedStations().front().GetPos(at));
    EXPECT_NEAR(at.x, 1000, 1e-9);

    auto moved = std::make_unique<tagPTITEM>();
    ASSERT_TRUE(project->GetPointArray()->GetPoint(0, moved.get()));
    moved->x = 1010;
    KxRecordingFeedback feedback;
    project->ReplacePoint(0, std::move(moved), -1, 1, nullptr, nullptr, nullptr, feedback);
    EXPECT_TRUE(geo->GetPositionedStations().empty());
    geo->Reposition(1, 2);
    ASSERT_EQ(geo->GetPositionedStations().size(), 1u);
    ASSERT_TRUE(geo->GetPositionedStations().front().GetPos(at));
    EXPECT_NEAR(at.x, 1010, 1e-9);
    // Ends the project while the feedback still exists; at the end of the scope the feedback,
    // declared later, would be destroyed first.
    project.reset();
}

TEST(KxGeoStationPositionsProjectTest, UndoAndBulkChangesMakeTheStationsForgetTheirPositions)
{
    auto project = ProjectWithStation();
    auto* geo = dynamic_cast<KxGeoFacade*>(project->GetGeo(0));
    ASSERT_NE(geo, nullptr);
    KxRecordingFeedback feedback;
    // The first entry moves the points 5 m east, so A goes from 1000 to 1005, and Undo must bring
    // back 1000.
    const double shift[8] = {5, 0, 0, 1, 0, 0, 1, 1};
    auto placedAt = [&](double east) {
        geo->Reposition(0, 2);
        KxPoint at;
        // The size is tested first, since front() must not be called on an empty list.
        return geo->GetPositionedStations().size() == 1 && geo->GetPositionedStations().front().GetPos(at) &&
               std::abs(at.x - east) < 1e-9;
    };
    geo->Reposition(1, 2);
    ASSERT_TRUE(placedAt(1000));
    ASSERT_EQ(project->TransCoords(shift, nullptr, 0, 1, 1, feedback), 1);
    EXPECT_TRUE(geo->GetPositionedStations().empty());
    geo->Reposition(1, 2);
    ASSERT_TRUE(placedAt(1005));
    project->Undo();
    EXPECT_TRUE(geo->GetPositionedStations().empty());
    geo->Reposition(1, 2);
    EXPECT_TRUE(placedAt(1000));
    project->Redo();
    EXPECT_TRUE(geo->GetPositionedStations().empty());
    project.reset();
}
} // namespace kxgeostationpositionsprojecttest
