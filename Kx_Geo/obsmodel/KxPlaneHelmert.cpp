#include "obsmodel/KxPlaneHelmert.h"

#include <cmath>
#include <numbers>

void KxPlaneHelmert::Add(const KxPoint& local, const KxPoint& target)
{
    m_pairs.append({local, target, true});
}

bool KxPlaneHelmert::Solve()
{
    KxPoint localMean(0, 0);
    KxPoint targetMean(0, 0);
    qsizetype n = 0;
    for (const Pair& p : m_pairs) {
        if (!p.active)
            continue;
        localMean += p.local;
        targetMean += p.target;
        ++n;
    }
    if (n < 2)
        return false;
    localMean = localMean * (1.0 / double(n));
    targetMean = targetMean * (1.0 / double(n));
    double squares = 0;
    double sumA = 0;
    double sumB = 0;
    for (const Pair& p : m_pairs) {
        if (!p.active)
            continue;
        const KxPoint l = p.local - localMean;
        const KxPoint t = p.target - targetMean;
        squares += l.x * l.x + l.y * l.y;
        sumA += l.x * t.x + l.y * t.y;
        sumB += l.y * t.x - l.x * t.y;
    }
    if (squares < 1e-14)
        return false;
    m_a = sumA / squares;
    m_b = sumB / squares;
    m_tx = targetMean.x - m_a * localMean.x - m_b * localMean.y;
    m_ty = targetMean.y + m_b * localMean.x - m_a * localMean.y;
    return true;
}

bool KxPlaneHelmert::SolveChecked(double limit)
{
    for (Pair& p : m_pairs)
        p.active = true;
    qsizetype active = m_pairs.size();
    while (Solve()) {
        qsizetype worst = -1;
        double worstResidual = limit;
        for (qsizetype i = 0; i < m_pairs.size(); ++i) {
            const double residual = m_pairs[i].active ? Apply(m_pairs[i].local).DistTo(m_pairs[i].target) : 0;
            if (residual > worstResidual) {
                worst = i;
                worstResidual = residual;
            }
        }
        if (worst < 0 || active <= 2)
            return true;
        m_pairs[worst].active = false;
        --active;
    }
    return false;
}

KxPoint KxPlaneHelmert::Apply(const KxPoint& local) const
{
    return {m_tx + m_a * local.x + m_b * local.y, m_ty - m_b * local.x + m_a * local.y};
}

double KxPlaneHelmert::RotationGon() const
{
    const double gon = std::atan2(m_b, m_a) * 200 / std::numbers::pi;
    return gon < 0 ? gon + 400 : gon;
}

double KxPlaneHelmert::Scale() const
{
    return std::hypot(m_a, m_b);
}
