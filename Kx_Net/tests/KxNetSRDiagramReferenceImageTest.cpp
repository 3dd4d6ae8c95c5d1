// The line work of a residual diagram's sheet rendered offscreen and compared with a reference image painted from
// the diagram worked by hand: 30 values in five classes of 0.8 (mean 0, m = 2), so 4 cm per unit across and 1.9 cm
// per count up; the frame, the base line and the axis, the mean's and both sigma ticks, the five bars, the mean's
// line up to the curve's peak and the normal curve of the sample's mean and sigma. Every ink pixel of the sheet must
// lie on the reference (within a pixel), every pixel of a solid reference line must be inked (within a pixel), and
// the dashed base line and axis must show along most of their length.

#include "KxNetSheetRecorder.h"
#include "adjust/KxNetSRDiagram.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace kxnetsrdiagramreferencetest
{
using Standardized = KxNetSRDiagram::Standardized;
constexpr double kPixels = 20;

/// The values of the five classes [-2, -1.2), [-1.2, -0.4), [-0.4, 0.4], (0.4, 1.2], (1.2, 2]: 3, 7, 10, 7 and 3,
/// each in a pair of +-v so that the mean is exactly 0; the extremes +-1.999 give m = 2.
std::vector<Standardized> Sample()
{
    std::vector<Standardized> list;
    auto pair = [&list](double v) {
        list.push_back({v, 3, 0});
        list.push_back({-v, 3, 0});
    };
    pair(1.999);
    pair(1.6);
    pair(1.6);
    for (int i = 0; i < 7; ++i)
        pair(0.8);
    for (int i = 0; i < 5; ++i)
        pair(0.0);
    return list;
}

/// Sheet centimetres to pixels.
QPointF Px(double xcm, double ycm)
{
    return QPointF(xcm * kPixels, (29.7 - ycm) * kPixels);
}

class ReferenceSheet
{
public:
    ReferenceSheet() : solid(420, 594, QImage::Format_RGB32), dashed(420, 594, QImage::Format_RGB32)
    {
        solid.fill(Qt::white);
        dashed.fill(Qt::white);
    }
    void Solid(const std::vector<QPointF>& points) { Paint(solid, points); }
    void Dashed(const std::vector<QPointF>& points) { Paint(dashed, points); }
    QImage solid;
    QImage dashed;

private:
    static void Paint(QImage& image, const std::vector<QPointF>& points)
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawPolyline(points.data(), static_cast<int>(points.size()));
    }
};

bool Ink(const QImage& image, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = x + dx;
            const int py = y + dy;
            if (image.rect().contains(px, py) && qGray(image.pixel(px, py)) < 128) return true;
        }
    return false;
}

ReferenceSheet HandDiagram()
{
    // n = 30, mean 0, sigma = sqrt((2 (1.999^2 + 2 * 1.6^2) + 14 * 0.8^2) / 29), class width 0.8
    const double sigma = std::sqrt((2 * (1.999 * 1.999 + 2 * 1.6 * 1.6) + 14 * 0.64) / 29);
    const double xs = 4.0;
    const double ys = 1.9;
    auto X = [xs](double x) { return 10.5 + x * xs; };
    auto Y = [ys](double count) { return 4.7 + count * ys; };
    ReferenceSheet r;
    r.Solid({Px(1, 1), Px(1, 28.7), Px(20, 28.7), Px(20, 1), Px(1, 1)});
    r.Dashed({Px(2, 4.7), Px(19, 4.7)});
    r.Dashed({Px(10.5, 4.5), Px(10.5, 25.2)});
    for (const double x : {0.0, -sigma, sigma})
        r.Solid({Px(X(x), 4.9), Px(X(x), 4.5)});
    const struct
    {
        double left;
        int count;
    } bars[] = {{-2.0, 3}, {-1.2, 7}, {-0.4, 10}, {0.4, 7}, {1.2, 3}};
    for (const auto& bar : bars) {
        const double l = X(bar.left);
        const double rgt = X(bar.left + 0.8);
        r.Solid({Px(l, Y(0)), Px(l, Y(bar.count)), Px(rgt, Y(bar.count)), Px(rgt, Y(0)), Px(l, Y(0))});
    }
    auto curve = [sigma](double x) {
        return 30 * 0.8 * std::exp(-(x / sigma) * (x / sigma) / 2) / (std::sqrt(2 * M_PI) * sigma);
    };
    r.Solid({Px(X(0), 4.5), Px(X(0), Y(curve(0)))});
    for (const double step : {0.02, -0.02}) {
        std::vector<QPointF> half;
        for (int i = 0; std::abs(i * step) < 2.0 - 1e-9; ++i)
            half.push_back(Px(X(i * step), Y(curve(i * step))));
        r.Solid(half);
    }
    return r;
}

TEST(KxNetSRDiagramReferenceImage, TheSheetOfThirtyValuesMatchesItsReferenceImage)
{
    const std::vector<Standardized> list = Sample();
    const KxNetSRDiagram::Classes k = KxNetSRDiagram::Classify(KxNetSRDiagram::Select(list, 0, -2));
    ASSERT_EQ(k.classes, 5);
    ASSERT_NEAR(k.width, 0.8, 1e-12);
    kxnettest::SheetRecorder target;
    ASSERT_TRUE(KxNetSRDiagram::Draw(target, list, 0, -2, {}, QStringLiteral("Net")));
    ASSERT_EQ(target.sheets.size(), 1u);
    const QImage painted = kxnettest::RenderLines(*target.sheets[0], kPixels);
    const ReferenceSheet reference = HandDiagram();
    ASSERT_EQ(painted.size(), reference.solid.size());

    int stray = 0;
    int missing = 0;
    QString where;
    auto note = [&where](const char* what, int x, int y) {
        if (where.count(u';') < 6) where += QStringLiteral("%1 at (%2,%3); ").arg(QLatin1String(what)).arg(x).arg(y);
    };
    int dashedPixels = 0;
    int dashedInked = 0;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x) {
            const bool inked = qGray(painted.pixel(x, y)) < 128;
            if (inked && !Ink(reference.solid, x, y) && !Ink(reference.dashed, x, y)) {
                ++stray;
                note("ink off the reference", x, y);
            }
            if (qGray(reference.solid.pixel(x, y)) < 128 && !Ink(painted, x, y)) {
                ++missing;
                note("reference line not drawn", x, y);
            }
            if (qGray(reference.dashed.pixel(x, y)) < 128 && qGray(reference.solid.pixel(x, y)) >= 128) {
                ++dashedPixels;
                dashedInked += Ink(painted, x, y) ? 1 : 0;
            }
        }
    EXPECT_EQ(stray, 0) << where.toStdString();
    EXPECT_EQ(missing, 0) << where.toStdString();
    ASSERT_GT(dashedPixels, 40); // beyond the bars and above the curve's peak
    EXPECT_GT(dashedInked, dashedPixels / 3) << dashedInked << " of " << dashedPixels << " on the base line and axis";
}
} // namespace kxnetsrdiagramreferencetest
