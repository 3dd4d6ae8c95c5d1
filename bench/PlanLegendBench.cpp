// The point-list legend with heights of generated projects of 10^5 and 10^6 points (names, east, north and height,
// text height 1.8 mm, A4 pages of 85 rows) on page sheets of a drawing document (BM_PointListLegend). The peer is a
// plain loop that adds the same texts with AddText at the same places to as many page sheets, the texts and places
// computed beforehand (BM_PlainPageTexts).
//
// Goals: the legend at most 12x from 10^5 to 10^6 points, and at most 3x the plain loop at each size. Before timing,
// the plain loop must write as many texts as the legend. Each benchmark draws once untimed before it is timed.

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "document/KxDrawDoc.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "geometry/KxRect.h"
#include "plangen/KxDocPlanPages.h"
#include "plangen/KxPlanLegend.h"
#include "points/KxPointArray.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr double kTextHeight = 0.18;

class LegendBenchProject : public KxCoorBase
{
public:
    explicit LegendBenchProject(int points)
    {
        std::mt19937_64 random(23);
        std::uniform_real_distribution<double> coordinate(0.0, 10000.0);
        std::uniform_real_distribution<double> height(90.0, 140.0);
        KxPointArray* store = GetPointArray();
        store->InitFastLoad();
        for (int i = 0; i < points; ++i) {
            const QString name = QString::number(i + 1).rightJustified(KxPointArray::kNameLength, u' ');
            store->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), 500000.0 + coordinate(random),
                            5600000.0 + coordinate(random), height(random),
                            KxPointArray::kPosition | KxPointArray::kHeight, nullptr, nullptr);
        }
        store->FinishFastLoad(KxFeedback::Silent());
        LockView(0);
    }
};

LegendBenchProject& Project(int points)
{
    static std::map<int, std::unique_ptr<LegendBenchProject>> projects;
    auto& project = projects[points];
    if (!project) project = std::make_unique<LegendBenchProject>(points);
    return *project;
}

/// One text of the plain loop and where it goes.
struct PlainText
{
    double x = 0.0;
    double y = 0.0;
    QString text;
};

/// The texts of the legend's pages as the legend leaves them, page by page.
std::vector<std::vector<PlainText>> LegendTexts(KxDrawDoc& doc)
{
    std::vector<std::vector<PlainText>> pages;
    for (int i = 0; i < doc.GetSheetCount(); ++i) {
        std::vector<PlainText>& page = pages.emplace_back();
        for (const tagDRAWDESC* e = doc.GetSheet(i)->GetElements(); e; e = e->pNext) {
            if (e->nType != kDrawText) continue;
            const double* s = KxDrawDesc::Slots(e);
            if (s[1] > 27.7) continue; // the document's own page head
            page.push_back({s[0], s[1], QString::fromUtf16(KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots))});
        }
    }
    return pages;
}

std::int64_t CountTexts(KxDrawDoc& doc)
{
    std::int64_t texts = 0;
    for (int i = 0; i < doc.GetSheetCount(); ++i)
        for (const tagDRAWDESC* e = doc.GetSheet(i)->GetElements(); e; e = e->pNext)
            texts += e->nType == kDrawText;
    return texts;
}

int DrawLegend(LegendBenchProject& project, KxDrawDoc& doc)
{
    KxDocPlanPages pages(doc);
    KxPlanLegend legend(project, pages, QStringLiteral("LEGENDE"));
    return legend.DrawPointList(kTextHeight, 3, 3, true);
}

int AddPlain(KxDrawDoc& doc, const std::vector<std::vector<PlainText>>& pages)
{
    int made = 0;
    for (const std::vector<PlainText>& texts : pages) {
        KxRect area;
        KxDrawBase* sheet = doc.StartPage(KxPlanLegend::PointTitle(), QStringLiteral("LEGENDE"), &area, ++made);
        if (!sheet) return made;
        sheet->SetTextAlign(23);
        for (const PlainText& t : texts)
            sheet->AddText(t.x, t.y, kTextHeight, t.text);
        doc.EndSheet();
    }
    return made;
}

void BM_PointListLegend(benchmark::State& state)
{
    LegendBenchProject& project = Project(int(state.range(0)));
    // One untimed run first, as the plain loop has one to take its texts: the element pool then holds the memory
    // of the pages, and neither side is timed touching fresh memory.
    {
        KxDrawDoc warm{KxCoreServices::Get()};
        DrawLegend(project, warm);
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<KxDrawDoc>(KxCoreServices::Get());
        state.ResumeTiming();
        benchmark::DoNotOptimize(DrawLegend(project, *doc));
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PointListLegend)->Arg(100000)->Arg(1000000)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_PlainPageTexts(benchmark::State& state)
{
    LegendBenchProject& project = Project(int(state.range(0)));
    std::vector<std::vector<PlainText>> pages;
    {
        KxDrawDoc doc{KxCoreServices::Get()};
        DrawLegend(project, doc);
        pages = LegendTexts(doc);
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<KxDrawDoc>(KxCoreServices::Get());
        state.ResumeTiming();
        benchmark::DoNotOptimize(AddPlain(*doc, pages));
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlainPageTexts)->Arg(100000)->Arg(1000000)->Iterations(2)->Unit(benchmark::kMillisecond);

bool LegendAgrees()
{
    LegendBenchProject& project = Project(100000);
    KxDrawDoc legend{KxCoreServices::Get()};
    const int pages = DrawLegend(project, legend);
    const std::vector<std::vector<PlainText>> texts = LegendTexts(legend);
    KxDrawDoc plain{KxCoreServices::Get()};
    const int plainPages = AddPlain(plain, texts);
    std::int64_t listed = 0;
    for (const std::vector<PlainText>& page : texts)
        listed += std::int64_t(page.size());
    // Four texts a point, the head and four column titles a page; the plain loop adds them all again.
    const std::int64_t expected = 4 * project.GetPointCount() + 5 * std::int64_t(pages);
    if (pages != plainPages || listed != expected || CountTexts(legend) != CountTexts(plain)) {
        std::printf("legend: %d pages, %lld texts listed (expected %lld); plain loop: %d pages; all texts %lld and "
                    "%lld\n",
                    pages, static_cast<long long>(listed), static_cast<long long>(expected), plainPages,
                    static_cast<long long>(CountTexts(legend)), static_cast<long long>(CountTexts(plain)));
        return false;
    }
    return true;
}

class LegendReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("point-list legend 10^6 / 10^5 points (goal <= 12)", "BM_PointListLegend/1000000/iterations:2",
                   "BM_PointListLegend/100000/iterations:2");
        PrintRatio("point-list legend / plain loop, 10^5 points (goal <= 3)", "BM_PointListLegend/100000/iterations:2",
                   "BM_PlainPageTexts/100000/iterations:2");
        PrintRatio("point-list legend / plain loop, 10^6 points (goal <= 3)", "BM_PointListLegend/1000000/iterations:2",
                   "BM_PlainPageTexts/1000000/iterations:2");
    }
};
} // namespace

int main(int argc, char** argv)
{
    LegendReporter reporter;
    return KxBenchMain(argc, argv, LegendAgrees, reporter);
}
