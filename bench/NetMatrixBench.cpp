// The matrix file of a levelling network of 2,000 points on a 40 x 50 grid (one point with a weighted height, so
// 2,000 unknowns): the normal equations N and their inverse Q as number tables with 4 decimals, 8 * 10^6 numbers.
// Timed: the network's matrix writer (N rows assembled from the sparse storage, Q one cofactor column at a time
// from the kept factor, fields right-aligned, temporary file renamed) beside a plain writer of the same numbers
// (taken before timing from dense copies) through std::to_chars and one buffered write. Before timing, the first
// rows of both files are compared. Goal: the writer within 1.5 x the plain write.

#include "KxBenchReporter.h"
#include "adjust/KxNetAdjustment.h"
#include "adjust/KxNetInput.h"
#include "adjust/KxNetMatrixWriter.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxFeedback.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kColumns = 40;
constexpr int kRows = 50;

double Offset(std::int64_t k)
{
    return static_cast<double>((static_cast<std::uint64_t>(k) * 2654435761u) % 1000u) / 1000.0 - 0.5;
}

KxNetInput LevellingGrid()
{
    KxNetInput in;
    in.dimension = 1;
    in.title = QStringLiteral("Grid");
    const std::int64_t n = std::int64_t(kColumns) * kRows;
    for (std::int64_t k = 0; k < n; ++k) {
        in.names.push_back(QString::number(k + 1));
        in.east.push_back(100.0 * static_cast<double>(k % kColumns));
        in.north.push_back(100.0 * static_cast<double>(k / kColumns));
        in.height.push_back(100.0 + 5.0 * Offset(k));
    }
    in.obs.push_back({kxNetFixed, 0, 1, 3, 0, 0.005});
    for (std::int64_t k = 0; k < n; ++k)
        for (const std::int64_t t : {k % kColumns + 1 < kColumns ? k + 1 : -1, k + kColumns < n ? k + kColumns : -1})
            if (t >= 0)
                in.obs.push_back(
                    {kxNetLevelled, 0, k + 1, t + 1, in.height[t] - in.height[k] + 0.002 * Offset(k + t), 0.001});
    in.CountKinds();
    return in;
}

MATOUTPARAMS NandQ()
{
    MATOUTPARAMS p;
    p.yes1 = p.yes8 = 0;
    p.nyes = p.nval = p.qyes = p.qval = 1;
    return p;
}

struct Prepared
{
    Prepared() : input(LevellingGrid()), adjustment(input)
    {
        KxRecordingFeedback feedback;
        ok = adjustment.Adjust(KxNetAdjustment::RunOptions{}, feedback) == 1;
        if (!ok) return;
        // Dense copies of N and Q (row after row) and the right-hand sides for the plain writer.
        const KxNetNormals& normals = adjustment.Normals();
        u = normals.Total();
        n.assign(static_cast<std::size_t>(u * u), 0.0);
        for (std::int64_t a = 1; a <= u; ++a) {
            n[static_cast<std::size_t>((a - 1) * u + a - 1)] = normals.Diagonal(a);
            for (const KxNetNormals::Element& e : normals.Row(a)) {
                n[static_cast<std::size_t>((a - 1) * u + e.column - 1)] = e.value;
                n[static_cast<std::size_t>((e.column - 1) * u + a - 1)] = e.value;
            }
            nRight.push_back(normals.RightHandSide(a));
        }
        std::vector<double> column;
        for (std::int64_t k = 1; k <= u; ++k) {
            adjustment.Solution().ComputeCofactorColumn(k, column, feedback);
            q.insert(q.end(), column.begin() + 1, column.end());
            qRight.push_back(adjustment.GetUnknownValue(k - 1));
        }
    }
    KxNetInput input;
    KxNetAdjustment adjustment;
    bool ok = false;
    std::int64_t u = 0;
    std::vector<double> n, q, nRight, qRight;
};

Prepared& Network()
{
    static Prepared prepared;
    return prepared;
}

QString Folder()
{
    static const QString folder =
        QDir::tempPath() + QStringLiteral("/NetMatrixBench-%1").arg(QCoreApplication::applicationPid());
    QDir().mkpath(folder);
    return folder;
}

int WriteOurs(const QString& path)
{
    KxNetMatrixWriter writer(Network().adjustment, NandQ());
    writer.SetAskAbove(std::int64_t(1) << 40);
    return writer.Write(path, KxFeedback::Silent());
}

/// The same numbers, 4 decimals (the right-hand sides 6), one blank before each, one line per row.
bool WritePlain(const QString& path)
{
    const Prepared& net = Network();
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file) return false;
    std::string buffer;
    buffer.reserve((1 << 20) + 4096);
    char text[64];
    auto matrix = [&](const std::vector<double>& values, const std::vector<double>& right) {
        for (std::int64_t a = 0; a < net.u; ++a) {
            for (std::int64_t j = 0; j < net.u; ++j) {
                const auto end =
                    std::to_chars(text, text + sizeof text, values[static_cast<std::size_t>(a * net.u + j)],
                                  std::chars_format::fixed, 4)
                        .ptr;
                buffer += ' ';
                buffer.append(text, end);
            }
            const auto end =
                std::to_chars(text, text + sizeof text, right[static_cast<std::size_t>(a)], std::chars_format::fixed, 6)
                    .ptr;
            buffer += " |";
            buffer.append(text, end);
            buffer += '\n';
            if (buffer.size() >= (1 << 20)) {
                std::fwrite(buffer.data(), 1, buffer.size(), file);
                buffer.clear();
            }
        }
    };
    matrix(net.n, net.nRight);
    matrix(net.q, net.qRight);
    std::fwrite(buffer.data(), 1, buffer.size(), file);
    return std::fclose(file) == 0;
}

void BM_NetMatrixWriteNandQ(benchmark::State& state)
{
    const QString path = Folder() + QStringLiteral("/ours.txt");
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteOurs(path));
    state.counters["numbers"] = 2.0 * static_cast<double>(Network().u * Network().u);
    state.counters["MB"] = static_cast<double>(QFile(path).size()) / (1 << 20);
    QFile::remove(path);
}
BENCHMARK(BM_NetMatrixWriteNandQ)->Unit(benchmark::kMillisecond);

void BM_PlainToCharsWrite(benchmark::State& state)
{
    const QString path = Folder() + QStringLiteral("/plain.txt");
    for (auto _ : state)
        benchmark::DoNotOptimize(WritePlain(path));
    state.counters["MB"] = static_cast<double>(QFile(path).size()) / (1 << 20);
    QFile::remove(path);
}
BENCHMARK(BM_PlainToCharsWrite)->Unit(benchmark::kMillisecond);

/// The first N row of our file holds the plain writer's numbers.
bool PeersAgree()
{
    const Prepared& net = Network();
    if (!net.ok || net.u != std::int64_t(kColumns) * kRows) {
        std::fprintf(stderr, "the network does not adjust to %d unknowns\n", kColumns * kRows);
        return false;
    }
    const QString path = Folder() + QStringLiteral("/check.txt");
    if (WriteOurs(path) != 1) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QString row;
    while (!file.atEnd() && !row.startsWith(QStringLiteral("  U_0001 ")))
        row = QString::fromUtf8(file.readLine());
    file.close();
    QFile::remove(path);
    const QStringList fields = row.mid(9).split(u' ', Qt::SkipEmptyParts);
    if (fields.size() < net.u) return false;
    for (std::int64_t j = 0; j < net.u; ++j)
        if (std::fabs(fields[j].toDouble() - net.n[static_cast<std::size_t>(j)]) > 0.5e-4 + 1e-12) {
            std::fprintf(stderr, "N(1, %lld) differs\n", static_cast<long long>(j + 1));
            return false;
        }
    return true;
}

class Reporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("N and Q of 2,000 unknowns: matrix writer / plain std::to_chars and buffered write (goal 1.5)",
                   "BM_NetMatrixWriteNandQ", "BM_PlainToCharsWrite");
        QDir(Folder()).removeRecursively();
    }
};
} // namespace

int main(int argc, char** argv)
{
    Reporter reporter;
    return KxBenchMain(argc, argv, PeersAgree, reporter);
}
