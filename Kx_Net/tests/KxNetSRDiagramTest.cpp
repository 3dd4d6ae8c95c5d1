// The diagram of standardized residuals: the class counts by sample size, values on the class borders and on
// either side of a mean that is not 0, no diagram below 30 values; the sheet (its mapping, title block and bars) and
// its picture rendered offscreen with probes on the base line, the frame and the tops of the bars; the selections
// that get a sheet of their own.

#include "adjust/KxNetSRDiagram.h"
#include "KxNetSheetRecorder.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <memory>
#include <vector>

namespace kxnetsrdiagramtest
{
using Standardized = KxNetSRDiagram::Standardized;

using kxnettest::SheetRecorder;
using kxnettest::Texts;

std::vector<Standardized> List(const std::vector<double>& values, int code = 3, int group = 0)
{
    std::vector<Standardized> list;
    for (const double v : values)
        list.push_back({v, code, group});
    return list;
}

/// n values spread over -2 .. 2 in symmetric pairs (n even), mean exactly 0.
std::vector<double> Spread(std::int64_t n)
{
    std::vector<double> values;
    for (std::int64_t i = 0; i < n / 2; ++i) {
        const double v = 2.0 * static_cast<double>(i + 1) / static_cast<double>(n / 2) - 0.013;
        values.push_back(v);
        values.push_back(-v);
    }
    if (n % 2) values.push_back(0.0);
    return values;
}

int CountLines(const KxDrawBase& store, const QString& layer)
{
    int count = 0;
    for (tagDRAWDESC* e = store.GetElements(); e; e = e->pNext)
        count += e->nType == kDrawPolyline && e->pLayer->GetName() == layer ? 1 : 0;
    return count;
}

TEST(KxNetSRDiagram, ClassCountsBySampleSize)
{
    const std::pair<std::int64_t, int> cases[] = {{30, 5},   {40, 5},    {41, 7},    {80, 7},    {81, 9},   {320, 11},
                                                  {321, 13}, {1280, 15}, {2560, 17}, {5120, 19}, {5121, 21}};
    for (const auto& [n, classes] : cases) {
        const std::vector<double> values = Spread(n);
        const KxNetSRDiagram::Classes k = KxNetSRDiagram::Classify(values);
        EXPECT_EQ(k.classes, classes) << n;
        std::int64_t counted = 0;
        for (const std::int64_t c : k.counts)
            counted += c;
        EXPECT_EQ(counted, n) << n;
        EXPECT_NEAR(k.width, 2 * k.halfRange / classes, 1e-15);
    }
}

TEST(KxNetSRDiagram, BordersGoToTheClassNearerTheMean)
{
    // Mean 0, extremes +-2.499: m = 2.5, five classes of width 1 with borders at +-0.5, +-1.5 and +-2.5.
    std::vector<double> values = {2.499, -2.499, 0.5, -0.5, 1.5, -1.5};
    while (values.size() < 30) {
        values.push_back(0.1);
        values.push_back(-0.1);
    }
    const KxNetSRDiagram::Classes k = KxNetSRDiagram::Classify(values);
    ASSERT_EQ(k.mean, 0.0);
    ASSERT_DOUBLE_EQ(k.width, 1.0);
    EXPECT_EQ(k.counts[10], 26);
    EXPECT_EQ(k.counts[11], 1);
    EXPECT_EQ(k.counts[9], 1);
    EXPECT_EQ(k.counts[12], 1);
    EXPECT_EQ(k.counts[8], 1);
    EXPECT_EQ(k.largest, 26);
}

TEST(KxNetSRDiagram, ValuesCountOnTheirSideOfAMeanThatIsNotZero)
{
    std::vector<double> values = {2.2, -0.2, 1.7, 0.3};
    while (values.size() < 30) {
        values.push_back(1.1);
        values.push_back(0.9);
    }
    const KxNetSRDiagram::Classes k = KxNetSRDiagram::Classify(values);
    ASSERT_NEAR(k.mean, 1.0, 1e-12);
    EXPECT_NEAR(k.sigma, std::sqrt((1.44 * 2 + 0.49 * 2 + 26 * 0.01) / 29), 1e-12);
    // 0.3 lies between 0 and the mean: below the mean's class.
    EXPECT_EQ(k.counts[9], 1);
    EXPECT_EQ(k.counts[8], 1);
    EXPECT_EQ(k.counts[10], 26);
    EXPECT_EQ(k.counts[11], 1);
    EXPECT_EQ(k.counts[12], 1);
}

TEST(KxNetSRDiagram, NoDiagramBelowThirtyValues)
{
    SheetRecorder target;
    EXPECT_FALSE(KxNetSRDiagram::Draw(target, List(Spread(29)), 0, -2, {}, QStringLiteral("Net")));
    EXPECT_TRUE(target.sheets.empty());
    EXPECT_FALSE(KxNetSRDiagram::CanShow(List(Spread(29))));
    EXPECT_TRUE(KxNetSRDiagram::CanShow(List(Spread(30))));
}

TEST(KxNetSRDiagram, SheetWithTitleBlockLegendAndOneBarPerClass)
{
    SheetRecorder target;
    const std::vector<Standardized> list = List(Spread(41), 4, 2);
    auto kind = [](int code) { return code == 4 ? QStringLiteral("directions") : QString(); };
    ASSERT_TRUE(KxNetSRDiagram::Draw(target, list, 4, -1, kind, QStringLiteral("Musterhausen")));
    ASSERT_EQ(target.sheets.size(), 1u);
    const SheetRecorder::Sheet& sheet = *target.sheets[0];
    EXPECT_TRUE(sheet.ended);
    EXPECT_EQ(sheet.type, 3u);
    EXPECT_EQ(sheet.title, QStringLiteral("SR Diagram"));
    const KxNetSRDiagram::Classes k = KxNetSRDiagram::Classify(KxNetSRDiagram::Select(list, 4, -1));
    const double xs = 16 / (7 * k.width);
    const double ys = 19.0 / static_cast<double>(k.largest);
    const std::array<double, 8> params = {-10.5 / xs, -4.7 / ys, xs, 0, 0, ys, 21.0, 29.7};
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(sheet.params[i], params[i], 1e-12) << i;
    const std::vector<QString> frame = Texts(*sheet.store, QStringLiteral("FRAME"));
    const std::vector<QString> expected = {QStringLiteral("Distribution of Standardized Residuals - SR (directions)"),
                                           QStringLiteral("(all groups)"), QStringLiteral("For Network:"),
                                           QStringLiteral("Musterhausen"), QStringLiteral("0")};
    EXPECT_EQ(frame, expected);
    const std::vector<QString> legend = Texts(*sheet.store, QStringLiteral("LEGEND"));
    ASSERT_EQ(legend.size(), 8u);
    EXPECT_EQ(legend[1], QStringLiteral("41"));
    EXPECT_EQ(legend[3], QString::number(k.mean, 'f', 6));
    EXPECT_EQ(legend[7], QString::number(k.width, 'f', 6));
    int classes = 0;
    for (const std::int64_t c : k.counts)
        classes += c > 0 ? 1 : 0;
    EXPECT_EQ(CountLines(*sheet.store, QStringLiteral("GRID")), classes);
    EXPECT_EQ(Texts(*sheet.store, QStringLiteral("GRID")).size(), static_cast<std::size_t>(classes));
    // The mean's tick and the two sigma ticks, then the line to the peak and the two halves of the curve.
    EXPECT_EQ(CountLines(*sheet.store, QStringLiteral("PROFILES")), 6);
}

TEST(KxNetSRDiagram, AllObservationsWithoutGroupLine)
{
    SheetRecorder target;
    ASSERT_TRUE(KxNetSRDiagram::Draw(target, List(Spread(30)), 0, -2, {}, QStringLiteral("Net")));
    const std::vector<QString> frame = Texts(*target.sheets[0]->store, QStringLiteral("FRAME"));
    ASSERT_EQ(frame.size(), 4u);
    EXPECT_EQ(frame[0], QStringLiteral("Distribution of Standardized Residuals - SR (all)"));
    EXPECT_EQ(frame[1], QStringLiteral("For Network:"));
}

TEST(KxNetSRDiagram, EqualValuesGiveOneBarAndNoCurve)
{
    SheetRecorder target;
    ASSERT_TRUE(KxNetSRDiagram::Draw(target, List(std::vector<double>(30, 0.25)), 0, -2, {}, QStringLiteral("Net")));
    const KxDrawBase& store = *target.sheets[0]->store;
    EXPECT_EQ(CountLines(store, QStringLiteral("GRID")), 1);
    // The three ticks only: without spread there is no normal curve.
    EXPECT_EQ(CountLines(store, QStringLiteral("PROFILES")), 3);
    for (tagDRAWDESC* e = store.GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawPolyline) continue;
        const double* d = KxDrawDesc::Slots(e);
        for (std::int64_t i = 0; i < KxDrawDesc::VertexCount(e); ++i)
            EXPECT_TRUE(std::isfinite(d[4 * i]) && std::isfinite(d[4 * i + 1]));
    }
}

TEST(KxNetSRDiagram, RenderedSheetShowsFrameBaseLineAndBars)
{
    SheetRecorder target;
    const std::vector<Standardized> list = List(Spread(41));
    ASSERT_TRUE(KxNetSRDiagram::Draw(target, list, 0, -2, {}, QStringLiteral("Net")));
    const SheetRecorder::Sheet& sheet = *target.sheets[0];
    // 20 pixels per centimetre: the sheet is 420 x 594 pixels, sheet y 29.7 cm at the top.
    constexpr double kPixels = 20;
    const QImage image = kxnettest::RenderLines(sheet, kPixels);
    auto ink = [&image](double xcm, double ycm) {
        const int x = static_cast<int>(std::lround(xcm * kPixels));
        const int y = static_cast<int>(std::lround((29.7 - ycm) * kPixels));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (qGray(image.pixel(x + dx, y + dy)) < 128) return true;
        return false;
    };
    EXPECT_TRUE(ink(1.0, 15.0));  // the frame's left side
    EXPECT_TRUE(ink(10.0, 28.7)); // its top
    EXPECT_TRUE(ink(3.0, 4.7));   // the base line
    EXPECT_TRUE(ink(10.5, 20.0)); // the axis
    EXPECT_FALSE(ink(3.0, 15.0)); // empty sheet
    // The mean's class is the highest bar (19 cm): its top at 23.7 cm, nothing above it.
    const KxNetSRDiagram::Classes k = KxNetSRDiagram::Classify(KxNetSRDiagram::Select(list, 0, -2));
    const double xs = sheet.params[2];
    const double ys = sheet.params[5];
    std::int64_t highest = 0;
    for (int slot = 0; slot < 21; ++slot) {
        const std::int64_t count = k.counts[static_cast<std::size_t>(slot)];
        if (count == 0) continue;
        const double left = 10.5 + (k.mean + (slot - 10.5) * k.width) * xs;
        const double top = 4.7 + static_cast<double>(count) * ys;
        EXPECT_TRUE(ink(left + 0.25 * k.width * xs, top)) << slot;
        EXPECT_TRUE(ink(left, (4.7 + top) / 2)) << slot;
        highest = std::max(highest, count);
    }
    EXPECT_NEAR(4.7 + static_cast<double>(highest) * ys, 23.7, 1e-9);
    EXPECT_FALSE(ink(10.5 - 0.25 * k.width * xs, 25.5));
}

TEST(KxNetSRDiagram, OneSheetPerSelectionWithEnoughValues)
{
    std::vector<Standardized> list = List(Spread(32), 3, 0);
    for (const Standardized& s : List(Spread(4), 3, 1))
        list.push_back(s);
    for (const Standardized& s : List(Spread(20), 4, 0))
        list.push_back(s);
    SheetRecorder target;
    // All 56, the distances (36) and their group 0 (32); group 1 and the directions have too few.
    EXPECT_EQ(KxNetSRDiagram::DrawAll(target, list, {}, QStringLiteral("Net")), 3);
    ASSERT_EQ(target.sheets.size(), 3u);
    EXPECT_EQ(Texts(*target.sheets[2]->store, QStringLiteral("FRAME"))[1], QStringLiteral("(group 0)"));
}
} // namespace kxnetsrdiagramtest
