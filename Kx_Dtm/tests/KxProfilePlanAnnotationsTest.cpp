// The annotations of a drawn profile plan: the area and label point of a polygon against numpy's shoelace sum and
// shapely (area, centroid, contains and boundary distance; data/profile_plans/polygon_label.py), the hatched area
// and its size text on the plan's sheet (the unit table worked by hand from the factors), the guide line and the
// offsets of a mirrored plan with its zero shifted.

#include "KxProfilePlanFixture.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"

#include "api/KxProfParam.h"
#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxDrawRecords.h"
#include "elements/KxAreaElement.h"
#include "objects/KxLayer.h"
#include "objects/KxLineTypes.h"
#include "objects/KxObjectType.h"
#include "objects/KxPattern.h"
#include "profile_plans/KxDtmProfileSet.h"
#include "profile_plans/KxEllPosition.h"
#include "profile_plans/KxPolygonLabelPoint.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using kxprofileplantest::MakePlan;
using kxprofileplantest::Projects;

namespace kxprofileplanannotationstest
{
using Ring = std::vector<std::pair<double, double>>;

// Runs the Python script and returns its output rows. skip is set when something the script needs
// is missing; an error is only reported as a failure, so callers have to check the number of rows
// before they index them.
QStringList Oracle(const QStringList& arguments, bool* skip)
{
    QString missing, error;
    const QStringList rows = kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("profile_plans/polygon_label.py")),
                                                     arguments, missing, error);
    *skip = !missing.isEmpty();
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return rows;
}

// Writes x and y in turn, each as an argument of its own. Seventeen significant digits bring back
// the same double on reading, so the script works on exactly the polygon under test.
QStringList Coordinates(const Ring& ring)
{
    QStringList text;
    for (const auto& [x, y] : ring)
        text << QString::number(x, 'g', 17) << QString::number(y, 'g', 17);
    return text;
}

// An element without text gives an empty string. The cast is needed because the record function
// takes a non-const element.
QString TextOf(const tagDRAWDESC* e)
{
    const char16_t* text = KxDrawRecords::GetPointersOfElement(const_cast<tagDRAWDESC*>(e), nullptr);
    return text ? QString::fromUtf16(text) : QString();
}

// An element without a layer gives an empty name, so a comparison fails instead of the test
// crashing.
QString LayerOf(const tagDRAWDESC* e)
{
    return e->pLayer ? e->pLayer->GetName() : QString();
}

/// A drawing with line types, as the program's sheets have them.
struct Sheet
{
    // The sheet holds pointers to the data and the line types, so both are declared before it:
    // they are built earlier and destroyed later.
    explicit Sheet(KxDtmProfileSet& plan) : sheet(&plan, &data) { sheet.SetLineTypes(&lineTypes); }
    KxLineTypes lineTypes{0};
    KxDrawData data{KxCoreServices::Get()};
    KxDrawSheet sheet;
};

/// A drawn cross-section plan at 1:100 of the points at station 100, mirrored and with its zero shifted when asked.
std::unique_ptr<KxDtmProfileSet> CrossPlan(Projects& projects, bool mirrored)
{
    projects.AddProfile(0, 3, 100.0, {{"1", -5.0, 100, 100.0}, {"2", 4.0, 100, 101.5}});
    std::unique_ptr<KxDtmProfileSet> plan = MakePlan(3, 100.0);
    // A plan that could not be made is passed on as null, which DrawnPlan turns into drawn staying
    // false.
    if (!plan) return plan;
    // The two scales come first; every item not set here or below is zero.
    double values[23] = {100, 100};
    values[5] = 95.0;
    values[6] = 1.0;
    values[12] = mirrored ? 1.0 : 0.0;
    values[21] = mirrored ? 1.0 : 0.0;
    plan->SetLayout(values, nullptr, nullptr, nullptr, nullptr);
    return plan;
}

/// That plan drawn on a sheet of its own.
struct DrawnPlan
{
    // Tests have to assert drawn before they use plan or drawing, because both may be null. The
    // members are destroyed in reverse order, so the sheet, which refers to the plan, goes before
    // the plan.
    explicit DrawnPlan(bool mirrored) : plan(CrossPlan(projects, mirrored))
    {
        if (!plan) return;
        drawing = std::make_unique<Sheet>(*plan);
        drawn = plan->Draw(&drawing->sheet) == 1;
    }
    Projects projects{1};
    std::unique_ptr<KxDtmProfileSet> plan;
    std::unique_ptr<Sheet> drawing;
    bool drawn = false;
};

/// The vertices of an area or polyline in sheet coordinates.
Ring Vertices(const tagDRAWDESC* e)
{
    Ring ring;
    const double* body = KxDrawDesc::Slots(e);
    // Each vertex takes four doubles, of which the first two are x and y: vertex 2 is read from
    // slots 8 and 9.
    for (std::int64_t k = 0; k < KxDrawDesc::VertexCount(e); ++k)
        ring.emplace_back(body[4 * k], body[4 * k + 1]);
    return ring;
}
} // namespace kxprofileplanannotationstest

using namespace kxprofileplanannotationstest;

TEST(KxProfilePlanAnnotations, PolygonAreaAndLabelPointAgreeWithShapely)
{
    struct Case
    {
        const char* name;
        Ring ring;
        // Tells whether the label point has to be the centroid. Where the centroid lies outside,
        // any inner point with enough clearance will do.
        bool centroidInside;
    };
    // In the U the centroid is (5, 4.08): the 10 by 10 square less the 6 by 8 gap gives (500 -
    // 288) / 52. That is inside the gap, which starts at height 2. In the sliver it lies at about
    // (50, 100.64), below the lower side at 100.85.
    const std::vector<Case> cases = {
        {"square counter-clockwise", {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, true},
        {"square clockwise", {{0, 0}, {0, 3}, {4, 3}, {4, 0}}, true},
        {"closed again at the end", {{10, 10}, {14, 10}, {12, 13}, {10, 10}}, true},
        {"U whose centroid lies in the gap",
         {{0, 0}, {10, 0}, {10, 10}, {8, 10}, {8, 2}, {2, 2}, {2, 10}, {0, 10}},
         false},
        {"sliver between two profiles bent over a hill",
         {{0, 100}, {25, 100.6}, {50, 101}, {75, 100.6}, {100, 100}, {75, 100.5}, {50, 100.85}, {25, 100.5}},
         false},
        {"large coordinates",
         {{385210.125, 5712310.5}, {385690.75, 5712330.25}, {385650.5, 5712740.125}, {385230.25, 5712700.0}},
         true},
    };
    // All polygons go to the script in one run, separated by a bar, and come back as one row each
    // in the same order.
    QStringList arguments{QStringLiteral("area")};
    for (std::size_t k = 0; k < cases.size(); ++k) {
        if (k) arguments << QStringLiteral("|");
        arguments << Coordinates(cases[k].ring);
    }
    bool skip = false;
    const QStringList rows = Oracle(arguments, &skip);
    // Has to come before the row count is checked, since a run without shapely gives no usable
    // rows.
    if (skip) GTEST_SKIP() << "shapely is missing";
    ASSERT_EQ(rows.size(), qsizetype(cases.size()));
    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(cases[k].name);
        const QStringList expected = rows[qsizetype(k)].split(u' ');
        // The polygon lies behind two leading values that are not its own.
        std::vector<double> xs{-1e6, -1e6}, ys{-1e6, -1e6};
        for (const auto& [x, y] : cases[k].ring) {
            xs.push_back(x);
            ys.push_back(y);
        }
        KxPoint label;
        // The 2 is the index of the first vertex and the count covers the ring alone. 0.005 is the
        // distance from the sides that the label point must keep.
        const double area =
            PolygonAreaWithLabelPoint(xs.data(), ys.data(), 2, std::int64_t(cases[k].ring.size()), label, 0.005);
        // The tolerance grows with the area but does not fall below 1e-6: the 4 by 3 square allows
        // 1.2e-5. This row compares the sign too, the next one only the size.
        EXPECT_NEAR(area, expected[0].toDouble(), 1e-6 * std::max(1.0, std::fabs(area)));
        EXPECT_NEAR(std::fabs(area), expected[1].toDouble(), 1e-6 * std::max(1.0, std::fabs(area)));
        ASSERT_TRUE(label.Valid());
        if (cases[k].centroidInside) {
            EXPECT_NEAR(label.x, expected[2].toDouble(), 1e-6);
            EXPECT_NEAR(label.y, expected[3].toDouble(), 1e-6);
        }
        bool skipInside = false;
        // A second run asks about the point actually returned, so that its place is judged by
        // shapely and not by the code under test. The answer is a flag for inside and the distance
        // to the boundary.
        const QStringList inside = Oracle(QStringList{QStringLiteral("inside"), QString::number(label.x, 'g', 17),
                                                      QString::number(label.y, 'g', 17)} +
                                              Coordinates(cases[k].ring),
                                          &skipInside);
        ASSERT_EQ(inside.size(), 1);
        const QStringList answer = inside[0].split(u' ');
        EXPECT_EQ(answer[0], QStringLiteral("1")) << "the label point lies inside";
        EXPECT_GE(answer[1].toDouble(), 0.005) << "and clear of the sides";
    }
}

TEST(KxProfilePlanAnnotations, TooFewVerticesGiveNoAreaAndNoPoint)
{
    const double xs[] = {0.0, 1.0}, ys[] = {0.0, 1.0};
    // Starts as a valid point, so that the check below shows the function itself has made it
    // invalid.
    KxPoint label(3.0, 4.0);
    EXPECT_EQ(PolygonAreaWithLabelPoint(xs, ys, 0, 2, label, 0.005), 0.0);
    EXPECT_FALSE(label.Valid());
    // Here the count would be enough, so it is the null array alone that gives zero.
    EXPECT_EQ(PolygonAreaWithLabelPoint(nullptr, ys, 0, 4, label, 0.005), 0.0);
}

TEST(KxProfilePlanAnnotations, AreaLabelsReadInEveryUnit)
{
    // 12345.678 m² times each unit's factor, rounded to two decimals by hand.
    const std::vector<std::pair<int, const char16_t*>> units = {
        {0, u"12345.68"},        {1, u"12345.68 m²"}, {2, u"12345.68 qm"}, {3, u"0.01 km²"},
        {4, u"0.01 qkm"},        {5, u"123.46 ar"},   {6, u"1.23 ha"},     {7, u"132887.77 sq.ft."},
        {8, u"14765.31 sq.yd."}, {9, u"3.05 acres"},  {10, u"12345.68"},   {-1, u"12345.68"},
    };
    // The units 10 and -1 lie outside the table and give the bare number, just as unit 0 does.
    for (const auto& [unit, text] : units)
        EXPECT_EQ(KxDtmProfileSet::AreaUnitText(12345.678, unit, 2), QString::fromUtf16(text)) << unit;
    // With no decimals 24.0149 loses its decimal point as well.
    EXPECT_EQ(KxDtmProfileSet::AreaUnitText(24.0149, 1, 0), QStringLiteral("24 m²"));
}

TEST(KxProfilePlanAnnotations, AHatchedAreaStandsWhereThePlanDrawsItsValuesWithItsSize)
{
    DrawnPlan drawn(false);
    ASSERT_TRUE(drawn.drawn);
    KxDtmProfileSet* plan = drawn.plan.get();
    KxDrawSheet& sheet = drawn.drawing->sheet;
    const double xs[] = {-4.0, 2.0, 2.0, -4.0};
    const double zs[] = {99.0, 99.0, 100.0, 100.5};
    // The first entry is the area to print, the third the number of decimals and the last the
    // unit, so 12345.678 with 2 and 6 reads 1.23 ha. The printed size comes from here and not from
    // the polygon, which covers only 7.5.
    const double label[4] = {12345.678, 0.3, 2, 6};
    ASSERT_EQ(plan->HatchArea(xs, zs, 4, nullptr, 0.4, 30.0, &sheet, QStringLiteral("AUFTRAG"), label), 1);
    const tagDRAWDESC* text = sheet.GetLastElement();
    ASSERT_EQ(text->nType, static_cast<std::uint32_t>(kDrawText));
    // The text is added after the area, so the hatching is the element just before it.
    const tagDRAWDESC* area = text->pPrev;
    ASSERT_EQ(area->nType, static_cast<std::uint32_t>(kDrawArea));
    EXPECT_EQ(LayerOf(area), QStringLiteral("AUFTRAG"));
    EXPECT_EQ(LayerOf(text), QStringLiteral("AUFTRAG"));
    const Ring corners = Vertices(area);
    // More than four vertices are accepted; only the first four are compared, in the order in
    // which they were passed.
    ASSERT_GE(corners.size(), 4u);
    double sx = 0.0, sy = 0.0;
    for (int k = 0; k < 4; ++k) {
        const KxPoint expected = sheet.UtmToPlan(xs[k], zs[k]);
        EXPECT_NEAR(corners[std::size_t(k)].first, expected.x, 1e-9) << k;
        EXPECT_NEAR(corners[std::size_t(k)].second, expected.y, 1e-9) << k;
        // Counting the first vertex twice makes five terms: for the abscissae (-8 + 2 + 2 - 4) / 5
        // = -1.6, where the plain mean would be -1.
        sx += expected.x * (k == 0 ? 2 : 1);
        sy += expected.y * (k == 0 ? 2 : 1);
    }
    const KxAreaRecord record = KxAreaElement::Read(area);
    ASSERT_NE(record.pattern, nullptr);
    // The call passed a null pattern, and the area still gets a named one.
    EXPECT_EQ(record.pattern->GetName(), QStringLiteral("STANDARD"));
    EXPECT_DOUBLE_EQ(record.patternFactor, 0.4);
    EXPECT_DOUBLE_EQ(record.patternAngle, 30.0);
    EXPECT_EQ(TextOf(text), QStringLiteral("1.23 ha"));
    const double* at = KxDrawDesc::Slots(text);
    EXPECT_NEAR(at[0], sx / 5.0, 1e-9) << "the mean of the vertices, the first counted twice";
    EXPECT_NEAR(at[1], sy / 5.0, 1e-9);
    EXPECT_EQ(text->dwPen, KxLayer::ComposeWeightColor(0, 1, 0, 1, 1) & ~kPenInfo) << "colour and weight of the layer";
    EXPECT_EQ(plan->IsAdditionalItem(area), 1) << "a redraw keeps the hatching";

    // A position given by the caller replaces the mean of the vertices. Its abscissa of -1 differs
    // from the -1.6 above, so the two cannot be mixed up.
    const double inside[2] = {-1.0, 99.5};
    ASSERT_EQ(plan->HatchArea(xs, zs, 4, nullptr, 0.4, 30.0, &sheet, QStringLiteral("ABTRAG"), label, inside), 1);
    const double* placed = KxDrawDesc::Slots(sheet.GetLastElement());
    const KxPoint expected = sheet.UtmToPlan(-1.0, 99.5);
    EXPECT_NEAR(placed[0], expected.x, 1e-9);
    EXPECT_NEAR(placed[1], expected.y, 1e-9);

    // Kept so that the checks below can tell a newly added area from the element that was last
    // before the call.
    const tagDRAWDESC* last = sheet.GetLastElement();
    EXPECT_EQ(plan->HatchArea(xs, zs, 4, nullptr, 0.4, 30.0, &sheet, QStringLiteral("AUFTRAG"), nullptr), 1);
    EXPECT_EQ(sheet.GetLastElement()->nType, static_cast<std::uint32_t>(kDrawArea)) << "no label without a record";
    EXPECT_NE(sheet.GetLastElement(), last);
    // Without a sheet there is nothing to draw on, and the call returns 0.
    EXPECT_EQ(plan->HatchArea(xs, zs, 4, nullptr, 0.4, 30.0, nullptr, QStringLiteral("AUFTRAG"), label), 0);
}

TEST(KxProfilePlanAnnotations, AMirroredPlanDrawsItsGuideLineAndHatchAtTheMirroredAbscissaeAndShiftsItsOffsets)
{
    DrawnPlan drawn(true);
    ASSERT_TRUE(drawn.drawn);
    KxDtmProfileSet* plan = drawn.plan.get();
    KxDrawSheet& sheet = drawn.drawing->sheet;
    ASSERT_EQ(plan->DrawDottedLine(-3.0, 99.0, 2.0, 101.0, &sheet), 1);
    const tagDRAWDESC* line = sheet.GetLastElement();
    ASSERT_EQ(line->nType, static_cast<std::uint32_t>(kDrawPolyline));
    const Ring ends = Vertices(line);
    ASSERT_EQ(ends.size(), 2u);
    // Mirroring turns the sign of the abscissae and leaves the heights: -3 and 2 become 3 and -2.
    // The ends keep their order, so the line now runs from right to left.
    const KxPoint a = sheet.UtmToPlan(3.0, 99.0), b = sheet.UtmToPlan(-2.0, 101.0);
    EXPECT_NEAR(ends[0].first, a.x, 1e-9);
    EXPECT_NEAR(ends[0].second, a.y, 1e-9);
    EXPECT_NEAR(ends[1].first, b.x, 1e-9);
    EXPECT_NEAR(ends[1].second, b.y, 1e-9);
    EXPECT_EQ(LayerOf(line), KxLayer::GetDefaultName(0));
    // Only the low 24 bits, the colour, are compared; the rest of the pen is left open.
    EXPECT_EQ(line->dwPen & 0xFFFFFFu, 0xC0C000u);

    const double xs[] = {-4.0, 2.0, 2.0};
    const double zs[] = {99.0, 99.0, 100.0};
    ASSERT_EQ(plan->HatchArea(xs, zs, 3, nullptr, 1.0, 0.0, &sheet, QStringLiteral("AUFTRAG"), nullptr), 1);
    const Ring corners = Vertices(sheet.GetLastElement());
    EXPECT_NEAR(corners[0].first, sheet.UtmToPlan(4.0, 99.0).x, 1e-9);

    // Mirrored, the offsets -5 and 4 become 5 and -4; the zero moves to the smallest, -4.
    ASSERT_DOUBLE_EQ(plan->GetZeroShift(), -4.0);
    double offsets[] = {-5.0, 4.0, 0.0, 3.0};
    plan->ConvertOffsets(offsets, 4);
    // Each offset becomes its negative less the shift, that is 4 - x: -5 gives 9, 4 gives 0, 0
    // gives 4 and 3 gives 1. Whole numbers this small are exact as doubles, so plain equality will
    // do.
    EXPECT_EQ(std::vector<double>(offsets, offsets + 4), (std::vector<double>{9.0, 0.0, 4.0, 1.0}));
}

namespace kxprofileplanannotationstest
{
// Reads one layout item from the plan, so that the expected places follow its layout and need no
// fixed numbers. An item that is not written reads as 0.
double LayoutItem(const KxDtmProfileSet& plan, int item)
{
    double value = 0.0;
    plan.GetLayoutParams()->GetValue(0, item, value, 0);
    return value;
}

struct LegendText
{
    QString text;
    double x, y;
    int align;
    QString layer;
};

// Collects in drawing order the texts that follow the given element, which leaves out the plan's
// own. The element must not be null and has to be fetched before the legend is drawn.
std::vector<LegendText> TextsAfter(const tagDRAWDESC* last)
{
    std::vector<LegendText> texts;
    for (const tagDRAWDESC* e = last->pNext; e; e = e->pNext)
        if (e->nType == kDrawText)
            texts.push_back({TextOf(e), KxDrawDesc::Slots(e)[0], KxDrawDesc::Slots(e)[1], int(e->nInfo), LayerOf(e)});
    return texts;
}
} // namespace kxprofileplanannotationstest

TEST(KxProfilePlanAnnotations, ThePositionLegendListsAreasAndLinesRightOfThePlanAndTheSheetTakesIt)
{
    DrawnPlan drawn(false);
    ASSERT_TRUE(drawn.drawn);
    KxDtmProfileSet& plan = *drawn.plan;
    KxDrawSheet& sheet = drawn.drawing->sheet;
    KxSilentFeedback feedback;
    // The two positions cover both kinds of row: this one is listed with a length in metres and a
    // line sample, the one below with an area and a hatched box.
    KxEllPosition ditch(nullptr, QStringLiteral("A1"), QString(), 3, 1, feedback,
                        KxCoreServices::Get().GetObjectTypes());
    KxEllPosition dam(nullptr, QStringLiteral("A1"), QString(), 1, 0, feedback, KxCoreServices::Get().GetObjectTypes());
    const std::vector<POS> positions = {{QStringLiteral("Oberboden"), nullptr, 0.5, 45.0, 12.5}};
    const std::vector<EllPOS> ellings = {{&ditch, 7.25}, {&dam, 3.0}};
    double width = 0.0, height = 0.0;
    // Both the plan's size and the last element are taken before the legend is drawn, as the
    // reference for everything that follows.
    plan.GetPlanSize(&width, &height);
    const tagDRAWDESC* last = sheet.GetLastElement();
    const double x = 0.4;
    ASSERT_EQ(plan.DrawPositionList(x, 1, &positions, &ellings), 1);

    // The legend starts at the plan's right edge: the item taken off for c is added again for
    // left, so left equals the plan's width.
    const double c = width - LayoutItem(plan, 32), left = c + LayoutItem(plan, 32);
    std::vector<LegendText> texts = TextsAfter(last);
    // Three rows with two texts each, the name at an even index and its value right after it.
    ASSERT_EQ(texts.size(), 6u);
    const char16_t* values[] = {u"12.50 m²", u"7.25 m", u"3.00 m²"};
    const QString names[] = {QStringLiteral("Oberboden"), ditch.GetName(), dam.GetName()};
    const char16_t* layers[] = {u"Oberboden", u"EP03", u"EP01"};
    // The right column's place depends on the width of the names, so it is taken from the first
    // row; the other rows have to match it.
    const double d = texts[1].x;
    EXPECT_GE(d, c + 1.5 + (LayoutItem(plan, 28) - 4.5) + 3.0 - 1e-9) << "the name column is at least that wide";
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Rows are 2x apart, here 0.8, and each text lies 0.3x, here 0.12, below the top of its
        // row.
        const double top = height - LayoutItem(plan, 30) - 2.0 * x * double(i);
        EXPECT_EQ(texts[2 * i].text, names[i]);
        EXPECT_EQ(texts[2 * i].align, 31);
        EXPECT_NEAR(texts[2 * i].x, left + 1.5, 1e-9);
        EXPECT_NEAR(texts[2 * i].y, top - 0.3 * x, 1e-9);
        EXPECT_EQ(texts[2 * i].layer, QString::fromUtf16(layers[i]));
        EXPECT_EQ(texts[2 * i + 1].text, QString::fromUtf16(values[i]));
        EXPECT_EQ(texts[2 * i + 1].align, 33);
        EXPECT_NEAR(texts[2 * i + 1].x, d, 1e-9);
    }
    std::vector<Ring> boxes, lines;
    for (const tagDRAWDESC* e = last->pNext; e; e = e->pNext) {
        if (e->nType == kDrawArea) boxes.push_back(Vertices(e));
        if (e->nType == kDrawPolyline) lines.push_back(Vertices(e));
    }
    ASSERT_EQ(boxes.size(), 2u) << "the area positions show a hatched box";
    for (const auto& [bx, by] : boxes[0]) {
        // Each corner has to lie on a side of a box 1.0 wide and 1.6x = 0.64 high, which leaves
        // 0.16 free before the next row. Checking corner by corner works in any order of the
        // vertices.
        EXPECT_TRUE(std::fabs(bx - left) < 1e-9 || std::fabs(bx - left - 1.0) < 1e-9) << bx;
        const double top = height - LayoutItem(plan, 30);
        EXPECT_TRUE(std::fabs(by - top) < 1e-9 || std::fabs(by - top + 1.6 * x) < 1e-9) << by;
    }
    ASSERT_EQ(lines.size(), 1u) << "the line position shows a line sample";
    ASSERT_EQ(lines[0].size(), 2u);
    EXPECT_NEAR(lines[0][1].first - lines[0][0].first, 1.0, 1e-9);
    // The sample belongs to the second row, 0.8 down, and runs another 0.32 lower, which is half
    // the height of a box.
    EXPECT_NEAR(lines[0][0].second, height - LayoutItem(plan, 30) - 2.0 * x - 0.8 * x, 1e-9);

    double sheetWidth = 0.0, sheetHeight = 0.0;
    sheet.GetSize(&sheetWidth, &sheetHeight);
    // The sheet is widened to end 0.5 to the right of the value column.
    EXPECT_NEAR(sheetWidth, d + 0.5, 1e-6);
}

TEST(KxProfilePlanAnnotations, AnEmptyLegendOnlyFitsTheSheetAndInsideTheMarginItStandsOverTheTable)
{
    DrawnPlan drawn(false);
    ASSERT_TRUE(drawn.drawn);
    KxDtmProfileSet& plan = *drawn.plan;
    KxDrawSheet& sheet = drawn.drawing->sheet;
    double width = 0.0, height = 0.0;
    plan.GetPlanSize(&width, &height);
    const tagDRAWDESC* last = sheet.GetLastElement();
    const std::vector<POS> none;
    // An empty list and a null list both count as no positions; the call still succeeds and sets
    // the sheet's width.
    ASSERT_EQ(plan.DrawPositionList(0.4, 1, &none, nullptr), 1);
    EXPECT_EQ(sheet.GetLastElement(), last) << "nothing added";
    double sheetWidth = 0.0, sheetHeight = 0.0;
    sheet.GetSize(&sheetWidth, &sheetHeight);
    EXPECT_NEAR(sheetWidth, width - LayoutItem(plan, 32) + LayoutItem(plan, 28) + 0.5, 1e-6);

    const std::vector<POS> two = {{QStringLiteral("A"), nullptr, 1.0, 0.0, 1.0},
                                  {QStringLiteral("B"), nullptr, 1.0, 0.0, 2.0}};
    // The second argument is 0 here, which puts the legend inside the margin and not to the right
    // of the plan.
    ASSERT_EQ(plan.DrawPositionList(0.5, 0, &two, nullptr), 1);
    // The empty legend added nothing, so the same last element still marks where the new texts
    // begin.
    const std::vector<LegendText> texts = TextsAfter(last);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_NEAR(texts[0].x, LayoutItem(plan, 32) + 1.5, 1e-9);
    EXPECT_NEAR(texts[1].x, LayoutItem(plan, 28) - 1.0, 1e-9);
    // The legend is built up from below: two rows of 2 * 0.5 make 2.0 over the item 34 and a
    // further 2.0, less 0.15 for the text. The second row stands 1.0 lower.
    EXPECT_NEAR(texts[0].y, 2 * 2 * 0.5 + LayoutItem(plan, 34) + 2.0 - 0.3 * 0.5, 1e-9);
    EXPECT_NEAR(texts[2].y, 2 * 2 * 0.5 + LayoutItem(plan, 34) + 2.0 - 1.0 - 0.3 * 0.5, 1e-9);
    // This overwrites the plan's size with that of the sheet; sheetWidth still holds the width
    // from after the empty legend.
    sheet.GetSize(&width, &height);
    EXPECT_NEAR(width, sheetWidth, 1e-9) << "inside the margin the sheet stays";
}
