/*
 * Answers questions about distances, heights, directions, bearings and baselines between named
 * points from two sources in a fixed order. The project's own data come first: the observation
 * store, or the GNSS data for baselines. The network is asked only when these give no answer, so
 * values of the two are never mixed in one result. Queries by point index look up the name and go
 * on to the query by name. Nothing is kept between calls.
 */
#include "facade/KxGeoFacade.h"

#include "api/KxNet.h"
#include "api/KxProject.h"

#include <vector>

namespace
{
/// The network's answer cannot be more than this many values (a pair observed this often is no survey).
constexpr int kGeoNetMaxValues = 1 << 16;

/// The values a network query lists, as the store's matches: the query is asked again with room for twice as many
/// values while it fills the room it had.
template <typename Query>
QList<KxObsPairQuery::Found> GeoNetFound(const Query& query)
{
    // Room grows 16, 32, 64 and so on up to 65536, with fresh arrays for each try.
    for (int capacity = 16; capacity <= kGeoNetMaxValues; capacity *= 2) {
        std::vector<double> values(static_cast<size_t>(capacity));
        std::vector<double> sigmas(static_cast<size_t>(capacity));
        std::vector<int> reversed(static_cast<size_t>(capacity));
        const int count = query(values.data(), capacity, sigmas.data(), reversed.data());
        // A full array cannot be told from a list that was cut off. A count of 16 in room for 16
        // is asked again with 32; a count of 20 there is complete and ends the search.
        if (count >= capacity && capacity < kGeoNetMaxValues)
            continue;
        // A count of zero or less leaves the list empty, which callers read as nothing found.
        QList<KxObsPairQuery::Found> found;
        for (int i = 0; i < count; ++i)
            found.append({values[static_cast<size_t>(i)], sigmas[static_cast<size_t>(i)],
                          reversed[static_cast<size_t>(i)] ? 1 : 0});
        return found;
    }
    return {};
}

/// The network is asked for the list of its values, never for their mean, and reduces them into the projection.
constexpr int kGeoNetReduced = 1;
unsigned GeoNetFlags(int mode)
{
    // Of the caller's mode only the bits for both directions reach the network; the store gets the
    // mode whole.
    return static_cast<unsigned>(mode) & KxObsPairQuery::kxPairBothDirections;
}
} // namespace

// Null when the project has no network part or it is of another type, so every caller tests the
// result before use.
const KxNet* KxGeoFacade::GetNet() const
{
    return dynamic_cast<const KxNet*>(m_project.GetFacade(KxCoorFacadeKind::Net));
}

QList<KxObsPairQuery::Found> KxGeoFacade::GetHzDist(const QString& from, const QString& to, int mode) const
{
    QList<KxObsPairQuery::Found> found = m_obs ? m_obs->GetHzDist(from, to, mode) : QList<KxObsPairQuery::Found>();
    // Null here stands for two cases, values already found in the store or no network, and both
    // return the list as it is.
    const KxNet* net = found.isEmpty() ? GetNet() : nullptr;
    if (!net)
        return found;
    return GeoNetFound([&](double* values, int capacity, double* sigmas, int* reversed) {
        return net->GetHzDist(from, to, values, capacity, sigmas, reversed, GeoNetFlags(mode), kGeoNetReduced);
    });
}

QList<KxObsPairQuery::Found> KxGeoFacade::GetHeight(const QString& from, const QString& to, int mode) const
{
    QList<KxObsPairQuery::Found> found = m_obs ? m_obs->GetHeight(from, to, mode) : QList<KxObsPairQuery::Found>();
    const KxNet* net = found.isEmpty() ? GetNet() : nullptr;
    if (!net)
        return found;
    return GeoNetFound([&](double* values, int capacity, double* sigmas, int* reversed) {
        return net->GetHeight(from, to, values, capacity, sigmas, reversed, GeoNetFlags(mode));
    });
}

std::optional<QList<KxObsData::Direction>> KxGeoFacade::GetAzimuths(const QString& station,
                                                                    const QStringList& targets) const
{
    // What counts is whether the store answered, not how much: an answer holding an empty list
    // would also be returned without asking the network.
    if (auto stored = m_obs ? m_obs->GetAzimuths(station, targets) : std::nullopt)
        return stored;
    const KxNet* net = GetNet();
    if (!net || targets.isEmpty())
        return std::nullopt;
    // Sized by the targets beforehand, since the network writes one direction and one sigma per
    // target. The result therefore keeps the order of the targets.
    std::vector<double> directions(static_cast<size_t>(targets.size()));
    std::vector<double> sigmas(static_cast<size_t>(targets.size()));
    if (net->GetAzimuths(station, targets, directions.data(), sigmas.data(), kGeoNetReduced) != 1)
        return std::nullopt;
    QList<KxObsData::Direction> found;
    for (size_t i = 0; i < directions.size(); ++i)
        found.append({directions[i], sigmas[i]});
    return found;
}

std::optional<QList<KxObsData::Direction>> KxGeoFacade::GetAzimuths(std::int64_t pointIndex,
                                                                    const QStringList& targets) const
{
    // An index without a name gives no answer, and neither store nor network is asked.
    const QString name = m_project.GetPointName(pointIndex, 0);
    return name.isEmpty() ? std::nullopt : GetAzimuths(name, targets);
}

std::optional<QList<KxObsData::TargetDirection>> KxGeoFacade::GetAzimuths(const QString& station) const
{
    if (auto stored = m_obs ? m_obs->GetAzimuths(station) : std::nullopt)
        return stored;
    const KxNet* net = GetNet();
    std::vector<std::int64_t> targets;
    std::vector<double> directions, sigmas;
    // This form returns a count, so anything above zero is success, while the form with given
    // targets must return exactly 1.
    if (!net || net->GetAzimuths(station, targets, directions, &sigmas, kGeoNetReduced) <= 0)
        return std::nullopt;
    QList<KxObsData::TargetDirection> found;
    // Stops at the shorter of targets and directions. A missing sigma becomes 0.0: with three
    // directions and two sigmas the third direction is still listed.
    for (size_t i = 0; i < targets.size() && i < directions.size(); ++i)
        found.append(KxObsData::TargetDirection{targets[i], {directions[i], i < sigmas.size() ? sigmas[i] : 0.0}});
    return found;
}

std::optional<QList<KxObsData::TargetDirection>> KxGeoFacade::GetAzimuths(std::int64_t pointIndex) const
{
    const QString name = m_project.GetPointName(pointIndex, 0);
    return name.isEmpty() ? std::nullopt : GetAzimuths(name);
}

std::optional<KxObsData::Direction> KxGeoFacade::GetBearing(const QString& from, const QString& to) const
{
    if (auto stored = m_obs ? m_obs->GetBearing(from, to) : std::nullopt)
        return stored;
    const KxNet* net = GetNet();
    KxObsData::Direction bearing{0, 0};
    if (!net || net->GetBearing(from, to, &bearing.value, &bearing.sigma, kGeoNetReduced) != 1)
        return std::nullopt;
    return bearing;
}

int KxGeoFacade::GetBaseline(const QString& from, const QString& to, double xyz[3], int local, int withGeoid) const
{
    // Both sources write into the same xyz, and the first that succeeds ends the query.
    if (GetGpsBaseline(from, to, xyz, local, withGeoid)) return 1;
    const KxNet* net = GetNet();
    return net && net->GetBaseline(from, to, xyz, local, withGeoid) == 1 ? 1 : 0;
}
