// The open of a data file of 2 * 10^6 lines (about 100 MB) in the editor's document:
//  * the first window of text: the first block of the document's two-pass load, which its views show at once
//    (goal: <= 100 ms whatever the file's size);
//  * the whole open of the document (both passes) against the text buffer's own read of the same file in one pass
//    (goal: ratio <= 1.5).
// Before timing, the document's text must equal the buffer's.

#include "TaveroDoc.h"
#include "editor/KxEditBase.h"

#include "KxBenchReporter.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace
{
constexpr int kOpenBenchLines = 2000000;

QString OpenBenchPath()
{
    return QDir::tempPath() + QStringLiteral("/TaveroOpenBench.txt");
}

/// Lines "<number>;<east>;<north>;<height>;Straße" with CR LF, about 52 bytes of UTF-8 each.
QString OpenBenchFile()
{
    const QString path = OpenBenchPath();
    if (QFile::exists(path)) return path;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray chunk;
    for (int i = 0; i < kOpenBenchLines; ++i) {
        chunk += QByteArray::number(100000 + i) + ';' + QByteArray::number(4500000.0 + i * 0.731, 'f', 3) + ';' +
                 QByteArray::number(5400000.0 - i * 0.517, 'f', 3) + ';' + QByteArray::number(300.0 + i % 97, 'f', 2) +
                 ";Stra\xc3\x9f" "e\r\n";
        if (chunk.size() > (1 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
    return path;
}

std::u16string TextOf(KxEditBase& buffer)
{
    std::u16string text(static_cast<size_t>(buffer.CharsInDoc()), u'\0');
    buffer.GetText(0, text.data(), buffer.CharsInDoc());
    return text;
}

bool OpenBenchAgree()
{
    TaveroDoc doc;
    doc.GetBase().SetEncoding(1, 0);
    doc.LoadText(OpenBenchFile());
    KxEditBase buffer;
    buffer.SetEncoding(1, 0);
    buffer.ReadFile(OpenBenchFile(), 0, 0, 100);
    if (doc.GetBase().LinesInDoc() == kOpenBenchLines && TextOf(doc.GetBase()) == TextOf(buffer)) return true;
    std::fprintf(stderr, "the document's text differs from the buffer's read\n");
    return false;
}

void BM_DocumentFirstWindow(benchmark::State& state)
{
    const QString path = OpenBenchFile();
    for (auto _ : state) {
        TaveroDoc doc;
        doc.GetBase().SetEncoding(1, 0);
        benchmark::DoNotOptimize(doc.GetBase().ReadFile(path, 1, 0, 100));
    }
}
BENCHMARK(BM_DocumentFirstWindow)->Unit(benchmark::kMillisecond);

void BM_DocumentOpen(benchmark::State& state)
{
    const QString path = OpenBenchFile();
    for (auto _ : state) {
        TaveroDoc doc;
        doc.GetBase().SetEncoding(1, 0);
        benchmark::DoNotOptimize(doc.LoadText(path));
    }
}
BENCHMARK(BM_DocumentOpen)->Unit(benchmark::kMillisecond);

void BM_BufferReadPeer(benchmark::State& state)
{
    const QString path = OpenBenchFile();
    for (auto _ : state) {
        KxEditBase buffer;
        buffer.SetEncoding(1, 0);
        benchmark::DoNotOptimize(buffer.ReadFile(path, 0, 0, 100));
    }
}
BENCHMARK(BM_BufferReadPeer)->Unit(benchmark::kMillisecond);

class OpenBenchReporter : public KxBenchReporter
{
    void Summary() override
    {
        if (const auto first = Time("BM_DocumentFirstWindow"))
            std::printf("first window of text: %.2f ms (goal <= 100)\n", *first);
        PrintRatio("whole open / buffer read time ratio (goal <= 1.5)", "BM_DocumentOpen", "BM_BufferReadPeer");
        QFile::remove(OpenBenchPath());
    }
};
} // namespace

int main(int argc, char** argv)
{
    OpenBenchReporter reporter;
    return KxBenchMain(argc, argv, OpenBenchAgree, reporter);
}
