// The flow-line task: on an inclined plane every step descends along the plane's fall line, the points are named
// on from the start name and the next name continues the numbering; the list's DIST, RISE and GRADE equal numpy's
// legs of the listed coordinates (tests/data/flowline/flow-legs.py) with an empty first row; a start in a pit gives
// one point, which is not stored; the hand-over puts points and polyline into one undo group and stores no polyline
// when the project refuses a point.

#include "tasks/KxDtmFlowLineTask.h"

#include "KxDtmDisplayFixture.h"
#include "KxDtmListFileFixture.h"
#include "KxDtmRegisterComputationResources.h"
#include "KxPythonOracle.h"
#include "api/KxProject.h"
#include "app/KxReports.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace kxdtmflowlinetasktest
{
using dtmdisplay::Model;

/// The plane z = 100 - 0.02 x - 0.01 y: water runs along (2, 1).
double FlowPlane(double x, double y)
{
    // For example (22.5, 26) gives 100 - 0.45 - 0.26 = 99.29. The slope along the fall line is the
    // root of 0.02² + 0.01², about 0.02236, which is the grade of -2.236 % in the list test.
    return 100.0 - 0.02 * x - 0.01 * y;
}

/// A report writer that keeps the rows of the list: each field's values in the order set.
class FlowListReports : public KxReports
{
public:
    // The name is kept even when the loading is refused; loadable set to false plays a missing
    // template.
    int LoadTemplate(const QString& name, int) override
    {
        loaded << name;
        return loadable ? 1 : 0;
    }
    // The overload the task picks decides where a value lands: text in texts, numbers in numbers.
    // Fields that may be blank, such as DIST, are looked up in texts by the tests, so sending them
    // as numbers would fail there.
    void SetListValue(const QString& name, const QString& text) override { texts[name] << text; }
    void SetListValue(const QString& name, double value) override { numbers[name] << value; }
    // Whole numbers are widened to double, so COUNT and INDEX share one map with the coordinates
    // and are compared as doubles.
    void SetListValue(const QString& name, std::int64_t value) override { numbers[name] << static_cast<double>(value); }
    int OutputList(int output) override
    {
        outputs << output;
        return 1;
    }

    bool loadable = true;
    QStringList loaded;
    std::map<QString, QStringList> texts;
    std::map<QString, QList<double>> numbers;
    QList<int> outputs;
};

/// A project that writes down what the task hands it, in order, and refuses the point of a number (from 1) or the
/// polyline when told to.
class FlowTargetProject : public KxProject
{
public:
    std::int64_t GetPointCount() const override { return points; }
    KxPoint3D GetPoint3D(std::int64_t) const override { return {}; }
    std::uint32_t GetPointValidity(std::int64_t) const override { return 7; }
    QString GetPointName(std::int64_t, int) const override { return {}; }
    std::int64_t GetPointIndex(const QString&, std::int64_t*) const override { return -1; }
    std::int64_t GetLineCount(int) const override { return lineNames.size(); }
    std::int64_t GetLineIndex(const QString&) const override { return -1; }
    QString GetLineName(std::int64_t line) const override { return lineNames.value(line); }
    int IsLineClosed(std::int64_t) const override { return 0; }
    std::int64_t GetLineVertexCount(std::int64_t) const override { return 0; }
    std::int64_t GetLineVertex(std::int64_t, std::int64_t) const override { return -1; }
    int SetNotify(int) override { return 1; }
    int GetNotify() const override { return 1; }
    void RefreshView(long) override {}
    void SetModified(int, const int*, int) override {}
    // The request is logged before it is answered, so a declined group still shows in the log, but
    // without a "close" after it.
    int StartUndoGroup(std::int64_t size, std::uint64_t) override
    {
        log << QStringLiteral("group %1").arg(size);
        return groupAllowed ? 1 : 0;
    }
    int CloseUndoGroup() override
    {
        log << QStringLiteral("close");
        return 1;
    }
    QString GetReferenceSystem(QString& geoid) const override
    {
        geoid.clear();
        return {};
    }
    KxPointArray* GetPointArray() override { return nullptr; }
    // Returns the state before the call, as the caller needs it to put the lock back afterwards.
    int LockEdit(int lock) override
    {
        log << QStringLiteral("lock %1").arg(lock);
        const int previous = locked;
        locked = lock;
        return previous;
    }
    std::int64_t AddTaskPoint(const QString& name, const KxPoint3D&, std::uint32_t validity, const tag_OBJINFO&,
                              int*, KxFeedback&) override
    {
        // The counter goes up before the comparison, so the first point is number 1 and a
        // refusePoint of 0 refuses none. A refused point leaves no log entry and uses up no index.
        if (++offered == refusePoint) return -1;
        log << QStringLiteral("point %1 %2").arg(name).arg(validity);
        // Indices count on from 10, so five points get 10 to 14. Starting above 0 exposes a line
        // built from positions in the task's own list instead of the returned indices.
        return points++;
    }
    std::int64_t AddTaskPolyline(const std::int64_t* vertices, std::int64_t count, const tag_OBJINFO&) override
    {
        // The fixed name "typed" lets the log tell this way of adding a polyline from the one with
        // a name.
        return Line(QStringLiteral("typed"), vertices, count);
    }
    std::int64_t AddPolyline(const QString& name, const std::int64_t* vertices, std::int64_t count) override
    {
        return Line(name, vertices, count);
    }

    // Both ways of adding a polyline end here. A refusal returns -1 before anything is logged;
    // otherwise the entry is the word "line", the name and the vertex indices, such as "line
    // L-000004 10 11 12 13 14".
    std::int64_t Line(const QString& name, const std::int64_t* vertices, std::int64_t count)
    {
        if (refuseLine) return -1;
        QStringList entry{QStringLiteral("line"), name};
        for (std::int64_t k = 0; k < count; ++k)
            entry << QString::number(vertices[k]);
        log << entry.join(u' ');
        return 0;
    }

    QStringList log;
    QStringList lineNames;
    // The index the next accepted point gets, and also the point count reported to the task.
    std::int64_t points = 10;
    int offered = 0;
    int refusePoint = 0;
    bool refuseLine = false;
    bool groupAllowed = true;
    // The lock starts set, so a test can see both that it was released and that it was put back.
    int locked = 1;
};

class KxDtmFlowLineTaskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The plane is a member and so already built when SetUp runs; the resources are registered
        // before any test body creates a task.
        KxDtmRegisterComputationResources();
        ASSERT_TRUE(plane.built);
    }

    // Five positions each way, 10 apart, so the model spans 0 to 40 in x and y, and flow lines end
    // at its edge.
    Model plane{dtmdisplay::GridPositions(0.0, 0.0, 5, 10.0), FlowPlane};
    KxRecordingFeedback feedback;
};

TEST_F(KxDtmFlowLineTaskTest, OnAnInclinedPlaneEveryStepDescendsAlongTheFallLine)
{
    KxDtmFlowLineTask task(plane.model, feedback);
    QString next;
    ASSERT_TRUE(task.Compute(3.3, 2.7, QStringLiteral("GL0001"), tag_OBJINFO(), &next));
    const auto& points = task.Points();
    // Without this a result of one or two points would pass the loop while hardly testing the
    // descent.
    ASSERT_GE(points.size(), 3u);
    for (std::size_t k = 0; k < points.size(); ++k) {
        // Interpolating in triangles whose corners lie on one plane gives that plane again, so the
        // height can be held to 1e-9.
        EXPECT_NEAR(points[k].z, FlowPlane(points[k].x, points[k].y), 1e-9) << k;
        // On the start's fall line: (x - 3.3, y - 2.7) parallel to (2, 1).
        EXPECT_NEAR((points[k].x - 3.3) * 1.0 - (points[k].y - 2.7) * 2.0, 0.0, 1e-6) << k;
        if (k > 0) {
            EXPECT_LT(points[k].z, points[k - 1].z) << "step " << k << " descends";
        }
    }
    // Along (2, 1) from (3.3, 2.7) the east edge x = 40 comes first, at y = 21.05, and ends the line.
    EXPECT_NEAR(points.back().x, 40.0, 1e-6);
    EXPECT_NEAR(points.back().y, 2.7 + (40.0 - 3.3) / 2.0, 1e-6);
    // The number is padded with zeros to four digits: k = 0 gives GL0001 and k = 9 gives GL0010.
    for (std::size_t k = 0; k < points.size(); ++k)
        EXPECT_EQ(points[k].name, QStringLiteral("GL%1").arg(k + 1, 4, 10, QChar(u'0'))) << k;
    EXPECT_EQ(next, QStringLiteral("GL%1").arg(points.size() + 1, 4, 10, QChar(u'0')));
}

TEST_F(KxDtmFlowLineTaskTest, FiveNamedPointsLeaveTheSixthNameForTheNextLine)
{
    // From (22.5, 26) along (2, 1): across the cell's diagonal at (29.5, 29.5), the lines x = 30 and y = 30, then on
    // to the east edge: four steps.
    KxDtmFlowLineTask task(plane.model, feedback);
    QString next;
    ASSERT_TRUE(task.Compute(22.5, 26.0, QStringLiteral("GL0001"), tag_OBJINFO(), &next));
    QStringList names;
    for (const KxDtmFlowPoint& p : task.Points())
        names << p.name;
    EXPECT_EQ(names, QStringList({"GL0001", "GL0002", "GL0003", "GL0004", "GL0005"}));
    EXPECT_EQ(next, QStringLiteral("GL0006"));
    // The number carries over and keeps its width; a name without digits moves on to the next
    // letter.
    EXPECT_EQ(KxDtmFlowLineTask::NextName(QStringLiteral("GL0099")), QStringLiteral("GL0100"));
    EXPECT_EQ(KxDtmFlowLineTask::NextName(QStringLiteral("A")), QStringLiteral("B"));
}

TEST_F(KxDtmFlowLineTaskTest, TheListedLegsEqualNumpyWithAnEmptyFirstRow)
{
    KxDtmFlowLineTask task(plane.model, feedback);
    // The pointer for the next name may be null when the caller has no use for it.
    ASSERT_TRUE(task.Compute(3.3, 2.7, QStringLiteral("GL0001"), tag_OBJINFO(), nullptr));
    FlowListReports reports;
    // The leading blanks are there on purpose: the list must show the line name trimmed.
    ASSERT_TRUE(task.WriteList(reports, QStringLiteral("  L-000007")));
    EXPECT_EQ(reports.loaded, QStringList{QStringLiteral("Dtm.ListGradient")});
    EXPECT_EQ(reports.texts["$LINE"], QStringList{QStringLiteral("L-000007")});
    const auto& points = task.Points();
    const qsizetype n = static_cast<qsizetype>(points.size());
    // These sizes are checked fatally because the loops below index the recorded lists up to n.
    ASSERT_EQ(reports.numbers["COUNT"], QList<double>{static_cast<double>(n)});
    ASSERT_EQ(reports.numbers["EAST"].size(), n);
    QStringList arguments;
    for (qsizetype k = 0; k < n; ++k) {
        EXPECT_EQ(reports.numbers["INDEX"][k], static_cast<double>(k + 1));
        EXPECT_EQ(reports.texts["$NAME"][k], points[static_cast<std::size_t>(k)].name);
        // 17 significant digits bring a double back unchanged, so the script computes from the
        // very coordinates that were listed.
        arguments << QStringLiteral("%1 %2 %3")
                         .arg(reports.numbers["EAST"][k], 0, 'g', 17)
                         .arg(reports.numbers["NORTH"][k], 0, 'g', 17)
                         .arg(reports.numbers["HEIGHT"][k], 0, 'g', 17);
    }
    QString missing, error;
    const QStringList legs = kxtest::RunPythonOracle(kxtest::DataFolder() + QStringLiteral("/flowline/flow-legs.py"),
                                                     arguments, missing, error);
    // A text in missing skips the test, while one in error fails it.
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // The script answers with one row for each point and a last row with the sums.
    ASSERT_EQ(legs.size(), n + 1);
    for (qsizetype k = 0; k < n; ++k) {
        // For the first point three empty texts join to two blanks, which trimming turns into the
        // empty row expected. A single empty field in a later row would still differ from the
        // script's row.
        const QString listed = QStringList{reports.texts["DIST"][k], reports.texts["RISE"][k], reports.texts["GRADE"][k]}
                                   .join(u' ')
                                   .trimmed();
        EXPECT_EQ(listed, legs[k]) << k;
    }
    // Row 0 has no leg and so no grade; index 1 is the first row with a sign to look at.
    EXPECT_TRUE(reports.texts["GRADE"][1].startsWith(u'-')) << "a downhill line has negative grades";
    const QStringList sums = legs.back().split(u' ');
    // The sums row holds the length in the plan first and the length in space second. value(0)
    // gives 0 when nothing was recorded, so a lost sum fails the check instead of reading past the
    // list.
    EXPECT_NEAR(reports.numbers["LENGTH"].value(0), sums[0].toDouble(), 1e-6);
    EXPECT_NEAR(reports.numbers["LEN3D"].value(0), sums[1].toDouble(), 1e-6);
    EXPECT_EQ(reports.outputs, QList<int>{1}) << "the rows and the sums go out once, at the end";
}

// An own class is needed because all tests of one suite must share one fixture class, and these
// tests use the list-file fixture instead of the one above.
class KxDtmFlowLineListFileTest : public dtmlistfile::Fixture
{
};

TEST_F(KxDtmFlowLineListFileTest, TheProgramsTemplateListsTheLegsWithABlankFirstRow)
{
    KxDtmRegisterComputationResources();
    Model plane(dtmdisplay::GridPositions(0.0, 0.0, 5, 10.0), FlowPlane);
    ASSERT_TRUE(plane.built);
    KxRecordingFeedback silent;
    KxDtmFlowLineTask task(plane.model, silent);
    ASSERT_TRUE(task.Compute(22.5, 26.0, QStringLiteral("GL0001"), tag_OBJINFO(), nullptr));
    KxReports* reports = app.GetReports(1);
    ASSERT_NE(reports, nullptr);
    ASSERT_TRUE(task.WriteList(*reports, QStringLiteral("L-000004")));
    // The lists are closed before the file is read back, so the text compared is the finished
    // list.
    reports->CloseAllTmpLists(1);
    QStringList rows = Written(QStringLiteral("flow-line.lst")).split(u'\n');
    // Trimming both ends lets the checks use startsWith and endsWith without depending on the
    // margins of the template.
    for (QString& row : rows)
        row = row.trimmed();
    // Gives the first row with this start, or an empty string when there is none, which then fails
    // the check on its ending.
    const auto row = [&rows](const QString& start) {
        for (const QString& r : rows)
            if (r.startsWith(start)) return r;
        return QString();
    };
    EXPECT_TRUE(row(QStringLiteral("Fließlinie L-000004")).endsWith(QStringLiteral("Punkte      5")));
    // numpy: the legs of (22.5, 26, 99.29), (29.5, 29.5, 99.115), ..., (40, 34.75, 98.8525) are 7.826, 0.559,
    // 0.559 and 10.621 m long, all at -2.236 %, 19.566 m in the plan and 19.570 m in space.
    EXPECT_TRUE(row(QStringLiteral("1  GL0001")).endsWith(QStringLiteral("99.290"))) << "no leg to the first point";
    // From 99.29 to 99.115 the line falls 0.175 over a plan length of 7.826, the root of 7² +
    // 3.5², and -0.175 / 7.826 is -2.236 %.
    EXPECT_TRUE(row(QStringLiteral("2  GL0002")).endsWith(QStringLiteral("7.826      -0.175      -2.236")));
    for (const char* name : {"3  GL0003", "4  GL0004", "5  GL0005"})
        EXPECT_TRUE(row(QString::fromLatin1(name)).endsWith(QStringLiteral("-2.236"))) << name;
    // The printed legs add up to 19.565 only, so the total has to be summed from unrounded
    // lengths. simplified() folds the column padding into single blanks.
    EXPECT_EQ(row(QStringLiteral("Länge 2D")).simplified(), QStringLiteral("Länge 2D 19.566 Länge 3D 19.570"));
}

TEST_F(KxDtmFlowLineTaskTest, WithoutItsTemplateNothingIsListed)
{
    KxDtmFlowLineTask task(plane.model, feedback);
    ASSERT_TRUE(task.Compute(3.3, 2.7, QStringLiteral("GL0001"), tag_OBJINFO(), nullptr));
    FlowListReports reports;
    reports.loadable = false;
    EXPECT_FALSE(task.WriteList(reports, QStringLiteral("L1")));
    // A refused template must stop the task before it sets a value, and not only before the
    // output.
    EXPECT_TRUE(reports.texts.empty());
    EXPECT_TRUE(reports.outputs.isEmpty());
}

TEST_F(KxDtmFlowLineTaskTest, AnEmptyPointNameComputesNothing)
{
    KxDtmFlowLineTask task(plane.model, feedback);
    // A successful run comes first, so that the empty point list below shows the failed run
    // dropping the earlier result, not a task that never had one.
    ASSERT_TRUE(task.Compute(3.3, 2.7, QStringLiteral("GL0001"), tag_OBJINFO(), nullptr));
    // A marker text: the refused call must leave the caller's next name as it was.
    QString next = QStringLiteral("unchanged");
    EXPECT_FALSE(task.Compute(3.3, 2.7, QStringLiteral("   "), tag_OBJINFO(), &next));
    EXPECT_TRUE(task.Points().empty());
    EXPECT_EQ(next, QStringLiteral("unchanged"));
    ASSERT_EQ(feedback.Messages(), QStringList{QStringLiteral("Ein leerer Punktname ist nicht erlaubt.")});
    EXPECT_EQ(feedback.Questions().front().question.module, QStringLiteral("DtmDlgs"));
}

TEST_F(KxDtmFlowLineTaskTest, AStartInAPitGivesOnePointThatIsNotStored)
{
    // A grid of three by three positions from 0 to 20, with only the middle one at height 1 and
    // the others at 5. The exact comparison works because the grid yields precisely 10.0 there.
    Model pit(dtmdisplay::GridPositions(0.0, 0.0, 3, 10.0),
              [](double x, double y) { return x == 10.0 && y == 10.0 ? 1.0 : 5.0; });
    ASSERT_TRUE(pit.built);
    KxDtmFlowLineTask task(pit.model, feedback);
    QString next;
    ASSERT_TRUE(task.Compute(10.0, 10.0, QStringLiteral("P7"), tag_OBJINFO(), &next));
    ASSERT_EQ(task.Points().size(), 1u);
    EXPECT_NEAR(task.Points()[0].z, 1.0, 1e-9);
    // Even a single point uses up its name, so the numbering moves on from P7 to P8.
    EXPECT_EQ(next, QStringLiteral("P8"));
    FlowTargetProject project;
    EXPECT_EQ(task.Store(project, QStringLiteral("L1")), KxDtmFlowLineTask::Stored::kTooFewPoints);
    // The empty log shows that the task turns back before it touches the lock or asks for an undo
    // group.
    EXPECT_TRUE(project.log.isEmpty());
    // A start beside the pit runs into it and stops there.
    ASSERT_TRUE(task.Compute(12.0, 11.0, QStringLiteral("P7"), tag_OBJINFO(), nullptr));
    ASSERT_GE(task.Points().size(), 2u);
    EXPECT_NEAR(task.Points().back().x, 10.0, 1e-9);
    EXPECT_NEAR(task.Points().back().y, 10.0, 1e-9);
    EXPECT_NEAR(task.Points().back().z, 1.0, 1e-9);
}

class KxDtmFlowLineStoreTest : public KxDtmFlowLineTaskTest
{
protected:
    void SetUp() override
    {
        // The override replaces the base version, so the resources and the check of the plane have
        // to be called for here.
        KxDtmFlowLineTaskTest::SetUp();
        ASSERT_TRUE(task.Compute(22.5, 26.0, QStringLiteral("GL0001"), tag_OBJINFO(), nullptr));
        ASSERT_EQ(task.Points().size(), 5u);
    }

    // Base members are built first, so plane and feedback exist when the task takes them.
    KxDtmFlowLineTask task{plane.model, feedback};
    FlowTargetProject project;
};

TEST_F(KxDtmFlowLineStoreTest, PointsAndLineGoInAsOneUndoStepWithTheLockReleased)
{
    EXPECT_EQ(task.Store(project, QStringLiteral(" L-000004 ")), KxDtmFlowLineTask::Stored::kDone);
    // The group size 6 is five points and one line. The order matters: the lock is released before
    // the group opens and put back after it closes, and the line comes last because it needs the
    // indices the points were given. The blanks around the line name are gone.
    EXPECT_EQ(project.log, QStringList({"lock 0", "group 6", "point GL0001 7", "point GL0002 7", "point GL0003 7",
                                        "point GL0004 7", "point GL0005 7", "line L-000004 10 11 12 13 14", "close",
                                        "lock 1"}));
    EXPECT_EQ(project.locked, 1);
}

TEST_F(KxDtmFlowLineStoreTest, ARefusedPointEndsTheAddingAndNoEmptyLineIsStored)
{
    // Only the third offer is refused; a fourth would be accepted and logged. Its absence from the
    // log proves that the adding stops, while the group is still closed and the lock put back.
    project.refusePoint = 3;
    EXPECT_EQ(task.Store(project, QStringLiteral("L1")), KxDtmFlowLineTask::Stored::kPointRefused);
    EXPECT_EQ(project.log,
              QStringList({"lock 0", "group 6", "point GL0001 7", "point GL0002 7", "close", "lock 1"}))
        << "the points before the refusal stay in the one undo group";
}

TEST_F(KxDtmFlowLineStoreTest, ARefusedLineLeavesThePointsInTheGroup)
{
    project.refuseLine = true;
    EXPECT_EQ(task.Store(project, QStringLiteral("L1")), KxDtmFlowLineTask::Stored::kLineRefused);
    EXPECT_EQ(project.log.filter(QStringLiteral("point")).size(), 5);
    // After a refused line the clean-up still runs in the same order, group first and lock second.
    EXPECT_EQ(project.log.mid(project.log.size() - 2), QStringList({"close", "lock 1"}));
}

TEST_F(KxDtmFlowLineStoreTest, AnEmptyLineNameOrADeclinedGroupStoresNothing)
{
    EXPECT_EQ(task.Store(project, QStringLiteral("  ")), KxDtmFlowLineTask::Stored::kNoLineName);
    // A blank name is turned down before the project is touched, so the log is still empty for the
    // second half of this test.
    EXPECT_TRUE(project.log.isEmpty());
    EXPECT_EQ(feedback.Messages(), QStringList{QStringLiteral("Ein leerer Liniename ist nicht erlaubt.")});
    project.groupAllowed = false;
    EXPECT_EQ(task.Store(project, QStringLiteral("L1")), KxDtmFlowLineTask::Stored::kNoUndoGroup);
    // No "close" follows, since the group was never opened, but the lock released before the
    // request has to come back.
    EXPECT_EQ(project.log, QStringList({"lock 0", "group 6", "lock 1"}));
}

TEST_F(KxDtmFlowLineStoreTest, TheProposedLineNameCountsOnFromTheGreatestName)
{
    // A project without lines starts the numbering at 1.
    EXPECT_EQ(KxDtmFlowLineTask::ProposeLineName(project), QStringLiteral("L-000001"));
    // The greatest name stands in the middle, so neither the first nor the last line can give the
    // right answer. Its lower-case letter is kept and 000009 becomes 000010 with its width
    // unchanged.
    project.lineNames = {QStringLiteral("L-000004"), QStringLiteral("l-000009"), QStringLiteral("L-000002")};
    EXPECT_EQ(KxDtmFlowLineTask::ProposeLineName(project), QStringLiteral("l-000010"));
}
} // namespace kxdtmflowlinetasktest
