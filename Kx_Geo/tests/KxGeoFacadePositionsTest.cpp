// KxGeoFacade: the positions of the stations - placed on their points or as free stations on known targets, kept
// until the list of the observations changes, the project reports a change of its points, or they are invalidated;
// a loaded observation file places its stations.

#include "facade/KxGeoFacade.h"

#include "KxGeoFacadeTestProject.h"
#include "KxTestEnv.h"
#include "KxGeoDialogFamilyRestore.h"
#include "api/KxTaskCall.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace kxgeofacadepositionstest
{
KxObsTarget Sight(const char* name, double distance, double direction)
{
    return KxGeoFacadeTestTarget(name, kxObsDirection | kxObsDistance, distance, direction);
}

// With index -1 each call adds a further station and replaces none, so the order of the calls is
// the order in which the tests index the placed stations.
void AddStation(KxGeoFacade& geo, const char* name, QList<KxObsTarget> targets)
{
    geo.ReplaceObsStation(-1, KxObsStationRecord{QString::fromLatin1(name), QString(), std::move(targets)}, -1, 0);
}

/// S at the origin, N and E 100 m north and east of it.
void Points(KxGeoFacadeTestProject& project)
{
    // x runs east and y north, and directions count clockwise from north in gon: from S the point
    // N lies at 0 and E at 100.
    project.Add("S", 0, 0, 10);
    project.Add("N", 0, 100, 11);
    project.Add("E", 100, 0, 12);
}

/// S on its point; F, on no point, sees E 100 m at 200 gon and N 100 m at 300 gon: it stands at (100, 100) with
/// orientation 0; Z sees nothing known.
void Stations(KxGeoFacade& geo)
{
    AddStation(geo, "S", {Sight("N", 100, 0), Sight("E", 100, 100)});
    AddStation(geo, "F", {Sight("E", 100, 200), Sight("N", 100, 300)});
    // X and Y are not among the project's points. This station keeps Reposition from reporting
    // success while the others are placed.
    AddStation(geo, "Z", {Sight("X", 50, 0), Sight("Y", 60, 100)});
}

/// The dialogs of a test: each sorts the stations as the real ones do and records how many stations were placed.
std::vector<std::size_t> g_placedAtStart;

KxTaskDialog* RecordPlaced(KxTaskCall& call, KxGeoFacade& geo)
{
    // Sorting comes before the count, so the count also shows that sorting does not discard
    // positions placed before the dialog started.
    geo.GetObsData(0)->Sort();
    g_placedAtStart.push_back(geo.GetPositionedStations().size());
    call.result = 1;
    return nullptr;
}

KxPoint PositionOf(const KxObsStation& station)
{
    // A station without a position yields (-1, -1), a place where no station of these tests
    // stands, so comparing with -1 detects it.
    KxPoint at;
    return station.GetPos(at) ? at : KxPoint(-1, -1);
}
} // namespace kxgeofacadepositionstest

using kxgeofacadepositionstest::PositionOf;

TEST(KxGeoFacadePositions, StationsArePlacedOnTheirPointsOrFreeAndKeptUntilAChange)
{
    KxGeoFacadeTestProject project;
    kxgeofacadepositionstest::Points(project);
    KxGeoFacade geo(project);
    EXPECT_EQ(geo.Reposition(1, 0), 0) << "no observations";
    kxgeofacadepositionstest::Stations(geo);
    EXPECT_TRUE(geo.GetPositionedStations().empty());
    // Of the values tried in this test only 0 and 2 make the facade work on the observations;
    // these four must not build the list.
    for (const unsigned other : {3u, 1u, 4u, 7u}) {
        EXPECT_EQ(geo.Reposition(1, other), 0) << other;
        EXPECT_TRUE(geo.GetPositionedStations().empty()) << "what " << other << " leaves the observations alone";
    }
    // The result is 1 only when every station finds a place. A result of 0 still leaves the list
    // filled, with an entry for Z too, so the list's size says nothing about success.
    EXPECT_EQ(geo.Reposition(1, 2), 0) << "Z cannot be placed";
    const std::vector<KxObsStation>& placed = geo.GetPositionedStations();
    ASSERT_EQ(placed.size(), 3u);
    // S takes over the coordinates of its point and is compared to 1e-9; F is computed from its
    // sights and gets the wider 1e-6.
    EXPECT_NEAR(PositionOf(placed[0]).x, 0, 1e-9);
    EXPECT_NEAR(PositionOf(placed[1]).x, 100, 1e-6);
    EXPECT_NEAR(PositionOf(placed[1]).y, 100, 1e-6);
    EXPECT_NEAR(placed[1].Orientation(), 0, 1e-6);
    EXPECT_FALSE(placed[2].HasOrient());
    EXPECT_EQ(PositionOf(placed[2]).x, -1);
    EXPECT_EQ(geo.Reposition(0, 0), 0) << "asked again: the kept positions, Z still unplaced";
    EXPECT_EQ(geo.GetPositionedStations().size(), 3u);

    const struct
    {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"invalidated", [&] { geo.InvalidatePos(); }},
        {"a station added", [&] { kxgeofacadepositionstest::AddStation(geo, "T", {}); }},
        {"a point inserted", [&] { static_cast<KxGeo&>(geo).UpdatePoints(1, 1); }},
        {"the points renamed", [&] { static_cast<KxGeo&>(geo).UpdateNames(0, KxFeedback::Silent()); }},
        {"a point deleted", [&] { static_cast<KxGeo&>(geo).DeletePoints({7}, 0); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        // The previous change emptied the list, so it has to be filled again; otherwise the next
        // row would pass without testing anything. The result is not checked, because Z fails
        // every time.
        geo.Reposition(1, 0);
        ASSERT_FALSE(geo.GetPositionedStations().empty());
        c.change();
        EXPECT_TRUE(geo.GetPositionedStations().empty());
    }
}

TEST(KxGeoFacadePositions, WithoutRebuildNothingIsKeptAndAnUnplacedStationFails)
{
    using kxgeofacadepositionstest::Sight;
    KxGeoFacadeTestProject project;
    kxgeofacadepositionstest::Points(project);
    KxGeoFacade geo(project);
    kxgeofacadepositionstest::AddStation(geo, "S", {Sight("N", 100, 0)});
    // S stands on a known point, so the answer is 1 although no list is kept: the first argument
    // decides about keeping, not about the result.
    EXPECT_EQ(geo.Reposition(0, 2), 1);
    EXPECT_TRUE(geo.GetPositionedStations().empty()) << "asked with 0: not placed for plan";
    kxgeofacadepositionstest::AddStation(geo, "Z", {Sight("X", 50, 0)});
    kxgeofacadepositionstest::AddStation(geo, "F", {Sight("E", 100, 200), Sight("N", 100, 300)});
    EXPECT_EQ(geo.Reposition(0, 0), 0);
    // The same stations give the same 0 as the call before, but now the list is kept, with one
    // entry for each of the three.
    EXPECT_EQ(geo.Reposition(1, 0), 0);
    EXPECT_EQ(geo.GetPositionedStations().size(), 3u);
}

TEST(KxGeoFacadePositions, StationsThatCannotPlaceThemselvesAreChainedThroughTheirCommonPoints)
{
    // G and H each see one known point (E, N) and the unknown P1 and P2: neither places itself, together they
    // form a local system that reaches both known points.
    const KxPoint g(200, 100), h(100, 250), p1(200, 200), p2(250, 150), e(100, 0), n(0, 100);
    auto sight = [](const char* name, const KxPoint& from, const KxPoint& to) {
        // atan2 gets the east difference first, which turns its angle into a bearing from north.
        // Adding 400 and taking the remainder brings it into 0 to 400: from G to E both
        // differences are -100, which gives -150 gon and so 250.
        const double bearing = std::fmod(std::atan2(to.x - from.x, to.y - from.y) * 200 / M_PI + 400, 400);
        return kxgeofacadepositionstest::Sight(name, from.DistTo(to), bearing);
    };
    KxGeoFacadeTestProject project;
    kxgeofacadepositionstest::Points(project);
    KxGeoFacade geo(project);
    kxgeofacadepositionstest::AddStation(geo, "G", {sight("P1", g, p1), sight("P2", g, p2), sight("E", g, e)});
    kxgeofacadepositionstest::AddStation(geo, "H", {sight("P1", h, p1), sight("P2", h, p2), sight("N", h, n)});
    EXPECT_EQ(geo.Reposition(1, 0), 1);
    const std::vector<KxObsStation>& placed = geo.GetPositionedStations();
    ASSERT_EQ(placed.size(), 2u);
    for (const auto& [station, at] : {std::pair{&placed[0], g}, std::pair{&placed[1], h}}) {
        SCOPED_TRACE(station->GetName().toStdString());
        EXPECT_NEAR(PositionOf(*station).x, at.x, 1e-4);
        EXPECT_NEAR(PositionOf(*station).y, at.y, 1e-4);
    }
}

TEST(KxGeoFacadePositions, ALoadedFilePlacesItsStations)
{
    KxGeoFacadeTestProject project;
    project.Add("S1", 1000, 2000, 100);
    project.Add("S2", 1500, 2500, 110);
    KxGeoFacade geo(project);
    KxRecordingFeedback feedback;
    // This overload takes path and type directly, so no file decision is needed. Reposition is not
    // called in this test: the load itself must have placed the stations.
    ASSERT_EQ(geo.LoadObs(kxtest::DataPath(QStringLiteral("obs/normal.7")), 3, feedback), 1);
    const std::vector<KxObsStation>& placed = geo.GetPositionedStations();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_NEAR(PositionOf(placed[0]).x, 1000, 1e-9);
    EXPECT_NEAR(PositionOf(placed[1]).y, 2500, 1e-9);
}

TEST(KxGeoFacadePositions, TheComparisonAndTheReductionsStartWithPlacedStations)
{
    const KxGeoDialogFamilyRestore restoreFamily;
    KxGeoFacadeTestProject project;
    kxgeofacadepositionstest::Points(project);
    KxGeoFacade geo(project);
    kxgeofacadepositionstest::Stations(geo);
    KxGeoFacade::SetDialogFamily(kxgeofacadepositionstest::RecordPlaced);
    const struct
    {
        const char* function;
        // The length of the list when the dialog starts. The 3 includes Z, which has an entry but
        // no position; 0 means that the command did not ask for positions.
        std::size_t placed;
    } cases[] = {{"ListPolar", 0}, {"ComparePolar", 3}, {"UnitePolar", 0}, {"ReducePolar", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        // Positions are kept between commands, so without this UnitePolar would still find the
        // three that ComparePolar had placed.
        geo.InvalidatePos();
        kxgeofacadepositionstest::g_placedAtStart.clear();
        KxTaskCall call;
        call.function = QString::fromLatin1(c.function);
        geo.RunTask(call);
        // Exactly one entry shows that the dialog was started once; without it, reading the first
        // element would be out of range.
        ASSERT_EQ(kxgeofacadepositionstest::g_placedAtStart.size(), 1u);
        EXPECT_EQ(kxgeofacadepositionstest::g_placedAtStart[0], c.placed);
    }
    KxGeoFacade::SetDialogFamily(nullptr);
}
