#pragma once
// KxNetInput: what the adjustment engine reads of a network - its dimension, its points with their names and
// point-store coordinates, the observation table sorted by kind with the counts per kind, the sizes of the direction
// sets and the a-priori standard error of unit weight. The network fills it and keeps it unchanged while the engine
// (KxNetAdjustment) works on it; the engine never writes into it.

#include "api/KxNetObs.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

struct KxNetInput
{
    int dimension = 2;          ///< 1 vertical, 2 plan, 3 spatial
    QString title;              ///< the network's title in messages
    std::vector<QString> names; ///< point names by network index (at most 16 characters are used)
    std::vector<double> east;   ///< point-store eastings by network index (m)
    std::vector<double> north;  ///< point-store northings (m)
    std::vector<double> height; ///< point-store heights (m)
    /// The observations, grouped by kind 1 to 9; within the direction block the sets follow each other. The group
    /// field of a distance is its group 0 to 9 of additional unknowns; control records carry group 0.
    std::vector<KxNetObs> obs;
    std::vector<unsigned> setSizes; ///< directions of each set, in table order (they sum to the direction count)
    double sigma0 = 0.001;          ///< a-priori standard error of unit weight (m)
    bool temporary = false; ///< the deformation analysis' mode: no component is fixed, no control record is used
    bool measured = true;   ///< observed network (a planned one is solved but its coordinates stay)
    /// Grid easting, northing, height (m) to WGS 84 X, Y, Z (m) for the baselines of a spatial network; empty
    /// without a reference system (baselines then have no rows).
    std::function<bool(const double grid[3], double wgs[3])> toWgs;
    /// Geoid undulations (m) by network index, added to the heights before the WGS conversion; empty: the
    /// heights are ellipsoidal.
    std::vector<double> undulations;

    /// The undulation of a network point (from 0): 0 without undulations.
    double Undulation(std::size_t point) const { return point < undulations.size() ? undulations[point] : 0.0; }
    /// WGS 84 X, Y, Z of a network point (from 0) at grid easting, northing and height, its undulation added;
    /// false without a conversion or when it fails.
    bool PointToWgs(std::size_t point, const double grid[3], double wgs[3]) const;

    std::int64_t PointCount() const { return static_cast<std::int64_t>(names.size()); }
    /// The number of records of kind 1 to 9 (0 for any other kind).
    std::int64_t Count(int kind) const;
    /// The records of one kind (empty for a kind outside 1 to 9).
    std::span<const KxNetObs> Block(int kind) const;
    /// Index of the first record of a kind in obs.
    std::int64_t BlockStart(int kind) const;
    /// Counts the records per kind again; call after obs changed. The table must be grouped by kind.
    void CountKinds();

private:
    std::array<std::int64_t, 10> m_counts{};
};
