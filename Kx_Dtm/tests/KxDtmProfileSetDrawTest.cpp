// The drawing of a profile plan and its band table: Elling hatching, the user's own elements through a redraw,
// band lines, ordinates and connectors, the station, elevation and description rows with their collision rules,
// and the station texts of a band.

#include "KxProfilePlanFixture.h"

#include "api/KxProfParam.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxDrawRecords.h"
#include "drawing/KxDrawResources.h"
#include "objects/KxLayer.h"
#include "objects/KxLineTypes.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "profile/KxProfilesFacade.h"
#include "profile_plans/KxDtmProfileSet.h"
#include "surface/KxSurface.h"
#include "sheet/KxDrawSheet.h"

#include "app/KxCoreServices.h"
#include "files/KxFile.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

using kxprofileplantest::MakePlan;
using kxprofileplantest::Projects;

namespace kxprofiledrawtest
{
// An element without a layer gives an empty string, so the callers' comparisons with a layer name
// fail for it instead of reading through a null pointer.
QString LayerOf(const tagDRAWDESC* e)
{
    return e->pLayer ? e->pLayer->GetName() : QString();
}

// Returns the element's UTF-16 text as a QString. A null text pointer becomes an empty string, so
// an element without text and one with an empty text look the same to the callers.
QString TextOf(const tagDRAWDESC* e)
{
    // GetPointersOfElement wants a mutable element, hence the const_cast; the helper itself
    // changes nothing.
    const char16_t* text = KxDrawRecords::GetPointersOfElement(const_cast<tagDRAWDESC*>(e), nullptr);
    return text ? QString::fromUtf16(text) : QString();
}

/// The symbol's or line type's name, the font word of a text.
QString ResourceOf(const tagDRAWDESC* e)
{
    // pResource has a different meaning for each element type, so nType must be checked before the
    // cast. Names are returned rather than addresses because two sheets with line type tables of
    // their own can then be compared.
    if (e->nType == kDrawSymbol) return KxDrawResources::SymbolName(static_cast<KxSymbol*>(e->pResource));
    // For a text the field holds a number in the place of a pointer. It is printed as it stands
    // and must not be dereferenced.
    if (e->nType == kDrawText) return QString::number(reinterpret_cast<std::uintptr_t>(e->pResource));
    return KxDrawResources::LineTypeName(static_cast<KxLineType*>(e->pResource));
}

/// The texts of the sheet on other layers than the frame's and the reference height's.
std::vector<const tagDRAWDESC*> Texts(const KxDrawSheet& sheet, const QString& content = QString())
{
    // The pointers lead into the sheet's own element list, in drawing order. Collect them again
    // after a new drawing rather than keeping them across it.
    std::vector<const tagDRAWDESC*> found;
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawText || LayerOf(e) == QStringLiteral("GRADIENTE")) continue;
        // Empty content accepts any text. Otherwise the whole text must match, so "10.000" does
        // not find "110.000".
        if (content.isEmpty() || TextOf(e) == content) found.push_back(e);
    }
    return found;
}

/// A pen word without the colour bits that count only with kPenOwnColor (a layout's pen "35FFFFEC" draws in the
/// layer's colour; the drawing file keeps no colour for it).
std::uint32_t MeaningfulPen(std::uint32_t pen)
{
    // The mask is cast before it is inverted, so that the complement is formed in the 32 bits of
    // the pen word.
    return pen & kPenOwnColor ? pen : pen & ~static_cast<std::uint32_t>(kPenColorMask);
}

/// A drawing with line types and patterns, as the program's sheets have them.
struct Sheet
{
    // The sheet receives the addresses of the plan, the data and the line types. The members are
    // therefore declared with the sheet last: it is built after the two it refers to and destroyed
    // before them. The plan has to be declared before this object for the same reason.
    explicit Sheet(KxDtmProfileSet& plan) : sheet(&plan, &data) { sheet.SetLineTypes(&lineTypes); }
    KxLineTypes lineTypes{0};
    KxDrawData data{KxCoreServices::Get()};
    KxDrawSheet sheet;
};

// Sets the horizontal and vertical scale denominators and leaves the other layout values at zero.
// PrepareLayout then works on the plan's own parameters, so a test that changes single parameters
// has to do it after this call.
void Layout(KxDtmProfileSet& plan, double h, double v)
{
    double values[23] = {h, v};
    plan.SetLayout(values, nullptr, nullptr, nullptr, nullptr);
    kxprofileplantest::PrepareLayout(*plan.GetLayoutParams(), plan.GetBandCount(0));
}
/// A cross-section plan at 1:100 of the points at station 100 with the reference height fixed.
std::unique_ptr<KxDtmProfileSet> CrossPlan(Projects& projects, const std::vector<kxprofileplantest::Point>& points,
                                           double refHeight)
{
    // The profile is added with the same type 3 and station 100 that the plan is then made for, so
    // both places must change together.
    projects.AddProfile(0, 3, 100.0, points);
    std::unique_ptr<KxDtmProfileSet> plan = MakePlan(3, 100.0);
    // A null plan goes back to the caller, whose ASSERT_TRUE then ends the test; SetLayout must
    // not be reached with it.
    if (!plan) return plan;
    double values[23] = {100, 100};
    // Slot 5 takes the reference height and slot 6 is set to 1 along with it. Tests that later
    // read the layout back and change slot 5 alone keep the height fixed, because slot 6 comes
    // back unchanged.
    values[5] = refHeight;
    values[6] = 1.0;
    plan->SetLayout(values, nullptr, nullptr, nullptr, nullptr);
    return plan;
}

/// A longitudinal plan at 1:1000 / 1:100 of two points (at stations 10 and 60), station window 0 to `to`, with
/// the axis options.
std::unique_ptr<KxDtmProfileSet> LongPlan(Projects& projects, double to = 100.0, double axisOptions = 0.0,
                                          const std::vector<kxprofileplantest::Point>& points = {
                                              {"1", 0, 10.0, 101.0}, {"2", 0, 60.0, 103.0}})
{
    projects.AddProfile(0, 2, 0.0, points);
    std::unique_ptr<KxDtmProfileSet> plan = MakePlan(2, 0.0);
    if (!plan) return plan;
    double values[23] = {1000, 100};
    // Slot 11 is the end of the station window. Its start stays at zero, as the array is filled
    // with zeros behind the two scales.
    values[11] = to;
    values[14] = axisOptions;
    plan->SetLayout(values, nullptr, nullptr, nullptr, nullptr);
    return plan;
}
} // namespace kxprofiledrawtest

using namespace kxprofiledrawtest;

// Draws two Elling outlines that return to their start and one that does not, then tells them
// apart by the element types: hatched areas for the closed ones, a plain polyline for the open
// one.
TEST(KxDtmProfileSetDraw, ClosedEllingLinesAreHatchedByTheirPositionOpenOnesNot)
{
    Projects projects(1);
    // The closing points miss their starts by 0.000002 m: -4.999998 against -5.0 for EP01 and
    // 1.000002 against 1.0 for EP02. Closing therefore has to work with a tolerance, not with
    // exact equality. EP03 runs from (6, 99.0) to (9, 99.2) and stays open.
    projects.AddProfile(0, 3, 100.0,
                        {{"1", -5.0, 100, 100.0, "EP01", 1}, {"2", -1.0, 100, 100.0, "EP01", 1},
                         {"3", -1.0, 100, 101.0, "EP01", 1}, {"4", -5.0, 100, 101.0, "EP01", 1},
                         {"5", -4.999998, 100, 100.0, "EP01", 1}, {"6", 1.0, 100, 100.0, "EP02", 1},
                         {"7", 5.0, 100, 100.0, "EP02", 1}, {"8", 5.0, 100, 101.0, "EP02", 1},
                         {"9", 1.000002, 100, 100.0, "EP02", 1}, {"10", 6.0, 100, 99.0, "EP03", 1},
                         {"11", 8.0, 100, 99.5, "EP03", 1}, {"12", 9.0, 100, 99.2, "EP03", 1}});
    // Without patterns of their own the positions are hatched by their running number.
    for (const char* code : {"EP01", "EP02"})
        kxprofileplantest::Info(QString::fromLatin1(code)).pObjType->SetPattern(QString(), 1.0, 0.0);
    std::unique_ptr<KxDtmProfileSet> plan = MakePlan(3, 100.0);
    ASSERT_TRUE(plan);
    Layout(*plan, 100, 100);
    Sheet drawing(*plan);
    ASSERT_EQ(plan->Draw(&drawing.sheet), 1);
    std::vector<double> angles;
    int openLines = 0;
    for (const tagDRAWDESC* e = drawing.sheet.GetElements(); e; e = e->pNext) {
        if (e->nType == kDrawArea) {
            const double* body = KxDrawDesc::Slots(e);
            // LineFactorSlot of the vertex count leads to the first slot behind the vertices; the
            // hatch angle lies four slots further on. The position thus depends on how many
            // vertices the area has.
            angles.push_back(body[KxDrawDesc::LineFactorSlot(KxDrawDesc::VertexCount(e)) + 4]);
        }
        // EP03 has three points and so gives a polyline of three vertices. Other lines of the plan
        // may have three as well, which is why the check below asks for at least one.
        if (e->nType == kDrawPolyline && KxDrawDesc::VertexCount(e) == 3) ++openLines;
    }
    ASSERT_EQ(angles.size(), 2u) << "the open line of EP03 is not hatched";
    // The angles come in drawing order and are 15 degrees times the running number: 1 * 15 = 15
    // for EP01 and 2 * 15 = 30 for EP02.
    EXPECT_DOUBLE_EQ(angles[0], 15.0);
    EXPECT_DOUBLE_EQ(angles[1], 30.0);
    EXPECT_GE(openLines, 1);
}

// Points 3 and 4 are the two points of HZ03, and that code is handed to the layout as the water
// object. They go into the water level, (100.5 + 101.5) / 2 = 101.0, and leave no horizon line
// behind. Points 1 and 2 carry no code and keep the plan drawable.
TEST(KxDtmProfileSetDraw, AHorizonOfWaterPointsOnlyGivesTheWaterLevelAndNoLine)
{
    Projects projects(1);
    projects.AddProfile(0, 3, 100.0,
                        {{"1", -5.0, 100, 100.0}, {"2", 5.0, 100, 100.2}, {"3", -2.0, 100, 100.5, "HZ03"},
                         {"4", 2.0, 100, 101.5, "HZ03"}});
    std::unique_ptr<KxDtmProfileSet> plan = MakePlan(3, 100.0);
    ASSERT_TRUE(plan);
    double values[23] = {100, 100};
    values[18] = 1.0;
    const tag_OBJINFO water = kxprofileplantest::Info(QStringLiteral("HZ03"));
    plan->SetLayout(values, nullptr, nullptr, nullptr, &water);
    kxprofileplantest::PrepareLayout(*plan->GetLayoutParams(), plan->GetBandCount(0));
    plan->GetLayoutParams()->SetValue(0, 56, static_cast<std::uint32_t>(0xFF0000));
    Sheet drawing(*plan);
    ASSERT_EQ(plan->Draw(&drawing.sheet), 1);
    EXPECT_DOUBLE_EQ(plan->GetWaterLevel(), 101.0) << "the mean of the two water points";
    // The layer name is taken from the water object's own type, so the test does not depend on how
    // that layer is called.
    const QString waterLayer = water.pObjType->GetLayerName();
    int waterLines = 0;
    for (const tagDRAWDESC* e = drawing.sheet.GetElements(); e; e = e->pNext)
        if (e->nType == kDrawPolyline && LayerOf(e) == waterLayer) ++waterLines;
    EXPECT_EQ(waterLines, 0) << "the horizon of the water points has no point of its own to draw";
}

// A symbol added by hand is stored in plan coordinates, which change their meaning when the
// reference height moves. The test remembers its world position, redraws with another height and
// converts the new plan position back.
TEST(KxDtmProfileSetDraw, AUserSymbolKeepsItsWorldPositionWhenTheReferenceHeightChanges)
{
    Projects projects(1);
    std::unique_ptr<KxDtmProfileSet> plan = CrossPlan(projects, {{"1", -5.0, 100, 100.0}, {"2", 4.0, 100, 101.5}}, 95.0);
    ASSERT_TRUE(plan);
    Sheet drawing(*plan);
    ASSERT_EQ(plan->Draw(&drawing.sheet), 1);
    KxDrawSheet& sheet = drawing.sheet;
    const KxPoint world(2.0, 100.7);
    // The conversion uses the mapping of the drawing just made, so it must come after Draw and
    // before the layout is changed.
    const KxPoint before = sheet.UtmToPlan(world.x, world.y);
    ASSERT_EQ(sheet.AddSymbol(4, before.x, before.y, 0.3, 0.0), 1);
    const tagDRAWDESC* user = sheet.GetLastElement();
    // The symbol was added last and is recognised as the user's, whereas the first element of the
    // list comes from the plan itself.
    EXPECT_EQ(plan->IsAdditionalItem(user), 1);
    EXPECT_EQ(plan->IsAdditionalItem(sheet.GetElements()), 0);

    double values[23];
    // Reading the layout first fills the 23 values, so that only the reference height differs in
    // the following SetLayout.
    plan->GetLayout(values, nullptr, nullptr, nullptr, nullptr);
    values[5] = 90.0;
    plan->SetLayout(values, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(plan->Draw(&sheet), 1);
    // The symbol is fetched from the sheet again, since the redraw may have replaced the element
    // that the earlier pointer refers to. It is expected at the end of the list once more.
    const tagDRAWDESC* kept = sheet.GetLastElement();
    ASSERT_EQ(kept->nType, static_cast<std::uint32_t>(kDrawSymbol));
    const double* at = KxDrawDesc::Slots(kept);
    // The reference height drops by 5 m, which is 5 cm on paper at 1:100. The limit of 1.0 makes
    // sure that the symbol really moved; without a move the check of the world position would
    // prove nothing.
    EXPECT_GT(std::fabs(at[1] - before.y), 1.0) << "the plan moved under the symbol";
    const KxPoint back = sheet.PlanToUtm(at[0], at[1]);
    EXPECT_NEAR(back.x, world.x, 1e-9);
    EXPECT_NEAR(back.y, world.y, 1e-9);
    EXPECT_EQ(plan->IsAdditionalItem(kept), 1);
}

// Recognises the parts of the band table by geometry alone: horizontal lines at the heights of A
// and B, vertical ticks starting on A, and connectors starting at the table top. The heights are
// read from the layout, so the test follows changes of the standard layout.
TEST(KxDtmProfileSetDraw, BandLinesOrdinatesAndConnectorsFollowTheLayout)
{
    Projects projects(1);
    std::unique_ptr<KxDtmProfileSet> plan =
        CrossPlan(projects, {{"1", -5.0, 100, 104.0}, {"2", 0.5, 100, 103.2}, {"3", 4.0, 100, 104.5}}, 103.0);
    ASSERT_TRUE(plan);
    Sheet drawing(*plan);
    ASSERT_EQ(plan->Draw(&drawing.sheet), 1);
    const KxProfParam& layout = *plan->GetLayoutParams();
    double lineA = 0.0, lineB = 0.0, top = 0.0, connector = 0.0;
    layout.GetValue(1, 1, lineA, 0);
    layout.GetValue(1, 3, lineB, 0);
    layout.GetValue(0, 34, top);
    layout.GetValue(0, 31, connector);
    // The height band's ordinates reach from its foot line to the next drawn line above it (B lies below A in the
    // standard layout, so the next one is the table top).
    const double above = lineB > lineA + 0.01 ? lineB : top;
    int bandLines = 0;
    int connectors = 0;
    int ticks = 0;
    for (const tagDRAWDESC* e = drawing.sheet.GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawPolyline) continue;
        const double* v = KxDrawDesc::Slots(e);
        const std::int64_t n = KxDrawDesc::VertexCount(e);
        // The distance in slots from one vertex to the next: v[0] and v[1] are the first vertex,
        // v[step] and v[step + 1] the second.
        const std::int64_t step = KxDrawDesc::LineFactorSlot(1);
        if (n == 2 && LayerOf(e) == QStringLiteral("RAHMEN") && v[1] == v[step + 1] &&
            (std::fabs(v[1] - lineA) < 1e-9 || std::fabs(v[1] - lineB) < 1e-9))
            ++bandLines;
        // A tick is exactly vertical, starts on line A and ends on the next drawn line above it.
        if (n == 2 && v[0] == v[step] && std::fabs(v[1] - lineA) < 1e-9 && std::fabs(v[step + 1] - above) < 1e-9)
            ++ticks;
        // Lines on layer PROFILE are left out because one of them could also rise vertically from
        // the table top and would then be counted as a connector.
        const bool axisLine = LayerOf(e) == QStringLiteral("PROFILE");
        if (!axisLine && n >= 2 && std::fabs(v[1] - top) < 1e-9 && v[0] == v[step] && v[step + 1] > top) ++connectors;
    }
    EXPECT_EQ(bandLines, 2) << "lines A and B; C has no pen";
    EXPECT_EQ(ticks, 3) << "one tick from line A up to the next line per labelled point";
    // The three heights 104.0, 103.2 and 104.5 lie above the reference height 103.0, so each point
    // has a connector. Lowering one of them below 103.0 would change this count.
    EXPECT_EQ(connectors, 3);
    EXPECT_EQ(Texts(drawing.sheet, QStringLiteral("103.200")).size(), 1u);
}

// With the reference height at 103.0 the first point (102.0) falls below the table top and the
// second (104.5) above it, so a single line may rise from the top.
TEST(KxDtmProfileSetDraw, APointBelowTheTableTopGetsTicksButNoConnector)
{
    Projects projects(1);
    std::unique_ptr<KxDtmProfileSet> plan = CrossPlan(projects, {{"1", -5.0, 100, 102.0}, {"2", 4.0, 100, 104.5}}, 103.0);
    ASSERT_TRUE(plan);
    Sheet drawing(*plan);
    ASSERT_EQ(plan->Draw(&drawing.sheet), 1);
    double top = 0.0;
    plan->GetLayoutParams()->GetValue(0, 34, top);
    int risers = 0;
    for (const tagDRAWDESC* e = drawing.sheet.GetElements(); e; e = e->pNext) {
        // Asking for three or more vertices keeps the two-vertex ticks and band lines out of the
        // count.
        if (e->nType == kDrawPolyline && KxDrawDesc::VertexCount(e) >= 3 &&
            std::fabs(KxDrawDesc::Slots(e)[1] - top) < 1e-9)
            ++risers;
    }
    EXPECT_EQ(risers, 1) << "only the point above the table top";
}

// Turns off the text rows through their pens and checks that the texts go while the lines stay.
TEST(KxDtmProfileSetDraw, TextRowsWithoutPenDrawNothing)
{
    Projects projects(1);
    projects.AddProfile(0, 3, 100.0, {{"1", -5.0, 100, 104.0}, {"2", 4.0, 100, 104.5}});
    std::unique_ptr<KxDtmProfileSet> plan = MakePlan(3, 100.0);
    ASSERT_TRUE(plan);
    Layout(*plan, 100, 100);
    KxProfParam& layout = *plan->GetLayoutParams();
    // A pen of -1 turns a text row off. The values are set after Layout because PrepareLayout
    // works on the same parameters.
    for (int row : {6, 17, 24, 42}) layout.SetValue(1, row, -1.0, 0);
    layout.SetValue(0, 49, -1.0);
    Sheet drawing(*plan);
    ASSERT_EQ(plan->Draw(&drawing.sheet), 1);
    for (const tagDRAWDESC* e : Texts(drawing.sheet))
        EXPECT_EQ(LayerOf(e), QStringLiteral("LEGENDE")) << "only the layout's additions: " << TextOf(e).toStdString();
    int lines = 0;
    // The comparison adds 1 for a polyline and 0 for another element.
    for (const tagDRAWDESC* e = drawing.sheet.GetElements(); e; e = e->pNext) lines += e->nType == kDrawPolyline;
    EXPECT_GT(lines, 4) << "band lines, ordinates and the profile are drawn as before";
}

// Three outcomes of one label row: 10.0001 and 10.0003 both read "10.000" at three decimals and
// share a label; of the four stations from 50.00 to 50.03, only 0.01 mm apart at 1:1000, two
// labels are stacked and two dropped; station 90 is far from the others.
TEST(KxDtmProfileSetDraw, StationLabelsMergeStackAndDrop)
{
    Projects projects(1);
    projects.AddProfile(0, 2, 0.0,
                        {{"1", 0, 10.0001, 101.0}, {"2", 0, 10.0003, 101.1}, {"3", 0, 50.0, 101.0},
                         {"4", 0, 50.01, 101.1}, {"5", 0, 50.02, 101.2}, {"6", 0, 50.03, 101.3}, {"7", 0, 90, 101}});
    std::unique_ptr<KxDtmProfileSet> plan = MakePlan(2, 0.0);
    ASSERT_TRUE(plan);
    double values[23] = {1000, 100};
    values[11] = 100.0;
    plan->SetLayout(values, nullptr, nullptr, nullptr, nullptr);
    kxprofileplantest::PrepareLayout(*plan->GetLayoutParams(), 1);
    plan->GetLayoutParams()->SetValue(0, 42, 0);
    // With this value at 2, two of the crowded labels remain, "50.000" and "50.010". The
    // expectations below depend on it.
    plan->GetLayoutParams()->SetValue(1, 16, 2, 0);
    Sheet drawing(*plan);
    ASSERT_EQ(plan->Draw(&drawing.sheet), 1);
    EXPECT_EQ(Texts(drawing.sheet, QStringLiteral("10.000")).size(), 1u) << "half a unit apart: one label";
    // The lambda searches the sheet on each call, so it reflects the drawing as it is at that
    // moment.
    const auto stacked = [&](const char* text) { return Texts(drawing.sheet, QString::fromLatin1(text)); };
    ASSERT_EQ(stacked("50.000").size(), 1u);
    ASSERT_EQ(stacked("50.010").size(), 1u);
    EXPECT_TRUE(stacked("50.020").empty());
    EXPECT_TRUE(stacked("50.030").empty());
    double height = 0.0;
    plan->GetLayoutParams()->GetValue(1, 18, height, 0);
    const double y0 = KxDrawDesc::Slots(stacked("50.000")[0])[1];
    const double y1 = KxDrawDesc::Slots(stacked("50.010")[0])[1];
    // The second label stands 1.55 * 0.9 = 1.395 text heights above the first; a text height of
    // 0.2 would give 0.279.
    EXPECT_NEAR(y1 - y0, 1.55 * 0.9 * height, 1e-9);
}

// Stations 10.0 and 10.4 are 0.4 mm apart at 1:1000, too close for two elevation labels side by
// side, while 60.0 is 50 mm away. The earlier label keeps its layer and the later one is hidden.
TEST(KxDtmProfileSetDraw, AnOverlappingElevationLabelGoesToTheInvisibleLayer)
{
    Projects projects(1);
    projects.AddProfile(0, 2, 0.0, {{"1", 0, 10.0, 101.0}, {"2", 0, 10.4, 102.0}, {"3", 0, 60.0, 103.0}});
    std::unique_ptr<KxDtmProfileSet> plan = MakePlan(2, 0.0);
    ASSERT_TRUE(plan);
    double values[23] = {1000, 100};
    values[11] = 100.0;
    plan->SetLayout(values, nullptr, nullptr, nullptr, nullptr);
    kxprofileplantest::PrepareLayout(*plan->GetLayoutParams(), plan->GetBandCount(0));
    plan->GetLayoutParams()->SetValue(0, 42, 0);
    Sheet drawing(*plan);
    ASSERT_EQ(plan->Draw(&drawing.sheet), 1);
    // Texts leaves out the layer GRADIENTE but not the invisible one, so a hidden label is still
    // found here and can be told from a dropped one.
    const std::vector<const tagDRAWDESC*> first = Texts(drawing.sheet, QStringLiteral("101.000"));
    const std::vector<const tagDRAWDESC*> second = Texts(drawing.sheet, QStringLiteral("102.000"));
    const std::vector<const tagDRAWDESC*> third = Texts(drawing.sheet, QStringLiteral("103.000"));
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u) << "put on the invisible layer, not dropped";
    ASSERT_EQ(third.size(), 1u);
    EXPECT_NE(LayerOf(first[0]), QStringLiteral("UNSICHTBAR"));
    EXPECT_EQ(LayerOf(second[0]), QStringLiteral("UNSICHTBAR"));
    EXPECT_NE(LayerOf(third[0]), QStringLiteral("UNSICHTBAR"));
}

// Calls the formatting functions directly, without a plan or a drawing: first stations with
// different digit layouts, then the description texts made from the points of a plan.
TEST(KxDtmProfileSetDraw, TheStationTextsOfABandFollowItsDigitLayout)
{
    struct Case
    {
        // Code 4 keeps four places before the decimal point, and a minus sign uses one of them:
        // 12345.678 becomes "2345.678" but -12345.678 becomes "-345.678". Code 15 separates the
        // kilometres by a plus sign, so 1234.5 reads "1+234.50".
        int code;
        int decimals;
        // With 1 the sign is dropped: -3.26 at one decimal reads "3.3".
        int absolute;
        double value;
        // Subtracted from the value before formatting: 150.4 - 100 = 50.4, which reads "50"
        // without decimals.
        double base;
        // Also subtracted: 10.5 - 2.5 = 8.0, written as "8.000".
        double shift;
        const char* text;
    };
    const Case cases[] = {
        {4, 3, 0, 12345.678, 0, 0, "2345.678"}, {4, 3, 0, -12345.678, 0, 0, "-345.678"},
        {15, 2, 0, 1234.5, 0, 0, "1+234.50"},   {4, 1, 1, -3.26, 0, 0, "3.3"},
        {4, 3, 0, 10.5, 0, 2.5, "8.000"},       {0, 0, 0, 150.4, 100, 0, "50"},
    };
    KxProfParam layout;
    kxprofileplantest::PrepareLayout(layout, 1);
    // The cases share one layout object, so each has to set the code, the decimals and the sign
    // rule; a value left out would carry over from the case before.
    for (const Case& c : cases) {
        layout.SetValue(1, 19, c.code, 0);
        layout.SetValue(1, 20, c.decimals, 0);
        layout.SetValue(1, 21, c.absolute, 0);
        QString text;
        const int length = KxProfileSet::FormatStation(c.value, &layout, 1, 0, text, c.base, c.shift);
        EXPECT_EQ(length, text.size());
        EXPECT_EQ(text.toStdString(), c.text) << c.code << " " << c.value;
    }
    KxProfPlanPoints points;
    // The names begin with blanks that must not appear in the description, as the last check
    // expects plain "P2".
    const QString names[] = {QStringLiteral("   P1"), QStringLiteral("   P2")};
    points.Append(&names[0], tag_OBJINFO(), 1, 10.0, 101.0, 0.25);
    points.Append(&names[1], tag_OBJINFO(), 1, 14.0, 102.0, 0.5);
    layout.SetValue(1, 43, 1.8, 0);
    layout.SetValue(1, 44, 2, 0);
    QString text;
    // Starts at a value that differs from the expected one, so the check of -2.0 proves that the
    // function has written it.
    double shift = 1.0;
    // Code 4 in this row asks for the distance to the previous point.
    layout.SetValue(1, 45, 4, 0);
    // The first point has no predecessor, so its text has length 0.
    EXPECT_EQ(KxDtmProfileSet::FormatDescription(0, points, &layout, 1, 0, nullptr, 10, 0, nullptr, text, &shift), 0);
    // The distance is 14 - 10 = 4, written with two decimals as "4.00". The returned 4 is the
    // length of that text, not the distance.
    EXPECT_EQ(KxDtmProfileSet::FormatDescription(1, points, &layout, 1, 0, nullptr, 14, 0, nullptr, text, &shift), 4);
    EXPECT_EQ(text, QStringLiteral("4.00"));
    // Half the distance back, (10 - 14) / 2 = -2, which puts the text midway between the two
    // points.
    EXPECT_DOUBLE_EQ(shift, -2.0);
    // Code 0 switches the same row from distances to point names.
    layout.SetValue(1, 45, 0, 0);
    KxDtmProfileSet::FormatDescription(1, points, &layout, 1, 0, nullptr, 14, 0, nullptr, text, &shift);
    EXPECT_EQ(text, QStringLiteral("P2"));
}

// Saves a drawn plan, loads it into a second sheet and walks through both lists side by side.
// Type, layer, pen, resource, text and position must agree element by element, and the lists must
// end together.
TEST(KxDtmProfileSetDraw, ThePlanComesBackFromTheDrawingFileWithItsSymbolsLayersAndPens)
{
    Projects projects(1);
    std::unique_ptr<KxDtmProfileSet> plan = CrossPlan(projects, {{"1", -5.0, 100, 100.0}, {"2", 4.0, 100, 101.5}}, 95.0);
    ASSERT_TRUE(plan);
    kxprofileplantest::PrepareLayout(*plan->GetLayoutParams(), plan->GetBandCount(0));
    plan->GetLayoutParams()->SetValue(1, 33, 5.0, 0);
    Sheet drawing(*plan);
    ASSERT_EQ(plan->Draw(&drawing.sheet), 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.mf"));
    KxRecordingFeedback feedback;
    KxFile file;
    ASSERT_EQ(file.Open(path, 4), 1);
    ASSERT_EQ(KxDrawBase::SaveMetaFile(&file, drawing.sheet.GetElements(), drawing.sheet.GetLayers(), 1.0, 1, 1, 0, 0,
                                       feedback),
              1);
    // The file is closed before it is opened again for reading; the same KxFile object serves both
    // passes.
    file.Close();
    // A sheet with its own line types and data, so nothing can match merely because both drawings
    // share an object. This is also why layers and resources are compared by name.
    Sheet again(*plan);
    ASSERT_EQ(file.Open(path, 1), 1);
    const tagDRAWDESC* back = again.sheet.LoadMetaFile(&file, 1, 0, 0, nullptr, feedback);
    file.Close();
    int index = 0;
    for (const tagDRAWDESC* e = drawing.sheet.GetElements(); e; e = e->pNext, back = back->pNext, ++index) {
        // The assertion leaves the test when the loaded list is shorter, which protects the
        // accesses below and the step to back->pNext.
        ASSERT_TRUE(back) << "element " << index << " missing";
        ASSERT_EQ(back->nType, e->nType) << index;
        EXPECT_EQ(LayerOf(back), LayerOf(e)) << index;
        // The saved pen is compared with the reduced word, since the colour bits of a pen without
        // its own colour do not survive the file.
        EXPECT_EQ(back->dwPen, MeaningfulPen(e->dwPen)) << index << " " << std::hex << e->dwPen;
        EXPECT_EQ(ResourceOf(back), ResourceOf(e)) << index;
        EXPECT_EQ(TextOf(back), TextOf(e)) << index;
        // The tolerance is 1e-5 here, wider than the 1e-9 used within one drawing, because the
        // coordinates have passed through the file.
        EXPECT_NEAR(KxDrawDesc::Slots(back)[0], KxDrawDesc::Slots(e)[0], 1e-5) << index;
        EXPECT_NEAR(KxDrawDesc::Slots(back)[1], KxDrawDesc::Slots(e)[1], 1e-5) << index;
        // Slot 3 holds the size of a symbol, so it is compared for symbols alone.
        if (e->nType == kDrawSymbol) EXPECT_NEAR(KxDrawDesc::Slots(back)[3], KxDrawDesc::Slots(e)[3], 1e-5) << index;
    }
    EXPECT_FALSE(back) << "no element more";
}

// Names of horizon points and of Elling points go into the same row. Drawing twice checks that the
// second run neither loses names nor adds them again.
TEST(KxDtmProfileSetDraw, TheDescriptionRowNamesHorizonAndEllingPoints)
{
    Projects projects(1);
    std::unique_ptr<KxDtmProfileSet> plan =
        CrossPlan(projects,
                  {{"H1", -6.0, 100, 100.0}, {"E1", -4.0, 100, 99.0, "EP01", 1}, {"E2", 2.0, 100, 99.0, "EP01", 1},
                   {"H2", 6.0, 100, 101.0}},
                  95.0);
    ASSERT_TRUE(plan);
    kxprofileplantest::PrepareLayout(*plan->GetLayoutParams(), plan->GetBandCount(0));
    plan->GetLayoutParams()->SetValue(1, 43, 0.2, 0);
    // Code 0 selects the point names, as in the direct call of FormatDescription.
    plan->GetLayoutParams()->SetValue(1, 45, 0, 0);
    Sheet drawing(*plan);
    ASSERT_EQ(plan->Draw(&drawing.sheet), 1);
    // A second drawing prepares anew over the records of the first.
    ASSERT_EQ(plan->Draw(&drawing.sheet), 1);
    for (const char* name : {"H1", "E1", "E2", "H2"})
        EXPECT_EQ(Texts(drawing.sheet, QString::fromLatin1(name)).size(), 1u) << name;
}

TEST(KxDtmProfileSetDraw, ThePlanCarriesTheAdditionsOfItsLayout)
{
    Projects projects(1);
    std::unique_ptr<KxDtmProfileSet> plan = LongPlan(projects);
    ASSERT_TRUE(plan);
    Sheet drawing(*plan);
    ASSERT_EQ(plan->Draw(&drawing.sheet), 1);
    // Counts the matches on the legend layer only, as a text like "A" may also stand elsewhere in
    // the plan. The search runs anew on each call, so the lambda can be used again after the
    // second drawing.
    const auto onLegend = [&](const char* text) {
        int found = 0;
        for (const tagDRAWDESC* e : Texts(drawing.sheet, QString::fromUtf8(text)))
            found += LayerOf(e) == QStringLiteral("LEGENDE");
        return found;
    };
    EXPECT_EQ(onLegend("Längsprofil"), 1);
    EXPECT_EQ(onLegend("A"), 1) << "the alignment's name";
    EXPECT_EQ(onLegend("Maßstab 1:1000 / 1:100"), 1);
    ASSERT_EQ(plan->Draw(&drawing.sheet), 1);
    EXPECT_EQ(onLegend("Längsprofil"), 1) << "drawn again, not twice";
}

namespace kxprofiledrawtest
{
/// Adds "<tag> <placeholder>" texts to the layout's cached additions of the plan's type, as a layout file's title
/// block has them.
void AddPlaceholders(KxDtmProfileSet& plan, const std::vector<const char*>& placeholders)
{
    KxRecordingFeedback feedback;
    // The arguments describe the plan itself (band count, type, alignment name), so that the
    // returned sheet is the one its next drawing takes the additions from. Another combination
    // could lead to different additions.
    KxDrawSheet* additions = plan.GetLayoutParams()->GetDrawData(plan.GetBandCount(0), plan.GetType(), 0, 0.0, 0.0,
                                                                 plan.GetAxisName(), QString(), feedback);
    // In a helper the assertion leaves only this function. The test continues and then fails on
    // the missing texts.
    ASSERT_TRUE(additions);
    // The layer is chosen before the texts are added, because LegendTexts later looks for them on
    // LEGENDE.
    additions->SetLayer(QStringLiteral("LEGENDE"), 0);
    for (const char* placeholder : placeholders)
        additions->AddText(0.0, 0.0, 0.3, QString::fromUtf8(placeholder));
    additions->Close();
}

/// The legend texts of the drawing that began as the placeholder (by its leading tag "Kn ").
std::map<QString, QString> LegendTexts(const KxDrawSheet& sheet)
{
    std::map<QString, QString> found;
    for (const tagDRAWDESC* e : Texts(sheet)) {
        const QString text = TextOf(e);
        // Keeps texts that start with K and have a blank behind at least one character. A legend
        // text of the layout itself with this form would be collected too, so the tags must not
        // clash with it.
        if (LayerOf(e) == QStringLiteral("LEGENDE") && text.startsWith(u'K') && text.indexOf(u' ') > 0)
            found[text.section(u' ', 0, 0)] = text.section(u' ', 1);
    }
    return found;
}

/// The longitudinal plan with the axis gradient and one of its bands switched on (layout value 15 to 17, 20).
std::unique_ptr<KxDtmProfileSet> AxisPlan(Projects& projects, int bandSwitch)
{
    std::unique_ptr<KxDtmProfileSet> plan = LongPlan(projects, 100.0, 1.0);
    if (!plan) return plan;
    double values[23];
    plan->GetLayout(values, nullptr, nullptr, nullptr, nullptr);
    // The index is used directly as a slot of the 23 layout values; the other slots keep what
    // LongPlan has set.
    values[bandSwitch] = 1.0;
    plan->SetLayout(values, nullptr, nullptr, nullptr, nullptr);
    return plan;
}

/// Draws the plan, gives its layout the placeholders and draws it again: the legend texts.
std::map<QString, QString> DrawnPlaceholders(KxDtmProfileSet& plan, KxDrawSheet& sheet,
                                             const std::vector<const char*>& placeholders)
{
    // A failed drawing gives an empty map. Looking up a tag then yields an empty string, and the
    // caller's comparison with the expected value fails.
    if (plan.Draw(&sheet) != 1) return {};
    AddPlaceholders(plan, placeholders);
    // The placeholders were added to the layout after the first drawing, so they reach the sheet,
    // with their values filled in, through this second one.
    if (plan.Draw(&sheet) != 1) return {};
    return LegendTexts(sheet);
}
} // namespace kxprofiledrawtest

// Each placeholder has its own tag K1 to K10, by which its replaced text is found again wherever
// it stands in the list. Later drawings check that the layout keeps the placeholders and that a
// preview leaves them unreplaced.
TEST(KxDtmProfileSetDraw, TheLayoutsPlanTextsShowTheValuesOfALongitudinalPlan)
{
    Projects projects(1);
    std::unique_ptr<KxDtmProfileSet> plan = LongPlan(projects);
    ASSERT_TRUE(plan);
    double values[23];
    plan->GetLayout(values, nullptr, nullptr, nullptr, nullptr);
    // The reference height is fixed at 95 so that <#REFH> has a known value instead of one derived
    // from the points.
    values[5] = 95.0;
    values[6] = 1.0;
    plan->SetLayout(values, nullptr, nullptr, nullptr, nullptr);
    plan->SetTitle(QStringLiteral("Bachlauf"));
    Sheet drawing(*plan);
    std::map<QString, QString> texts =
        DrawnPlaceholders(*plan, drawing.sheet,
                          {"K1 <#AXNAME>", "K2 <#TITLE>", "K3 <#REFH>", "K4 <#ESTART>", "K5 <#NSTART>", "K6 <#EEND>",
                           "K7 <#NEND>", "K8 <#STATSTART>", "K9 <#STATEND>", "K10 <#SCALE>"});
    EXPECT_EQ(texts[QStringLiteral("K1")], QStringLiteral("A"));
    EXPECT_EQ(texts[QStringLiteral("K2")], QStringLiteral("Bachlauf"));
    EXPECT_DOUBLE_EQ(texts[QStringLiteral("K3")].toDouble(), 95.0);
    // Alignment "A" runs east from (0, 0); its gradient fills the station window, so the plan ends at 0 and 100.
    const double ends[][2] = {{0.0, 0.0}, {100.0, 0.0}};
    EXPECT_NEAR(texts[QStringLiteral("K4")].toDouble(), ends[0][0], 1e-3);
    EXPECT_NEAR(texts[QStringLiteral("K5")].toDouble(), ends[0][1], 1e-3);
    EXPECT_NEAR(texts[QStringLiteral("K6")].toDouble(), ends[1][0], 1e-3);
    EXPECT_NEAR(texts[QStringLiteral("K7")].toDouble(), ends[1][1], 1e-3);
    EXPECT_FALSE(texts[QStringLiteral("K8")].isEmpty());
    EXPECT_TRUE(texts[QStringLiteral("K9")].contains(QStringLiteral("100"))) << texts[QStringLiteral("K9")].toStdString();
    EXPECT_NE(texts[QStringLiteral("K8")], texts[QStringLiteral("K9")]);
    // This placeholder gives the horizontal scale alone; the vertical 1:100 of the plan does not
    // appear in it.
    EXPECT_EQ(texts[QStringLiteral("K10")], QStringLiteral("1 : 1000"));

    // Only the reference height changes and no placeholder is added again. The new value 90 can
    // therefore appear only if the layout still holds "<#REFH>" and not the "95" of the last
    // drawing.
    plan->GetLayout(values, nullptr, nullptr, nullptr, nullptr);
    values[5] = 90.0;
    plan->SetLayout(values, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(plan->Draw(&drawing.sheet), 1);
    EXPECT_DOUBLE_EQ(LegendTexts(drawing.sheet)[QStringLiteral("K3")].toDouble(), 90.0)
        << "the layout keeps its placeholders for the next drawing";
    // The second argument 1 asks for the preview.
    ASSERT_EQ(plan->Draw(&drawing.sheet, 1, nullptr, nullptr), 1);
    EXPECT_EQ(LegendTexts(drawing.sheet)[QStringLiteral("K1")], QStringLiteral("<#AXNAME>"))
        << "a preview keeps the placeholders";
}

// The plan's ends are the outermost points at offsets -5 and 7, converted to coordinates of the
// alignment's system.
TEST(KxDtmProfileSetDraw, ACrossSectionPlansTextsGiveItsEndsAcrossTheAlignment)
{
    Projects projects(1);
    std::unique_ptr<KxDtmProfileSet> plan = CrossPlan(projects, {{"1", -5.0, 100, 100.0}, {"2", 7.0, 100, 101.5}}, 95.0);
    ASSERT_TRUE(plan);
    Sheet drawing(*plan);
    std::map<QString, QString> texts = DrawnPlaceholders(
        *plan, drawing.sheet, {"K1 <#ESTART>", "K2 <#NSTART>", "K3 <#EEND>", "K4 <#NEND>", "K5 <#STATSTART>|"});
    // At station 100 of the eastward alignment an offset o lies at (100, -o): right of the axis is south.
    EXPECT_NEAR(texts[QStringLiteral("K1")].toDouble(), 100.0, 1e-3);
    // Offset -5 lies left of the eastward axis, so the north value is -(-5) = 5; offset 7 lies to
    // the right and gives -7.
    EXPECT_NEAR(texts[QStringLiteral("K2")].toDouble(), 5.0, 1e-3);
    EXPECT_NEAR(texts[QStringLiteral("K3")].toDouble(), 100.0, 1e-3);
    EXPECT_NEAR(texts[QStringLiteral("K4")].toDouble(), -7.0, 1e-3);
    // The bar behind the placeholder shows that the text was drawn and the value is empty. Without
    // it the result would be an empty string, the same as for a missing tag.
    EXPECT_EQ(texts[QStringLiteral("K5")], QStringLiteral("|")) << "a cross section has no station window";
}

TEST(KxDtmProfileSetDraw, TheAxisGradientCarriesOneApexSymbolAtItsCrestOrSag)
{
    // +/-1 % to station 500 and -/+1 % after it, rounded with R = 5000 m: the tangent length is T = R * 0.02 / 2 =
    // 50 m, the apex lies at the vertex station, T^2 / (2 R) = 0.25 m inside the vertex. A high point's symbol
    // hangs half its size below the apex, a low point's stands half its size above it, turned by 180 degrees.
    struct Case
    {
        double vertex;
        double curvature;
        double apex;
        // The direction of the symbol from the apex in the plan: -1 hangs below a crest, 1 stands
        // above a sag.
        double side;
        double angle;
    };
    const Case cases[] = {{105.0, -1.0 / 5000.0, 104.75, -1.0, 0.0}, {95.0, 1.0 / 5000.0, 95.25, 1.0, 180.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vertex);
        // Each case starts with new projects because the alignment's gradient is rebuilt below.
        Projects projects(1);
        KxAxis* axis = projects.Axes(0).GetAxis(QStringLiteral("A"));
        ASSERT_TRUE(axis);
        // The existing gradient element is removed first, so that the gradient consists of the two
        // straight parts added next.
        axis->DeleteVtElement(0);
        // Runs from height 100 at station 0 to the vertex at station 500, with the curvature given
        // at that end. The second element starts with the same height, station and curvature, so
        // the two meet in one rounded vertex.
        ASSERT_EQ(axis->AddVtElement(100.0, c.vertex, 0.0, 500.0, 0.0, c.curvature), 1);
        ASSERT_EQ(axis->AddVtElement(c.vertex, 100.0, 500.0, 1000.0, c.curvature, 0.0), 1);
        std::unique_ptr<KxDtmProfileSet> plan =
            LongPlan(projects, 1000.0, 1.0, {{"1", 0, 300.0, 103.0}, {"2", 0, 700.0, 103.0}});
        ASSERT_TRUE(plan);
        KxProfParam& layout = *plan->GetLayoutParams();
        kxprofileplantest::PrepareLayout(layout, plan->GetBandCount(0));
        double size = 0.0;
        // The symbol size from the layout also serves to recognise the apex symbols below, so it
        // must not be zero.
        layout.GetValue(2, 47, size);
        ASSERT_GT(size, 0.01) << "the standard layout shows apex symbols";
        Sheet drawing(*plan);
        ASSERT_EQ(plan->Draw(&drawing.sheet), 1);
        ASSERT_EQ(plan->IsAxisToDraw(), 1);
        std::vector<KxPoint> apexes;
        for (const tagDRAWDESC* e = drawing.sheet.GetElements(); e; e = e->pNext) {
            const double* at = KxDrawDesc::Slots(e);
            // Type, size and the alignment's layer together single out the apex symbols among the
            // symbols of the plan.
            if (e->nType != kDrawSymbol || std::fabs(at[3] - size) > 1e-9 || LayerOf(e) != QStringLiteral("A"))
                continue;
            // Takes back the half symbol size before converting. For a crest with size 0.3 the
            // symbol's y is raised by 0.15, which leads to the apex at height 104.75.
            apexes.push_back(drawing.sheet.PlanToUtm(at[0], at[1] - c.side * size / 2.0));
            EXPECT_NEAR(at[4], c.angle, 1e-9);
        }
        // Two gradient elements meet at the vertex, yet one symbol is expected, not one for each.
        ASSERT_EQ(apexes.size(), 1u);
        EXPECT_NEAR(apexes[0].x, 500.0, 1e-6);
        EXPECT_NEAR(apexes[0].y, c.apex, 1e-6);
    }
}

// Draws the same plan without and with a road surface. The lane's name may appear only in the
// second case, which shows that the band takes it from the surface stored with the profiles.
TEST(KxDtmProfileSetDraw, TheCrossfallBandOfTheAxisGradientShowsTheRoadSurfaceOfTheProfilesProject)
{
    for (const bool withSurface : {false, true}) {
        SCOPED_TRACE(withSurface);
        Projects projects(1);
        if (withSurface) {
            KxSurface* book = projects.Profiles(0).GetSurface(QStringLiteral("A"), 1);
            ASSERT_TRUE(book);
            ASSERT_EQ(book->SetLaneName(1, QStringLiteral("Fahrstreifen rechts"), 0, 0, 0), 1);
            // The same crossfall of -2.5 at stations 0 and 1000 covers the whole station window of
            // 0 to 100.
            for (double station : {0.0, 1000.0})
                ASSERT_GE(book->AddPoint(1, 3.0, station, -2.5, 7, 0.0, 0.0), 0);
        }
        // The plan is made after the surface is filled, so the lane is already there when the band
        // is drawn. Slot 17 switches the crossfall band on.
        std::unique_ptr<KxDtmProfileSet> plan = AxisPlan(projects, 17);
        ASSERT_TRUE(plan);
        Sheet drawing(*plan);
        ASSERT_EQ(plan->Draw(&drawing.sheet), 1);
        ASSERT_EQ(plan->IsAxisToDraw(), 1);
        EXPECT_EQ(Texts(drawing.sheet, QStringLiteral("Fahrstreifen rechts")).size(), withSurface ? 1u : 0u)
            << "the lane's legend";
    }
}

// Finds the axis band by its expected position: two lines at heights set by the test and the
// alignment's name as title, all raised by the curvature band beneath them.
TEST(KxDtmProfileSetDraw, TheAxisBandDrawsItsLinesAndTitleBelowTheBandsAtTheGradientsRows)
{
    Projects projects(1);
    std::unique_ptr<KxDtmProfileSet> plan = AxisPlan(projects, 16);
    ASSERT_TRUE(plan);
    KxProfParam& layout = *plan->GetLayoutParams();
    kxprofileplantest::PrepareLayout(layout, plan->GetBandCount(0));
    // Line heights of the axis band that no band line of the standard layout has.
    layout.SetValue(2, 1, 3.3);
    layout.SetValue(2, 3, 1.3);
    Sheet drawing(*plan);
    ASSERT_EQ(plan->Draw(&drawing.sheet), 1);
    ASSERT_EQ(plan->IsAxisToDraw(), 1);
    // Reads the layout at the time of the call and returns 0 if the value cannot be read into the
    // variable.
    const auto item = [&](int kind, int row) {
        double value = 0.0;
        layout.GetValue(kind, row, value);
        return value;
    };
    // Everything of the plan moves up by the height of the curvature band below the gradient rows.
    const double lift = item(2, 70) != 0.0 ? item(2, 71) : 0.0;
    ASSERT_GT(lift, 0.01) << "the curvature band is switched on";
    for (const double height : {item(2, 1), item(2, 3)}) {
        int lines = 0;
        for (const tagDRAWDESC* e = drawing.sheet.GetElements(); e; e = e->pNext) {
            if (e->nType != kDrawPolyline || LayerOf(e) != QStringLiteral("RAHMEN") || KxDrawDesc::VertexCount(e) != 2)
                continue;
            const double* v = KxDrawDesc::Slots(e);
            // Both ends must lie at the raised height (v[1] and v[5]), the line must start at the
            // layout's left position, and it must be longer than 1.0, so that a short mark at the
            // same height is not taken for it.
            lines += std::fabs(v[1] - (height + lift)) < 1e-9 && std::fabs(v[5] - (height + lift)) < 1e-9 &&
                     std::fabs(v[0] - item(0, 32)) < 1e-9 && v[4] > v[0] + 1.0;
        }
        EXPECT_EQ(lines, 1) << "axis band line at " << height;
    }
    int titles = 0;
    for (const tagDRAWDESC* e : Texts(drawing.sheet, QStringLiteral("A"))) {
        const double* at = KxDrawDesc::Slots(e);
        // The name "A" is also drawn as a legend text, so the title is recognised by its layer and
        // its exact position.
        titles += LayerOf(e) == QStringLiteral("A") && std::fabs(at[0] - item(2, 4)) < 1e-9 &&
                  std::fabs(at[1] - (item(2, 5) + lift)) < 1e-9;
    }
    EXPECT_EQ(titles, 1) << "the alignment's name as the band's title";
}
