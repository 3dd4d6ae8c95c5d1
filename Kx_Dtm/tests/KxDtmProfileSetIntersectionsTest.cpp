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
// Every plan in these tests lies at this station; the refusal messages print it as "Station
// 0+100.000".
constexpr double kStation = 100.0;
// Applied to x and y separately by ExpectNear, and to the distance of each arc point from the
// centre.
constexpr double kClose = 1e-6;

/// Records the messages written to the error file as "level|module|text".
class RecordingReports : public KxReports
{
public:
    int WriteError(int type, const QString& sender, const QString& text) override
    {
        // Type, sender and text go into one string, so a test can compare the whole list of
        // messages, order included, with a single EXPECT_EQ.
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
    // The name pointer stays null here. A later push_back may reallocate the vector and move the
    // strings, which would leave earlier c_str() pointers dangling; the Plan constructor sets the
    // pointers once all names exist.
    std::vector<Point> points;
    for (const auto& [x, y] : vertices) {
        // The number comes from the size of the shared list, so it runs on from line to line: with
        // three points on the first line, the second line starts at P4.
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
        // The points of all lines go into one profile in the order given. A point's position in
        // this vector equals the position of its name in `names`, which the second loop depends
        // on.
        std::vector<Point> points;
        for (const auto& [vertices, code] : lines) {
            std::vector<Point> some = PointsOf(vertices, code, names, "P");
            points.insert(points.end(), some.begin(), some.end());
        }
        // From here on the names vector must not change, since the points hold raw pointers into
        // its strings.
        for (std::size_t k = 0; k < points.size(); ++k)
            points[k].name = names[k].c_str();
        projects.AddProfile(0, 3, kStation, points);
        plan = MakePlan(3, kStation);
    }
    KxProfile* Profile() const { return plan->GetProfile(0); }

    // Members are destroyed in reverse order, so the plan goes first, then the names and the
    // projects it was built over. Keep the plan last.
    Projects projects{1};
    std::vector<std::string> names;
    std::unique_ptr<KxDtmProfileSet> plan;
};

QJsonArray Flat(const Vertices& vertices)
{
    // Coordinates alternate as x0, y0, x1, y1, so two vertices give four numbers.
    QJsonArray flat;
    for (const auto& [x, y] : vertices)
        flat << x << y;
    return flat;
}

/// The oracle's output lines for the case; empty with a skip reason when it cannot run.
QStringList Oracle(const QJsonObject& input, QString& missing)
{
    QString error;
    // The case travels as one compact JSON argument. A missing interpreter or library is reported
    // through `missing`, which callers test before they compare anything; a script that fails sets
    // `error` and fails the test.
    const QStringList out = kxtest::RunPythonOracle(
        kxtest::DataPath(QStringLiteral("profile_plans/line_intersections.py")),
        {QString::fromUtf8(QJsonDocument(input).toJson(QJsonDocument::Compact))}, missing, error);
    // EXPECT and not ASSERT, because the fatal form needs a function that returns void.
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return out;
}

KxPoint PointOf(const QString& line, int from = 0)
{
    // `from` is the index of the x token. Crossing lines and arc points start with x, while the
    // centre and corner lines of an arc carry a leading word, so those are read with from = 1.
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
    // Shifts belong to the lines one by one: vertical distances with shiftMode 1, perpendicular
    // offsets with shiftMode 0.
    double shift1;
    double shift2;
    int shiftMode; ///< 1 vertical, 0 parallel
    // A non-zero value lets the line run on beyond its ends. In "first extended" the lines meet
    // only at x = -5.6 and x = 5.85, both outside the first line's range of -4 to 4.
    int extend1;
    int extend2;
};

/// A horizon crossing three times and one crossing five times.
const Vertices kGently = {{-10, 100}, {0, 100.3}, {10, 99.8}};
// Against kGently the crossings lie at x = -7.62, -4.44 and 1.47. The first two are left of
// kGently's vertex at 0 and the third is right of it, which decides the vertex order the insertion
// and trimming tests expect.
const Vertices kThreeTimes = {{-9, 99.2}, {-6, 101.1}, {-2, 98.7}, {3, 100.9}, {8, 100.9}};
// Crosses kGently at about x = -7.94, -5.69, -2.15, 0.44 and 3.27, so neighbours are more than 2
// apart.
const Vertices kFiveTimes = {{-9, 99}, {-7, 101}, {-4, 99}, {-1, 101}, {2, 99.5}, {6, 101.5}, {9, 101}};

std::vector<CrossCase> CrossCases()
{
    // In "second extended" the second line ends at (0, 99), below the first; only its extension
    // reaches the crossing at about (2.36, 100.18).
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
    // CalcIntersection takes side and index by pointer and may overwrite them when a near point is
    // given. Local copies keep the arguments intact, and the final values go out only where the
    // caller asked for them.
    int s = side;
    int i = index;
    // Lines are addressed by a pair: a horizon by its number and -1, an Elling line by -1 and its
    // number. Both lines here are horizons, 1 and 2, of the same profile.
    const int count = plan.CalcIntersection(profile, 1, -1, c.shift1, c.extend1, profile, 2, -1, c.shift2, QString(),
                                            c.extend2, 0, c.shiftMode, 0.0, nearPoint, &s, &i, result, nullptr, nullptr,
                                            nullptr, nullptr, &xs, &ys, nullptr);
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
        // The script's "parallel" flag is the inverse of shiftMode, where 0 means parallel, hence
        // the conversion.
        const QStringList expected = Oracle({{"kind", "cross"},
                                             {"line1", Flat(c.line1)},
                                             {"line2", Flat(c.line2)},
                                             {"shift1", c.shift1},
                                             {"shift2", c.shift2},
                                             {"parallel", c.shiftMode == 0 ? 1 : 0},
                                             {"extend1", c.extend1},
                                             {"extend2", c.extend2}},
                                            missing);
        // GTEST_SKIP returns from the test body, so one case without the oracle ends the whole
        // loop, not just that case.
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        Plan fixture({{c.line1, "HZ01"}, {c.line2, "HZ02"}});
        ASSERT_TRUE(fixture.plan);
        KxDoubleArray xs, ys;
        const int count = Calc(*fixture.plan, fixture.Profile(), c, xs, ys);
        ASSERT_EQ(count, expected.size());
        // Two empty results would also agree; this makes sure that each case really has a crossing
        // to compare.
        ASSERT_GT(count, 0);
        // Compared position by position, so a correct set of crossings in another order fails.
        // Side and index count along this order.
        for (int k = 0; k < count; ++k)
            ExpectNear(KxPoint(xs[k], ys[k]), PointOf(expected[k]), std::to_string(k));
    }
}

TEST(KxDtmProfileSetIntersections, SideAndIndexCountFromEitherEnd)
{
    Plan fixture({{kGently, "HZ01"}, {kThreeTimes, "HZ02"}});
    const CrossCase c = CrossCases()[0];
    KxDoubleArray xs, ys;
    // `none` starts with a recognisable value, so an unwanted write to the result shows up.
    KxPoint second, last, none(1.0, 1.0);
    // Side -1 counts from the start of the first line and side 1 from its end, both with a
    // zero-based index. Of three crossings, side -1 with index 1 is xs[1], and side 1 with index 0
    // is xs[2]. The return value stays the number of all crossings, whichever one is chosen.
    ASSERT_EQ(Calc(*fixture.plan, fixture.Profile(), c, xs, ys, -1, 1, &second), 3);
    ExpectNear(second, KxPoint(xs[1], ys[1]), "2SP is the middle one");
    ASSERT_EQ(Calc(*fixture.plan, fixture.Profile(), c, xs, ys, 1, 0, &last), 3);
    ExpectNear(last, KxPoint(xs[2], ys[2]), "SP1 is the last one");
    // Index 3 asks for a fourth crossing of three. The count alone does not reveal the miss, so a
    // caller has to compare the index with it.
    ASSERT_EQ(Calc(*fixture.plan, fixture.Profile(), c, xs, ys, -1, 3, &none), 3);
    EXPECT_EQ(none.x, 1.0) << "4SP does not exist: the result stays";
}

TEST(KxDtmProfileSetIntersections, ANearPointChoosesAndSetsSideAndIndex)
{
    Plan fixture({{kGently, "HZ01"}, {kFiveTimes, "HZ02"}});
    const CrossCase c = CrossCases()[1];
    KxDoubleArray xs, ys;
    // The first call fills xs and ys, from which the near points below are built.
    ASSERT_EQ(Calc(*fixture.plan, fixture.Profile(), c, xs, ys), 5);
    struct Expect
    {
        int crossing;
        int side;
        int index;
    };
    // The side is that of the nearer end, and the index counts from there: crossing 3 of 0 to 4
    // becomes side 1, index 1, since 4 - 3 = 1. The middle crossing, equally far from both ends by
    // count, is left out.
    for (const Expect e : {Expect{4, 1, 0}, Expect{0, -1, 0}, Expect{1, -1, 1}, Expect{3, 1, 1}}) {
        // The offset of 0.2 and 0.3 is a distance of about 0.36, far less than the spacing of the
        // crossings, so the intended one remains the nearest.
        const KxPoint nearPoint(xs[e.crossing] + 0.2, ys[e.crossing] + 0.3);
        KxPoint result;
        // Neither value is a side the call may return here, as the table expects -1 or 1, so the
        // side must come from the near point.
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
    // Both line arguments name horizon 1 of the same profile, the second with a shift of 0.5.
    // Result, near point and arrays are all null: only the count is wanted.
    EXPECT_EQ(fixture.plan->CalcIntersection(fixture.Profile(), 1, -1, 0.0, 0, fixture.Profile(), 1, -1, 0.5, QString(),
                                             0, 0, 1, 0.0, nullptr, &side, &index, nullptr, nullptr, nullptr, nullptr,
                                             nullptr, nullptr, nullptr, nullptr),
              0);
}

TEST(KxDtmProfileSetIntersections, ThroughAPointTheLineWithTheGradientIsIntersected)
{
    Plan fixture({{kGently, "HZ01"}, {kThreeTimes, "HZ02"}});
    // "L2" is (-6, 101.1); the line through it falls by 0.4 to the right.
    QString missing;
    // The oracle gets the gradient line as two points one unit apart, 101.1 - 0.4 = 100.7, and
    // extends it. The crossing with kGently follows from 98.7 - 0.4x = 100.3 + 0.03x, at about
    // (-3.72, 100.19).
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
    // The fixture names its points P1 to P8, so "L2" is no point name but picks the second point
    // of HZ02. The call passes no extension for the second line, yet the line through the point
    // reaches HZ01.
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
    // Starts with an impossible segment number, so the check below proves that the call wrote it.
    std::int64_t segment = -5;
    // A vertical through x = -4 meets HZ02 once (segment 1, from (-6, 101.1) to (-2, 98.7)).
    const KxPoint at =
        KxDtmProfileSet::Intersect(KxPoint(-4, 90), KxPoint(-4, 110), fixture.Profile(), 2, -1, 1, 0.0, 0, 0, &segment);
    // x = -4 is halfway between -6 and -2, so the elevation is the mean of 101.1 and 98.7, which
    // is 99.9.
    ExpectNear(at, KxPoint(-4, 99.9), "vertical");
    EXPECT_EQ(segment, 1);
    // The segment along y = 100 from the right, extended beyond its end: the crossing nearest to its start.
    const KxPoint nearest =
        KxDtmProfileSet::Intersect(KxPoint(10, 100), KxPoint(9, 100), fixture.Profile(), 2, -1, 1, 0.0, 2, 0, nullptr);
    // On the segment from (-2, 98.7) to (3, 100.9) the line climbs 2.2 over 5, and y = 100 is 1.3
    // above its start: x is about 0.95. HZ02 also meets y = 100 further left, further from the
    // start at x = 10.
    ExpectNear(nearest, KxPoint(-2 + 5 * 1.3 / 2.2, 100), "nearest to the start");
    // HZ02 ends at x = 8, so a vertical at 20 misses it; a miss is returned as an invalid point.
    EXPECT_FALSE(
        KxDtmProfileSet::Intersect(KxPoint(20, 90), KxPoint(20, 110), fixture.Profile(), 2, -1, 1, 0.0, 0, 0, nullptr)
            .Valid());
}

namespace kxdtmprofilesetintersectionstest
{
/// The vertices of line (h, l) of the plan's first profile.
Vertices LineOfPlan(const KxDtmProfileSet& plan, int h, int l)
{
    // Vertices are collected in the order of the profile's points, without sorting by x. A point
    // inserted at the wrong place in the line is therefore seen by ExpectLine.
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
    // The size is asserted first, as the loop indexes both lists. In a helper the assertion ends
    // only the helper, so the calling test carries on after a failure.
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
    // With trim set, trimAfter chooses the part that goes: 1 drops the line behind the new point,
    // 0 the line before it.
    int trim = 0;
    int trimAfter = 0;
    // When set, the second line receives the point as well.
    int alsoSecond = 0;
    // When set, the resulting line is written here as x, y pairs and the plan stays as it is.
    KxDoubleArray* preview = nullptr;
};

int Add(KxDtmProfileSet& plan, const AddCall& call, KxReports* reports)
{
    KxProfile* profile = plan.GetProfile(0);
    // The object code has to fit the line that receives the point: a negative h1 stands for an
    // Elling line, which is given EP01.
    tag_OBJINFO info = kxprofileplantest::Info(call.h1 < 0 ? QStringLiteral("EP01") : QStringLiteral("HZ01"));
    return plan.AddIntersection(profile, call.h1, call.h1 < 0 ? 1 : -1, 0.0, 0, profile, call.h2, call.h2 < 0 ? 1 : -1,
                                0.0, QString(), 0, 0, 1, 0.0, call.side, call.index, QStringLiteral("S"), &info,
                                call.trim, call.trimAfter, call.alsoSecond, 7, reports, 1, call.preview);
}

/// The crossings of HZ01 with line h2 of the plan (vertical shift, no extension).
Vertices CrossingsOf(KxDtmProfileSet& plan, int h1, int h2)
{
    // Tests take their expected points from this call and not from constants, so they check where
    // AddIntersection puts the point, while the oracle test checks the coordinates.
    KxDoubleArray xs, ys;
    int side = -1, index = 0;
    plan.CalcIntersection(plan.GetProfile(0), h1, h1 < 0 ? 1 : -1, 0.0, 0, plan.GetProfile(0), h2, h2 < 0 ? 1 : -1, 0.0,
                          QString(), 0, 0, 1, 0.0, nullptr, &side, &index, nullptr, nullptr, nullptr, nullptr, nullptr,
                          &xs, &ys, nullptr);
    Vertices points;
    for (std::int64_t k = 0; k < xs.GetSize(); ++k)
        points.emplace_back(xs[k], ys[k]);
    return points;
}
} // namespace kxdtmprofilesetintersectionstest

TEST(KxDtmProfileSetIntersections, TrimmingAHorizonKeepsTheNewPointAndUndoBringsTheLineBack)
{
    // The middle crossing lies at about (-4.44, 100.17), left of kGently's vertex at 0. Trimming
    // behind it leaves one old vertex and the new point; trimming before it leaves the new point
    // and two old vertices.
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
        // The second line only serves for the intersection and must keep all its vertices.
        ExpectLine(LineOfPlan(*fixture.plan, 2, -1), kThreeTimes);
        // One undo step has to restore both the added point and the trimmed vertices.
        ASSERT_GE(fixture.plan->UndoStep(), 0);
        ExpectLine(LineOfPlan(*fixture.plan, 1, -1), kGently);
    }
}

TEST(KxDtmProfileSetIntersections, AnEllingLineGetsThePointInLineOrderAndIsTrimmedBehindIt)
{
    const Vertices elling = {{-8, 99}, {-3, 101}, {5, 101}, {9, 98}};
    Plan fixture({{kGently, "HZ01"}, {elling, "EP01"}});
    // With the Elling line as the first line, crossings are ordered along it: about x = -5.14 on
    // its rising part and 6.36 on its falling part.
    const Vertices crossings = CrossingsOf(*fixture.plan, -1, 1);
    ASSERT_EQ(crossings.size(), 2u);
    AddCall call;
    call.h1 = -1;
    call.h2 = 1;
    call.side = 1;
    EXPECT_EQ(Add(*fixture.plan, call, nullptr), 1);
    // Side 1, index 0 is the last crossing. It belongs between the vertices at x = 5 and x = 9,
    // not at the end of the line.
    ExpectLine(LineOfPlan(*fixture.plan, -1, 1), {elling[0], elling[1], elling[2], crossings[1], elling[3]});
    KxDoubleArray preview;
    call.trim = 1;
    call.trimAfter = 1;
    call.side = -1;
    call.preview = &preview;
    EXPECT_EQ(Add(*fixture.plan, call, nullptr), 1);
    // Four numbers are two points: the first vertex and the first crossing, behind which the rest
    // of the line is cut off.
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
    // The last crossing, at x = 1.47, falls between the vertices 0 and 10 of HZ01 and between -2
    // and 3 of HZ02, so each line takes it at a different position.
    ExpectLine(LineOfPlan(*fixture.plan, 1, -1), {kGently[0], kGently[1], crossings[2], kGently[2]});
    ExpectLine(LineOfPlan(*fixture.plan, 2, -1),
               {kThreeTimes[0], kThreeTimes[1], kThreeTimes[2], crossings[2], kThreeTimes[3], kThreeTimes[4]});
    // A single step must undo both lines; the CanUndo check below shows that no second step was
    // left for the other one.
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
    // The return value is 1 even though nothing was added, so the refusal can be seen only in the
    // reports and the unchanged plan.
    EXPECT_EQ(Add(*fixture.plan, call, &reports), 1);
    call.side = 1;
    call.index = 4;
    EXPECT_EQ(Add(*fixture.plan, call, &reports), 1);
    // The label is the index plus one, placed before "SP" when counted from the start and after it
    // when counted from the end: side -1, index 3 gives 4SP, and side 1, index 4 gives SP5.
    EXPECT_EQ(
        reports.messages,
        QStringList({QStringLiteral("2|ProfSet|Station 0+100.000: Der Schnittpunkt '4SP' wurde nicht gefunden."),
                     QStringLiteral("2|ProfSet|Station 0+100.000: Der Schnittpunkt 'SP5' wurde nicht gefunden.")}));
    // A refused call must not leave an empty undo step, which the user would otherwise undo
    // without effect.
    EXPECT_EQ(fixture.plan->CanUndo(), 0);
    ExpectLine(LineOfPlan(*fixture.plan, 1, -1), kGently);
}

namespace kxdtmprofilesetintersectionstest
{
QJsonArray Xy(double x, double y)
{
    return QJsonArray{x, y};
}

/// One rounding: the plan's lines, the call, and the oracle's description of the same arc.
struct ArcCase
{
    const char* name;
    std::vector<std::pair<Vertices, const char*>> lines;
    int h1;
    int h2;
    // What is rounded: 0 an intersection with line h2, 1 a line end continued with a slope, 2 a
    // ditch, 3 a vertex.
    int kind;
    // 1 means the end of the line or the part after the intersection, -1 the start or the part
    // before it.
    int end;
    // Chooses the direction on the other side of the corner for an Elling line. In the two cases
    // with kFalling and kRising, which cross at (0, 100), 1 follows kRising to the left and -1 to
    // the right.
    int ellingSide;
    // Passed as a bare pointer, so all four entries must be there. Entry 1 tells what the size
    // means (0 tangent length, 1 radius, 2 ditch depth), entry 2 how the arc is divided (0
    // sagitta, 1 point distance, 2 number of segments), and entry 3 is the shift mode of the
    // second line, 0 for parallel.
    std::vector<int> ints;
    // Four entries as well: the slope of the continuation or the ditch width, the size, the
    // division value, and the shift of the second line. Slopes count outwards from the line: 0.3
    // at the start (-10, 100) leads to (-11, 100.3).
    std::vector<double> values;
    // CalcArc passes the vertex only when this is set, and a null pointer otherwise.
    bool hasVertex;
    KxPoint vertex;
    QJsonObject oracle;
};

QJsonObject ArcOracle(const QJsonValue& corner, const QJsonArray& arm1, const QJsonArray& arm2, bool radius,
                      double size, int division, double value)
{
    // Each arm is a pair of points whose direction leads away from the corner, and the arc runs
    // from arm1 to arm2. Swapping the arms would reverse the expected points.
    return {{"kind", "arc"},
            {"corner", corner},
            {"arm1", arm1},
            {"arm2", arm2},
            {"size", QJsonArray{radius ? "radius" : "tangent", size}},
            {"division", QJsonArray{division, value}}};
}

QJsonObject DitchOracle(const QJsonArray& t1, const QJsonArray& t2, double depth, int division, double value)
{
    // A ditch is given by its two ends and its depth. With width 4 and depth 1 the radius is (2 *
    // 2 + 1 * 1) / (2 * 1) = 2.5.
    return {{"kind", "ditch"}, {"t1", t1}, {"t2", t2}, {"depth", depth}, {"division", QJsonArray{division, value}}};
}

const Vertices kValley = {{-10, 100}, {0, 98}, {10, 101}};
const Vertices kRidge = {{-10, 98}, {0, 100}, {10, 99}};
const Vertices kEnding = {{-10, 100}, {0, 100.5}, {6, 100.2}};
const Vertices kRising = {{-9, 98}, {9, 102}};
const Vertices kFlat = {{-10, 100}, {0, 100}};
const Vertices kEllingOpen = {{-6, 99}, {-1, 101}, {4, 100}, {8, 102}};
const Vertices kFalling = {{-8, 102}, {8, 98}};
/// The shift of kRising to its parallel 0.5 to the left (above it), which meets kGently left of 0: its left
/// normal with x negated.
const KxPoint kLeft(0.5 * 4 / std::hypot(18.0, 4.0), 0.5 * 18 / std::hypot(18.0, 4.0));

std::vector<ArcCase> ArcCases()
{
    // For an intersection the corner is passed as null, so the script finds it from the two arms
    // and the test also checks the corner from the plan.
    const QJsonValue none(QJsonValue::Null);
    return {
        {"vertex, radius, four segments",
         {{kValley, "HZ01"}},
         1,
         0,
         3,
         1,
         1,
         {0, 1, 2, 0},
         {0, 5, 4, 0},
         true,
         KxPoint(0, 98),
         ArcOracle(Xy(0, 98), {Xy(0, 98), Xy(-10, 100)}, {Xy(0, 98), Xy(10, 101)}, true, 5, 2, 4)},
        {"vertex of a ridge, tangent length, sagitta",
         {{kRidge, "HZ01"}},
         1,
         0,
         3,
         1,
         1,
         {0, 0, 0, 0},
         {0, 3, 0.01, 0},
         true,
         KxPoint(0, 100),
         ArcOracle(Xy(0, 100), {Xy(0, 100), Xy(-10, 98)}, {Xy(0, 100), Xy(10, 99)}, false, 3, 0, 0.01)},
        {"line end with a slope, radius, point distance",
         {{kEnding, "HZ01"}},
         1,
         0,
         1,
         1,
         1,
         {0, 1, 1, 0},
         {-0.5, 4, 0.5, 0},
         false,
         KxPoint(),
         ArcOracle(Xy(6, 100.2), {Xy(6, 100.2), Xy(0, 100.5)}, {Xy(6, 100.2), Xy(7, 99.7)}, true, 4, 1, 0.5)},
        {"line start with a slope, tangent length",
         {{kEnding, "HZ01"}},
         1,
         0,
         1,
         -1,
         1,
         {0, 0, 2, 0},
         {0.3, 2, 6, 0},
         false,
         KxPoint(),
         ArcOracle(Xy(-10, 100), {Xy(-10, 100), Xy(-11, 100.3)}, {Xy(-10, 100), Xy(0, 100.5)}, false, 2, 2, 6)},
        {"intersection, after it",
         {{kGently, "HZ01"}, {kRising, "HZ02"}},
         1,
         2,
         0,
         1,
         1,
         {0, 1, 2, 1},
         {0, 3, 5, 0},
         false,
         KxPoint(),
         ArcOracle(none, {Xy(10, 99.8), Xy(0, 100.3)}, {Xy(-9, 98), Xy(9, 102)}, true, 3, 2, 5)},
        {"intersection, before it",
         {{kGently, "HZ01"}, {kRising, "HZ02"}},
         1,
         2,
         0,
         -1,
         1,
         {0, 0, 0, 1},
         {0, 1.5, 0.005, 0},
         false,
         KxPoint(),
         ArcOracle(none, {Xy(9, 102), Xy(-9, 98)}, {Xy(0, 100.3), Xy(10, 99.8)}, false, 1.5, 0, 0.005)},
        {"ditch at the end",
         {{kFlat, "HZ01"}},
         1,
         0,
         2,
         1,
         1,
         {0, 2, 2, 0},
         {4, 1, 8, 0},
         false,
         KxPoint(),
         DitchOracle(Xy(0, 100), Xy(4, 100), 1, 2, 8)},
        {"ditch at the start",
         {{kFlat, "HZ01"}},
         1,
         0,
         2,
         -1,
         1,
         {0, 2, 0, 0},
         {4, 1, 0.01, 0},
         false,
         KxPoint(),
         DitchOracle(Xy(-14, 100), Xy(-10, 100), 1, 0, 0.01)},
        {"Elling line at a vertex",
         {{kEllingOpen, "EP01"}},
         -1,
         0,
         3,
         1,
         1,
         {0, 1, 2, 0},
         {0, 2, 3, 0},
         true,
         KxPoint(-1, 101),
         ArcOracle(Xy(-1, 101), {Xy(-1, 101), Xy(-6, 99)}, {Xy(-1, 101), Xy(4, 100)}, true, 2, 2, 3)},
        {"Elling line end, side 1",
         {{kEllingOpen, "EP01"}},
         -1,
         0,
         1,
         1,
         1,
         {0, 1, 2, 0},
         {1, 2, 3, 0},
         false,
         KxPoint(),
         ArcOracle(Xy(8, 102), {Xy(8, 102), Xy(4, 100)}, {Xy(8, 102), Xy(9, 103)}, true, 2, 2, 3)},
        {"Elling line at an intersection, side 1",
         {{kFalling, "EP01"}, {kRising, "HZ02"}},
         -1,
         2,
         0,
         1,
         1,
         {0, 1, 2, 1},
         {0, 2, 4, 0},
         false,
         KxPoint(),
         ArcOracle(none, {Xy(8, 98), Xy(-8, 102)}, {Xy(9, 102), Xy(-9, 98)}, true, 2, 2, 4)},
        {"Elling line at an intersection, side -1",
         {{kFalling, "EP01"}, {kRising, "HZ02"}},
         -1,
         2,
         0,
         1,
         -1,
         {0, 1, 2, 1},
         {0, 2, 4, 0},
         false,
         KxPoint(),
         ArcOracle(none, {Xy(8, 98), Xy(-8, 102)}, {Xy(-9, 98), Xy(9, 102)}, true, 2, 2, 4)},
        {"intersection with the parallel",
         {{kGently, "HZ01"}, {kRising, "HZ02"}},
         1,
         2,
         0,
         1,
         1,
         {0, 1, 2, 0},
         {0, 3, 5, 0.5},
         false,
         KxPoint(),
         ArcOracle(none, {Xy(0, 100.3), Xy(-10, 100)}, {Xy(-9 - kLeft.x, 98 + kLeft.y), Xy(9 - kLeft.x, 102 + kLeft.y)},
                   true, 3, 2, 5)},
        {"Elling ditch against its end",
         {{kFlat, "EP01"}},
         -1,
         0,
         2,
         1,
         1,
         {0, 2, 2, 0},
         {-4, 1, 6, 0},
         false,
         KxPoint(),
         DitchOracle(Xy(0, 100), Xy(-4, 100), 1, 2, 6)},
    };
}

/// The arc of the case from the plan; its points into `arc`.
int CalcArc(KxDtmProfileSet& plan, const ArcCase& c, std::vector<KxPoint>& arc, KxPoint& corner)
{
    KxDoubleArray xs, ys;
    KxProfile* profile = plan.GetProfile(0);
    // The 0 and -1 after the corner are index and side, here the first crossing from the start.
    // They stand in the opposite order to those of AddIntersection.
    const int count =
        plan.CalcCircle(profile, c.h1, c.h1 < 0 ? 1 : -1, profile, c.h2, -1, c.end, c.ellingSide, c.kind, c.ints.data(),
                        c.values.data(), &xs, &ys, corner, 0, -1, c.hasVertex ? &c.vertex : nullptr);
    arc.clear();
    for (std::int64_t k = 0; k < xs.GetSize(); ++k)
        arc.emplace_back(xs[k], ys[k]);
    return count;
}
} // namespace kxdtmprofilesetintersectionstest

TEST(KxDtmProfileSetIntersections, ArcPointsCentresAndTangentPointsEqualNumpy)
{
    for (const ArcCase& c : ArcCases()) {
        SCOPED_TRACE(c.name);
        QString missing;
        const QStringList expected = Oracle(c.oracle, missing);
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        // Two header lines, centre with radius and then corner, come before the points, and an arc
        // has at least two points.
        ASSERT_GE(expected.size(), 4);
        Plan fixture(c.lines);
        std::vector<KxPoint> arc;
        KxPoint corner;
        const int count = CalcArc(*fixture.plan, c, arc, corner);
        ASSERT_EQ(count, expected.size() - 2);
        ASSERT_EQ(arc.size(), static_cast<std::size_t>(count));
        const KxPoint centre = PointOf(expected[0], 1);
        const double radius = expected[0].split(u' ')[3].toDouble();
        ExpectNear(corner, PointOf(expected[1], 1), "corner");
        for (int k = 0; k < count; ++k) {
            ExpectNear(arc[static_cast<std::size_t>(k)], PointOf(expected[k + 2]), "arc point " + std::to_string(k));
            // The points could match one by one and the radius still be misread, so the distance
            // to the oracle's centre is checked too.
            EXPECT_NEAR(arc[static_cast<std::size_t>(k)].DistTo(centre), radius, kClose) << k;
        }
    }
}

TEST(KxDtmProfileSetIntersections, FourSegmentsGiveFivePoints)
{
    const ArcCase c = ArcCases()[0];
    Plan fixture(c.lines);
    std::vector<KxPoint> arc;
    KxPoint corner;
    // The division counts segments, and both tangent points belong to the arc: n segments give n +
    // 1 points.
    EXPECT_EQ(CalcArc(*fixture.plan, c, arc, corner), 5);
}

TEST(KxDtmProfileSetIntersections, NoArcForAlmostEqualDirectionsOrATooDeepDitch)
{
    // The line end turned back on itself within 0.0005 rad: no rounding with radius 5.
    ArcCase hairpin{"hairpin",
                    {{{{0, 100}, {10, 100}}, "EP01"}},
                    -1,
                    0,
                    1,
                    1,
                    -1,
                    {0, 1, 2, 0},
                    {0.0005, 5, 4, 0},
                    false,
                    KxPoint(),
                    {}};
    // A ditch 2 wide and 1.5 deep.
    ArcCase deep{"deep ditch", {{kFlat, "HZ01"}}, 1, 0, 2, 1, 1, {0, 2, 2, 0}, {2, 1.5, 4, 0}, false, KxPoint(), {}};
    // Kind 3 at (0, 100), the last point of kFlat: there is no line beyond it to round towards.
    ArcCase ending = deep;
    ending.kind = 3;
    ending.hasVertex = true;
    ending.vertex = KxPoint(0, 100);
    for (const ArcCase& c : {hairpin, deep, ending}) {
        Plan fixture(c.lines);
        std::vector<KxPoint> arc;
        KxPoint corner;
        EXPECT_EQ(CalcArc(*fixture.plan, c, arc, corner), 0) << c.name;
    }
    ArcCase shallow = deep;
    // Half of the width 2 is 1, the depth of a semicircle: 1.5 goes beyond it and gives no arc,
    // 0.99 stays below it and gives four segments with five points.
    shallow.values[1] = 0.99;
    Plan fixture(shallow.lines);
    std::vector<KxPoint> arc;
    KxPoint corner;
    EXPECT_EQ(CalcArc(*fixture.plan, shallow, arc, corner), 5) << "0.999 deep is still a ditch";
}

namespace kxdtmprofilesetintersectionstest
{
int AddArc(KxDtmProfileSet& plan, const ArcCase& c, KxReports* reports, KxDoubleArray* preview, int index = 0)
{
    KxProfile* profile = plan.GetProfile(0);
    tag_OBJINFO info = kxprofileplantest::Info(c.h1 < 0 ? QStringLiteral("EP01") : QStringLiteral("HZ01"));
    // A preview pointer that is not null asks for the resulting line only. `index` picks the
    // crossing from the start for roundings at an intersection.
    return plan.AddCircle(profile, c.h1, c.h1 < 0 ? 1 : -1, profile, c.h2, -1, c.end, c.ellingSide, c.kind,
                          c.ints.data(), c.values.data(), &info, index, -1, c.hasVertex ? &c.vertex : nullptr, 9,
                          reports, 1, preview);
}

Vertices Joined(const Vertices& before, const std::vector<KxPoint>& arc, const Vertices& after)
{
    Vertices line = before;
    for (const KxPoint& p : arc)
        line.emplace_back(p.x, p.y);
    line.insert(line.end(), after.begin(), after.end());
    return line;
}

/// The vertices of the line whose abscissa lies below (or above) the value.
Vertices Part(const Vertices& line, double x, bool below)
{
    Vertices part;
    for (const auto& v : line) {
        // Both comparisons are strict, so a vertex exactly at the value belongs to neither part.
        if (below ? v.first < x : v.first > x) part.push_back(v);
    }
    return part;
}
} // namespace kxdtmprofilesetintersectionstest

TEST(KxDtmProfileSetIntersections, TheArcReplacesThePartOfTheLineItRounds)
{
    const std::vector<ArcCase> cases = ArcCases();
    struct Expect
    {
        std::size_t arcCase;
        bool keepBefore;
        bool keepAfter;
    };
    // Vertex: both sides stay; line end and intersection after it: what lies beyond the first tangent point goes;
    // a ditch at the end: the whole line stays; an Elling line alike.
    for (const Expect e :
         {Expect{0, true, true}, Expect{2, true, false}, Expect{4, true, false}, Expect{5, false, true},
          Expect{6, true, false}, Expect{8, true, true}, Expect{9, true, false}, Expect{10, true, false}}) {
        const ArcCase& c = cases[e.arcCase];
        SCOPED_TRACE(c.name);
        Plan fixture(c.lines);
        std::vector<KxPoint> arc;
        KxPoint corner;
        ASSERT_GT(CalcArc(*fixture.plan, c, arc, corner), 0);
        const int l = c.h1 < 0 ? 1 : -1;
        const Vertices original = LineOfPlan(*fixture.plan, c.h1, l);
        // The margin of 1e-7 keeps a vertex that coincides with a tangent point from being listed
        // twice. For the ditch at the end, the arc starts at the line's last vertex (0, 100), so
        // only (-10, 100) is taken from the old line.
        const Vertices expected = Joined(e.keepBefore ? Part(original, arc.front().x - 1e-7, true) : Vertices(), arc,
                                         e.keepAfter ? Part(original, arc.back().x + 1e-7, false) : Vertices());
        KxDoubleArray preview;
        ASSERT_EQ(AddArc(*fixture.plan, c, nullptr, &preview), 1);
        // Compared exactly, not within kClose: a preview must not touch a single coordinate.
        EXPECT_EQ(LineOfPlan(*fixture.plan, c.h1, l), original) << "a preview changes nothing";
        Vertices previewed;
        // The preview is flat, x and y in turn, so two entries make one vertex.
        for (std::int64_t k = 0; k + 1 < preview.GetSize(); k += 2)
            previewed.emplace_back(preview[k], preview[k + 1]);
        ExpectLine(previewed, expected);
        // The same call without a preview must produce the line just previewed, and one undo step
        // must bring the original back.
        ASSERT_EQ(AddArc(*fixture.plan, c, nullptr, nullptr), 1);
        ExpectLine(LineOfPlan(*fixture.plan, c.h1, l), expected);
        ASSERT_GE(fixture.plan->UndoStep(), 0);
        ExpectLine(LineOfPlan(*fixture.plan, c.h1, l), original);
    }
}

TEST(KxDtmProfileSetIntersections, ArcPointsOfAHorizonGetNamesOfTheirOwn)
{
    const ArcCase c = ArcCases()[0];
    Plan fixture(c.lines);
    ASSERT_EQ(AddArc(*fixture.plan, c, nullptr, nullptr), 1);
    KxProfile* profile = fixture.plan->GetProfile(0);
    QStringList names;
    // Trimmed, so that names which differ only in surrounding blanks count as equal.
    for (std::int64_t k = 0; k < profile->GetPointCount(); ++k)
        names << profile->GetPointName(k).trimmed();
    // The three vertices of kValley lose the middle one and gain five arc points: 3 - 1 + 5 = 7.
    EXPECT_EQ(names.size(), 7);
    // removeDuplicates returns how many entries it took out, so 0 means that all names differ.
    EXPECT_EQ(names.removeDuplicates(), 0);
    EXPECT_FALSE(names.contains(QString()));
}

TEST(KxDtmProfileSetIntersections, ARoundingAtAMissingIntersectionIsReportedOtherKindsSilently)
{
    const std::vector<ArcCase> cases = ArcCases();
    RecordingReports reports;
    Plan fixture(cases[4].lines);
    // kGently and kRising cross once, at about x = 1.10, so index 1 asks for a second crossing
    // that does not exist and the message names 2SP.
    EXPECT_EQ(AddArc(*fixture.plan, cases[4], &reports, nullptr, 1), 1);
    ArcCase deep = cases[6];
    // 2 wide and 1.5 deep gives no arc. The call still returns 1 and adds no message, so the list
    // below holds only the one from the intersection.
    deep.values = {2, 1.5, 4, 0};
    EXPECT_EQ(AddArc(*fixture.plan, deep, &reports, nullptr), 1);
    EXPECT_EQ(reports.messages,
              QStringList{QStringLiteral("2|ProfSet|Station 0+100.000: Der Schnittpunkt '2SP' wurde nicht gefunden.")});
    EXPECT_EQ(fixture.plan->CanUndo(), 0);
}

TEST(KxDtmProfileSetIntersections, TheSheetInterfaceReachesThePlansEdits)
{
    const ArcCase c = ArcCases()[0];
    Plan fixture(c.lines);
    // The calls go through the base class, so they reach the plan's own versions only by virtual
    // dispatch.
    KxProfileSet& sheetSide = *fixture.plan;
    std::vector<int> ints = c.ints;
    std::vector<double> values = c.values;
    KxPoint vertex = c.vertex;
    tag_OBJINFO info = kxprofileplantest::Info(QStringLiteral("HZ01"));
    KxDoubleArray xs, ys;
    KxPoint corner;
    // A vertex needs no second line, so its profile is null and its number 0.
    EXPECT_EQ(sheetSide.CalcCircle(fixture.Profile(), 1, -1, nullptr, 0, -1, 1, 1, 3, ints.data(), values.data(), &xs,
                                   &ys, corner, 0, -1, &vertex),
              5);
    EXPECT_EQ(sheetSide.AddCircle(fixture.Profile(), 1, -1, nullptr, 0, -1, 1, 1, 3, ints.data(), values.data(), &info,
                                  0, -1, &vertex, 0, nullptr, 1),
              1);
    // Two remaining vertices and five arc points, which shows that the edit arrived in the plan
    // itself.
    EXPECT_EQ(LineOfPlan(*fixture.plan, 1, -1).size(), 7u);
}
