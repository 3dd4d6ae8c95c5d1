// CARD/1 alignment files (code 2001): 10^5 and 10^6 records over 10^3 alignments (all chosen), each alignment a
// chain of straights and arcs ("01" with its "10" record) with a gradient vertex ("03") per element, the records
// of the alignments interleaved in blocks so that every alignment's records lie all over the file. Timed: the
// reading of every alignment (KxAxisCard1File::ReadChosen), and as the peer a bare pass over the same file that
// reads the same fields by column and builds the same elements (KxHzElement::SetParams, KxVtElement::SetParams),
// each starting where the one before ends (the file's coordinates only measured against that end, as the reading
// checks them) and kept in lists of its alignment made large enough beforehand. Goals: the reading grows linearly
// (time ratio from 10^5 to 10^6 records at most 12) and costs at most 3x the bare pass in the same run. Before
// anything is timed the reading is checked: every alignment with its element and gradient counts.
// The peer once built each element from the file's coordinates and dropped it: 30.5 and 326 ms against 10.2 and
// 108 ms, 2.99x and 3.01x (Release, one core of a shared machine). With the peer doing the reading's work, and the
// reading looking an alignment's number up once per run of its records: 26.1 and 311 ms against 12.3 and 195 ms,
// 2.1x and 1.6x; the growth lies between 10.8 and 12 from run to run (the records of 10^5 stay in the cache).

#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "axis/formats/KxAxisCard1File.h"
#include "geometry/KxPoint.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kAxes = 1000;
/// Records of one element: "01", "10" and "03".
constexpr int kRecordsPerElement = 3;
/// Elements of each alignment written before the next alignment's block.
constexpr int kBlock = 4;
constexpr double kLength = 20.0;
constexpr double kRadius = 400.0;

QString Number(int axis)
{
    return QString::number(axis + 1).rightJustified(5, u' ');
}

QString Line(const char* kind, int axis)
{
    QString line = QString::fromLatin1(kind).leftJustified(5, u' ') + Number(axis);
    return line.leftJustified(121, u' ');
}

void Put(QString& line, int start, const QString& text)
{
    line.replace(start, text.size(), text);
}

QString Station(double value)
{
    const int km = static_cast<int>(value / 1000.0);
    const int m = static_cast<int>(value - km * 1000.0);
    const int millionths = static_cast<int>(std::lround((value - km * 1000.0 - m) * 1e6));
    return QStringLiteral(" %1+%2%3").arg(km, 4).arg(m, 3, 10, QChar(u'0')).arg(millionths, 6, 10, QChar(u'0'));
}

QString Coordinate(double value)
{
    const auto whole = static_cast<long long>(value);
    const int millionths = static_cast<int>(std::lround((value - static_cast<double>(whole)) * 1e6));
    return QStringLiteral(" %1%2").arg(whole, 7, 10, QChar(u'0')).arg(millionths, 6, 10, QChar(u'0'));
}

/// The running state of one alignment while the file is written.
struct Writer
{
    double x, y, direction = 50.0, station = 0.0;
    int element = 0;
};

void WriteElement(QTextStream& out, int axis, Writer& w)
{
    const bool arc = w.element % 2 == 1;
    QString record = Line("01", axis);
    Put(record, 17, Station(w.station));
    Put(record, 32, QStringLiteral("%1000000").arg(static_cast<int>(kLength), 5));
    Put(record, 43, QStringLiteral("%1000000").arg(arc ? static_cast<int>(kRadius) : 0, 7));
    Put(record, 56, QStringLiteral("1"));
    const int whole = static_cast<int>(w.direction);
    const auto fraction = static_cast<long long>(std::llround((w.direction - whole) * 1e7));
    Put(record, 58, QStringLiteral("%1%2").arg(whole, 3).arg(fraction, 7, 10, QChar(u'0')));
    QString start = Line("10", axis);
    Put(start, 18, Coordinate(w.x));
    Put(start, 33, Coordinate(w.y));
    QString vertex = Line("03", axis);
    Put(vertex, 17, Station(w.station));
    Put(vertex, 46, QStringLiteral("k 0%1000000").arg(100 + w.element % 7, 3));
    out << record.trimmed() << "\r\n" << start.trimmed() << "\r\n" << vertex.trimmed() << "\r\n";
    KxHzElement element;
    const double k = arc ? 1.0 / kRadius : 0.0;
    element.SetParams(w.x, w.y, w.direction, w.station, w.station + kLength, k, k, kHzLinear);
    KxPoint end;
    w.direction = element.GetEnd(&end);
    // The file holds the direction to 10^-7 gon and the coordinates to micrometres, as the reader takes them.
    w.direction = std::round(w.direction * 1e7) / 1e7;
    w.x = std::round(end.x * 1e6) / 1e6;
    w.y = std::round(end.y * 1e6) / 1e6;
    w.station += kLength;
    ++w.element;
}

int ElementsPerAxis(int records)
{
    return records / kAxes / kRecordsPerElement;
}

QString WriteFile(const QString& path, int records)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return QString();
    QTextStream out(&file);
    QString header = QStringLiteral("00  ASCIBAHN").leftJustified(22, u' ') + QStringLiteral("4.0");
    out << header << "\r\n";
    std::vector<Writer> writers;
    for (int a = 0; a < kAxes; ++a) {
        QString heading = Line("11AH", a);
        Put(heading, 26, QStringLiteral("   1"));
        QString name = Line("20", a);
        Put(name, 12, QStringLiteral("Achse %1").arg(a + 1));
        out << heading.trimmed() << "\r\n" << name.trimmed() << "\r\n";
        writers.push_back(Writer{3500000.0 + 100.0 * a, 5600000.0});
    }
    const int elements = ElementsPerAxis(records);
    for (int from = 0; from < elements; from += kBlock)
        for (int a = 0; a < kAxes; ++a)
            for (int e = from; e < std::min(elements, from + kBlock); ++e)
                WriteElement(out, a, writers[static_cast<std::size_t>(a)]);
    return path;
}

QStringList AllChosen()
{
    QStringList chosen;
    for (int a = 0; a < kAxes; ++a)
        chosen.append(QString::number(a + 1) + QStringLiteral("|Achse ") + QString::number(a + 1));
    return chosen;
}

const QString& BenchFile(int records, std::string& why)
{
    static QTemporaryDir dir;
    static std::map<int, QString> files;
    static std::map<int, std::string> failures;
    auto found = files.find(records);
    if (found != files.end()) {
        why = failures[records];
        return found->second;
    }
    const QString path = WriteFile(dir.filePath(QStringLiteral("bench%1.aba").arg(records)), records);
    std::string failure = path.isEmpty() ? "not written" : "";
    if (failure.empty()) {
        std::vector<std::unique_ptr<KxAxis>> axes;
        std::vector<KxAxisLoadAddition> additions;
        KxAxisCard1File file;
        const int elements = ElementsPerAxis(records);
        if (!file.ReadChosen(path, AllChosen(), axes, additions) || axes.size() != kAxes)
            failure = "alignments: " + std::to_string(axes.size());
        for (std::size_t a = 0; failure.empty() && a < axes.size(); ++a)
            if (axes[a]->GetHzElementCount() != elements || axes[a]->GetVtElementCount() != elements - 1)
                failure = "alignment " + std::to_string(a) + ": " + std::to_string(axes[a]->GetHzElementCount()) +
                          " elements, " + std::to_string(axes[a]->GetVtElementCount()) + " gradient elements";
    }
    failures[records] = failure;
    why = failure;
    return files.emplace(records, path).first->second;
}

void Card1Load(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    std::string why;
    const QString& path = BenchFile(records, why);
    if (!why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    const QStringList chosen = AllChosen();
    for (auto _ : state) {
        std::vector<std::unique_ptr<KxAxis>> axes;
        std::vector<KxAxisLoadAddition> additions;
        KxAxisCard1File file;
        benchmark::DoNotOptimize(file.ReadChosen(path, chosen, axes, additions));
    }
    state.counters["records"] = records;
}

// ---- The peer --------------------------------------------------------------------------------------------------

/// The digits of the columns (blanks skipped, a "-" negates).
long long Digits(const QString& line, int start, int width)
{
    long long value = 0;
    bool negative = false;
    for (int i = start; i < start + width && i < line.size(); ++i) {
        const char16_t c = line[i].unicode();
        if (c >= u'0' && c <= u'9') value = value * 10 + (c - u'0');
        if (c == u'-') negative = true;
    }
    return negative ? -value : value;
}

double Stationed(const QString& line, int start)
{
    return static_cast<double>(Digits(line, start + 1, 4)) * 1000.0 + static_cast<double>(Digits(line, start + 6, 3)) +
           static_cast<double>(Digits(line, start + 9, 6)) / 1e6;
}

/// The last element and vertex of an alignment, by its number, and the elements kept for it.
struct BareState
{
    double station = 0.0, length = 0.0, radius = 0.0, direction = 0.0;
    double vertexStation = 0.0, elevation = 0.0;
    bool vertex = false;
    /// The end of the chain so far, where the next element starts.
    double x = 0.0, y = 0.0;
    std::vector<KxHzElement> elements;
    std::vector<KxVtElement> gradient;
};

void Card1BareParse(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    std::string why;
    const QString& path = BenchFile(records, why);
    if (!why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) state.SkipWithError("not opened");
        QTextStream in(&file);
        std::vector<BareState> axes(kAxes);
        // The peer knows the file's layout: its lists never grow by copying.
        for (BareState& s : axes) {
            s.elements.reserve(static_cast<std::size_t>(ElementsPerAxis(records)));
            s.gradient.reserve(static_cast<std::size_t>(ElementsPerAxis(records)));
        }
        long long built = 0;
        double deviation = 0.0;
        QString line;
        while (in.readLineInto(&line)) {
            if (line.size() < 10) continue;
            const long long number = Digits(line, 5, 5);
            if (number < 1 || number > kAxes) continue;
            BareState& s = axes[static_cast<std::size_t>(number - 1)];
            if (line.startsWith(QLatin1String("01"))) {
                s.station = Stationed(line, 17);
                s.length = static_cast<double>(Digits(line, 32, 5)) + static_cast<double>(Digits(line, 37, 6)) / 1e6;
                s.radius = static_cast<double>(Digits(line, 43, 7)) + static_cast<double>(Digits(line, 50, 6)) / 1e6;
                s.direction = static_cast<double>(Digits(line, 58, 3)) + static_cast<double>(Digits(line, 61, 7)) / 1e7;
            } else if (line.startsWith(QLatin1String("10"))) {
                const double x = static_cast<double>(Digits(line, 18, 8)) + static_cast<double>(Digits(line, 26, 6)) / 1e6;
                const double y = static_cast<double>(Digits(line, 33, 8)) + static_cast<double>(Digits(line, 41, 6)) / 1e6;
                // The first element starts at its coordinates, every later one where the one before ends (the
                // file's coordinates only measure the deviation).
                if (s.elements.empty()) {
                    s.x = x;
                    s.y = y;
                } else {
                    deviation += std::hypot(x - s.x, y - s.y);
                }
                const double k = std::fabs(s.radius) > 1e-4 ? 1.0 / s.radius : 0.0;
                KxHzElement& element = s.elements.emplace_back();
                built += element.SetParams(s.x, s.y, s.direction, s.station, s.station + s.length, k, k, kHzLinear);
                KxPoint end;
                element.GetEnd(&end);
                s.x = end.x;
                s.y = end.y;
            } else if (line.startsWith(QLatin1String("03"))) {
                const double station = Stationed(line, 17);
                const double elevation = static_cast<double>(Digits(line, 48, 4)) +
                                         static_cast<double>(Digits(line, 52, 6)) / 1e6;
                if (s.vertex)
                    built += s.gradient.emplace_back().SetParams(s.elevation, elevation, s.vertexStation, station, 0.0,
                                                                  0.0);
                s.vertex = true;
                s.vertexStation = station;
                s.elevation = elevation;
            }
        }
        benchmark::DoNotOptimize(built);
        benchmark::DoNotOptimize(deviation);
        benchmark::DoNotOptimize(axes.data());
    }
    state.counters["records"] = records;
}
} // namespace

BENCHMARK(Card1Load)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(Card1BareParse)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
