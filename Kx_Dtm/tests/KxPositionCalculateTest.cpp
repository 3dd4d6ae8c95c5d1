// The volume of a quantity position along the axis: mean areas between the stations with the curvature factor of
// their centroids, calculation limits and gaps, against data/profvolume/position_volume.py (GDAL/ogr faces of the
// horizons, numpy sums; run with /usr/bin/python3), and the Part's own cases of 50 and 45 m³ and an interval
// boundary at a station.

#include "profile_plans/KxPosition.h"

#include "../../Kx_Draw/tests/KxLineReportsRecorder.h"
#include "KxProfRebTestFixture.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "api/KxProfile.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "utilities/KxNumbers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <cmath>
#include <memory>
#include <random>

namespace kxpositioncalculatetest
{
using Points = std::vector<double>; ///< x y x y ...

/// One station of a fixture: the upper (code 3) and lower (code 5) horizon.
struct FixtureStation
{
    // Position along the axis in metres. Stations also uses it as the second coordinate of each
    // point it adds to the section.
    double station = 0.0;
    // Offsets and elevations in turn, an offset being positive to the right of the axis. An empty
    // list means that the station lacks this horizon.
    Points upper;
    Points lower;
    Points third; ///< a second lower horizon (code 6)
};

/// A trough below a flat ground at 100: the lower horizon rises above the ground at both ends, so that both lines
/// cross twice; depth and shift of its bottom vary the area and the centroid.
FixtureStation Trough(double station, double depth, double shift = 0.0)
{
    // The sides drop from 101 to the bottom over 4 m and meet the ground 4 / (1 + depth) m inside
    // their upper ends. With depth 1 that is at -7 and 6, so the area is 13 m wide at the top and
    // 9 m at the bottom, 11 m² in all. The centroid lies at offset -0.5 + shift.
    return {station, {-12.0, 100.0, 12.0, 100.0},
            {-9.0 + shift, 101.0, -5.0 + shift, 100.0 - depth, 4.0 + shift, 100.0 - depth, 8.0 + shift, 101.0}};
}

/// A box between two flat lines closed by automatic verticals at both ends.
FixtureStation Box(double station, double from, double to, double height)
{
    // The two lines run parallel and never meet, so the position needs kAutoVertical to get a
    // closed area. From 8 to 12 with height 1.5 that area is 6 m².
    return {station, {from, 100.0, to, 100.0}, {from, 100.0 - height, to, 100.0 - height}};
}

/// An alignment curving with the radius (positive to the right) from station 0 to the length.
std::unique_ptr<KxAxis> Curve(double radius, double length = 80.0)
{
    // The curve leaves the origin along the second coordinate, and its end point follows from the
    // chord. Radius 100 and length 80 give an angle of 0.8, a chord of 77.88 and the end point
    // (30.33, 71.74). A negative radius makes the angle negative and the chord stay positive, so
    // the end lies to the left. The radius must not be 0, since it divides the length.
    const double angle = length / radius;
    const double chord = 2 * radius * std::sin(angle / 2);
    return std::make_unique<KxAxis>(QStringLiteral("A1"), 0.0, 0.0, chord * std::sin(angle / 2),
                                    chord * std::cos(angle / 2), 0.0, radius, 0);
}

QJsonArray Flat(const Points& points)
{
    // The alternating order of the values is kept, so the script gets offset and elevation in turn
    // and not as pairs.
    QJsonArray array;
    for (double v : points) array << v;
    return array;
}

QJsonArray Pairs(const std::vector<std::pair<double, double>>& pairs)
{
    // Each pair becomes an inner array of two values. A single limit is passed the same way, with
    // both values equal.
    QJsonArray array;
    for (const auto& [a, b] : pairs) array << QJsonArray{a, b};
    return array;
}
} // namespace kxpositioncalculatetest

class KxPositionCalculateTest : public KxProfRebTest
{
protected:
    using FixtureStation = kxpositioncalculatetest::FixtureStation;

    void SetUp() override
    {
        // The fixture's base is set up first. The order of the horizons matters afterwards:
        // intervals name them by index, so 0 is the ground with code 3 and 1 the excavation with
        // code 5.
        KxProfRebTest::SetUp();
        m_horizons = {{QStringLiteral("Gelände"), 3, nullptr}, {QStringLiteral("Aushub"), 5, nullptr}};
    }

    // Builds a position whose intervals all run between horizon 0 and horizon 1 with the same kind
    // of side for both. The default suits lines that cross, such as those of a trough; a box needs
    // kAutoVertical. A test with a further horizon must append it to m_horizons before calling
    // this.
    std::unique_ptr<KxPosition> Position(const std::vector<std::pair<double, double>>& intervals,
                                         int sides = KxPosition::kUnbounded)
    {
        auto position = std::make_unique<KxPosition>(m_horizons, nullptr, QStringLiteral("A1"), m_feedback,
                                                     KxCoreServices::Get().GetReports(1));
        position->SetName(QStringLiteral("Aushub"));
        for (const auto& [begin, end] : intervals) {
            KxPosition::Interval interval;
            interval.begin = begin;
            interval.end = end;
            // Two groups of index and side, one for each horizon: here the ground and then the
            // excavation.
            interval.horizons = {0, sides, 1, sides};
            position->AddInterval(interval);
        }
        return position;
    }

    /// The cross sections of the stations (kept by the test) as the computation takes them.
    std::vector<KxPosition::CalcStation> Stations(const std::vector<FixtureStation>& fixture)
    {
        // The stations hold plain pointers to sections owned by m_sections, so they may be used
        // until the fixture is destroyed, even when the returned vector is only a temporary
        // argument.
        std::vector<KxPosition::CalcStation> stations;
        for (const FixtureStation& f : fixture) {
            auto section = std::make_unique<KxProfile>(QStringLiteral("A1"));
            section->SetStation(f.station, 0);
            // The numbers run on through all horizons of a section, so no two of its points share
            // a name.
            int number = 0;
            const auto add = [&](const kxpositioncalculatetest::Points& points, int code) {
                const tag_OBJINFO info = Horizon(code);
                // Comparing k + 1 with the size keeps an empty list from being read, which is how
                // a missing horizon ends up without points. The four values of a trough's upper
                // line give two points.
                for (std::size_t k = 0; k + 1 < points.size(); k += 2)
                    section->AddPoint(QString::number(++number), points[k], f.station, points[k + 1], &info, 7);
            };
            add(f.upper, 3);
            add(f.lower, 5);
            add(f.third, 6);
            // The pointer is taken before the section is moved; after the move, section is null
            // while the profile itself stays where it is. Both station values start out equal, and
            // only the test of mean points changes one of them.
            stations.push_back({f.station, f.station, {{section.get(), nullptr}}});
            m_sections.push_back(std::move(section));
        }
        return stations;
    }

    /// The options of a computation that lists into the reports.
    static KxPosition::CalcOptions ListingInto(KxReports& reports)
    {
        // Only the address of the reports is kept, so the caller's object must live until
        // Calculate has returned.
        KxPosition::CalcOptions options;
        options.reports = &reports;
        return options;
    }

    KxVolHorizons m_horizons;
    // Shared by all positions of a test and never cleared here. Questions and messages of several
    // computations add up, so a test that loops compares with the count it had before.
    KxRecordingFeedback m_feedback;
    // Owns the sections of all calls to Stations. They are collected until the test ends because
    // the computations read them through plain pointers.
    std::vector<std::unique_ptr<KxProfile>> m_sections;
};

TEST_F(KxPositionCalculateTest, MeanAreasGive50OnAStraightAnd45OnARightCurveOfRadius100)
{
    using namespace kxpositioncalculatetest;
    // Worked by hand: the boxes have 4 m² and 6 m², so the mean area of 5 m² over 10 m gives 50
    // m³. Both centroids lie 10 m to the right, on the inner side of the curve, where the way is
    // shortened by 1 - 10 / 100 = 0.9, which leaves 45 m³.
    const std::unique_ptr<KxAxis> curve = Curve(100.0);
    // A null axis stands for a straight one, for which no factor applies.
    for (const KxAxis* axis : {static_cast<const KxAxis*>(nullptr), static_cast<const KxAxis*>(curve.get())}) {
        auto position = Position({{0.0, 100.0}}, KxPosition::kAutoVertical);
        KxPosition::CalcOptions options;
        options.axis = axis;
        const auto stations = Stations({Box(10.0, 8.0, 12.0, 1.0), Box(20.0, 8.0, 12.0, 1.5)});
        ASSERT_EQ(position->Calculate(stations, options), 1);
        EXPECT_NEAR(position->GetVolume(), axis ? 45.0 : 50.0, 1e-9);
    }
}

TEST_F(KxPositionCalculateTest, VolumesEqualTheOracleOfThePartsFormulas)
{
    using namespace kxpositioncalculatetest;
    // One input for both sides of the comparison: the same numbers go to the script as JSON and to
    // the position as objects.
    struct Case
    {
        const char* name;
        // Radius 0 means a straight alignment. It must not reach Curve, so the position then gets
        // no axis.
        double radius;
        std::vector<std::pair<double, double>> intervals;
        // Equal ends mean a single limit; a larger second value means a range between the two.
        std::vector<std::pair<double, double>> limits;
        std::vector<FixtureStation> stations;
    };
    // The fixed seed repeats the same numbers from run to run, so a failure can be reproduced.
    std::mt19937 random(157);
    std::uniform_real_distribution<double> depth(0.3, 3.0);
    std::uniform_real_distribution<double> shift(-2.0, 2.0);
    std::vector<FixtureStation> randomStraight;
    // Values on the stored decimals of the cross sections (offsets 4, elevations 5).
    const auto decimals = [](double value) { return std::round(value * 1e4) / 1e4; };
    // The term k % 3 makes the spacing uneven: the stations start with 5, 12, 19 and 23. An error
    // in weighting the distances cannot hide behind equal steps this way.
    for (int k = 0; k < 12; ++k)
        randomStraight.push_back(Trough(5.0 + 6.0 * k + (k % 3), decimals(depth(random)), decimals(shift(random))));
    const std::vector<Case> cases = {
        {"straight", 0.0, {{0, 100}}, {}, {Trough(5, 1), Trough(15, 2, 1), Trough(25, 1.5, -1), Trough(35, 0.5)}},
        {"right curve", 100.0, {{0, 100}}, {}, {Trough(5, 1), Trough(15, 2, 1), Trough(25, 1.5, -1), Trough(35, 0.5)}},
        {"left curve", -150.0, {{0, 100}}, {}, {Trough(5, 1, 2), Trough(15, 2, 1), Trough(25, 1.5, -1)}},
        {"gap between intervals", 100.0, {{0, 22}, {28, 100}}, {},
         {Trough(5, 1), Trough(15, 2), Trough(25, 1.5), Trough(35, 0.5), Trough(45, 1)}},
        {"single station and a limit", 100.0, {{0, 100}}, {{20, 20}}, {Trough(15, 2, 1)}},
        {"limit between stations", 100.0, {{0, 100}}, {{20, 20}}, {Trough(5, 1), Trough(15, 2), Trough(25, 1.5)}},
        {"range between stations", 0.0, {{0, 100}}, {{20, 30}}, {Trough(5, 1), Trough(15, 2), Trough(35, 1.5), Trough(45, 1)}},
        {"random straight", 0.0, {{0, 100}}, {}, randomStraight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonArray stations;
        for (const FixtureStation& s : c.stations)
            stations << QJsonObject{{QStringLiteral("station"), s.station}, {QStringLiteral("upper"), Flat(s.upper)},
                                    {QStringLiteral("lower"), Flat(s.lower)}};
        // The whole case travels as one compact JSON argument, and the script answers with one
        // line of JSON.
        const QJsonObject input{{QStringLiteral("radius"), c.radius}, {QStringLiteral("intervals"), Pairs(c.intervals)},
                                {QStringLiteral("limits"), Pairs(c.limits)}, {QStringLiteral("stations"), stations}};
        QString missing, error;
        const QStringList out = kxtest::RunPythonOracle(
            kxtest::DataPath(QStringLiteral("profvolume/position_volume.py")),
            {QString::fromUtf8(QJsonDocument(input).toJson(QJsonDocument::Compact))}, missing, error);
        // The skip leaves the whole test and not just this case. It is asked before the error
        // text, so that a machine without the script's needs does not count as a failure.
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_EQ(out.size(), 1);
        const QJsonObject oracle = QJsonDocument::fromJson(out[0].toUtf8()).object();

        auto position = Position(c.intervals);
        // The limits have to be in the position before Calculate. A pair such as {20, 30} becomes
        // a range and {20, 20} a single limit.
        for (const auto& [begin, end] : c.limits)
            ASSERT_EQ(end > begin ? position->AddLimitRange(begin, end, false) : position->AddLimit(begin, 1, false), 1);
        // The default length of 80 m is enough for the curved cases, whose last station is 45.
        const std::unique_ptr<KxAxis> axis = c.radius != 0.0 ? Curve(c.radius) : nullptr;
        KxPosition::CalcOptions options;
        options.axis = axis.get();
        QString result;
        QTextStream stream(&result);
        // The number returns as the first field of each result line, which is how the loop below
        // recognises it.
        options.recordNumber = 7;
        options.result = &stream;
        ASSERT_EQ(position->Calculate(Stations(c.stations), options), 1);
        const double expected = oracle.value(QStringLiteral("volume")).toDouble();
        // The tolerance grows with the volume but does not fall below 1e-9, which keeps it usable
        // for an expected volume near 0.
        EXPECT_NEAR(position->GetVolume(), expected, 1e-9 * std::max(1.0, std::fabs(expected)));
        // QTextStream buffers its output, so the string may be incomplete until it is flushed.
        stream.flush();
        const QStringList lines = result.split(u'\n', Qt::SkipEmptyParts);
        const QJsonArray areas = oracle.value(QStringLiteral("areas")).toArray();
        ASSERT_EQ(lines.size(), areas.size());
        // Lines and oracle values are matched by position. Field 2 is the area and field 3 the
        // centroid; both are read back from formatted text, hence the much wider tolerance than
        // for the volume.
        for (qsizetype k = 0; k < lines.size(); ++k) {
            const QStringList fields = lines[k].split(u'|');
            ASSERT_EQ(fields.size(), 7);
            EXPECT_EQ(fields[0], QStringLiteral("7"));
            EXPECT_NEAR(fields[2].toDouble(), areas[k].toDouble(), 5e-4) << k;
            EXPECT_NEAR(fields[3].toDouble(), oracle.value(QStringLiteral("centroids")).toArray()[k].toDouble(), 5e-4);
        }
        // Only on a straight axis, with one interval and no limits, is the volume the plain sum of
        // mean areas times distances, so only then can the trapezoid sum serve as a second check.
        if (c.limits.empty() && c.radius == 0.0 && c.intervals.size() == 1)
            EXPECT_NEAR(position->GetVolume(), oracle.value(QStringLiteral("trapezoid")).toDouble(),
                        1e-9 * std::fabs(expected));
    }
}

TEST_F(KxPositionCalculateTest, ConstantSectionAlongACircleGivesPappus)
{
    using namespace kxpositioncalculatetest;
    // By Pappus's theorem the volume is the area times the way of its centroid. The trough's
    // centroid lies at -0.5 + 1.3 = 0.8 m to the right, so the way shrinks by the factor 0.992 at
    // radius 100 and grows by about 1.0133 at radius -60.
    for (double radius : {100.0, -60.0}) {
        SCOPED_TRACE(radius);
        std::vector<FixtureStation> fixture;
        // All sections are identical, so averaging two areas adds no error and the result can be
        // compared with the closed formula to 1e-9.
        for (double s = 2.0; s <= 74.0; s += 7.2) fixture.push_back(Trough(s, 1.7, 1.3));
        QJsonArray stations;
        for (const FixtureStation& s : fixture)
            stations << QJsonObject{{QStringLiteral("station"), s.station}, {QStringLiteral("upper"), Flat(s.upper)},
                                    {QStringLiteral("lower"), Flat(s.lower)}};
        QString missing, error;
        const QStringList out = kxtest::RunPythonOracle(
            kxtest::DataPath(QStringLiteral("profvolume/position_volume.py")),
            {QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("radius"), radius},
                                                         {QStringLiteral("stations"), stations}})
                                   .toJson(QJsonDocument::Compact))},
            missing, error);
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_EQ(out.size(), 1);
        const double pappus = QJsonDocument::fromJson(out[0].toUtf8()).object().value(QStringLiteral("pappus")).toDouble();
        const std::unique_ptr<KxAxis> axis = Curve(radius);
        auto position = Position({{0.0, 100.0}});
        KxPosition::CalcOptions options;
        options.axis = axis.get();
        ASSERT_EQ(position->Calculate(Stations(fixture), options), 1);
        EXPECT_NEAR(position->GetVolume(), pappus, 1e-9 * std::fabs(pappus));
    }
}

TEST_F(KxPositionCalculateTest, AStationOnAnIntervalBoundaryIsComputedAgainWithTheNextIntervalsSides)
{
    using namespace kxpositioncalculatetest;
    // The second interval's lower side is a deeper horizon: station 50 is listed twice, the second time without
    // volume, and the volume from 50 to 60 starts from the first area at 50.
    m_horizons.push_back({QStringLiteral("Sohle"), 6, nullptr});
    // The position is built after the third horizon has been appended, since the second interval
    // refers to it by index 2.
    auto position = Position({{0.0, 50.0}});
    KxPosition::Interval second;
    second.begin = 50.0;
    second.end = 100.0;
    second.horizons = {0, KxPosition::kUnbounded, 2, KxPosition::kUnbounded};
    position->AddInterval(second);
    KxPosition::CalcOptions options;
    QString result;
    QTextStream stream(&result);
    options.recordNumber = 1;
    options.result = &stream;
    options.store068 = true;
    FixtureStation at50 = Trough(50, 2);
    // Only the lower line of the deeper trough is taken; the ground stays the one from at50.upper.
    // At 50 the areas are 23.33 m² down to the first lower horizon and 36 m² down to the deeper
    // one.
    at50.third = Trough(50, 3).lower;
    FixtureStation at60 = Trough(60, 1);
    at60.third = Trough(60, 2.5).lower;
    const auto stations = Stations({Trough(40, 1), at50, at60});
    ASSERT_EQ(position->Calculate(stations, options), 1);
    stream.flush();
    const QStringList lines = result.split(u'\n', Qt::SkipEmptyParts);
    // Four lines for three stations: 40, 50 with the first interval's sides, 50 with the second's,
    // and 60.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("1|50.000|"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("1|50.000|"))) << lines[2].toStdString();
    EXPECT_EQ(lines[2].split(u'|')[5], QStringLiteral("0.000")) << "computed again with distance 0";
    const double a40 = lines[0].split(u'|')[2].toDouble();
    const double a50 = lines[1].split(u'|')[2].toDouble();
    const double a60 = lines[3].split(u'|')[2].toDouble();
    EXPECT_GT(lines[2].split(u'|')[2].toDouble(), a50 + 1.0) << "the deeper horizon at 50";
    EXPECT_NEAR(position->GetVolume(), (a40 + a50) * 5.0 + (a50 + a60) * 5.0, 1e-2);
}

TEST_F(KxPositionCalculateTest, AStationWithoutLowerHorizonIsWarnedAndSkipped)
{
    using namespace kxpositioncalculatetest;
    auto position = Position({{0.0, 100.0}});
    KxReports reports;
    const KxPosition::CalcOptions options = ListingInto(reports);
    FixtureStation missing = Trough(20, 1);
    // Without a lower line Stations adds no point with code 5, so no area can be formed at 20.
    missing.lower.clear();
    const auto stations = Stations({Trough(10, 1), missing, Trough(30, 1)});
    ASSERT_EQ(position->Calculate(stations, options), 1);
    // The comparison leaves station 20 out altogether: 11 m² over the 20 m from 10 to 30 are 220
    // m³ in both computations. It raises no warning of its own, so the single question counted
    // below belongs to the first one.
    const auto single = Position({{0.0, 100.0}});
    KxPosition::CalcOptions plain;
    ASSERT_EQ(single->Calculate(Stations({Trough(10, 1), Trough(30, 1)}), plain), 1);
    EXPECT_NEAR(position->GetVolume(), single->GetVolume(), 1e-9) << "20 keeps the previous station and area";
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions().first().question.textId, KxPosition::kVolumeWarningsText);
    EXPECT_TRUE(m_feedback.Messages().first().contains(QStringLiteral("Position Aushub wurden 1 Warnungen")))
        << m_feedback.Messages().first().toStdString();
}

TEST_F(KxPositionCalculateTest, ACancelFailsThePassAndKeepsTheVolumeSoFar)
{
    using namespace kxpositioncalculatetest;
    auto position = Position({{0.0, 100.0}});
    KxPosition::CalcOptions options;
    int calls = 0;
    // The callback lets the first call pass and refuses the second. Calculate then returns 0, but
    // the 110 m³ between 10 and 20 remain in the position and station 30 adds nothing.
    options.progress = [&](double) { return ++calls < 2; };
    EXPECT_EQ(position->Calculate(Stations({Trough(10, 1), Trough(20, 1), Trough(30, 1)}), options), 0);
    EXPECT_EQ(calls, 2);
    const auto two = Position({{0.0, 100.0}});
    ASSERT_EQ(two->Calculate(Stations({Trough(10, 1), Trough(20, 1)}), KxPosition::CalcOptions{}), 1);
    EXPECT_NEAR(position->GetVolume(), two->GetVolume(), 1e-9);
}

TEST_F(KxPositionCalculateTest, ListsNameTheRangeBothEndsOfALimitRangeAndTheZeroProfileOnlyWhenAsked)
{
    using namespace kxpositioncalculatetest;
    // The intervals overlap from 40 to 50. The list nevertheless names one range from the smallest
    // begin to the largest end, 0 to 100, and each station gets only one row.
    auto position = Position({{0.0, 50.0}, {40.0, 100.0}});
    ASSERT_EQ(position->AddLimitRange(20.0, 30.0, false), 1);
    // This limit is listed and takes part in the volume only when options.zeroProfiles is set, so
    // the same position serves both passes.
    ASSERT_EQ(position->AddLimit(38.0, KxPosition::kZeroProfile, false), 1);
    const auto stations = Stations({Trough(10, 1), Trough(15, 2), Trough(35, 1.5), Trough(45, 1)});
    double volumes[2] = {0.0, 0.0};
    for (const bool zero : {false, true}) {
        SCOPED_TRACE(zero);
        // A new recorder for each pass, so that row 0 is the first row of that computation.
        KxLineReportsRecorder reports;
        KxPosition::CalcOptions options = ListingInto(reports);
        options.zeroProfiles = zero;
        ASSERT_EQ(position->Calculate(stations, options), 1);
        volumes[zero] = position->GetVolume();
        ASSERT_GE(reports.rows.size(), 4);
        EXPECT_TRUE(reports.rows[0].startsWith(QStringLiteral("Profile.Volume2|"))) << reports.rows[0].toStdString();
        EXPECT_DOUBLE_EQ(reports.Value(0, QStringLiteral("BEGIN")), 0.0);
        EXPECT_DOUBLE_EQ(reports.Value(0, QStringLiteral("END")), 100.0);
        EXPECT_TRUE(reports.rows[1].contains(QStringLiteral("$NAME1=Gelände; EXT1=1.0000;"))) << reports.rows[1].toStdString();
        const QStringList limits = reports.rows.filter(QStringLiteral("Profile.Volume9|"));
        // Both ends of the range get a row with the distance from the position before it: 20 - 15
        // = 5 for the first and 30 - 20 = 10 for the second.
        ASSERT_EQ(limits.size(), 2);
        EXPECT_TRUE(limits[0].contains(QStringLiteral("STAT=20.0000; DSTAT=5.0000;"))) << limits[0].toStdString();
        EXPECT_TRUE(limits[1].contains(QStringLiteral("STAT=30.0000; DSTAT=10.0000;"))) << limits[1].toStdString();
        EXPECT_EQ(reports.rows.filter(QStringLiteral("Profile.Volume8|")).size(), zero ? 1 : 0);
        EXPECT_EQ(reports.rows.filter(QStringLiteral("Profile.Volume4|")).size(), 4);
        EXPECT_TRUE(reports.rows.last().startsWith(QStringLiteral("Profile.Volume5|")));
    }
    // Without the zero profile 35 to 45 adds its mean area; with it the area falls to 0 at 38 and rises from there.
    EXPECT_GT(volumes[0], volumes[1] + 1.0);
}

TEST_F(KxPositionCalculateTest, TheCornerListNamesTheMeetingSidesAndEndsEachAreaWithItsArea)
{
    using namespace kxpositioncalculatetest;
    auto position = Position({{0.0, 100.0}});
    KxLineReportsRecorder reports;
    KxPosition::CalcOptions options = ListingInto(reports);
    options.listKind = 1;
    ASSERT_EQ(position->Calculate(Stations({Trough(10, 1), Trough(20, 2)}), options), 1);
    // The station's first output is the list as it stood; then one list of the corners of each station.
    const QStringList corners = reports.rows.filter(QStringLiteral("$HOR="));
    ASSERT_EQ(corners.size(), 2) << reports.rows.join(u'\n').toStdString();
    const QStringList areas = reports.rows.filter(QStringLiteral("Profile.Volume4|"));
    for (qsizetype k = 0; k < corners.size(); ++k) {
        const double area = reports.Value(reports.rows.indexOf(areas[k]), QStringLiteral("AREA"));
        EXPECT_TRUE(corners[k].contains(QStringLiteral("$HOR=OxU;"))) << corners[k].toStdString();
        EXPECT_TRUE(corners[k].contains(QStringLiteral("AREA=; AREANO=1; $HOR=UxO;"))) << corners[k].toStdString();
        const QString last = corners[k].section(QStringLiteral("AREA="), -1);
        EXPECT_EQ(last.section(u';', 0, 0).section(u'.', 1).size(), 6) << "6 decimals";
        EXPECT_NEAR(last.section(u';', 0, 0).toDouble(), area, 1e-4) << corners[k].toStdString();
    }
}

TEST_F(KxPositionCalculateTest, AnAreaAcrossTheCentreOfCurvatureAndAStationPastTheAxisAreWarnings)
{
    using namespace kxpositioncalculatetest;
    struct Case
    {
        const char* name;
        double radius;
        double length;
        std::vector<double> stations;
        const char* told;
    };
    // Radius 6 m lies inside the offsets of both areas (17742 twice); 90 lies past the axis: 17740 for the factors
    // before and after it and for the radius of its list row.
    const std::vector<Case> cases = {{"tight curve", 6.0, 15.0, {5, 10}, "wurden 2 Warnungen"},
                                     {"past the axis", 1000.0, 80.0, {70, 90}, "wurden 3 Warnungen"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<KxAxis> axis = Curve(c.radius, c.length);
        auto position = Position({{0.0, 100.0}});
        KxReports reports;
        KxPosition::CalcOptions options = ListingInto(reports);
        options.axis = axis.get();
        std::vector<FixtureStation> fixture;
        for (double s : c.stations) fixture.push_back(Trough(s, 1));
        const qsizetype asked = m_feedback.Questions().size();
        ASSERT_EQ(position->Calculate(Stations(fixture), options), 1);
        ASSERT_EQ(m_feedback.Questions().size(), asked + 1);
        EXPECT_TRUE(m_feedback.Messages().last().contains(QString::fromUtf8(c.told))) << m_feedback.Messages().last().toStdString();
    }
}

TEST_F(KxPositionCalculateTest, MeanPointStationsAndAClosingLimitAfterTheLastStation)
{
    using namespace kxpositioncalculatetest;
    auto position = Position({{0.0, 100.0}}, KxPosition::kAutoVertical);
    ASSERT_EQ(position->AddLimit(30.0, KxPosition::kUserLimit, false), 1);
    auto stations = Stations({Box(10.0, 8.0, 12.0, 1.0), Box(20.0, 8.0, 12.0, 1.5)});
    KxPosition::CalcOptions options;
    options.store068 = true;
    ASSERT_EQ(position->Calculate(stations, options), 1);
    EXPECT_NEAR(position->GetVolume(), 50.0 + 6.0 * 5.0, 1e-9) << "the area falls to 0 at 30";
    const QStringList records = position->GetRecords068();
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[1].mid(9, 9).trimmed(), QStringLiteral("30000"));
    stations[1].meanStation = 22.0;
    options.meanStation = true;
    ASSERT_EQ(position->Calculate(stations, options), 1);
    EXPECT_NEAR(position->GetVolume(), 60.0 + 6.0 * 4.0, 1e-9) << "the mean point station 22 counts";
}
