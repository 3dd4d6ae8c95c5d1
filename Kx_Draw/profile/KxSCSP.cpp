/*
 * Ties a key and a name to an owned profile that may be null; Copy duplicates the profile, and
 * IsEqual compares its content.
 */
#include "api/KxSCSP.h"

#include "api/KxProfile.h"

KxSCSP::KxSCSP() = default;

KxSCSP::~KxSCSP() = default;

void KxSCSP::SetProfile(std::unique_ptr<KxProfile> profile)
{
    m_profile = std::move(profile);
}

std::unique_ptr<KxSCSP> KxSCSP::Copy() const
{
    auto copy = std::make_unique<KxSCSP>();
    copy->m_name = m_name;
    copy->m_key = m_key;
    if (m_profile) copy->m_profile = KxProfile::CopyProfile(*m_profile, -1);
    return copy;
}

int KxSCSP::IsEqual(const KxSCSP& other) const
{
    if (m_name != other.m_name || m_key != other.m_key) return 0;
    // With a profile missing, the pointers match only when both are null.
    if (!m_profile || !other.m_profile) return m_profile == other.m_profile ? 1 : 0;
    return m_profile->IsEqual(other.m_profile.get()) ? 1 : 0;
}
