// The editor's page table (the layout of a text into printed pages, KxEditBase::BuildPageTable) on survey data
// texts of 2 * 10^5 and 2 * 10^6 lines (about 10 and 100 MB; a form feed starts every 1000th line, blocks of 5 lines
// take a blank line): the time must grow linearly with the lines (goal: time ratio of 10 times the lines <= 12).
// Before timing, the page counts must be those counted from the text's lines, blocks and form feeds.

#include "editor/KxEditBase.h"
#include "framework/CPrintParams.h"

#include "KxBenchApplication.h"
#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace
{
constexpr int kPageBenchSmall = 200000;
constexpr int kPageBenchLarge = 2000000;
constexpr int kPageBenchLinesPerPage = 60;
constexpr int kPageBenchBlock = 5;
constexpr int kPageBenchFormFeedEvery = 1000;

/// "P<random>  <east> <north> <height> Höhe" with CR LF; every 1000th line begins with a form feed.
std::u16string PageBenchText(int lines)
{
    std::u16string text;
    std::mt19937 random(11);
    std::uniform_int_distribution<int> digits(0, 999999);
    for (int i = 0; i < lines; ++i) {
        if (i > 0 && i % kPageBenchFormFeedEvery == 0)
            text += u'\f';
        text += QStringLiteral("P%1 %2.%3 %4.%5 %6.%7 Höhe\r\n")
                    .arg(digits(random), 7, 10, QLatin1Char('0'))
                    .arg(digits(random))
                    .arg(digits(random) % 1000, 3, 10, QLatin1Char('0'))
                    .arg(digits(random))
                    .arg(digits(random) % 1000, 3, 10, QLatin1Char('0'))
                    .arg(digits(random) % 1000)
                    .arg(digits(random) % 1000, 3, 10, QLatin1Char('0'))
                    .toStdU16String();
    }
    return text;
}

/// A buffer holding the text and print parameters with a fixed layout.
struct PageBenchJob
{
    KxEditBase base;
    CPrintParams params;

    explicit PageBenchJob(int lines)
    {
        const std::u16string text = PageBenchText(lines);
        base.InitEdit();
        base.SetEOLType(13);
        base.AddText(text.data(), static_cast<std::int64_t>(text.size()), 1);
        params.m_nDocLines = base.LinesInDoc() + 1;
        params.m_nLinesPerPage[0] = params.m_nLinesPerPage[1] = kPageBenchLinesPerPage;
        params.m_nBlock = kPageBenchBlock;
    }
};

PageBenchJob& PageBenchJobOf(int lines)
{
    static std::map<int, std::unique_ptr<PageBenchJob>> jobs;
    auto& job = jobs[lines];
    if (!job) job = std::make_unique<PageBenchJob>(lines);
    return *job;
}

/// The pages counted from the text: a form feed at a line's start ends the page before it, unless that line opens a
/// page anyway; every line takes one line, and one more when its number is a positive multiple of the block (lines
/// with form feeds do not).
std::int64_t CountedPages(int lines)
{
    std::int64_t pages = 1;
    std::int64_t onPage = 0;
    for (int line = 0; line < lines; ++line) {
        const bool formFeed = line > 0 && line % kPageBenchFormFeedEvery == 0;
        bool opened = false;
        if (++onPage > kPageBenchLinesPerPage) {
            ++pages;
            onPage = 1;
            opened = true;
        }
        if (formFeed) {
            pages += opened ? 0 : 1;
            onPage = 1;
        } else if (line > 0 && line % kPageBenchBlock == 0) {
            ++onPage;
        }
    }
    return pages;
}

bool PageBenchAgree()
{
    for (const int lines : {kPageBenchSmall, kPageBenchLarge}) {
        PageBenchJob& job = PageBenchJobOf(lines);
        const std::int64_t pages = job.base.BuildPageTable(job.params, 0, 0);
        if (pages != CountedPages(lines)) {
            std::fprintf(stderr, "%d lines: %lld pages laid out, %lld counted\n", lines, static_cast<long long>(pages),
                         static_cast<long long>(CountedPages(lines)));
            return false;
        }
    }
    return true;
}

void BM_PageTable(benchmark::State& state)
{
    PageBenchJob& job = PageBenchJobOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(job.base.BuildPageTable(job.params, 0, 0));
}
BENCHMARK(BM_PageTable)->Arg(kPageBenchSmall)->Arg(kPageBenchLarge)->Unit(benchmark::kMillisecond);

class EditPageTableReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("page table of 2*10^6 lines / of 2*10^5 lines time ratio (goal <= 12)", "BM_PageTable/2000000",
                   "BM_PageTable/200000");
    }
};
} // namespace

int main(int argc, char** argv)
{
    KxBenchApplication application(argc, argv);
    EditPageTableReporter reporter;
    return KxBenchMain(argc, argv, PageBenchAgree, reporter);
}
