#pragma once
// Epoch projects of the pipe comparison tests: real project databases whose points go straight into the point store
// (user slot 2 of every point holds a mark that the comparison must leave alone) and whose pipes are written by the
// pipe model itself, as the pipe editor writes them. The three epochs of Survey() are the comparison's standard
// site: 40 points P1..P40 with heights, P7 only in the first and the last epoch, P9 without height in the second,
// and the pipes R1 and R2 of 20 records each, R2 missing in the second epoch.

#include "app/KxCoreServices.h"
#include "testsupport/KxTestPipeEpoch.h"
#include "utilities/KxTime.h"

#include <QString>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace kxpipecompfixture
{
constexpr std::uint64_t kSlotMark = 77;

/// An epoch project: its face (`base`) and what the tests write into it.
class EpochProject
{
public:
    explicit EpochProject(const QString& name)
        : epoch(name, *KxCoreServices::Get().GetObjectTypes()), base(epoch.Project())
    {
    }

    /// Appends a point (x east, y north, z height in m) with the mark; its index.
    std::int64_t Add(const QString& name, double x, double y, double z, std::uint32_t validity = 7)
    {
        return epoch.Add(name, x, y, z, validity, kSlotMark);
    }
    /// Appends a polyline through the points of the names.
    void Line(const QString& name, const std::vector<QString>& points) { epoch.Line(name, points); }
    /// Writes a pipe at the head (x, y, z) bearing 50 gon, vertical, 30 m long, with its records (station m;
    /// shifts mm along, A, B); 1 when written.
    int AddPipe(const QString& name, double x, double y, double z, const std::vector<std::array<double, 4>>& records)
    {
        return epoch.AddPipe(name, x, y, z, records);
    }
    std::int64_t Index(const QString& name) const { return epoch.Index(name); }
    int IsLocked() const { return epoch.IsLocked(); }

    KxTestPipeEpoch epoch;
    KxProject& base;
};

inline double DayCount(int year, int month, int day, int hour)
{
    KxTime t;
    t.SetTime(year, month, day, hour, 0, 0);
    return t.GetTime(0);
}

/// The coordinates of point k (1..40) in epoch e (0..2): a grid of 10 m with shifts of a few millimetres that
/// grow with the epoch.
inline std::array<double, 3> SurveyPoint(int k, int e)
{
    return {1000.0 + 10.0 * (k % 8) + 0.001 * e * (k % 5), 2000.0 + 10.0 * (k / 8) - 0.002 * e * (k % 3),
            300.0 + 0.5 * k + 0.0015 * e * e * (k % 4)};
}

/// The records of pipe number p (0, 1) in epoch e: 20 stations 1 m apart, shifts growing with depth and epoch.
inline std::vector<std::array<double, 4>> SurveyRecords(int p, int e)
{
    std::vector<std::array<double, 4>> records;
    for (int i = 0; i < 20; ++i)
        records.push_back({1.0 + i, 0.1 * e * i, (p + 1) * 0.25 * e * (20 - i), -0.15 * e * i});
    return records;
}

/// The three epochs of the standard site, dated 1 January 2020, 1 July 2020 12:00 and 1 January 2021.
inline std::vector<std::unique_ptr<EpochProject>> Survey()
{
    std::vector<std::unique_ptr<EpochProject>> epochs;
    for (int e = 0; e < 3; ++e) {
        auto p = std::make_unique<EpochProject>(QStringLiteral("Epoche%1").arg(e + 1));
        for (int k = 1; k <= 40; ++k) {
            if (k == 7 && e == 1) continue;
            const std::array<double, 3> at = SurveyPoint(k, e);
            p->Add(QStringLiteral("P%1").arg(k), at[0], at[1], at[2], k == 9 && e == 1 ? 3u : 7u);
        }
        p->AddPipe(QStringLiteral("R1"), 1005.0, 2005.0, 310.0, SurveyRecords(0, e));
        if (e != 1) p->AddPipe(QStringLiteral("R2"), 1045.0, 2025.0, 305.0, SurveyRecords(1, e));
        epochs.push_back(std::move(p));
    }
    return epochs;
}
} // namespace kxpipecompfixture
