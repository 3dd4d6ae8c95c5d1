// KxDrawBase coordinate frames: the parameters and scales, plan <-> UTM <-> DXF conversions of points,
// lengths and angles, of single elements of every type and of the whole drawing, and the view
// transformation to device points.
//
// Expected numbers: the unrotated frames (1000, 2000, 200, 0, 0, 200) and (0, 0, 200, 0, 0, 400) worked by
// hand; the rotated frame turns by 30 degrees at 100 x 2 plan units per UTM unit, so that plan (200, 0)
// lies 1 UTM unit from the origin at 30 degrees.

#include "drawing/KxDrawBase.h"
#include "geometry/KxPoint.h"
#include "geometry/KxRect.h"

#include <QPoint>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
constexpr double kFrameTol = 1e-9;

/// A drawing whose start flag the test sets, as the drawing sheet does.
class FrameDrawing : public KxDrawBase
{
public:
    // Point and length conversions are refused while a drawing is neither started nor holds an
    // element. Tests that convert bare points without elements must call this first.
    void Start() { m_bStarted = 1; }
    const KxRect& CachedExtent() const { return m_rcMinMax; }
    std::int64_t CachedItems() const { return m_nMinMaxItems; }
    // Lets a test put a count in place, so that resetting it to 0 can be observed.
    void SetCachedItems(std::int64_t count) { m_nMinMaxItems = count; }
    using KxDrawBase::DxfToPlan;
    using KxDrawBase::DxfToPlanSlope;
    using KxDrawBase::PlanToDxf;
    using KxDrawBase::PlanToDxfSlope;
};

// The layout is the UTM origin, then the plan x axis and the plan y axis as vectors in UTM
// directions. The length of a vector is the number of plan units per UTM unit on that axis.
const double kPlain[6] = {1000, 2000, 200, 0, 0, 200};
// Heights are drawn at twice the scale of the lengths. This is the frame in which DXF and UTM
// conversions give different results.
const double kExaggerated[6] = {0, 0, 200, 0, 0, 400};
const double kCos30 = std::sqrt(3.0) / 2.0;
// Both axis vectors keep the length 200 and are turned by 30 degrees: 200 x (cos 30, sin 30) and
// 200 x (-sin 30, cos 30).
const double kRotated[6] = {1000, 2000, 200 * kCos30, 100, -100, 200 * kCos30};

void ExpectFrameXY(double x, double y, double ex, double ey, const char* what, double tol = kFrameTol)
{
    EXPECT_NEAR(x, ex, tol) << what;
    EXPECT_NEAR(y, ey, tol) << what;
}

TEST(KxDrawBaseFrames, parametersAndScales)
{
    FrameDrawing d;
    EXPECT_EQ(d.GetXScale(), 1.0); // before SetTransParams: 100 plan units per UTM unit
    d.SetTransParams(kExaggerated);
    // A scale is the axis length divided by 100: 200 gives 2 and 400 gives 4.
    EXPECT_EQ(d.GetXScale(), 2.0);
    EXPECT_EQ(d.GetYScale(), 4.0);
    d.SetTransParams(kRotated);
    // The rotated scales come from the vector length, not from a single entry, since 200 x cos 30
    // alone would give 1.73. Square roots are involved, hence a tolerance instead of equality.
    EXPECT_NEAR(d.GetXScale(), 2.0, 1e-15);
    EXPECT_NEAR(d.GetYScale(), 2.0, 1e-15);
    double out[6] = {};
    d.GetTransParams(out);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(out[i], kRotated[i]) << i;
    // Setting the parameters says nothing about the frame the elements are in, so both flags stay
    // 0.
    EXPECT_EQ(d.IsUtm(), 0);
    EXPECT_EQ(d.IsDxf(), 0);
}

TEST(KxDrawBaseFrames, plainFrameExample)
{
    FrameDrawing d;
    // The drawing has no elements, so without the start flag the conversions below would return 0.
    d.Start();
    d.SetTransParams(kPlain);
    double x = 0, y = 0, e = 0, n = 0;
    ASSERT_EQ(d.UtmToPlan(1001, 2000, &x, &y), 1);
    ExpectFrameXY(x, y, 200, 0, "UtmToPlan");
    ASSERT_EQ(d.PlanToUtm(200, 0, &e, &n), 1);
    ExpectFrameXY(e, n, 1001, 2000, "PlanToUtm");
    const KxPoint plan = d.UtmToPlan(1001, 2000);
    ExpectFrameXY(plan.x, plan.y, 200, 0, "UtmToPlan point");
    const KxPoint utm = d.PlanToUtm(200, 0);
    ExpectFrameXY(utm.x, utm.y, 1001, 2000, "PlanToUtm point");
    EXPECT_NEAR(d.UtmToPlanLength(1), 200.0, kFrameTol);
    EXPECT_NEAR(d.PlanToUtmLength(200), 1.0, kFrameTol);
    // Degrees by 57.2957795 per radian: a right angle comes out 2e-8 short.
    EXPECT_NEAR(d.GetPlanAngle(0), 90.0, 1e-7);
    // The argument is a bearing with 400 units to the full circle, clockwise from north; the
    // result is in degrees, counterclockwise from the plan's x axis. In this unrotated frame it is
    // 90 - 0.9 x bearing, so 100 gives 0.
    EXPECT_NEAR(d.GetPlanAngle(100), 0.0, 1e-8);
    EXPECT_NEAR(d.GetPlanAngle(200), -90.0, 1e-7);
    // The result is brought into one positive turn: -30 becomes 330 and 370 becomes 10.
    EXPECT_NEAR(d.GetDxfAngle(-30), 330.0, kFrameTol);
    EXPECT_NEAR(d.GetDxfAngle(370), 10.0, kFrameTol);
}

// DXF uses the x scale on both axes, so shapes keep their proportions there, while UTM divides
// heights by their own factor. The same plan height of 500 becomes 2.5 in DXF and 1.25 in UTM.
TEST(KxDrawBaseFrames, exaggeratedHeightsReachDxfUndistorted)
{
    FrameDrawing d;
    d.Start();
    d.SetTransParams(kExaggerated);
    double x = 0, y = 0, a = 0, b = 0;
    ASSERT_EQ(d.DxfToPlan(0, 1, &x, &y), 1);
    ExpectFrameXY(x, y, 0, 200, "DxfToPlan");
    ASSERT_EQ(d.UtmToPlan(0, 1, &x, &y), 1);
    ExpectFrameXY(x, y, 0, 400, "UtmToPlan");
    ASSERT_EQ(d.PlanToDxf(0, 200, &a, &b), 1);
    ExpectFrameXY(a, b, 0, 1, "PlanToDxf");
    ASSERT_EQ(d.PlanToDxf(300, 500, &a, &b), 1);
    ExpectFrameXY(a, b, 1.5, 2.5, "PlanToDxf: plan / 200 on both axes");
    ASSERT_EQ(d.PlanToUtm(300, 500, &a, &b), 1);
    ExpectFrameXY(a, b, 1.5, 1.25, "PlanToUtm: heights / 400");
}

TEST(KxDrawBaseFrames, rotatedFrameConvertsBothWays)
{
    FrameDrawing d;
    d.Start();
    d.SetTransParams(kRotated);
    double e = 0, n = 0, x = 0, y = 0;
    ASSERT_EQ(d.PlanToUtm(200, 0, &e, &n), 1);
    ExpectFrameXY(e, n, 1000 + kCos30, 2000.5, "plan x axis at 30 degrees");
    // The y axis is tested separately because a wrong sign in the rotation could still pass on the
    // x axis.
    ASSERT_EQ(d.PlanToUtm(0, 200, &e, &n), 1);
    ExpectFrameXY(e, n, 999.5, 2000 + kCos30, "plan y axis at 120 degrees");
    const double points[][2] = {{0, 0}, {123.4, -56.7}, {-1e5, 3e5}, {7, 7}};
    for (const auto& p : points) {
        ASSERT_EQ(d.PlanToUtm(p[0], p[1], &e, &n), 1);
        ASSERT_EQ(d.UtmToPlan(e, n, &x, &y), 1);
        // The tolerance grows with the coordinates, since rounding errors do too: (-1e5, 3e5) is
        // allowed 4e-4, small points 1e-9 times their size, with 1e-9 as the minimum.
        ExpectFrameXY(x, y, p[0], p[1], "round trip", 1e-9 * std::max(1.0, std::fabs(p[0]) + std::fabs(p[1])));
    }
    EXPECT_NEAR(d.GetPlanAngle(0), 60.0, 1e-7);   // north is 30 degrees left of the plan's y axis
    EXPECT_NEAR(d.GetPlanAngle(100), -30.0, 1e-7); // east
    // rho = 30 degrees (less 2e-8 from the constant 57.2957795)
    EXPECT_NEAR(d.GetDxfAngle(-20), 10.0, 1e-7);
    EXPECT_NEAR(d.GetDxfAngle(170), 200.0, 1e-7);
    // The frame's rotation is added before the result is normalised: -60 + 30 = -30, which becomes
    // 330.
    EXPECT_NEAR(d.GetDxfAngle(-60), 330.0, 1e-7);
}

TEST(KxDrawBaseFrames, emptyDrawingRefusesPointAndLengthConversions)
{
    FrameDrawing d;
    d.SetTransParams(kPlain);
    // Distinct start values, so that a refused conversion that still wrote to an output, or
    // swapped the two, would be noticed.
    double x = 7, y = 8;
    EXPECT_EQ(d.UtmToPlan(1001, 2000, &x, &y), 0);
    EXPECT_EQ(d.PlanToUtm(200, 0, &x, &y), 0);
    EXPECT_EQ(d.DxfToPlan(1001, 2000, &x, &y), 0);
    EXPECT_EQ(d.PlanToDxf(200, 0, &x, &y), 0);
    EXPECT_EQ(x, 7.0);
    EXPECT_EQ(y, 8.0);
    // The forms that return a point have no status to report, so a refusal shows up as an invalid
    // point. The length forms below return 0.
    EXPECT_FALSE(d.UtmToPlan(1001, 2000).Valid());
    EXPECT_FALSE(d.PlanToUtm(200, 0).Valid());
    EXPECT_EQ(d.UtmToPlanLength(1), 0.0);
    EXPECT_EQ(d.PlanToUtmLength(200), 0.0);
    // The static form and PlanToPlan always convert.
    KxDrawBase::UtmToPlan(kPlain, 1001, 2000, &x, &y);
    ExpectFrameXY(x, y, 200, 0, "static UtmToPlan");
    double point[2] = {200, 0};
    d.PlanToPlan(point, kPlain);
    ExpectFrameXY(point[0], point[1], 200, 0, "PlanToPlan");
    // An element is enough to convert.
    tagDRAWDESC* symbol = KxDrawBase::AllocElement(kDrawSymbol, 0);
    // The drawing takes over the element, so it is not freed here. The start flag is still unset,
    // which shows that a single element is sufficient.
    d.SetElements(symbol);
    EXPECT_EQ(d.UtmToPlan(1001, 2000, &x, &y), 1);
}

TEST(KxDrawBaseFrames, planToPlanRefersThePointToTheOtherOrigin)
{
    FrameDrawing d;
    d.SetTransParams(kRotated);
    // This origin is the UTM position of plan (200, 0) in the rotated frame. The conversion
    // therefore subtracts (200, 0) in plan units, and (400, 200) becomes (200, 200). The last four
    // values are nonsense on purpose, so that using them would spoil the result.
    const double other[6] = {1000 + kCos30, 2000.5, 1, 2, 3, 4}; // only the origin is read
    double point[2] = {200, 0};
    d.PlanToPlan(point, other);
    ExpectFrameXY(point[0], point[1], 0, 0, "the other origin");
    double shifted[2] = {400, 200};
    d.PlanToPlan(shifted, other);
    ExpectFrameXY(shifted[0], shifted[1], 200, 200, "this drawing's rotation and scales");
}

// ---- Elements --------------------------------------------------------------------------------------------

struct FramesRecordFree
{
    // Frees a record that was not handed to a drawing. Records passed on with release() are no
    // longer covered.
    void operator()(tagDRAWDESC* e) const { KxDrawBase::FreeElement(e); }
};
using FramesRecord = std::unique_ptr<tagDRAWDESC, FramesRecordFree>;

// The slots are x, y, z, size and angle. The z of 5 is there to show that conversions leave it
// alone.
FramesRecord FrameSymbol(double x, double y, double size, double angle)
{
    FramesRecord e(KxDrawBase::AllocElement(kDrawSymbol, 0));
    double* d = KxDrawDesc::Slots(e.get());
    d[0] = x;
    d[1] = y;
    d[2] = 5;
    d[3] = size;
    d[4] = angle;
    return e;
}

/// A text at (200, 0) with its reference point at (0, 200) and the first two outline points computed.
FramesRecord FrameText()
{
    FramesRecord e(KxDrawBase::AllocElement(kDrawText, 3));
    // Slots 14 to 19 hold the x values of the six outline points and slots 20 to 25 the y values,
    // so point i is the pair 14 + i and 20 + i. Points 0 and 1 are complete, point 2 has x alone,
    // and the rest are left as allocated.
    double* d = KxDrawDesc::Slots(e.get());
    d[0] = 200;
    d[1] = 0;
    d[2] = 9;
    d[3] = 4;  // height
    d[4] = 15; // rotation
    d[5] = 0.8;
    d[6] = 100;
    d[9] = 0;
    d[10] = 200;
    d[12] = 6; // reference gap
    d[14] = 200;
    d[20] = 0;
    d[15] = 0;
    d[21] = 200;
    d[16] = 50; // x computed, y not: the point stays
    return e;
}

/// A polyline or area of two vertices with gaps 2 and 0, one arc (bulge 0.5), line factor 3.
FramesRecord FrameLine(unsigned type)
{
    FramesRecord e(KxDrawBase::AllocElement(type, 2, 1, 0));
    KxDrawBase::SetVertexCount(e.get(), 2);
    double* d = KxDrawDesc::Slots(e.get());
    // Each vertex is x, y, z and the gap, so the gaps are slots 3 and 7 and the line factor
    // follows in slot 8.
    const double vertices[8] = {200, 0, 1, 2, 0, 200, 2, 0};
    std::copy(vertices, vertices + 8, d);
    d[8] = 3;
    // The position depends on the type, because an area has its pattern slots between the line
    // factor and the arcs. The arc itself is a triple of first vertex, last vertex and bulge.
    const std::int64_t b = KxDrawDesc::BulgeCountSlot(type, 2);
    d[b + 1] = 0;
    d[b + 2] = 1;
    d[b + 3] = 0.5;
    if (type == kDrawArea) {
        d[11] = 4;  // pattern factor
        d[12] = 25; // pattern angle
    }
    return e;
}

FramesRecord FrameImage(unsigned type, double pixel)
{
    // The slots are x, y, pixel size and angle. There is no z here, so slot 2 must be scaled and
    // not passed over as it is for the other types.
    FramesRecord e(KxDrawBase::AllocElement(type, 0));
    double* d = KxDrawDesc::Slots(e.get());
    d[0] = 200;
    d[1] = 0;
    d[2] = pixel;
    d[3] = 5;
    return e;
}

TEST(KxDrawBaseFrames, symbolPointAngleAndSizeTowardsUtmAndBack)
{
    FrameDrawing d;
    // The start flag is not set: the conversions of single elements work without it, unlike those
    // of bare points.
    d.SetTransParams(kRotated);
    FramesRecord e = FrameSymbol(200, 0, 5, 10);
    d.PlanToUtm(e.get(), 1);
    // Conversion happens in place, so this pointer remains valid and shows the new values after
    // each further call.
    const double* s = KxDrawDesc::Slots(e.get());
    ExpectFrameXY(s[0], s[1], 1000 + kCos30, 2000.5, "insertion point");
    EXPECT_EQ(s[2], 5.0); // z never changes
    // The size is divided by the axis length, 5 / 200 = 0.025, and the angle gains the frame's 30
    // degrees.
    EXPECT_NEAR(s[3], 0.025, 1e-15);
    EXPECT_NEAR(s[4], 40.0, 1e-7);
    d.UtmToPlan(e.get(), 1);
    ExpectFrameXY(s[0], s[1], 200, 0, "back");
    EXPECT_NEAR(s[3], 5.0, 1e-12);
    EXPECT_NEAR(s[4], 10.0, 1e-12);

    FramesRecord unsized = FrameSymbol(200, 0, 5, 10);
    // With the second argument 0 the position and angle are converted but the size stays in plan
    // units.
    d.PlanToUtm(unsized.get(), 0);
    EXPECT_EQ(KxDrawDesc::Slots(unsized.get())[3], 5.0);
    // Sizes up to and including 1e-6 are not real lengths and pass through unchanged in both
    // directions. The value 1e-6 itself tests the boundary.
    for (const double fixed : {-1.0, 1e-6, 0.0}) {
        FramesRecord f = FrameSymbol(0, 0, fixed, 0);
        d.PlanToUtm(f.get(), 1);
        EXPECT_EQ(KxDrawDesc::Slots(f.get())[3], fixed);
        d.UtmToPlan(f.get(), 1);
        EXPECT_EQ(KxDrawDesc::Slots(f.get())[3], fixed);
    }
    FramesRecord small = FrameSymbol(0, 0, 2e-6, 0); // above 1e-6: converted
    d.UtmToPlan(small.get(), 1);
    EXPECT_NEAR(KxDrawDesc::Slots(small.get())[3], 4e-4, 1e-18);
    // At this scale 2e-6 would stay 2e-6 in the plan and then count as close to the unconverted
    // range. The lower limit of 1e-5 applies after the conversion, and to text heights as well.
    const double metres[6] = {0, 0, 1, 0, 0, 1}; // one plan unit per UTM unit
    d.SetTransParams(metres);
    FramesRecord tiny = FrameSymbol(0, 0, 2e-6, 0); // raised to 1e-5 on the way to the plan
    d.UtmToPlan(tiny.get(), 1);
    EXPECT_EQ(KxDrawDesc::Slots(tiny.get())[3], 1e-5);
    FramesRecord tinyText = FrameText();
    KxDrawDesc::Slots(tinyText.get())[3] = 3e-6;
    d.UtmToPlan(tinyText.get(), 1);
    EXPECT_EQ(KxDrawDesc::Slots(tinyText.get())[3], 1e-5);
}

TEST(KxDrawBaseFrames, textPointsOutlineAngleAndSizes)
{
    FrameDrawing d;
    d.SetTransParams(kRotated);
    FramesRecord e = FrameText();
    d.PlanToUtm(e.get(), 1);
    const double* t = KxDrawDesc::Slots(e.get());
    ExpectFrameXY(t[0], t[1], 1000 + kCos30, 2000.5, "insertion");
    ExpectFrameXY(t[9], t[10], 999.5, 2000 + kCos30, "reference point");
    ExpectFrameXY(t[14], t[20], 1000 + kCos30, 2000.5, "outline 0");
    ExpectFrameXY(t[15], t[21], 999.5, 2000 + kCos30, "outline 1");
    // Point 2 has an x but no y. A point is converted only if both are computed, so the 50 stays
    // and the missing y keeps its marker 1e100.
    EXPECT_EQ(t[16], 50.0);
    EXPECT_EQ(t[22], 1e100);
    for (int i = 3; i < 6; ++i) {
        EXPECT_EQ(t[14 + i], 1e100) << i;
        EXPECT_EQ(t[20 + i], 1e100) << i;
    }
    // Height and reference gap are lengths: 4 / 200 = 0.02 and 6 / 200 = 0.03. The width factor
    // and the slant below are not lengths and must come through exactly.
    EXPECT_NEAR(t[3], 0.02, 1e-15);
    EXPECT_NEAR(t[4], 45.0, 1e-7);
    EXPECT_NEAR(t[12], 0.03, 1e-15);
    EXPECT_EQ(t[5], 0.8);
    EXPECT_EQ(t[6], 100.0);
    d.UtmToPlan(e.get(), 1);
    ExpectFrameXY(t[0], t[1], 200, 0, "insertion back");
    ExpectFrameXY(t[9], t[10], 0, 200, "reference back");
    EXPECT_NEAR(t[3], 4.0, 1e-12);
    EXPECT_NEAR(t[12], 6.0, 1e-12);
    EXPECT_NEAR(t[4], 15.0, 1e-12);
    EXPECT_EQ(t[22], 1e100);
}

// Gaps are scaled towards DXF and left alone towards UTM. Line factor and bulge are ratios and
// keep their values in both.
TEST(KxDrawBaseFrames, lineGapsChangeOnlyTowardsDxfAndAreaPatternFactorWithSizes)
{
    FrameDrawing d;
    d.SetTransParams(kRotated);
    for (const unsigned type : {unsigned(kDrawPolyline), unsigned(kDrawArea)}) {
        FramesRecord utm = FrameLine(type);
        d.PlanToUtm(utm.get(), 1);
        const double* u = KxDrawDesc::Slots(utm.get());
        ExpectFrameXY(u[0], u[1], 1000 + kCos30, 2000.5, "vertex 0");
        ExpectFrameXY(u[4], u[5], 999.5, 2000 + kCos30, "vertex 1");
        EXPECT_EQ(u[2], 1.0);
        EXPECT_EQ(u[3], 2.0); // gaps stay in UTM
        EXPECT_EQ(u[8], 3.0); // line factor
        const std::int64_t b = KxDrawDesc::BulgeCountSlot(type, 2);
        EXPECT_EQ(u[b + 3], 0.5); // bulge
        if (type == kDrawArea) {
            // The pattern factor is a size, 4 / 200 = 0.02, but the pattern angle is not turned
            // with the frame.
            EXPECT_NEAR(u[11], 0.02, 1e-15);
            EXPECT_EQ(u[12], 25.0);
        }
        FramesRecord dxf = FrameLine(type);
        d.PlanToDxf(dxf.get(), 1);
        EXPECT_NEAR(KxDrawDesc::Slots(dxf.get())[3], 0.01, 1e-15); // gap / 200
        d.DxfToPlan(dxf.get(), 1);
        EXPECT_NEAR(KxDrawDesc::Slots(dxf.get())[3], 2.0, 1e-12);
        ExpectFrameXY(KxDrawDesc::Slots(dxf.get())[4], KxDrawDesc::Slots(dxf.get())[5], 0, 200, "DXF round trip");
        FramesRecord unsized = FrameLine(type);
        // Without sizes, neither the gap nor the pattern factor is converted, even towards DXF.
        d.PlanToDxf(unsized.get(), 0);
        EXPECT_EQ(KxDrawDesc::Slots(unsized.get())[3], 2.0);
        if (type == kDrawArea) {
            EXPECT_EQ(KxDrawDesc::Slots(unsized.get())[11], 4.0);
        }
    }
}

TEST(KxDrawBaseFrames, imagePixelSizeIsAlwaysConvertedAndRaisedTowardsThePlan)
{
    FrameDrawing d;
    d.SetTransParams(kRotated);
    for (const unsigned type : {unsigned(kDrawImage), unsigned(kDrawWMS)}) {
        FramesRecord e = FrameImage(type, 0.5);
        // The argument 0 does not hold for images: the pixel size is converted regardless, 0.5 /
        // 200 = 0.0025.
        d.PlanToUtm(e.get(), 0);
        const double* p = KxDrawDesc::Slots(e.get());
        ExpectFrameXY(p[0], p[1], 1000 + kCos30, 2000.5, "corner");
        EXPECT_NEAR(p[2], 0.0025, 1e-15);
        EXPECT_NEAR(p[3], 35.0, 1e-7);
        EXPECT_EQ(p[4], -1.0);
        d.UtmToPlan(e.get(), 0);
        EXPECT_NEAR(p[2], 0.5, 1e-12);
        EXPECT_NEAR(p[3], 5.0, 1e-12);
        FramesRecord tiny = FrameImage(type, 1e-9);
        d.UtmToPlan(tiny.get(), 0);
        // 1e-9 x 200 = 2e-7 lies below the limit and is raised to 1e-5, so a converted image does
        // not shrink to almost nothing.
        EXPECT_EQ(KxDrawDesc::Slots(tiny.get())[2], 1e-5);
    }
}

/// A slope with a border line 1 of two vertices (no arcs), a border line 2 of one vertex and one arc, two
/// hatch lines.
FramesRecord FrameSlope()
{
    FramesRecord e(KxDrawBase::AllocElement(kDrawSlope, 2, 0, 1, 1, 2));
    e->nInfo = 2;
    double* d = KxDrawDesc::Slots(e.get());
    d[0] = 1.5; // line factor
    d[1] = 2;   // hatch spacing
    d[2] = 0.5;
    d[3] = 1;
    // Both offsets count in slots. Border 1 takes slots 6 to 11 and its arc count slot 12, so i2
    // is 13. Border 2 has a count, one vertex, an arc count and one triple, which puts ih at 21.
    const std::int64_t i2 = KxDrawDesc::SlopeI2(2, 0);
    const std::int64_t ih = KxDrawDesc::SlopeIH(i2, 1, 1);
    // The offsets are stored in the record as doubles and must match the counts above; code that
    // walks the slope depends on them to find border 2 and the hatch lines.
    d[4] = static_cast<double>(i2);
    d[5] = static_cast<double>(ih);
    // Slope vertices have three values, x, y and z, without the gap that polylines carry.
    const double line1[6] = {100, 0, 1, 300, 50, 2};
    std::copy(line1, line1 + 6, d + 6);
    d[12] = 0;
    d[i2] = 1;
    d[i2 + 1] = 0;
    d[i2 + 2] = 200;
    d[i2 + 3] = 3;
    d[i2 + 4] = 1; // B2, then one arc triple (first, last, bulge)
    d[i2 + 5] = 0;
    d[i2 + 6] = 0;
    d[i2 + 7] = 0.25;
    d[ih] = 2;
    // Six values per hatch line: start x, y, z and end x, y, z.
    const double hatches[12] = {100, 0, 1, 0, 200, 3, 300, 50, 2, 200, 400, 4};
    std::copy(hatches, hatches + 12, d + ih + 1);
    return e;
}

TEST(KxDrawBaseFrames, slopePointsRoundTripThroughDxfWithExaggeratedHeights)
{
    FrameDrawing d;
    d.SetTransParams(kExaggerated);
    FramesRecord e = FrameSlope();
    // The 34 slots are 22 up to and including the hatch count plus 2 x 6 for the hatch lines,
    // behind a header of 48 bytes.
    ASSERT_EQ(KxDrawBase::GetElementSize(e.get()), 48u + 8u * 34u);
    const std::vector<double> before(KxDrawDesc::Slots(e.get()), KxDrawDesc::Slots(e.get()) + 34);
    // Both coordinates are divided by 200 here despite the exaggerated frame, so (300, 50) becomes
    // (1.5, 0.25).
    d.PlanToDxfSlope(e.get());
    const double* s = KxDrawDesc::Slots(e.get());
    ExpectFrameXY(s[6], s[7], 0.5, 0.0, "border 1, vertex 0");
    ExpectFrameXY(s[9], s[10], 1.5, 0.25, "border 1, vertex 1");
    ExpectFrameXY(s[14], s[15], 0.0, 1.0, "border 2, vertex 0");
    ExpectFrameXY(s[22], s[23], 0.5, 0.0, "hatch 0 start");
    ExpectFrameXY(s[25], s[26], 0.0, 1.0, "hatch 0 end");
    ExpectFrameXY(s[28], s[29], 1.5, 0.25, "hatch 1 start");
    ExpectFrameXY(s[31], s[32], 1.0, 2.0, "hatch 1 end");
    EXPECT_EQ(s[8], 1.0);   // z
    EXPECT_EQ(s[30], 2.0);  // z of the second hatch line
    EXPECT_EQ(s[20], 0.25); // bulge
    EXPECT_EQ(s[1], 2.0);
    d.DxfToPlanSlope(e.get());
    // Comparing every slot also covers counts, offsets, z values and bulges, which a wrong stride
    // would damage.
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(s[i], before[i], 1e-12) << i;
    // The element form hands slopes to the slope conversion.
    d.PlanToUtm(e.get(), 1);
    ExpectFrameXY(s[6], s[7], 0.5, 0.0, "border 1 in UTM");
    // Towards UTM the height has its own factor: 50 / 400 = 0.125 where DXF gave 0.25.
    ExpectFrameXY(s[9], s[10], 1.5, 0.125, "heights / 400 in UTM");
    d.UtmToPlan(e.get(), 1);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(s[i], before[i], 1e-12) << i;
}

/// A list of one element of every type, owned by the drawing.
void FillFrameDrawing(KxDrawBase& d)
{
    // release() gives up the smart pointers, since the drawing owns the list from SetElements on.
    // The order matters to the tests: the first symbol has the fixed size -1, and the polyline is
    // the fourth element.
    std::vector<tagDRAWDESC*> items{FrameSymbol(200, 0, -1, 10).release(), FrameSymbol(0, 200, 3, 0).release(),
                                    FrameText().release(),         FrameLine(kDrawPolyline).release(),
                                    FrameLine(kDrawArea).release(), FrameImage(kDrawImage, 0.5).release(),
                                    FrameImage(kDrawWMS, 0.25).release(), FrameSlope().release()};
    for (size_t i = 0; i < items.size(); ++i) {
        // The list is doubly linked with null at both ends; FrameSnapshot stops at the null pNext.
        items[i]->pPrev = i > 0 ? items[i - 1] : nullptr;
        items[i]->pNext = i + 1 < items.size() ? items[i + 1] : nullptr;
    }
    d.SetElements(items.front());
}

std::vector<std::vector<double>> FrameSnapshot(const KxDrawBase& d)
{
    std::vector<std::vector<double>> all;
    for (const tagDRAWDESC* e = d.GetElements(); e; e = e->pNext) {
        // The slot count comes from the record size without its header, so records of different
        // types and lengths can be copied alike. The values are copied out because the conversions
        // overwrite them in place.
        const auto count = (KxDrawBase::GetElementSize(e) - KxDrawDesc::kHeaderSize) / 8;
        all.emplace_back(KxDrawDesc::Slots(e), KxDrawDesc::Slots(e) + count);
    }
    return all;
}

TEST(KxDrawBaseFrames, wholeDrawingTowardsUtmAndBackKeepsEverything)
{
    FrameDrawing d;
    d.SetTransParams(kRotated);
    FillFrameDrawing(d);
    const auto before = FrameSnapshot(d);
    d.PlanToUtm(1);
    EXPECT_EQ(d.IsUtm(), 1);
    // Guards against an empty round trip: if neither direction did anything, the comparison at the
    // end would pass as well.
    EXPECT_NE(FrameSnapshot(d), before);
    EXPECT_EQ(KxDrawDesc::Slots(d.GetElements())[3], -1.0); // a fixed-size symbol keeps -1
    d.UtmToPlan(1);
    EXPECT_EQ(d.IsUtm(), 0);
    const auto after = FrameSnapshot(d);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        ASSERT_EQ(after[i].size(), before[i].size()) << i;
        // The tolerance is relative above 1 and absolute below it, because the slots hold values
        // of very different size.
        for (size_t k = 0; k < after[i].size(); ++k)
            EXPECT_NEAR(after[i][k], before[i][k], 1e-9 * std::max(1.0, std::fabs(before[i][k]))) << i << " " << k;
    }
}

TEST(KxDrawBaseFrames, wholeDrawingTowardsDxfAndBackAndConvertingTwice)
{
    FrameDrawing d;
    d.SetTransParams(kExaggerated);
    FillFrameDrawing(d);
    const auto before = FrameSnapshot(d);
    d.PlanToDxf();
    EXPECT_EQ(d.IsDxf(), 1);
    const double* line = KxDrawDesc::Slots(d.GetElements()->pNext->pNext->pNext);
    EXPECT_NEAR(line[3], 0.01, 1e-15); // the polyline's gap divided by s = 200
    d.DxfToPlan();
    EXPECT_EQ(d.IsDxf(), 0);
    const auto after = FrameSnapshot(d);
    for (size_t i = 0; i < after.size(); ++i)
        for (size_t k = 0; k < after[i].size(); ++k)
            EXPECT_NEAR(after[i][k], before[i][k], 1e-9 * std::max(1.0, std::fabs(before[i][k]))) << i << " " << k;
    // The flags are not consulted: a second conversion converts again.
    d.PlanToUtm(0);
    // The first symbol has plan x 200: one conversion gives 1, the next 1 / 200 = 0.005. Callers
    // have to check IsUtm themselves before converting.
    const double once = KxDrawDesc::Slots(d.GetElements())[0];
    d.PlanToUtm(0);
    EXPECT_EQ(d.IsUtm(), 1);
    EXPECT_NE(KxDrawDesc::Slots(d.GetElements())[0], once);
}

TEST(KxDrawBaseFrames, extentCacheStartsEmptyAndIsMarkedStale)
{
    FrameDrawing d;
    EXPECT_TRUE(d.CachedExtent().IsRectEmpty());
    EXPECT_EQ(d.CachedItems(), 0);
    // A count of 0 marks the cached extent as stale. A nonzero count is put in first, because the
    // cache of a new drawing starts at 0 anyway.
    d.SetCachedItems(12);
    d.InvalidateMinMax();
    EXPECT_EQ(d.CachedItems(), 0);
}

// ---- View transformation ---------------------------------------------------------------------------------

TEST(KxDrawBaseFrames, planToWorkspaceRoundsHalfUpAndTruncatesTowardZero)
{
    struct FrameCase
    {
        double x, y;
        // The view holds the plan point at the device origin, the x and y scales, and the rotation
        // in degrees.
        double view[5];
        int X, Y;
    };
    // 0.5 is added and the fraction is then cut off towards zero. For negative values this differs
    // from rounding down: -2.3 + 0.5 = -1.8 gives -1, not -2.
    const FrameCase cases[] = {
        {7.7, 20.0, {10, 20, 1, 1, 0}, -1, 0},     // -2.3 + 0.5 -> -1
        {12.6, 17.4, {10, 20, 1, 1, 0}, 3, 3},     // 2.6 + 0.5 -> 3
        {10.0, 20.0, {10, 20, 1, 1, 0}, 0, 0},
        {11.0, 19.0, {10, 20, 4, 2, 0}, 4, 2},     // device y grows downwards
        {11.0, 21.0, {10, 20, 4, 2, 0}, 4, -1},    // -2 + 0.5 -> -1
        {11.0, 20.0, {10, 20, 1, 1, 90}, 0, -0},   // u = 1, w = 0: X = 0.5 -> 0, Y = -1 + 0.5 -> 0
        {13.0, 20.0, {10, 20, 1, 1, 90}, 0, -2},   // Y = -3 + 0.5 = -2.5 -> -2
        {10.0, 17.0, {10, 20, 1, 1, 90}, 3, 0},    // w = 3: X = 3.5 -> 3
    };
    for (const FrameCase& c : cases) {
        // A start value that no case expects, so an output that was not written is noticed.
        int X = 99;
        int Y = 99;
        KxDrawBase::PlanToWorkspace(c.x, c.y, c.view, &X, &Y);
        EXPECT_EQ(X, c.X) << c.x << " " << c.y << " r " << c.view[4];
        EXPECT_EQ(Y, c.Y) << c.x << " " << c.y << " r " << c.view[4];
        EXPECT_EQ(KxDrawBase::PlanToWorkspace(c.x, c.y, c.view), QPoint(c.X, c.Y));
        EXPECT_EQ(KxDrawBase::PlanToWorkspace(KxPoint(c.x, c.y), c.view), QPoint(c.X, c.Y));
    }
    // 1e6 x 1e12 = 1e18 is far beyond an int. Converting such a double directly is undefined in
    // C++, so the result has to be limited to INT_MAX first. The negative y also ends at the upper
    // limit, because device y runs downwards.
    const double huge[5] = {0, 0, 1e12, 1e12, 0};
    int X = 0;
    int Y = 0;
    KxDrawBase::PlanToWorkspace(1e6, -1e6, huge, &X, &Y);
    EXPECT_EQ(X, INT_MAX);
    EXPECT_EQ(Y, INT_MAX);
}

TEST(KxDrawBaseFrames, planToWorkspaceLengthTruncatesWithoutRounding)
{
    const double view[5] = {0, 0, 1, 1, 0};
    // Lengths get no 0.5 added, unlike points: 2.9 gives 2, and -2.9 gives -2.
    EXPECT_EQ(KxDrawBase::PlanToWorkspaceLength(2.9, view), 2);
    EXPECT_EQ(KxDrawBase::PlanToWorkspaceLength(-2.9, view), -2);
    // The scales differ to show which one applies. The x scale gives 1.5 x 2.5 = 3.75 and so 3,
    // while the y scale would give 1.
    const double scaled[5] = {0, 0, 2.5, 1, 0};
    EXPECT_EQ(KxDrawBase::PlanToWorkspaceLength(1.5, scaled), 3);
}
} // namespace
