// GNSS baselines as network observations: the standard error rule against numpy (data/gps/g1_stderror_cases.py),
// the kind-9 records and their set-up rows in an ETRS89/UTM 32 project, and the mean baseline between two points.

#include "KxObsTestPoints.h"
#include "KxTestEnv.h"
#include "api/KxDatum.h"
#include "gps/KxGpsData.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTextStream>
#include <cmath>
#include <gtest/gtest.h>

namespace kxgpsnetobstest
{
// The 32500000.000 is the easting at the central meridian 9° with the zone number 32 in front.
// Project coordinates have to carry that prefix, or the datum would take them for places far
// outside the zone.
const QString kUtm32 = QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|"
                                      "9.000000000|6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|");
// Added to the eastings of kPoints, which are written without the zone number: A's 500000 becomes
// 32500000 in the project.
constexpr double kZone = 32e6;

/// ETRS89/UTM 32 points and their geocentric coordinates from data/gps/g2_wgsnet_points.txt
/// (cs2cs -f %.5f EPSG:25832 EPSG:4936).
struct Point
{
    const char* name;
    // Metres throughout: e, n, h are the grid coordinates with the ellipsoidal height, x, y, z the
    // same place in geocentric coordinates. Both sets must be changed together, since the tests
    // build vectors from one and compare them with the other.
    double e, n, h, x, y, z;
};
// The tests address these by position (0 = A, 1 = B, 2 = C), and the index list in Project runs
// parallel to them, so the order is fixed.
const Point kPoints[] = {
    {"A", 500000.000, 5700000.000, 100.000, 3933923.17110, 623072.21973, 4965057.76637},
    {"B", 502345.678, 5701234.567, 120.500, 3932614.31223, 625240.82906, 4965843.04979},
    {"C", 504100.250, 5698800.125, 95.250, 3934204.90765, 627269.92508, 4964304.88386},
};

// The three components share one sigma, so the total standard error is sigma times the square root
// of 3. A test that wants a total of 0.01 passes 0.01 / sqrt(3).
KxGpsTarget Baseline(const char* name, const double d[3], double sigma)
{
    KxGpsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = kxGpsVector | kxGpsSigmas;
    std::copy_n(d, 3, t.d);
    t.s[0] = t.s[1] = t.s[2] = sigma;
    return t;
}

/// A project of the points A, B, C (network indices 2, 0, 1) with the UTM 32 datum.
struct Project
{
    // The points keep the address of this member. It is declared first so that it outlives them,
    // and a Project must stay where it was constructed.
    KxDatum datum;
    KxObsTestPoints points{{}};
    Project()
    {
        datum.SetDefinition(kUtm32, QString());
        // Zero-based network indices that differ from the list order on purpose of the checks: the
        // records show index + 1, so A appears as 3, B as 1 and C as 2, and a mix-up with the list
        // position would be noticed.
        const std::int64_t net[] = {2, 0, 1};
        for (int i = 0; i < 3; ++i)
            points.m_points.append(
                {QString::fromLatin1(kPoints[i].name), net[i], kZone + kPoints[i].e, kPoints[i].n, kPoints[i].h});
        points.datum = &datum;
    }
    /// The geocentric vector from point i to point j (m) plus an offset.
    static void Vector(int i, int j, double out[3], double offset = 0)
    {
        // The offset goes into x alone, so the length of the deviation equals the offset itself:
        // 0.25 here is a total difference of 0.25 m later.
        out[0] = kPoints[j].x - kPoints[i].x + offset;
        out[1] = kPoints[j].y - kPoints[i].y;
        out[2] = kPoints[j].z - kPoints[i].z;
    }
};

TEST(KxGpsNetObs, StdErrorEqualsTheNumpyRotationOfTheCentringPlusTheRule)
{
    QFile file(kxtest::DataPath(QStringLiteral("gps/g1_stderror_cases.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    const double start[3] = {4077985.57220, 622016.02160, 4866258.62940};
    int cases = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(u'#') || line.trimmed().isEmpty()) continue;
        const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
        // A case line holds the mode (0), six rule values (1 to 6), vector and sigmas (7 to 12)
        // and the three expected errors (14 to 16). Field 13 is not read here.
        ASSERT_EQ(f.size(), 17) << line.toStdString();
        const int mode = f[0].toInt();
        double rule[6], block[9];
        for (int i = 0; i < 6; ++i)
            rule[i] = f[1 + i].toDouble();
        // The block is position, vector and sigmas, three values each. It is filled anew for each
        // case because the call below overwrites part of it.
        std::copy_n(start, 3, block);
        for (int i = 0; i < 6; ++i)
            block[3 + i] = f[7 + i].toDouble();
        // The results replace the sigmas in block[6] to block[8], and the return value is their
        // root sum of squares, which is compared further down.
        const double total = KxGpsData::GetBaselineStdError(block, rule, mode);
        double sum = 0;
        for (int c = 0; c < 3; ++c) {
            const double expected = f[14 + c].toDouble();
            // The absolute part keeps the tolerance above zero for an expected value of 0; for
            // 0.01 the two parts add up to 2e-12.
            EXPECT_NEAR(block[6 + c], expected, 1e-12 + 1e-10 * expected) << line.toStdString() << " component " << c;
            sum += block[6 + c] * block[6 + c];
        }
        EXPECT_NEAR(total, std::sqrt(sum), 1e-15);
        ++cases;
    }
    // Without this count an emptied or shortened fixture would pass, as the loop would simply
    // compare less.
    EXPECT_EQ(cases, 6);
}

TEST(KxGpsNetObs, RecordsKeepEachBaselineTogetherInOrderAndWarn)
{
    Project p;
    KxGpsData data(&p.points);
    double ab[3], ac[3], cb[3];
    Project::Vector(0, 1, ab);
    Project::Vector(0, 2, ac, 0.25); // 25 sigma off: "??", not in the error file
    Project::Vector(2, 1, cb, 1.01); // 101 sigma off: also error 21320
    KxGpsStation a(&p.points, {QStringLiteral("A"), {}, 0, 0, 0, 0});
    // With 0.01 / sqrt(3) per component the total is 0.01, so an offset of 0.25 m is 25 times the
    // total. C goes in ahead of B, yet the records must come out with B first.
    a.InsertTarget(0, Baseline("C", ac, 0.01 / std::sqrt(3.0)));
    a.InsertTarget(1, Baseline("B", ab, 0.01 / std::sqrt(3.0)));
    a.InsertTarget(2, Baseline("X", ab, 0.01)); // not a network point
    KxGpsStation c(&p.points, {QStringLiteral("C"), {}, 0, 0, 0, 0});
    c.InsertTarget(0, Baseline("B", cb, 0.01 / std::sqrt(3.0)));
    ASSERT_TRUE(data.AddStation(c));
    ASSERT_TRUE(data.AddStation(a));

    // One record is already in the table, to show that loading appends: the return value counts
    // the 9 new ones (3 baselines with 3 components), while the table grows to 10.
    std::vector<KxNetObs> table{KxNetObs{kxNetDistance, 0, 1, 2, 100, 0.01}};
    QList<KxGpsSetupRow> rows;
    KxRecordingFeedback feedback;
    const double rule[6] = {1, 0, 0, 0, 0, 0}; // mode 0: the processing sigmas unchanged
    ASSERT_EQ(data.LoadNetObs(table, rule, 0, &rows, feedback), 9);
    ASSERT_EQ(table.size(), 10u);
    EXPECT_EQ(table[0].type, kxNetDistance);
    // Sorted by the points' network numbers: C(2) -> B(1), A(3) -> B(1), A(3) -> C(2).
    const std::pair<std::int64_t, std::int64_t> order[] = {{2, 1}, {3, 1}, {3, 2}};
    // Same sequence as the from/to pairs above, not the sequence of insertion.
    const double* values[] = {cb, ab, ac};
    for (int k = 0; k < 3; ++k) {
        for (int c = 0; c < 3; ++c) {
            // Skips the distance record, then takes three consecutive records per baseline: k = 1,
            // c = 2 is table[6], the z component of A to B.
            const KxNetObs& r = table[1 + 3 * k + c];
            EXPECT_EQ(r.type, kxNetBaseline);
            EXPECT_EQ(r.from, order[k].first);
            EXPECT_EQ(r.to, order[k].second);
            // The measured vector is stored with its offset; the deviation from the coordinates
            // shows up in the set-up rows and does not alter the observation.
            EXPECT_DOUBLE_EQ(r.value, values[k][c]) << k << " " << c;
            EXPECT_NEAR(r.sigma, 0.01 / std::sqrt(3.0), 1e-15);
        }
    }
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].warn, QStringLiteral("??"));
    EXPECT_NEAR(rows[0].diffTotal, 1.01, 1e-3);
    EXPECT_EQ(rows[1].warn, QString());
    EXPECT_LT(rows[1].diffTotal, 1e-3);
    EXPECT_EQ(rows[2].warn, QStringLiteral("??"));
    EXPECT_NEAR(rows[2].diffTotal, 0.25, 1e-3);
    // lDiff and hDiff are perpendicular parts of the deviation, so their hypotenuse gives the
    // total again.
    EXPECT_NEAR(std::hypot(rows[2].lDiff, rows[2].hDiff), 0.25, 1e-3);
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(feedback.Notes()[0].contains(QStringLiteral("von Punkt C nach B weicht um 1.010 m")));
}

TEST(KxGpsNetObs, NothingBetweenNetworkPointsGivesNoRecord)
{
    Project p;
    // A net index of -1 takes a point out of the network although its coordinates remain in the
    // project.
    for (auto& point : p.points.m_points)
        point.net = -1;
    KxGpsData data(&p.points);
    double ab[3];
    Project::Vector(0, 1, ab);
    KxGpsStation a(&p.points, {QStringLiteral("A"), {}, 0, 0, 0, 0});
    a.InsertTarget(0, Baseline("B", ab, 0.01));
    ASSERT_TRUE(data.AddStation(a));
    std::vector<KxNetObs> table;
    KxRecordingFeedback feedback;
    const double rule[6] = {1, 0, 0, 0, 0, 0};
    // The row list is optional: a null pointer is passed where no set-up rows are wanted.
    EXPECT_EQ(data.LoadNetObs(table, rule, 0, nullptr, feedback), 0);
    EXPECT_TRUE(table.empty());
}

TEST(KxGpsNetObs, GetBaselineNegatesAveragesAndLeavesOutTheOutlier)
{
    // No points and no datum are needed here, because the geocentric components are asked for
    // (fourth argument true).
    KxGpsData data;
    const double off5[3] = {100.05, 200, 300};
    const double off30[3] = {100.3, 200, 300};
    const double back[3] = {-100, -200, -300};
    KxGpsStation b(nullptr, {QStringLiteral("B"), {}, 0, 0, 0, 0});
    b.InsertTarget(0, Baseline("A", back, 0.01));
    ASSERT_TRUE(data.AddStation(b));
    double out[3];
    // Only B to A is stored, as (-100, -200, -300); asking for A to B must turn the signs.
    ASSERT_TRUE(data.GetBaseline(QStringLiteral("A"), QStringLiteral("B"), out, true, 0));
    EXPECT_DOUBLE_EQ(out[0], 100);
    EXPECT_DOUBLE_EQ(out[2], 300);

    KxGpsStation a(nullptr, {QStringLiteral("A"), {}, 0, 0, 0, 0});
    a.InsertTarget(0, Baseline("B", off5, 0.01));
    a.InsertTarget(1, Baseline("B", off30, 0.01));
    ASSERT_TRUE(data.AddStation(a));
    ASSERT_TRUE(data.GetBaseline(QStringLiteral("A"), QStringLiteral("B"), out, true, 0));
    // The mean of 100 and 100.05. Had 100.3 taken part, the result would be about 100.117.
    EXPECT_NEAR(out[0], 100.025, 1e-12);
    EXPECT_NEAR(out[1], 200, 1e-12);
    EXPECT_FALSE(data.GetBaseline(QStringLiteral("A"), QStringLiteral("C"), out, true, 0));
}

TEST(KxGpsNetObs, GetBaselineLocalComponentsFromTheStationPosition)
{
    Project p;
    KxGpsData data(&p.points);
    double ab[3];
    Project::Vector(0, 1, ab);
    // Here the station brings its own geocentric position, which gives the place where the vector
    // is turned into local components.
    KxGpsStation a(&p.points, {QStringLiteral("A"), {}, 7, kPoints[0].x, kPoints[0].y, kPoints[0].z});
    a.InsertTarget(0, Baseline("B", ab, 0.01));
    ASSERT_TRUE(data.AddStation(a));
    double out[3];
    // With false the result is east, north and height instead of x, y, z: about 2345.678, 1234.567
    // and 20.5 for A to B.
    ASSERT_TRUE(data.GetBaseline(QStringLiteral("A"), QStringLiteral("B"), out, false, 0));
    // The grid differences of the UTM coordinates (ellipsoidal heights, no geoid).
    EXPECT_NEAR(out[0], kPoints[1].e - kPoints[0].e, 2e-4);
    EXPECT_NEAR(out[1], kPoints[1].n - kPoints[0].n, 2e-4);
    EXPECT_NEAR(out[2], kPoints[1].h - kPoints[0].h, 2e-4);
}

} // namespace kxgpsnetobstest

namespace kxgpsnetobstest
{
TEST(KxGpsNetObs, PointRecordsFromTheStationAndToTheWantedPoint)
{
    Project p;
    KxGpsData data(&p.points);
    // The network build stands in with the geocentric positions of the points.
    data.SetWgsNetBuilder([](const KxGpsData&, bool, int, KxGpsData::WgsPositions& out) {
        for (const Point& point : kPoints)
            out.insert(QString::fromLatin1(point.name), {point.x, point.y, point.z});
        return true;
    });
    double ab[3], ac[3], cb[3];
    Project::Vector(0, 1, ab);
    Project::Vector(0, 2, ac);
    Project::Vector(2, 1, cb);
    KxGpsStation a(&p.points, {QStringLiteral("A"), {}, 0, 0, 0, 0});
    a.InsertTarget(0, Baseline("B", ab, 0.003));
    a.InsertTarget(1, Baseline("C", ac, 0.004));
    KxGpsStation c(&p.points, {QStringLiteral("C"), {}, 0, 0, 0, 0});
    c.InsertTarget(0, Baseline("B", cb, 0.002));
    ASSERT_TRUE(data.AddStation(a));
    ASSERT_TRUE(data.AddStation(c));
    // Known: B with plan and height, C with plan only; the wanted point is A.
    const QList<KxPoint3D> known{KxPoint3D(kZone + kPoints[1].e, kPoints[1].n, kPoints[1].h),
                                 KxPoint3D(kZone + kPoints[2].e, kPoints[2].n, 1e100)};
    // Runs parallel to the known points. The records number them from 1, so B is 1 and C is 2,
    // while 0 stands for the wanted point.
    const QStringList names{QStringLiteral("B"), QStringLiteral("C")};
    struct Case
    {
        int kind;
        std::int64_t records;
    };
    // Kind 3 gives east and north for both baselines from A (4 records), kind 4 the height to B
    // (1), kind 7 all three components to B (3). C has no height, so it drops out of kinds 4 and
    // 7.
    for (const Case& k : {Case{3, 4}, Case{4, 1}, Case{7, 3}}) {
        std::vector<KxNetObs> table;
        EXPECT_EQ(data.LoadPointObs(known, names, QStringLiteral("A"), table, k.kind, 0), k.records) << k.kind;
        ASSERT_EQ(static_cast<std::int64_t>(table.size()), k.records);
        EXPECT_EQ(table[0].from, 0);
        EXPECT_EQ(table[0].to, 1);
        // These records carry the total standard error of the baseline, not the component's own
        // sigma: 0.003 becomes about 0.0052.
        EXPECT_NEAR(table[0].sigma, 0.003 * std::sqrt(3.0), 1e-15);
        if (k.kind == 3) {
            EXPECT_NEAR(table[0].value, kPoints[1].e - kPoints[0].e, 2e-4);
            EXPECT_NEAR(table[1].value, kPoints[1].n - kPoints[0].n, 2e-4);
            EXPECT_EQ(table[2].to, 2);
        } else {
            // The height comes last, so back() finds it both in the single record of kind 4 and in
            // the three of kind 7.
            EXPECT_NEAR(table.back().value, kPoints[1].h - kPoints[0].h, 2e-4);
        }
    }
    // Wanted point B: only the baselines into it from known stations (C known in plan: kind 3).
    std::vector<KxNetObs> table;
    // A to B also ends at B, but A is not among the known points; C to B alone remains, with its
    // plan components and its stored direction.
    EXPECT_EQ(data.LoadPointObs(known, names, QStringLiteral("B"), table, 3, 0), 2);
    EXPECT_EQ(table[0].from, 2);
    EXPECT_EQ(table[0].to, 0);
}
} // namespace kxgpsnetobstest
