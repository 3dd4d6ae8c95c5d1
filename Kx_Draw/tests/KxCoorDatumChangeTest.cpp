// The change of a project's reference system: the points against PROJ's cs2cs (positions) and cct (ellipsoidal
// heights along the same pipeline) to 1 mm, the arcs and the
// geoid display following, the undo that brings back the points and the very reference system object, and a
// change refused as a whole when a point lies outside the target grid.

#include "KxCoorTestSupport.h"
#include "KxDatumChangeFixtures.h"
#include "KxProcessOracle.h"

#include "coorbase/KxCoorUndo.h"
#include "api/KxDatum.h"
#include "api/KxDtm.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
/// The project: four points in UTM 32 (one without height) and a polyline with an arc between 3 and 4.
struct KxDatumChangeProject
{
    KxCoorBase base;
    KxRecordingFeedback feedback;
    KxDatum* original = nullptr;

    KxDatumChangeProject()
    {
        feedback.SetDefaultAnswer(1);
        base.GetUndo()->SetProjectFeedback(&feedback);
        kxcoortest::AddPoints(base, {{QStringLiteral("1"), 500000.0, 5320000.0, 300.0, 7, {}, {}},
                                     {QStringLiteral("2"), 455321.25, 5480123.5, 0.0, 3, {}, {}},
                                     {QStringLiteral("3"), 540000.0, 5250000.0, 1250.5, 7, {}, {}},
                                     {QStringLiteral("4"), 540080.0, 5250000.0, 1251.0, 7, {}, {}}});
        kxcoortest::AddLine(base, QStringLiteral("L"), QStringLiteral("BORD"),
                            {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")}, {0.0, 0.0, 50.0});
        base.SetDatum(kxdatumfixture::Utm32());
        original = base.GetDatumPtr();
    }
    std::vector<std::array<double, 3>> Points() { return kxdatumfixture::Points(base); }
    double Radius()
    {
        unsigned kind = 0;
        KxCoorLine* line = base.GetLine(0);
        for (std::int64_t i = 0; i < line->GetCountInArray(); ++i)
            if (line->GetValueInArray(i) <= -2) return line->GetRadius(i, &kind);
        return 0.0;
    }
};
} // namespace

TEST(KxCoorDatumChangeTest, PointsAgreeWithCs2csAndUndoRestoresThemAndTheSystem)
{
    if (QStandardPaths::findExecutable(QStringLiteral("cs2cs")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("cct")).isEmpty())
        GTEST_SKIP() << "cs2cs or cct missing (tools/deps)";
    KxDatumChangeProject project;
    const auto before = project.Points();
    QStringList input;
    for (const auto& p : before)
        input << QStringLiteral("%1 %2 %3").arg(p[0], 0, 'f', 6).arg(p[1], 0, 'f', 6).arg(p[2], 0, 'f', 6);
    const auto expected = kxoracle::RunProcessOracle(QStringLiteral("cs2cs"), kxdatumfixture::Cs2cs(), input);
    ASSERT_EQ(expected.size(), before.size());
    const auto heights = kxoracle::RunProcessOracle(QStringLiteral("cct"), kxdatumfixture::Cct(), input);
    ASSERT_EQ(heights.size(), before.size());
    const double radius = project.Radius();
    project.base.SetShowOfItem(19, 1);

    EXPECT_EQ(project.base.TransDatum(kxdatumfixture::Gk3(), 1), nullptr) << "the record keeps the old system";
    const auto after = project.Points();
    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(after[i][0], expected[i][0], 0.001);
        EXPECT_NEAR(after[i][1], expected[i][1], 0.001);
        // A point without height keeps none.
        EXPECT_NEAR(after[i][2], i == 1 ? 0.0 : heights[i][2], 0.001);
        EXPECT_NEAR(heights[i][0], expected[i][0], 0.001) << "the two oracles agree";
    }
    EXPECT_EQ(project.base.GetPointValidity(1), 3u);
    EXPECT_NE(project.base.GetDatumPtr(), project.original);
    EXPECT_EQ(project.base.GetShowOfItem(19), 0);
    // Both grids are conformal: the arc follows the scale between them, which differs by a few parts in 10^4.
    EXPECT_NE(project.Radius(), radius);
    EXPECT_NEAR(project.Radius() / radius, 1.0, 1e-3);

    const auto asked = project.feedback.Questions().size();
    project.base.Undo();
    EXPECT_EQ(project.base.GetDatumPtr(), project.original);
    const auto undone = project.Points();
    for (std::size_t i = 0; i < undone.size(); ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(undone[i][k], before[i][k]) << i << " " << k;
    EXPECT_EQ(project.Radius(), radius);
    EXPECT_EQ(project.feedback.Questions().size(), asked);

    project.base.Redo();
    const auto redone = project.Points();
    for (std::size_t i = 0; i < redone.size(); ++i)
        EXPECT_EQ(redone[i], after[i]);
}

TEST(KxCoorDatumChangeTest, AChangeThatCannotConvertEveryPointChangesNothing)
{
    KxDatumChangeProject project;
    // 30 degrees east of the target's central meridian lies outside its grid.
    kxcoortest::AddPoints(project.base, {{QStringLiteral("far"), 500000.0, 5000000.0, 0.0, 3, {}, {}}});
    auto far = kxdatumfixture::Utm32();
    far->SetUtmZone(37, 0);
    project.base.SetDatum(std::move(far));
    KxDatum* source = project.base.GetDatumPtr();
    const auto before = project.Points();
    std::unique_ptr<KxDatum> target = kxdatumfixture::Gk3();
    KxDatum* targetObject = target.get();
    EXPECT_EQ(project.base.TransDatum(std::move(target), 1).get(), targetObject);
    EXPECT_EQ(project.Points(), before);
    EXPECT_EQ(project.base.GetDatumPtr(), source);
    EXPECT_FALSE(project.base.CanUndo());

    // Without a complete system of the project nothing is converted either.
    KxCoorBase empty;
    kxcoortest::AddPoints(empty, {{QStringLiteral("1"), 1.0, 2.0, 0.0, 3, {}, {}}});
    EXPECT_NE(empty.TransDatum(kxdatumfixture::Gk3(), 1), nullptr);
    EXPECT_EQ(empty.GetDatumPtr(), nullptr);
}

// The project's reference system belongs to the project however it comes there (made on first use, set, or
// swapped by a change of system): its site level is the middle of the project's height range.
TEST(KxCoorDatumChangeTest, TheProjectsSystemKnowsItsProject)
{
    KxCoorBase base;
    kxcoortest::AddPoints(base, {{QStringLiteral("1"), 500000.0, 5320000.0, 300.0, 7, {}, {}},
                                 {QStringLiteral("2"), 455321.25, 5480123.5, 0.0, 3, {}, {}},
                                 {QStringLiteral("3"), 540000.0, 5250000.0, 1251.0, 7, {}, {}}});
    KxDatum* made = base.GetDatum(1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetCoorBase(), &base);
    EXPECT_DOUBLE_EQ(made->GetSiteLevel(), 775.5);
    auto set = std::make_unique<KxDatum>();
    set->SetEllipsoid(KxDatum::GetGrs80Ellipsoid());
    set->SetUtmZone(32, 0);
    base.SetDatum(std::move(set));
    EXPECT_EQ(base.GetDatumPtr()->GetCoorBase(), &base);
    EXPECT_EQ(base.TransDatum(kxdatumfixture::Gk3(), 1), nullptr);
    EXPECT_EQ(base.GetDatumPtr()->GetCoorBase(), &base) << "the target became the project's system";
    // The parts reach the system's computations through the project face.
    auto dtm = std::make_unique<KxDtm>();
    KxDtm* const model = dtm.get();
    base.SetFacade(KxCoorFacadeKind::Dtm, std::move(dtm));
    const KxProject& face = base;
    EXPECT_EQ(face.GetFacade(KxCoorFacadeKind::Dtm), model);
    EXPECT_EQ(face.GetFacade(KxCoorFacadeKind::Net), nullptr);
}
