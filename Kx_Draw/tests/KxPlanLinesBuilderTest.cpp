// The lines kind of a site plan on the small plan project at 1 : 500: a closed line of a patterned type becomes an
// area (with AREAONLY 0 also a border line), an open one stays a line, a line that crosses the plan with all its
// vertices outside is not drawn, and a type switched off draws nothing.
//
// Area reference (shapely, /usr/bin/python3): Polygon([(1000, 2000), (1010, 2000), (1020, 2010)]).area = 50.0 m²,
// times (100 x 0.002)² = 2.0 cm² on the plan.

#include "KxPlanTestSupport.h"

#include "plangen/KxPlanLinesBuilder.h"

#include <cmath>

using kxplantest::ElementRows;
using kxplantest::kTypeA;
using kxplantest::KxPlanFixture;

namespace
{
class KxPlanLinesBuilderTest : public KxPlanFixture
{
protected:
    void SetUp() override
    {
        KxPlanFixture::SetUp();
        kxcoortest::AddPoints(project, {{QStringLiteral("W"), 980.0, 2005.0, 0.0, 3, kTypeA, {}},
                                        {QStringLiteral("E"), 1050.0, 2005.0, 0.0, 3, kTypeA, {}}});
        type = KxCoreServices::Get().GetObjectTypes()->GetObjectType(kTypeA, 1, 0);
        ASSERT_NE(type, nullptr);
        type->SetPattern(QStringLiteral("STANDARD"), 1.0, 0.0);
        kxcoortest::AddLine(
            project, QStringLiteral("L1"), kTypeA,
            {QStringLiteral("P10045"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("P10045")});
        kxcoortest::AddLine(project, QStringLiteral("L2"), kTypeA, {QStringLiteral("2"), QStringLiteral("3")});
        kxcoortest::AddLine(project, QStringLiteral("L3"), kTypeA, {QStringLiteral("W"), QStringLiteral("E")});
        lineRows = KxPlanTypeTables::BuildLineTable(project);
        settings.distinguish[KxPlanSettings::Lines] = 1;
    }
    void TearDown() override
    {
        type->SetPattern(QString(), 0.0, 0.0);
        KxPlanFixture::TearDown();
    }
    QStringList Run()
    {
        KxPlanBuild build = Build(settings);
        EXPECT_EQ(KxPlanLinesBuilder(build, params).Draw(20.0, 30.0), 1);
        sheet->Close(); // the last polyline leaves the sheet's buffer, as the run's end does it
        QStringList rows = ElementRows(*sheet);
        rows.sort();
        return rows;
    }
    /// The plan area of the first area element (shoelace over its vertices).
    double FirstArea() const
    {
        for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext) {
            if (e->nType != kDrawArea) continue;
            const double* d = KxDrawDesc::Slots(e);
            const std::int64_t n = KxDrawDesc::VertexCount(e);
            double twice = 0.0;
            for (std::int64_t i = 0; i < n; ++i) {
                const std::int64_t j = (i + 1) % n;
                twice += d[4 * i] * d[4 * j + 1] - d[4 * j] * d[4 * i + 1];
            }
            return std::fabs(twice) / 2.0;
        }
        return 0.0;
    }
    KxObjectType* type = nullptr;
    KxPlanSettings settings;
    KxPlanLinesParams params;
};
} // namespace

TEST_F(KxPlanLinesBuilderTest, ClosedPatternedLinesBecomeAreasAndOpenOnesStayLines)
{
    const QString layer = QStringLiteral("PLG_") + kTypeA;
    // Defaults: areas without a border line; L3 crosses the plan but has no vertex inside it.
    EXPECT_EQ(Run(), (QStringList{QStringLiteral("type 1 ") + layer, QStringLiteral("type 4 ") + layer}));
    EXPECT_NEAR(FirstArea(), 2.0, 2.0 * 1e-9);
    EXPECT_EQ(feedback.Percents(), (QList<double>{50.0}));

    sheet->Clear(1);
    params.areaOnly = 0;
    settings.useMask[KxPlanSettings::Lines] = 1;
    EXPECT_EQ(Run(), (QStringList{QStringLiteral("type 1 L_") + layer, QStringLiteral("type 1 L_") + layer,
                                  QStringLiteral("type 4 F_") + layer}));
}

TEST_F(KxPlanLinesBuilderTest, ATypeSwitchedOffDrawsNothing)
{
    lineRows[static_cast<std::size_t>(Row(kTypeA))].draw = 0;
    EXPECT_TRUE(Run().isEmpty());
}
