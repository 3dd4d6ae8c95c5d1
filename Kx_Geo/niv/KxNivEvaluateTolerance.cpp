/*
 * Reads two coefficients once at construction and turns a levelled length into an allowed
 * misclosure.
 */
#include "niv/KxNivEvaluateTolerance.h"

#include "files/KxPersistence.h"

#include <QString>
#include <cmath>

KxNivEvaluateTolerance::KxNivEvaluateTolerance(KxPersistence* settings)
{
    if (!settings) return;
    const QString section = QStringLiteral("TolTravHeightDialog");
    settings->LoadKey(2, section, QStringLiteral("TOL1"), &m_constant);
    settings->LoadKey(2, section, QStringLiteral("TOL2"), &m_perRootKm);
}

double KxNivEvaluateTolerance::Get(double length) const
{
    // With the defaults, 4000 m allow 0.006 + 0.0002 · 2 = 0.0064 m; fabs keeps the root real for
    // a negative length.
    return m_constant + m_perRootKm * std::sqrt(std::fabs(length) / 1000);
}
