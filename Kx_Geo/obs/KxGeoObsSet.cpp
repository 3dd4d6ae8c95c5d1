/*
 * Forwards each call to the KxObsSet it owns, keeping that type out of the callers' sight.
 */
#include "api/KxGeoObsSet.h"

#include "obs/KxObsSet.h"

KxGeoObsSet::KxGeoObsSet(qsizetype growBy, double period) : m_set(std::make_unique<KxObsSet>(growBy, period)) {}

// Defined here because unique_ptr needs the complete KxObsSet to delete it.
KxGeoObsSet::~KxGeoObsSet() = default;

bool KxGeoObsSet::Add(double value, double sigma)
{
    return m_set->Add(value, sigma) >= 0;
}

qsizetype KxGeoObsSet::GetCount() const
{
    return m_set->GetCount();
}

double KxGeoObsSet::GetMean() const
{
    return m_set->GetMean();
}

double KxGeoObsSet::GetMeanSigma() const
{
    return m_set->GetMeanSigma();
}
