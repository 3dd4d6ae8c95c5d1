// The computation of the point offsets task: each listed point's own station, which the foot points take, is the
// station its row lists, bit for bit, in point and in station order, plain and reduced; it follows the window of
// the last run, and a run that lists nothing keeps none. A click picks the nearest point the view shows.

#include "axistasks/KxAxisOffsetRun.h"

#include "KxDtmRegisterResources.h"
#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace kxaxisoffsetruntest
{
/// Reports that keep the listed stations of the rows as the doubles they were given.
class StationReports : public KxReports
{
public:
    int LoadTemplate(const QString&, int) override { return 1; }
    void SetListValue(const QString&, const QString&) override {}
    void SetListValue(const QString& name, double value) override
    {
        if (name == u"AXSTAT") stations.push_back(value);
    }
    void SetListValue(const QString&, std::int64_t) override {}
    int OutputList(int) override { return 1; }
    std::vector<double> stations;
};

/// A project of a point store whose view hides the points of the set.
class ShownPointsProject : public KxProject
{
public:
    KxPointArray store{1000, 0};
    std::set<std::int64_t> hidden;
    std::int64_t Add(double x, double y, std::uint32_t validity = 3)
    {
        const std::u16string name = QString::number(store.GetCount() + 1).toStdU16String();
        return store.AddPoint(name.c_str(), validity, x, y, 0.0, nullptr, nullptr, -1, nullptr, 1);
    }
    std::int64_t GetPointCount() const override { return store.GetCount(); }
    KxPoint3D GetPoint3D(std::int64_t index) const override
    {
        double x = 0.0, y = 0.0, z = 0.0;
        store.GetPoint(index, &x, &y, &z);
        return KxPoint3D(x, y, z);
    }
    std::uint32_t GetPointValidity(std::int64_t index) const override { return store.GetValidity(index); }
    int IsPointShown(std::int64_t index) const override { return hidden.count(index) ? 0 : 1; }
    QString GetPointName(std::int64_t index, int) const override { return QString::number(index + 1); }
    std::int64_t GetPointIndex(const QString&, std::int64_t*) const override { return -1; }
    std::int64_t GetLineCount(int) const override { return 0; }
    std::int64_t GetLineIndex(const QString&) const override { return -1; }
    QString GetLineName(std::int64_t) const override { return QString(); }
    int IsLineClosed(std::int64_t) const override { return 0; }
    std::int64_t GetLineVertexCount(std::int64_t) const override { return 0; }
    std::int64_t GetLineVertex(std::int64_t, std::int64_t) const override { return -1; }
    int SetNotify(int) override { return 1; }
    int GetNotify() const override { return 1; }
    void RefreshView(long) override {}
    void SetModified(int, const int*, int) override {}
    int StartUndoGroup(std::int64_t, std::uint64_t) override { return 1; }
    int CloseUndoGroup() override { return 1; }
    QString GetReferenceSystem(QString& geoid) const override
    {
        geoid.clear();
        return QString();
    }
    KxPointArray* GetPointArray() override { return &store; }
};

TEST(KxAxisOffsetRunPickTest, AClickPicksTheNearestShownPointWithinTheTolerance)
{
    ShownPointsProject project;
    const std::int64_t nearest = project.Add(10.0, 10.0);
    const std::int64_t second = project.Add(10.6, 10.0);
    const std::int64_t third = project.Add(9.0, 10.0);
    // Nearest of all, but without a position: never picked.
    ASSERT_GE(project.Add(10.1, 10.0, 4), 0);
    // A position that is not a number, which the store's rectangle query hands out with the others.
    ASSERT_GE(project.Add(std::nan(""), 10.0), 0);
    ASSERT_EQ(project.GetPointCount(), 5);
    struct Case
    {
        std::set<std::int64_t> hidden;
        double tolerance;
        std::int64_t picked;
    };
    const Case cases[] = {
        {{}, 1.0, nearest},
        {{nearest}, 1.0, second},        // the hidden nearest is passed over, not taken as none
        {{nearest, second}, 1.0, third}, // 1.0 m away, on the tolerance
        {{nearest, second}, 0.9, -1},    // the third lies beyond it, the one without position is none
        {{nearest, second, third}, 5.0, -1},
        {{}, -1.0, -1},
    };
    for (const Case& c : cases) {
        project.hidden = c.hidden;
        EXPECT_EQ(KxAxisOffsetRun::NearestShownPoint(project, 10.0, 10.0, c.tolerance), c.picked)
            << c.hidden.size() << " hidden, tolerance " << c.tolerance;
    }
}

class KxAxisOffsetRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        // A straight of 100 m and a left arc of radius 150 m and 120 m.
        ASSERT_TRUE(axis.AddHzElement(1000.0, 2000.0, 100.0, 0.0, 100.0, 0.0, 0.0, 1));
        KxPoint end, tangent;
        const double phi = axis.GetElementEnd(0, &end, &tangent, nullptr);
        ASSERT_TRUE(axis.AddHzElement(end.x, end.y, phi, 100.0, 220.0, -1.0 / 150.0, -1.0 / 150.0, 1));
        // Points beside it in a grid, the ones far off outside every window.
        int n = 0;
        for (double s = -10.0; s <= 230.0; s += 7.3) {
            for (double q = -70.0; q <= 70.0; q += 9.7) {
                double p[2] = {}, direction[4] = {};
                axis.GetPosition(s, q, p, direction, 1);
                const std::u16string name = QString::number(++n).toStdU16String();
                project->GetPointArray()->AddPoint(name.c_str(), 7, p[0], p[1], 100.0 + 0.01 * n, nullptr, nullptr, -1,
                                                   nullptr, 1);
            }
        }
        project->LockView(0);
        ASSERT_EQ(project->GetPointCount(), n);
    }

    KxAxisOffsetInput Window(double from, double to) const
    {
        KxAxisOffsetInput input;
        input.stationFrom = from;
        input.stationTo = to;
        input.left = -60.0;
        input.right = 60.0;
        return input;
    }

    KxAxis axis{QStringLiteral("A")};
    KxTestProject project;
    KxRecordingFeedback feedback;
};

TEST_F(KxAxisOffsetRunTest, EachPointsOwnStationIsTheStationItsRowListsBitForBit)
{
    struct Case
    {
        int stationSort, reduce;
    };
    KxDatum* datum = project->GetOrMakeDatum();
    ASSERT_NE(datum, nullptr);
    datum->SetEllipsoid(KxDatum::GetWgsEllipsoid());
    datum->SetUtmZone(32, 0);
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{1, 1}}) {
        SCOPED_TRACE(testing::Message() << "sort " << c.stationSort << ", reduce " << c.reduce);
        KxAxisOffsetRun run(feedback);
        KxAxisOffsetInput input = Window(0.0, 220.0);
        input.stationSort = c.stationSort;
        input.reduce = c.reduce;
        input.datum = datum;
        StationReports reports;
        ASSERT_EQ(run.Run(axis, *project, input, reports), 1);
        const KxDoubleArray& own = run.PointStations(axis, *project);
        ASSERT_EQ(own.GetSize(), run.PointIndices().GetSize());
        ASSERT_EQ(static_cast<std::size_t>(own.GetSize()), reports.stations.size());
        ASSERT_GT(own.GetSize(), 100);
        for (std::int64_t i = 0; i < own.GetSize(); ++i)
            ASSERT_EQ(own[i], reports.stations[static_cast<std::size_t>(i)]) << "row " << i;
        EXPECT_EQ(&run.PointStations(axis, *project), &own);
        EXPECT_EQ(run.PointStations(axis, *project).GetSize(), own.GetSize()) << "a second call searches nothing";
    }
}

TEST_F(KxAxisOffsetRunTest, TheOwnStationsFollowTheLastRunsWindowAndAnEmptyRunKeepsNone)
{
    KxAxisOffsetRun run(feedback);
    StationReports wide;
    ASSERT_EQ(run.Run(axis, *project, Window(0.0, 220.0), wide), 1);
    const std::int64_t all = run.PointStations(axis, *project).GetSize();
    StationReports narrow;
    ASSERT_EQ(run.Run(axis, *project, Window(50.0, 60.0), narrow), 1);
    const KxDoubleArray& own = run.PointStations(axis, *project);
    ASSERT_EQ(static_cast<std::size_t>(own.GetSize()), narrow.stations.size());
    EXPECT_LT(own.GetSize(), all);
    for (std::int64_t i = 0; i < own.GetSize(); ++i) {
        EXPECT_GE(own[i], 50.0);
        EXPECT_LE(own[i], 60.0);
    }
    StationReports none;
    EXPECT_EQ(run.Run(axis, *project, Window(300.0, 400.0), none), 0);
    EXPECT_EQ(run.PointStations(axis, *project).GetSize(), 0);
    EXPECT_EQ(run.PointIndices().GetSize(), 0);
    ASSERT_EQ(feedback.Questions().size(), 1) << "nothing listed is told";
    EXPECT_EQ(feedback.Questions().front().question.textId, 1004u);
}
} // namespace kxaxisoffsetruntest
