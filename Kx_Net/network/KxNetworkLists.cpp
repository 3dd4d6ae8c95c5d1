// KxNetworkLists: the error ellipses, the reliability records, the distance pairs and the test levels.

#include "network/KxNetworkLists.h"

#include "network/KxNetwork.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace
{
// Compared with >=, so any figure from this value up counts as infinite; the reliability methods
// also return it as their infinite result.
constexpr double kListsInfinite = 1e100;
} // namespace

// Returns the index of the new ellipse, or -1 when memory runs out. A failed push_back leaves the
// list as it was, so earlier indices stay valid. ListNonObsDistances turns the -1 into a false for
// its caller.
std::int64_t KxNetworkLists::AddEllipse(std::int64_t point, double bearing, double major, double minor,
                                        double heightError, std::uint32_t flags, std::int64_t secondPoint)
{
    try {
        m_ellipses.push_back(NETELLIPSE{point, bearing, major, minor, heightError, flags, secondPoint});
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return GetEllipseCount() - 1;
}

std::int64_t KxNetworkLists::GetEllipse(std::int64_t n, double* bearing, double* major, double* minor,
                                        double* heightError, std::uint32_t* flags, std::int64_t* secondPoint) const
{
    // The check comes before the cast, since a negative n would turn into a huge index.
    if (n < 0 || n >= GetEllipseCount()) throw std::out_of_range("KxNetwork::GetEllipse");
    const NETELLIPSE& e = m_ellipses[static_cast<std::size_t>(n)];
    if (bearing) *bearing = e.bearing;
    if (major) *major = e.major;
    if (minor) *minor = e.minor;
    if (heightError) *heightError = e.heightError;
    if (flags) *flags = e.flags;
    if (secondPoint) *secondPoint = e.secondPoint;
    return e.point;
}

// Linear search that gives the first match or -1. Only the first point is compared, so an ellipse
// that has the point as its secondPoint is not found by it.
std::int64_t KxNetworkLists::FindEllipse(std::int64_t point) const
{
    const auto it =
        std::find_if(m_ellipses.begin(), m_ellipses.end(), [point](const NETELLIPSE& e) { return e.point == point; });
    return it == m_ellipses.end() ? -1 : static_cast<std::int64_t>(it - m_ellipses.begin());
}

double KxNetworkLists::GetEllipseAverage(bool plan) const
{
    // Without this an empty list would divide 0 by 0.
    if (m_ellipses.empty()) return 0.0;
    double sum = 0.0;
    for (const NETELLIPSE& e : m_ellipses)
        sum += plan ? e.major : e.heightError;
    return sum / static_cast<double>(m_ellipses.size());
}

double KxNetworkLists::GetEllipseMaximum(bool plan) const
{
    // Starting from 0 makes an empty list give 0.
    double maximum = 0.0;
    for (const NETELLIPSE& e : m_ellipses)
        maximum = std::max(maximum, plan ? e.major : e.heightError);
    return maximum;
}

const NETRELIABILITY& KxNetworkLists::GetReliabilityRecord(std::int64_t n) const
{
    if (n < 0 || n >= GetReliabilityCount()) throw std::out_of_range("KxNetwork::GetReliabilityRecord");
    return m_reliability[static_cast<std::size_t>(n)];
}

void KxNetworkLists::GetReliability(std::int64_t n, double* bearing, double* plan, double* across, double* vertical,
                                    std::int64_t* planObs, std::int64_t* acrossObs, std::int64_t* verticalObs) const
{
    // The range check sits in GetReliabilityRecord and throws before any output is written. Null
    // outputs are skipped.
    const NETRELIABILITY& r = GetReliabilityRecord(n);
    if (bearing) *bearing = r.bearing;
    if (plan) *plan = r.plan;
    if (across) *across = r.across;
    if (vertical) *vertical = r.vertical;
    if (planObs) *planObs = r.planObs;
    if (acrossObs) *acrossObs = r.acrossObs;
    if (verticalObs) *verticalObs = r.verticalObs;
}

// Averages the finite figures of records that have observations of the chosen sort. Figures 2, 4
// and 1e100 give 3; 1e100 alone gives 1e100; no record with observations gives 0.
double KxNetworkLists::GetReliabilityAverage(bool plan) const
{
    double sum = 0.0;
    std::int64_t finite = 0;
    bool any = false;
    for (const NETRELIABILITY& r : m_reliability) {
        if ((plan ? r.planObs : r.verticalObs) <= 0) continue;
        // Set before the infinite figures are dropped, so that "no observations at all" (0) stays
        // distinct from "only infinite figures" (1e100).
        any = true;
        const double value = plan ? r.plan : r.vertical;
        if (value >= kListsInfinite) continue;
        sum += value;
        ++finite;
    }
    if (!any) return 0.0;
    return finite > 0 ? sum / static_cast<double>(finite) : kListsInfinite;
}

double KxNetworkLists::GetReliabilityMaximum(bool plan) const
{
    double maximum = 0.0;
    for (const NETRELIABILITY& r : m_reliability) {
        const double value = plan ? r.plan : r.vertical;
        // One infinite figure settles the maximum, so the rest need not be read.
        if (value >= kListsInfinite) return kListsInfinite;
        maximum = std::max(maximum, value);
    }
    return maximum;
}

void KxNetworkLists::AddDistancePair(std::int64_t station, std::int64_t target, unsigned kind)
{
    if (station == target) return;
    for (std::size_t k = 0; k < m_pairKinds.size(); ++k) {
        // Direction counts: 3 to 5 and 5 to 3 with the same kind are two entries.
        if (m_pairStations[k] == station && m_pairTargets[k] == target && m_pairKinds[k] == kind) return;
    }
    // The three vectors are parallel, entry k of each describing one pair, so they must grow and
    // shrink together. GetDistancePairCount measures m_pairKinds alone.
    m_pairStations.push_back(station);
    m_pairTargets.push_back(target);
    m_pairKinds.push_back(kind);
}

// False means that a name is not in the network. True does not promise a new entry, because
// AddDistancePair silently drops equal points and listed triples.
bool KxNetworkLists::AddDistancePairByName(const QString& station, const QString& target, unsigned kind)
{
    const std::int64_t from = m_network.GetNetIndex(station);
    const std::int64_t to = m_network.GetNetIndex(target);
    if (from < 0 || to < 0) return false;
    // GetNetIndex counts from 0, the lists from 1; GetDistancePairNames takes the 1 off again.
    AddDistancePair(from + 1, to + 1, kind);
    return true;
}

unsigned KxNetworkLists::GetDistancePair(std::int64_t n, std::int64_t* station, std::int64_t* target) const
{
    if (n < 0 || n >= GetDistancePairCount()) throw std::out_of_range("KxNetwork::GetDistancePair");
    const auto k = static_cast<std::size_t>(n);
    if (station) *station = m_pairStations[k];
    if (target) *target = m_pairTargets[k];
    return m_pairKinds[k];
}

unsigned KxNetworkLists::GetDistancePairNames(std::int64_t n, QString& station, QString& target) const
{
    std::int64_t from = 0;
    std::int64_t to = 0;
    // Throws for a bad n before either name is changed.
    const unsigned kind = GetDistancePair(n, &from, &to);
    station = m_network.GetNetPointName(from - 1);
    target = m_network.GetNetPointName(to - 1);
    return kind;
}

void KxNetworkLists::FreeDistancePairs()
{
    m_pairStations.clear();
    m_pairTargets.clear();
    m_pairKinds.clear();
}

void KxNetworkLists::SetTestLevels(double alpha, double beta)
{
    m_alpha = alpha;
    m_beta = beta;
}
