// Drawing a terrain model into a view: model lines, contours, colour gradient and slope shading drawn into small
// images and compared pixel by pixel with committed reference images (tests/data/drawing/; a run with
// KXDTM_REFERENCE_OUT=folder writes what it drew there, to look at and to renew a reference); the pens by line
// kind, fast drawing and the triangle numbers on a recording DC; a stop through the progress.

#include "display/KxDtmContours.h"
#include "display/KxDtmDrawArea.h"
#include "display/KxDtmGradient.h"
#include "display/KxDtmLineDrawing.h"
#include "display/KxDtmSlopeShading.h"
#include "display/KxDtmViewSettings.h"
#include "platform/KxDC.h"
#include "testsupport/KxRecordingDC.h"

#include "KxDtmDisplayFixture.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace
{
using dtmdisplay::Model;

/// A 6 x 6 grid of 10 m over a valley with an outer border on the hull and one breakline.
struct DrawingModel : Model
{
    DrawingModel()
        : Model(dtmdisplay::GridPositions(0.0, 0.0, 6, 10.0),
                [](double x, double y) { return 100.0 + (x - 25.0) * (x - 25.0) / 50.0 + 0.3 * y; })
    {
        std::int64_t count = 0;
        const std::int64_t* table = model.GetLineTable(&count);
        for (std::int64_t r = 0; r < count; ++r) {
            if (table[5 * r + 2] == 0 || table[5 * r + 3] == 0) model.SetLineInfo(r + 1, KxDtmCore::kOuterBorder);
        }
        model.SetLineInfo(model.GetLineIndex(8, 14), KxDtmCore::kBreakLine);
    }
};

/// Draws into a 116 x 116 image at 2 pixels per metre and compares it with the reference of the name.
void ExpectLooksLike(const QString& name, const std::function<int(KxDtmDrawArea&)>& draw)
{
    QImage image(116, 116, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        kxw::DC dc(&painter);
        KxRecordingFeedback feedback;
        KxDtmDrawArea area(dc, 2.0, -3.0, 2.0, 53.0, KxRect(-3.0, -4.0, 54.0, 53.0), nullptr, feedback);
        ASSERT_EQ(draw(area), 1);
    }
    if (const char* out = std::getenv("KXDTM_REFERENCE_OUT"))
        image.save(QString::fromLocal8Bit(out) + u'/' + name + QStringLiteral(".png"));
    QImage reference(kxtest::DataFolder() + QStringLiteral("/drawing/") + name + QStringLiteral(".png"));
    ASSERT_FALSE(reference.isNull()) << name.toStdString();
    reference = reference.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(reference.size(), image.size());
    int differing = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor a = image.pixelColor(x, y);
            const QColor b = reference.pixelColor(x, y);
            if (std::abs(a.red() - b.red()) > 8 || std::abs(a.green() - b.green()) > 8 ||
                std::abs(a.blue() - b.blue()) > 8)
                ++differing;
        }
    }
    EXPECT_LE(differing, 16) << name.toStdString(); // a few pixels of rasterisation
}

TEST(KxDtmDrawing, ModelLinesLookLikeTheReference)
{
    DrawingModel m;
    ASSERT_TRUE(m.built);
    KxDtmViewSettings settings;
    settings.LoadLineView();
    settings.lineColor[KxDtmViewSettings::kBreaklines] = 0x0000FF;
    ExpectLooksLike(QStringLiteral("lines"),
                    [&](KxDtmDrawArea& area) { return KxDtmLineDrawing::Draw(m.model, area, settings, {}); });
}

TEST(KxDtmDrawing, ContoursLookLikeTheReference)
{
    DrawingModel m;
    ASSERT_TRUE(m.built);
    ExpectLooksLike(QStringLiteral("contours"), [&](KxDtmDrawArea& area) {
        return KxDtmContours::DrawContourLines(m.model, area, 2.0, 1.0, 3, 0x004080, 0x0000FF, {106.5});
    });
}

TEST(KxDtmDrawing, GradientAndSlopeShadingLookLikeTheReferences)
{
    DrawingModel m;
    ASSERT_TRUE(m.built);
    KxDtmViewSettings settings;
    settings.gradientStep = 2.0;
    const KxDtmGradient gradient(m.model, settings, 1.0);
    ExpectLooksLike(QStringLiteral("gradient"), [&](KxDtmDrawArea& area) { return gradient.Draw(m.model, area, {}); });
    settings.shadingMode = 0;
    settings.slopeColor = 0x80FFFF;
    settings.exaggeration = 1.0;
    const KxDtmSlopeShading shading(settings);
    ExpectLooksLike(QStringLiteral("slopes"), [&](KxDtmDrawArea& area) { return shading.Draw(m.model, area); });
}

/// The line operations of a drawing of the model lines on a recording DC, by pen colour (0x00BBGGRR).
std::map<std::uint32_t, int> LinesByColour(KxDtmBase& model, KxDtmViewSettings& settings,
                                           const KxDtmLineRequest& request = {})
{
    kxw::RecordingDC dc;
    KxRecordingFeedback feedback;
    KxDtmDrawArea area(dc, 1.0, 0.0, 1.0, 100.0, KxRect(-10.0, -10.0, 110.0, 110.0), nullptr, feedback);
    EXPECT_EQ(KxDtmLineDrawing::Draw(model, area, settings, request), 1);
    std::map<std::uint32_t, int> counts;
    for (const auto& op : dc.OpsOf(kxw::RecordingDC::Op::Line))
        ++counts[static_cast<std::uint32_t>(op.color.red() | op.color.green() << 8 | op.color.blue() << 16)];
    return counts;
}

TEST(KxDtmDrawing, PensFollowTheLineKindsAndFastDrawing)
{
    DrawingModel m;
    ASSERT_TRUE(m.built);
    KxDtmViewSettings settings;
    settings.LoadLineView();
    const std::uint32_t colors[6] = {0x000001, 0x000002, 0x000003, 0x000004, 0x000005, 0x000006};
    std::copy(colors, colors + 6, settings.lineColor);
    auto counts = LinesByColour(m.model, settings);
    EXPECT_EQ(counts[1], 20); // the hull of the 6 x 6 grid
    EXPECT_EQ(counts[3], 1);
    EXPECT_EQ(counts[4], 85 - 21);
    EXPECT_EQ(counts.count(5), 0u);
    // A hidden border line takes the hidden-line pen, and is left out while hidden lines are not shown.
    const std::int64_t line = m.model.GetLineIndex(1, 2);
    m.model.SetLineInfo(line, KxDtmCore::kOuterBorder | KxDtmCore::kOutside);
    EXPECT_EQ(LinesByColour(m.model, settings)[1], 19);
    EXPECT_EQ(LinesByColour(m.model, settings).count(5), 0u);
    settings.lineShown[KxDtmViewSettings::kHiddenLines] = 1;
    EXPECT_EQ(LinesByColour(m.model, settings)[5], 1);
    // Fast drawing: the border even when not shown, no other and no hidden lines.
    settings.fastDraw = 1;
    settings.lineShown[KxDtmViewSettings::kBorder] = 0;
    counts = LinesByColour(m.model, settings);
    EXPECT_EQ(counts[1], 19);
    EXPECT_EQ(counts[3], 1);
    EXPECT_EQ(counts.count(4), 0u);
    EXPECT_EQ(counts.count(5), 0u);
    // One line highlighted in the active colour.
    KxDtmLineRequest one;
    one.line = line - 1;
    one.activeColor = 0x00ABCD;
    settings.fastDraw = 0;
    counts = LinesByColour(m.model, settings, one);
    EXPECT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0x00ABCD], 1);
}

TEST(KxDtmDrawing, TriangleNumbersStandAtTheCentroids)
{
    DrawingModel m;
    ASSERT_TRUE(m.built);
    KxDtmViewSettings settings;
    settings.LoadLineView();
    settings.lineShown[KxDtmViewSettings::kTriangleNumbers] = 1;
    kxw::RecordingDC dc;
    KxRecordingFeedback feedback;
    KxDtmDrawArea area(dc, 1.0, 0.0, 1.0, 100.0, KxRect(-10.0, -10.0, 110.0, 110.0), nullptr, feedback);
    KxDtmLineRequest request;
    request.numberFactor = 1.0;
    ASSERT_EQ(KxDtmLineDrawing::Draw(m.model, area, settings, request), 1);
    const auto texts = dc.OpsOf(kxw::RecordingDC::Op::Text);
    ASSERT_EQ(texts.size(), 50);
    std::set<int> numbers;
    for (const auto& op : texts)
        numbers.insert(op.text.toInt());
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 50);
    EXPECT_EQ(numbers.size(), 50u);
}

TEST(KxDtmDrawing, StopThroughTheProgressEndsTheDrawingWithItsPen)
{
    DrawingModel m;
    ASSERT_TRUE(m.built);
    KxDtmViewSettings settings;
    kxw::RecordingDC dc;
    const QPen pen(Qt::magenta, 3);
    dc.SelectPen(pen);
    KxRecordingFeedback feedback;
    feedback.StopAtProgress(3);
    KxDtmDrawArea area(dc, 1.0, 0.0, 1.0, 100.0, KxRect(-10.0, -10.0, 110.0, 110.0), nullptr, feedback);
    EXPECT_EQ(KxDtmLineDrawing::Draw(m.model, area, settings, {}), 0);
    EXPECT_EQ(dc.OpsOf(kxw::RecordingDC::Op::Line).size(), 3);
    EXPECT_EQ(dc.GetPen(), pen);
    EXPECT_EQ(KxDtmContours::DrawContourLines(m.model, area, 1.0, 1.0, 1, 0, 0, {}), 0);
    EXPECT_EQ(dc.GetPen(), pen);
}

TEST(KxDtmDrawing, FastDrawingStartsAtFiftyThousandBorderedPoints)
{
    for (const int count : {49999, 50000}) {
        std::vector<std::pair<double, double>> positions;
        for (int k = 0; k < count; ++k) // jittered, so that no regular grid is built with borders of its own
            positions.emplace_back(k / 250 + 0.01 * (k * 37 % 11), k % 250 + 0.01 * (k * 53 % 13));
        Model m(positions, [](double x, double y) { return x + y; });
        ASSERT_TRUE(m.built);
        std::int64_t lines = 0;
        const std::int64_t* table = m.model.GetLineTable(&lines);
        for (std::int64_t r = 0; r < lines; ++r) // a model without any border line
            m.model.SetLineInfo(r + 1, table[5 * r + 4] & ~(KxDtmCore::kOuterBorder | KxDtmCore::kHidden));
        KxDtmViewSettings settings;
        KxDtmLineDrawing::CheckFastDraw(m.model, settings);
        EXPECT_EQ(settings.fastDraw, 0);
        m.model.SetLineInfo(m.model.GetLineIndex(1, 2), KxDtmCore::kOuterBorder);
        KxDtmLineDrawing::CheckFastDraw(m.model, settings);
        EXPECT_EQ(settings.fastDraw, count == 50000 ? 1 : 0) << count;
    }
}
} // namespace

namespace
{
TEST(KxDtmDrawing, BorderTriangleComesBackAsOneClosedChain)
{
    Model m({{0.0, 0.0}, {10.0, 0.0}, {0.0, 10.0}}, [](double, double) { return 1.0; });
    ASSERT_TRUE(m.built);
    for (std::int64_t line = 1; line <= 3; ++line)
        m.model.SetLineInfo(line, KxDtmCore::kOuterBorder);
    std::vector<std::int64_t> chain;
    ASSERT_EQ(KxDtmLineDrawing::GetDtmLines(m.model, 1, chain), 1);
    ASSERT_EQ(chain.size(), 4u);
    EXPECT_EQ(chain.front(), chain.back());
    EXPECT_EQ(KxDtmLineDrawing::GetDtmLines(m.model, 1, chain), 1);
    EXPECT_TRUE(chain.empty());
    m.model.ClearLineMarks();
    EXPECT_EQ(KxDtmLineDrawing::GetDtmLines(m.model, 3, chain), 1); // no breaklines
    EXPECT_TRUE(chain.empty());
}

TEST(KxDtmDrawing, CountLinesPutsDisabledKindsUnderOtherLines)
{
    DrawingModel m;
    ASSERT_TRUE(m.built);
    m.model.SetLineInfo(m.model.GetLineIndex(8, 9), KxDtmCore::kInHole);
    std::int64_t counts[4];
    const int onlyOther[4] = {0, 0, 0, 1};
    EXPECT_EQ(KxDtmLineDrawing::CountLines(m.model, onlyOther, counts), 84); // all but the hidden line
    EXPECT_EQ(counts[3], 84);
    const int all[4] = {1, 1, 1, 1};
    EXPECT_EQ(KxDtmLineDrawing::CountLines(m.model, all, counts), 84);
    EXPECT_EQ(counts[0], 20);
    EXPECT_EQ(counts[2], 1);
    EXPECT_EQ(counts[3], 63);
}
} // namespace
