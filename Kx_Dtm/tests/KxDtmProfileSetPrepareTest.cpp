// The preparation of a profile plan: for a table of plans every point symbol on the sheet lies where the
// transformation that an independent numpy script computes from the fixture points and layout items puts it
// (data/profile_plans/plan_transform.py); the zero shift and its error; the reference height proposal.

#include "KxProfilePlanFixture.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"

#include "api/KxProfParam.h"
#include "api/KxProfilePool.h"
#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "profile_plans/KxDtmProfileSet.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using kxprofileplantest::Point;
using kxprofileplantest::MakePlan;
using kxprofileplantest::Projects;

namespace
{
/// One plan of the table: its type, points per project and layout values.
struct PlanCase
{
    const char* title;
    unsigned type;
    // The outer index is the project number that AddProfile receives, the inner list holds that
    // project's points. Type 3 cases take a point's offset as its abscissa, the other type takes
    // its station.
    std::vector<std::vector<Point>> points;
    double h;
    double v;
    double exaggeration;
    double width;
    int axis;
    double refHeight;
    int refFixed;
    double planHeight;
    // Read by OracleInput and by the count of expected symbols, but not handed to the plan:
    // SetLayout passes from and to whatever this says. Cases with 0 here therefore keep both
    // bounds at 0.
    int windowSet;
    double from;
    double to;
    int mirror;
    // Not part of the layout array. The test writes it into layout item 41 itself, after
    // PrepareLayout has run.
    double step;
};


// Carries the case over into the 23-slot array that the plan's own SetLayout expects. The slot
// numbers are the contract here, so a new field of PlanCase has no effect on the plan until it is
// given its slot. The four pointer arguments stay null, since no case of the table uses them.
void SetLayout(KxDtmProfileSet& plan, const PlanCase& c)
{
    // The empty braces zero all slots, so those not assigned below reach the plan as 0.
    double values[23] = {};
    values[0] = c.h;
    values[1] = c.v;
    values[2] = c.exaggeration;
    values[3] = c.width;
    values[4] = c.axis;
    values[5] = c.refHeight;
    values[6] = c.refFixed;
    values[7] = c.planHeight;
    values[10] = c.from;
    values[11] = c.to;
    values[12] = c.mirror;
    values[18] = 0.0;
    plan.SetLayout(values, nullptr, nullptr, nullptr, nullptr);
}

// Packs the case into the JSON object that the Python script takes as its input. The layout items
// are read back from the plan's own parameters instead of being repeated here, so script and plan
// work with the same numbers; it has to be called after the layout is complete.
QJsonObject OracleInput(const PlanCase& c, const KxProfParam& layout)
{
    QJsonArray lines;
    for (const std::vector<Point>& points : c.points) {
        QJsonArray line;
        // Each point becomes a pair of abscissa and elevation, in the order of the table. The
        // abscissa is not mirrored here; the script gets the mirror flag separately.
        for (const Point& p : points) line.append(QJsonArray{c.type == 3 ? p.offset : p.station, p.elevation});
        lines.append(line);
    }
    QJsonObject items;
    for (int item : {28, 29, 30, 31, 34, 41}) {
        // Reset for each item, so that a value read for one item cannot be carried into the next.
        double value = 0.0;
        layout.GetValue(0, item, value);
        items.insert(QString::number(item), value);
    }
    QJsonObject input{{"lines", lines},          {"cross", c.type == 3 ? 1 : 0}, {"axis", c.axis},
                      {"width", c.width},         {"mirror", c.mirror},          {"h", c.h},
                      {"v", c.v},                 {"plan_height", c.planHeight}, {"exaggeration", c.exaggeration},
                      {"ref", c.refHeight},       {"ref_fixed", c.refFixed},     {"items", items}};
    // Without a window the script gets a JSON null. Sending the pair 0, 0 instead would look like
    // a window of zero width.
    input.insert(QStringLiteral("window"), c.windowSet ? QJsonValue(QJsonArray{c.from, c.to}) : QJsonValue());
    return input;
}

// Walks the sheet's linked element list and returns the sheet coordinates of the point symbols in
// list order. That order says nothing about the order of the points in the table, so the caller
// searches the result instead of comparing by index.
std::vector<std::pair<double, double>> SymbolPositions(const KxDrawSheet& sheet)
{
    std::vector<std::pair<double, double>> found;
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        // The axis marker and the layout's additions (its reference-height marker) are no profile points.
        const bool marker = e->pLayer && (e->pLayer->GetName() == QStringLiteral("GRADIENTE") ||
                                          e->pLayer->GetName() == QStringLiteral("LEGENDE"));
        // An element without a layer cannot be one of the markers and is counted as a point. The
        // first two slots are taken as the x and y of the symbol.
        if (e->nType == kDrawSymbol && !marker) found.emplace_back(KxDrawDesc::Slots(e)[0], KxDrawDesc::Slots(e)[1]);
    }
    return found;
}

// clang-format off
const PlanCase kCases[] = {
    {"cross, axis free, all points right of it", 3, {{{"1", 2.0, 100, 101.2}, {"2", 6.5, 100, 102.9}, {"3", 11.0, 100, 100.4}},
                                                      {{"4", 3.0, 100, 101.0}, {"5", 8.0, 100, 99.7}}},
     100, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0},
    {"cross, axis free, width 30", 3, {{{"1", -4.0, 100, 101.2}, {"2", 6.5, 100, 102.9}}, {{"4", 3.0, 100, 101.0}}},
     200, 100, 0, 30, 0, 0, 0, 0, 0, 0, 0, 0, 1.0},
    {"cross, axis centred, width 20", 3, {{{"1", -4.0, 100, 101.2}, {"2", 6.5, 100, 102.9}}, {{"4", 3.0, 100, 101.0}}},
     100, 50, 0, 20, 1, 0, 0, 0, 0, 0, 0, 0, 1.0},
    {"cross, axis left, width 20", 3, {{{"1", 1.0, 100, 101.2}, {"2", 6.5, 100, 102.9}}, {{"4", 3.0, 100, 101.0}}},
     100, 100, 0, 20, 2, 0, 0, 0, 0, 0, 0, 0, 1.0},
    {"cross, axis right, width 20", 3, {{{"1", -11.0, 100, 101.2}, {"2", -6.5, 100, 102.9}}, {{"4", -3.0, 100, 101.0}}},
     100, 100, 0, 20, 3, 0, 0, 0, 0, 0, 0, 0, 1.0},
    {"cross, axis inside, width 40", 3, {{{"1", 5.0, 100, 101.2}, {"2", 16.5, 100, 102.9}}, {{"4", 9.0, 100, 101.0}}},
     100, 100, 0, 40, 4, 0, 0, 0, 0, 0, 0, 0, 1.0},
    {"cross, mirrored", 3, {{{"1", -4.0, 100, 101.2}, {"2", 6.5, 100, 102.9}, {"3", 9.0, 100, 100.1}}},
     100, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1.0},
    {"cross, reference height on a 0.5 step", 3, {{{"1", -4.0, 100, 101.27}, {"2", 6.5, 100, 102.93}}},
     100, 100, 0, 0, 0, 37.3, 0, 0, 0, 0, 0, 0, 0.5},
    {"cross, fixed reference height", 3, {{{"1", -4.0, 100, 101.27}, {"2", 6.5, 100, 102.93}}},
     100, 100, 0, 0, 0, 98.0, 1, 0, 0, 0, 0, 0, 1.0},
    {"cross, plan height, lower end 243 raised to 244", 3, {{{"1", -4.0, 100, 250.0}, {"2", 6.5, 100, 252.0}}},
     100, 100, 2.0, 0, 0, 0, 0, 25.5, 0, 0, 0, 0, 1.0},
    {"cross, plan height, lower end 244 kept", 3, {{{"1", -4.0, 100, 250.0}, {"2", 6.5, 100, 252.0}}},
     100, 100, 2.0, 0, 0, 0, 0, 23.5, 0, 0, 0, 0, 1.0},
    {"long, free height", 2, {{{"1", 0, 10, 101.2}, {"2", 0, 60, 103.5}, {"3", 0, 140, 99.8}},
                              {{"4", 0, 20, 100.5}, {"5", 0, 120, 102.2}}},
     1000, 100, 0, 0, 0, 0, 0, 0, 1, 0, 150, 0, 1.0},
    {"long, window narrower than the data", 2, {{{"1", 0, 10, 101.2}, {"2", 0, 60, 103.5}, {"3", 0, 140, 99.8}},
                                                {{"4", 0, 20, 100.5}, {"5", 0, 120, 102.2}}},
     500, 100, 0, 0, 0, 0, 0, 0, 1, 30, 100, 0, 1.0},
    {"long, mirrored", 2, {{{"1", 0, 10, 101.2}, {"2", 0, 60, 103.5}, {"3", 0, 140, 99.8}}},
     1000, 100, 0, 0, 0, 0, 0, 0, 1, 0, 150, 1, 1.0},
    {"long, fixed plan height", 2, {{{"1", 0, 10, 101.2}, {"2", 0, 60, 103.5}, {"3", 0, 140, 99.8}}},
     1000, 100, 0, 0, 0, 0, 0, 30.0, 1, 0, 150, 0, 1.0},
};
// clang-format on
} // namespace

// Each case is drawn first and then computed by the script from the same input. The comparison
// goes from the transformation itself over plan size and reference height to the single symbols,
// so a failure in the early checks explains those in the later ones.
TEST(KxDtmProfileSetPrepare, EveryPointSymbolLiesWhereTheOracleTransformationPutsIt)
{
    for (const PlanCase& c : kCases) {
        SCOPED_TRACE(c.title);
        Projects projects;
        // Cross profiles are filed at station 100, which is also the station MakePlan is given
        // below; the other cases use 0 in both places. The two have to agree for the plan to find
        // its profiles.
        for (std::size_t p = 0; p < c.points.size(); ++p)
            projects.AddProfile(static_cast<int>(p), c.type, c.type == 3 ? 100.0 : 0.0, c.points[p]);
        std::unique_ptr<KxDtmProfileSet> plan = MakePlan(c.type, c.type == 3 ? 100.0 : 0.0);
        ASSERT_TRUE(plan);
        SetLayout(*plan, c);
        // A reference, not a copy: the values set through it below change the plan's own layout
        // and must be in place before Draw.
        KxProfParam& layout = *plan->GetLayoutParams();
        kxprofileplantest::PrepareLayout(layout, plan->GetBandCount(0));
        // Written after PrepareLayout so that the step of the case is the one that stands when the
        // plan is drawn.
        layout.SetValue(0, 41, c.step);
        if (c.type != 3) {
            for (int band = 0; band < plan->GetBandCount(0); ++band) layout.SetValue(1, 33, 4, band);
        }
        KxDrawData data{KxCoreServices::Get()};
        // The sheet is built on the addresses of plan and data. Both are declared before it and so
        // are destroyed after it.
        KxDrawSheet sheet(plan.get(), &data);
        // Drawing comes before all the queries below: transformation, plan size, reference height
        // and symbols are read as this call leaves them.
        ASSERT_EQ(plan->Draw(&sheet), 1);

        QString missing, error;
        const QStringList out = kxtest::RunPythonOracle(
            kxtest::DataFolder() + QStringLiteral("/profile_plans/plan_transform.py"),
            {QString::fromUtf8(QJsonDocument(OracleInput(c, layout)).toJson(QJsonDocument::Compact))}, missing, error);
        // The skip returns from the whole test, so the remaining cases of the table are not run
        // either.
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_EQ(out.size(), 1);
        // The script answers with one line of numbers separated by blanks: x0, y0, the factors a
        // and b, the width, the height and the reference height.
        const QStringList v = out[0].split(u' ');
        const double x0 = v[0].toDouble(), y0 = v[1].toDouble(), a = v[2].toDouble(), b = v[3].toDouble();
        // Of the six parameters the origin is in 0 and 1, the horizontal factor in 2 and the
        // vertical one in 5. Slots 3 and 4 are not compared.
        double params[6];
        sheet.GetTransParams(params);
        EXPECT_NEAR(params[0], x0, 1e-9);
        EXPECT_NEAR(params[1], y0, 1e-9);
        EXPECT_NEAR(params[2], a, 1e-9);
        EXPECT_NEAR(params[5], b, 1e-9);
        double width = 0.0, height = 0.0;
        plan->GetPlanSize(&width, &height);
        EXPECT_NEAR(width, v[4].toDouble(), 1e-6);
        EXPECT_NEAR(height, v[5].toDouble(), 1e-6);
        EXPECT_NEAR(plan->GetRefHeight(), v[6].toDouble(), 1e-9);

        std::vector<std::pair<double, double>> symbols = SymbolPositions(sheet);
        std::size_t expected = 0;
        for (const std::vector<Point>& points : c.points) {
            for (const Point& p : points) {
                const double value = c.type == 3 ? p.offset : p.station;
                // Both window bounds belong to the window, and the test is made on the value
                // before mirroring. With the window 30 to 100, the stations 10, 140, 20 and 120
                // drop out and only 60 is expected.
                if (c.windowSet && (value < c.from || value > c.to)) continue;
                // Mirroring negates the abscissa before the origin is subtracted: an offset of -4
                // is placed as 4, one of 6.5 as -6.5.
                const double x = c.mirror ? -value : value;
                ++expected;
                // Plan coordinates become sheet coordinates by subtracting the origin and then
                // scaling, separately for each axis.
                const double sx = (x - x0) * a;
                const double sy = (p.elevation - y0) * b;
                const bool found = std::any_of(symbols.begin(), symbols.end(), [&](const auto& s) {
                    return std::fabs(s.first - sx) <= 1e-6 && std::fabs(s.second - sy) <= 1e-6;
                });
                EXPECT_TRUE(found) << p.name << " at " << sx << ", " << sy;
            }
        }
        // The search above would accept surplus symbols and points drawn twice; the count rules
        // them out, and also shows symbols drawn for points outside the window.
        EXPECT_EQ(symbols.size(), expected);
    }
}

// Two points carry HZ03, at -2.5 and 1.0, and an untyped one lies further left at -6. The shift
// must be -2.5, so neither the leftmost point of all nor the last match is taken.
TEST(KxDtmProfileSetPrepare, TheZeroPointMovesOntoTheLeftmostPointOfTheZeroType)
{
    Projects projects(1);
    projects.AddProfile(0, 3, 100.0,
                        {{"1", -6.0, 100, 101.0}, {"2", -2.5, 100, 101.4, "HZ03"}, {"3", 1.0, 100, 101.1, "HZ03"},
                         {"4", 4.0, 100, 100.8}});
    std::unique_ptr<KxDtmProfileSet> plan = MakePlan(3, 100.0);
    ASSERT_TRUE(plan);
    KxRecordingFeedback feedback;
    plan->SetFeedback(&feedback);
    double values[23] = {100, 100};
    // Slots 21 and 22 are set in this test alone; together with the object info passed as fourth
    // argument they request the shift.
    values[21] = 1.0;
    values[22] = 1.0;
    const tag_OBJINFO zero = kxprofileplantest::Info(QStringLiteral("HZ03"));
    plan->SetLayout(values, nullptr, nullptr, &zero, nullptr);
    KxDrawData data{KxCoreServices::Get()};
    KxDrawSheet sheet(plan.get(), &data);
    ASSERT_EQ(plan->Draw(&sheet), 1);
    EXPECT_DOUBLE_EQ(plan->GetZeroShift(), -2.5);
    // The recorder collects over both drawings. It has to be empty here so that the single note
    // expected below belongs to the second one.
    EXPECT_TRUE(feedback.Notes().isEmpty());

    // No point has this type. The plan is still drawn, but the shift falls back to 0 instead of
    // keeping the -2.5 of the previous drawing, and one note names the station.
    const tag_OBJINFO other = kxprofileplantest::Info(QStringLiteral("HZ07"));
    plan->SetLayout(values, nullptr, nullptr, &other, nullptr);
    ASSERT_EQ(plan->Draw(&sheet), 1);
    EXPECT_EQ(plan->GetZeroShift(), 0.0);
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_EQ(feedback.Notes()[0].toStdString(),
              "ProfSet: In der Station 0+100 konnte der Profilnullpunkt nicht verschoben werden.");
}

// The points stand at 10 and 20, the window runs from 50 to 80, so nothing is left to draw and
// Draw returns 0.
TEST(KxDtmProfileSetPrepare, APlanOfProjectDataWithoutAPointInItsWindowIsNotDrawn)
{
    Projects projects(1);
    projects.AddProfile(0, 2, 0.0, {{"1", 0, 10, 101.2}, {"2", 0, 20, 101.9}});
    std::unique_ptr<KxDtmProfileSet> plan = MakePlan(2, 0.0);
    ASSERT_TRUE(plan);
    double values[23] = {1000, 100};
    values[10] = 50.0;
    values[11] = 80.0;
    plan->SetLayout(values, nullptr, nullptr, nullptr, nullptr);
    KxDrawData data{KxCoreServices::Get()};
    KxDrawSheet sheet(plan.get(), &data);
    EXPECT_EQ(plan->Draw(&sheet), 0);
    // A missing sheet is answered with the same 0.
    EXPECT_EQ(plan->Draw(nullptr), 0);
}

// The proposal is asked for straight after SetLayout, without drawing. The range array is filled
// by the same call that returns the height.
TEST(KxDtmProfileSetPrepare, TheProposedReferenceHeightLiesOnTheStepGridInsideItsRange)
{
    Projects projects(1);
    projects.AddProfile(0, 3, 100.0, {{"1", -6.0, 100, 101.3}, {"2", 4.0, 100, 103.8}});
    std::unique_ptr<KxDtmProfileSet> plan = MakePlan(3, 100.0);
    ASSERT_TRUE(plan);
    double values[23] = {100, 100};
    values[7] = 30.0;
    plan->SetLayout(values, nullptr, nullptr, nullptr, nullptr);
    double range[2] = {};
    const double proposed = plan->GetRefHeight(range);
    EXPECT_LT(range[0], range[1]);
    // Rounding to a whole metre moves a value by at most half a metre, hence the margin of 0.5 at
    // both ends of the range.
    EXPECT_GE(proposed, range[0] - 0.5);
    EXPECT_LE(proposed, range[1] + 0.5);
    EXPECT_NEAR(proposed, std::round(proposed), 1e-9) << "the standard step is 1 m";
    // 101.3 is the lowest elevation of the profile, so even the upper end of the range leaves
    // every point above the reference height.
    EXPECT_LT(range[1], 101.3);
}

TEST(KxDtmProfileSetPrepare, PointsAtOneStationStandLineAfterLineWhateverTheirOrderInTheProfile)
{
    // The horizon lines are collected one after the other: at one station the point of horizon 0 comes before the
    // one of horizon 3 that stands before it in the profile, and every point is there once. One profile of one
    // horizon keeps the profile's order.
    Projects projects(2);
    projects.AddProfile(0, 2, 0.0,
                        {{"1", 0, 10, 101.0}, {"2", 0, 20, 102.0, "HZ03"}, {"3", 0, 20, 103.0}, {"4", 0, 30, 104.0}});
    projects.AddProfile(1, 2, 0.0, {{"5", 0, 20, 105.0}, {"6", 0, 30, 106.0}});
    std::unique_ptr<KxDtmProfileSet> plan = MakePlan(2, 0.0);
    ASSERT_TRUE(plan);
    double values[23] = {1000, 100};
    // The lower bound in slot 10 stays 0, so the window 0 to 100 takes in all the stations used
    // here.
    values[11] = 100.0;
    plan->SetLayout(values, nullptr, nullptr, nullptr, nullptr);
    double width = 0.0, height = 0.0, trans[8] = {}, left = 0.0, ts = 0.0;
    // Called directly, without a sheet, because only the collected points matter here. The output
    // values are needed for the call and not checked.
    ASSERT_TRUE(plan->PrepareData(&width, &height, trans, &left, &ts));
    const KxProfPlanPoints& points = plan->GetPlanPoints();
    std::vector<std::pair<QString, std::int64_t>> named;
    // Plan points with an empty name are left out, so the comparison covers the fixture points
    // alone.
    for (std::int64_t i = 0; i < points.Count(); ++i)
        if (!points.names[static_cast<size_t>(i)]->isEmpty())
            named.emplace_back(points.names[static_cast<size_t>(i)]->trimmed(), points.codes[static_cast<size_t>(i)]);
    // The lines are 1, 3, 4 (horizon 0) and 2 (horizon 3) of the first project, then 5, 6 of the
    // second. At station 20 they give 3, 2, 5 in line order, at station 30 they give 4, 6.
    const std::vector<std::pair<QString, std::int64_t>> expected = {
        {"1", 0}, {"3", 0}, {"2", 3}, {"5", 0}, {"4", 0}, {"6", 0}};
    EXPECT_EQ(named, expected);
}

TEST(KxDtmProfileSetPrepare, ThePlanPointsOfSeveralRunsSortIntoOneOrderWithEqualAbscissaeInTheirOrder)
{
    // Three ascending runs (an odd count, so one run is left over in the first merging round) sharing the abscissa
    // 2, and more runs than are merged (a descending line: every point its own run). The band names the run, the
    // elevation and the object info the position in which the point was collected; a second sort reuses the buffers of
    // the first.
    struct Case
    {
        std::vector<std::vector<double>> runs;
        std::vector<double> order;
    };
    // The expected order lists collecting positions. In the first case the abscissa 2 was
    // collected at positions 1, 4 and 6 and must come out in that sequence, between 1 (position 3)
    // and 3 (position 7). The last case has no points at all.
    const std::vector<Case> cases = {
        {{{0, 2, 4}, {1, 2, 5}, {2, 3}}, {0, 3, 1, 4, 6, 7, 2, 5}},
        {{{5, 6}, {1}}, {2, 0, 1}},
        {{}, {}},
    };
    // Seventy runs of one point each, with abscissae from 70 down to 1. The last one collected is
    // the smallest, so the expected positions run from 69 down to 0.
    std::vector<std::vector<double>> descending(70);
    std::vector<double> reversed;
    for (int i = 0; i < 70; ++i) {
        descending[static_cast<size_t>(i)] = {70.0 - i};
        reversed.push_back(69.0 - i);
    }
    std::vector<Case> all = cases;
    all.push_back({descending, reversed});
    // Append receives the address of this string, so it stands outside the loops and outlives the
    // points.
    const QString name = QStringLiteral("P");
    for (const Case& c : all) {
        KxProfPlanPoints points;
        for (int sort = 0; sort < 2; ++sort) {
            points.Clear();
            // Starts at 0 again for each sort, so both passes are held against the same expected
            // order.
            double collected = 0.0;
            // The object info names the collecting position too: it must follow its point through the sort.
            tag_OBJINFO info;
            for (size_t run = 0; run < c.runs.size(); ++run)
                for (const double x : c.runs[run]) {
                    // Must come before Append, whose argument increments the counter; otherwise
                    // the text would be one ahead of the elevation. One info object is rewritten
                    // for each point, so the test depends on Append storing its content.
                    info.attributes = QString::number(collected);
                    // Bands start at 1, which lets the check below tell a band that was carried
                    // along from a zero left in the buffer.
                    points.Append(&name, info, static_cast<std::int64_t>(run + 1), x, collected++, 0.0);
                }
            points.SortByAbscissa();
            EXPECT_EQ(points.z, c.order) << "sort " << sort << " of " << c.order.size() << " points";
            ASSERT_EQ(points.x.size(), c.order.size());
            ASSERT_EQ(points.infos.size(), c.order.size());
            for (size_t k = 0; k < c.order.size(); ++k) {
                // The label abscissa starts out equal to x, so any difference after the sort means
                // that the two columns were moved differently.
                EXPECT_EQ(points.labelX[k], points.x[k]);
                EXPECT_GE(points.bands[k], 1);
                EXPECT_EQ(points.infos[k].attributes, QString::number(points.z[k])) << "position " << k;
            }
            // The order of the elevations alone would not show whether the abscissae were moved
            // with them.
            EXPECT_TRUE(std::is_sorted(points.x.begin(), points.x.end()));
        }
    }
}
