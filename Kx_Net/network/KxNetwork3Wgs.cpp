// KxNetwork3: the WGS 84 point set that grows from the GNSS reference point along the baselines.

#include "api/KxProject.h"
#include "network/KxNetwork3.h"
#include "points/KxPointArray.h"

#include <array>
#include <vector>

namespace kxnetwork3wgs
{
/// The network point under its name with the WGS 84 position as easting, northing and height (validity 7).
bool AddWgsPoint(const KxNetwork& network, KxPointArray& points, std::int64_t net, const double at[3])
{
    char16_t name[17] = {};
    network.CopyNetPointName(net, name);
    return points.AddPoint(name, 7u, at[0], at[1], at[2], nullptr, nullptr, -1, nullptr, 1) >= 0;
}
} // namespace kxnetwork3wgs

int KxNetwork3::BuildWgsPoints(KxPointArray& points)
{
    GetProject().GetOrMakeDatum();
    double xyz[3] = {};
    const std::int64_t reference = GetWgsReference(xyz);
    if (reference <= 0 || !kxnetwork3wgs::AddWgsPoint(*this, points, reference - 1, xyz)) return 0;
    // Positions by network index + 1; a pass adds the far ends of the baselines with exactly one end known, and the
    // passes go on while one added a point, so only the part connected to the reference point is reached.
    std::vector<std::array<double, 3>> known(static_cast<std::size_t>(GetNetPointCount()) + 1);
    std::vector<char> has(known.size(), 0);
    known[static_cast<std::size_t>(reference)] = {xyz[0], xyz[1], xyz[2]};
    has[static_cast<std::size_t>(reference)] = 1;
    std::int64_t count = 0;
    const std::int64_t first = GetObsBlock(kxNetBaseline, &count);
    for (bool added = true; added;) {
        added = false;
        for (std::int64_t i = first; i + 2 < first + count; i += 3) {
            const KxNetObs& r = GetObs(i);
            const auto s = static_cast<std::size_t>(r.from);
            const auto t = static_cast<std::size_t>(r.to);
            if (s >= has.size() || t >= has.size() || has[s] == has[t]) continue;
            const std::size_t from = has[s] ? s : t;
            const std::size_t to = has[s] ? t : s;
            const double sign = has[s] ? 1.0 : -1.0;
            for (std::size_t k = 0; k < 3; ++k)
                known[to][k] = known[from][k] + sign * GetObs(i + static_cast<std::int64_t>(k)).value;
            if (!kxnetwork3wgs::AddWgsPoint(*this, points, static_cast<std::int64_t>(to) - 1, known[to].data()))
                return 0;
            has[to] = 1;
            added = true;
        }
    }
    return 1;
}
