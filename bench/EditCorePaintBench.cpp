// The editor window's paint of a full window of 60 lines x 200 columns into a QImage, on a data file of
// 2 * 10^6 lines (100 MB of characters) and on one of 2 * 10^4 lines (1 MB) in the same run:
//  * a whole paint at the top, the middle and the end of the text (goal: each <= 8 ms, and <= 1.5 x the same
//    paint of the 1 MB text);
//  * scrolling by one line: the picture moves up by one line pitch and only the uncovered band is painted
//    (goal: <= 2 ms), against the whole paint of the same place.
// Before timing, the scrolled picture (moved plus band) must equal the whole paint of the new top line.

#include "editor/KxEditBase.h"
#include "editor/ui/KxEditCore.h"

#include "KxBenchApplication.h"
#include "KxBenchReporter.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace
{
constexpr std::int64_t kPaintBigLines = 2000000;
constexpr std::int64_t kPaintSmallLines = 20000;
constexpr int kPaintRows = 60;
constexpr int kPaintColumns = 200;

/// A survey data line of 50 characters with its CR LF: "P<number> <east> <north> <height> Hoehe ok".
std::u16string PaintBenchText(std::int64_t lines)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int> digits(0, 999999);
    std::u16string text;
    text.reserve(static_cast<size_t>(lines) * 50);
    char line[64];
    for (std::int64_t i = 0; i < lines; ++i) {
        std::snprintf(line, sizeof line, "P%07lld %06d.%03d %06d.%03d %04d.%03d Hoehe ok\r\n",
                      static_cast<long long>(i), digits(random), digits(random) % 1000, digits(random),
                      digits(random) % 1000, digits(random) % 1000, digits(random) % 1000);
        for (const char* c = line; *c; ++c)
            text.push_back(static_cast<char16_t>(*c));
    }
    return text;
}

/// A window on a buffer of the given lines, sized for 60 rows of 200 columns with a seven-digit margin.
struct PaintBenchWindow
{
    KxEditBase base;
    KxEditCore core;
    QImage image;

    explicit PaintBenchWindow(std::int64_t lines)
    {
        base.InitEdit();
        base.SetEOLType(13);
        const std::u16string text = PaintBenchText(lines);
        base.AddText(text.data(), static_cast<std::int64_t>(text.size()), 1);
        core.SetEditBase(&base);
        core.m_LineDisplay = 1;
        core.resize(400, 300);
        core.InitView();
        const int left = core.PointsToPixels(20, 1) + core.PointsToPixels(2, 1) + 7 * core.m_CharWidth;
        core.resize(left + kPaintColumns * core.m_CharWidth, core.m_TopMargin + kPaintRows * core.m_LineHeight);
        core.InitView();
        image = QImage(core.size(), QImage::Format_RGB32);
    }

    /// The top line of the three places: 0 top, 1 middle, 2 the end of the text.
    std::int64_t Top(int place) const
    {
        const std::int64_t last = base.LinesInDoc();
        return place == 0 ? 0 : place == 1 ? last / 2 : last - kPaintRows + 1;
    }

    void PaintWhole()
    {
        QPainter painter(&image);
        core.PaintArea(painter, QRect(QPoint(0, 0), core.size()));
    }

    /// One line down as the window scrolls: the rows below the ruler move up one pitch, the band below is painted.
    void ScrollOneLine()
    {
        const int pitch = core.m_LineHeight;
        const int top = core.m_TopMargin;
        const int height = image.height();
        const qsizetype stride = image.bytesPerLine();
        uchar* bits = image.bits();
        std::memmove(bits + stride * top, bits + stride * (top + pitch), stride * (height - top - pitch));
        ++core.m_TopLine;
        QPainter painter(&image);
        core.PaintArea(painter, QRect(0, height - pitch, image.width(), pitch));
    }
};

PaintBenchWindow& PaintBenchWindowOf(std::int64_t lines)
{
    static std::map<std::int64_t, std::unique_ptr<PaintBenchWindow>> windows;
    auto& window = windows[lines];
    if (!window) window = std::make_unique<PaintBenchWindow>(lines);
    return *window;
}

void BM_PaintWhole(benchmark::State& state)
{
    PaintBenchWindow& window = PaintBenchWindowOf(state.range(0));
    window.core.m_TopLine = window.Top(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        window.PaintWhole();
        benchmark::DoNotOptimize(window.image.constBits());
    }
}
BENCHMARK(BM_PaintWhole)->ArgsProduct({{kPaintSmallLines, kPaintBigLines}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

void BM_ScrollOneLine(benchmark::State& state)
{
    PaintBenchWindow& window = PaintBenchWindowOf(kPaintBigLines);
    const std::int64_t start = window.Top(1);
    window.core.m_TopLine = start;
    window.PaintWhole();
    for (auto _ : state) {
        if (window.core.m_TopLine >= start + 1000) {
            state.PauseTiming();
            window.core.m_TopLine = start;
            window.PaintWhole();
            state.ResumeTiming();
        }
        window.ScrollOneLine();
        benchmark::DoNotOptimize(window.image.constBits());
    }
}
BENCHMARK(BM_ScrollOneLine)->Unit(benchmark::kMillisecond);

/// The scrolled picture must be the whole paint of the new top line, at each of the three places.
bool PaintBenchAgree()
{
    PaintBenchWindow& window = PaintBenchWindowOf(kPaintBigLines);
    for (int place = 0; place < 3; ++place) {
        window.core.m_TopLine = window.Top(place) - (place == 2 ? 1 : 0);
        window.PaintWhole();
        window.ScrollOneLine();
        const QImage scrolled = window.image.copy();
        window.PaintWhole();
        if (scrolled != window.image) {
            std::fprintf(stderr, "the scrolled picture differs from the whole paint at place %d\n", place);
            return false;
        }
    }
    return true;
}

class PaintReporter : public KxBenchReporter
{
    void Summary() override
    {
        const char* places[] = {"top", "middle", "end"};
        for (int place = 0; place < 3; ++place) {
            const std::string big = "BM_PaintWhole/" + std::to_string(kPaintBigLines) + "/" + std::to_string(place);
            const std::string small = "BM_PaintWhole/" + std::to_string(kPaintSmallLines) + "/" + std::to_string(place);
            if (const auto time = Time(big))
                std::printf("whole paint, %s of 100 MB: %.2f ms (goal <= 8)\n", places[place], *time);
            const std::string label =
                std::string("whole paint 100 MB / 1 MB time ratio at the ") + places[place] + " (goal <= 1.5)";
            PrintRatio(label.c_str(), big, small);
        }
        if (const auto scroll = Time("BM_ScrollOneLine"))
            std::printf("scroll by one line (band only): %.3f ms (goal <= 2)\n", *scroll);
        PrintRatio("scroll by one line / whole paint at the middle time ratio", "BM_ScrollOneLine",
                   "BM_PaintWhole/" + std::to_string(kPaintBigLines) + "/1");
    }
};
} // namespace

int main(int argc, char** argv)
{
    KxBenchApplication application(argc, argv);
    PaintReporter reporter;
    return KxBenchMain(argc, argv, PaintBenchAgree, reporter);
}
