#pragma once
// KxDatumPool: candidates of a few values each (a placement's scale, rotation and shifts), gathered into pools of
// candidates that agree within a tolerance per value; the largest pool gives the weighted mean.

#include <vector>

class KxDatumPool
{
public:
    explicit KxDatumPool(std::vector<double> tolerances);

    /// Adds a candidate to the first pool whose mean it meets in every value, else starts a pool.
    void Add(const std::vector<double>& values, double weight);
    bool IsEmpty() const { return m_pools.empty(); }
    /// The weighted mean of the pool with the most candidates (the first of equal ones); empty without pools.
    std::vector<double> LargestMean() const;

private:
    struct Pool
    {
        std::vector<double> sum;
        double weight = 0.0;
        int count = 0;
    };
    std::vector<double> MeanOf(const Pool& pool) const;

    std::vector<double> m_tolerances;
    std::vector<Pool> m_pools;
};
