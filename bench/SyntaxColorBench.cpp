// Syntax colouring of the last window (50 lines of 80 columns) of a text of 2·10^6 lines, done as the window
// core's paint does it (each line's text, the stored states of the line above and of the line, the colour
// areas of the painted columns), against its floor in the same run: the same 50 lines coloured from scratch
// from their texts alone, without any stored state. Goal: the window with stored states at most twice the
// floor, whatever the window's position in the text (the cost is the visible lines, not the lines above).
// Beside them, for information: the first paint after the states went stale (all lines above are coloured
// once, linear in the text) and a paint after a comment start typed just above the window (the stale run
// is the lines after the edit only).
//
// The text stays below the colouring limit of 5242880 characters: one character and a line feed per line,
// with a block comment opened on every hundredth line and closed fifty lines later, then 50 lines of a point
// file with a keyword, a string, a block comment and a line comment each.

#include "editor/KxColorMethod.h"
#include "editor/KxEditBase.h"
#include "editor/SynColor.h"

#include <QStringList>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace SyntaxColorBenchData
{
constexpr std::int64_t kLines = 2000000;
constexpr std::int64_t kWindowLines = 50;
constexpr std::int64_t kWindowColumns = 80;

std::unique_ptr<KxColorMethod> MakeMethod()
{
    auto method = std::make_unique<KxColorMethod>();
    const QString t(QChar(9));
    method->SetValues({QStringLiteral("Bench"), QStringLiteral("TXT"), QStringLiteral("0"),
                       QStringLiteral("0") + t + t + QStringLiteral("255"), QString(QChar(127)),
                       QStringLiteral("1") + t + QStringLiteral("65280"),
                       QStringLiteral("1") + t + QStringLiteral("/*") + t + QStringLiteral("*/") + t +
                           QStringLiteral("8421504"),
                       QStringLiteral("1") + t + QStringLiteral("//") + t + QStringLiteral("32768"),
                       QStringLiteral("1") + t + QStringLiteral("16711680"),
                       QStringLiteral("E") + t + QStringLiteral("END") + t + t, QString()});
    return method;
}

struct Text
{
    std::unique_ptr<KxColorMethod> method = MakeMethod();
    KxEditBase buffer;

    Text()
    {
        std::u16string text;
        text.reserve(static_cast<size_t>(kLines) * 3);
        for (std::int64_t i = 0; i < kLines - kWindowLines; ++i)
            text += i % 100 == 0 ? u"/*\n" : i % 100 == 50 ? u"*/\n" : u"e\n";
        for (std::int64_t i = 0; i < kWindowLines; ++i)
            text += u"P4711 4711.000 5222.000 END 'Grenzstein' /* neu */ x // vermarkt\n";
        text.pop_back();
        buffer.InitEdit();
        const KxColorMethod* found = method.get();
        buffer.SetColorMethodFinder([found](const QString&) -> const KxEditColorMethod* { return found; });
        buffer.SetEOLType(10);
        buffer.AddText(text.data(), static_cast<std::int64_t>(text.size()), 1);
        buffer.SetDocName(QStringLiteral("bench.txt"));
    }
};

Text& Shared()
{
    static Text text;
    return text;
}

std::u16string LineText(KxEditBase& buffer, std::int64_t line)
{
    const std::int64_t length = buffer.LineLength(line, 0);
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    buffer.TextOfLine(line, text.data(), length + 1, 0, -1, 1, 0);
    text.resize(static_cast<size_t>(length));
    return text;
}

/// The window from its first line as the paint colours it; answers the number of areas.
std::size_t PaintWindow(Text& text, std::int64_t top, bool withStates)
{
    std::size_t count = 0;
    std::vector<KxColorArea> areas;
    for (std::int64_t line = top; line < top + kWindowLines; ++line) {
        const std::u16string row = LineText(text.buffer, line);
        const unsigned previous = withStates && line > 0 ? text.buffer.GetSyntaxColorFlag(line - 1) : 0;
        const unsigned state = withStates ? text.buffer.GetSyntaxColorFlag(line) : 0;
        areas.clear();
        SynColor::GetTextLineColors(*text.method, row.data(), static_cast<std::int64_t>(row.size()) + 1,
                                    static_cast<std::int64_t>(row.size()), line, 0, kWindowColumns, areas, previous,
                                    state, 0);
        count += areas.size();
    }
    return count;
}
} // namespace SyntaxColorBenchData

static void BM_LastWindowWithStoredStates(benchmark::State& state)
{
    using namespace SyntaxColorBenchData;
    Text& text = Shared();
    const std::int64_t top = text.buffer.LinesInDoc() - kWindowLines;
    PaintWindow(text, top, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(PaintWindow(text, top, true));
}
BENCHMARK(BM_LastWindowWithStoredStates)->Unit(benchmark::kMicrosecond);

static void BM_LastWindowVisibleLinesFromScratch(benchmark::State& state)
{
    using namespace SyntaxColorBenchData;
    Text& text = Shared();
    const std::int64_t top = text.buffer.LinesInDoc() - kWindowLines;
    for (auto _ : state)
        benchmark::DoNotOptimize(PaintWindow(text, top, false));
}
BENCHMARK(BM_LastWindowVisibleLinesFromScratch)->Unit(benchmark::kMicrosecond);

static void BM_LastWindowAfterAnEditAboveIt(benchmark::State& state)
{
    using namespace SyntaxColorBenchData;
    Text& text = Shared();
    const std::int64_t top = text.buffer.LinesInDoc() - kWindowLines;
    const std::int64_t edited = top - 10;
    PaintWindow(text, top, true);
    for (auto _ : state) {
        state.PauseTiming();
        text.buffer.SelReplace(edited, 0, edited, 0, u"x", 1, 0);
        text.buffer.SelReplace(edited, 0, edited, 1, u"", 0, 0);
        state.ResumeTiming();
        benchmark::DoNotOptimize(PaintWindow(text, top, true));
    }
}
BENCHMARK(BM_LastWindowAfterAnEditAboveIt)->Unit(benchmark::kMicrosecond);

static void BM_LastWindowFirstPaintAllStale(benchmark::State& state)
{
    using namespace SyntaxColorBenchData;
    Text& text = Shared();
    const std::int64_t top = text.buffer.LinesInDoc() - kWindowLines;
    for (auto _ : state) {
        state.PauseTiming();
        text.buffer.SetSyntaxColorFlags(16, -1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(PaintWindow(text, top, true));
    }
}
BENCHMARK(BM_LastWindowFirstPaintAllStale)->Unit(benchmark::kMillisecond);
