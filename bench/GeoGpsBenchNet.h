#pragma once
// The generated GNSS net of the GNSS benchmarks: a square grid of points 100 m apart (so that every position stays
// plausible); every grid point is a reference station with baselines to its right, upper and upper-right neighbours
// and to one rover of its own, 4 baselines per station; one station has a known position.

#include "gps/KxGpsData.h"

#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

namespace kxgpsbenchnet
{
inline constexpr std::array<double, 3> kOrigin{3933923.1711, 623072.2197, 4965057.7664};

inline std::array<double, 3> GridPosition(std::int64_t i, std::int64_t j)
{
    return {kOrigin[0] + 100.0 * i - 0.1 * j, kOrigin[1] + 100.0 * j, kOrigin[2] + 0.25 * (i + j)};
}

inline QString GridName(std::int64_t i, std::int64_t j)
{
    return QStringLiteral("P%1_%2").arg(i).arg(j);
}

inline std::unique_ptr<KxGpsData> MakeNet(std::int64_t baselines)
{
    const auto side = static_cast<std::int64_t>(std::ceil(std::sqrt(baselines / 4.0)));
    auto data = std::make_unique<KxGpsData>();
    std::int64_t made = 0;
    for (std::int64_t i = 0; i < side && made < baselines; ++i) {
        for (std::int64_t j = 0; j < side && made < baselines; ++j) {
            const std::array<double, 3> at = GridPosition(i, j);
            KxGpsStationRecord record{GridName(i, j), QString(), 0, 0, 0, 0};
            if (i == 0 && j == 0) record = {GridName(i, j), QString(), 7, at[0], at[1], at[2]};
            KxGpsStation station(nullptr, record);
            const std::int64_t di[] = {1, 0, 1}, dj[] = {0, 1, 1};
            for (int k = 0; k < 4 && made < baselines; ++k) {
                KxGpsTarget t;
                t.flags = kxGpsVector | kxGpsSigmas;
                std::array<double, 3> to{};
                if (k < 3) {
                    t.name = GridName(i + di[k], j + dj[k]);
                    to = GridPosition(i + di[k], j + dj[k]);
                } else {
                    t.name = QStringLiteral("R%1_%2").arg(i).arg(j);
                    to = {at[0] + 12.5, at[1] - 7.25, at[2] + 3.0};
                }
                for (int c = 0; c < 3; ++c) {
                    t.d[c] = to[c] - at[c];
                    t.s[c] = 0.003;
                }
                station.InsertTarget(station.GetTargetCount(), t);
                ++made;
            }
            data->ReplaceStation(-1, std::move(station), -1, false);
        }
    }
    return data;
}
} // namespace kxgpsbenchnet
