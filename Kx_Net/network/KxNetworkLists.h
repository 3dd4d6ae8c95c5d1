#pragma once
// KxNetworkLists: the result lists a network keeps beside its observation table - the error ellipses of points and
// point pairs, the reliability figures per network point, the distance pairs of the analysis (station and target as
// network index + 1, kind 1 to 5) and the test levels (significance level and test power, percent). Linear values in
// metres, bearings in gon, 1e100 for "infinite".
//
// A public base of KxNetwork: callers reach these members on the network itself; the network's renumbering, merging
// and loop work on the lists directly. The network is asked only for the names of its points.
//
// UI thread only.

#include "network/KxNetLists.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxNetwork;

class KxNetworkLists
{
public:
    /// The lists of the network (which must outlive them; only its point names are asked).
    explicit KxNetworkLists(const KxNetwork& network) : m_network(network) {}
    KxNetworkLists(const KxNetworkLists&) = delete;
    KxNetworkLists& operator=(const KxNetworkLists&) = delete;

    std::int64_t AddEllipse(std::int64_t point, double bearing, double major, double minor, double heightError,
                            std::uint32_t flags, std::int64_t secondPoint);
    std::int64_t GetEllipseCount() const { return static_cast<std::int64_t>(m_ellipses.size()); }
    /// The point of ellipse n; std::out_of_range outside the list.
    std::int64_t GetEllipse(std::int64_t n, double* bearing, double* major, double* minor, double* heightError,
                            std::uint32_t* flags, std::int64_t* secondPoint) const;
    std::int64_t FindEllipse(std::int64_t point) const;
    double GetEllipseAverage(bool plan) const;
    double GetEllipseMaximum(bool plan) const;
    void FreeEllipses() { m_ellipses.clear(); }

    void AddReliability(const NETRELIABILITY& record) { m_reliability.push_back(record); }
    std::int64_t GetReliabilityCount() const { return static_cast<std::int64_t>(m_reliability.size()); }
    /// Record n; std::out_of_range outside the list.
    const NETRELIABILITY& GetReliabilityRecord(std::int64_t n) const;
    void GetReliability(std::int64_t n, double* bearing, double* plan, double* across, double* vertical,
                        std::int64_t* planObs, std::int64_t* acrossObs, std::int64_t* verticalObs) const;
    double GetReliabilityAverage(bool plan) const;
    double GetReliabilityMaximum(bool plan) const;
    void FreeReliability() { m_reliability.clear(); }

    /// station and target network index + 1, kind 1 to 5; nothing for station = target or a listed triple.
    void AddDistancePair(std::int64_t station, std::int64_t target, unsigned kind);
    bool AddDistancePairByName(const QString& station, const QString& target, unsigned kind);
    std::int64_t GetDistancePairCount() const { return static_cast<std::int64_t>(m_pairKinds.size()); }
    /// The kind of pair n; station and target network index + 1.
    unsigned GetDistancePair(std::int64_t n, std::int64_t* station, std::int64_t* target) const;
    unsigned GetDistancePairNames(std::int64_t n, QString& station, QString& target) const;
    void FreeDistancePairs();

    /// Significance level and test power (percent).
    void SetTestLevels(double alpha, double beta);
    double GetAlpha() const { return m_alpha; }
    double GetBeta() const { return m_beta; }

protected:
    ~KxNetworkLists() = default;

    std::vector<NETELLIPSE> m_ellipses;
    std::vector<NETRELIABILITY> m_reliability;
    double m_alpha = 0.1;
    double m_beta = 20.0;
    std::vector<std::int64_t> m_pairStations;
    std::vector<std::int64_t> m_pairTargets;
    std::vector<unsigned> m_pairKinds;

private:
    const KxNetwork& m_network;
};
