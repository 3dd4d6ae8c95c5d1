// Reduced lengths of the circle and ellipse constructions: on a sheet at 1 : 500 in UTM zone 32 the radius of a
// circle is reduced as a world length at its centre and the entered elevation, a semi-axis of an ellipse along the
// world bearing of its axis, each exactly as the datum reduces the length (KxDatum::ReduceDist); without a datum
// nothing changes.

#include "KxDatumTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "api/KxDatum.h"
#include "drawing/KxPolyVertex.h"
#include "elements/KxCircleConstruction.h"
#include "elements/KxEllipseConstruction.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>
#include <vector>

namespace kxcurvereductiontest
{
class KxCurveReductionTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        // Plan origin at E 32500000, N 5500000; 0.2 cm on the sheet per metre.
        const double params[8] = {32500000.0, 5500000.0, 0.2, 0.0, 0.0, 0.2, 100.0, 50.0};
        sheet = doc.StartSheet(params, 0, kSheetSitePlan, QStringLiteral("UTM"), -1);
        kxviewtest::RedLine(sheet, {{0.1, 0.1}, {0.1, 0.1}});
        doc.EndSheet();
        sheet = doc.GetSheet(doc.GetSheetCount(-1) - 1);
        ASSERT_EQ(utm.SetDefinition(kxdatumtest::Utm32Definition(), QString()), 1);
    }
    KxDrawSheet* sheet = nullptr;
    KxDatum utm;
    KxRecordingFeedback feedback;
};

TEST_F(KxCurveReductionTest, CircleRadiusIsReducedAsAWorldLengthAtTheCentre)
{
    KxCircleConstruction construction(feedback);
    construction.SetReduction(&utm, sheet, 500.0);
    KxCircleConstruction::Entries e;
    e.point1 = KxPoint(20.0, 10.0);
    e.radius = 10.0;
    KxCircleConstruction::Record r;
    ASSERT_EQ(construction.Construct(KxCircleConstruction::kCircleCentreRadius, e, true, &r), 1);
    // 10 cm on the sheet are 50 m at (E 32500100, N 5500050).
    const double point[3] = {32500100.0, 5500050.0, 500.0};
    EXPECT_NEAR(r.radius, utm.ReduceDist(point, 50.0, 0.0, 1) * 0.2, 1e-12);
    EXPECT_LT(r.radius, 10.0 - 1e-4);
    EXPECT_NEAR(construction.ReduceLength(e.point1, -10.0, 1), -r.radius, 1e-12);

    KxCircleConstruction plain(feedback);
    ASSERT_EQ(plain.Construct(KxCircleConstruction::kCircleCentreRadius, e, true, &r), 1);
    EXPECT_EQ(r.radius, 10.0);
}

TEST_F(KxCurveReductionTest, SemiAxesAreReducedAlongTheirBearings)
{
    KxEllipseConstruction construction(feedback);
    construction.SetReduction(&utm, sheet, 500.0);
    const KxPoint centre(20.0, 10.0);
    const double point[3] = {32500100.0, 5500050.0, 500.0};
    // The major axis along plan +x points east (100 gon), the minor one north (0 gon).
    EXPECT_NEAR(construction.ReduceLength(centre, 10.0, 0.0, 1), utm.ReduceDist(point, 10.0, 100.0, 1), 1e-12);
    EXPECT_NEAR(construction.ReduceLength(centre, 4.0, 90.0, 1), utm.ReduceDist(point, 4.0, 0.0, 1), 1e-12);
    KxEllipseConstruction::Entries e;
    e.centre = centre;
    e.major = 10.0;
    e.minor = 4.0;
    e.step = 90.0;
    std::vector<tagPOLYVERTEX> v;
    ASSERT_EQ(construction.Construct(e, true, &v), 1);
    ASSERT_EQ(v.size(), 5u);
    EXPECT_NEAR(v[0].x - 20.0, utm.ReduceDist(point, 10.0, 100.0, 1), 1e-12);
}
} // namespace kxcurvereductiontest
