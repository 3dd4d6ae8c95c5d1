// The vectors kind of a site plan on the small plan project at 1 : 500 (plan cm = (x - 990, y - 1990) x 0.2; the
// point P10045 at (1000, 2000) lies at (2, 2)). Expected lengths by hand: a vector of d metres is d x 100 / SCALE cm
// on paper.

#include "KxPlanTestSupport.h"

#include "api/KxGeo.h"
#include "drawing/KxPolyVertex.h"
#include "measure/KxDimensionText.h"
#include "plangen/KxPlanVectorsBuilder.h"

#include <cmath>
#include <vector>

using kxplantest::KxPlanFixture;

namespace kxplanvectorsbuildertest
{
// One row the stub geo hands out: the index of a project point, or -1 for none, and the
// differences in metres.
struct Vector
{
    std::int64_t point;
    double east;
    double north;
    double height;
};
// MakeGeo is a plain function that gets only the project, so the fixture's vectors reach the stub
// through this pointer. It is set from SetUp to TearDown, and VectorGeo may be asked only in that
// time.
inline std::vector<Vector>* g_vectors = nullptr;

// Reads g_vectors at the moment of the call, so vectors a test adds after SetUp has asked for the
// geo are still found.
class VectorGeo : public KxGeo
{
public:
    std::int64_t GetVectorCount() const override { return std::int64_t(g_vectors->size()); }
    std::int64_t GetVector(std::int64_t index, double* east, double* north, double* height,
                           std::uint32_t* flags) const override
    {
        // The index must lie in 0 to GetVectorCount() - 1. The flags are the same for all rows, so
        // the tests vary only the point and the differences.
        const Vector& v = (*g_vectors)[std::size_t(index)];
        *east = v.east;
        *north = v.north;
        *height = v.height;
        *flags = 7;
        return v.point;
    }
};

std::unique_ptr<KxCoorFacade> MakeGeo(KxProject&)
{
    return std::make_unique<VectorGeo>();
}

class KxPlanVectorsBuilderTest : public KxPlanFixture
{
protected:
    void SetUp() override
    {
        KxPlanFixture::SetUp();
        g_vectors = &vectors;
        // The maker has to be in place before GetGeo(1) asks the project for its geo.
        KxCoorBase::SetFacadeMaker(KxCoorFacadeKind::Geo, MakeGeo);
        project.GetGeo(1);
        KxPlanTypeTables::CalcPointTypes(pointRows, project, -2, 1.0, 1, 1);
    }
    void TearDown() override
    {
        // The maker is set on the class, not on this project, so it is taken back here lest a
        // later test get the stub.
        KxCoorBase::SetFacadeMaker(KxCoorFacadeKind::Geo, nullptr);
        g_vectors = nullptr;
        KxPlanFixture::TearDown();
    }
    // Draws the vectors and sorts the sheet's elements into lines, heads and labels for the tests.
    // Returns what Draw returned: 1 when it ran through, 0 after a stop.
    int Run()
    {
        KxPlanBuild build = Build();
        // The arguments are the progress at the start and the share of this step: a full run ends
        // at 40 + 10 = 50 percent.
        const int result = KxPlanVectorsBuilder(build, params, Length).Draw(40.0, 10.0);
        sheet->Close();
        lines.clear();
        heads.clear();
        labels.clear();
        for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext) {
            const double* d = KxDrawDesc::Slots(e);
            if (e->nType == kDrawPolyline) {
                std::vector<tagPOLYVERTEX> vertices;
                KxDrawBase::GetVerticesOfPolyline(e, vertices, 1);
                lines.push_back(vertices);
            } else if (e->nType == kDrawSymbol) {
                // Slots 0 and 1 are the middle of the head, 3 its size in cm and 4 its angle in
                // degrees.
                heads.push_back({d[0], d[1], d[3], d[4]});
            } else if (e->nType == kDrawText) {
                const char16_t* text = KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots);
                // The length is passed along, so the reading does not depend on a closing zero
                // character.
                labels.push_back({QString::fromUtf16(text, KxDrawDesc::TextLength(text)), d[0], d[1],
                                  d[KxDrawDesc::kTextHeight]});
                // A label without a layer yields an empty name and fails the comparison instead of
                // crashing the test.
                EXPECT_EQ(e->pLayer ? e->pLayer->GetName() : QString(), QStringLiteral("VEKTOREN"));
            }
        }
        return result;
    }
    // Serves as the builder's formatter and for the expected texts, so the tests check which
    // length, decimals and unit the builder passes, not the wording of the format.
    static QString Length(double metres, int decimals, int unit)
    {
        QString text;
        FormatLength(text, metres, decimals, 0, unit, 0, 0, 0);
        return text;
    }

    struct Head
    {
        double x, y, size, angle;
    };
    struct Label
    {
        QString text;
        double x, y, height;
    };
    std::vector<Vector> vectors;
    KxPlanArrowsParams params;
    std::vector<std::vector<tagPOLYVERTEX>> lines;
    std::vector<Head> heads;
    std::vector<Label> labels;
};
} // namespace kxplanvectorsbuildertest

using kxplanvectorsbuildertest::KxPlanVectorsBuilderTest;

TEST_F(KxPlanVectorsBuilderTest, AtItsOwnScaleTwoMillimetresAreDrawnFourCentimetresWithHeadAndLabel)
{
    // The other tests leave the scale at its default, where 0.01 m is 1 cm on paper; 0.05 draws
    // twenty times as long.
    params.scale = QStringLiteral("0.05");
    vectors.push_back({indices[0], 0.002, 0.0, 0.0});
    EXPECT_EQ(Run(), 1);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 2u);
    EXPECT_NEAR(lines[0][0].x, 2.0, 1e-9);
    EXPECT_NEAR(lines[0][1].x, 6.0, 1e-9) << "0.002 x 100 / 0.05 = 4 cm";
    EXPECT_NEAR(lines[0][1].y, 2.0, 1e-9);
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_NEAR(heads[0].size, 0.3, 1e-12);
    // That is 5.85, so a head of 0.3 cm ends exactly at the line's end, 6.0.
    EXPECT_NEAR(heads[0].x, 2.0 + 4.0 - 0.15, 1e-9) << "the head's middle half its size before the end";
    EXPECT_NEAR(heads[0].angle, 0.0, 1e-9);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, Length(0.002, 3, 0));
    // Halfway between the line's ends at 2 and 6.
    EXPECT_NEAR(labels[0].x, 4.0, 1e-9);
    EXPECT_NEAR(labels[0].y, 2.0 + 0.95 * 0.18, 1e-9) << "beside the arrow, left of it";
    ASSERT_FALSE(feedback.Percents().isEmpty());
    EXPECT_EQ(feedback.Percents().back(), 50.0);
}

TEST_F(KxPlanVectorsBuilderTest, AShortVectorKeepsItsLineWithoutHeadOrLabel)
{
    vectors.push_back({indices[0], 0.0004, 0.0003, 0.0});
    Run();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0][1].x - lines[0][0].x, 0.04, 1e-9);
    EXPECT_NEAR(lines[0][1].y - lines[0][0].y, 0.03, 1e-9);
    EXPECT_TRUE(heads.empty()) << "the head would be 0.05 cm";
    EXPECT_TRUE(labels.empty());
}

TEST_F(KxPlanVectorsBuilderTest, AReversedHeadSitsJustOutsideTheFreedSymbolPointingAtThePoint)
{
    params.reverse = 1;
    params.symbolFree = 1;
    vectors.push_back({indices[0], 0.01, 0.0, 0.0});
    Run();
    // Type A's symbol is 0.3 cm (3 mm): the line keeps it free, the head stands 0.15 + 0.15 cm from the point.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0][0].gap, 0.3, 1e-9);
    ASSERT_EQ(heads.size(), 1u);
    // The vector is 1 cm long and ends at x = 3, so 2.3 shows that the head has moved to the
    // point's end.
    EXPECT_NEAR(heads[0].x, 2.3, 1e-9);
    EXPECT_NEAR(heads[0].y, 2.0, 1e-9);
    EXPECT_NEAR(heads[0].angle, 180.0, 1e-6);
}

TEST_F(KxPlanVectorsBuilderTest, TheSpatialLengthInTheChosenUnitAddsTheHeight)
{
    params.spatial = 1;
    params.unit = 4;
    params.decimals = 1;
    // 3-4-5 and 5-12-13 triangles: the length in plan is 0.005 m, the spatial one 0.013 m.
    vectors.push_back({indices[0], 0.003, 0.004, 0.012});
    Run();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, Length(0.013, 1, 4)) << "sqrt(0.003² + 0.004² + 0.012²) = 0.013 m";
    // Guards against a format so coarse that both lengths would read alike.
    EXPECT_NE(labels[0].text, Length(0.005, 1, 4));
}

TEST_F(KxPlanVectorsBuilderTest, PointsOutsideWithoutPositionOrIndexAndATinyTextGetNothing)
{
    // The size is given in millimetres: 0.5 becomes 0.05 cm.
    params.size = QStringLiteral("0.5");
    // On paper the point lies 8 cm beyond the edge and the vector runs 50 cm back west, so it is
    // the point's place that decides, not the line's.
    vectors.push_back({indices[4], -0.5, 0.0, 0.0}); // OUT, 40 m east of the plan: it would reach into it
    vectors.push_back({-1, 0.01, 0.0, 0.0});
    vectors.push_back({indices[1], 0.01, 0.0, 0.0});
    // Skipped vectors are no failure; the result stays 1.
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(lines.size(), 1u) << "only the vector of the point inside";
    EXPECT_EQ(heads.size(), 1u);
    EXPECT_TRUE(labels.empty()) << "0.05 cm text height is below the labels' 1 mm";
}

TEST_F(KxPlanVectorsBuilderTest, AStopAfterAVectorEndsTheBuilder)
{
    vectors.push_back({indices[0], 0.01, 0.0, 0.0});
    vectors.push_back({indices[2], 0.01, 0.0, 0.0});
    // The stop comes with the first progress report, when the first line is already on the sheet.
    // That line stays and the second vector is not begun.
    feedback.StopAtProgress(1);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(lines.size(), 1u);
}
