// The terrain model's display computations on 10^5 and 10^6 random points over a 10 km square: the straight
// contour polylines of 100 levels beside a plain per-triangle crossing loop over the same triangles (goal: at most
// twice its time), the colour gradient's class areas at 100 classes, the areas of six slope classes (each should
// grow about linearly: 10^6 against 10^5 at most 12), and the drawing of a 10^6-point model into a 1920 x 1080 image
// (goal: under 0.5 s), all lines and fast (the outer border, breaklines and holes only). Before timing, the
// contours of a tilted plane are checked against the analytic level lines.

#include "display/KxDtmContours.h"
#include "display/KxDtmDrawArea.h"
#include "display/KxDtmGradient.h"
#include "display/KxDtmLineDrawing.h"
#include "display/KxDtmSlopeShading.h"
#include "display/KxDtmViewSettings.h"
#include "model/KxDtmBase.h"
#include "platform/KxDC.h"
#include "points/KxPointArray.h"

#include "KxBenchApplication.h"
#include "KxBenchReporter.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace
{
// The model is built on a raw pointer to the store, so the store is declared first: members are
// destroyed in reverse order and the model goes before the points it refers to.
struct DisplaySurvey
{
    std::unique_ptr<KxPointArray> store;
    std::unique_ptr<KxDtmBase> model;
    std::vector<double> levels; ///< 100 levels over the height range
};

// A wave of at most 2 m on a tilt that rises 3 m over the 10 km, so heights stay between 98 and
// 105. The ground is nowhere steeper than about 0.021 (2/97 + 0.0003).
double DisplayGround(double x, double y)
{
    return 100.0 + 2.0 * std::sin(x / 97.0) * std::cos(y / 131.0) + 0.0003 * x;
}

/// The corners of the 10 km square and random points inside, triangulated, with the hull as outer border.
DisplaySurvey& Survey(std::int64_t count)
{
    // Each size is built on first use and then shared by the benchmarks asking for it. Map
    // references survive later insertions, so a returned survey stays valid. It is handed out
    // mutable: a change to its model is seen by whatever runs afterwards.
    static std::map<std::int64_t, DisplaySurvey> surveys;
    DisplaySurvey& survey = surveys[count];
    if (survey.model) return survey;
    survey.store = std::make_unique<KxPointArray>(1000, 0);
    survey.store->DtmSubset().SetRound(1);
    std::mt19937_64 random(31);
    survey.store->InitFastLoad();
    const auto add = [&](std::int64_t k, double x, double y) {
        // Names are the numbers from 1; decimal digits widen to UTF-16 one to one.
        const std::string digits = std::to_string(k + 1);
        const std::u16string name(digits.begin(), digits.end());
        survey.store->AddPoint(name.c_str(), x, y, DisplayGround(x, y), 0x7u | KxPointArray::kDtmPoint, nullptr,
                               nullptr);
    };
    std::int64_t k = 0;
    // The corners take the first four numbers and count towards `count`. The random points keep
    // 0.5 m away from the sides, so the hull is the square itself for any seed.
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, std::pair{1e4, 0.0}, std::pair{0.0, 1e4}, std::pair{1e4, 1e4}})
        add(k++, x, y);
    std::uniform_real_distribution<double> inside(0.5, 1e4 - 0.5);
    for (; k < count; ++k)
        add(k, inside(random), inside(random));
    survey.store->FinishFastLoad(KxFeedback::Silent());
    survey.model = std::make_unique<KxDtmBase>(nullptr, survey.store.get());
    survey.model->TriangulateAll(0, KxFeedback::Silent(), 0.0, 0);
    double low = 0.0, high = 0.0;
    survey.model->GetMinMaxElevation(&low, &high);
    // Dividing by 101 keeps all 100 levels strictly inside the range: from 98 to 105 they would
    // run from about 98.07 to 104.93, some 0.069 apart. They come out ascending, which the binary
    // search in BM_PlainCrossings relies on.
    for (int level = 1; level <= 100; ++level)
        survey.levels.push_back(low + (high - low) * level / 101.0);
    return survey;
}

void BM_ContourPolylines(benchmark::State& state)
{
    DisplaySurvey& survey = Survey(state.range(0));
    std::size_t lines = 0;
    for (auto _ : state) {
        const auto polylines = KxDtmContours::GetContourPolylines(*survey.model, survey.levels);
        // Reset in each pass, so the counter shows the polylines of one run over all levels and
        // not a sum over passes.
        lines = 0;
        for (const auto& level : polylines)
            lines += level.size();
    }
    state.counters["polylines"] = static_cast<double>(lines);
}
BENCHMARK(BM_ContourPolylines)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The peer: every triangle of the core's enumeration, each level in its height range, the side crossings.
void BM_PlainCrossings(benchmark::State& state)
{
    DisplaySurvey& survey = Survey(state.range(0));
    const std::vector<double>& levels = survey.levels;
    for (auto _ : state) {
        double sum = 0.0;
        std::int64_t a = 0, b = 0, c = 0;
        // A restart of 1 begins the enumeration and 0 continues it; a return of 0 ends it.
        for (int restart = 1; survey.model->GetNextTriangle(&a, &b, &c, restart, nullptr) != 0; restart = 0) {
            double x[3], y[3], z[3];
            const std::int64_t tri[3] = {a, b, c};
            for (int k = 0; k < 3; ++k)
                survey.model->GetPoint(tri[k], &x[k], &y[k], &z[k], nullptr, nullptr);
            const double low = std::min({z[0], z[1], z[2]});
            const double high = std::max({z[0], z[1], z[2]});
            // Starts at the first level not below the lowest corner and stops above the highest,
            // so a triangle costs a binary search plus the levels it really spans.
            for (auto l = std::lower_bound(levels.begin(), levels.end(), low); l != levels.end() && *l <= high; ++l) {
                for (const auto& [p, q] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}}) {
                    // A corner exactly on the level counts as above it, so a triangle gives either
                    // no crossing or two. Corners at 1, 2 and 3 with level 2 cross on sides 0-1
                    // and 0-2, not on 1-2. Sides of equal height are skipped here too, which keeps
                    // the division below from having a zero divisor.
                    if ((z[p] < *l) == (z[q] < *l)) continue;
                    const double t = (*l - z[p]) / (z[q] - z[p]);
                    // The coordinates are summed only to give the crossings a use, so that the
                    // compiler cannot drop the computation.
                    sum += x[p] + t * (x[q] - x[p]) + y[p] + t * (y[q] - y[p]);
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PlainCrossings)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GradientAreas(benchmark::State& state)
{
    DisplaySurvey& survey = Survey(state.range(0));
    KxDtmViewSettings settings;
    // One level spacing, a 101st of the height range.
    settings.gradientStep = survey.levels[1] - survey.levels[0];
    // Built before the loop, so only the class areas are timed.
    const KxDtmGradient gradient(*survey.model, settings, 1.0);
    double total = 0.0;
    for (auto _ : state) {
        total = 0.0;
        for (const KxDtmGradientClassArea& area : gradient.ClassAreas(*survey.model))
            total += area.plan;
    }
    // From m² to km²; classes that cover the whole square add up to 100.
    state.counters["area km2"] = total * 1e-6;
}
BENCHMARK(BM_GradientAreas)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SlopeClasses(benchmark::State& state)
{
    DisplaySurvey& survey = Survey(state.range(0));
    double total = 0.0;
    for (auto _ : state) {
        total = 0.0;
        // Five bounds separate six classes.
        for (const KxDtmSlopeClassArea& area :
             KxDtmSlopeShading::ClassAreas(*survey.model, {0.005, 0.01, 0.02, 0.05, 0.1}))
            total += area.plan;
    }
    state.counters["area km2"] = total * 1e-6;
}
BENCHMARK(BM_SlopeClasses)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The model lines of the 10^6-point model drawn into a full HD image showing the whole square; arg 1: fast.
void BM_DrawModel(benchmark::State& state)
{
    // The size is fixed here; the benchmark's argument selects the drawing mode.
    DisplaySurvey& survey = Survey(1000000);
    KxDtmViewSettings settings;
    settings.LoadLineView();
    if (state.range(0)) {
        std::int64_t count = 0;
        const std::int64_t* table = survey.model->GetLineTable(&count);
        for (std::int64_t r = 0; r < count; ++r) {
            // A zero in either column picks the line as a hull edge. The table is indexed from 0,
            // but SetLineInfo takes line numbers from 1. The marks stay in the shared survey, so
            // the run with argument 0 has to come first to draw the model without them.
            if (table[5 * r + 2] == 0 || table[5 * r + 3] == 0)
                survey.model->SetLineInfo(r + 1, KxDtmCore::kOuterBorder);
        }
        // Called after the marking, since fast drawing shows the outer border and the border must
        // be known by then.
        KxDtmLineDrawing::CheckFastDraw(*survey.model, settings);
    }
    QImage image(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        // Clearing the image is part of the measured time.
        image.fill(Qt::white);
        QPainter painter(&image);
        kxw::DC dc(&painter);
        // The scale is 0.108 pixels per metre: 1080 rows cover 10000 m and 1920 columns about
        // 17778 m, from x = -100 to 17678. The height limits the scale, and the square fills the
        // left part of the image.
        KxDtmDrawArea area(dc, 0.108, -100.0, 0.108, 10000.0, KxRect(-100.0, 0.0, 17678.0, 10000.0), nullptr,
                           KxFeedback::Silent());
        benchmark::DoNotOptimize(KxDtmLineDrawing::Draw(*survey.model, area, settings, {}));
    }
    // Reports the setting in force, which shows whether the fast mode was really on.
    state.counters["fast"] = static_cast<double>(settings.fastDraw);
}
BENCHMARK(BM_DrawModel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

class DisplayReporter : public KxBenchReporter
{
    void Summary() override
    {
        for (const char* name : {"BM_ContourPolylines", "BM_PlainCrossings", "BM_GradientAreas", "BM_SlopeClasses"}) {
            // The suffix is part of the name the library gives a benchmark with a fixed iteration
            // count. A ratio is printed only if both sizes have a time, so a filtered run skips
            // it.
            const auto small = Time(std::string(name) + "/100000/iterations:1");
            const auto large = Time(std::string(name) + "/1000000/iterations:1");
            if (small && large) std::printf("%s: time 10^6 against 10^5: %.2f (at most 12)\n", name, *large / *small);
        }
        for (const char* size : {"100000", "1000000"})
            PrintRatio(
                (std::string("contours against the plain crossing loop, ") + size + " points (at most 2)").c_str(),
                std::string("BM_ContourPolylines/") + size + "/iterations:1",
                std::string("BM_PlainCrossings/") + size + "/iterations:1");
    }
};

/// The polylines of a tilted plane lie on the analytic level lines.
bool DisplayAgrees()
{
    KxPointArray store(1000, 0);
    for (int i = 0; i < 30; ++i) {
        for (int j = 0; j < 30; ++j) {
            const std::u16string name = QString::number(i * 30 + j + 1).toStdU16String();
            // The small shifts shear each grid cell, so none is an exact rectangle, whose two
            // diagonals would be equally good for the triangulation.
            const double x = 7.0 * i + 0.3 * (j % 3), y = 7.0 * j + 0.2 * (i % 5);
            store.AddPoint(name.c_str(), 0x87u, x, y, 10.0 + 0.02 * x + 0.01 * y, nullptr, nullptr, -1, nullptr, 1);
        }
    }
    KxDtmBase model(nullptr, &store);
    if (model.TriangulateAll(0, KxFeedback::Silent(), 0.0, 0) != 1) return false;
    // The plane rises from 10 to about 16.1 over the grid, so all three levels cut it.
    for (const double level : {11.0, 12.5, 14.0}) {
        for (const auto& line : KxDtmContours::GetContourPolylines(model, level)) {
            // A polyline is a flat list of x, y pairs, hence the step of 2. Every triangle lies in
            // the plane whichever diagonals were chosen, so interpolated points must meet the
            // level up to floating-point error.
            for (std::size_t k = 0; k + 1 < line.size(); k += 2) {
                if (std::fabs(10.0 + 0.02 * line[k] + 0.01 * line[k + 1] - level) > 1e-9) {
                    std::fprintf(stderr, "contour point off its level %.3f\n", level);
                    return false;
                }
            }
        }
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    KxBenchApplication application(argc, argv);
    DisplayReporter reporter;
    return KxBenchMain(argc, argv, DisplayAgrees, reporter);
}
