#pragma once
// KxWorstObs: the ten largest normalised residuals the data snooping found, in descending order, with how many
// observations were offered. Equal residuals keep the earlier entry first.

#include <cstdint>

class KxWorstObs
{
public:
    static constexpr int kSize = 10;

    void Clear();
    /// Offers one observation (table index, normalised residual, estimated error, baseline component 0 to 2).
    void Add(std::int64_t index, double nv, double error, int component);
    std::int64_t GetTotal() const { return m_total; }
    std::int64_t GetCount() const { return m_count; }
    /// Entry k; its observation index.
    std::int64_t GetAt(std::int64_t k, double* nv, double* error, int* component) const;

private:
    std::int64_t m_total = 0;
    std::int64_t m_count = 0;
    std::int64_t m_index[kSize] = {};
    double m_nv[kSize] = {};
    double m_error[kSize] = {};
    int m_component[kSize] = {};
};
