// A keystroke in the editor window with the repaint of its one line, in the middle of a data file of 2 * 10^6 lines
// (100 MB of characters) and of one of 2 * 10^4 lines (1 MB) in the same run: a letter typed and taken back with
// Backspace, each followed by the paint of the caret line into a picture.
// Goal: a keystroke with its repaint <= 1 ms in the 100 MB text and <= 1.5 x the same keystroke in the 1 MB text.
// The texts are read from files as the editor opens a data file. Before timing, the typed letter must stand in the
// text and Backspace must restore it.

#include "editor/KxEditBase.h"
#include "editor/ui/KxEditCore.h"
#include "editor/ui/KxEditKeys.h"

#include "KxBenchApplication.h"
#include "KxBenchReporter.h"

#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace
{
constexpr std::int64_t kKeysBigLines = 2000000;
constexpr std::int64_t kKeysSmallLines = 20000;

/// A file of survey data lines of 50 characters with their CR LF, in a folder that goes with the program.
QString KeysBenchFile(std::int64_t lines)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("keys%1.txt").arg(lines));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray chunk;
    char line[64];
    for (std::int64_t i = 0; i < lines; ++i) {
        std::snprintf(line, sizeof line, "P%07lld %06lld.%03d %06lld.%03d 0412.%03d Hoehe ok\r\n",
                      static_cast<long long>(i), static_cast<long long>(i % 999983), static_cast<int>(i % 1000),
                      static_cast<long long>((i * 7) % 999983), static_cast<int>((i * 3) % 1000),
                      static_cast<int>((i * 11) % 1000));
        chunk += line;
        if (chunk.size() > (1 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
    return path;
}

struct KeysBenchWindow
{
    KxEditBase base;
    KxEditCore core;
    QImage image;

    explicit KeysBenchWindow(std::int64_t lines)
    {
        base.ReadFile(KeysBenchFile(lines), 0, 0, 100);
        core.SetEditBase(&base);
        core.resize(1200, 900);
        core.InitView();
        core.StoreEditParam(12, 1);
        image = QImage(core.size(), QImage::Format_RGB32);
        core.GotoLineCol(lines / 2, 20, 1, 1);
    }

    void Key(int key, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        core.Keys().KeyPress(&press);
    }

    /// The repaint of the caret line, as the window paints the line it invalidated.
    void PaintCaretLine()
    {
        const int y = core.m_TopMargin + static_cast<int>(core.m_Line - core.m_TopLine) * core.m_LineHeight;
        QPainter painter(&image);
        core.PaintArea(painter, QRect(0, y, image.width(), core.m_LineHeight));
    }

    void TypeAndTakeBack()
    {
        Key(Qt::Key_X, QStringLiteral("x"));
        PaintCaretLine();
        Key(Qt::Key_Backspace, QStringLiteral("\b"));
        PaintCaretLine();
    }
};

KeysBenchWindow& KeysBenchWindowOf(std::int64_t lines)
{
    static std::map<std::int64_t, std::unique_ptr<KeysBenchWindow>> windows;
    auto& window = windows[lines];
    if (!window) window = std::make_unique<KeysBenchWindow>(lines);
    return *window;
}

/// Two keystrokes (the letter and Backspace) with their repaints per iteration.
void BM_Keystroke(benchmark::State& state)
{
    KeysBenchWindow& window = KeysBenchWindowOf(state.range(0));
    std::int64_t n = 0;
    for (auto _ : state) {
        window.TypeAndTakeBack();
        benchmark::DoNotOptimize(window.image.constBits());
        if (++n % 4096 == 0) {
            state.PauseTiming();
            window.base.ResetUndoStack();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_Keystroke)->Arg(kKeysSmallLines)->Arg(kKeysBigLines)->Unit(benchmark::kMicrosecond);

bool KeysBenchAgree()
{
    for (const std::int64_t lines : {kKeysSmallLines, kKeysBigLines}) {
        KeysBenchWindow& window = KeysBenchWindowOf(lines);
        const std::int64_t line = window.core.m_Line, column = window.core.m_Col;
        const std::int64_t chars = window.base.CharsInDoc();
        window.Key(Qt::Key_X, QStringLiteral("x"));
        const bool typed = window.base.CharsInDoc() == chars + 1 && window.base.GetChar(line, column) == 'x' &&
                           window.core.m_Col == column + 1;
        window.Key(Qt::Key_Backspace, QStringLiteral("\b"));
        const bool back = window.base.CharsInDoc() == chars && window.base.GetChar(line, column) != 'x' &&
                          window.core.m_Col == column;
        if (!typed || !back) {
            std::fprintf(stderr, "typing or Backspace went wrong in the text of %lld lines\n",
                         static_cast<long long>(lines));
            return false;
        }
    }
    return true;
}

class KeysReporter : public KxBenchReporter
{
    void Summary() override
    {
        const std::string big = "BM_Keystroke/" + std::to_string(kKeysBigLines);
        const std::string small = "BM_Keystroke/" + std::to_string(kKeysSmallLines);
        if (const auto time = Time(big))
            std::printf("keystroke with its line repaint in 100 MB: %.3f ms (goal <= 1)\n", *time / 2 / 1000);
        PrintRatio("keystroke 100 MB / 1 MB time ratio (goal <= 1.5)", big, small);
    }
};
} // namespace

int main(int argc, char** argv)
{
    KxBenchApplication application(argc, argv);
    KeysReporter reporter;
    return KxBenchMain(argc, argv, KeysBenchAgree, reporter);
}
