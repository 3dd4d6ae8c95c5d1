// The point stack engine computing one new point from 10, 20 and 40 observations: half distances, half directions
// of one direction set measured at the point to known points around it (1 mm and 0.3 mgon of deterministic
// noise), with the check of the observations. Candidates come from every usable pair and triple of observations,
// so the time grows with a power of the count; the program prints the growth from 10 to 20 and to 40 observations
// (goal: no worse than cubic, at most 8 and 64).

#include "obs/KxObsData.h"
#include "obs/KxObsPoints.h"
#include "obs/KxObsTable.h"
#include "obs/KxObsTarget.h"
#include "points/KxPointArray.h"
#include "ptstack/PtStack.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <QList>
#include <QString>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

namespace
{
constexpr double kStackBenchX = 500;
constexpr double kStackBenchY = 500;

class StackBenchPoints : public KxObsPoints
{
public:
    QList<QString> names;
    QList<KxPoint3D> positions;

    std::int64_t PointCount() const override { return names.size(); }
    std::int64_t FindPoint(const QString& name) const override { return names.indexOf(name); }
    QString PointName(std::int64_t index) const override { return names.value(index); }
    std::int64_t NetIndex(std::int64_t) const override { return -1; }
    KxPoint3D Position(std::int64_t index) const override { return positions.at(index); }
    bool HasUniqueNames() const override { return true; }
};

/// One project with the new point "N" observed from its own station to `observations / 2` known points.
struct StackBenchProject
{
    StackBenchPoints obsPoints;
    std::unique_ptr<KxObsData> data;
    KxPointArray points{1000, 0};

    explicit StackBenchProject(int observations)
    {
        std::uint64_t state = 107;
        const auto next = [&state] {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            return static_cast<double>(state >> 11) / 9007199254740992.0 - 0.5;
        };
        KxObsStationRecord station{QStringLiteral("N"), QString(), {}};
        int mode = 0;
        for (int i = 0; i < observations / 2; ++i) {
            const double angle = 6.283185307179586 * (i + 0.3 * next()) / (observations / 2);
            const double d = 200 + 300 * (next() + 0.5);
            const KxPoint3D p(kStackBenchX + d * std::sin(angle), kStackBenchY + d * std::cos(angle), 100);
            const QString name = QStringLiteral("P%1").arg(i + 1);
            obsPoints.names.append(name);
            obsPoints.positions.append(p);
            points.AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), 7, p.x, p.y, p.z, nullptr, nullptr, -1,
                            &mode, 1);
            KxObsTarget t;
            t.name = name;
            t.flags = kxObsDistance | kxObsDirection;
            t.e = std::hypot(p.x - kStackBenchX, p.y - kStackBenchY) + 0.002 * next();
            t.hz = std::fmod(std::atan2(p.x - kStackBenchX, p.y - kStackBenchY) * 63.66197723 + 437.5 + 0.0006 * next(),
                             400.0);
            t.sigmaE = 0.003;
            t.sigmaHz = 0.0003;
            station.targets.append(t);
        }
        data = std::make_unique<KxObsData>(&obsPoints);
        data->AddStation(station, true, KxFeedback::Silent());
    }

    int Compute(PTSTACKPOS& result)
    {
        KxObsTable plain;
        KxObsTable working;
        PTSTACKSTAT stat;
        return PtStack::Calculate(QStringLiteral("N"), points, data.get(), nullptr, plain, working, 0, 0, result, 3,
                                  stat, 1, nullptr, nullptr, KxFeedback::Silent());
    }
};

StackBenchProject& Project(int observations)
{
    static std::map<int, std::unique_ptr<StackBenchProject>> projects;
    auto& p = projects[observations];
    if (!p)
        p = std::make_unique<StackBenchProject>(observations);
    return *p;
}

void BM_PtStackCalculate(benchmark::State& state)
{
    StackBenchProject& project = Project(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        PTSTACKPOS result;
        benchmark::DoNotOptimize(project.Compute(result));
        benchmark::DoNotOptimize(result.x1);
    }
}
BENCHMARK(BM_PtStackCalculate)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);

/// Every project's point comes out within 5 mm of where it was placed.
bool StackBenchComputes()
{
    for (int observations : {10, 20, 40}) {
        PTSTACKPOS result;
        if (Project(observations).Compute(result) != 1 ||
            std::hypot(result.x1 - kStackBenchX, result.y1 - kStackBenchY) > 0.005) {
            std::fprintf(stderr, "the point of %d observations is not computed\n", observations);
            return false;
        }
    }
    return true;
}

class StackBenchReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("growth 10 -> 20 observations (cubic: 8)", "BM_PtStackCalculate/20", "BM_PtStackCalculate/10");
        PrintRatio("growth 10 -> 40 observations (cubic: 64)", "BM_PtStackCalculate/40", "BM_PtStackCalculate/10");
    }
};
} // namespace

int main(int argc, char** argv)
{
    StackBenchReporter reporter;
    return KxBenchMain(argc, argv, StackBenchComputes, reporter);
}
