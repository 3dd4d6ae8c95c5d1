#pragma once
// KxPools: groups candidate positions of one point (vectors of one to four coordinates, each with a weight value
// that acts as its standard deviation) into pools of mutually close candidates. Pools are numbered by size, pool 0
// being the largest; callers take pool 0 as the solution. The pooling is kept until a candidate or a tolerance
// changes.

#include <QList>
#include <array>

class KxPoint;

class KxPools
{
public:
    static constexpr int kMaxDimension = 4;

    /// `dimension` coordinates per candidate (clamped to 1 to 4); storage for `initialSize` candidates first,
    /// then `growBy` more whenever it is full.
    KxPools(int dimension, qsizetype initialSize, qsizetype growBy);

    /// Forgets all candidates (storage is kept); returns 0.
    int RemoveAll();
    /// Appends a candidate of `dimension` coordinates; false when no memory could be had (nothing changes).
    bool Add(const double* coordinates, double weight);
    /// Appends east and north of a plan point.
    bool AddPoint(const KxPoint& point, double weight);
    qsizetype GetCount() const { return m_weights.size(); }
    /// Candidates within the tolerance in every dimension join one pool (all tolerances start at 1.0).
    void SetTolerances(const double* tolerances);
    void GetTolerances(double* tolerances) const;
    qsizetype GetPoolCount();
    /// The weighted mean (weights 1 / weight value) of the pool's coordinates; returns its member count.
    qsizetype GetPoolMean(double* mean, qsizetype pool);
    /// Per coordinate the standard deviation of the pool's mean from the scatter (0 for one member).
    void GetPoolSigmas(double* sigmas, qsizetype pool);
    /// The pool of a candidate, or -1 before pooling.
    qsizetype GetPool(qsizetype candidate) const { return m_pools.at(candidate); }

private:
    void EnsurePools();
    void BuildPools();
    bool IsClose(qsizetype a, qsizetype b) const;
    void OrderBySize();
    double Coordinate(qsizetype candidate, int axis) const { return m_coordinates.at(candidate * m_dimension + axis); }

    int m_dimension;
    qsizetype m_initialSize;
    qsizetype m_growBy;
    QList<double> m_coordinates;
    QList<double> m_weights;
    QList<qsizetype> m_pools;
    std::array<double, kMaxDimension> m_tolerances{1.0, 1.0, 1.0, 1.0};
    qsizetype m_poolCount = 0;
};
