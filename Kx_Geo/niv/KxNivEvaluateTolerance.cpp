#include "niv/KxNivEvaluateTolerance.h"

#include "files/KxPersistence.h"
#include "utilities/KxServices.h"

#include <QString>
#include <cmath>

KxNivEvaluateTolerance::KxNivEvaluateTolerance()
{
    KxPersistence* persist = KxServices::IsInstalled() ? KxServices::Get().GetPersist() : nullptr;
    if (!persist) return;
    const QString section = QStringLiteral("TolTravHeightDialog");
    persist->LoadKey(2, section, QStringLiteral("TOL1"), &m_constant);
    persist->LoadKey(2, section, QStringLiteral("TOL2"), &m_perRootKm);
}

double KxNivEvaluateTolerance::Get(double length) const
{
    return m_constant + m_perRootKm * std::sqrt(std::fabs(length) / 1000);
}
