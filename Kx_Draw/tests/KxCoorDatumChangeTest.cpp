// The change of a project's reference system: the points against PROJ's cs2cs (positions) and cct (ellipsoidal
// heights along the same pipeline) to 1 mm, the arcs and the
// geoid display following, the undo that brings back the points and the very reference system object, and a
// change refused as a whole when a point lies outside the target grid.

#include "KxCoorTestSupport.h"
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
/// UTM zone 32 on GRS80, without a shift to WGS84; a point without height is converted at the site level 0 (the
/// oracles' height).
std::unique_ptr<KxDatum> DatumChangeUtm32()
{
    auto datum = std::make_unique<KxDatum>();
    datum->SetEllipsoid(KxDatum::GetGrs80Ellipsoid());
    datum->SetUtmZone(32, 0);
    datum->SetSiteLevel(0.0);
    return datum;
}

/// Gauss-Krüger, third zone, on Bessel with seven parameters towards WGS84 (position vector).
std::unique_ptr<KxDatum> DatumChangeGk3()
{
    auto datum = std::make_unique<KxDatum>();
    datum->SetEllipsoid({6377397.155, 1.0 / 299.1528128});
    datum->SetTransverseMercator(9.0, 1.0, 3500000.0, 0.0, 0);
    datum->SetToWgs({598.1, 73.7, 418.2, 0.202, 0.045, -2.455, 6.7});
    return datum;
}

/// The command lines of the oracles: cs2cs for the positions, and the same change as one cct pipeline, whose
/// ellipsoidal heights follow the change of ellipsoid.
const QString kDatumChangeSource = QStringLiteral("+proj=utm +zone=32 +ellps=GRS80");
const QString kDatumChangeTarget =
    QStringLiteral("+proj=tmerc +lat_0=0 +lon_0=9 +k=1 +x_0=3500000 +y_0=0 +ellps=bessel");
const QString kDatumChangeShift = QStringLiteral("598.1,73.7,418.2,0.202,0.045,-2.455,6.7");

QStringList DatumChangeCs2cs()
{
    return QStringLiteral("-f %.6f %1 +towgs84=0,0,0 +to %2 +towgs84=%3")
        .arg(kDatumChangeSource, kDatumChangeTarget, kDatumChangeShift)
        .split(u' ');
}

QStringList DatumChangeCct()
{
    return QStringLiteral("-d 6 +proj=pipeline +step +inv %1 +step +proj=cart +ellps=GRS80 +step +inv +proj=helmert "
                          "+x=598.1 +y=73.7 +z=418.2 +rx=0.202 +ry=0.045 +rz=-2.455 +s=6.7 "
                          "+convention=position_vector +step +inv +proj=cart +ellps=bessel +step %2")
        .arg(kDatumChangeSource, kDatumChangeTarget)
        .split(u' ');
}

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
        base.SetDatum(DatumChangeUtm32());
        original = base.GetDatumPtr();
    }
    std::vector<std::array<double, 3>> Points()
    {
        std::vector<std::array<double, 3>> points;
        for (std::int64_t i = 0; i < base.GetPointArray()->GetCount(); ++i) {
            char16_t name[17] = {};
            double x = 0, y = 0, z = 0;
            base.GetPoint(i, name, &x, &y, &z, nullptr);
            points.push_back({x, y, z});
        }
        return points;
    }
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
    const auto expected = kxoracle::RunProcessOracle(QStringLiteral("cs2cs"), DatumChangeCs2cs(), input);
    ASSERT_EQ(expected.size(), before.size());
    const auto heights = kxoracle::RunProcessOracle(QStringLiteral("cct"), DatumChangeCct(), input);
    ASSERT_EQ(heights.size(), before.size());
    const double radius = project.Radius();
    project.base.SetShowOfItem(19, 1);

    EXPECT_EQ(project.base.TransDatum(DatumChangeGk3(), 1), nullptr) << "the record keeps the old system";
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
    auto far = DatumChangeUtm32();
    far->SetUtmZone(37, 0);
    project.base.SetDatum(std::move(far));
    KxDatum* source = project.base.GetDatumPtr();
    const auto before = project.Points();
    std::unique_ptr<KxDatum> target = DatumChangeGk3();
    KxDatum* targetObject = target.get();
    EXPECT_EQ(project.base.TransDatum(std::move(target), 1).get(), targetObject);
    EXPECT_EQ(project.Points(), before);
    EXPECT_EQ(project.base.GetDatumPtr(), source);
    EXPECT_FALSE(project.base.CanUndo());

    // Without a complete system of the project nothing is converted either.
    KxCoorBase empty;
    kxcoortest::AddPoints(empty, {{QStringLiteral("1"), 1.0, 2.0, 0.0, 3, {}, {}}});
    EXPECT_NE(empty.TransDatum(DatumChangeGk3(), 1), nullptr);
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
    EXPECT_EQ(base.TransDatum(DatumChangeGk3(), 1), nullptr);
    EXPECT_EQ(base.GetDatumPtr()->GetCoorBase(), &base) << "the target became the project's system";
    // The parts reach the system's computations through the project face.
    auto dtm = std::make_unique<KxDtm>();
    KxDtm* const model = dtm.get();
    base.SetFacade(KxCoorFacadeKind::Dtm, std::move(dtm));
    const KxProject& face = base;
    EXPECT_EQ(face.GetFacade(KxCoorFacadeKind::Dtm), model);
    EXPECT_EQ(face.GetFacade(KxCoorFacadeKind::Net), nullptr);
}
