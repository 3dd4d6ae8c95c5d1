/*
 * Collects weighted coordinate vectors and groups them only when a pool result is asked for. Add
 * and SetTolerances just reset m_poolCount to 0, which marks the grouping as outdated; the pool
 * getters go through EnsurePools, which then runs BuildPools and OrderBySize. GetPool reads the
 * stored number without pooling, so ask for GetPoolCount first. Candidate i owns m_dimension
 * consecutive entries of m_coordinates and entry i of m_weights and m_pools.
 */
#include "obsmodel/KxPools.h"

#include "geometry/KxPoint.h"
#include "obs/KxObsSet.h"

#include <algorithm>
#include <new>

KxPools::KxPools(int dimension, qsizetype initialSize, qsizetype growBy)
    : m_dimension(std::clamp(dimension, 1, kMaxDimension)),
      m_initialSize(std::max<qsizetype>(initialSize, 1)),
      m_growBy(std::max<qsizetype>(growBy, 1))
{
}

int KxPools::RemoveAll()
{
    m_coordinates.clear();
    m_weights.clear();
    m_pools.clear();
    m_poolCount = 0;
    return 0;
}

bool KxPools::Add(const double* coordinates, double weight)
{
    try {
        if (m_weights.size() == m_weights.capacity()) {
            // Room grows in fixed steps: initialSize 10 and growBy 5 ask for 10, 15, then 20
            // candidates.
            const qsizetype capacity = m_weights.isEmpty() ? m_initialSize : m_weights.size() + m_growBy;
            m_coordinates.reserve(capacity * m_dimension);
            m_weights.reserve(capacity);
            m_pools.reserve(capacity);
        }
        for (int axis = 0; axis < m_dimension; ++axis)
            m_coordinates.append(coordinates[axis]);
        m_weights.append(weight);
        m_pools.append(-1);
    } catch (const std::bad_alloc&) {
        return false; // only the reservations can throw, before anything was appended
    }
    m_poolCount = 0;
    return true;
}

bool KxPools::AddPoint(const KxPoint& point, double weight)
{
    // Padded with zeros to the full width because Add reads m_dimension values, up to four.
    const double coordinates[kMaxDimension] = {point.x, point.y, 0, 0};
    return Add(coordinates, weight);
}

void KxPools::SetTolerances(const double* tolerances)
{
    std::copy(tolerances, tolerances + m_dimension, m_tolerances.begin());
    m_poolCount = 0;
}

void KxPools::GetTolerances(double* tolerances) const
{
    std::copy(m_tolerances.begin(), m_tolerances.begin() + m_dimension, tolerances);
}

bool KxPools::IsClose(qsizetype a, qsizetype b) const
{
    for (int axis = 0; axis < m_dimension; ++axis) {
        // A difference equal to the tolerance still counts as close.
        if (std::abs(Coordinate(a, axis) - Coordinate(b, axis)) > m_tolerances[axis])
            return false;
    }
    return true;
}

void KxPools::BuildPools()
{
    m_poolCount = 0;
    for (qsizetype i = 0; i < m_pools.size(); ++i) {
        m_pools[i] = -1;
        // The first close predecessor decides, and pools are never merged. With tolerance 1, the
        // values 0, 1, 2 chain into one pool, but 0, 2, 1 give pools 0, 1, 0.
        for (qsizetype j = 0; j < i && m_pools[i] < 0; ++j) {
            if (IsClose(i, j))
                m_pools[i] = m_pools[j];
        }
        if (m_pools[i] < 0)
            m_pools[i] = m_poolCount++;
    }
    OrderBySize();
}

void KxPools::OrderBySize()
{
    QList<qsizetype> members(m_poolCount, 0);
    for (qsizetype pool : m_pools)
        ++members[pool];
    for (qsizetype p = 0; p < m_poolCount; ++p) {
        // On a tie the first maximum is found, so pool p keeps its number.
        const qsizetype largest = std::max_element(members.begin() + p, members.end()) - members.begin();
        if (largest == p)
            continue;
        std::swap(members[p], members[largest]);
        // Both numbers are exchanged in one pass; the else keeps a renumbered candidate from being
        // changed back.
        for (qsizetype& pool : m_pools) {
            if (pool == p)
                pool = largest;
            else if (pool == largest)
                pool = p;
        }
    }
}

void KxPools::EnsurePools()
{
    if (m_poolCount == 0 && !m_weights.isEmpty())
        BuildPools();
}

qsizetype KxPools::GetPoolCount()
{
    EnsurePools();
    return m_poolCount;
}

qsizetype KxPools::GetPoolMean(double* mean, qsizetype pool)
{
    EnsurePools();
    std::fill(mean, mean + m_dimension, 0.0);
    double weights = 0;
    qsizetype members = 0;
    for (qsizetype i = 0; i < m_pools.size(); ++i) {
        if (m_pools[i] != pool)
            continue;
        // The lower bound avoids a division by zero. Values 10 and 16 with weight values 1 and 2,
        // both above the bound, give (10 + 8) / 1.5 = 12.
        const double w = 1 / std::max(m_weights[i], KxObsSet::kMinSigma);
        for (int axis = 0; axis < m_dimension; ++axis)
            mean[axis] += w * Coordinate(i, axis);
        weights += w;
        ++members;
    }
    // A pool number without members leaves zeros in mean and returns 0.
    for (int axis = 0; members > 0 && axis < m_dimension; ++axis)
        mean[axis] /= weights;
    return members;
}

void KxPools::GetPoolSigmas(double* sigmas, qsizetype pool)
{
    EnsurePools();
    KxObsSet set(5, 0);
    for (int axis = 0; axis < m_dimension; ++axis) {
        set.Empty();
        for (qsizetype i = 0; i < m_pools.size(); ++i) {
            if (m_pools[i] == pool)
                set.Add(Coordinate(i, axis), m_weights[i]);
        }
        sigmas[axis] = set.GetMeanSigma();
    }
}
