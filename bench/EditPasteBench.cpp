// Pasting a column block in the editor window: a block of 12 columns with 10^4 and with 10^5 rows, pasted at
// column 10 into the middle of a data file of twice as many lines (50 characters each, every fifth line shorter than
// the column, so that the paste pads them first). Each paste is taken back with undo outside the timing.
// Goal: the time grows linearly with the rows, 10^5 rows / 10^4 rows <= 12 (medians of five runs).
// Before timing, a small paste must give the block where it belongs (short lines padded) and undo the old text.
// Measured (Release, one core, machine load ~15, medians of five): 0.87 / 11.0 ms, growth 12.5; the former padding
// through one replacement of the range of lines in the same run: 1.5 / 19.6 ms, growth 13.1.

#include "editor/KxEditBase.h"
#include "editor/KxEditClipText.h"
#include "editor/ui/KxEditCore.h"
#include "editor/ui/KxEditPaste.h"

#include "KxBenchApplication.h"
#include "KxBenchReporter.h"

#include <QClipboard>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace
{
constexpr std::int64_t kPasteFewRows = 10000;
constexpr std::int64_t kPasteManyRows = 100000;
constexpr std::int64_t kPasteWidth = 12;
constexpr std::int64_t kPasteColumn = 10;

/// Survey data lines of 50 characters with CR LF; every fifth line is a short comment of 5 characters.
std::u16string PasteBenchText(std::int64_t lines)
{
    std::u16string text;
    text.reserve(static_cast<size_t>(lines) * 52);
    char line[64];
    for (std::int64_t i = 0; i < lines; ++i) {
        if (i % 5 == 4)
            std::snprintf(line, sizeof line, "# %02d\r\n", static_cast<int>(i % 100));
        else
            std::snprintf(line, sizeof line, "P%07lld 4512345.678 5412345.678 0123.456 Hoehe ok\r\n",
                          static_cast<long long>(i));
        for (const char* c = line; *c; ++c)
            text.push_back(static_cast<char16_t>(*c));
    }
    return text;
}

/// The block of rows x 12 as the window copies it.
std::u16string PasteBenchBlock(std::int64_t rows)
{
    std::u16string block = KxEditClipText::ColumnHeader(rows, kPasteWidth);
    block.reserve(static_cast<size_t>(kPasteWidth + 2) * static_cast<size_t>(rows) + block.size());
    for (std::int64_t r = 0; r < rows; ++r)
        block += u"  +0.012 m  \r\n";
    return block;
}

/// A window on a text of twice the block's rows, the caret at column 10 of the line where the middle half begins.
struct PasteBenchWindow
{
    KxEditBase base;
    KxEditCore core;
    std::u16string block;

    PasteBenchWindow(std::int64_t lines, std::int64_t rows) : block(PasteBenchBlock(rows))
    {
        base.InitEdit();
        base.SetEOLType(13);
        const std::u16string text = PasteBenchText(lines);
        base.AddText(text.data(), static_cast<std::int64_t>(text.size()), 1);
        core.SetEditBase(&base);
        core.resize(800, 600);
        core.InitView();
    }

    void Paste()
    {
        core.GotoLineCol(base.LinesInDoc() / 4 / 5 * 5, kPasteColumn, 1, 1);
        core.Pasting().Paste();
    }
    void Undo() { core.Pasting().Undo(); }
    void PutBlock() const { QGuiApplication::clipboard()->setText(QString::fromStdU16String(block)); }
};

PasteBenchWindow& PasteBenchWindowOf(std::int64_t rows)
{
    static std::map<std::int64_t, std::unique_ptr<PasteBenchWindow>> windows;
    auto& window = windows[rows];
    if (!window) window = std::make_unique<PasteBenchWindow>(2 * rows, rows);
    return *window;
}

void BM_PasteColumnBlock(benchmark::State& state)
{
    PasteBenchWindow& window = PasteBenchWindowOf(state.range(0));
    window.PutBlock();
    for (auto _ : state) {
        window.Paste();
        state.PauseTiming();
        window.Undo();
        state.ResumeTiming();
    }
}
// Medians of five runs: the ratio of two short timings on a busy machine wanders otherwise.
BENCHMARK(BM_PasteColumnBlock)
    ->Arg(kPasteFewRows)
    ->Arg(kPasteManyRows)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

std::u16string PasteBenchAllText(KxEditBase& base)
{
    std::u16string text(static_cast<size_t>(base.CharsInDoc()), u'\0');
    base.GetText(0, text.data(), base.CharsInDoc());
    return text;
}

/// A block of 5 rows at line 0 of a 10-line text: line 4 (short) padded, the rest of each line moved right; undo
/// brings the text back.
bool PasteBenchAgree()
{
    PasteBenchWindow window(10, 5);
    const std::u16string before = PasteBenchAllText(window.base);
    window.PutBlock();
    window.core.GotoLineCol(0, kPasteColumn, 1, 1);
    window.core.Pasting().Paste();
    const std::u16string after = PasteBenchAllText(window.base);
    const std::u16string data = u"P0000000 4512345.678 5412345.678 0123.456 Hoehe ok\r\n";
    std::u16string expected;
    for (int i = 0; i < 10; ++i) {
        std::u16string line = i % 5 == 4 ? std::u16string(u"# 04\r\n") : data;
        if (i % 5 != 4) line.replace(1, 7, QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0')).toStdU16String());
        if (i == 9) line.replace(2, 2, u"09");
        if (i < 5) {
            if (i % 5 == 4) line.replace(4, 0, std::u16string(6, u' '));
            line.insert(kPasteColumn, u"  +0.012 m  ");
        }
        expected += line;
    }
    if (after != expected) {
        std::fprintf(stderr, "the pasted block is not where it belongs\n");
        return false;
    }
    window.core.Pasting().Undo();
    if (PasteBenchAllText(window.base) != before) {
        std::fprintf(stderr, "undo did not bring the text back\n");
        return false;
    }
    return true;
}

class PasteReporter : public KxBenchReporter
{
    void Summary() override
    {
        const std::string few = "BM_PasteColumnBlock/" + std::to_string(kPasteFewRows) + "/repeats:5";
        const std::string many = "BM_PasteColumnBlock/" + std::to_string(kPasteManyRows) + "/repeats:5";
        if (const auto time = Time(many)) std::printf("column block of 10^5 rows: %.1f ms\n", *time);
        PrintRatio("column block 10^5 rows / 10^4 rows time ratio (goal <= 12)", many, few);
    }
};
} // namespace

int main(int argc, char** argv)
{
    KxBenchApplication application(argc, argv);
    PasteReporter reporter;
    return KxBenchMain(argc, argv, PasteBenchAgree, reporter);
}
