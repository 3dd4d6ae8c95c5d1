// KxMiddleLineBuild on a test project: names of the new points and line by the masks and the masks of the next run,
// one undo group, a refusal part-way that leaves the project as it was, a self-crossing middle line, the arcs of two
// rounded lines read from the project (numpy values of data/linecons/midline/midline_oracle.py) and the list
// "CoorLine.MidLine" against the golden list data/linecons/midline/midline.lst.

#include "linecons/KxMiddleLineBuild.h"

#include "KxObsListFiles.h"
#include "KxTestEnv.h"
#include "api/KxProject.h"
#include "framework/KxUndoMemory.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace kxmiddlelinebuildtest
{
// Compared in full with the recorded message of the self-crossing line.
const QString kCrossing =
    QStringLiteral("Die berechnete Mittellinie schneidet sich selbst. Bitte bearbeiten Sie die Linie nach.");

// Builds pairs of lines in a test project and runs the build on them. A test first sets `line1`
// and `line2`, since Pairs() and Run() read the lines from there.
class KxMiddleLineBuildTest : public KxObsListFiles
{
protected:
    // A z of 1e100 stands for no height. The point is then stored with z = 0 and validity 3
    // instead of 7, so Add("102", 100, 0) gives a point whose 0 doesn't count as a height.
    void Add(const char* name, double x, double y, double z = 1e100)
    {
        int mode = 0;
        // Silent feedback keeps messages of the preparation out of the recorder, whose contents
        // the tests compare. A failed ASSERT leaves only this helper, and the test itself runs on.
        ASSERT_GE(project->AddTaskPoint(QString::fromLatin1(name), KxPoint3D(x, y, z == 1e100 ? 0.0 : z),
                                        z == 1e100 ? 3 : 7, tag_OBJINFO(), &mode, KxFeedback::Silent()),
                  0);
    }
    std::int64_t Point(const QString& name) const { return project->GetPointIndex(name, nullptr); }
    // The points must have been added before, because the names are turned into indices here.
    // Naming the first point again at the end closes the line.
    std::int64_t Polyline(const char* name, std::initializer_list<const char*> names)
    {
        std::vector<std::int64_t> points;
        for (const char* n : names)
            points.push_back(Point(QString::fromLatin1(n)));
        return project->AddPolyline(QString::fromLatin1(name), points.data(), std::int64_t(points.size()));
    }
    /// The road A7 with its two edges 101-102 and 201-202 (heights 100/102 and 98/104).
    void Road()
    {
        Add("101", 0, 0, 100.0);
        Add("102", 100, 0, 102.0);
        Add("201", 0, 10, 98.0);
        Add("202", 100, 10, 104.0);
        line1 = Polyline("A7", {"101", "102"});
        line2 = Polyline("B7", {"201", "202"});
    }
    /// Two edges rounded by arcs through their three points (the oracle's lines a1 and a2), with heights.
    void RoundedRoad()
    {
        Add("1", 0, 0, 100.0);
        Add("2", 50, 10, 101.0);
        Add("3", 100, 0, 102.0);
        Add("4", 0, 30, 98.0);
        // The one point without a height: the middle pair has a height on one side only, and so no
        // mean.
        Add("5", 50, 45);
        Add("6", 100, 30, 104.0);
        line1 = Polyline("R1", {"1", "2", "3"});
        line2 = Polyline("R2", {"4", "5", "6"});
        // The arcs are set on the finished lines, as the call needs the index of the line.
        ASSERT_EQ(project.SetLineArc(line1, 1), 1);
        ASSERT_EQ(project.SetLineArc(line2, 1), 1);
    }
    // Reads both lines afresh from the project, so it sees points and arcs as they are at the time
    // of the call. The order matters: `line1` is the first partner in each pair.
    std::vector<KxMiddleLine::Pair> Pairs(int rule = KxMiddleLine::kMeanHeight) const
    {
        return KxMiddleLine::PairUp(KxMiddleLine::FromProject(*project, line1),
                                    KxMiddleLine::FromProject(*project, line2), rule);
    }
    // The settings are taken by reference because a successful run writes the masks for the next
    // run into them. Without reports no list is made, and without a writer the build keeps its own
    // way of adding the line.
    KxMiddleLineBuild::Result Run(KxMiddleLineBuild::Settings& settings, KxReports* reports = nullptr,
                                  KxMiddleLineBuild::LineWriter writer = nullptr)
    {
        KxMiddleLineBuild build(*project, feedback);
        if (writer) build.SetLineWriter(writer);
        // The pairs get their heights by the same rule that stands in the settings, so the two
        // can't differ.
        return build.Run({line1, line2}, Pairs(settings.heightRule), settings, reports);
    }
    QStringList NamesOf(const std::vector<std::int64_t>& points) const
    {
        QStringList names;
        // Trimmed, so that the comparison doesn't depend on blanks around a stored name.
        for (const std::int64_t p : points)
            names << project->GetPointName(p, 0).trimmed();
        return names;
    }

    KxTestProject project;
    KxRecordingFeedback feedback;
    // Index -1 means no line yet.
    std::int64_t line1 = -1;
    std::int64_t line2 = -1;
};
} // namespace kxmiddlelinebuildtest

using namespace kxmiddlelinebuildtest;

TEST_F(KxMiddleLineBuildTest, TheDefaultMasksNameTheLineAfterLine1AndThePointsAfterItsVertices)
{
    Road();
    KxMiddleLineBuild::Settings settings;
    const KxMiddleLineBuild::Result result = Run(settings);
    ASSERT_EQ(result.outcome, KxMiddleLineBuild::Outcome::Built);
    EXPECT_EQ(project->GetLineName(result.line), QStringLiteral("A7l"));
    EXPECT_EQ(NamesOf(result.points), (QStringList{QStringLiteral("101i"), QStringLiteral("102i")}));
    ASSERT_EQ(project->GetLineVertexCount(result.line), 2);
    // The line must use the new points themselves, in the order in which they were made.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(project->GetLineVertex(result.line, i), result.points[std::size_t(i)]);
    // The middle points (0, 5) and (100, 5) with the mean heights 99 and 103.
    const KxPoint3D first = project->GetPoint3D(result.points[0]);
    EXPECT_DOUBLE_EQ(first.y, 5.0);
    EXPECT_DOUBLE_EQ(first.z, 99.0);
    // Only the lowest three bits are compared; further bits of the validity are left open.
    EXPECT_EQ(project->GetPointValidity(result.points[0]) & 7u, 7u);
    EXPECT_DOUBLE_EQ(project->GetPoint3D(result.points[1]).z, 103.0);
    // A mask with a star has nothing to count, so it is handed back unchanged.
    EXPECT_EQ(settings.lineMask, QStringLiteral("*l"));
    EXPECT_EQ(settings.pointMask, QStringLiteral("*i"));
    EXPECT_FALSE(result.crossesItself);
    EXPECT_TRUE(feedback.Messages().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
}

TEST_F(KxMiddleLineBuildTest, MasksWithoutAStarCountUpAndTheNextMaskIsStored)
{
    const struct
    {
        const char* lineMask;
        const char* pointMask;
        const char* line;
        const char* points[2];
        const char* nextLineMask;
        const char* nextPointMask;
    } cases[] = {
        {"ML1", "M1", "ML1", {"M1", "M2"}, "ML2", "M3"},
        {"*-x", "?-1", "A7-x", {"A7-1", "A7-2"}, "*-x", "?-3"},
        {"X*", "P*?", "XA7", {"P101A7", "P102A7"}, "X*", "P*?"},
    };
    // One road serves all the cases, which works because their masks lead to different names.
    Road();
    for (const auto& c : cases) {
        // Fresh settings for each case, as the run before has changed the masks.
        KxMiddleLineBuild::Settings settings;
        settings.lineMask = QString::fromLatin1(c.lineMask);
        settings.pointMask = QString::fromLatin1(c.pointMask);
        const KxMiddleLineBuild::Result result = Run(settings);
        ASSERT_EQ(result.outcome, KxMiddleLineBuild::Outcome::Built) << c.pointMask;
        EXPECT_EQ(project->GetLineName(result.line), QString::fromLatin1(c.line));
        EXPECT_EQ(NamesOf(result.points),
                  (QStringList{QString::fromLatin1(c.points[0]), QString::fromLatin1(c.points[1])}));
        EXPECT_EQ(settings.lineMask, QString::fromLatin1(c.nextLineMask));
        EXPECT_EQ(settings.pointMask, QString::fromLatin1(c.nextPointMask));
    }
}

TEST_F(KxMiddleLineBuildTest, HeightsByTheRuleAndValidityThreeWithoutAHeight)
{
    Add("101", 0, 0, 100.0);
    // No height here, while its partner 202 has 104. The second pair thus shows which rules manage
    // with one height.
    Add("102", 100, 0);
    Add("201", 0, 10, 98.0);
    Add("202", 100, 10, 104.0);
    line1 = Polyline("A7", {"101", "102"});
    line2 = Polyline("B7", {"201", "202"});
    const struct
    {
        int rule;
        double first; // 1e100: none
        double second;
    } cases[] = {{0, 99.0, 1e100}, {1, 98.0, 1e100}, {2, 100.0, 1e100}, {3, 100.0, 1e100}, {4, 98.0, 104.0}};
    for (const auto& c : cases) {
        KxMiddleLineBuild::Settings settings;
        settings.heightRule = c.rule;
        // The number of the rule goes into the names, such as H0-101 and H1-101, so the runs don't
        // compete for point names.
        settings.pointMask = QStringLiteral("H") + QString::number(c.rule) + QStringLiteral("-*");
        const KxMiddleLineBuild::Result result = Run(settings);
        ASSERT_EQ(result.points.size(), 2u);
        const double expected[2] = {c.first, c.second};
        for (int i = 0; i < 2; ++i) {
            const std::int64_t p = result.points[std::size_t(i)];
            const bool height = expected[i] != 1e100;
            // Without a height the validity has to say so; z isn't checked then, because its value
            // has no meaning.
            EXPECT_EQ(project->GetPointValidity(p) & 7u, height ? 7u : 3u) << c.rule << " " << i;
            if (height) {
                EXPECT_DOUBLE_EQ(project->GetPoint3D(p).z, expected[i]) << c.rule << " " << i;
            }
        }
    }
}

TEST_F(KxMiddleLineBuildTest, ARunIsOneUndoGroup)
{
    Road();
    // Both counts are taken before the run, so the undo can be measured against the state with the
    // road alone.
    const std::int64_t points = project->GetPointCount();
    const std::int64_t lines = project->GetLineCount(0);
    KxMiddleLineBuild::Settings settings;
    ASSERT_EQ(Run(settings).outcome, KxMiddleLineBuild::Outcome::Built);
    EXPECT_EQ(project->GetPointCount(), points + 2);
    EXPECT_EQ(project->GetLineCount(0), lines + 1);
    // A single undo has to take back two points and one line.
    project.Undo();
    EXPECT_EQ(project->GetPointCount(), points);
    EXPECT_EQ(project->GetLineCount(0), lines);
    EXPECT_EQ(Point(QStringLiteral("101i")), -1);
}

TEST_F(KxMiddleLineBuildTest, ARefusalPartWayUndoesTheGroupAndKeepsTheMasks)
{
    // The second point's name would be longer than 16 characters: the project refuses it after the first was added.
    Add("1", 0, 0);
    // The names grow by 14 characters: "1" becomes 15 long and is accepted, "12345" becomes 19 and
    // is refused. The refusal thus comes after a point has been added.
    Add("12345", 100, 0);
    Add("201", 0, 10);
    Add("202", 100, 10);
    line1 = Polyline("A7", {"1", "12345"});
    line2 = Polyline("B7", {"201", "202"});
    const std::int64_t points = project->GetPointCount();
    const std::int64_t lines = project->GetLineCount(0);
    KxUndoMemory* memory = project->GetUndoMemory();
    ASSERT_TRUE(memory);
    // The position in the undo memory shows whether the failed run left a step behind, which the
    // counts of points and lines can't show.
    const std::int64_t position = memory->GetPos();
    KxMiddleLineBuild::Settings settings;
    // A mask that counts: a successful run would store ML2, so an unchanged ML1 proves that the
    // masks are written only after success.
    settings.lineMask = QStringLiteral("ML1");
    settings.pointMask = QStringLiteral("*-abcdefghijklm");
    const KxMiddleLineBuild::Result result = Run(settings);
    EXPECT_EQ(result.outcome, KxMiddleLineBuild::Outcome::PointRefused);
    // The indices of points taken back would be stale, so none are returned.
    EXPECT_TRUE(result.points.empty());
    EXPECT_EQ(project->GetPointCount(), points);
    EXPECT_EQ(project->GetLineCount(0), lines);
    EXPECT_EQ(Point(QStringLiteral("1-abcdefghijklm")), -1) << "the first point went with the undone group";
    EXPECT_EQ(memory->GetPos(), position);
    EXPECT_EQ(settings.lineMask, QStringLiteral("ML1"));
}

TEST_F(KxMiddleLineBuildTest, AMissingLineTypeOrARefusedLineChangesNothing)
{
    Road();
    const std::int64_t points = project->GetPointCount();
    const std::int64_t position = project->GetUndoMemory()->GetPos();
    KxMiddleLineBuild::Settings settings;
    // A line type is asked for but none is given, which ends the run before a point is added.
    settings.useLineType = true;
    EXPECT_EQ(Run(settings).outcome, KxMiddleLineBuild::Outcome::NoLineType);
    EXPECT_EQ(project->GetPointCount(), points);
    // Switched off again, so that the next run gets as far as the writer.
    settings.useLineType = false;
    // Replaces the writer with one that refuses each line. The points are in the project by then,
    // so this reaches the undo of a run that is almost complete.
    const auto refuse = [](KxProject&, const QString&, const std::vector<std::int64_t>&,
                           const std::vector<KxMiddleLine::Arc>&, const tag_OBJINFO&) { return std::int64_t(-1); };
    EXPECT_EQ(Run(settings, nullptr, refuse).outcome, KxMiddleLineBuild::Outcome::LineRefused);
    EXPECT_EQ(project->GetPointCount(), points) << "the two points of the run are undone";
    EXPECT_EQ(project->GetUndoMemory()->GetPos(), position);
    EXPECT_EQ(settings.pointMask, QStringLiteral("*i"));
    // A line name the project does not take is told before anything is added.
    settings.lineMask = QStringLiteral("*;l");
    EXPECT_EQ(Run(settings).outcome, KxMiddleLineBuild::Outcome::LineRefused);
    // The recorder has collected over all three runs, so the two earlier refusals brought no
    // message.
    EXPECT_EQ(feedback.Messages().size(), 1) << "the project's message on the name";
    EXPECT_EQ(project->GetPointCount(), points);
    EXPECT_EQ(project->GetUndoMemory()->GetPos(), position);
}

TEST_F(KxMiddleLineBuildTest, TwoClosedLinesGiveAClosedMiddleLineWithoutASecondPointAtItsStart)
{
    Add("1", 0, 0);
    Add("2", 100, 0);
    Add("3", 100, 100);
    // The second triangle lies 10 outside the first at each corner, so the middle points are (-5,
    // -5), (105, -5) and (105, 105).
    Add("5", -10, -10);
    Add("6", 110, -10);
    Add("7", 110, 110);
    line1 = Polyline("T1", {"1", "2", "3", "1"});
    line2 = Polyline("T2", {"5", "6", "7", "5"});
    const std::int64_t points = project->GetPointCount();
    KxMiddleLineBuild::Settings settings;
    settings.pointMask = QStringLiteral("M1");
    const KxMiddleLineBuild::Result result = Run(settings);
    ASSERT_EQ(result.outcome, KxMiddleLineBuild::Outcome::Built);
    // Each line has four vertices, the last equal to the first. The fourth pair falls on the start
    // of the middle line and uses its point again, so three points are added, not four.
    EXPECT_EQ(project->GetPointCount(), points + 3);
    EXPECT_EQ(project->IsLineClosed(result.line), 1);
    // M1 to M3 are used. A second point at the start would have moved the mask on to M5.
    EXPECT_EQ(settings.pointMask, QStringLiteral("M4"));
    // The meeting of the ends of a closed line doesn't count as a crossing.
    EXPECT_FALSE(result.crossesItself);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxMiddleLineBuildTest, ASelfCrossingMiddleLineIsKeptAndTheUserIsTold)
{
    Add("1", 0, 0);
    Add("2", 100, 0);
    Add("3", 100, 50);
    Add("4", 50, -20);
    Add("5", 0, 1);
    Add("6", 100, 1);
    Add("7", 100, 51);
    Add("8", 50, -19);
    line1 = Polyline("Z1", {"1", "2", "3", "4"});
    line2 = Polyline("Z2", {"5", "6", "7", "8"});
    KxMiddleLineBuild::Settings settings;
    const KxMiddleLineBuild::Result result = Run(settings);
    // The crossing is no failure: the line is built, and the message leaves the correction to the
    // user.
    ASSERT_EQ(result.outcome, KxMiddleLineBuild::Outcome::Built);
    EXPECT_TRUE(result.crossesItself);
    EXPECT_EQ(feedback.Messages(), QStringList{kCrossing});
    // The message is put to the user once, as a question that carries a picture.
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.picture, 1095u);
    EXPECT_GE(project->GetLineIndex(QStringLiteral("Z1l")), 0);
}

TEST_F(KxMiddleLineBuildTest, RoundedLinesTurningTheSameWayHandTheMeanRadiusToTheWriter)
{
    RoundedRoad();
    // numpy: radii 130 and 90.833333333 (clockwise); their mean 110.416666667.
    const std::vector<KxMiddleLine::Vertex> read = KxMiddleLine::FromProject(*project, line1);
    ASSERT_EQ(read.size(), 3u);
    // One circle through the three points serves both segments: half the chord is 50 and the rise
    // 10, so the radius is (2500 + 100) / 20 = 130.
    EXPECT_NEAR(KxMiddleLine::ArcOf(read[0], read[1]).radius, 130.0, 1e-6);
    EXPECT_NEAR(KxMiddleLine::ArcOf(read[1], read[2]).radius, 130.0, 1e-6);
    std::vector<KxMiddleLine::Arc> written;
    // Keeps the arcs and then passes the call on to the normal writer, so the line is really added
    // and the run can end as built.
    const auto record = [&](KxProject& p, const QString& name, const std::vector<std::int64_t>& points,
                            const std::vector<KxMiddleLine::Arc>& arcs, const tag_OBJINFO& info) {
        written = arcs;
        return KxMiddleLineBuild::WriteToProject(p, name, points, arcs, info);
    };
    KxMiddleLineBuild::Settings settings;
    ASSERT_EQ(Run(settings, nullptr, record).outcome, KxMiddleLineBuild::Outcome::Built);
    // Three vertices make two segments, each with its own arc.
    ASSERT_EQ(written.size(), 2u);
    for (const KxMiddleLine::Arc& arc : written) {
        EXPECT_NEAR(arc.radius, 110.416666667, 1e-6);
        EXPECT_FALSE(arc.longArc);
    }
}

TEST_F(KxMiddleLineBuildTest, TheListEqualsTheGoldenList)
{
    // numpy: radii 130, 90.833 and their mean 110.417 on the first two segments; heights 99, none, 103; the paired
    // vertices 30, 35 and 30 m apart.
    RoundedRoad();
    KxMiddleLineBuild::Settings settings;
    // The list needs both this switch and the reports handed to Run().
    settings.report = true;
    // The text for the height rule that the list shows; it contains an umlaut, so the encoding is
    // tested along with it.
    settings.heightText = QStringLiteral("mittlere Höhe");
    ASSERT_EQ(Run(settings, &Reports()).outcome, KxMiddleLineBuild::Outcome::Built);
    // The golden file is read as UTF-8 and both sides are compared as whole texts, so a changed
    // blank or line end fails as well.
    EXPECT_EQ(ListText().toStdString(),
              QString::fromUtf8(Read(kxtest::DataPath(QStringLiteral("linecons/midline/midline.lst")))).toStdString());
}
