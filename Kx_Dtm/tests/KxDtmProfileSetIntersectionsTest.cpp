// Intersections of profile lines in a cross-section plan and rounding arcs: the crossings agree with GDAL/ogr
// Intersection of the same LineStrings, the arc points, centres and tangent points with numpy
// (data/profile_plans/line_intersections.py, run with /usr/bin/python3), within 1e-6 m; the numbering by side
// and index, the additions to horizons and Elling lines with their undo, and the refusals with their messages.

#include "KxProfilePlanFixture.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"

#include "app/KxReports.h"
#include "geometry/KxLine.h"
#include "geometry/KxPoint.h"
#include "profile_plans/KxDtmProfileSet.h"
#include "utilities/KxArrays.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using kxprofileplantest::MakePlan;
using kxprofileplantest::Point;
using kxprofileplantest::Projects;

namespace kxdtmprofilesetintersectionstest
{
constexpr double kStation = 100.0;
constexpr double kClose = 1e-6;

/// Records the messages written to the error file as "level|module|text".
class RecordingReports : public KxReports
{
public:
    int WriteError(int type, const QString& sender, const QString& text) override
    {
        messages << QStringLiteral("%1|%2|%3").arg(type).arg(sender, text);
        return 1;
    }
    QStringList messages;
};

/// Points (offset, elevation) of a line.
using Vertices = std::vector<std::pair<double, double>>;

/// The profile points of a line of the code ("HZ01", "EP01") named from the prefix.
std::vector<Point> PointsOf(const Vertices& vertices, const char* code, std::vector<std::string>& names,
                            const std::string& prefix, int ellingLine = 1)
{
    std::vector<Point> points;
    for (const auto& [x, y] : vertices) {
        names.push_back(prefix + std::to_string(names.size() + 1));
        points.push_back({nullptr, x, kStation, y, code, ellingLine});
    }
    return points;
}

/// A cross-section plan at station 100 over one profile with the lines.
struct Plan
{
    explicit Plan(const std::vector<std::pair<Vertices, const char*>>& lines)
    {
        std::vector<Point> points;
        for (const auto& [vertices, code] : lines) {
            std::vector<Point> some = PointsOf(vertices, code, names, "P");
            points.insert(points.end(), some.begin(), some.end());
        }
        for (std::size_t k = 0; k < points.size(); ++k) points[k].name = names[k].c_str();
        projects.AddProfile(0, 3, kStation, points);
        plan = MakePlan(3, kStation);
    }
    KxProfile* Profile() const { return plan->GetProfile(0); }

    Projects projects{1};
    std::vector<std::string> names;
    std::unique_ptr<KxDtmProfileSet> plan;
};

QJsonArray Flat(const Vertices& vertices)
{
    QJsonArray flat;
    for (const auto& [x, y] : vertices) flat << x << y;
    return flat;
}

/// The oracle's output lines for the case; empty with a skip reason when it cannot run.
QStringList Oracle(const QJsonObject& input, QString& missing)
{
    QString error;
    const QStringList out = kxtest::RunPythonOracle(
        kxtest::DataPath(QStringLiteral("profile_plans/line_intersections.py")),
        {QString::fromUtf8(QJsonDocument(input).toJson(QJsonDocument::Compact))}, missing, error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return out;
}

KxPoint PointOf(const QString& line, int from = 0)
{
    const QStringList v = line.split(u' ');
    return KxPoint(v[from].toDouble(), v[from + 1].toDouble());
}

void ExpectNear(const KxPoint& actual, const KxPoint& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, kClose) << what;
    EXPECT_NEAR(actual.y, expected.y, kClose) << what;
}

struct CrossCase
{
    const char* name;
    Vertices line1;
    Vertices line2;
    double shift1;
    double shift2;
    int shiftMode; ///< 1 vertical, 0 parallel
    int extend1;
    int extend2;
};

/// A horizon crossing three times and one crossing five times.
const Vertices kGently = {{-10, 100}, {0, 100.3}, {10, 99.8}};
const Vertices kThreeTimes = {{-9, 99.2}, {-6, 101.1}, {-2, 98.7}, {3, 100.9}, {8, 100.9}};
const Vertices kFiveTimes = {{-9, 99}, {-7, 101}, {-4, 99}, {-1, 101}, {2, 99.5}, {6, 101.5}, {9, 101}};

std::vector<CrossCase> CrossCases()
{
    return {
        {"three crossings", kGently, kThreeTimes, 0.0, 0.0, 1, 0, 0},
        {"five crossings", kGently, kFiveTimes, 0.0, 0.0, 1, 0, 0},
        {"both raised", kGently, kThreeTimes, 0.4, -0.3, 1, 0, 0},
        {"parallel", kGently, {{-9, 99}, {-3, 101.5}, {4, 98.5}, {9, 100.5}}, 0.0, 0.5, 0, 0, 0},
        {"first extended", {{-4, 99}, {4, 101}}, {{-9, 102}, {-5, 98}, {1, 98}, {8, 103}}, 0.0, 0.0, 1, 1, 0},
        {"second extended", kGently, {{-2, 98}, {0, 99}}, 0.0, 0.0, 1, 0, 1},
    };
}

int Calc(KxDtmProfileSet& plan, KxProfile* profile, const CrossCase& c, KxDoubleArray& xs, KxDoubleArray& ys,
         int side = -1, int index = 0, KxPoint* result = nullptr, const KxPoint* nearPoint = nullptr,
         int* sideOut = nullptr, int* indexOut = nullptr)
{
    int s = side;
    int i = index;
    const int count = plan.CalcIntersection(profile, 1, -1, c.shift1, c.extend1, profile, 2, -1, c.shift2, QString(),
                                            c.extend2, 0, c.shiftMode, 0.0, nearPoint, &s, &i, result, nullptr,
                                            nullptr, nullptr, nullptr, &xs, &ys, nullptr);
    if (sideOut) *sideOut = s;
    if (indexOut) *indexOut = i;
    return count;
}
} // namespace kxdtmprofilesetintersectionstest

using namespace kxdtmprofilesetintersectionstest;

TEST(KxDtmProfileSetIntersections, CrossingsEqualOgrIntersectionInOrderAlongTheFirstLine)
{
    for (const CrossCase& c : CrossCases()) {
        SCOPED_TRACE(c.name);
        QString missing;
        const QStringList expected =
            Oracle({{"kind", "cross"},
                    {"line1", Flat(c.line1)},
                    {"line2", Flat(c.line2)},
                    {"shift1", c.shift1},
                    {"shift2", c.shift2},
                    {"parallel", c.shiftMode == 0 ? 1 : 0},
                    {"extend1", c.extend1},
                    {"extend2", c.extend2}},
                   missing);
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        Plan fixture({{c.line1, "HZ01"}, {c.line2, "HZ02"}});
        ASSERT_TRUE(fixture.plan);
        KxDoubleArray xs, ys;
        const int count = Calc(*fixture.plan, fixture.Profile(), c, xs, ys);
        ASSERT_EQ(count, expected.size());
        ASSERT_GT(count, 0);
        for (int k = 0; k < count; ++k) ExpectNear(KxPoint(xs[k], ys[k]), PointOf(expected[k]), std::to_string(k));
    }
}

TEST(KxDtmProfileSetIntersections, SideAndIndexCountFromEitherEnd)
{
    Plan fixture({{kGently, "HZ01"}, {kThreeTimes, "HZ02"}});
    const CrossCase c = CrossCases()[0];
    KxDoubleArray xs, ys;
    KxPoint second, last, none(1.0, 1.0);
    ASSERT_EQ(Calc(*fixture.plan, fixture.Profile(), c, xs, ys, -1, 1, &second), 3);
    ExpectNear(second, KxPoint(xs[1], ys[1]), "2SP is the middle one");
    ASSERT_EQ(Calc(*fixture.plan, fixture.Profile(), c, xs, ys, 1, 0, &last), 3);
    ExpectNear(last, KxPoint(xs[2], ys[2]), "SP1 is the last one");
    ASSERT_EQ(Calc(*fixture.plan, fixture.Profile(), c, xs, ys, -1, 3, &none), 3);
    EXPECT_EQ(none.x, 1.0) << "4SP does not exist: the result stays";
}

TEST(KxDtmProfileSetIntersections, ANearPointChoosesAndSetsSideAndIndex)
{
    Plan fixture({{kGently, "HZ01"}, {kFiveTimes, "HZ02"}});
    const CrossCase c = CrossCases()[1];
    KxDoubleArray xs, ys;
    ASSERT_EQ(Calc(*fixture.plan, fixture.Profile(), c, xs, ys), 5);
    struct Expect
    {
        int crossing;
        int side;
        int index;
    };
    for (const Expect e : {Expect{4, 1, 0}, Expect{0, -1, 0}, Expect{1, -1, 1}, Expect{3, 1, 1}}) {
        const KxPoint nearPoint(xs[e.crossing] + 0.2, ys[e.crossing] + 0.3);
        KxPoint result;
        int side = 0, index = 0;
        Calc(*fixture.plan, fixture.Profile(), c, xs, ys, 0, 0, &result, &nearPoint, &side, &index);
        EXPECT_EQ(side, e.side) << e.crossing;
        EXPECT_EQ(index, e.index) << e.crossing;
        ExpectNear(result, KxPoint(xs[e.crossing], ys[e.crossing]), "nearest");
    }
}

TEST(KxDtmProfileSetIntersections, ALineIsNotIntersectedWithItself)
{
    Plan fixture({{kGently, "HZ01"}, {kThreeTimes, "HZ02"}});
    int side = -1, index = 0;
    EXPECT_EQ(fixture.plan->CalcIntersection(fixture.Profile(), 1, -1, 0.0, 0, fixture.Profile(), 1, -1, 0.5,
                                             QString(), 0, 0, 1, 0.0, nullptr, &side, &index, nullptr, nullptr,
                                             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              0);
}

TEST(KxDtmProfileSetIntersections, ThroughAPointTheLineWithTheGradientIsIntersected)
{
    Plan fixture({{kGently, "HZ01"}, {kThreeTimes, "HZ02"}});
    // "L2" is (-6, 101.1); the line through it falls by 0.4 to the right.
    QString missing;
    const QStringList expected = Oracle({{"kind", "cross"},
                                         {"line1", Flat(kGently)},
                                         {"line2", Flat({{-6, 101.1}, {-5, 100.7}})},
                                         {"shift1", 0},
                                         {"shift2", 0},
                                         {"parallel", 0},
                                         {"extend1", 0},
                                         {"extend2", 1}},
                                        missing);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    int side = -1, index = 0;
    KxPoint result;
    KxDoubleArray xs, ys;
    const int count = fixture.plan->CalcIntersection(fixture.Profile(), 1, -1, 0.0, 0, fixture.Profile(), 2, -1, 0.0,
                                                     QStringLiteral("L2"), 0, 1, 1, -0.4, nullptr, &side, &index,
                                                     &result, nullptr, nullptr, nullptr, nullptr, &xs, &ys, nullptr);
    ASSERT_EQ(count, 1);
    ASSERT_EQ(expected.size(), 1);
    ExpectNear(result, PointOf(expected[0]), "through L2");
}

TEST(KxDtmProfileSetIntersections, ThePointFormTakesTheCrossingNearestToTheSegmentStart)
{
    Plan fixture({{kGently, "HZ01"}, {kThreeTimes, "HZ02"}});
    std::int64_t segment = -5;
    // A vertical through x = -4 meets HZ02 once (segment 1, from (-6, 101.1) to (-2, 98.7)).
    const KxPoint at =
        KxDtmProfileSet::Intersect(KxPoint(-4, 90), KxPoint(-4, 110), fixture.Profile(), 2, -1, 1, 0.0, 0, 0, &segment);
    ExpectNear(at, KxPoint(-4, 99.9), "vertical");
    EXPECT_EQ(segment, 1);
    // The segment along y = 100 from the right, extended beyond its end: the crossing nearest to its start.
    const KxPoint nearest =
        KxDtmProfileSet::Intersect(KxPoint(10, 100), KxPoint(9, 100), fixture.Profile(), 2, -1, 1, 0.0, 2, 0, nullptr);
    ExpectNear(nearest, KxPoint(-2 + 5 * 1.3 / 2.2, 100), "nearest to the start");
    EXPECT_FALSE(KxDtmProfileSet::Intersect(KxPoint(20, 90), KxPoint(20, 110), fixture.Profile(), 2, -1, 1, 0.0, 0,
                                            0, nullptr)
                     .Valid());
}

namespace kxdtmprofilesetintersectionstest
{
/// The vertices of line (h, l) of the plan's first profile.
Vertices LineOfPlan(const KxDtmProfileSet& plan, int h, int l)
{
    KxProfile* profile = plan.GetProfile(0);
    Vertices line;
    for (std::int64_t i = 0; i < profile->GetPointCount(); ++i) {
        KxPoint p;
        if (profile->IsProfileLinePoint(i, h, l, &p, nullptr)) line.emplace_back(p.x, p.y);
    }
    return line;
}

void ExpectLine(const Vertices& actual, const Vertices& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < actual.size(); ++k)
        ExpectNear(KxPoint(actual[k].first, actual[k].second), KxPoint(expected[k].first, expected[k].second),
                   "vertex " + std::to_string(k));
}

/// AddIntersection of the lines (h1, -1 or line 1) and (h2, ...) of the plan's profile with the defaults.
struct AddCall
{
    int h1 = 1;
    int h2 = 2;
    int side = -1;
    int index = 0;
    int trim = 0;
    int trimAfter = 0;
    int alsoSecond = 0;
    KxDoubleArray* preview = nullptr;
};

int Add(KxDtmProfileSet& plan, const AddCall& call, KxReports* reports)
{
    KxProfile* profile = plan.GetProfile(0);
    tag_OBJINFO info = kxprofileplantest::Info(call.h1 < 0 ? QStringLiteral("EP01") : QStringLiteral("HZ01"));
    return plan.AddIntersection(profile, call.h1, call.h1 < 0 ? 1 : -1, 0.0, 0, profile, call.h2,
                                call.h2 < 0 ? 1 : -1, 0.0, QString(), 0, 0, 1, 0.0, call.side, call.index,
                                QStringLiteral("S"), &info, call.trim, call.trimAfter, call.alsoSecond, 7, reports, 1,
                                call.preview);
}

/// The crossings of HZ01 with line h2 of the plan (vertical shift, no extension).
Vertices CrossingsOf(KxDtmProfileSet& plan, int h1, int h2)
{
    KxDoubleArray xs, ys;
    int side = -1, index = 0;
    plan.CalcIntersection(plan.GetProfile(0), h1, h1 < 0 ? 1 : -1, 0.0, 0, plan.GetProfile(0), h2, h2 < 0 ? 1 : -1,
                          0.0, QString(), 0, 0, 1, 0.0, nullptr, &side, &index, nullptr, nullptr, nullptr, nullptr,
                          nullptr, &xs, &ys, nullptr);
    Vertices points;
    for (std::int64_t k = 0; k < xs.GetSize(); ++k) points.emplace_back(xs[k], ys[k]);
    return points;
}
} // namespace kxdtmprofilesetintersectionstest

TEST(KxDtmProfileSetIntersections, TrimmingAHorizonKeepsTheNewPointAndUndoBringsTheLineBack)
{
    for (const int trimAfter : {1, 0}) {
        Plan fixture({{kGently, "HZ01"}, {kThreeTimes, "HZ02"}});
        const Vertices crossings = CrossingsOf(*fixture.plan, 1, 2);
        ASSERT_EQ(crossings.size(), 3u);
        const std::pair<double, double> middle = crossings[1];
        RecordingReports reports;
        AddCall call;
        call.index = 1;
        call.trim = 1;
        call.trimAfter = trimAfter;
        EXPECT_EQ(Add(*fixture.plan, call, &reports), 1);
        EXPECT_TRUE(reports.messages.isEmpty());
        if (trimAfter)
            ExpectLine(LineOfPlan(*fixture.plan, 1, -1), {kGently[0], middle});
        else
            ExpectLine(LineOfPlan(*fixture.plan, 1, -1), {middle, kGently[1], kGently[2]});
        ExpectLine(LineOfPlan(*fixture.plan, 2, -1), kThreeTimes);
        ASSERT_GE(fixture.plan->UndoStep(), 0);
        ExpectLine(LineOfPlan(*fixture.plan, 1, -1), kGently);
    }
}

TEST(KxDtmProfileSetIntersections, AnEllingLineGetsThePointInLineOrderAndIsTrimmedBehindIt)
{
    const Vertices elling = {{-8, 99}, {-3, 101}, {5, 101}, {9, 98}};
    Plan fixture({{kGently, "HZ01"}, {elling, "EP01"}});
    const Vertices crossings = CrossingsOf(*fixture.plan, -1, 1);
    ASSERT_EQ(crossings.size(), 2u);
    AddCall call;
    call.h1 = -1;
    call.h2 = 1;
    call.side = 1;
    EXPECT_EQ(Add(*fixture.plan, call, nullptr), 1);
    ExpectLine(LineOfPlan(*fixture.plan, -1, 1), {elling[0], elling[1], elling[2], crossings[1], elling[3]});
    KxDoubleArray preview;
    call.trim = 1;
    call.trimAfter = 1;
    call.side = -1;
    call.preview = &preview;
    EXPECT_EQ(Add(*fixture.plan, call, nullptr), 1);
    ASSERT_EQ(preview.GetSize(), 4);
    ExpectNear(KxPoint(preview[2], preview[3]), KxPoint(crossings[0].first, crossings[0].second), "trimmed end");
    // The preview changed nothing.
    EXPECT_EQ(LineOfPlan(*fixture.plan, -1, 1).size(), 5u);
}

TEST(KxDtmProfileSetIntersections, TheSecondLineGetsThePointInTheSameUndoStep)
{
    Plan fixture({{kGently, "HZ01"}, {kThreeTimes, "HZ02"}});
    const Vertices crossings = CrossingsOf(*fixture.plan, 1, 2);
    AddCall call;
    call.side = 1;
    call.alsoSecond = 1;
    EXPECT_EQ(Add(*fixture.plan, call, nullptr), 1);
    ExpectLine(LineOfPlan(*fixture.plan, 1, -1), {kGently[0], kGently[1], crossings[2], kGently[2]});
    ExpectLine(LineOfPlan(*fixture.plan, 2, -1),
               {kThreeTimes[0], kThreeTimes[1], kThreeTimes[2], crossings[2], kThreeTimes[3], kThreeTimes[4]});
    ASSERT_GE(fixture.plan->UndoStep(), 0);
    ExpectLine(LineOfPlan(*fixture.plan, 1, -1), kGently);
    ExpectLine(LineOfPlan(*fixture.plan, 2, -1), kThreeTimes);
    EXPECT_EQ(fixture.plan->CanUndo(), 0);
}

TEST(KxDtmProfileSetIntersections, AMissingIntersectionIsReportedWithItsLabelAndChangesNothing)
{
    Plan fixture({{kGently, "HZ01"}, {kThreeTimes, "HZ02"}});
    RecordingReports reports;
    AddCall call;
    call.index = 3;
    EXPECT_EQ(Add(*fixture.plan, call, &reports), 1);
    call.side = 1;
    call.index = 4;
    EXPECT_EQ(Add(*fixture.plan, call, &reports), 1);
    EXPECT_EQ(reports.messages,
              QStringList({QStringLiteral("2|ProfSet|Station 0+100.000: Der Schnittpunkt '4SP' wurde nicht gefunden."),
                           QStringLiteral("2|ProfSet|Station 0+100.000: Der Schnittpunkt 'SP5' wurde nicht gefunden.")}));
    EXPECT_EQ(fixture.plan->CanUndo(), 0);
    ExpectLine(LineOfPlan(*fixture.plan, 1, -1), kGently);
}
