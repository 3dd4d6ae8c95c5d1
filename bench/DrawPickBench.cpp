// Picking the element under a click among 10^5 elements of a 2 km x 2 km plan sheet in UTM metres: 40 000
// polylines of eight vertices, 25 000 symbols, 20 000 texts, 10 000 slopes and 5 000 images (one picture
// of 400 x 300 pixels), clicks at random places with a pick radius of 0.5 m.
//
// KxDrawPicker gathers the boxes once (BM_PickBuild) and measures exactly only the elements whose box,
// widened by the radius, holds the click (BM_PickBoxed). Peer: the plain scan that measures every element
// (BM_PickPlain). Where boost::geometry's rtree is found, a second peer packs the same boxes into an R-tree
// (BM_PickRtreeBuild) and measures exactly only the elements its query with the widened click returns, in
// list order (BM_PickRtree). Before timing, all answer 2000 clicks and must agree on every element and
// distance. The program prints the ratios of the times per click (goal against the plain scan: at most
// 0.05) and the clicks after which building the boxes has paid for itself.

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawPicker.h"
#include "drawing/KxImage.h"
#include "geometry/KxRect.h"
#include "testsupport/KxRecordingFeedback.h"

#include "KxBenchReporter.h"
#include "KxBenchRtree.h"

#include <QRect>

#include <benchmark/benchmark.h>


#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kPickElements = 100000;
constexpr double kPickRadius = 0.5;
constexpr double kPickScale = 2.0; // device units per plan unit
constexpr int kPickClicks = 256;

struct PickBenchFree
{
    void operator()(tagDRAWDESC* e) const { KxDrawBase::FreeElement(e); }
};
using PickBenchRecord = std::unique_ptr<tagDRAWDESC, PickBenchFree>;

struct PickBenchSheet
{
    std::vector<PickBenchRecord> records;
    std::vector<std::pair<double, double>> clicks;
    int imageKey = -1;
};

PickBenchRecord PickBenchLine(std::mt19937_64& random, double x, double y)
{
    std::uniform_real_distribution<double> step(-20.0, 20.0);
    PickBenchRecord e(KxDrawBase::AllocElement(kDrawPolyline, 8));
    KxDrawBase::SetVertexCount(e.get(), 8);
    double* d = KxDrawDesc::Slots(e.get());
    for (int i = 0; i < 8; ++i) {
        d[4 * i] = x;
        d[4 * i + 1] = y;
        d[4 * i + 2] = 100.0;
        x += step(random);
        y += step(random);
    }
    return e;
}

PickBenchRecord PickBenchText(double x, double y, double angle)
{
    const std::u16string text = u"Flurstück 123/4";
    PickBenchRecord e(KxDrawBase::AllocElement(kDrawText, static_cast<std::int64_t>(text.size())));
    double* d = KxDrawDesc::Slots(e.get());
    d[0] = x;
    d[1] = y;
    d[KxDrawDesc::kTextHeight] = 1.5;
    d[KxDrawDesc::kTextAngle] = angle;
    d[KxDrawDesc::kTextWidth] = 1.0;
    e->nInfo = 22;
    std::memcpy(KxDrawDesc::TextAt(e.get(), KxDrawDesc::kTextSlots), text.c_str(), 2 * (text.size() + 1));
    return e;
}

PickBenchRecord PickBenchSymbol(double x, double y, double angle, double size)
{
    PickBenchRecord e(KxDrawBase::AllocElement(kDrawSymbol, 0));
    double* d = KxDrawDesc::Slots(e.get());
    d[0] = x;
    d[1] = y;
    d[3] = size;
    d[4] = angle;
    return e;
}

PickBenchRecord PickBenchSlope(double x, double y)
{
    PickBenchRecord e(KxDrawBase::AllocElement(kDrawSlope, 3, 0, 3, 0, 4));
    double* d = KxDrawDesc::Slots(e.get());
    const auto i2 = static_cast<std::int64_t>(d[KxDrawDesc::kSlopeI2Slot]);
    const auto ih = static_cast<std::int64_t>(d[KxDrawDesc::kSlopeIHSlot]);
    for (int i = 0; i < 3; ++i) {
        const double top[3] = {x + 10.0 * i, y, 101.0};
        const double foot[3] = {x + 10.0 * i, y - 6.0, 99.0};
        std::memcpy(d + KxDrawDesc::kSlopeLine1 + 3 * i, top, sizeof top);
        std::memcpy(d + i2 + 1 + 3 * i, foot, sizeof foot);
    }
    for (int h = 0; h < 4; ++h) {
        const double hatch[6] = {x + 5.0 * h, y, 101.0, x + 5.0 * h, y - (h % 2 ? 3.0 : 6.0), 99.0};
        std::memcpy(d + ih + 1 + 6 * h, hatch, sizeof hatch);
    }
    return e;
}

PickBenchRecord PickBenchImage(int key, double x, double y, double angle)
{
    PickBenchRecord e(KxDrawBase::AllocElement(kDrawImage, 0));
    KxDrawDesc::SetImageKey(e.get(), key);
    double* d = KxDrawDesc::Slots(e.get());
    d[0] = x;
    d[1] = y;
    d[2] = 0.05;
    d[3] = angle;
    return e;
}

const PickBenchSheet& PickSheet()
{
    static const PickBenchSheet sheet = [] {
        PickBenchSheet s;
        // The picture file is not there: the image keeps the extent, which is all that picking needs.
        static KxRecordingFeedback feedback;
        const QRect extent(0, 0, 400, 300);
        s.imageKey = KxCoreServices::Get().AddImage(
            KxImage::Create(QStringLiteral("orthophoto.tif"), 0, &extent, &feedback).release());
        std::mt19937_64 random(5);
        std::uniform_real_distribution<double> east(455000.0, 457000.0);
        std::uniform_real_distribution<double> north(5400000.0, 5402000.0);
        std::uniform_real_distribution<double> turn(-180.0, 180.0);
        s.records.reserve(kPickElements);
        for (int i = 0; i < kPickElements; ++i) {
            const double x = east(random);
            const double y = north(random);
            const int kind = i % 20;
            if (kind < 8)
                s.records.push_back(PickBenchLine(random, x, y));
            else if (kind < 13)
                s.records.push_back(PickBenchSymbol(x, y, turn(random), kind == 8 ? -1.0 : 1.0));
            else if (kind < 17)
                s.records.push_back(PickBenchText(x, y, turn(random)));
            else if (kind < 19)
                s.records.push_back(PickBenchSlope(x, y));
            else
                s.records.push_back(PickBenchImage(s.imageKey, x, y, turn(random)));
        }
        for (size_t i = 0; i + 1 < s.records.size(); ++i) {
            s.records[i]->pNext = s.records[i + 1].get();
            s.records[i + 1]->pPrev = s.records[i].get();
        }
        for (int c = 0; c < 2000; ++c)
            s.clicks.emplace_back(east(random), north(random));
        return s;
    }();
    return sheet;
}

const tagDRAWDESC* PickHead()
{
    return PickSheet().records.front().get();
}

#ifdef KX_BENCH_RTREE
/// The peer a user of boost::geometry would write: the boxes of the list (the same boxes at the same view scale)
/// packed into an R-tree; a click asks it for the boxes that meet the click square widened by the radius and
/// measures those elements in list order, so that the earlier one wins on equal distances.
class PickRtreePeer
{
public:
    void Build(const tagDRAWDESC* head, double viewScale)
    {
        m_viewScale = viewScale;
        m_elements.clear();
        std::vector<KxRect> boxes;
        KxBenchListBoxes(head, viewScale, true, m_elements, boxes);
        m_tree.Pack(boxes);
    }

    const tagDRAWDESC* Pick(double x, double y, double radius, int exact, double* distance)
    {
        // A hair wider than the radius: a box the widened click only touches is measured, never missed.
        const double reach = radius * (1.0 + 1e-12) + 1e-9;
        const tagDRAWDESC* best = nullptr;
        double nearest = 0.0;
        for (const std::size_t k : m_tree.Meeting(KxBenchRtree::MakeBox(x - reach, y - reach, x + reach, y + reach))) {
            const tagDRAWDESC* e = m_elements[k];
            const double d = KxDrawBase::GetDistToElement(x, y, e, m_viewScale, radius, exact);
            const bool hit = e->nType == kDrawText ? d == 0.0 : d <= radius;
            if (hit && (!best || d < nearest)) {
                best = e;
                nearest = d;
            }
        }
        if (best && distance) *distance = nearest;
        return best;
    }

private:
    KxBenchRtree m_tree;
    std::vector<const tagDRAWDESC*> m_elements;
    double m_viewScale = 0.0;
};

bool PickRtreeAgrees(const KxDrawPicker& picker)
{
    PickRtreePeer peer;
    peer.Build(PickHead(), kPickScale);
    for (const auto& [x, y] : PickSheet().clicks) {
        double boxed = 0.0;
        double tree = 0.0;
        const tagDRAWDESC* a = picker.Pick(x, y, kPickRadius, 0, &boxed);
        const tagDRAWDESC* b = peer.Pick(x, y, kPickRadius, 0, &tree);
        if (a != b || (a && boxed != tree)) {
            std::fprintf(stderr, "the pick and the R-tree differ at %.3f, %.3f\n", x, y);
            return false;
        }
    }
    return true;
}
#endif

bool PickAgree()
{
    KxDrawPicker picker;
    picker.Build(PickHead(), kPickScale);
    int hits = 0;
    for (const auto& [x, y] : PickSheet().clicks) {
        double boxed = 0.0;
        double plain = 0.0;
        const tagDRAWDESC* a = picker.Pick(x, y, kPickRadius, 0, &boxed);
        const tagDRAWDESC* b = KxDrawPicker::PickPlain(PickHead(), x, y, kPickRadius, kPickScale, 0, &plain);
        if (a != b || (a && boxed != plain)) {
            std::fprintf(stderr, "the picks differ at %.3f, %.3f\n", x, y);
            return false;
        }
        hits += a ? 1 : 0;
    }
#ifdef KX_BENCH_RTREE
    if (!PickRtreeAgrees(picker)) return false;
#endif
    std::printf("%d elements, %lld with boxes; %d of %zu clicks hit\n", kPickElements,
                static_cast<long long>(picker.GetCount()), hits, PickSheet().clicks.size());
    return true;
}

void BM_PickBuild(benchmark::State& state)
{
    KxDrawPicker picker;
    for (auto _ : state) {
        picker.Build(PickHead(), kPickScale);
        benchmark::DoNotOptimize(picker.GetCount());
    }
}
BENCHMARK(BM_PickBuild)->Unit(benchmark::kMillisecond);

/// One click per iteration, round the first kPickClicks clicks.
template <typename Picker>
void PickBenchClicks(benchmark::State& state, Picker& picker)
{
    size_t click = 0;
    for (auto _ : state) {
        const auto& [x, y] = PickSheet().clicks[click++ % kPickClicks];
        benchmark::DoNotOptimize(picker.Pick(x, y, kPickRadius, 0, nullptr));
    }
}

void BM_PickBoxed(benchmark::State& state)
{
    KxDrawPicker picker;
    picker.Build(PickHead(), kPickScale);
    PickBenchClicks(state, picker);
}
BENCHMARK(BM_PickBoxed)->Unit(benchmark::kMicrosecond);

void BM_PickPlain(benchmark::State& state)
{
    size_t click = 0;
    for (auto _ : state) {
        const auto& [x, y] = PickSheet().clicks[click++ % kPickClicks];
        benchmark::DoNotOptimize(KxDrawPicker::PickPlain(PickHead(), x, y, kPickRadius, kPickScale, 0, nullptr));
    }
}
BENCHMARK(BM_PickPlain)->Unit(benchmark::kMicrosecond);

#ifdef KX_BENCH_RTREE
void BM_PickRtreeBuild(benchmark::State& state)
{
    PickRtreePeer peer;
    for (auto _ : state)
        peer.Build(PickHead(), kPickScale);
}
BENCHMARK(BM_PickRtreeBuild)->Unit(benchmark::kMillisecond);

void BM_PickRtree(benchmark::State& state)
{
    PickRtreePeer peer;
    peer.Build(PickHead(), kPickScale);
    PickBenchClicks(state, peer);
}
BENCHMARK(BM_PickRtree)->Unit(benchmark::kMicrosecond);
#endif

class PickReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("boxed pick / plain scan per click (goal <= 0.05)", "BM_PickBoxed", "BM_PickPlain");
        PrintRatio("boxed pick / boost::geometry rtree per click", "BM_PickBoxed", "BM_PickRtree");
        PrintRatio("box gathering / boost::geometry rtree packing", "BM_PickBuild", "BM_PickRtreeBuild");
        const auto build = Time("BM_PickBuild");
        const auto boxed = Time("BM_PickBoxed");
        const auto plain = Time("BM_PickPlain");
        if (build && boxed && plain && *plain > *boxed)
            std::printf("the boxes pay for themselves after %.1f clicks\n", *build * 1000.0 / (*plain - *boxed));
    }
};
} // namespace

int main(int argc, char** argv)
{
    PickReporter reporter;
    return KxBenchMain(argc, argv, PickAgree, reporter);
}
