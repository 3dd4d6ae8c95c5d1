#include "obs/KxObsSet.h"

#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace kxobsset {
constexpr double kCyclicPeriod = 1e-6;
constexpr double kNoLimit = 1e20;
} // namespace kxobsset

qsizetype KxObsSet::Add(double value, double sigma, long long identifier)
{
    try {
        if (m_members.size() == m_members.capacity())
            m_members.reserve(m_members.size() + m_growBy);
        if (identifier < 0)
            identifier = m_members.size();
        if (m_period > kxobsset::kCyclicPeriod && !m_members.isEmpty())
            AdaptCyclically(m_members.front().value, &value, m_period, kxobsset::kNoLimit);
        m_members.append({value, sigma >= kMinSigma ? sigma : kMinSigma, identifier});
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return m_members.size() - 1;
}

double KxObsSet::Reduced(double difference) const
{
    if (m_period > kxobsset::kCyclicPeriod)
        AdaptCyclically(0, &difference, m_period, kxobsset::kNoLimit);
    return difference;
}

bool KxObsSet::CanAdd(double value, double tolerance) const
{
    if (m_members.isEmpty())
        return true;
    return tolerance >= std::fabs(Reduced(GetMean() - value));
}

double KxObsSet::GetValue(qsizetype position, double* sigma) const
{
    const Member& m = m_members.at(position);
    if (sigma)
        *sigma = m.sigma;
    return m.value;
}

qsizetype KxObsSet::GetIndex(long long identifier) const
{
    for (qsizetype i = 0; i < m_members.size(); ++i) {
        if (m_members[i].identifier == identifier)
            return i;
    }
    return -1;
}

qsizetype KxObsSet::GetEffectiveCount() const
{
    return std::count_if(m_members.begin(), m_members.end(), [](const Member& m) { return m.IsValid(); });
}

double KxObsSet::GetWeightSum() const
{
    double weights = 0;
    for (const Member& m : m_members) {
        if (m.IsValid())
            weights += m.Weight();
    }
    return weights;
}

double KxObsSet::GetMean() const
{
    double weights = 0;
    double sum = 0;
    for (const Member& m : m_members) {
        if (!m.IsValid())
            continue;
        weights += m.Weight();
        sum += m.Weight() * m.value;
    }
    return weights > 0 ? sum / weights : 0;
}

double KxObsSet::GetWeightedSquares() const
{
    const double mean = GetMean();
    double sum = 0;
    for (const Member& m : m_members) {
        if (m.IsValid())
            sum += m.Weight() * (mean - m.value) * (mean - m.value);
    }
    return sum;
}

double KxObsSet::GetMeanSigma() const
{
    const qsizetype n = GetEffectiveCount();
    if (n <= 1)
        return 0;
    const double t = GetWeightedSquares();
    return t < 1e-16 ? 0 : std::sqrt(t / GetWeightSum() / double(n - 1));
}

double KxObsSet::UnitWeightSigma(double noScatterBelow) const
{
    const qsizetype n = GetEffectiveCount();
    if (n <= 1)
        return 0;
    const double t = GetWeightedSquares();
    return t < noScatterBelow ? 0 : std::sqrt(t / double(n - 1));
}

double KxObsSet::GetObsSigma() const
{
    return UnitWeightSigma(1e-16);
}

double KxObsSet::GetSigmaNull() const
{
    return UnitWeightSigma(1e-8);
}

double KxObsSet::GetObsSigma(qsizetype position) const
{
    const Member& m = m_members.at(position);
    if (GetEffectiveCount() == 0 || !m.IsValid())
        return 0;
    return GetSigmaNull() * m.sigma;
}

double KxObsSet::GetEffectiveSigma() const
{
    const double weights = GetWeightSum();
    return weights > 0 ? 1 / std::sqrt(weights) : 0;
}

double KxObsSet::GetProbableSigma() const
{
    return std::max(GetEffectiveSigma(), std::max(GetMeanSigma(), kValidSigma));
}

double KxObsSet::GetMinValue() const
{
    double least = kxobsset::kNoLimit;
    for (const Member& m : m_members)
        least = std::min(least, m.value);
    return least;
}

double KxObsSet::GetMaxValue() const
{
    double most = -kxobsset::kNoLimit;
    for (const Member& m : m_members)
        most = std::max(most, m.value);
    return most;
}

double KxObsSet::GetMaxDiff(qsizetype* position) const
{
    if (GetEffectiveCount() <= 1)
        return 0;
    const double mean = GetMean();
    double worst = 0;
    qsizetype worstAt = -1;
    for (qsizetype i = 0; i < m_members.size(); ++i) {
        const Member& m = m_members[i];
        if (m.IsValid() && (worstAt < 0 || std::fabs(mean - m.value) > std::fabs(worst))) {
            worst = mean - m.value;
            worstAt = i;
        }
    }
    if (position)
        *position = worstAt;
    return worst;
}

double KxObsSet::GetMedian(qsizetype* position) const
{
    double best = 0;
    double bestSum = 0;
    qsizetype bestAt = -1;
    for (qsizetype i = 0; i < m_members.size(); ++i) {
        if (!m_members[i].IsValid())
            continue;
        double sum = 0;
        for (qsizetype j = 0; j < m_members.size(); ++j) {
            if (j != i && m_members[j].IsValid())
                sum += std::fabs(m_members[i].value - m_members[j].value) / m_members[j].sigma;
        }
        if (bestAt < 0 || sum < bestSum) {
            best = m_members[i].value;
            bestSum = sum;
            bestAt = i;
        }
    }
    if (position)
        *position = bestAt;
    return best;
}

qsizetype KxObsSet::GetMistake(double factor, double* deviation) const
{
    if (GetEffectiveCount() <= 2)
        return -1;
    qsizetype medianAt = -1;
    const double median = GetMedian(&medianAt);
    qsizetype worstAt = -1;
    double worst = 0;
    for (qsizetype i = 0; i < m_members.size(); ++i) {
        const Member& m = m_members[i];
        const double off = std::fabs(median - m.value);
        if (i == medianAt || !m.IsValid() || off <= factor * m.sigma)
            continue;
        if (worstAt < 0 || off > std::fabs(worst)) {
            worst = median - m.value;
            worstAt = i;
        }
    }
    if (worstAt >= 0 && deviation)
        *deviation = worst;
    return worstAt;
}

qsizetype KxObsSet::NeutralizeMistakes(double factor)
{
    if (GetEffectiveCount() <= 2)
        return 0;
    qsizetype medianAt = -1;
    const double median = GetMedian(&medianAt);
    qsizetype neutralised = 0;
    for (qsizetype i = 0; i < m_members.size(); ++i) {
        Member& m = m_members[i];
        if (i == medianAt || !m.IsValid() || std::fabs(median - m.value) <= factor * m.sigma)
            continue;
        m.sigma = -std::fabs(m.sigma);
        ++neutralised;
    }
    return neutralised;
}

bool KxObsSet::Reset()
{
    bool restored = false;
    for (Member& m : m_members) {
        if (m.sigma <= -kValidSigma) {
            m.sigma = std::fabs(m.sigma);
            restored = true;
        }
    }
    return restored;
}
