// KxParallelBuilder on a project of the project database: the parallels of straight-segment polylines at +-d
// against shapely's mitre offsets (data/linecons/parallel/parallel_oracle.py, its output parallel_oracle.out), a
// closed ring giving a closed parallel, arcs keeping their centres with the radius changed by the distance, the
// heights of the five modes, the masks of new points and lines, one undo group per run and a refusal part-way
// that undoes the run.

#include "linecons/KxParallelBuilder.h"

#include "KxObsListFiles.h"
#include "KxParallelTestSupport.h"
#include "api/KxProject.h"
#include "framework/KxUndoMemory.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace kxparallelbuildertest
{
struct XY
{
    double x, y;
};

/// The cases of the oracle's output: per name and distance the source line and the expected parallel.
struct OracleCase
{
    // Cases of the same line at different distances hold copies of the same source.
    std::vector<XY> source, expected;
};

// Each block is a head line of at least three words, the last being the number of points, followed
// by that many lines of x and y. A head starting with "case" gives the expected parallel and is
// filed under name and distance, such as "RING -2.000"; another head gives a source line. A file
// that cannot be opened gives an empty map, which the tests notice by size or by name.
std::map<std::string, OracleCase> ReadOracle()
{
    std::map<std::string, OracleCase> cases;
    QFile file(kxtest::DataPath(QStringLiteral("linecons/parallel/parallel_oracle.out")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return cases;
    QTextStream in(&file);
    std::vector<XY> source;
    while (!in.atEnd()) {
        const QStringList head = in.readLine().split(u' ', Qt::SkipEmptyParts);
        // Blank and short lines between the blocks are passed over; a head must have its three
        // words because head[2] is read below.
        if (head.size() < 3) continue;
        const bool isCase = head[0] == QStringLiteral("case");
        const int n = head.back().toInt();
        std::vector<XY> points;
        for (int i = 0; i < n; ++i) {
            const QStringList xy = in.readLine().split(u' ', Qt::SkipEmptyParts);
            // A missing coordinate reads as 0 rather than stopping the test, so a cut-off file
            // shows up as a wrong position.
            points.push_back({xy.value(0).toDouble(), xy.value(1).toDouble()});
        }
        if (!isCase) {
            // The source line stays in force for the cases that follow it, until the next one
            // replaces it.
            source = points;
            continue;
        }
        cases[(head[1] + u' ' + head[2]).toStdString()] = {source, points};
    }
    return cases;
}

// Each test gets a fresh project, so line and point counts start from what the test itself adds.
// Build takes the settings member along, and a run may move its masks on; a test with several runs
// therefore carries them from one to the next.
class KxParallelBuilderTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        project.SetUndoFeedback(&feedback);
        // The source refers to the project, so it is declared after it and destroyed before it.
        source = std::make_unique<kxparalleltest::ForwardingSource>(*project);
    }
    // Adds a point with or without a height. Validity 7 means that x, y and z are valid, 3 that
    // only x and y are; the 0.0 passed for a missing height is then no height at all.
    std::int64_t Add(const QString& name, double x, double y, double z = KxParallelBuilder::kUnset)
    {
        int mode = 0;
        const bool height = z != KxParallelBuilder::kUnset;
        return project->AddTaskPoint(name, KxPoint3D(x, y, height ? z : 0.0), height ? 7u : 3u, tag_OBJINFO(), &mode,
                                     KxFeedback::Silent());
    }
    /// A polyline through new points named prefix1, prefix2, ... at the positions.
    std::int64_t Line(const QString& name, const QString& prefix, const std::vector<XY>& xy,
                      const std::vector<double>& z = {})
    {
        // Heights are matched by position, and z may be shorter than xy: the points beyond its end
        // get no height. The names count from 1.
        std::vector<std::int64_t> points;
        for (std::size_t i = 0; i < xy.size(); ++i)
            points.push_back(Add(prefix + QString::number(i + 1), xy[i].x, xy[i].y,
                                 i < z.size() ? z[i] : KxParallelBuilder::kUnset));
        return project->AddPolyline(name, points.data(), std::int64_t(points.size()));
    }
    KxParallelBuilder::Outcome Build(const std::vector<std::int64_t>& lines)
    {
        // A new builder for each run, so nothing but the settings and the project connects two
        // runs.
        KxParallelBuilder builder(*project, *source, feedback);
        return builder.Build(lines, settings);
    }
    std::vector<KxPoint3D> Vertices(std::int64_t line) const
    {
        // A closed line lists its first point again at the end, so a ring of four corners gives
        // five vertices.
        std::vector<KxPoint3D> points;
        for (std::int64_t n = 0; n < project->GetLineVertexCount(line); ++n)
            points.push_back(project->GetPoint3D(project->GetLineVertex(line, n)));
        return points;
    }
    QStringList VertexNames(std::int64_t line) const
    {
        QStringList names;
        for (std::int64_t n = 0; n < project->GetLineVertexCount(line); ++n)
            names << project->GetPointName(project->GetLineVertex(line, n), 0);
        return names;
    }

    KxTestProject project;
    KxRecordingFeedback feedback;
    std::unique_ptr<kxparalleltest::ForwardingSource> source;
    // The defaults count: MasksNameTheNewPointsAndLines expects "*i" as point mask and a line mask
    // that turns "K" into "Kl".
    KxParallelBuilder::Settings settings;
};
} // namespace kxparallelbuildertest

using namespace kxparallelbuildertest;

TEST_F(KxParallelBuilderTest, StraightParallelsEqualShapelysMitreOffsetsOnBothSides)
{
    const std::map<std::string, OracleCase> cases = ReadOracle();
    ASSERT_EQ(cases.size(), 8u) << "the oracle's output is missing";
    int k = 0;
    for (const auto& [name, c] : cases) {
        // A ring's expected corners start at another vertex and cannot be compared by index; the
        // next test takes them.
        if (name.rfind("RING", 0) == 0) continue;
        SCOPED_TRACE(name);
        // The key carries the distance behind its blank, sign included: a key ending in " -2.000"
        // gives -2.
        settings.distance = std::stod(name.substr(name.find(' ') + 1));
        ++k;
        // All cases share one project, so the running number keeps line and point names apart: L1
        // with S1-1, S1-2, then L2 with S2-1.
        const std::int64_t line = Line(QStringLiteral("L%1").arg(k), QStringLiteral("S%1-").arg(k), c.source);
        ASSERT_GE(line, 0);
        // New lines are appended, so the count before the run is the index of the parallel built
        // by it.
        const std::int64_t before = project->GetLineCount(0);
        const KxParallelBuilder::Outcome outcome = Build({line});
        ASSERT_FALSE(outcome.failed);
        ASSERT_EQ(outcome.lines, 1);
        ASSERT_EQ(project->GetLineCount(0), before + 1);
        const std::vector<KxPoint3D> got = Vertices(before);
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            // Comparison by index also fixes the direction: the parallel must run the same way as
            // the oracle's.
            EXPECT_NEAR(got[i].x, c.expected[i].x, 1e-6) << i;
            EXPECT_NEAR(got[i].y, c.expected[i].y, 1e-6) << i;
        }
    }
}

TEST_F(KxParallelBuilderTest, AClosedRingGivesAClosedParallelEndingOnItsFirstNewPoint)
{
    const std::map<std::string, OracleCase> cases = ReadOracle();
    for (const char* name : {"RING 2.000", "RING -2.000"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(cases.count(name), 1u);
        const OracleCase& c = cases.at(name);
        std::vector<std::int64_t> points;
        // Character 5 of the key is the minus sign or the first digit, so the two rings get points
        // MR1 to MR4 and PR1 to PR4 in the same project.
        for (std::size_t i = 0; i < c.source.size(); ++i)
            points.push_back(Add(QStringLiteral("%1R%2").arg(QChar(name[5] == '-' ? 'M' : 'P')).arg(i + 1),
                                 c.source[i].x, c.source[i].y));
        // The ring is closed by the same point once more, not by a second point at the same place;
        // with the four corners that makes the 5 passed below.
        points.push_back(points.front());
        const std::int64_t line = project->AddPolyline(QStringLiteral("Ring"), points.data(), 5);
        ASSERT_TRUE(project->IsLineClosed(line));
        settings.distance = name[5] == '-' ? -2.0 : 2.0;
        const std::int64_t pointsBefore = project->GetPointCount();
        ASSERT_EQ(Build({line}).lines, 1);
        const std::int64_t parallel = project->GetLineCount(0) - 1;
        EXPECT_TRUE(project->IsLineClosed(parallel));
        // Five vertices but four new points: the last vertex must be the first new point itself,
        // or the parallel would only look closed.
        EXPECT_EQ(project->GetPointCount() - pointsBefore, 4) << "the closing vertex reuses the first new point";
        const std::vector<KxPoint3D> got = Vertices(parallel);
        ASSERT_EQ(got.size(), 5u);
        // The buffer's ring starts elsewhere: every corner of the oracle is one of the parallel's.
        for (const XY& corner : c.expected) {
            const bool found = std::any_of(got.begin(), got.end(), [&](const KxPoint3D& p) {
                return std::hypot(p.x - corner.x, p.y - corner.y) < 1e-6;
            });
            EXPECT_TRUE(found) << corner.x << " " << corner.y;
        }
    }
}

TEST_F(KxParallelBuilderTest, ArcsKeepTheirCentresAndChangeTheirRadiusByTheDistance)
{
    // A(0, 0), B(50, 50), C(100, 0): rounding the corner at B puts both legs on the circle about (50, 0) of
    // radius 50 (numpy: the circumcentre of the three points), turning clockwise, so that the right side is inside.
    const std::int64_t line = Line(QStringLiteral("Bogen"), QStringLiteral("B"), {{0, 0}, {50, 50}, {100, 0}});
    ASSERT_EQ(project.SetLineArc(line, 1), 1);
    std::vector<std::int64_t> entries;
    std::vector<double> radii;
    project->GetLineEntries(line, entries, radii);
    // One radius for each of the two legs.
    ASSERT_EQ(radii.size(), 2u);
    // A positive distance goes to the right, here towards the centre: 3 gives a radius of 47, -3
    // one of 53. Both parallels come from the same source line.
    for (const double d : {3.0, -3.0}) {
        SCOPED_TRACE(d);
        settings.distance = d;
        ASSERT_EQ(Build({line}).lines, 1);
        const std::int64_t parallel = project->GetLineCount(0) - 1;
        project->GetLineEntries(parallel, entries, radii);
        ASSERT_EQ(radii.size(), 2u);
        // Only the size of the radius is compared, not its sign.
        for (const double r : radii)
            EXPECT_NEAR(std::fabs(r), 50.0 - d, 1e-6);
        // The right radius alone would not show a moved centre, so every vertex must also lie at
        // that distance from (50, 0).
        for (const KxPoint3D& p : Vertices(parallel))
            EXPECT_NEAR(std::hypot(p.x - 50.0, p.y), 50.0 - d, 1e-6) << p.x << " " << p.y;
    }
}

TEST_F(KxParallelBuilderTest, HeightsOfTheFiveModes)
{
    // A vertex of kUnset stands for one without a height, and an expected kUnset for a new point
    // without one.
    struct Case
    {
        int mode;
        bool noElevation;
        double vertex, expected;
    };
    const double none = KxParallelBuilder::kUnset;
    // Mode 0 keeps the vertex height. Mode 1 gives the fixed elevation, 500 by default, whatever
    // the vertex has, or no height with noElevation. Modes 2 to 4 add the delta, 101.25 - 0.5 =
    // 100.75; in mode 2 a missing height stays missing and is not taken as 0.
    const Case cases[] = {
        {0, false, 101.25, 101.25}, {0, false, none, none},     {1, false, 101.25, 500.0},
        {1, false, none, 500.0},    {1, true, 101.25, none},    {2, false, 101.25, 100.75},
        {2, false, none, none},     {3, false, 101.25, 100.75}, {4, false, 101.25, 100.75},
    };
    for (const Case& c : cases) {
        KxParallelBuilder::Settings s;
        s.mode = c.mode;
        s.noElevation = c.noElevation;
        s.delta = -0.5;
        // Exact comparison works because 101.25, 0.5 and their sum are exact in binary.
        EXPECT_EQ(KxParallelBuilder::PointHeight(s, c.vertex), c.expected) << c.mode << " " << c.vertex;
    }
    double distance = 7.0;
    // Distance is height difference over slope, 1.0 / 0.02 = 50.
    EXPECT_TRUE(KxParallelBuilder::SlopeDistance(1.0, 0.02, false, &distance));
    EXPECT_NEAR(distance, 50.0, 1e-12);
    // Both signs negative give 50 again; the left side then turns it into -50.
    EXPECT_TRUE(KxParallelBuilder::SlopeDistance(-1.0, -0.02, true, &distance));
    EXPECT_NEAR(distance, -50.0, 1e-12) << "left";
    // A slope of 0 would divide by zero; the call returns false and leaves the distance alone, so
    // the -50 of the call before is still there.
    EXPECT_FALSE(KxParallelBuilder::SlopeDistance(1.0, 0.0, false, &distance)) << "no slope, no distance";
    EXPECT_NEAR(distance, -50.0, 1e-12);
    // MatchSign keeps the size of its first argument and takes the sign of the second.
    EXPECT_EQ(KxParallelBuilder::MatchSign(-1.0, 0.02), 1.0) << "the difference takes the slope's sign";
    EXPECT_EQ(KxParallelBuilder::MatchSign(0.03, -1.0), -0.03);
    EXPECT_EQ(KxParallelBuilder::MatchSign(-1.0, -0.02), -1.0);
}

TEST_F(KxParallelBuilderTest, NewPointsTakeTheirHeightsAndValidityFromTheMode)
{
    // Three vertices but two heights: the last one has none.
    const std::int64_t line =
        Line(QStringLiteral("H"), QStringLiteral("H"), {{0, 0}, {30, 0}, {30, 40}}, {100.0, 101.0});
    settings.mode = KxParallelBuilder::kDelta;
    settings.delta = 0.2;
    ASSERT_EQ(Build({line}).lines, 1);
    const std::int64_t parallel = project->GetLineCount(0) - 1;
    const double expected[] = {100.2, 101.2};
    for (std::int64_t n = 0; n < 3; ++n) {
        const std::int64_t point = project->GetLineVertex(parallel, n);
        // The mask with 7 keeps other validity bits out of the comparison. A vertex without a
        // height must give a point without one (3), not a point at the height of the delta.
        EXPECT_EQ(project->GetPointValidity(point) & 7u, n < 2 ? 7u : 3u) << n;
        if (n < 2) {
            EXPECT_NEAR(project->GetPoint3D(point).z, expected[n], 1e-9) << n;
        }
    }
}

TEST_F(KxParallelBuilderTest, MasksNameTheNewPointsAndLines)
{
    EXPECT_EQ(VertexNames(Line(QStringLiteral("K"), QStringLiteral("P1"), {{0, 0}, {20, 0}, {20, 20}})),
              QStringList({QStringLiteral("P11"), QStringLiteral("P12"), QStringLiteral("P13")}));
    // The line added above is the first of the empty project and so has index 0; its parallel gets
    // index 1.
    const std::int64_t first = 0;
    ASSERT_EQ(Build({first}).lines, 1);
    EXPECT_EQ(project->GetLineName(1), QStringLiteral("Kl"));
    EXPECT_EQ(VertexNames(1), QStringList({QStringLiteral("P11i"), QStringLiteral("P12i"), QStringLiteral("P13i")}));
    EXPECT_EQ(settings.pointMask, QStringLiteral("*i")) << "a mask with \"*\" stays";

    // A counting mask runs over both lines of the run and is left at the next name; so is a line mask without "*".
    const std::int64_t second = Line(QStringLiteral("M"), QStringLiteral("Q"), {{0, 50}, {20, 50}, {20, 70}});
    // A mask without "*" or "?" is itself the first name and is counted up after each use; three
    // points on each of two lines take N1 to N6 and leave N7.
    settings.pointMask = QStringLiteral("N1");
    settings.lineMask = QStringLiteral("PAR9");
    ASSERT_EQ(Build({first, second}).lines, 2);
    const std::int64_t n = project->GetLineCount(0);
    EXPECT_EQ(project->GetLineName(n - 2), QStringLiteral("PAR9"));
    // The 9 turns to 0 and carries into the letter before it, R to S.
    EXPECT_EQ(project->GetLineName(n - 1), QStringLiteral("PAS0")) << "counted like an odometer";
    EXPECT_EQ(VertexNames(n - 2), QStringList({QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3")}));
    EXPECT_EQ(VertexNames(n - 1), QStringList({QStringLiteral("N4"), QStringLiteral("N5"), QStringLiteral("N6")}));
    EXPECT_EQ(settings.pointMask, QStringLiteral("N7"));
    EXPECT_EQ(settings.lineMask, QStringLiteral("PAS1"));

    // "?" stands for the source line's name, and the mask starts afresh on every line.
    settings.pointMask = QStringLiteral("?-1");
    ASSERT_EQ(Build({first, second}).lines, 2);
    EXPECT_EQ(VertexNames(project->GetLineCount(0) - 1),
              QStringList({QStringLiteral("M-1"), QStringLiteral("M-2"), QStringLiteral("M-3")}));
    EXPECT_EQ(settings.pointMask, QStringLiteral("?-1"));
}

TEST_F(KxParallelBuilderTest, NameMasksTable)
{
    struct Case
    {
        // Mask, source line and vertex go in; name is the result and next the mask as the call
        // leaves it.
        const char *mask, *line, *vertex, *name, *next;
    };
    // A counter that overflows carries to the left: N19 gives N20, N9 gives O0, and a lone Z grows
    // by a place to 1A. The last row shows the limit of 16 characters: 17 letters and "12" make
    // 19, and the first three are cut off, so the vertex's own part survives.
    const Case cases[] = {
        {"*i", "L1", "P12", "P12i", "*i"},
        {"*i", "L1", "", "i", "*i"},
        {"?/*", "L1", "7", "L1/7", "?/*"},
        {"N9", "L1", "P1", "N9", "O0"},
        {"N19", "L1", "P1", "N19", "N20"},
        {"Z", "L1", "P1", "Z", "1A"},
        {"ABCDEFGHIJKLMNOPQ*", "L1", "12", "DEFGHIJKLMNOPQ12", "ABCDEFGHIJKLMNOPQ*"},
    };
    for (const Case& c : cases) {
        // The mask is changed by the call, so each case works on its own copy.
        QString mask = QString::fromLatin1(c.mask);
        const QString name =
            KxParallelBuilder::NextPointName(mask, QString::fromLatin1(c.line), QString::fromLatin1(c.vertex), nullptr);
        EXPECT_EQ(name, QString::fromLatin1(c.name).right(16)) << c.mask;
        EXPECT_EQ(mask, QString::fromLatin1(c.next)) << c.mask;
    }
    QString lineMask = QStringLiteral("*-par");
    // Blanks around the source line's name are trimmed before it replaces the "*".
    EXPECT_EQ(KxParallelBuilder::NextLineName(lineMask, QStringLiteral(" Zaun ")), QStringLiteral("Zaun-par"));
    EXPECT_EQ(lineMask, QStringLiteral("*-par"));
}

TEST_F(KxParallelBuilderTest, OneRunIsOneUndoStep)
{
    const std::int64_t a = Line(QStringLiteral("A"), QStringLiteral("A"), {{0, 0}, {20, 0}, {20, 20}});
    const std::int64_t b = Line(QStringLiteral("B"), QStringLiteral("B"), {{0, 50}, {20, 50}, {20, 70}});
    const std::int64_t points = project->GetPointCount();
    ASSERT_EQ(Build({a, b}).lines, 2);
    // Three new points for each of the two parallels.
    EXPECT_EQ(project->GetPointCount(), points + 6);
    EXPECT_EQ(project->GetLineCount(0), 4);
    project.Undo();
    EXPECT_EQ(project->GetPointCount(), points) << "one undo takes the whole run";
    // The source lines were added in steps of their own and stay.
    EXPECT_EQ(project->GetLineCount(0), 2);
}

TEST_F(KxParallelBuilderTest, ARefusalPartWayUndoesTheRunAndTellsWhy)
{
    // The second line's name holds a character that point names must not: its first new point is refused after
    // the first line was built.
    const std::int64_t a = Line(QStringLiteral("A"), QStringLiteral("A"), {{0, 0}, {20, 0}, {20, 20}});
    const std::int64_t b = Line(QStringLiteral("B;2"), QStringLiteral("B"), {{0, 50}, {20, 50}, {20, 70}});
    ASSERT_EQ(project->GetLineName(b), QStringLiteral("B;2"));
    const std::int64_t points = project->GetPointCount();
    // With "?" the line's name becomes part of the point names, so the second line asks for
    // "B;2-1".
    settings.pointMask = QStringLiteral("?-1");
    settings.lineMask = QStringLiteral("X1");
    const KxParallelBuilder::Outcome outcome = Build({a, b});
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.refused, QStringLiteral("B;2-1"));
    EXPECT_EQ(project->GetPointCount(), points) << "the first line's points are undone";
    EXPECT_EQ(project->GetLineCount(0), 2);
    // The first line had already used X1, so the counted mask must be put back and not just left
    // where the failure found it.
    EXPECT_EQ(settings.lineMask, QStringLiteral("X1")) << "the masks stay as before the run";
    EXPECT_FALSE(feedback.Messages().isEmpty()) << "the project says why it refused the point";
    // The undo took only the run: the two source lines' own steps are still there.
    project.Undo();
    EXPECT_EQ(project->GetLineCount(0), 1);
}

namespace kxparallelbuildertest
{
/// A source whose reduction records its calls and halves every distance.
class HalvingSource : public kxparalleltest::ForwardingSource
{
public:
    using ForwardingSource::ForwardingSource;
    // Half the distance is easy to tell from an unreduced one and exact in binary: 8 becomes 4.
    double ReduceDist(std::int64_t, double distance, int direction, double heightOffset) override
    {
        offsets.push_back(heightOffset);
        directions.push_back(direction);
        return distance * 0.5;
    }
    std::vector<double> offsets;
    std::vector<int> directions;
};
} // namespace kxparallelbuildertest

TEST_F(KxParallelBuilderTest, TheCorrectionConvertsTheDistanceAtTheHeightOfTheMode)
{
    // Mean height of the line: 101 m.
    const std::int64_t line =
        Line(QStringLiteral("R"), QStringLiteral("R"), {{0, 0}, {30, 0}, {30, 40}}, {100.0, 101.0, 102.0});
    HalvingSource halving(*project);
    // The builder is made here because the fixture's Build would use its own source, which does
    // not record.
    KxParallelBuilder builder(*project, halving, feedback);
    struct Case
    {
        int mode;
        double offset;
    };
    settings.distance = 8.0;
    settings.elevation = 120.0;
    settings.delta = -0.5;
    // The offset is the height of the parallel against the line's mean height: none in mode 0, 120
    // - 101 = 19 for the fixed elevation, and the delta itself in modes 2 to 4.
    for (const Case& c : {Case{0, 0.0}, Case{1, 19.0}, Case{2, -0.5}, Case{3, -0.5}, Case{4, -0.5}}) {
        settings.mode = c.mode;
        settings.correction = false;
        EXPECT_EQ(builder.LineDistance(line, settings), 8.0) << "without the correction the distance as typed";
        settings.correction = true;
        halving.offsets.clear();
        EXPECT_EQ(builder.LineDistance(line, settings), 4.0) << c.mode;
        // One reduction for the whole line, not one for each vertex.
        ASSERT_EQ(halving.offsets.size(), 1u);
        EXPECT_NEAR(halving.offsets[0], c.offset, 1e-9) << c.mode;
        EXPECT_EQ(halving.directions.back(), 1) << "from the observation horizon into the grid";
    }
    // The correction is still switched on from the last pass of the loop.
    settings.mode = 0;
    const KxParallelBuilder::Outcome outcome = builder.Build({line}, settings);
    ASSERT_EQ(outcome.lines, 1);
    // The first leg runs along x from the origin, so the right side is towards negative y, and
    // half of 8 m puts the first vertex at -4.
    EXPECT_NEAR(project->GetPoint3D(project->GetLineVertex(project->GetLineCount(0) - 1, 0)).y, -4.0, 1e-9)
        << "built at the converted distance";
}
