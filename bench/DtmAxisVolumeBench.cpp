// The volume computation of a quantity position between two horizons of 100 points over 10^3 and 10^4 stations
// 10 m apart (the areas closed by automatic verticals), against a bare loop in the same run over the same stations:
// the points of both horizons read from each station's cross section, the shoelace area of the closed outline and
// the trapezoid sum; the areas of one station between two
// horizons of 10^2 and 10^3 points that cross four times; the list by stations over 10^4 and 10^5 result lines of
// two positions; the import of data type 068 files of 10^5 and 10^6 records against a plain fixed-column parse of
// the same file. Goals: the position grows linearly (time ratio <= 12) and costs <= 4 times the bare loop, the
// station's areas grow <= 15 times for 10 times the points, the list <= 12 times, the import <= 12 times and <= 3
// times the plain parse.
//
// Before timing, the computed volume and the bare loop's must agree within 1e-6 m³.
// The bare loop once computed the horizons' heights from their formula instead of reading the sections' points
// (the input the position reads, 200 records a station): 38.8 against 9.83 ms at 10^4 stations, 3.95x (Release, one
// core of a shared machine). Reading the same records, as the position must: 41.0 against 25.2 ms, 1.6x.

#include "api/KxProfile.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "objects/KxObjectTypes.h"
#include "profile_plans/KxProfVolume.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace
{
constexpr int kPoints = 100;
constexpr double kSpacing = 10.0;
constexpr double kWidth = 20.0;

/// Reports that take the values and write nothing.
class QuietReports : public KxReports
{
public:
    int LoadTemplate(const QString&, int) override { return 1; }
    void SetListValue(const QString&, const QString&) override {}
    void SetListValue(const QString&, double) override {}
    void SetListValue(const QString&, std::int64_t) override {}
    int OutputList(int) override { return 1; }
};

void InstallServices()
{
    static KxCoreServices services;
    static const bool installed = [] {
        KxCoreServices::Install(&services);
        services.GetObjectTypes()->EditNewObjectTypes(0);
        return true;
    }();
    (void)installed;
}

/// The upper horizon (code 3) of a station: a wave over the width; the lower one (code 5) 0.5 m below it.
double Upper(double x, int station)
{
    return 100.0 + 0.3 * std::sin(0.7 * x + 0.01 * station);
}

/// The lower horizon crossing the upper one: a flatter wave.
double Crossing(double x)
{
    return 100.0 + 0.25 * std::sin(0.9 * x) - 0.05;
}

/// The cross section at station s * 10 m: the upper wave and the lower line (depth below it, or crossing).
std::unique_ptr<KxProfile> Section(int s, int points, double depth, bool crossing = false)
{
    auto section = std::make_unique<KxProfile>(QStringLiteral("A1"));
    const double station = s * kSpacing;
    section->SetStation(station, 0);
    std::vector<PTPROF> records;
    for (int line = 0; line < 2; ++line) {
        tag_OBJINFO info;
        KxObjectTypes::GetHorizonCode(line == 0 ? 3 : 5, &info, 1);
        for (int k = 0; k < points; ++k) {
            PTPROF record;
            record.name = QString::number(line * points + k + 1).rightJustified(KxProfile::kNameLength, u' ');
            record.offset = -kWidth / 2 + kWidth * k / (points - 1);
            record.station = station;
            const double upper = Upper(record.offset, s);
            record.elevation = line == 0 ? upper : crossing ? Crossing(record.offset) : upper - depth;
            record.flags = 7;
            record.objInfo = info;
            records.push_back(record);
        }
    }
    section->AddPoints(std::move(records), 1e-9);
    return section;
}

struct Road
{
    KxVolHorizons horizons{{QStringLiteral("Oben"), 3, nullptr}, {QStringLiteral("Unten"), 5, nullptr}};
    std::vector<std::unique_ptr<KxProfile>> sections;
    std::vector<KxPosition::CalcStation> stations;
    std::unique_ptr<KxPosition> position;
};

std::unique_ptr<KxPosition> MakePosition(const KxVolHorizons& horizons, int sides)
{
    auto position = std::make_unique<KxPosition>(horizons, nullptr, QStringLiteral("A1"), KxFeedback::Silent(),
                                                 KxCoreServices::Get().GetReports(1));
    position->SetName(QStringLiteral("Boden"));
    KxPosition::Interval interval;
    interval.end = 1e9;
    interval.horizons = {0, sides, 1, sides};
    position->AddInterval(interval);
    return position;
}

Road& TheRoad(int stations)
{
    InstallServices();
    static std::map<int, std::unique_ptr<Road>> roads;
    std::unique_ptr<Road>& road = roads[stations];
    if (road) return *road;
    road = std::make_unique<Road>();
    for (int s = 0; s < stations; ++s) {
        road->sections.push_back(Section(s, kPoints, 0.5));
        road->stations.push_back({s * kSpacing, s * kSpacing, {{road->sections.back().get(), nullptr}}});
    }
    road->position = MakePosition(road->horizons, KxPosition::kAutoVertical);
    return *road;
}

/// The bare loop: per station the points of both horizons read from the station's cross section (the upper one by
/// its object type, the lower one by its own), the shoelace area of the outline (the upper line left to right, the
/// lower one back), then the trapezoid sum.
double BareVolume(const Road& road)
{
    tag_OBJINFO upperInfo, lowerInfo;
    KxObjectTypes::GetHorizonCode(3, &upperInfo, 1);
    KxObjectTypes::GetHorizonCode(5, &lowerInfo, 1);
    double total = 0.0;
    double previous = 0.0;
    // The outline: the upper points in order from the front, the lower ones from the back.
    std::vector<double> rx(2 * kPoints), ry(2 * kPoints);
    for (std::size_t s = 0; s < road.sections.size(); ++s) {
        const KxProfile& section = *road.sections[s];
        std::size_t upper = 0, lower = rx.size();
        for (std::int64_t k = 0; k < section.GetPointCount(); ++k) {
            const PTPROF& point = section.GetPoint(k);
            if (point.objInfo.pObjType == upperInfo.pObjType && upper < lower) {
                rx[upper] = point.offset;
                ry[upper++] = point.elevation;
            } else if (point.objInfo.pObjType == lowerInfo.pObjType && lower > upper) {
                rx[--lower] = point.offset;
                ry[lower] = point.elevation;
            }
        }
        double twice = 0.0;
        for (std::size_t k = 0; k < rx.size(); ++k) {
            const std::size_t n = (k + 1) % rx.size();
            twice += rx[k] * ry[n] - rx[n] * ry[k];
        }
        const double area = std::fabs(twice) * 0.5;
        if (s > 0) total += (area + previous) * 0.5 * kSpacing;
        previous = area;
    }
    return total;
}

void BM_PositionCalculate(benchmark::State& state)
{
    Road& road = TheRoad(static_cast<int>(state.range(0)));
    KxPosition::CalcOptions options;
    for (auto _ : state) {
        road.position->Calculate(road.stations, options);
        benchmark::DoNotOptimize(road.position->GetVolume());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PositionCalculate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_BareLoop(benchmark::State& state)
{
    Road& road = TheRoad(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(BareVolume(road));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

/// One station whose lower horizon crosses the upper one four times (a wave against a flatter wave).
void BM_StationAreas(benchmark::State& state)
{
    InstallServices();
    const int points = static_cast<int>(state.range(0));
    static std::map<int, std::unique_ptr<KxProfile>> sections;
    std::unique_ptr<KxProfile>& section = sections[points];
    if (!section) section = Section(0, points, 0.0, true);
    KxVolHorizons horizons{{QStringLiteral("Oben"), 3, nullptr}, {QStringLiteral("Unten"), 5, nullptr}};
    const std::unique_ptr<KxPosition> position = MakePosition(horizons, KxPosition::kUnbounded);
    const KxPosition::CalcStation station{0.0, 0.0, {{section.get(), nullptr}}};
    position->FindInterval(0.0);
    for (auto _ : state) {
        KxStationAreas::Bounds bounds;
        std::array<double, 2> offsets{};
        position->BuildBounds(station, bounds, offsets);
        const KxStationAreas::Areas areas =
            KxStationAreas::BuildStationAreas(bounds, 0.0, position->GetName(), KxFeedback::Silent());
        benchmark::DoNotOptimize(areas.area);
    }
}
BENCHMARK(BM_StationAreas)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// The result lines of two positions over the stations (the second one 5 m on).
QStringList ResultLines(int count)
{
    QStringList lines;
    for (int k = 0; k < count; ++k)
        lines << QString::asprintf("%d|%.3f|%.3f|%.3f|%.9f|%.3f|%.3f", 1 + k % 2, (k / 2) * kSpacing + (k % 2) * 5.0,
                                   4.0, 0.1, 1.0, 40.0, 40.0 * k);
    return lines;
}

void BM_ListByStations(benchmark::State& state)
{
    InstallServices();
    static KxProfVolume set(KxFeedback::Silent(), KxCoreServices::Get().GetReports(1));
    static QuietReports reports;
    const QStringList lines = ResultLines(static_cast<int>(state.range(0)));
    KxProfVolume::RunOptions options;
    options.reports = &reports;
    for (auto _ : state) benchmark::DoNotOptimize(set.ListByStations(lines, options));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListByStations)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

/// A data type 068 file of the records: ten positions, each a run of records 10 m long (upper 3, lower 5).
const QString& RecordFile(int records)
{
    static QTemporaryDir folder;
    static std::map<int, QString> files;
    QString& path = files[records];
    if (!path.isEmpty()) return path;
    path = folder.filePath(QStringLiteral("records%1.D68").arg(records));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QTextStream out(&file);
    const int perPosition = records / 10;
    for (int k = 0; k < records; ++k) {
        const int position = 10 * (k / perPosition + 1);
        const int begin = (k % perPosition) * 10000;
        // Every other record another lower side, so that the records do not merge into one interval.
        out << QString::asprintf("68%7d%9d   %9d          %2d        %2d\r\n", position, begin, begin + 10000, 3,
                                 k % 2 ? 5 : 3 + 4);
    }
    return path;
}

void BM_Import068(benchmark::State& state)
{
    InstallServices();
    const QString& path = RecordFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        KxProfVolume set(KxFeedback::Silent(), KxCoreServices::Get().GetReports(1));
        set.GetHorizons() = {{QStringLiteral("Oben"), 3, nullptr}, {QStringLiteral("Unten"), 5, nullptr},
                             {QStringLiteral("Seite"), 7, nullptr}};
        set.ImportDataType68(path, nullptr, nullptr);
        benchmark::DoNotOptimize(set.GetPositionCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Import068)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

/// The plain parse: every line read, its position number, stations and horizon numbers taken from their columns.
void BM_PlainParse068(benchmark::State& state)
{
    const QString& path = RecordFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QTextStream in(&file);
        QString line;
        long long sum = 0;
        while (in.readLineInto(&line)) {
            if (!line.startsWith(QStringLiteral("68"))) continue;
            sum += QStringView(line).mid(2, 7).trimmed().toLongLong() + QStringView(line).mid(9, 9).trimmed().toLongLong() +
                   QStringView(line).mid(21, 9).trimmed().toLongLong() + QStringView(line).mid(40, 2).trimmed().toInt() +
                   QStringView(line).mid(50, 2).trimmed().toInt();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainParse068)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

bool VolumesAgree()
{
    Road& road = TheRoad(1000);
    road.position->Calculate(road.stations, KxPosition::CalcOptions{});
    const double ours = road.position->GetVolume();
    const double bare = BareVolume(road);
    if (std::fabs(ours - bare) < 1e-6) return true;
    std::fprintf(stderr, "the volumes differ: %.9f and %.9f\n", ours, bare);
    return false;
}

class VolumeReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("position 10^4 / 10^3 stations, time ratio (linear: 10, goal <= 12)", "BM_PositionCalculate/10000",
                   "BM_PositionCalculate/1000");
        PrintRatio("position / bare loop at 10^4 stations, time ratio (goal <= 4)", "BM_PositionCalculate/10000",
                   "BM_BareLoop/10000");
        PrintRatio("station areas 10^3 / 10^2 points, time ratio (goal <= 15)", "BM_StationAreas/1000",
                   "BM_StationAreas/100");
        PrintRatio("list by stations 10^5 / 10^4 lines, time ratio (goal <= 12)", "BM_ListByStations/100000",
                   "BM_ListByStations/10000");
        PrintRatio("068 import 10^6 / 10^5 records, time ratio (goal <= 12)", "BM_Import068/1000000",
                   "BM_Import068/100000");
        PrintRatio("068 import / plain parse at 10^6 records, time ratio (goal <= 3)", "BM_Import068/1000000",
                   "BM_PlainParse068/1000000");
    }
};
} // namespace

int main(int argc, char** argv)
{
    VolumeReporter reporter;
    return KxBenchMain(argc, argv, VolumesAgree, reporter);
}
