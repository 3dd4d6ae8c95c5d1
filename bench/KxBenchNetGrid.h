#pragma once
// The synthetic plan network of the network benchmarks: 10^4 points (side x side) on a jittered 100 m grid, every
// point a direction set to its four neighbours and two diagonal ones and distances to four neighbours, about 10^5
// observations; two points fixed unless the network is free. The observations are exact at the point-store
// coordinates.

#include "adjust/KxNetInput.h"
#include "utilities/KxAngles.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace kxbenchnetgrid
{
inline double Jitter(std::int64_t k, int axis)
{
    const std::uint64_t h =
        (static_cast<std::uint64_t>(k) * 2654435761u + static_cast<std::uint64_t>(axis) * 40503u) % 1000u;
    return (static_cast<double>(h) / 1000.0 - 0.5) * 20.0;
}

inline KxNetInput GridNetwork(int side, bool free)
{
    KxNetInput in;
    in.dimension = 2;
    in.title = QStringLiteral("Grid");
    const std::int64_t n = std::int64_t(side) * side;
    for (std::int64_t k = 0; k < n; ++k) {
        in.names.push_back(QString::number(k + 1));
        in.east.push_back(100.0 * static_cast<double>(k % side) + Jitter(k, 0));
        in.north.push_back(100.0 * static_cast<double>(k / side) + Jitter(k, 1));
        in.height.push_back(0);
    }
    for (const std::int64_t fixed : {std::int64_t(1), std::int64_t(side)}) {
        if (free) break;
        in.obs.push_back({kxNetFixed, 0, fixed, 1, 0, 0});
        in.obs.push_back({kxNetFixed, 0, fixed, 2, 0, 0});
    }
    auto neighbour = [side](std::int64_t k, int dc, int dr) -> std::int64_t {
        const std::int64_t c = k % side + dc;
        const std::int64_t r = k / side + dr;
        return c < 0 || c >= side || r < 0 || r >= side ? -1 : r * side + c;
    };
    auto distance = [&in](std::int64_t a, std::int64_t b) {
        return std::hypot(in.east[b] - in.east[a], in.north[b] - in.north[a]);
    };
    for (std::int64_t k = 0; k < n; ++k)
        for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 1}, {0, 1}, {1, 1}})
            if (const std::int64_t t = neighbour(k, dc, dr); t >= 0)
                in.obs.push_back({kxNetDistance, 0, k + 1, t + 1, distance(k, t), 0.002});
    for (std::int64_t k = 0; k < n; ++k) {
        unsigned size = 0;
        for (const auto& [dc, dr] : {std::pair{0, 1}, {1, 1}, {1, 0}, {0, -1}, {-1, -1}, {-1, 0}}) {
            const std::int64_t t = neighbour(k, dc, dr);
            if (t < 0) continue;
            const double bearing = ArcTan(in.east[t] - in.east[k], in.north[t] - in.north[k], KxAngleGon, 1);
            in.obs.push_back({kxNetDirection, 0, k + 1, t + 1, bearing, 0.0003});
            ++size;
        }
        in.setSizes.push_back(size);
    }
    in.CountKinds();
    return in;
}
} // namespace kxbenchnetgrid
