// The editor's text buffer on a data file of 2 * 10^6 lines (about 100 MB of UTF-8 with umlauts):
//  * the whole read against QFile::readAll plus QStringDecoder of the same file (goal: ratio <= 1.5), and the first
//    block of a two-step read, which must be ready in 50 ms whatever the file's size;
//  * a plain search over the whole text (all matches collected) against std::boyer_moore_searcher over the same
//    UTF-16 text (goal: ratio <= 2);
//  * replace all with 10^5 and 10^6 hits (goal: time ratio <= 12, linear growth), once on texts of 10^5 and 10^6
//    lines (one hit a line) and once on the same text of 2 * 10^6 lines;
//  * 10^6 random LineStart and LineFromIndex calls on 2 * 10^6 lines against 2 * 10^4 lines (goal: <= 2 per call).
// Before timing, the buffer's read must give the peer's characters and its search the peer's number of matches.
// The buffer of a replacement is made and closed outside the timing.
// Measured (Release, one core, machine load ~15, medians of 3, two runs): replace all 6.0 / 66-71 ms for 10^5 / 10^6
// hits, growth 10.9-11.9 (before the short-text search and the kept slabs: 13.8 / 152 ms, 11.1 at load ~8); plain
// search 0.93-0.96 of the peer; whole read 0.74-0.77 of the peer.

#include "editor/KxEditBase.h"

#include "KxBenchReporter.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kEditBenchLines = 2000000;

/// The data files lie in a folder of this run's own: two runs at once (the baseline beside a new build) never read a
/// file the other is still writing, nor lose one the other removes at its end.
QString EditBenchPath(int lines)
{
    static const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/KxEditBaseBench_XXXXXX"));
    return folder.path() + QStringLiteral("/KxEditBaseBench_%1.txt").arg(lines);
}

/// A survey data file: "P<number>  <east> <north> <height> Höhe ok" lines with CR LF, about 50 bytes a line.
QString EditBenchFile(int lines)
{
    const QString path = EditBenchPath(lines);
    if (QFile::exists(path)) return path;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> digits(0, 999999);
    QByteArray chunk;
    for (int i = 0; i < lines; ++i) {
        chunk += QStringLiteral("P%1 %2.%3 %4.%5 Höhe ok\r\n")
                     .arg(i, 7, 10, QLatin1Char('0'))
                     .arg(digits(random))
                     .arg(digits(random) % 1000, 3, 10, QLatin1Char('0'))
                     .arg(digits(random))
                     .arg(digits(random) % 1000, 3, 10, QLatin1Char('0'))
                     .toUtf8();
        if (chunk.size() > (1 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
    return path;
}

KxEditBase& EditBenchBuffer(int lines)
{
    static std::map<int, std::unique_ptr<KxEditBase>> buffers;
    auto& buffer = buffers[lines];
    if (!buffer) {
        buffer = std::make_unique<KxEditBase>();
        buffer->SetEncoding(1, 0);
        buffer->ReadFile(EditBenchFile(lines), 0, 0, 100);
    }
    return *buffer;
}

QString PeerRead(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringConverter::Utf8);
    return decoder(bytes);
}

std::u16string BufferText(KxEditBase& buffer)
{
    std::u16string text(static_cast<size_t>(buffer.CharsInDoc()), u'\0');
    buffer.GetText(0, text.data(), buffer.CharsInDoc());
    return text;
}

const std::u16string kNeedle = u"Höhe ok\r\nP00";

std::int64_t PeerCount(const std::u16string& text)
{
    const std::boyer_moore_searcher searcher(kNeedle.begin(), kNeedle.end());
    std::int64_t count = 0;
    for (auto it = text.begin();;) {
        const auto found = searcher(it, text.end());
        if (found.first == text.end()) return count;
        ++count;
        it = found.second;
    }
}

std::int64_t BufferCount(KxEditBase& buffer)
{
    std::vector<std::int64_t> positions;
    std::int64_t line = 0, column = 0;
    const std::int64_t ends[] = {static_cast<std::int64_t>(kNeedle.size())};
    buffer.FindTextW(&line, &column, kNeedle.data(), ends, 1, 1, 1, 0, 0, nullptr, &positions);
    return static_cast<std::int64_t>(positions.size());
}

bool EditBenchAgree()
{
    KxEditBase& buffer = EditBenchBuffer(kEditBenchLines);
    const QString peer = PeerRead(EditBenchFile(kEditBenchLines));
    const std::u16string text = BufferText(buffer);
    if (buffer.LinesInDoc() != kEditBenchLines || text != peer.toStdU16String()) {
        std::fprintf(stderr, "EditBaseBench: the buffer's text differs from the decoded file\n");
        return false;
    }
    if (BufferCount(buffer) != PeerCount(text)) {
        std::fprintf(stderr, "EditBaseBench: the searches disagree\n");
        return false;
    }
    return true;
}

void BM_ReadWhole(benchmark::State& state)
{
    const QString path = EditBenchFile(kEditBenchLines);
    for (auto _ : state) {
        KxEditBase buffer;
        buffer.SetEncoding(1, 0);
        benchmark::DoNotOptimize(buffer.ReadFile(path, 0, 0, 100));
    }
}
BENCHMARK(BM_ReadWhole)->Unit(benchmark::kMillisecond);

void BM_ReadWholePeer(benchmark::State& state)
{
    const QString path = EditBenchFile(kEditBenchLines);
    for (auto _ : state)
        benchmark::DoNotOptimize(PeerRead(path));
}
BENCHMARK(BM_ReadWholePeer)->Unit(benchmark::kMillisecond);

void BM_ReadFirstBlock(benchmark::State& state)
{
    const QString path = EditBenchFile(kEditBenchLines);
    for (auto _ : state) {
        KxEditBase buffer;
        buffer.SetEncoding(1, 0);
        benchmark::DoNotOptimize(buffer.ReadFile(path, 1, 0, 100));
    }
}
BENCHMARK(BM_ReadFirstBlock)->Unit(benchmark::kMillisecond);

void BM_Search(benchmark::State& state)
{
    KxEditBase& buffer = EditBenchBuffer(kEditBenchLines);
    for (auto _ : state)
        benchmark::DoNotOptimize(BufferCount(buffer));
}
BENCHMARK(BM_Search)->Unit(benchmark::kMillisecond);

void BM_SearchPeer(benchmark::State& state)
{
    const std::u16string text = BufferText(EditBenchBuffer(kEditBenchLines));
    for (auto _ : state)
        benchmark::DoNotOptimize(PeerCount(text));
}
BENCHMARK(BM_SearchPeer)->Unit(benchmark::kMillisecond);

/// Replace all of "ok" (one hit a line) on a text of state.range(0) lines, by "OK!".
void BM_ReplaceAll(benchmark::State& state)
{
    const auto lines = static_cast<int>(state.range(0));
    KxEditBase& source = EditBenchBuffer(lines);
    const std::u16string text = BufferText(source);
    for (auto _ : state) {
        state.PauseTiming();
        auto buffer = std::make_unique<KxEditBase>();
        buffer->AddText(text.data(), static_cast<std::int64_t>(text.size()), 1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            buffer->ReplaceAll(0, 0, QStringLiteral("ok"), QStringLiteral("OK!"), 1, 1, 0, 1, nullptr, nullptr));
        // The buffer is closed outside the timing: its memory going back is no part of the replacement.
        state.PauseTiming();
        buffer.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReplaceAll)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

/// The same 2 * 10^6 lines with "ok" on every second line (10^6 hits) or every twentieth (10^5 hits).
const std::u16string& EditBenchHitText(int hits)
{
    static std::map<int, std::u16string> texts;
    std::u16string& text = texts[hits];
    if (text.empty()) {
        const std::u16string all = BufferText(EditBenchBuffer(kEditBenchLines));
        const int every = kEditBenchLines / hits;
        size_t from = 0;
        for (int line = 0; line < kEditBenchLines; ++line) {
            const size_t end = all.find(u"\r\n", from) + 2;
            std::u16string row = all.substr(from, end - from);
            if (line % every != 0) row.replace(row.size() - 4, 2, u"no");
            text += row;
            from = end;
        }
    }
    return text;
}

/// Replace all with state.range(0) hits in the same text of 2 * 10^6 lines.
void BM_ReplaceAllHits(benchmark::State& state)
{
    const std::u16string& text = EditBenchHitText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto buffer = std::make_unique<KxEditBase>();
        buffer->AddText(text.data(), static_cast<std::int64_t>(text.size()), 1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            buffer->ReplaceAll(0, 0, QStringLiteral("ok"), QStringLiteral("OK!"), 1, 1, 0, 1, nullptr, nullptr));
        // The buffer is closed outside the timing: its memory going back is no part of the replacement.
        state.PauseTiming();
        buffer.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReplaceAllHits)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

/// 10^6 random LineStart and LineFromIndex calls on a text of state.range(0) lines.
void BM_LineLookups(benchmark::State& state)
{
    KxEditBase& buffer = EditBenchBuffer(static_cast<int>(state.range(0)));
    std::mt19937_64 random(11);
    std::vector<std::int64_t> lines(1000000), indexes(1000000);
    for (size_t i = 0; i < lines.size(); ++i) {
        lines[i] = static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(buffer.LinesInDoc() + 1));
        indexes[i] = static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(buffer.CharsInDoc()));
    }
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (size_t i = 0; i < lines.size(); ++i)
            sum += buffer.LineStart(lines[i]) + buffer.LineFromIndex(indexes[i]);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_LineLookups)->Arg(20000)->Arg(kEditBenchLines)->Unit(benchmark::kMillisecond);

class EditBaseReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("whole read / readAll+QStringDecoder time ratio (goal <= 1.5)", "BM_ReadWhole", "BM_ReadWholePeer");
        if (const auto first = Time("BM_ReadFirstBlock"))
            std::printf("first block ready: %.2f ms (goal <= 50)\n", *first);
        PrintRatio("plain search / boyer_moore_searcher time ratio (goal <= 2)", "BM_Search", "BM_SearchPeer");
        PrintRatio("replace all 10^6 / 10^5 hits time ratio (goal <= 12)", "BM_ReplaceAll/1000000",
                   "BM_ReplaceAll/100000");
        PrintRatio("replace all 10^6 / 10^5 hits in the same 2*10^6 lines time ratio (goal <= 12)",
                   "BM_ReplaceAllHits/1000000", "BM_ReplaceAllHits/100000");
        PrintRatio("line lookups 2*10^6 / 2*10^4 lines time ratio (goal <= 2)", "BM_LineLookups/2000000",
                   "BM_LineLookups/20000");
        for (int lines : {20000, 100000, 1000000, kEditBenchLines})
            QFile::remove(EditBenchPath(lines));
    }
};
} // namespace

int main(int argc, char** argv)
{
    EditBaseReporter reporter;
    return KxBenchMain(argc, argv, EditBenchAgree, reporter);
}
