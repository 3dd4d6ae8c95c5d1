// The Toporail 3 alignment file (code 2014): 10^5 and 10^6 records over 10^3 alignments (100 or 1000 horizontal
// elements of 20 m each: straights, clothoids and arcs in turn, six-tab records from the running station), loaded
// through the collection with every alignment of the list chosen, and as the peer a bare pass over the same file
// in the same run: the bytes read at once, each line split at its tabs, the fields read with std::from_chars and
// the element made with the same constructor (KxAxis::AddHzElement), one alignment per section, nothing else.
// Goals: the load grows linearly (time ratio from 10^5 to 10^6 records at most 12) and costs at most 3x the bare
// pass. Before anything is timed the load is checked: the number of alignments, every element count and the start
// of every 37th alignment's elements within 1e-6 m.

#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/formats/KxAxisFileFormats.h"
#include "axis/formats/KxAxisToporail3File.h"
#include "geometry/KxPoint.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kAlignments = 1000;
constexpr double kLength = 20.0;

/// The elements of alignment `number` (the same for the writer and the check).
std::unique_ptr<KxAxis> BenchAxis(int number, int elements)
{
    auto axis = std::make_unique<KxAxis>(QStringLiteral("A%1").arg(number));
    double x = 1000.0 * number;
    double y = 5000.0;
    double phi = 50.0;
    const double k = 1.0 / 400.0;
    for (int i = 0; i < elements; ++i) {
        const double k1 = i % 4 == 2 || i % 4 == 3 ? k : 0.0;
        const double k2 = i % 4 == 1 || i % 4 == 2 ? k : 0.0;
        axis->AddHzElement(x, y, phi, kLength * i, kLength * (i + 1), k1, k2, 1);
        KxPoint end;
        phi = axis->GetElementEnd(i, &end, nullptr, nullptr);
        x = end.x;
        y = end.y;
    }
    return axis;
}

QString Radius(double k)
{
    return k == 0.0 ? QStringLiteral("0") : QString::number(1.0 / k, 'f', 3);
}

/// The file of the records, written once per size into a folder that lives as long as the program.
QString WriteFile(const QString& path, int records)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return QString();
    const int perAxis = records / kAlignments;
    QByteArray text = "@XTRA\r\n";
    for (int a = 0; a < kAlignments; ++a) {
        const auto axis = BenchAxis(a, perAxis);
        text += QStringLiteral("N\t%1\tGLEIS\tN\r\n").arg(a).toLatin1();
        for (int i = 0; i < perAxis; ++i) {
            const KxHzElement& e = *axis->GetHzElement(i);
            KxPoint start;
            const double phi = e.GetStart(&start);
            const char kind = e.GetKind() == 1 ? 'D' : e.GetKind() == 2 ? 'C' : 'R';
            text += kind;
            text += QStringLiteral("\t%1\t%2\t%3\t%4\t%5\t%6\r\n")
                        .arg(start.x, 0, 'f', 6)
                        .arg(start.y, 0, 'f', 6)
                        .arg(phi, 0, 'f', 9)
                        .arg(e.GetLength(), 0, 'f', 6)
                        .arg(Radius(e.GetStartCurvature()))
                        .arg(Radius(e.GetEndCurvature()))
                        .toLatin1();
        }
        if (text.size() > (1 << 24)) {
            file.write(text);
            text.clear();
        }
    }
    file.write(text);
    return path;
}

/// The program's formats without their file dialogs, which the benchmark never reaches.
class BenchFormats : public KxAxisFileFormats
{
public:
    bool ChooseLoadFiles(const QString&, KxAxisLoadChoice&) override { return false; }
    bool AskReb040Options(int*) override { return false; }
    bool ChooseSaveFile(const KxAxisSaveRequest&, KxAxisSaveChoice&) override { return false; }
    long long ChooseOneAxis(const QStringList&) override { return -1; }
};

int LoadThroughCollection(const QString& path, KxAxesFacade& axes)
{
    KxRecordingFeedback feedback;
    feedback.DecideWith([](KxDecision&) { return true; });
    return axes.LoadFile(path, KxAxisToporail3File::kCode, nullptr, feedback);
}

bool Same(const KxAxesFacade& loaded, int records, std::string& why)
{
    const int perAxis = records / kAlignments;
    if (loaded.GetCount() != kAlignments) {
        why = "alignments: " + std::to_string(loaded.GetCount());
        return false;
    }
    for (int a = 0; a < kAlignments; ++a) {
        const KxAxis* axis = loaded.GetAxis(a);
        if (axis->GetHzElementCount() != perAxis) {
            why = "alignment " + std::to_string(a) + ": " + std::to_string(axis->GetHzElementCount()) + " elements";
            return false;
        }
        if (a % 37 != 0) continue;
        const auto original = BenchAxis(a, perAxis);
        for (std::int64_t i = 0; i < perAxis; ++i) {
            KxPoint read, written;
            axis->GetHzElement(i)->GetStart(&read);
            original->GetHzElement(i)->GetStart(&written);
            if (read.DistTo(written) > 1e-6) {
                why = "alignment " + std::to_string(a) + ", element " + std::to_string(i);
                return false;
            }
        }
    }
    return true;
}

const QString& BenchFile(int records, std::string& why)
{
    static QTemporaryDir dir;
    static std::map<int, QString> files;
    static std::map<int, std::string> failures;
    if (auto found = files.find(records); found != files.end()) {
        why = failures[records];
        return found->second;
    }
    const QString path = WriteFile(dir.filePath(QStringLiteral("bench%1.xtr").arg(records)), records);
    std::string failure = path.isEmpty() ? "not written" : "";
    if (failure.empty()) {
        KxAxesFacade loaded(nullptr);
        if (LoadThroughCollection(path, loaded) != 1)
            failure = "not loaded";
        else
            Same(loaded, records, failure);
    }
    failures[records] = failure;
    why = failure;
    return files.emplace(records, path).first->second;
}

void InstallFormats()
{
    static BenchFormats formats;
    KxAxesFacade::SetFormats(&formats);
}

void Toporail3Load(benchmark::State& state)
{
    InstallFormats();
    const int records = static_cast<int>(state.range(0));
    std::string why;
    const QString& path = BenchFile(records, why);
    if (!why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) {
        KxAxesFacade axes(nullptr);
        if (LoadThroughCollection(path, axes) != 1) state.SkipWithError("not loaded");
        benchmark::DoNotOptimize(axes.GetCount());
    }
    state.counters["records"] = records;
}

// ---- The peer --------------------------------------------------------------------------------------------------

double BareField(const char* from, const char* to)
{
    double value = 0.0;
    std::from_chars(from, to, value);
    return value;
}

/// The bare pass: every section into an alignment of its elements; the number of elements made.
std::int64_t BarePass(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = file.readAll();
    std::vector<std::unique_ptr<KxAxis>> axes;
    std::int64_t made = 0;
    double running = 0.0;
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    while (p < end) {
        const char* lineEnd = p;
        while (lineEnd < end && *lineEnd != '\r' && *lineEnd != '\n')
            ++lineEnd;
        const char* fields[8];
        const char* ends[8];
        int count = 0;
        for (const char* q = p; q < lineEnd && count < 8;) {
            while (q < lineEnd && *q == '\t')
                ++q;
            if (q >= lineEnd) break;
            fields[count] = q;
            while (q < lineEnd && *q != '\t')
                ++q;
            ends[count++] = q;
        }
        if (count > 0 && ends[0] - fields[0] == 1 && *fields[0] == 'N') {
            axes.push_back(std::make_unique<KxAxis>(QString::fromLatin1(fields[1], ends[1] - fields[1])));
            running = 0.0;
        } else if (count == 7 && !axes.empty()) {
            const double length = BareField(fields[4], ends[4]);
            const double r1 = BareField(fields[5], ends[5]);
            const double r2 = BareField(fields[6], ends[6]);
            made += axes.back()->AddHzElement(BareField(fields[1], ends[1]), BareField(fields[2], ends[2]),
                                              BareField(fields[3], ends[3]), running, running + length,
                                              r1 == 0.0 ? 0.0 : 1.0 / r1, r2 == 0.0 ? 0.0 : 1.0 / r2, 1);
            running += length;
        }
        p = lineEnd;
        while (p < end && (*p == '\r' || *p == '\n'))
            ++p;
    }
    return made;
}

void Toporail3BarePass(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    std::string why;
    const QString& path = BenchFile(records, why);
    if (!why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state)
        if (BarePass(path) != records) state.SkipWithError("bare pass lost elements");
    state.counters["records"] = records;
}
} // namespace

BENCHMARK(Toporail3Load)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Toporail3BarePass)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
