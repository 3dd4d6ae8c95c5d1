// KxTraverseSearch: the traverse A, S1, S2, B from known A and B through the selected stations S1 and S2, legs that
// do not link, and the height traverse through the component of the selected points.

#include "obs/KxObsData.h"
#include "obsanalysis/KxObsNameTable.h"
#include "obsanalysis/KxTraverseSearch.h"
#include "points/KxPointArray.h"
#include "utilities/KxArrays.h"

#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace
{
struct TraverseLeg
{
    const char* station;
    const char* target;
    std::uint32_t flags;
};

constexpr std::uint32_t kLegDD = kxObsDistance | kxObsDirection;
constexpr std::uint32_t kLegLevel = kxObsDistance | kxObsHeight;

/// A store of the legs (consecutive legs of one station name make one station), the names of all stations and targets and a working store
/// in which A and B are known (position and height unless told otherwise).
struct TraverseFixture
{
    explicit TraverseFixture(const QList<TraverseLeg>& legs, std::uint32_t knownValidityB = 7)
    {
        KxRecordingFeedback feedback;
        QList<KxObsStationRecord> stations;
        for (const TraverseLeg& leg : legs) {
            if (stations.isEmpty() || stations.last().name != QLatin1String(leg.station))
                stations.append({QString::fromLatin1(leg.station), QString(), {}});
            KxObsTarget t;
            t.name = QString::fromLatin1(leg.target);
            t.flags = leg.flags;
            t.e = 100;
            t.hz = 10;
            t.dH = 1;
            t.sigmaE = leg.flags == kLegLevel ? -2 : 0.003;
            stations.last().targets.append(t);
        }
        for (const KxObsStationRecord& station : stations)
            EXPECT_EQ(store.AddStation(station, true, feedback), 1) << station.name.toStdString();
        names = KxObsNameTable::OfStore(store);
        int mode = 0;
        EXPECT_GE(points.AddPoint(u"A", 7, 0, 0, 10, nullptr, nullptr, -1, &mode, 1), 0);
        if (knownValidityB != 0) {
            EXPECT_GE(points.AddPoint(u"B", knownValidityB, 300, 0, 12, nullptr, nullptr, -1, &mode, 1), 0);
        }
    }
    /// The traverse through the selected names as a text "A,S1,S2,B", or "" when none.
    QString Seek(const QStringList& selected, unsigned required)
    {
        KxIntArray selection;
        for (const QString& name : selected)
            selection.Add(names.Find(name));
        KxUIntArray result;
        const std::int64_t count =
            KxTraverseSearch::SeekTraverse(store, points, names, selection, required, result);
        EXPECT_EQ(count, result.GetSize());
        QStringList found;
        for (std::int64_t i = 0; i < result.GetSize(); ++i)
            found.append(names.GetName(static_cast<std::int64_t>(result.GetAt(i)) - 1));
        return found.join(QLatin1Char(','));
    }

    KxObsData store;
    KxObsNameTable names;
    KxPointArray points{100, 0};
};
} // namespace

TEST(KxTraverseSearch, TraverseThroughSelectedStations)
{
    struct Case
    {
        QList<TraverseLeg> legs;
        const char* expected;
        const char* why;
    };
    const Case cases[] = {
        {{{"S1", "A", kLegDD}, {"S1", "S2", kLegDD}, {"S2", "S1", kLegDD}, {"S2", "B", kLegDD}},
         "A,S1,S2,B",
         "distances and directions both ways between the stations"},
        {{{"S1", "A", kLegDD}, {"S1", "S2", kLegDD}, {"S2", "S1", kxObsDistance}, {"S2", "B", kLegDD}},
         "",
         "the direction between S1 and S2 is observed from S1 only"},
        {{{"S1", "A", kLegDD}, {"S1", "S2", kLegDD}, {"S2", "S1", kLegDD}, {"S2", "B", kxObsDirection},
          {"B", "S2", kxObsDistance}},
         "A,S1,S2,B",
         "the last leg's distance measured back from B"},
        {{{"S1", "A", kLegDD}, {"S1", "S2", kLegDD}, {"S2", "S1", kLegDD}, {"S2", "B", kxObsDirection}},
         "",
         "the last leg has a direction only"},
        {{{"S1", "A", kLegDD}, {"S1", "S2", kxObsDirection}, {"S2", "S1", kLegDD}, {"S2", "B", kLegDD}},
         "A,S1,S2,B",
         "directions both ways and the distance in the back target"},
        {{{"S1", "A", kLegDD}, {"S1", "S2", kxObsDirection}, {"S2", "S1", kxObsDirection}, {"S2", "B", kLegDD},
          {"S2", "S1", kxObsDistance}},
         "",
         "direction and distance back in two separate targets do not make one leg"},
    };
    for (const Case& c : cases) {
        TraverseFixture f(c.legs);
        EXPECT_EQ(f.Seek({"S1", "S2"}, 3).toStdString(), c.expected) << c.why;
    }
}

// A station not selected is no traverse point; a traverse does not come back to its first point.
TEST(KxTraverseSearch, OnlySelectedStationsAndNeverBackToTheStart)
{
    TraverseFixture f({{"S1", "A", kLegDD}, {"S1", "S2", kLegDD}, {"S2", "S1", kLegDD}, {"S2", "B", kLegDD}});
    EXPECT_EQ(f.Seek({"S1"}, 3).toStdString(), "");
    TraverseFixture back({{"S1", "A", kLegDD}, {"S1", "S2", kLegDD}, {"S2", "A", kLegDD}, {"S2", "S1", kLegDD}});
    EXPECT_EQ(back.Seek({"S1", "S2"}, 3).toStdString(), "") << "S2 leads only back to A";
}

TEST(KxTraverseSearch, TooFewNamesGiveNothing)
{
    TraverseFixture f({{"S1", "A", kLegDD}});
    ASSERT_EQ(f.names.GetCount(), 2);
    KxIntArray selection;
    selection.Add(1);
    KxUIntArray result;
    result.Add(5);
    EXPECT_EQ(KxTraverseSearch::SeekTraverse(f.store, f.points, f.names, selection, 3, result), 0);
    EXPECT_EQ(result.GetSize(), 0);
}

// Levelled A - S1 - S2 - B with A and B known in height: the walk runs from A through the selected points to B.
// Without B's height the component has one known point only, and no complete traverse comes out.
TEST(KxTraverseSearch, HeightTraverseNeedsTwoKnownPoints)
{
    const QList<TraverseLeg> legs{{"A", "S1", kLegLevel}, {"S1", "S2", kLegLevel}, {"S2", "B", kLegLevel}};
    TraverseFixture f(legs);
    EXPECT_EQ(f.Seek({"S1", "S2"}, 4).toStdString(), "A,S1,S2,B");
    TraverseFixture planOnlyB(legs, 3);
    EXPECT_EQ(planOnlyB.Seek({"S1", "S2"}, 4).toStdString(), "");
    TraverseFixture noInner({{"A", "S1", kLegLevel}, {"S1", "B", kLegLevel}});
    EXPECT_EQ(noInner.Seek({"S1", "X"}, 4).toStdString(), "") << "no connection between two selected points";
}

// From S1 the first link leads to S3, a dead end; the search goes back and takes S2, which reaches B.
TEST(KxTraverseSearch, DeadEndIsLeftForTheNextLink)
{
    TraverseFixture f({{"S1", "A", kLegDD}, {"S1", "S3", kLegDD}, {"S1", "S2", kLegDD},
                       {"S3", "S1", kLegDD}, {"S3", "Y", kLegDD},
                       {"S2", "S1", kLegDD}, {"S2", "B", kLegDD}});
    EXPECT_EQ(f.Seek({"S1", "S2", "S3"}, 3).toStdString(), "A,S1,S2,B");
}
