// The terrain model's view through its facade: the project-file texts, drawing only a valid model, fast drawing
// switched on by building a large bordered model, the gradient hill-shaded in shading mode 2, and the plan's gradient
// areas of a whole run against those of a gradient made for each triangle alone.

#include "facade/KxDtmFacade.h"

#include "display/KxDtmGradient.h"
#include "display/KxDtmLineDrawing.h"
#include "display/KxDtmSlopeShading.h"
#include "display/KxDtmTriangleCursor.h"
#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QString>
#include <gtest/gtest.h>

#include <numeric>
#include <string>

namespace
{
/// A DC that records the colours of its filled polygons.
class FillRecorder : public kxw::DC
{
public:
    // One entry a polygon, in drawing order; a new recorder is needed for each drawing that is to
    // be counted or summed by itself.
    std::vector<QColor> fills;

protected:
    void DrawPolygon(const QPolygon&, const QColor& color, Qt::FillRule) override { fills.push_back(color); }
};

/// A facade over a store of a 6 x 6 grid of 10 m on a tilted plane, triangulated.
struct FacadeModel
{
    // Heights run from 100 at (0, 0) to 100 + 0.5 * 5 + 0.2 * 5 = 103.5 at (50, 50); the level
    // lists and contour steps expected below rest on this range.
    FacadeModel()
    {
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j) {
                const std::u16string name = QString::number(6 * i + j + 1).toStdU16String();
                store.AddPoint(name.c_str(), 0x7, 10.0 * i, 10.0 * j, 100.0 + 0.5 * i + 0.2 * j, nullptr, nullptr, -1,
                               nullptr, 1);
            }
        // The store rows 0 to 35, so that the model takes in the whole grid.
        std::vector<std::int64_t> indices(36);
        std::iota(indices.begin(), indices.end(), 0);
        // Kept as a flag because a fatal gtest assertion cannot be used in a constructor; tests
        // that need the model assert it first.
        built = facade.Triangulate(indices.data(), 36, 0, feedback) == 1;
    }
    // Declared before the facade, which gets its address: members are constructed in this order
    // and destroyed in reverse, so the store outlives the facade.
    KxPointArray store{1000, 0};
    KxDtmFacade facade{&store};
    KxRecordingFeedback feedback;
    bool built = false;
};

TEST(KxDtmFacadeView, TextsRoundTripThroughTheFacade)
{
    FacadeModel m;
    m.facade.SetGradientViewParams(QStringLiteral("2.000|255|1|-1|100.000|65280|110.000|"));
    // The text must come back character for character, with its three decimals and the closing
    // bar. The distance 2.0 read below agrees with the first field, the mode 1 with the third.
    EXPECT_EQ(m.facade.GetGradientViewParams(), QStringLiteral("2.000|255|1|-1|100.000|65280|110.000|"));
    EXPECT_EQ(m.facade.GetColorGradientMode(), 1);
    EXPECT_EQ(m.facade.GetColorGradientDist(), 2.0);
    m.facade.SetSlopeViewParams(QStringLiteral("255|1|5%|flach|65280|"));
    int classes = -1;
    EXPECT_EQ(m.facade.GetShadingMode(&classes), 1);
    EXPECT_EQ(classes, 1);
    m.facade.SetContourViewParams(QStringLiteral("-1.000|1|1|2|"));
    EXPECT_EQ(m.facade.GetContourViewParams(), QStringLiteral("-1.000|1|1|2|"));
    // Feeding the facade its own text avoids spelling out the format here; what counts is that
    // setting it marks the line view as loaded.
    m.facade.SetLineViewParams(m.facade.GetLineViewParams());
    EXPECT_EQ(m.facade.GetViewSettings().lineViewLoaded, 1);
}

TEST(KxDtmFacadeView, DrawsOnlyAValidModel)
{
    KxPointArray store(100, 0);
    KxDtmFacade empty(&store);
    kxw::RecordingDC dc;
    KxRecordingFeedback feedback;
    const KxRect update(-10.0, -10.0, 100.0, 100.0);
    const KxDtmFacade::View view{dc, 1.0, 0.0, 1.0, 100.0, update, nullptr, feedback};
    // The status is 1 although there is nothing to draw, so it cannot tell an empty model from a
    // drawn one; the empty list of operations does that.
    EXPECT_EQ(empty.Draw(view, {}), 1);
    EXPECT_EQ(empty.DrawContourLines(view, 1.0), 1);
    EXPECT_EQ(empty.DrawColorGradient(view, 1.0), 1);
    EXPECT_EQ(empty.DrawSlopeShading(view, 1.0), 1);
    EXPECT_TRUE(dc.Ops().isEmpty());
    FacadeModel m;
    ASSERT_TRUE(m.built);
    EXPECT_EQ(m.facade.Draw(view, {}), 1);
    // 6 * 5 lines in each of the two grid directions make 60, and one diagonal in each of the 25
    // squares makes 85.
    EXPECT_EQ(dc.OpsOf(kxw::RecordingDC::Op::Line).size(), 85);
    EXPECT_EQ(m.facade.GetViewSettings().fastDraw, 0); // 36 points
}

TEST(KxDtmFacadeView, HillShadingDarkensTheGradient)
{
    FacadeModel m;
    ASSERT_TRUE(m.built);
    m.facade.SetGradientViewParams(QStringLiteral("1.000|16777215|0|"));
    const KxRect update(-5.0, -5.0, 55.0, 55.0);
    // Draws the gradient in the given shading mode and adds up the colour channels of its fills.
    // The recorder is new for each call, but the mode stays set in the facade afterwards.
    const auto filled = [&](int mode) {
        m.facade.GetViewSettings().shadingMode = mode;
        FillRecorder dc;
        KxRecordingFeedback feedback;
        const KxDtmFacade::View view{dc, 1.0, 0.0, 1.0, 60.0, update, nullptr, feedback};
        EXPECT_EQ(m.facade.DrawColorGradient(view, 1.0), 1);
        int sum = 0;
        for (const QColor& color : dc.fills)
            sum += color.red() + color.green() + color.blue();
        EXPECT_GT(dc.fills.size(), 50u); // 50 triangles, cut by 5.5 m of 1 m classes
        return sum;
    };
    const int plain = filled(0);
    const int shaded = filled(2);
    // Hill shading changes the colours and not the pieces, so a smaller channel sum means a darker
    // picture.
    EXPECT_LT(shaded, plain);
}
} // namespace

namespace
{
TEST(KxDtmFacadeView, PlanContoursHoldTheEquidistantLevelsWhenBothAreOn)
{
    FacadeModel m;
    ASSERT_TRUE(m.built); // heights 100 .. 103.5
    m.facade.SetContourViewParams(QStringLiteral("1.000|3|0|0|101.250|"));
    const std::vector<double>& levels = m.facade.GetContours(2.0);
    // The distance 1.000 divided by the density 2.0 gives steps of 0.5 from 100. Neither the
    // individual level 101.25 nor the top height 103.5 is in the list. Multiples of 0.5 are exact
    // in binary, so comparing with == is sound.
    EXPECT_EQ(levels, (std::vector<double>{100.0, 100.5, 101.0, 101.5, 102.0, 102.5, 103.0}));
    // One category a level, hence seven zeros.
    EXPECT_EQ(m.facade.GetCategories(), std::vector<std::uint32_t>(7, 0));
    m.facade.SetContourViewParams(QStringLiteral("1.000|2|0|0|101.250|"));
    EXPECT_EQ(m.facade.GetContours(2.0).size(), 7u); // a filled cache stays as it is
    std::vector<double> equidistant, individual;
    // Unlike the cached list, this follows the new text at once: with 2 in the second field the
    // equidistant levels are gone and the individual one remains.
    m.facade.GetContourData(2.0, equidistant, individual);
    EXPECT_TRUE(equidistant.empty());
    EXPECT_EQ(individual, (std::vector<double>{101.25}));
}
} // namespace

namespace
{
TEST(KxDtmFacadeView, PlanShadingWalksTheTrianglesOfTheRectangle)
{
    FacadeModel m;
    ASSERT_TRUE(m.built);
    m.facade.SetSlopeViewParams(QStringLiteral("16777215|0|"));
    const double form[8] = {2, 0, 0, 0, 0.00001, 0, 1, 0};
    KxDtmShadedTriangle out;
    KxRecordingFeedback feedback;
    // The grid ends at 50, so a rectangle from 200 to 201 meets no triangle and the very first
    // call already gives 0.
    EXPECT_EQ(m.facade.GetTriangleShading(form, KxRect(200, 200, 201, 201), out, 1, feedback, 0, 100), 0);
    int triangles = 0;
    // Restart is 1 for the first call alone, which also ends the walk begun above; the calls with
    // 0 go on to the next triangle until 0 comes back.
    for (int restart = 1; m.facade.GetTriangleShading(form, KxRect(-1, -1, 51, 51), out, restart, feedback, 0, 100);
         restart = 0) {
        EXPECT_EQ(out.ends.size(), 4u);
        ++triangles;
    }
    // 5 * 5 squares of two triangles each.
    EXPECT_EQ(triangles, 50);
}
} // namespace

namespace
{
TEST(KxDtmFacadeView, GeoidContoursTakeTheAutomaticStepOfTheDensity)
{
    FacadeModel m; // heights 100 .. 103.5: automatic step 0.2 for density 1, 0.1 for density 2
    ASSERT_TRUE(m.built);
    const KxRect update(-10.0, -10.0, 60.0, 60.0);
    // Counts the contour pieces drawn at a density and checks their colour on the way: 0x0000FF
    // must arrive as red, so the low byte is the red channel.
    const auto lines = [&](double density) {
        kxw::RecordingDC dc;
        KxRecordingFeedback feedback;
        const KxDtmFacade::View view{dc, 1.0, 0.0, 1.0, 60.0, update, nullptr, feedback};
        EXPECT_EQ(m.facade.DrawGeoidContourLines(view, 0x0000FF, density), 1);
        const auto ops = dc.OpsOf(kxw::RecordingDC::Op::Line);
        for (const auto& op : ops)
            EXPECT_EQ(op.color, QColor(255, 0, 0));
        return ops.size();
    };
    const auto coarse = lines(1.0);
    const auto fine = lines(2.0);
    EXPECT_GT(coarse, 0);
    // Halving the step from 0.2 to 0.1 about doubles the levels within the 3.5 m of height. The
    // tolerance leaves room for levels that touch the lowest or highest point and add few or no
    // pieces.
    EXPECT_NEAR(static_cast<double>(fine) / static_cast<double>(coarse), 2.0, 0.2);
    FillRecorder dc;
    KxRecordingFeedback feedback;
    const KxDtmFacade::View view{dc, 1.0, 0.0, 1.0, 60.0, update, nullptr, feedback};
    EXPECT_EQ(m.facade.DrawGeoidColorGradient(view, 1.0, 0x00FF00), 1);
    EXPECT_FALSE(dc.fills.empty());
}
} // namespace

namespace
{
TEST(KxDtmFacadeView, PlanGradientAreasCoverEachTriangle)
{
    FacadeModel m;
    ASSERT_TRUE(m.built);
    m.facade.SetGradientViewParams(QStringLiteral("1.000|65535|0|"));
    const double bands[8] = {1, 0, 0, 0, 0.00001, 0, 1, 0};
    // Differs from bands in the last entry alone: 0 cuts a triangle into its height classes, -1
    // leaves it whole.
    const double whole[8] = {1, 0, 0, 0, 0.00001, 0, 1, -1};
    KxDtmGradientAreas out;
    KxRecordingFeedback feedback;
    EXPECT_EQ(m.facade.GetColorGradientAreas(bands, KxRect(200, 200, 201, 201), 1.0, out, 1, feedback, 0, 100), 0);
    double area = 0.0;
    int triangles = 0;
    for (int restart = 1;
         m.facade.GetColorGradientAreas(bands, KxRect(-1, -1, 51, 51), 1.0, out, restart, feedback, 0, 100) > 0;
         restart = 0) {
        ++triangles;
        // The entry ends[a] is one past the last corner of area a, and the next area starts there:
        // ends {3, 7} would mean corners 0 to 2 and 3 to 6. The update reads ends at the old a
        // before raising it.
        for (std::size_t a = 0, from = 0; a < out.ends.size(); from = out.ends[a++]) {
            // Fans the area from its first corner and adds the triangles' areas, so four corners
            // give two triangles. Taking the absolute value of each is right for convex areas,
            // which a triangle cut by parallel level lines gives.
            for (std::size_t i = from + 1; i + 1 < out.ends[a]; ++i)
                area += 0.5 * std::fabs((out.x[i] - out.x[from]) * (out.y[i + 1] - out.y[from]) -
                                        (out.x[i + 1] - out.x[from]) * (out.y[i] - out.y[from]));
        }
    }
    EXPECT_EQ(triangles, 50);
    // The grid covers 50 * 50 m; a gap between bands would make the sum smaller, an overlap
    // larger.
    EXPECT_NEAR(area, 2500.0, 1e-6);
    ASSERT_EQ(m.facade.GetColorGradientAreas(whole, KxRect(-1, -1, 51, 51), 1.0, out, 1, feedback, 0, 100), 1);
    // A single area of three corners: the first triangle itself, uncut.
    EXPECT_EQ(out.ends, std::vector<std::uint32_t>{3});
}
} // namespace

namespace
{
/// The facade makes the gradient once a run: every batch equals what a gradient made for that triangle alone gives,
/// for a ramp, a table of levels and hill shading, with bands and with whole triangles.
TEST(KxDtmFacadeView, PlanGradientAreasOfARunEqualThoseOfAGradientMadeForEachTriangle)
{
    FacadeModel m;
    ASSERT_TRUE(m.built);
    KxDtmBase& model = *m.facade.GetDtmBase();
    const KxRect rect(-1, -1, 51, 51);
    const struct
    {
        const char* params;
        int shadingMode;
        double density;
    } cases[] = {{"1.000|65535|0|", 0, 1.0},
                 {"0.250|65535|0|", 0, 2.0},
                 {"2.000|255|1|-1|100.000|65280|110.000|", 0, 1.0},
                 {"1.000|65535|0|", 2, 1.0}};
    for (const auto& c : cases) {
        for (const double last : {0.0, -1.0}) {
            SCOPED_TRACE(std::string(c.params) + " mode " + std::to_string(c.shadingMode) + " form[7] " +
                         std::to_string(last));
            m.facade.SetGradientViewParams(QString::fromLatin1(c.params));
            m.facade.GetViewSettings().shadingMode = c.shadingMode;
            const double form[8] = {1, 0, 0, 0, 0.00001, 0, 1, last};
            // Walks the same model and rectangle next to the facade, one step a batch, to tell
            // which triangle a batch belongs to. Both must start anew together for each
            // combination.
            KxDtmTriangleCursor cursor;
            KxRecordingFeedback feedback;
            KxDtmGradientAreas out;
            int triangles = 0;
            for (int restart = 1;
                 m.facade.GetColorGradientAreas(form, rect, c.density, out, restart, feedback, 0, 100) > 0;
                 restart = 0) {
                std::int64_t tri[3];
                ASSERT_TRUE(cursor.Next(model, rect, feedback, 0, 100, tri));
                double x[3], y[3], z[3];
                // The cursor gives point numbers from 1, GetPoint takes indices from 0.
                for (int k = 0; k < 3; ++k)
                    model.GetPoint(tri[k] - 1, &x[k], &y[k], &z[k], nullptr, nullptr);
                KxDtmGradientAreas alone;
                // A gradient made anew for this triangle carries nothing over from the one before.
                // The comparison turns form[7] into the flag for bands: 0 gives true, -1 gives
                // false.
                KxDtmGradient(model, m.facade.GetViewSettings(), c.density).TriangleAreas(x, y, z, last > -0.5, alone);
                // TriangleAreas leaves out the hill shading, so it is applied here by hand, with
                // one slope for the whole plane triangle. Negative colours are left as they are.
                if (c.shadingMode == 2) {
                    const KxDtmSlopeShading shading(m.facade.GetViewSettings());
                    const double s =
                        KxDtmBase::GetPlaneSlope(x[0], y[0], z[0], x[1], y[1], z[1], x[2], y[2], z[2], nullptr, 2);
                    for (std::int64_t& color : alone.colors)
                        if (color >= 0) color = shading.GetSlopeColor(s, nullptr, color);
                }
                // Compared exactly, without a tolerance: the reused gradient has to give the very
                // same numbers, not just close ones.
                ASSERT_EQ(out.x, alone.x);
                ASSERT_EQ(out.y, alone.y);
                ASSERT_EQ(out.z, alone.z);
                ASSERT_EQ(out.ends, alone.ends);
                ASSERT_EQ(out.colors, alone.colors);
                ASSERT_EQ(out.classes, alone.classes);
                ++triangles;
            }
            // Without this count a run that stopped early, or gave no batch, would pass.
            EXPECT_EQ(triangles, 50);
        }
    }
}
} // namespace
