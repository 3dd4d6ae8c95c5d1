/*
 * Groups candidate vectors by closeness to a running weighted mean and reports the mean of the
 * best supported group. Add keeps only weighted sums, total weight and count per pool, from which
 * MeanOf derives the mean when needed. All vectors passed to one object need as many values as
 * there are tolerances.
 */
#include "datum/KxDatumPool.h"

#include <cmath>

KxDatumPool::KxDatumPool(std::vector<double> tolerances) : m_tolerances(std::move(tolerances)) {}

std::vector<double> KxDatumPool::MeanOf(const Pool& pool) const
{
    std::vector<double> mean(pool.sum.size());
    for (std::size_t i = 0; i < mean.size(); ++i)
        mean[i] = pool.weight > 0.0 ? pool.sum[i] / pool.weight : 0.0;
    return mean;
}

void KxDatumPool::Add(const std::vector<double>& values, double weight)
{
    // A weight of 0 still counts the candidate, with a tiny share of the mean.
    const double w = weight > 0.0 ? weight : 1e-12;
    // Each accepted candidate moves the mean, so order matters: with tolerance 1 and equal
    // weights, 0, 0.8, 1.3 form one pool, but 0, 1.3, 0.8 form two.
    for (Pool& pool : m_pools) {
        const std::vector<double> mean = MeanOf(pool);
        bool fits = true;
        for (std::size_t i = 0; i < values.size() && fits; ++i) fits = std::fabs(values[i] - mean[i]) <= m_tolerances[i];
        if (!fits) continue;
        for (std::size_t i = 0; i < values.size(); ++i) pool.sum[i] += w * values[i];
        pool.weight += w;
        ++pool.count;
        return;
    }
    Pool pool;
    for (double v : values) pool.sum.push_back(w * v);
    pool.weight = w;
    pool.count = 1;
    m_pools.push_back(pool);
}

std::vector<double> KxDatumPool::LargestMean() const
{
    // The count decides, not the weight.
    const Pool* largest = nullptr;
    for (const Pool& pool : m_pools)
        if (!largest || pool.count > largest->count) largest = &pool;
    return largest ? MeanOf(*largest) : std::vector<double>();
}
