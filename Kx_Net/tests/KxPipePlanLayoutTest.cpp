// The computations of the single-pipe diagrams: the values of a record by data type (from pipes written by the pipe
// model, with and without a reference), the moving average against numpy (data/pipecomp/pipe-smoothing.py), the
// distortions per metre, the rounded extent and the free, fixed and extent-text scales with the cases that give no
// scale, the sheet record that centres the range in the window, the ticks of both axes and the texts.

#include "KxPipeCompFixture.h"
#include "KxTestEnv.h"
#include "api/KxPipeFace.h"
#include "pipecomp/KxPipePlanLayout.h"
#include "pipecomp/KxPipeSheetOps.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace kxpipeplanlayouttest
{
using Layout = KxPipePlanLayout;

/// The frame parameters R0..R66 with the defaults the diagrams use (R1, R4 and R7 are 0 by default).
std::array<double, 67> Frame(double r21, double r22)
{
    std::array<double, 67> r{};
    r[2] = 1.5;
    r[5] = 1.5;
    r[6] = 0.5;
    r[21] = r21;
    r[22] = r22;
    return r;
}

QStringList Labels(const std::vector<Layout::Tick>& ticks)
{
    QStringList labels;
    for (const auto& t : ticks)
        if (t.labelled) labels << t.label;
    return labels;
}

std::vector<double> Places(const std::vector<Layout::Tick>& ticks)
{
    std::vector<double> at;
    for (const auto& t : ticks)
        at.push_back(t.at);
    return at;
}
} // namespace kxpipeplanlayouttest

using namespace kxpipeplanlayouttest;

TEST(KxPipePlanLayout, RecordValuesByDataTypeWithAndWithoutAReference)
{
    kxpipecompfixture::EpochProject project(QStringLiteral("Rohre"));
    // Station (m), along, A, B (mm): the pipe and its reference with one record less.
    ASSERT_EQ(project.AddPipe(QStringLiteral("R1"), 0, 0, 0, {{1, 3, 4, 12}, {2, 1, 2, 2}, {3, 5, 5, 5}}), 1);
    ASSERT_EQ(project.AddPipe(QStringLiteral("R0"), 0, 0, 0, {{1, 1, 1, 8}, {2, 0, 0, 0}}), 1);
    const auto pipe = KxPipeFace::GetPipe(project.base, QStringLiteral("R1"));
    const auto reference = KxPipeFace::GetPipe(project.base, QStringLiteral("R0"));
    ASSERT_TRUE(pipe && reference);
    KxRecordingFeedback feedback;
    struct Case
    {
        int type, index;
        bool withReference;
        double main, second; // mm; -1 for not set
    } const cases[] = {
        {0, 0, false, 4, -1},
        {1, 0, false, 12, -1},
        {2, 0, false, 3, -1},
        {3, 0, false, std::sqrt(160.0), -1},
        {4, 0, false, 13, -1},
        {5, 0, false, 4, 3},
        {6, 0, false, 12, 3},
        {7, 0, false, std::sqrt(160.0), 3},
        {8, 0, false, 13, 3},
        // Differences to the reference: along 2, A 3, B 4.
        {3, 0, true, 5, -1},
        {8, 0, true, std::sqrt(29.0), 2},
        // The reference has no third record: its values count as 0.
        {4, 2, true, std::sqrt(75.0), -1},
    };
    for (const Case& c : cases) {
        Layout::RecordValues values;
        ASSERT_EQ(Layout::GetPipeValues(*pipe, c.withReference ? reference.get() : nullptr, c.type, c.index,
                                        feedback, values),
                  1);
        EXPECT_DOUBLE_EQ(values.length, 1.0 + c.index);
        EXPECT_NEAR(values.main, c.main * 0.001, 1e-12) << c.type << ' ' << c.withReference;
        if (c.second < 0) {
            EXPECT_EQ(values.second, Layout::kUnset) << c.type;
        } else {
            EXPECT_NEAR(values.second, c.second * 0.001, 1e-12) << c.type;
        }
    }
    Layout::RecordValues none;
    EXPECT_EQ(Layout::GetPipeValues(*pipe, nullptr, 0, 3, feedback, none), 0) << "no fourth record";
}

TEST(KxPipePlanLayout, MovingAveragesEqualNumpyAndKeepTheWindowsMiddleLengths)
{
    QFile file(kxtest::DataPath(QStringLiteral("pipecomp/pipe-smoothing.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    std::map<int, std::vector<std::pair<double, double>>> expected;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList w = in.readLine().split(u' ');
        if (w.size() == 3) expected[w[0].toInt()].push_back({w[1].toDouble(), w[2].toDouble()});
    }
    ASSERT_EQ(expected.size(), 3u);
    const std::vector<double> values = {0.4, -1.2, 2.5, 3.1, -0.7, 1.9, 4.4};
    for (const auto& [order, windows] : expected) {
        std::vector<double> v = values, lengths = {1, 2, 3, 4, 5, 6, 7};
        ASSERT_EQ(Layout::SmoothValues(v, lengths, order), static_cast<int>(windows.size())) << order;
        ASSERT_EQ(lengths.size(), windows.size()) << order;
        for (std::size_t i = 0; i < windows.size(); ++i) {
            EXPECT_NEAR(v[i], windows[i].first, 1e-12) << order << ' ' << i;
            EXPECT_DOUBLE_EQ(lengths[i], windows[i].second) << order << ' ' << i;
        }
    }
    // Order 1 and more than the values leave everything as it is.
    for (int order : {1, 9}) {
        std::vector<double> v = values, lengths = {1, 2, 3, 4, 5, 6, 7};
        EXPECT_EQ(Layout::SmoothValues(v, lengths, order), 7);
        EXPECT_EQ(v, values);
        EXPECT_EQ(lengths.size(), 7u);
    }
}

TEST(KxPipePlanLayout, DistortionIsTheChangePerMetreOfPipe)
{
    EXPECT_EQ(Layout::Distortions({0, 1, 3}, {1, 2, 3}), (std::vector<double>{0, -1, -2}));
    EXPECT_EQ(Layout::Distortions({2, 1}, {0.5, 1.0}), (std::vector<double>{0, 2}));
    EXPECT_TRUE(Layout::Distortions({}, {}).empty());
}

TEST(KxPipePlanLayout, ExtentInWholeUnitsAndTheScalesThatFitTheWindow)
{
    Layout::Extent raw;
    raw.Add(-3.7, 0.5);
    raw.Add(2.5, 23.4);
    const Layout::Extent rounded = Layout::RoundExtent(raw);
    EXPECT_EQ(rounded.xMin, -4);
    EXPECT_EQ(rounded.xMax, 3);
    EXPECT_EQ(rounded.lengthMin, 0);
    EXPECT_EQ(rounded.lengthMax, 24);
    struct Case
    {
        const char* what;
        Layout::ScaleChoice choice;
        double width, height;
        bool ok;
        double s, g;
    };
    Layout::ScaleChoice fixed;
    fixed.type = 1;
    fixed.lengthScale = 250;
    fixed.displacementScale = 100;
    Layout::ScaleChoice texts;
    texts.type = 2;
    texts.fixedExtent = {-20, 20, 0, 75};
    Layout::ScaleChoice flat = texts;
    flat.fixedExtent = {5, 5, 0, 75};
    const Case cases[] = {
        // 7 mm over 16 cm of paper, 24 m over 26 cm.
        {"free", {}, 18, 28, true, 24 / 0.26, 7 / 0.16},
        {"fixed", fixed, 18, 28, true, 250, 100},
        {"from the extent texts", texts, 18, 28, true, 75 / 0.26, 40 / 0.16},
        {"extent texts without width", flat, 18, 28, false, 0, 0},
        {"window of 2 cm", {}, 2, 28, false, 0, 0},
    };
    for (const Case& c : cases) {
        Layout::Extent extent = rounded;
        double s = 0, g = 0;
        EXPECT_EQ(Layout::GetPlanScales(c.choice, c.width, c.height, extent, &s, &g), c.ok) << c.what;
        if (!c.ok) continue;
        EXPECT_NEAR(s, c.s, 1e-9) << c.what;
        EXPECT_NEAR(g, c.g, 1e-9) << c.what;
    }
    double s = 0, g = 0;
    Layout::Extent free = rounded;
    ASSERT_TRUE(Layout::GetPlanScales({}, 18, 28, free, &s, &g));
    EXPECT_DOUBLE_EQ(g, 43.75);
}

TEST(KxPipePlanLayout, SheetRecordCentresTheRangeAndPutsLengthZeroBelowTheTop)
{
    const std::array<double, 67> frame = Frame(-18, -28);
    const double window[2] = {frame[2] + frame[4], frame[2] + frame[4] + 18}; // left and right edge (cm)
    struct Case
    {
        double a, b, s, g;
    } const cases[] = {{-4, 3, 100, 43.75}, {-20, 20, 250, 250}, {2, 9, 100, 50}, {-9, -2, 100, 50}};
    for (const Case& c : cases) {
        const std::array<double, 8> r = Layout::SheetRecord({c.a, c.b, 0, 24}, c.s, c.g, frame.data());
        EXPECT_DOUBLE_EQ(r[2], 100 / c.g);
        EXPECT_DOUBLE_EQ(r[5], 100 / c.s);
        EXPECT_EQ(r[3], 0);
        EXPECT_EQ(r[4], 0);
        const double left = r[2] * (c.a - r[0]), right = r[2] * (c.b - r[0]);
        EXPECT_NEAR(left - window[0], window[1] - right, 1e-9) << "centred: " << c.a << ' ' << c.b;
        EXPECT_NEAR(r[5] * (0 - r[1]), frame[6] + frame[7] + 28 - 1, 1e-9) << "1 cm below the window's top";
        EXPECT_DOUBLE_EQ(r[6], 18 + frame[1] + frame[2] + 2 * frame[4]);
        EXPECT_DOUBLE_EQ(r[7], 28 + frame[5] + frame[6] + 2 * frame[7]);
    }
}

TEST(KxPipePlanLayout, TicksOfTheDisplacementAndTheLengthAxis)
{
    // g = 100 mm per metre of paper: a step of 0.5 with one decimal.
    int decimals = -1;
    const double t = KxPipeSheetOps::GetNiceStep(100.0 / 1000, 0, &decimals);
    EXPECT_DOUBLE_EQ(t, 0.5);
    EXPECT_EQ(decimals, 1);
    const auto ticks = Layout::DisplacementTicks(-6, 7, t, decimals, QStringLiteral("mm"));
    EXPECT_EQ(Labels(ticks), (QStringList{"-2.5", "-5.0", "2.5", "5.0 mm"}));
    EXPECT_EQ(ticks.size(), 12u + 14u);
    // A side too short for a fifth tick labels its end.
    EXPECT_EQ(Labels(Layout::DisplacementTicks(-1, 1.5, 0.5, 1, QStringLiteral("mm"))),
              (QStringList{"-1.0", "1.5 mm"}));
    // A pipe of 23.4 m: lengths 0 to 24.
    const auto lengths = Layout::LengthTicks(0, 24);
    std::vector<double> metres;
    for (int m = 1; m <= 24; ++m)
        metres.push_back(m);
    EXPECT_EQ(Places(lengths), metres);
    EXPECT_EQ(Labels(lengths), (QStringList{"5", "10", "15", "20 m"}));
}

TEST(KxPipePlanLayout, TextsOfTheDataTypesAndTheLabelPairs)
{
    EXPECT_EQ(Layout::GetDataText(0), QStringLiteral("Direction A"));
    EXPECT_EQ(Layout::GetDataText(5), QStringLiteral("Direction A + Longitudinal"));
    EXPECT_EQ(Layout::GetDataText(8), QStringLiteral("3D vector length + Longitudinal"));
    EXPECT_EQ(Layout::GetComponentText(7, false), QStringLiteral("Vector A+B"));
    EXPECT_EQ(Layout::GetComponentText(4, true), QString());
    const std::pair<int, std::array<const char*, 2>> pairs[] = {
        {0, {"Subsidence", "Uplift"}},
        {2, {"Subsidence", "Uplift"}},
        {3, {"Rate of subsidence", "Rate of uplift"}},
        {4, {"Compression", "Expansion"}},
        {5, {"Rate of compression", "Rate of expansion"}},
    };
    for (const auto& [kind, texts] : pairs) {
        const std::array<QString, 2> pair = Layout::GetLabelPair(kind);
        EXPECT_EQ(pair[0], QString::fromLatin1(texts[0])) << kind;
        EXPECT_EQ(pair[1], QString::fromLatin1(texts[1])) << kind;
    }
}

TEST(KxPipePlanLayout, CurvesOfEachPlanKindAgainstTheFirstAndThePreviousEpoch)
{
    constexpr double unset = 1e100;
    kxpipecompfixture::EpochProject project(QStringLiteral("Epochen"));
    // Stations 1, 2, 3 m; along and direction A in mm; the last epoch did not measure along the pipe.
    ASSERT_EQ(project.AddPipe(QStringLiteral("E0"), 0, 0, 0, {{1, 5, 0, 0}, {2, 5, 0, 0}, {3, 5, 0, 0}}), 1);
    ASSERT_EQ(project.AddPipe(QStringLiteral("E1"), 0, 0, 0, {{1, 6, 0, 0}, {2, 6, 1, 0}, {3, 6, 3, 0}}), 1);
    ASSERT_EQ(project.AddPipe(QStringLiteral("E2"), 0, 0, 0, {{1, unset, 2, 0}, {2, unset, 3, 0}, {3, unset, 6, 0}}), 1);
    std::vector<std::unique_ptr<KxPipeFace>> owned;
    for (const char* name : {"E0", "E1", "E2"})
        owned.push_back(KxPipeFace::GetPipe(project.base, QString::fromLatin1(name)));
    const std::vector<KxPipeFace*> pipes = {owned[0].get(), owned[1].get(), owned[2].get()};
    const std::vector<double> times = {0, 182.625, 365.25}; // half a year apart
    const Layout::Units units{0, 0, 6};                     // mm, mm per year
    KxRecordingFeedback feedback;
    using Values = std::vector<std::vector<double>>;
    struct Case
    {
        int kind;
        std::vector<KxPipeFace*> pipes;
        Values main;
    } const cases[] = {
        {1, pipes, {{0, 0, 0}, {0, 1, 3}, {2, 3, 6}}},
        {2, pipes, {{0, 0, 0}, {0, 1, 3}, {2, 2, 3}}},
        {3, pipes, {{0, 0, 0}, {0, 2, 6}, {4, 4, 6}}},
        {4, pipes, {{0, 0, 0}, {0, -1, -2}, {0, 0, -1}}},
        {5, pipes, {{0, 0, 0}, {0, -2, -4}, {0, 0, -2}}},
        // Without the middle epoch the last one is compared with the first.
        {2, {owned[0].get(), nullptr, owned[2].get()}, {{0, 0, 0}, {}, {2, 3, 6}}},
    };
    for (const Case& c : cases) {
        const auto curves = Layout::ComparisonCurves(c.pipes, times, 0, c.kind, units, feedback);
        ASSERT_EQ(curves.size(), 3u);
        for (std::size_t e = 0; e < 3; ++e) {
            ASSERT_EQ(curves[e].main.values.size(), c.main[e].size()) << "kind " << c.kind << " epoch " << e;
            for (std::size_t i = 0; i < c.main[e].size(); ++i)
                EXPECT_NEAR(curves[e].main.values[i], c.main[e][i], 1e-9) << "kind " << c.kind << " epoch " << e;
            if (!c.main[e].empty()) {
                EXPECT_EQ(curves[e].main.lengths, (std::vector<double>{1, 2, 3}));
            }
            EXPECT_TRUE(curves[e].second.values.empty()) << "direction A has no second value";
        }
    }
    // Direction A with the longitudinal values: the last epoch lacks them, so its second curve stays empty.
    const auto both = Layout::ComparisonCurves(pipes, times, 5, 2, units, feedback);
    EXPECT_EQ(both[1].second.values, (std::vector<double>{1, 1, 1}));
    EXPECT_TRUE(both[2].second.values.empty());
    EXPECT_EQ(Layout::ConvertForKind(0, 1, 1, units), Layout::kUnset);
    EXPECT_DOUBLE_EQ(Layout::ConvertForKind(3, 0.01, 0, units), 10) << "no interval: no division";
}

TEST(KxPipePlanLayout, ExtentsOfTheSingleEpochAndTheComparisonDiagrams)
{
    kxpipecompfixture::EpochProject project(QStringLiteral("Ausdehnung"));
    ASSERT_EQ(project.AddPipe(QStringLiteral("R1"), 0, 0, 0, {{1, 5, -3.7, 0}, {12, -1, 2.5, 0}, {23.4, 2, 0.5, 0}}), 1);
    const auto pipe = KxPipeFace::GetPipe(project.base, QStringLiteral("R1"));
    ASSERT_NE(pipe, nullptr);
    KxRecordingFeedback feedback;
    // Direction A and the longitudinal values (m).
    const Layout::Extent epoch = Layout::EpochExtent(*pipe, 5, feedback);
    EXPECT_NEAR(epoch.xMin, -0.0037, 1e-12);
    EXPECT_NEAR(epoch.xMax, 0.005, 1e-12);
    EXPECT_DOUBLE_EQ(epoch.lengthMin, 1);
    EXPECT_DOUBLE_EQ(epoch.lengthMax, 23.4);
    // Two epochs' curves; the first drawn one widens the extent too. Order 3 smooths the distortions only.
    Layout::EpochCurves first, second;
    first.main = {{0, 0, 0}, {1, 2, 3}};
    second.main = {{-6, 3, 0, 9}, {1, 2, 3, 4}};
    const Layout::Extent plain = Layout::ComparisonExtent({first, second}, 2, 3, false);
    EXPECT_EQ(plain.xMin, -6);
    EXPECT_EQ(plain.xMax, 9);
    EXPECT_EQ(plain.lengthMin, 1);
    EXPECT_EQ(plain.lengthMax, 4);
    // Smoothed: the means -1 and 4 at the lengths 2 and 3, and the first epoch's 0 at 2.
    const Layout::Extent smoothed = Layout::ComparisonExtent({first, second}, 4, 3, false);
    EXPECT_DOUBLE_EQ(smoothed.xMin, -1);
    EXPECT_DOUBLE_EQ(smoothed.xMax, 4);
    EXPECT_EQ(smoothed.lengthMin, 2);
    EXPECT_EQ(smoothed.lengthMax, 3);
    EXPECT_TRUE(Layout::ComparisonExtent({}, 2, 1, true).IsEmpty());
}
