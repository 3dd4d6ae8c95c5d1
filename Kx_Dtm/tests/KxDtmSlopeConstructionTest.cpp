// Tests of KxDtmSlopeConstruction: the slope section of a pit floor under flat terrain (daylight square worked by
// hand: floor 10..20 at -2 m, gradient 0.8, daylight square 7.5..22.5 at 0).

#include "facade/KxDtmFacade.h"
#include "facade/KxDtmSlopeConstruction.h"
#include "geometry/KxPoint3D.h"
#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "KxDtmTargetProject.h"

#include <gtest/gtest.h>

#include <QString>

#include <array>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace
{
/// A project that takes task points into its store and records its polylines, undo groups and edit locks.
class SlopeConstructionProject : public KxDtmTargetProject
{
public:
    std::int64_t AddTaskPoint(const QString& pointName, const KxPoint3D& point, std::uint32_t validity,
                              const tag_OBJINFO& info, int*, KxFeedback&) override
    {
        return points.AddPoint(pointName.toStdU16String().c_str(), validity, point.x, point.y, point.z, &info,
                               nullptr, -1, nullptr, 1);
    }
    std::int64_t AddPolyline(const QString& lineName, const std::int64_t* vertices, std::int64_t count) override
    {
        lines.emplace_back(lineName, std::vector<std::int64_t>(vertices, vertices + count));
        return static_cast<std::int64_t>(lines.size()) - 1;
    }
    int StartUndoGroup(std::int64_t, std::uint64_t) override
    {
        ++groups;
        return refuseGroup ? 0 : 1;
    }
    int LockEdit(int lock) override
    {
        locks.push_back(lock);
        return 1;
    }
    std::vector<std::pair<QString, std::vector<std::int64_t>>> lines;
    int groups = 0;
    bool refuseGroup = false;
    std::vector<int> locks;
};

/// The new projects handed out while a test runs.
std::vector<std::unique_ptr<SlopeConstructionProject>> g_slopeConstructionMade;

KxProject* SlopeConstructionMake()
{
    g_slopeConstructionMade.push_back(std::make_unique<SlopeConstructionProject>());
    return g_slopeConstructionMade.back().get();
}

/// The pit floor (counter-clockwise, closed) under the flat 31 x 31 grid in a project of its own.
struct SlopeConstructionPit
{
    SlopeConstructionPit()
    {
        const std::array<std::array<double, 2>, 4> floor = {{{10, 10}, {20, 10}, {20, 20}, {10, 20}}};
        for (std::size_t i = 0; i < floor.size(); ++i)
            floorIndices.push_back(project.points.AddPoint(QStringLiteral("S%1").arg(i + 1).toStdU16String().c_str(),
                                                           7, floor[i][0], floor[i][1], -2.0, nullptr, nullptr, -1,
                                                           nullptr, 1));
        for (int i = 0; i < 31 * 31; ++i)
            project.points.AddPoint(QStringLiteral("G%1").arg(i + 1).toStdU16String().c_str(), 0x87, i % 31, i / 31,
                                    0.0, nullptr, nullptr, -1, nullptr, 1);
        facade = dynamic_cast<KxDtmFacade*>(project.MakeFacade(KxCoorFacadeKind::Dtm));
        built = facade && facade->GetDtmBase()->TriangulateAll(0, feedback, 0.0, 0) == 1;
        for (const int i : {0, 1, 2, 3, 0}) {
            base.points.push_back(floorIndices[static_cast<std::size_t>(i)]);
            base.first.push_back(0.8);
        }
        g_slopeConstructionMade.clear();
        KxProject::SetEmptyProjectMaker(&SlopeConstructionMake);
    }
    ~SlopeConstructionPit() { KxProject::SetEmptyProjectMaker(nullptr); }
    int Build(int newProject, KxDtmDaylightLine& line)
    {
        KxDtmSlopeConstruction construction(*facade, feedback);
        return construction.BuildSlopeSection(base, newProject, name, tag_OBJINFO{}, KxDtmSlopeSection::kBuild, line);
    }
    SlopeConstructionProject project;
    KxDtmFacade* facade = nullptr;
    KxRecordingFeedback feedback;
    std::vector<std::int64_t> floorIndices;
    KxDtmSlopeBase base;
    QString name = QStringLiteral("500");
    bool built = false;
};

std::int64_t SlopeConstructionInfo(KxDtmBase& model, const KxPoint3D& a, const KxPoint3D& b)
{
    const std::int64_t p = model.GetNearestPoint(a.x, a.y, 0.001) + 1, q = model.GetNearestPoint(b.x, b.y, 0.001) + 1;
    const std::int64_t line = p > 0 && q > 0 ? model.GetLineIndex(std::min(p, q), std::max(p, q)) : 0;
    return line > 0 ? model.GetLineInfo(line) : -1;
}
} // namespace

// Into the current project: the daylight line and the four corner slope lines as polylines over new points, in one
// undo step with the edits unlocked meanwhile; the base gets no polyline of its own there.
TEST(KxDtmSlopeConstructionTest, IntoCurrentProjectAsOneUndoStep)
{
    SlopeConstructionPit pit;
    ASSERT_TRUE(pit.built);
    const std::int64_t before = pit.project.points.GetCount();
    KxDtmDaylightLine line;
    ASSERT_EQ(pit.Build(0, line), 1);
    EXPECT_TRUE(g_slopeConstructionMade.empty());
    EXPECT_EQ(pit.project.groups, 1);
    EXPECT_EQ(pit.project.locks, (std::vector<int>{0, 1}));
    // The closing daylight point is the first one again.
    const std::int64_t made = static_cast<std::int64_t>(line.x.size()) - 1;
    EXPECT_EQ(pit.project.points.GetCount(), before + made);
    EXPECT_EQ(pit.name, QString::number(500 + made));
    ASSERT_EQ(pit.project.lines.size(), 5u);
    EXPECT_EQ(pit.project.lines[0].first.trimmed(), QStringLiteral("Schnitt 001"));
    const std::vector<std::int64_t>& cut = pit.project.lines[0].second;
    ASSERT_EQ(cut.size(), line.x.size());
    EXPECT_EQ(cut.front(), cut.back());
    const std::array<std::array<double, 2>, 4> corners = {{{7.5, 7.5}, {22.5, 7.5}, {22.5, 22.5}, {7.5, 22.5}}};
    for (std::size_t k = 0; k < 4; ++k) {
        const auto& [slopeName, ends] = pit.project.lines[k + 1];
        EXPECT_EQ(slopeName.trimmed(), QStringLiteral("Boeschung %1").arg(k, 3, 10, QLatin1Char('0')));
        ASSERT_EQ(ends.size(), 2u);
        EXPECT_EQ(ends[0], pit.floorIndices[k]);
        const KxPoint3D p = pit.project.GetPoint3D(ends[1]);
        EXPECT_NEAR(p.x, corners[k][0], 1e-6);
        EXPECT_NEAR(p.y, corners[k][1], 1e-6);
        EXPECT_NEAR(p.z, 0.0, 1e-6);
    }
}

// Into a new project "Boeschung": the base copied with its polyline, and a model over the base and the daylight
// points whose outer border is the daylight square (the outer ring) with the base as breakline; the slope rises
// from -2 at the floor edge by 0.8 per metre and nothing is visible outside the daylight line.
TEST(KxDtmSlopeConstructionTest, IntoNewProjectWithModelBetweenTheRings)
{
    SlopeConstructionPit pit;
    ASSERT_TRUE(pit.built);
    KxDtmDaylightLine line;
    ASSERT_EQ(pit.Build(1, line), 1);
    ASSERT_EQ(g_slopeConstructionMade.size(), 1u);
    SlopeConstructionProject& made = *g_slopeConstructionMade[0];
    EXPECT_EQ(made.name, QStringLiteral("Boeschung"));
    EXPECT_EQ(made.locked, 0);
    EXPECT_EQ(made.modified, 1);
    ASSERT_EQ(made.lines.size(), 6u);
    EXPECT_EQ(made.lines[0].first.trimmed(), QStringLiteral("Basis 001"));
    EXPECT_EQ(made.lines[0].second.size(), 5u);
    EXPECT_EQ(made.points.GetCount(), 4 + static_cast<std::int64_t>(line.x.size()) - 1);
    KxDtmBase& model = *made.Dtm()->GetDtmBase();
    struct Height
    {
        double x, y, z;
        int found;
    };
    for (const Height& h : {Height{15, 15, -2, 0}, Height{9, 15, -1.2, 0}, Height{15, 21.5, -0.8, 0},
                            Height{8.5, 8.5, -0.8, 0}}) {
        double z = 1e100;
        EXPECT_EQ(model.InterpolateElevation(h.x, h.y, &z, 0.001), h.found) << h.x << " " << h.y;
        EXPECT_NEAR(z, h.z, 1e-6) << h.x << " " << h.y;
    }
    double outside = 0.0;
    EXPECT_NE(model.InterpolateElevation(5, 5, &outside, 0.001), 0);
    for (std::size_t i = 1; i < line.x.size(); ++i) {
        const std::int64_t info = SlopeConstructionInfo(model, KxPoint3D(line.x[i - 1], line.y[i - 1], 0),
                                                        KxPoint3D(line.x[i], line.y[i], 0));
        EXPECT_TRUE(info >= 0 && (info & 8)) << i << " " << info;
    }
    const std::array<std::array<double, 2>, 5> floor = {{{10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}}};
    for (std::size_t i = 1; i < floor.size(); ++i) {
        const std::int64_t info = SlopeConstructionInfo(model, KxPoint3D(floor[i - 1][0], floor[i - 1][1], 0),
                                                        KxPoint3D(floor[i][0], floor[i][1], 0));
        EXPECT_TRUE(info >= 0 && (info & 2)) << i << " " << info;
    }
}

// When the project refuses the undo group (the user declines to go on), nothing is written and the edit lock is
// restored.
TEST(KxDtmSlopeConstructionTest, RefusedUndoGroupWritesNothing)
{
    SlopeConstructionPit pit;
    ASSERT_TRUE(pit.built);
    pit.project.refuseGroup = true;
    const std::int64_t before = pit.project.points.GetCount();
    KxDtmDaylightLine line;
    EXPECT_EQ(pit.Build(0, line), 0);
    EXPECT_EQ(pit.project.points.GetCount(), before);
    EXPECT_TRUE(pit.project.lines.empty());
    EXPECT_EQ(pit.project.locks, (std::vector<int>{0, 1}));
    EXPECT_EQ(pit.name, QStringLiteral("500"));
}

// An open base (10, 10) -> (20, 10): the ring of the base followed by the daylight line (y = 7.5) backwards is the
// new model's outer border, and the model is hidden beyond it.
TEST(KxDtmSlopeConstructionTest, OpenBaseRingBecomesOuterBorder)
{
    SlopeConstructionPit pit;
    ASSERT_TRUE(pit.built);
    pit.base.points = {pit.floorIndices[0], pit.floorIndices[1]};
    pit.base.first = {0.8, 0.8};
    KxDtmDaylightLine line;
    ASSERT_EQ(pit.Build(1, line), 1);
    ASSERT_EQ(g_slopeConstructionMade.size(), 1u);
    KxDtmBase& model = *g_slopeConstructionMade[0]->Dtm()->GetDtmBase();
    double z = 1e100;
    EXPECT_EQ(model.InterpolateElevation(15, 9, &z, 0.001), 0);
    EXPECT_NEAR(z, -1.2, 1e-6);
    EXPECT_EQ(model.InterpolateElevation(12.5, 8, &z, 0.001), 0);
    EXPECT_NEAR(z, -0.4, 1e-6);
    EXPECT_NEAR(line.y.front(), 7.5, 1e-6);
    const std::array<std::array<double, 4>, 3> sides = {{{10, 10, 20, 10}, {20, 10, 20, 7.5}, {10, 7.5, 10, 10}}};
    for (const auto& s : sides) {
        const std::int64_t info = SlopeConstructionInfo(model, KxPoint3D(s[0], s[1], 0), KxPoint3D(s[2], s[3], 0));
        EXPECT_TRUE(info >= 0 && (info & 8)) << s[0] << " " << s[1] << " " << info;
    }
    for (std::size_t i = 1; i < line.x.size(); ++i) {
        const std::int64_t info = SlopeConstructionInfo(model, KxPoint3D(line.x[i - 1], line.y[i - 1], 0),
                                                        KxPoint3D(line.x[i], line.y[i], 0));
        EXPECT_TRUE(info >= 0 && (info & 8)) << i << " " << info;
    }
}
