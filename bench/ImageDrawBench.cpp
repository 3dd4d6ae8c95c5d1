// Drawing an orthophoto of 10^8 pixels (10000 x 10000, loaded once as the premultiplied copy) into a
// 1920 x 1080 QImage, at fit (the whole picture in the frame's height) and at 1:1 (one picture pixel per
// device pixel, the frame in the middle of the picture).
//
// KxImage::Draw maps the whole picture through the painter's transformation; KxImage::DrawOpt reads only
// the source pixels inside the plan rectangle of the frame. Before timing, both are drawn at 1:1 and their
// pixels compared inside the frame. The program prints the milliseconds per frame of each and the ratios
// DrawOpt / Draw. Goal: a frame well below 100 ms at fit and at 1:1. Qt's raster engine itself reads only
// the source pixels that reach the device, so Draw is as fast as DrawOpt here; DrawOpt also draws its frame.

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "drawing/KxImage.h"
#include "geometry/KxRect.h"

#include "KxBenchReporter.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace
{
constexpr int kImageSide = 10000;
constexpr int kFrameWidth = 1920;
constexpr int kFrameHeight = 1080;

/// Core services with a report writer, which loading needs.
class ImageBenchServices : public KxCoreServices
{
protected:
    std::unique_ptr<KxReports> CreateReports() override { return std::make_unique<KxReports>(); }
};

struct ImageBenchState
{
    ImageBenchServices services;
    QTemporaryDir folder;
    std::unique_ptr<KxImage> image;
};

ImageBenchState& ImageBench()
{
    static ImageBenchState state;
    if (state.image) return state;
    KxCoreServices::Install(&state.services);
    const QString path = state.folder.filePath(QStringLiteral("ortho.bmp"));
    {
        QImage picture(kImageSide, kImageSide, QImage::Format_RGB888);
        for (int y = 0; y < kImageSide; ++y) {
            uchar* line = picture.scanLine(y);
            for (int x = 0; x < kImageSide; ++x) {
                line[3 * x] = static_cast<uchar>(x * 7);
                line[3 * x + 1] = static_cast<uchar>(y * 3);
                line[3 * x + 2] = static_cast<uchar>((x ^ y) & 0xFF);
            }
        }
        if (!picture.save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    }
    state.image = KxImage::Create(path, 0, nullptr, nullptr);
    if (!state.image) std::fprintf(stderr, "cannot load %s\n", qPrintable(path));
    return state;
}

/// Plan units are pixels with the picture's upper left corner at (0, 0); the view maps plan to device at
/// `scale` with the frame's upper left corner at plan (x0, y0).
struct ImageBenchView
{
    double scale;
    double x0;
    double y0;
};

ImageBenchView ImageBenchFit()
{
    return {static_cast<double>(kFrameHeight) / kImageSide, 0.0, 0.0};
}

ImageBenchView ImageBenchOneToOne()
{
    return {1.0, (kImageSide - kFrameWidth) / 2.0, -(kImageSide - kFrameHeight) / 2.0};
}

void ImageBenchDraw(KxImage& image, QImage& frame, const ImageBenchView& v)
{
    QPainter painter(&frame);
    const double view[5] = {v.x0, v.y0, v.scale, v.scale, 0.0};
    image.Draw(&painter, KxPoint(0.0, 0.0), 1.0, view, QPoint(), 0.0, 0, 0, 0, 0, nullptr);
}

void ImageBenchDrawOpt(KxImage& image, QImage& frame, const ImageBenchView& v)
{
    QPainter painter(&frame);
    const KxRect plan(v.x0, v.y0 - kFrameHeight / v.scale, v.x0 + kFrameWidth / v.scale, v.y0);
    image.DrawOpt(&painter, KxPoint(0.0, 0.0), 1.0, v.scale, v.x0, v.scale, v.y0, QPoint(), 0.0, 0, nullptr, &plan);
}

QImage ImageBenchFrame()
{
    QImage frame(kFrameWidth, kFrameHeight, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::white);
    return frame;
}

bool ImageBenchAgree()
{
    ImageBenchState& state = ImageBench();
    if (!state.image) return false;
    QImage a = ImageBenchFrame();
    QImage b = ImageBenchFrame();
    ImageBenchDraw(*state.image, a, ImageBenchOneToOne());
    ImageBenchDrawOpt(*state.image, b, ImageBenchOneToOne());
    // DrawOpt frames its part with a black rectangle: compare inside it.
    for (int y = 4; y < kFrameHeight - 4; ++y)
        for (int x = 4; x < kFrameWidth - 4; ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                std::fprintf(stderr, "Draw and DrawOpt differ at %d, %d\n", x, y);
                return false;
            }
    return true;
}

void BM_DrawFit(benchmark::State& s)
{
    QImage frame = ImageBenchFrame();
    for (auto _ : s)
        ImageBenchDraw(*ImageBench().image, frame, ImageBenchFit());
}
BENCHMARK(BM_DrawFit)->Unit(benchmark::kMillisecond);

void BM_DrawOptFit(benchmark::State& s)
{
    QImage frame = ImageBenchFrame();
    for (auto _ : s)
        ImageBenchDrawOpt(*ImageBench().image, frame, ImageBenchFit());
}
BENCHMARK(BM_DrawOptFit)->Unit(benchmark::kMillisecond);

void BM_DrawOneToOne(benchmark::State& s)
{
    QImage frame = ImageBenchFrame();
    for (auto _ : s)
        ImageBenchDraw(*ImageBench().image, frame, ImageBenchOneToOne());
}
BENCHMARK(BM_DrawOneToOne)->Unit(benchmark::kMillisecond);

void BM_DrawOptOneToOne(benchmark::State& s)
{
    QImage frame = ImageBenchFrame();
    for (auto _ : s)
        ImageBenchDrawOpt(*ImageBench().image, frame, ImageBenchOneToOne());
}
BENCHMARK(BM_DrawOptOneToOne)->Unit(benchmark::kMillisecond);

class ImageDrawReporter : public KxBenchReporter
{
    void Summary() override
    {
        for (const char* name : {"BM_DrawFit", "BM_DrawOptFit", "BM_DrawOneToOne", "BM_DrawOptOneToOne"})
            if (const auto t = Time(name)) std::printf("%s: %.2f ms per 1920 x 1080 frame\n", name, *t);
        PrintRatio("DrawOpt / Draw at 1:1", "BM_DrawOptOneToOne", "BM_DrawOneToOne");
        PrintRatio("DrawOpt / Draw at fit", "BM_DrawOptFit", "BM_DrawFit");
    }
};
} // namespace

int main(int argc, char** argv)
{
    ImageDrawReporter reporter;
    return KxBenchMain(argc, argv, ImageBenchAgree, reporter);
}
