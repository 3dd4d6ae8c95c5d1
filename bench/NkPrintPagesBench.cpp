// The file manager's print view on a text file of 10^6 lines (about 50 MB):
//  * preparing the pages ("&Start >>": the print file written and indexed, the page table laid out by the print
//    parameters) against a plain copy of the same lines from file to file (goal: ratio <= 4, one pass over the file
//    each, not one read of the file per page);
//  * drawing the last page against drawing the first page (goal: ratio <= 2: a page reads its own lines, wherever it
//    lies in the print file).
// Before timing, the view must hold every line and as many pages as the lines fill.

#include "KxPrintView.h"
#include "NkApp.h"
#include "framework/CPrintParams.h"
#include "platform/KxPrinterService.h"

#include "KxBenchReporter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace
{
constexpr int kPrintBenchLines = 1000000;

QString PrintBenchPath()
{
    return QDir::tempPath() + QStringLiteral("/NkPrintPagesBench.txt");
}

QString PrintBenchCopyPath()
{
    return QDir::tempPath() + QStringLiteral("/NkPrintPagesBench.copy");
}

/// Lines "<number>;<east>;<north>;<height>;Straße" with CR LF.
QString PrintBenchFile()
{
    const QString path = PrintBenchPath();
    if (QFile::exists(path))
        return path;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray chunk;
    for (int i = 0; i < kPrintBenchLines; ++i) {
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

std::unique_ptr<KxPrintView> StartedView()
{
    const QStringList files{PrintBenchFile()};
    auto view = std::make_unique<KxPrintView>([files] { return files; });
    view->OnStart();
    return view;
}

std::int64_t PagesInUse(KxPrintView& view)
{
    std::int64_t pages = 0;
    while (view.GetPrintParams()->GetPageOf(pages + 1) >= 0)
        ++pages;
    return pages;
}

bool PrintBenchAgree()
{
    std::unique_ptr<KxPrintView> view = StartedView();
    CPrintParams& params = *view->GetPrintParams();
    const std::int64_t perPage = params.m_nLinesPerPage[1];
    const std::int64_t expected = perPage > 0 ? (kPrintBenchLines + perPage - 1) / perPage : -1;
    if (view->GetLineCount() == kPrintBenchLines && PagesInUse(*view) == expected && view->GetLastPage() == expected)
        return true;
    std::fprintf(stderr, "the view holds %lld lines on %lld pages, not %d lines on %lld pages\n",
                 static_cast<long long>(view->GetLineCount()), static_cast<long long>(PagesInUse(*view)),
                 kPrintBenchLines, static_cast<long long>(expected));
    return false;
}

void BM_PreparePages(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(StartedView()->GetLastPage());
}
BENCHMARK(BM_PreparePages)->Unit(benchmark::kMillisecond);

void BM_CopyLinesPeer(benchmark::State& state)
{
    for (auto _ : state) {
        QFile source(PrintBenchFile());
        QFile target(PrintBenchCopyPath());
        source.open(QIODevice::ReadOnly);
        target.open(QIODevice::WriteOnly | QIODevice::Truncate);
        std::int64_t lines = 0;
        while (!source.atEnd()) {
            const QString line = QString::fromUtf8(source.readLine()).chopped(2);
            target.write(line.toUtf8() + "\r\n");
            ++lines;
        }
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_CopyLinesPeer)->Unit(benchmark::kMillisecond);

void DrawPages(benchmark::State& state, bool last)
{
    std::unique_ptr<KxPrintView> view = StartedView();
    const std::int64_t page = view->GetPrintParams()->GetPageOf(last ? view->GetLastPage() : 1) + 1;
    QImage image(800, 1100, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.scale(0.15, 0.15);
        view->PrintHeader(painter, page);
        view->PrintPage(painter, page);
    }
}

void BM_DrawLastPage(benchmark::State& state)
{
    DrawPages(state, true);
}
BENCHMARK(BM_DrawLastPage)->Unit(benchmark::kMillisecond);

void BM_DrawFirstPage(benchmark::State& state)
{
    DrawPages(state, false);
}
BENCHMARK(BM_DrawFirstPage)->Unit(benchmark::kMillisecond);

class PrintBenchReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("preparing the pages / plain copy time ratio (goal <= 4)", "BM_PreparePages", "BM_CopyLinesPeer");
        PrintRatio("last page / first page drawing time ratio (goal <= 2)", "BM_DrawLastPage", "BM_DrawFirstPage");
        QFile::remove(PrintBenchPath());
        QFile::remove(PrintBenchCopyPath());
    }
};
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    NkApp app;
    kxw::PrinterService::Scoped printers{[] {
        auto backend = std::make_unique<kxw::PdfPrinterBackend>();
        backend->AddPrinter(kxw::FakePrinter(QStringLiteral("Bench A4 600"), 600, QPageSize::A4, false));
        return backend;
    }()};
    app.SetPrinterName(QStringLiteral("Bench A4 600"));
    PrintBenchReporter reporter;
    return KxBenchMain(argc, argv, PrintBenchAgree, reporter);
}
