/*
 * Keeps values with their sigmas and condenses them into a mean weighted by 1 / sigma^2. Add does
 * the preparation, raising small sigmas and shifting periodic values, so that the statistics work
 * with finite weights and neighbouring values.
 */
#include "obs/KxObsSet.h"

#include <cmath>

int KxObsSet::Add(double value, double sigma, long long identifier)
{
    // Written as a negation so that a NaN sigma is raised too.
    if (!(sigma >= kMinSigma))
        sigma = kMinSigma;
    if (m_period > 0 && !m_members.isEmpty()) {
        const double first = m_members.front().value;
        // With period 400, first value 399.9 and new value 0.1, the quotient rounds to -1 and
        // 400.1 is stored; averaging 399.9 and 0.1 would give 200.
        value -= m_period * std::round((value - first) / m_period);
    }
    m_members.append({value, sigma, identifier});
    return GetCount() - 1;
}

double KxObsSet::GetMean() const
{
    double weights = 0;
    double sum = 0;
    for (const Member& m : m_members) {
        const double w = 1 / (m.sigma * m.sigma);
        weights += w;
        sum += w * m.value;
    }
    return weights > 0 ? sum / weights : 0;
}

double KxObsSet::GetEffectiveSigma() const
{
    double weights = 0;
    for (const Member& m : m_members)
        weights += 1 / (m.sigma * m.sigma);
    return weights > 0 ? 1 / std::sqrt(weights) : 0;
}

double KxObsSet::GetMeanSigma() const
{
    const int n = GetCount();
    if (n <= 1)
        return 0;
    const double mean = GetMean();
    double weights = 0;
    double sum = 0;
    for (const Member& m : m_members) {
        const double w = 1 / (m.sigma * m.sigma);
        weights += w;
        sum += w * (m.value - mean) * (m.value - mean);
    }
    return sum < 1e-16 ? 0 : std::sqrt(sum / weights / (n - 1));
}
