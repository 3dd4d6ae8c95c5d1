// Reading and writing the line files of other systems at 10^5 and 10^6 records, each in the same run as a plain C
// parse of every line of the same file once (fgets, the columns or fields cut out and converted with strtod and
// strtol), which is checked before timing to find every record:
//  - KOO line file (type 64) with KNÜPFER: every record on line number 7, in runs of nine between points of line 0,
//    so that reading joins all runs into one line and chains its points nearest end to nearest end;
//  - LSS line file (type 66) of 10^3 polylines, the first and last vertex of each marked;
//  - MDD line file (type 86): polylines of ten records (start, eight inner vertices, end) under one header.
// Writing formats every record of the save protocol (polyline starts and vertices).
// Goal: growth at most 12 times for ten times the records; every reader within 2 times the plain C parse.
// The chain of a joined KOO line takes each next point from a grid of the remaining points: the search of every
// remaining point at every step made reading 10^5 records on one line number take minutes.
// The program prints the ratios. Like the programs, it makes the suite's heap settings (kxw::HeapSettings) first.

#include "koo/KxKooLinFile.h"
#include "lss/KxLssLinFile.h"
#include "mdd/KxMddFile.h"
#include "stdfile/KxObjInfoText.h"


#include "KxBenchFixedColumns.h"
#include "KxBenchReporter.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <type_traits>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
QTemporaryDir& ExchangeBenchDir()
{
    static QTemporaryDir dir;
    return dir;
}

/// The position of record k: along the x axis with a small wiggle, so that each next point is the nearest.
double ExchangeBenchX(std::int64_t k)
{
    return 2500000.0 + 0.5 * static_cast<double>(k);
}
double ExchangeBenchY(std::int64_t k)
{
    return 5600000.0 + 0.05 * static_cast<double>(k % 7);
}

/// Writes the file once; `line` gives the text of record k.
template <class LineOf> QString ExchangeBenchFile(const char* stem, std::int64_t records, LineOf line)
{
    const QString path = ExchangeBenchDir().filePath(QStringLiteral("%1-%2").arg(QString::fromLatin1(stem)).arg(records));
    if (QFile::exists(path)) return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return path;
    std::string text;
    for (std::int64_t k = 0; k < records; ++k) {
        text += line(k);
        text += "\r\n";
        if (text.size() > (1u << 20)) {
            file.write(text.data(), static_cast<qint64>(text.size()));
            text.clear();
        }
    }
    file.write(text.data(), static_cast<qint64>(text.size()));
    return path;
}

// ---- KOO ---------------------------------------------------------------------------------------------

/// Every tenth record a point of line 0, the others line 7.
long KooBenchLine(std::int64_t k)
{
    return k % 10 == 0 ? 0 : 7;
}

QString KooBenchFile(std::int64_t records)
{
    return ExchangeBenchFile("line.koo", records, [](std::int64_t k) {
        char line[96];
        std::snprintf(line, sizeof line, "%10lld %5ld %5d %5d %11.3f %11.3f %10.3f", static_cast<long long>(k),
                      KooBenchLine(k), 3, 2, ExchangeBenchX(k) - 2500000.0, ExchangeBenchY(k) - 5600000.0, 45.5);
        return std::string(line);
    });
}

// ---- LSS ---------------------------------------------------------------------------------------------

constexpr std::int64_t kLssBenchPolylines = 1000;

QString LssBenchFile(std::int64_t records)
{
    const std::int64_t each = records / kLssBenchPolylines;
    return ExchangeBenchFile("line.001", records, [each](std::int64_t k) {
        const std::int64_t at = k % each;
        const char* first = at == 0 ? "." : "";
        const char* last = at == each - 1 ? "." : "";
        char line[128];
        std::snprintf(line, sizeof line, "21, P%lld, %.3f, %.3f, %.3f, %s7%s", static_cast<long long>(k),
                      ExchangeBenchX(k), ExchangeBenchY(k), 45.5, first, last);
        return std::string(line);
    });
}

// ---- MDD ---------------------------------------------------------------------------------------------

/// Vertex kind of record k: polylines of ten records, 1 starting, 3 ending, 2 between.
int MddBenchKind(std::int64_t k)
{
    const std::int64_t at = k % 10;
    return at == 0 ? 1 : at == 9 ? 3 : 2;
}

QString MddBenchFile(std::int64_t records)
{
    return ExchangeBenchFile("line.mdd", records, [](std::int64_t k) {
        char line[96];
        std::snprintf(line, sizeof line, "%s%03d%03d%d  %10lld %11.2f %11.2f %7.2f", k == 0 ? "* G1\r\n" : "", 12, 5,
                      MddBenchKind(k), static_cast<long long>(k), ExchangeBenchX(k), ExchangeBenchY(k), 45.5);
        return std::string(line);
    });
}

// ---- Reading and writing through the files -------------------------------------------------------------

/// Reads every record of the open file; the number of polyline starts.
std::int64_t ExchangeBenchReadAll(KxStdFile& file)
{
    std::int64_t starts = 0;
    char16_t name[16];
    double x = 0, y = 0, z = 0, sum = 0;
    for (std::int64_t record = 1;; ++record) {
        std::uint32_t validity = 0;
        if (file.Read(name, &validity, record, &x, &y, &z, nullptr, nullptr) < 0) break;
        if (validity == 0x20) ++starts;
        sum += x + y + z;
    }
    benchmark::DoNotOptimize(sum);
    return starts;
}

template <class File> void ExchangeBenchRead(benchmark::State& state, const QString& path)
{
    std::int64_t starts = 0;
    for (auto _ : state) {
        File file(nullptr);
        file.SetShowDialog(0);
        if constexpr (std::is_same_v<File, KxKooLinFile>) file.SetJoinLines(1);
        if (!file.Open(path, 1)) {
            state.SkipWithError("the file does not open");
            return;
        }
        starts = ExchangeBenchReadAll(file);
        file.Close(1);
    }
    state.counters["polylines"] = static_cast<double>(starts);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

/// Writes polylines of `each` vertices (a start record before each) with the object code 7.
template <class File> void ExchangeBenchWrite(benchmark::State& state, const char* name, std::int64_t each)
{
    const QString path = ExchangeBenchDir().filePath(QString::fromLatin1(name));
    tag_OBJINFO info;
    KxObjInfoText::FromString(QStringLiteral("7"), &info, 0);
    for (auto _ : state) {
        File file(nullptr);
        file.SetShowDialog(0);
        if (!file.Open(path, 4)) {
            state.SkipWithError("the file does not open");
            return;
        }
        for (std::int64_t k = 0; k < state.range(0); ++k) {
            if (k % each == 0) file.Write(u"                ", 0, 0, 0, 0x20, &info, nullptr);
            const std::u16string point = QString::number(k).rightJustified(16).toStdU16String();
            file.Write(point.c_str(), ExchangeBenchX(k), ExchangeBenchY(k), 45.5, 7, &info, nullptr);
        }
        file.Close();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

/// The MDD file takes its type, not the project's points.
class KxMddBenchFile : public KxMddFile
{
public:
    explicit KxMddBenchFile(KxPointArray*) : KxMddFile(kLineType) {}
};

/// The LSS file takes nothing.
class KxLssBenchFile : public KxLssLinFile
{
public:
    explicit KxLssBenchFile(KxPointArray*) {}
};

void BM_KooReadJoined(benchmark::State& state)
{
    ExchangeBenchRead<KxKooLinFile>(state, KooBenchFile(state.range(0)));
}
void BM_KooWrite(benchmark::State& state)
{
    ExchangeBenchWrite<KxKooLinFile>(state, "out.koo", state.range(0));
}
void BM_LssRead(benchmark::State& state)
{
    ExchangeBenchRead<KxLssBenchFile>(state, LssBenchFile(state.range(0)));
}
void BM_LssWrite(benchmark::State& state)
{
    ExchangeBenchWrite<KxLssBenchFile>(state, "out.001", state.range(0) / kLssBenchPolylines);
}
void BM_MddRead(benchmark::State& state)
{
    ExchangeBenchRead<KxMddBenchFile>(state, MddBenchFile(state.range(0)));
}
void BM_MddWrite(benchmark::State& state)
{
    ExchangeBenchWrite<KxMddBenchFile>(state, "out.mdd", 10);
}

// ---- The plain C parses ------------------------------------------------------------------------------

struct ExchangePeerSums
{
    std::int64_t records = 0;
    double values = 0;
};

/// Every line through fgets; `record` adds a record's values, false for a line that is none.
template <class Record> bool ExchangePeerRead(const QString& path, ExchangePeerSums& sums, Record record)
{
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!file) return false;
    char line[300];
    while (std::fgets(line, sizeof line, file)) {
        if (record(line, std::strlen(line), sums.values)) ++sums.records;
    }
    std::fclose(file);
    return true;
}

bool KooPeerRecord(const char* line, std::size_t length, double& values)
{
    if (length < 29) return false;
    char name[12];
    KxBenchColumn(line, length, 0, 10, name);
    values += static_cast<double>(KxBenchColumnInteger(line, length, 11, 5)) + KxBenchColumnNumber(line, length, 29, 11) +
              KxBenchColumnNumber(line, length, 41, 11) + KxBenchColumnNumber(line, length, 53, 10);
    return true;
}

bool LssPeerRecord(const char* line, std::size_t, double& values)
{
    char* end = nullptr;
    if (std::strtol(line, &end, 10) != 21) return false;
    const char* field = std::strchr(end + 1, ',');
    for (int k = 0; k < 3 && field; ++k) {
        values += std::strtod(field + 1, &end);
        field = std::strchr(end, ',');
    }
    return field != nullptr;
}

bool MddPeerRecord(const char* line, std::size_t length, double& values)
{
    if (line[0] == '*' || length < 44) return false;
    char name[12];
    KxBenchColumn(line, length, 9, 10, name);
    values += static_cast<double>(KxBenchColumnInteger(line, length, 0, 3) + KxBenchColumnInteger(line, length, 6, 1)) +
              KxBenchColumnNumber(line, length, 20, 11) + KxBenchColumnNumber(line, length, 32, 11) +
              KxBenchColumnNumber(line, length, 44, 7);
    return true;
}

template <class Record> void ExchangeBenchPeer(benchmark::State& state, const QString& path, Record record)
{
    for (auto _ : state) {
        ExchangePeerSums sums;
        if (!ExchangePeerRead(path, sums, record)) {
            state.SkipWithError("the file does not open");
            return;
        }
        benchmark::DoNotOptimize(sums);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_KooReadPeerStdio(benchmark::State& state)
{
    ExchangeBenchPeer(state, KooBenchFile(state.range(0)), KooPeerRecord);
}
void BM_LssReadPeerStdio(benchmark::State& state)
{
    ExchangeBenchPeer(state, LssBenchFile(state.range(0)), LssPeerRecord);
}
void BM_MddReadPeerStdio(benchmark::State& state)
{
    ExchangeBenchPeer(state, MddBenchFile(state.range(0)), MddPeerRecord);
}

/// Before timing: each plain C parse finds every record of its file, and each reader hands out the records and
/// polyline starts the file holds.
bool ExchangePeersAgree()
{
    constexpr std::int64_t records = 100000;
    struct Check
    {
        const char* format;
        QString path;
        bool (*record)(const char*, std::size_t, double&);
    };
    const Check checks[] = {{"KOO", KooBenchFile(records), KooPeerRecord},
                            {"LSS", LssBenchFile(records), LssPeerRecord},
                            {"MDD", MddBenchFile(records), MddPeerRecord}};
    for (const Check& check : checks) {
        ExchangePeerSums sums;
        if (!ExchangePeerRead(check.path, sums, check.record) || sums.records != records) {
            std::fprintf(stderr, "the plain C parse of the %s file misses records: %lld of %lld\n", check.format,
                         static_cast<long long>(sums.records), static_cast<long long>(records));
            return false;
        }
    }
    KxKooLinFile koo(nullptr);
    koo.SetShowDialog(0);
    koo.SetJoinLines(1);
    KxLssLinFile lss;
    KxMddFile mdd(KxMddFile::kLineType);
    struct Reader
    {
        const char* format;
        KxStdFile* file;
        QString path;
        std::int64_t starts;
    };
    const Reader readers[] = {{"KOO", &koo, KooBenchFile(records), 1},
                              {"LSS", &lss, LssBenchFile(records), kLssBenchPolylines},
                              {"MDD", &mdd, MddBenchFile(records), records / 10}};
    for (const Reader& reader : readers) {
        reader.file->SetShowDialog(0);
        const std::int64_t starts = reader.file->Open(reader.path, 1) ? ExchangeBenchReadAll(*reader.file) : -1;
        reader.file->Close(1);
        if (starts != reader.starts) {
            std::fprintf(stderr, "the %s file gives %lld polylines instead of %lld\n", reader.format,
                         static_cast<long long>(starts), static_cast<long long>(reader.starts));
            return false;
        }
    }
    return true;
}

class ExchangeReporter : public KxBenchReporter
{
    void Summary() override
    {
        for (const char* format : {"Koo", "Lss", "Mdd"}) {
            const std::string f(format);
            const std::string read = f == "Koo" ? "BM_KooReadJoined" : "BM_" + f + "Read";
            PrintRatio((f + " read growth 10^5 -> 10^6 (goal <= 12)").c_str(), read + "/1000000", read + "/100000");
            PrintRatio((f + " write growth 10^5 -> 10^6 (goal <= 12)").c_str(), "BM_" + f + "Write/1000000",
                       "BM_" + f + "Write/100000");
            for (const char* records : {"/100000", "/1000000"})
                PrintRatio((f + " read / plain C parse at" + records + " (goal <= 2)").c_str(), read + records,
                           "BM_" + f + "ReadPeerStdio" + records);
        }
    }
};
} // namespace

BENCHMARK(BM_KooReadJoined)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KooWrite)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KooReadPeerStdio)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LssRead)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LssWrite)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LssReadPeerStdio)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MddRead)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MddWrite)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MddReadPeerStdio)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    ExchangeReporter reporter;
    return KxBenchMain(argc, argv, ExchangePeersAgree, reporter);
}
