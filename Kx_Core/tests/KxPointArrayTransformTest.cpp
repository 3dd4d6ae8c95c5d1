// Point store: identifying the congruent points of two stores without names (a copy turned by 50 gon,
// shifted and scaled, with foreign points, selections, heights and a stopped search) and transforming the
// coordinates of a store through a KxTransformation.

#include "KxRecordingApp.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "transform/KxTransformation.h"
#include "utilities/KxArrays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace
{
struct SpecPointArrayTransform
{
    const char* name;
    std::uint32_t validity;
    double x, y, z;
};

void AddPointArrayTransform(KxPointArray& store, const SpecPointArrayTransform& p)
{
    store.AddPoint(QString::fromUtf8(p.name).toStdU16String().c_str(), p.validity, p.x, p.y, p.z, nullptr, nullptr,
                   -1, nullptr, 1);
}

// Twelve points of a survey in Gauss-Krüger coordinates (m), irregular so that no two bases agree by chance.
const SpecPointArrayTransform kSurvey[] = {
    {"1001", 7, 4587012.431, 5820031.874, 41.203}, {"1002", 7, 4587153.902, 5820017.260, 42.817},
    {"1003", 7, 4587246.118, 5820109.553, 44.092}, {"1004", 7, 4587198.675, 5820241.339, 43.551},
    {"1005", 7, 4587071.227, 5820288.904, 40.968}, {"1006", 7, 4586967.512, 5820197.413, 39.774},
    {"1007", 7, 4587104.883, 5820142.776, 42.005}, {"1008", 7, 4587310.049, 5820002.118, 45.310},
    {"1009", 7, 4586921.736, 5820083.590, 38.846}, {"1010", 7, 4587233.361, 5820330.027, 44.777},
    {"1011", 7, 4587037.990, 5819968.442, 40.112}, {"1012", 7, 4587162.504, 5820197.861, 43.268},
};
constexpr int kSurveySize = 12;
// Points far from the survey that have no partner in the other store.
const SpecPointArrayTransform kForeign[] = {
    {"F1", 7, 4591500.0, 5824100.0, 12.0},
    {"F2", 7, 4582750.5, 5816333.3, 80.0},
    {"F3", 7, 4590010.7, 5813904.1, 55.0},
};

const double kRotation = 50.0; // gon, clockwise
const KxPoint kPivot(4587100.0, 5820150.0);
const KxPoint kPivotImage(3512400.0, 5806800.0);
constexpr double kHeightShift = 2.5;

/// The copy of a survey point: turned about the pivot by 50 gon clockwise, scaled and moved, built from
/// distance and bearing to the pivot; heights shifted by 2.5 m.
SpecPointArrayTransform Copied(const SpecPointArrayTransform& p, double scale)
{
    const KxPoint from(p.x, p.y);
    const double distance = kPivot.DistTo(from);
    const double bearing = kPivot.BearingTo(from, 2, 1);
    const KxPoint image = kPivotImage.CalcPolar(scale * distance, bearing + kRotation, 2);
    return {"C", p.validity, image.x, image.y, p.z + kHeightShift};
}

/// Stores the copies in reverse order, so that copy k stands at index 11 - k.
void AddCopies(KxPointArray& store, double scale)
{
    for (int k = kSurveySize - 1; k >= 0; --k)
        AddPointArrayTransform(store, Copied(kSurvey[k], scale));
}

void AddSurvey(KxPointArray& store)
{
    for (const SpecPointArrayTransform& p : kSurvey)
        AddPointArrayTransform(store, p);
}

void AddForeign(KxPointArray& store, int count)
{
    for (int k = 0; k < count; ++k)
        AddPointArrayTransform(store, kForeign[k]);
}

/// A transformation holding a height shift of 7 m, to see which parameters the search leaves alone.
void PresetHeightShift(KxTransformation& t)
{
    const double params[8] = {0, 0, 7.0, 1, 0, 0, 1, 1};
    t.SetParams(params, 8);
}

// The stores are made inside a suite application, as a computation makes them; nothing here asks the user.
class KxPointArrayTransformTest : public ::testing::Test
{
protected:
    KxRecordingApp app;
    KxPointArray mine{5, 0};
    KxPointArray theirs{5, 0};
    KxIntArray matches;
    KxTransformation transformation;
};
} // namespace

// ---- IdentifyPoints -----------------------------------------------------------------------------------

TEST_F(KxPointArrayTransformTest, TurnedScaledAndShiftedCopyIsIdentifiedWithItsTransformation)
{
    struct Case
    {
        const char* title;
        double scale;
        int foreignInMine, foreignInTheirs;
        double vt;
        int wrongHeight; // survey point whose copy lies 0.5 m off in height, -1 none
        std::int64_t congruent;
    };
    const Case cases[] = {
        {"turned and shifted", 1.0, 0, 0, -1.0, -1, 12},
        {"scaled by 1.001 as well", 1.001, 0, 0, -1.0, -1, 12},
        {"foreign points in the other store", 1.001, 0, 3, -1.0, -1, 12},
        // This store is the larger one, so the search runs from the other store with the reciprocal scale.
        {"foreign points in this store", 1.001, 3, 0, -1.0, -1, 12},
        {"heights within 2 cm", 1.001, 0, 0, 0.02, -1, 12},
        {"one height disagrees", 1.0, 2, 0, 0.02, 4, 11},
        {"heights ignored", 1.0, 0, 0, -1.0, 4, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        KxPointArray here(5, 0), there(5, 0);
        AddSurvey(here);
        AddForeign(here, c.foreignInMine);
        AddCopies(there, c.scale);
        AddForeign(there, c.foreignInTheirs);
        if (c.wrongHeight >= 0) {
            const std::int64_t copy = kSurveySize - 1 - c.wrongHeight;
            double x, y, z;
            there.GetPoint(copy, &x, &y, &z);
            there.ReplaceCoords(copy, x, y, z + 0.5);
        }
        KxTransformation t;
        PresetHeightShift(t);
        KxIntArray found;

        EXPECT_EQ(here.IdentifyPoints(&there, &found, &t, 0.01, c.vt, &c.scale, 0, KxFeedback::Default(), 0, 100),
                  c.congruent);

        ASSERT_EQ(found.GetCount(), here.GetCount());
        for (std::int64_t i = 0; i < here.GetCount(); ++i) {
            const bool partnered = i < kSurveySize && !(c.vt >= 0 && i == c.wrongHeight);
            EXPECT_EQ(found.GetAt(i), partnered ? kSurveySize - 1 - i : -1) << "point " << i;
        }
        const double turn = kRotation * std::numbers::pi / 200.0;
        EXPECT_NEAR(t.GetParam(KxTransformation::kA11), c.scale * std::cos(turn), 1e-9);
        EXPECT_NEAR(t.GetParam(KxTransformation::kA22), c.scale * std::cos(turn), 1e-9);
        EXPECT_NEAR(t.GetParam(KxTransformation::kA12), c.scale * std::sin(turn), 1e-9);
        EXPECT_NEAR(t.GetParam(KxTransformation::kA21), -c.scale * std::sin(turn), 1e-9);
        for (int k = 0; k < kSurveySize; ++k) {
            const SpecPointArrayTransform copy = Copied(kSurvey[k], c.scale);
            const KxPoint mapped = t.TransPoint(kSurvey[k].x, kSurvey[k].y);
            EXPECT_NEAR(mapped.x, copy.x, 1e-5) << "point " << k;
            EXPECT_NEAR(mapped.y, copy.y, 1e-5) << "point " << k;
        }
        EXPECT_NEAR(t.GetParam(KxTransformation::kTz), c.vt > 0 ? kHeightShift : 7.0, 1e-9);
        EXPECT_EQ(t.GetParam(KxTransformation::kA33), 1.0);
    }
}

TEST_F(KxPointArrayTransformTest, StoreIdentifiedWithItselfGivesTheIdentity)
{
    AddSurvey(mine);
    AddPointArrayTransform(mine, {"P", 1, 4587100.0, 5820100.0, 0.0}); // provisional position: no candidate
    AddPointArrayTransform(mine, {"H", 4, 0.0, 0.0, 41.0});              // height only: no candidate

    EXPECT_EQ(
        mine.IdentifyPoints(&mine, &matches, &transformation, 0.01, -1.0, nullptr, 0, KxFeedback::Default(), 0, 100),
        kSurveySize);

    ASSERT_EQ(matches.GetCount(), kSurveySize + 2);
    for (std::int64_t i = 0; i < matches.GetCount(); ++i)
        EXPECT_EQ(matches.GetAt(i), i < kSurveySize ? i : -1) << "point " << i;
    const double identity[8] = {0, 0, 0, 1, 0, 0, 1, 1};
    for (int k = 0; k < 8; ++k)
        EXPECT_NEAR(transformation.GetParam(k), identity[k], 1e-6) << "parameter " << k;
}

TEST_F(KxPointArrayTransformTest, SelectedPointsAloneTakePartWhenAsked)
{
    AddSurvey(mine);
    AddCopies(theirs, 1.0);
    const std::int64_t selected[] = {1, 3, 4, 8, 10};
    for (std::int64_t i : selected)
        mine.SetUserData(i, 1, 1);
    struct Case
    {
        int selectedOnly;
        std::int64_t congruent;
    };
    for (const Case& c : {Case{1, 5}, Case{0, kSurveySize}}) {
        EXPECT_EQ(mine.IdentifyPoints(&theirs, &matches, &transformation, 0.01, -1.0, nullptr, c.selectedOnly,
                                      KxFeedback::Default(), 0, 100),
                  c.congruent);
        for (std::int64_t i = 0; i < kSurveySize; ++i) {
            const bool takesPart = !c.selectedOnly || mine.IsSelPoint(i);
            EXPECT_EQ(matches.GetAt(i), takesPart ? kSurveySize - 1 - i : -1)
                << "point " << i << " selectedOnly " << c.selectedOnly;
        }
    }
}

TEST_F(KxPointArrayTransformTest, FewerThanThreeCongruentPointsLeaveMatchesAndTransformationAlone)
{
    // Only the base 1-2 of 100 m has a counterpart; the other points fit neither orientation.
    for (const SpecPointArrayTransform& p : {SpecPointArrayTransform{"1", 3, 0, 0, 0}, SpecPointArrayTransform{"2", 3, 100, 0, 0}, SpecPointArrayTransform{"3", 3, 0, 37, 0},
                          SpecPointArrayTransform{"4", 3, 63, 81, 0}})
        AddPointArrayTransform(mine, p);
    for (const SpecPointArrayTransform& p : {SpecPointArrayTransform{"A", 3, 0, 0, 0}, SpecPointArrayTransform{"B", 3, 100, 0, 0}, SpecPointArrayTransform{"C", 3, 500, 500, 0},
                          SpecPointArrayTransform{"D", 3, -300, 800, 0}})
        AddPointArrayTransform(theirs, p);
    PresetHeightShift(transformation);
    matches.Add(42);

    EXPECT_EQ(
        mine.IdentifyPoints(&theirs, &matches, &transformation, 0.01, -1.0, nullptr, 0, KxFeedback::Default(), 0, 100),
        2);

    ASSERT_EQ(matches.GetCount(), 1);
    EXPECT_EQ(matches.GetAt(0), 42);
    EXPECT_EQ(transformation.GetParam(KxTransformation::kTz), 7.0);
    EXPECT_EQ(transformation.GetParam(KxTransformation::kA12), 0.0);
}

TEST_F(KxPointArrayTransformTest, ClosePointsDoNotBothCountOnOnePartner)
{
    // Two points of this store 2 mm apart, both within the tolerance of the one copy point.
    AddSurvey(mine);
    AddPointArrayTransform(mine, {"1001a", 7, kSurvey[0].x + 0.002, kSurvey[0].y, kSurvey[0].z});
    AddCopies(theirs, 1.0);
    AddPointArrayTransform(theirs, kForeign[0]);
    AddPointArrayTransform(theirs, kForeign[1]);

    EXPECT_EQ(
        mine.IdentifyPoints(&theirs, &matches, &transformation, 0.01, -1.0, nullptr, 0, KxFeedback::Default(), 0, 100),
        kSurveySize);
    ASSERT_EQ(matches.GetCount(), kSurveySize + 1);
    EXPECT_EQ(matches.GetAt(0), kSurveySize - 1);
    EXPECT_EQ(matches.GetAt(kSurveySize), -1);
}

TEST_F(KxPointArrayTransformTest, ProgressRunsOverTheRangeAndAStopEndsTheSearch)
{
    // The first point of this store has no partner, so bases from it find nothing congruent.
    AddPointArrayTransform(mine, kForeign[0]);
    for (int k = 0; k < kSurveySize - 1; ++k)
        AddPointArrayTransform(mine, kSurvey[k]);
    for (int k = 0; k < kSurveySize - 1; ++k)
        AddPointArrayTransform(theirs, Copied(kSurvey[k], 1.0));
    AddPointArrayTransform(theirs, kForeign[1]);
    struct Case
    {
        int stopAt;
        std::int64_t congruent;
    };
    for (const Case& c : {Case{0, kSurveySize - 1}, Case{1, 0}}) {
        KxRecordingFeedback feedback;
        feedback.StopAtProgress(c.stopAt);
        EXPECT_EQ(mine.IdentifyPoints(&theirs, &matches, &transformation, 0.01, -1.0, nullptr, 0, feedback, 20, 50),
                  c.congruent)
            << "stop at " << c.stopAt;
        const QList<double>& percents = feedback.Percents();
        ASSERT_FALSE(percents.empty());
        EXPECT_NEAR(percents.front(), 20.0 + 50.0 / kSurveySize, 1e-9);
        for (qsizetype k = 1; k < percents.size(); ++k)
            EXPECT_GT(percents[k], percents[k - 1]);
        EXPECT_LE(percents.back(), 70.0 + 1e-9);
        EXPECT_EQ(percents.size(), c.stopAt ? 1 : kSurveySize);
    }
}

// Large stores: a site of 4000 scattered points against its copy turned by 50 gon and moved, without every
// tenth point and with 300 points of its own. The search over short bases pairs every shared point.
TEST_F(KxPointArrayTransformTest, LargeStoresPairEverySharedPointThroughShortBases)
{
    std::mt19937 random(104);
    std::uniform_real_distribution<double> east(4586000.0, 4588000.0), north(5819000.0, 5821000.0);
    constexpr int kSite = 4000;
    std::vector<std::int64_t> copyOf(kSite, -1);
    for (int k = 0; k < kSite; ++k) {
        const SpecPointArrayTransform p{"S", 3, east(random), north(random), 0.0};
        AddPointArrayTransform(mine, p);
        if (k % 10 == 3) continue;
        copyOf[k] = theirs.GetCount();
        AddPointArrayTransform(theirs, Copied(p, 1.0));
    }
    for (int k = 0; k < 300; ++k) {
        const SpecPointArrayTransform own{"F", 3, east(random), north(random), 0.0};
        AddPointArrayTransform(theirs, Copied(own, 1.0));
    }

    EXPECT_EQ(mine.IdentifyPoints(&theirs, &matches, &transformation, 0.01, -1.0, nullptr, 0, KxFeedback::Default(),
                                  0, 100),
              kSite - kSite / 10);
    ASSERT_EQ(matches.GetCount(), kSite);
    for (int k = 0; k < kSite; ++k)
        ASSERT_EQ(matches.GetAt(k), copyOf[k]) << "point " << k;
    const double turn = kRotation * std::numbers::pi / 200.0;
    EXPECT_NEAR(transformation.GetParam(KxTransformation::kA11), std::cos(turn), 1e-5);
    EXPECT_NEAR(transformation.GetParam(KxTransformation::kA12), std::sin(turn), 1e-5);
}

// ---- TransCoords, TransSpatial, GetTransPoint ------------------------------------------------------------

namespace
{
// A Helmert transformation turning by the rotation with cos 0.6 and sin 0.8, moving by (100, 200) m and
// raising heights by 5 m; the expected values below are worked by hand.
void SetHelmert(KxTransformation& t)
{
    const double params[8] = {100, 200, 5, 0.6, 0.8, -0.8, 0.6, 1};
    t.SetParams(params, 8);
}

/// Expected coordinates (m); z is compared only where the point has a height.
struct Expected
{
    double x, y, z;
};

void ExpectPointPointArrayTransform(KxPointArray& store, std::int64_t index, const Expected& e)
{
    double x, y, z;
    const std::uint32_t validity = store.GetPoint(index, &x, &y, &z);
    EXPECT_NEAR(x, e.x, 1e-9) << "point " << index;
    EXPECT_NEAR(y, e.y, 1e-9) << "point " << index;
    if (validity & KxPointArray::kHeight) {
        EXPECT_NEAR(z, e.z, 1e-9) << "point " << index;
    }
}
} // namespace

TEST_F(KxPointArrayTransformTest, PlaneTransformationMovesPositionsAndHeightsWhereThePointHasOne)
{
    struct Case
    {
        const char* title;
        std::vector<std::int64_t> indices;
        Expected results[3];
    };
    // x' = 100 + 0.6 x + 0.8 y, y' = 200 - 0.8 x + 0.6 y, z' = 5 + z.
    const Case cases[] = {
        {"all", {}, {{122, 204, 8}, {150, 200, 0}, {98, 186, 0}}},
        {"the given ones", {1, 2, 99, -1}, {{10, 20, 3}, {150, 200, 0}, {98, 186, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        KxPointArray store(5, 0);
        AddPointArrayTransform(store, {"1", 7, 10, 20, 3});
        AddPointArrayTransform(store, {"2", 1, 30, 40, 0}); // provisional position: moved all the same
        AddPointArrayTransform(store, {"3", 3, 10, -10, 0});
        KxTransformation t;
        SetHelmert(t);

        store.TransCoords(t, c.indices.data(), static_cast<std::int64_t>(c.indices.size()));

        for (int k = 0; k < 3; ++k)
            ExpectPointPointArrayTransform(store, k, c.results[k]);
    }
}

TEST_F(KxPointArrayTransformTest, TransformedPointsAreFoundAtTheirNewPlace)
{
    // (10, 20, 3) goes to (122, 204, 8) and (30, -40, 9) to (86, 152, 14): the order in x turns round.
    AddPointArrayTransform(mine, {"1", 7, 10, 20, 3});
    AddPointArrayTransform(mine, {"2", 7, 30, -40, 9});
    mine.DtmSubset().SetFlag(0, 1);
    mine.DtmSubset().SetFlag(1, 1);
    // Build the orders and statistics that the transformation makes stale.
    ASSERT_EQ(mine.GetNearestPoint(10, 20, 0.01, true), 0);
    KxRect box;
    mine.GetMinMaxBox(&box, 0);
    double low, high;
    mine.GetMinMaxHeight(&low, &high);
    ASSERT_EQ(mine.DtmSubset().GetRealIndex(0), 0);
    SetHelmert(transformation);

    mine.TransCoords(transformation, nullptr, 0);

    EXPECT_EQ(mine.GetNearestPoint(122, 204, 0.01, true), 0);
    EXPECT_EQ(mine.GetNearestPoint(86, 152, 0.01, true), 1);
    EXPECT_EQ(mine.GetNearestPoint(10, 20, 0.01, true), -1);
    mine.GetMinMaxBox(&box, 0);
    EXPECT_TRUE(box.PtInRect(KxPoint(122, 204)));
    EXPECT_TRUE(box.PtInRect(KxPoint(86, 152)));
    mine.GetMinMaxHeight(&low, &high);
    EXPECT_DOUBLE_EQ(low, 8.0);
    EXPECT_DOUBLE_EQ(high, 14.0);
    EXPECT_EQ(mine.DtmSubset().GetRealIndex(0), 1) << "the terrain-model order follows the new x";
    EXPECT_EQ(mine.DtmSubset().GetNearestPoint(86, 152, 0.01), 0);
}

TEST_F(KxPointArrayTransformTest, SpatialTransformationMovesOnlyPointsWithPositionAndHeight)
{
    // x' = 1 + x + 0.5 z, y' = 2 + y - 0.5 z, z' = 3 + 0.1 x + 0.2 y + z.
    const double params[12] = {1, 2, 3, 1, 0, 0, 1, 1, 0.5, -0.5, 0.1, 0.2};
    transformation.SetParams(params, 12);
    AddPointArrayTransform(mine, {"1", 7, 10, 20, 4});
    AddPointArrayTransform(mine, {"2", 3, 10, 20, 4});
    AddPointArrayTransform(mine, {"3", 5, 10, 20, 4});

    mine.TransSpatial(transformation, nullptr, 0);

    ExpectPointPointArrayTransform(mine, 0, {13, 20, 12});
    ExpectPointPointArrayTransform(mine, 1, {10, 20, 4});
    ExpectPointPointArrayTransform(mine, 2, {10, 20, 4});
    EXPECT_EQ(mine.GetNearestPoint(13, 20, 0.01, true), 0);
}

TEST_F(KxPointArrayTransformTest, TransformedPlanPositionOfOnePoint)
{
    AddPointArrayTransform(mine, {"1", 7, 10, 20, 3});
    SetHelmert(transformation);
    const KxPoint moved = mine.GetTransPoint(&transformation, 0);
    EXPECT_NEAR(moved.x, 122.0, 1e-9);
    EXPECT_NEAR(moved.y, 204.0, 1e-9);
    EXPECT_EQ(mine.GetTransPoint(nullptr, 0), KxPoint(10, 20));
    EXPECT_FALSE(mine.GetTransPoint(&transformation, 1).Valid());
    EXPECT_FALSE(mine.GetTransPoint(&transformation, -1).Valid());
    double x, y, z;
    mine.GetPoint(0, &x, &y, &z);
    EXPECT_EQ(x, 10.0) << "the store keeps its coordinates";
}
