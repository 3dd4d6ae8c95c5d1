// The ProVI keyword layout (code 2011): files of 10^5 and 10^6 element records (each after its "HP" main point:
// straights, clothoids of method 2 and arcs in turn, 20 m each) loaded by the reader, and as the peer a bare pass
// over the same file that splits every line at "#" and "=", reads the same values and builds each element with the
// same constructor (KxHzElement::SetParams) into an alignment, nothing else. Goals: the load grows linearly (time
// ratio from 10^5 to 10^6 records at most 12) and costs at most 3x the bare pass in the same run. Before anything is
// timed the load is checked: one alignment of as many elements as records, whose last element ends where the
// generated chain does (1e-6 m).

#include "axis/KxAxis.h"
#include "axis/KxAxisFormats.h"
#include "axis/KxHzElement.h"
#include "axis/formats/KxAxisProviFile.h"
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
constexpr double kLength = 20.0;
constexpr double kCurvature = 1.0 / 400.0;

/// The file of the size (records) with the end point of its chain, written once per size.
struct BenchFile
{
    QString path;
    KxPoint end;
};

const BenchFile& FileOf(int records)
{
    static QTemporaryDir dir;
    static std::map<int, BenchFile> files;
    auto found = files.find(records);
    if (found != files.end()) return found->second;
    BenchFile file{dir.filePath(QStringLiteral("A%1.ABC").arg(records)), KxPoint()};
    QFile out(file.path);
    out.open(QIODevice::WriteOnly);
    KxAxis chain;
    double x = 1000.0, y = 5000.0, phi = 50.0;
    for (int i = 0; i < records; ++i) {
        const double station = kLength * i;
        out.write(QStringLiteral("HP#STAT=%1#RW=%2#HW=%3\r\n")
                      .arg(station, 0, 'f', 6)
                      .arg(x, 0, 'f', 6)
                      .arg(y, 0, 'f', 6)
                      .toLatin1());
        const int kind = i % 4;
        const double k1 = kind == 2 || kind == 3 ? kCurvature : 0.0;
        const double k2 = kind == 1 || kind == 2 ? kCurvature : 0.0;
        if (kind == 1 || kind == 3)
            out.write(QStringLiteral("UB#METH=2#WIN=%1#L1=%2#RAD1=%3#RAD2=%4\r\n")
                          .arg(phi, 0, 'f', 10)
                          .arg(kLength)
                          .arg(k1 > 0 ? 400 : 0)
                          .arg(k2 > 0 ? 400 : 0)
                          .toLatin1());
        else
            out.write(QStringLiteral("FE#WIN=%1#L=%2#RAD=%3\r\n")
                          .arg(phi, 0, 'f', 10)
                          .arg(kLength)
                          .arg(k1 > 0 ? 400 : 0)
                          .toLatin1());
        KxHzElement element;
        element.SetParams(x, y, phi, station, station + kLength, k1, k2, kHzLinear);
        KxPoint end;
        phi = element.GetEnd(&end);
        x = end.x;
        y = end.y;
    }
    file.end = KxPoint(x, y);
    return files.emplace(records, file).first->second;
}

bool Checked(int records, const BenchFile& file, std::string& why)
{
    static std::map<int, std::string> results;
    auto found = results.find(records);
    if (found != results.end()) {
        why = found->second;
        return why.empty();
    }
    std::vector<std::unique_ptr<KxAxis>> axes;
    std::vector<KxAxisLoadAddition> additions;
    KxRecordingFeedback feedback;
    std::string failure;
    if (!KxAxisProviFile().Read(file.path, nullptr, feedback, axes, additions) || axes.size() != 1)
        failure = "not loaded";
    else if (axes.front()->GetHzElementCount() != records)
        failure = "elements: " + std::to_string(axes.front()->GetHzElementCount());
    else {
        KxPoint end;
        axes.front()->GetHzElement(records - 1)->GetEnd(&end);
        if (end.DistTo(file.end) > 1e-6) failure = "end off by " + std::to_string(end.DistTo(file.end));
    }
    results[records] = failure;
    why = failure;
    return failure.empty();
}

void ProviLoad(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    const BenchFile& file = FileOf(records);
    std::string why;
    if (!Checked(records, file, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) {
        std::vector<std::unique_ptr<KxAxis>> axes;
        std::vector<KxAxisLoadAddition> additions;
        KxRecordingFeedback feedback;
        benchmark::DoNotOptimize(KxAxisProviFile().Read(file.path, nullptr, feedback, axes, additions));
    }
    state.counters["records"] = records;
}

// ---- The peer --------------------------------------------------------------------------------------------------

double Number(const char* from, const char* to)
{
    double value = 0.0;
    std::from_chars(from, to, value);
    return value;
}

void BareLoad(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    const BenchFile& file = FileOf(records);
    for (auto _ : state) {
        QFile in(file.path);
        in.open(QIODevice::ReadOnly);
        const QByteArray bytes = in.readAll();
        KxAxis axis;
        double x = 0.0, y = 0.0, station = 0.0;
        const char* p = bytes.constData();
        const char* end = p + bytes.size();
        while (p < end) {
            const char* line = p;
            while (p < end && *p != '\r' && *p != '\n')
                ++p;
            const char* stop = p;
            while (p < end && (*p == '\r' || *p == '\n'))
                ++p;
            const bool main = stop - line > 2 && line[0] == 'H' && line[1] == 'P';
            double values[6] = {};
            for (const char* f = line; f < stop;) {
                const char* key = f;
                while (f < stop && *f != '#')
                    ++f;
                const char* eq = key;
                while (eq < f && *eq != '=')
                    ++eq;
                if (eq < f) {
                    const std::string name(key, eq);
                    const double value = Number(eq + 1, f);
                    if (name == "STAT") values[0] = value;
                    if (name == "RW") values[1] = value;
                    if (name == "HW") values[2] = value;
                    if (name == "WIN") values[3] = value;
                    if (name == "L" || name == "L1") values[4] = value;
                    if (name == "RAD" || name == "RAD1") values[5] = value;
                }
                if (f < stop) ++f;
            }
            if (main) {
                station = values[0];
                x = values[1];
                y = values[2];
                continue;
            }
            auto element = std::make_unique<KxHzElement>(&axis);
            const double k = values[5] != 0.0 ? 1.0 / values[5] : 0.0;
            element->SetParams(x, y, values[3], station, station + values[4], k, k, kHzLinear);
            axis.AddHzElement(std::move(element));
        }
        benchmark::DoNotOptimize(axis.GetHzElementCount());
    }
    state.counters["records"] = records;
}
} // namespace

BENCHMARK(ProviLoad)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BareLoad)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
