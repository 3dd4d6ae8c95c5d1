/*
 * Keeps a bounded ranking in parallel arrays: Add inserts each entry at its sorted place, and
 * GetAt reads only the filled part, which is why Clear need reset only the counters.
 */
#include "network/KxWorstObs.h"

#include <stdexcept>

void KxWorstObs::Clear()
{
    m_total = 0;
    m_count = 0;
}

void KxWorstObs::Add(std::int64_t index, double nv, double error, int component)
{
    ++m_total;
    std::int64_t position = 0;
    while (position < m_count && m_nv[position] >= nv)
        ++position;
    if (position >= kSize)
        return;
    // When full, the last entry is overwritten: a value placed at 3 moves entries 3 to 8 to 4 to
    // 9. Copying runs from the end so that no entry is lost before it is moved.
    const std::int64_t last = m_count < kSize ? m_count : kSize - 1;
    for (std::int64_t k = last; k > position; --k) {
        m_index[k] = m_index[k - 1];
        m_nv[k] = m_nv[k - 1];
        m_error[k] = m_error[k - 1];
        m_component[k] = m_component[k - 1];
    }
    m_index[position] = index;
    m_nv[position] = nv;
    m_error[position] = error;
    m_component[position] = component;
    if (m_count < kSize)
        ++m_count;
}

std::int64_t KxWorstObs::GetAt(std::int64_t k, double* nv, double* error, int* component) const
{
    if (k < 0 || k >= m_count)
        throw std::out_of_range("KxWorstObs::GetAt");
    if (nv) *nv = m_nv[k];
    if (error) *error = m_error[k];
    if (component) *component = m_component[k];
    return m_index[k];
}
