// The constructions of the drawing document's cross-section tasks on three cross-section plans of one project, each
// with its own horizons 1 and 2: a cover whose every segment lies at the cover thickness from the line of its source
// segment and no vertex closer to the old line (GDAL/ogr Distance, data/profileedit/line_constructions.py with
// /usr/bin/python3), a shift that moves every point exactly, a
// cover too thin to matter that leaves every station alone, boundaries from the axis and from a reference point at
// each station's own lowest and highest value (numpy), and the coupled course of both horizons against the
// script's reference of the crossings (ogr Intersection) and the line followed between them (numpy).

#include "KxProfileEditFixture.h"

#include "data/KxDrawData.h"
#include "document/KxDrawDoc.h"
#include "objects/KxLineTypes.h"
#include "sheet/KxDrawSheet.h"

#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

using kxprofileedittest::PointsOf;
using kxprofileplantest::MakePlan;
using kxprofileplantest::Point;
using kxprofileplantest::Projects;

namespace kxprofilelineconstructionstest
{
/// Horizons 1 and 2 of one station: (offset, elevation) pairs, each reaching beyond the other on one side.
struct StationLines
{
    // Both lines are stored flat, offsets at even and elevations at odd indices, so a line has
    // size() / 2 points and its last offset is at size() - 2.
    double station;
    std::vector<double> first;
    std::vector<double> second;
};

std::vector<StationLines> Stations()
{
    // The lines cross differently at each station: three times at 100, once at 120, twice at 140.
    // At 120 horizon 2 rises 0.5 m per m from 99.5 at offset 0 and meets the level 100.5 of
    // horizon 1 at offset 2.
    return {{100.0, {-10, 100, -3, 100.2, 4, 100}, {-8, 99, -4, 101, 0, 99, 4, 101, 10, 99}},
            {120.0, {-9, 100.5, 3, 100.5}, {0, 99.5, 8, 103.5}},
            {140.0, {-10, 101, -2, 100, 5, 101}, {-6, 99.8, -3, 100.9, 1, 99.9, 9, 101.8}}};
}

/// The three plans on their sheets and the document that edits them.
struct PlanRun
{
    PlanRun() : projects(1)
    {
        // Numbering restarts at each station and runs on from horizon 1 to horizon 2. A station
        // may have at most nine points in both lines together; station 100 uses eight.
        static const char* names[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
        for (const StationLines& s : Stations()) {
            std::vector<Point> points;
            int n = 0;
            for (std::size_t k = 0; k + 1 < s.first.size(); k += 2)
                points.push_back({names[n++], s.first[k], s.station, s.first[k + 1], "HZ01"});
            for (std::size_t k = 0; k + 1 < s.second.size(); k += 2)
                points.push_back({names[n++], s.second[k], s.station, s.second[k + 1], "HZ02"});
            projects.AddProfile(0, 3, s.station, points);
        }
        for (const StationLines& s : Stations()) {
            // The plan is asked for with the same 3 and station the profile was added with above,
            // which is why Ready() expects exactly one profile in it.
            plans.push_back(MakePlan(3, s.station));
            sheets.push_back(std::make_unique<KxDrawSheet>(plans.back().get(), &data));
            sheets.back()->SetLineTypes(&lineTypes);
            // The targets are plain pointers to sheets owned by the vector above. They stay valid
            // while that vector grows, because only the unique_ptrs move and not the sheets.
            targets.push_back(sheets.back().get());
        }
    }
    // Must hold before First() is used, which takes plan 0 and its profile without checking; the
    // tests therefore assert it right after building the run.
    bool Ready() const
    {
        for (const auto& plan : plans)
            if (!plan || plan->GetProfileCount() != 1) return false;
        return true;
    }
    KxProfile* First() const { return plans[0]->GetProfile(0); }

    // The order of the members matters: they are destroyed from the bottom up, so the document and
    // the sheets go before the plans, the drawing data and the line types the sheets point to, and
    // the projects go last.
    Projects projects;
    KxLineTypes lineTypes{0};
    KxDrawData data{KxCoreServices::Get()};
    std::vector<std::unique_ptr<KxDtmProfileSet>> plans;
    std::vector<std::unique_ptr<KxDrawSheet>> sheets;
    std::vector<KxDrawSheet*> targets;
    KxDrawDoc doc{KxCoreServices::Get()};
};

/// The points of horizon h of the plan, in offset order.
std::vector<PTPROF> Horizon(const KxDtmProfileSet& plan, int h)
{
    // The records are collected anew on each call, so a result taken before an edit keeps the old
    // course and can be compared with a later one.
    std::vector<PTPROF> records;
    plan.GetProfile(0)->GetHorizonLine(h, records, 0);
    return records;
}

QJsonArray Flat(const std::vector<PTPROF>& points)
{
    // Gives the same flat offset, elevation order as StationLines, so the script can be fed from a
    // plan or from the table.
    QJsonArray flat;
    for (const PTPROF& p : points) {
        flat.append(p.offset);
        flat.append(p.elevation);
    }
    return flat;
}

QJsonArray Flat(const std::vector<double>& values)
{
    QJsonArray flat;
    for (double v : values)
        flat.append(v);
    return flat;
}

/// The script's lines for the kind and cases; empty with the test skipped when the oracle cannot run.
QStringList Oracle(const char* kind, const QJsonArray& cases, bool* skipped)
{
    // All cases go to the script in one run, and the tests read one output line per case in the
    // order of the request.
    QJsonObject request{{QStringLiteral("kind"), QString::fromLatin1(kind)}, {QStringLiteral("cases"), cases}};
    QString missing, error;
    const QStringList out =
        kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("profileedit/line_constructions.py")),
                                {QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact))}, missing,
                                error);
    *skipped = !missing.isEmpty();
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return out;
}

std::vector<double> Numbers(const QString& line)
{
    std::vector<double> values;
    // Empty parts are dropped, so doubled or trailing blanks add no numbers. Text that is not a
    // number would become 0, so a caller expecting words such as "none" must test for them first.
    for (const QString& v : line.split(u' ', Qt::SkipEmptyParts))
        values.push_back(v.toDouble());
    return values;
}
} // namespace kxprofilelineconstructionstest

using namespace kxprofilelineconstructionstest;

TEST(KxProfileLineConstructions, ACoverLiesAtItsThicknessFromTheOldLineInEveryStation)
{
    PlanRun run;
    ASSERT_TRUE(run.Ready());
    std::vector<std::vector<PTPROF>> before;
    // The old lines are copied first, because the edit changes horizon 1 of the plans in place.
    for (const auto& plan : run.plans)
        before.push_back(Horizon(*plan, 1));
    // The argument before the thickness selects the construction, 0 for the cover here and 1 for
    // the shift in the next test. The reference profile is that of the first plan, yet the edit
    // reaches all three through the targets.
    run.doc.CopyCoverShiftProf(run.First(), 1, -1, nullptr, 0, 1, 0, 0.3, 0.0, QStringLiteral("L1-R1"), 0, run.targets);
    QJsonArray cases;
    for (std::size_t i = 0; i < run.plans.size(); ++i) {
        const std::vector<PTPROF> after = Horizon(*run.plans[i], 1);
        // A cover keeps one vertex per old vertex; only then does segment k of the new line belong
        // to segment k of the old one.
        ASSERT_EQ(after.size(), before[i].size()) << i;
        EXPECT_GT(after[0].elevation, before[i][0].elevation) << "a horizon is covered from above";
        cases.append(QJsonArray{Flat(before[i]), Flat(after)});
    }
    bool skipped = false;
    const QStringList out = Oracle("cover", cases, &skipped);
    if (skipped) GTEST_SKIP() << "no ogr";
    ASSERT_EQ(out.size(), 3);
    for (qsizetype i = 0; i < out.size(); ++i) {
        const std::vector<double> distances = Numbers(out[i]);
        const std::size_t vertices = before[static_cast<std::size_t>(i)].size();
        // The script answers two distances per segment and then one per vertex: 2 * (v - 1) + v =
        // 3v - 2. Three vertices give seven numbers, 0 to 3 for the segments and 4 to 6 for the
        // vertices.
        ASSERT_EQ(distances.size(), 3 * vertices - 2) << i;
        for (std::size_t k = 0; k + 1 < vertices; ++k) {
            EXPECT_NEAR(distances[2 * k], 0.3, 1e-6) << "station " << i << " segment " << k;
            EXPECT_NEAR(distances[2 * k + 1], 0.3, 1e-6) << "station " << i << " segment " << k;
        }
        // Vertices have only a lower bound, because on the outer side of a bend the corner of a
        // parallel line lies farther away than the thickness. The k in the message is the position
        // in the output; the vertex number is k - 2 * (v - 1).
        for (std::size_t k = 2 * (vertices - 1); k < distances.size(); ++k)
            EXPECT_GE(distances[k], 0.3 - 1e-6) << "station " << i << " vertex " << k;
    }
}

TEST(KxProfileLineConstructions, AShiftMovesEveryPointExactlyAndATinyCoverChangesNoStation)
{
    PlanRun run;
    ASSERT_TRUE(run.Ready());
    std::vector<kxprofileedittest::PlanPoints> untouched;
    for (const auto& plan : run.plans)
        untouched.push_back(PointsOf(*plan));
    // A thickness of 0.00005 m must leave the points equal and record no undo step. The single
    // UndoStep further down relies on that, since the shift is then the only step to take back.
    run.doc.CopyCoverShiftProf(run.First(), 1, -1, nullptr, 0, 1, 0, 0.00005, 0.0, QStringLiteral("L1-R1"), 0,
                               run.targets);
    for (std::size_t i = 0; i < run.plans.size(); ++i) {
        EXPECT_TRUE(PointsOf(*run.plans[i]) == untouched[i]) << i;
        EXPECT_EQ(run.plans[i]->CanUndo(), 0) << i;
    }

    // 0.2 m across and -0.5 m up.
    run.doc.CopyCoverShiftProf(run.First(), 1, -1, nullptr, 0, 1, 1, -0.5, 0.2, QStringLiteral("L1-R1"), 0,
                               run.targets);
    const std::vector<StationLines> stations = Stations();
    for (std::size_t i = 0; i < run.plans.size(); ++i) {
        const std::vector<PTPROF> moved = Horizon(*run.plans[i], 1);
        const std::vector<double>& first = stations[i].first;
        ASSERT_EQ(moved.size() * 2, first.size()) << i;
        for (std::size_t k = 0; k < moved.size(); ++k) {
            // Each point moves by plain addition, for example (-10, 100) to (-9.8, 99.5), so the
            // tolerance only has to cover rounding.
            EXPECT_NEAR(moved[k].offset, first[2 * k] + 0.2, 1e-12) << i << '/' << k;
            EXPECT_NEAR(moved[k].elevation, first[2 * k + 1] - 0.5, 1e-12) << i << '/' << k;
        }
        EXPECT_EQ(Horizon(*run.plans[i], 2).size() * 2, stations[i].second.size()) << "horizon 2 stays";
    }
    // One undo per station takes the whole shift back.
    for (std::size_t i = 0; i < run.plans.size(); ++i) {
        run.plans[i]->UndoStep();
        // The comparison covers the whole plan as it was before both edits, not just horizon 1.
        EXPECT_TRUE(PointsOf(*run.plans[i]) == untouched[i]) << i;
    }
}

TEST(KxProfileLineConstructions, BoundariesStandAtEachStationsOwnLowestAndHighestValue)
{
    PlanRun run;
    ASSERT_TRUE(run.Ready());
    QJsonArray cases;
    for (const StationLines& s : Stations()) {
        std::vector<double> elevations;
        // The elevations of both horizons are pooled, starting at index 1 to pass over the
        // offsets. Station 100 gives 99 to 101, station 120 gives 99.5 to 103.5 and station 140
        // gives 99.8 to 101.8.
        for (const auto* line : {&s.first, &s.second})
            for (std::size_t k = 1; k < line->size(); k += 2)
                elevations.push_back((*line)[k]);
        cases.append(Flat(elevations));
    }
    bool skipped = false;
    const QStringList out = Oracle("ranges", cases, &skipped);
    if (skipped) GTEST_SKIP() << "no python";
    ASSERT_EQ(out.size(), 3);
    tag_OBJINFO info = kxprofileplantest::Info(QStringLiteral("HZ09"));
    KxCoorBase* project = run.projects.Project(0).base();
    // Without a reference profile the 5.0 counts from the axis, so the boundary stands at the same
    // offset in each station.
    run.doc.AddProfBoundary(project, 9, 5.0, QStringLiteral("U"), QStringLiteral("O"), &info, run.targets, nullptr, 0,
                            -1, QString());
    tag_OBJINFO beside = kxprofileplantest::Info(QStringLiteral("HZ08"));
    // With horizon 1 and R1 as reference the 2.0 counts from the right end of that line in each
    // station: offsets 6, 5 and 7. Horizon 9 already stands there, but it spans just the station's
    // range and so does not widen it.
    run.doc.AddProfBoundary(project, 8, 2.0, QStringLiteral("U"), QStringLiteral("O"), &beside, run.targets,
                            run.First(), 1, -1, QStringLiteral("R1"));
    const std::vector<StationLines> stations = Stations();
    for (std::size_t i = 0; i < run.plans.size(); ++i) {
        SCOPED_TRACE(i);
        const std::vector<double> range = Numbers(out[static_cast<qsizetype>(i)]);
        ASSERT_EQ(range.size(), 2u);
        const double rightEnd = stations[i].first[stations[i].first.size() - 2];
        for (const auto& [h, offset] : {std::pair{9, 5.0}, std::pair{8, rightEnd + 2.0}}) {
            const std::vector<PTPROF> boundary = Horizon(*run.plans[i], h);
            ASSERT_EQ(boundary.size(), 2u) << h;
            std::vector<double> heights;
            for (const PTPROF& p : boundary) {
                EXPECT_NEAR(p.offset, offset, 1e-12) << h;
                heights.push_back(p.elevation);
            }
            // Both points have the same offset, so offset order does not settle which comes first;
            // sorting makes the lower one heights[0].
            std::sort(heights.begin(), heights.end());
            EXPECT_NEAR(heights[0], range[0], 1e-9) << h;
            EXPECT_NEAR(heights[1], range[1], 1e-9) << h;
        }
    }
}

TEST(KxProfileLineConstructions, TheCoupledCourseFollowsTheReferenceInEveryStation)
{
    struct Case
    {
        double shift1, shift2;
        int lower;
    };
    const Case cases[] = {{0.0, 0.0, 0}, {0.2, -0.1, 1}, {-0.1, 0.4, 0}};
    QJsonArray request;
    // Cases outside, stations inside: the result loop below must nest the same way, as it only
    // counts the lines up.
    for (const Case& c : cases)
        for (const StationLines& s : Stations())
            request.append(QJsonArray{Flat(s.first), Flat(s.second), c.shift1, c.shift2, c.lower});
    bool skipped = false;
    const QStringList out = Oracle("couple", request, &skipped);
    if (skipped) GTEST_SKIP() << "no ogr";
    ASSERT_EQ(out.size(), 9);
    qsizetype line = 0;
    for (const Case& c : cases) {
        // Each case starts from a fresh set of plans, because the coupled course replaces horizon
        // 1 and the next case needs the original line.
        PlanRun run;
        ASSERT_TRUE(run.Ready());
        run.doc.ConnectProfiles(run.First(), 1, c.shift1, run.First(), 2, c.shift2, c.lower, nullptr, 0, run.targets);
        for (std::size_t i = 0; i < run.plans.size(); ++i, ++line) {
            SCOPED_TRACE(testing::Message() << "case " << c.shift1 << '/' << c.shift2 << '/' << c.lower << " station "
                                            << i);
            // Stops here if the script found no course; otherwise the word would be read as a
            // number below.
            ASSERT_NE(out[line], QStringLiteral("none"));
            const std::vector<double> expected = Numbers(out[line]);
            const std::vector<PTPROF> course = Horizon(*run.plans[i], 1);
            // The script gives three numbers per point: offset, elevation and a mark that is not 0
            // at a crossing.
            ASSERT_EQ(course.size() * 3, expected.size());
            for (std::size_t k = 0; k < course.size(); ++k) {
                EXPECT_NEAR(course[k].offset, expected[3 * k], 1e-6) << k;
                EXPECT_NEAR(course[k].elevation, expected[3 * k + 1], 1e-6) << k;
                // Points at a crossing must be named XS and the others must not. Without shifts,
                // station 120 has its one crossing at (2, 100.5). The name is trimmed so that
                // padding does not count.
                EXPECT_EQ(course[k].name.trimmed() == QStringLiteral("XS"), expected[3 * k + 2] != 0.0) << k;
            }
            EXPECT_EQ(Horizon(*run.plans[i], 2).size() * 2, Stations()[i].second.size()) << "horizon 2 stays";
        }
    }
}
