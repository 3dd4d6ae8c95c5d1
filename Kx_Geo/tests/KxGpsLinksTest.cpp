// Links through GNSS baselines: points counted once however many baselines reach them, the chain from given
// points to a known one, and the selection of the points baselines touch.

#include "gps/KxGpsLinks.h"
#include "KxObsTestPoints.h"
#include "gps/KxGpsData.h"

#include <gtest/gtest.h>

namespace kxgpslinkstest
{
// Builds small baseline networks in memory and puts three kinds of question to KxGpsLinks: whether
// enough points are linked, which chain leads from given points to a known one, and which points
// get selected. AddStation and To create the stations and their targets, and KxObsTestPoints
// supplies the coordinates and records the selection. A KxGpsLinks object works on the KxGpsData
// it is given, so the stations are added before it is asked. The constant marks a coordinate that
// a point does not have.
constexpr double kUnset = 1e100;

// The vector flag makes the target count as a baseline; the length of 100 in X is arbitrary, as
// the tests look at connections only.
KxGpsTarget To(const QString& rover)
{
    KxGpsTarget t;
    t.name = rover;
    t.flags = kxGpsVector;
    t.d[0] = 100;
    return t;
}

// Index -1 adds a new station, so stations are numbered in the order of the calls. Repeated rover
// names are kept as separate targets, which the counting test needs.
void AddStation(KxGpsData& data, const KxObsPoints* points, const QString& name, bool known, const QStringList& rovers)
{
    KxGpsStationRecord record;
    record.name = name;
    // On a station the vector flag together with x, y, z states a known WGS position.
    if (known) record.flags = kxGpsVector, record.x = 3933923, record.y = 623072, record.z = 4965057;
    KxGpsStation station(points, record);
    for (const QString& r : rovers)
        station.InsertTarget(station.GetTargetCount(), To(r));
    data.ReplaceStation(-1, station, -1, false);
}
} // namespace kxgpslinkstest
using namespace kxgpslinkstest;

TEST(KxGpsLinks, CheckLinkCountsEachPointOnce)
{
    KxObsTestPoints points({{QStringLiteral("S"), -1, 10, 20, 1},
                            {QStringLiteral("R1"), -1, 30, 40, 2},
                            {QStringLiteral("R2"), -1, 50, 60, kUnset},
                            {QStringLiteral("R3"), -1, 70, 80, 3}});
    KxGpsData data(&points);
    AddStation(data, &points, QStringLiteral("S"), true,
               {QStringLiteral("R1"), QStringLiteral("R1"), QStringLiteral("R2")});
    AddStation(data, &points, QStringLiteral("T"), false, {QStringLiteral("R3")}); // no WGS position: not counted
    const KxGpsLinks links(data);
    // S reaches R1 twice and R2 once, which makes three points: S, R1 and R2. With mask 3 the
    // height is not asked for, so 3 is met and 4 is not. Mask 7 also asks for the height, which R2
    // lacks, so S and R1 remain: 2 is met and 3 is not.
    const struct
    {
        std::int64_t count;
        std::uint32_t mask;
        bool linked;
    } cases[] = {{3, 3, true}, {4, 3, false}, {2, 7, true}, {3, 7, false}, {5, 0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(links.CheckLink(c.count, c.mask), c.linked) << c.count << " " << c.mask;
}

TEST(KxGpsLinks, SeekTraverse)
{
    KxObsTestPoints points({});
    const QStringList names = {QStringLiteral("K1"), QStringLiteral("G1"), QStringLiteral("G2"), QStringLiteral("K2")};
    {
        KxGpsData data(&points);
        AddStation(data, &points, names[0], false, {names[1]});
        AddStation(data, &points, names[1], false, {names[2]});
        AddStation(data, &points, names[2], false, {names[3]});
        QList<std::uint32_t> out;
        // The numbers are indices into names: from the given G1 and G2 the chain runs 1, 2, 3,
        // that is G1, G2, K2, and the return value is its length.
        EXPECT_EQ(KxGpsLinks(data).SeekTraverse(names, {3, 3, 3, 3}, {1, 2}, 3, out), 3);
        EXPECT_EQ(out, QList<std::uint32_t>({1, 2, 3}));
        // Two names or fewer: nothing.
        EXPECT_EQ(KxGpsLinks(data).SeekTraverse(names.mid(0, 2), {3, 3}, {1}, 3, out), 0);
        // The list still held 1, 2, 3 from the call above, so this shows that it is cleared even
        // when nothing is found.
        EXPECT_TRUE(out.isEmpty());
    }
    {
        // Every baseline between given points: no chain starts.
        KxGpsData data(&points);
        AddStation(data, &points, names[1], false, {names[2]});
        AddStation(data, &points, names[2], false, {names[0]});
        // Starts with a stray entry so that the check for an empty list proves the clearing.
        QList<std::uint32_t> out{7};
        EXPECT_EQ(KxGpsLinks(data).SeekTraverse(names, {3, 3, 3, 3}, {0, 1, 2}, 3, out), 0);
        EXPECT_TRUE(out.isEmpty());
    }
}

TEST(KxGpsLinks, SelectionOfTouchedPoints)
{
    KxObsTestPoints points({{QStringLiteral("S"), -1, 10, 20, 1},
                            {QStringLiteral("R1"), -1, 30, 40, 2},
                            {QStringLiteral("X"), -1, 50, 60, 3}});
    KxGpsData data(&points);
    // NOTINDOC is a target without a point in the project; it must be passed over without spoiling
    // the selection of the others.
    AddStation(data, &points, QStringLiteral("S"), false, {QStringLiteral("R1"), QStringLiteral("NOTINDOC")});
    const KxGpsLinks links(data);
    EXPECT_TRUE(links.SelectByObs(1));
    EXPECT_EQ(points.SelectedNames(), QStringList({QStringLiteral("S"), QStringLiteral("R1")}));
    // The same selection again changes nothing, and the return value reports a change, not whether
    // points were found.
    EXPECT_FALSE(links.SelectByObs(1));
    // A second argument of 0 takes the points of station 0 out of the selection again.
    EXPECT_TRUE(links.SelectByStation(0, 0));
    EXPECT_TRUE(points.SelectedNames().isEmpty());
    // There is one station, so index 1 lies just past the end and -1 before the start; both must
    // be refused.
    EXPECT_FALSE(links.SelectByStation(1, 1));
    EXPECT_FALSE(links.SelectByStation(-1, 1));
}
