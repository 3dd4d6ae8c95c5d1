/*
 * Holds a section as an ordered list of owned KxSCSP parts, each with a key, a project name and a
 * profile. AddLine builds a part and hands it to AddProfile, which returns its index; reading and
 * deleting by index pass CheckIndex, which throws outside 0 to size - 1. The order matters, since
 * it sets the indices and IsEqual compares the parts pairwise.
 */
#include "api/KxSCS.h"

#include "api/KxProfile.h"
#include "api/KxSCSP.h"

#include <stdexcept>

KxSCS::KxSCS() = default;

KxSCS::~KxSCS()
{
    DeleteAll();
}

int KxSCS::AddProfile(std::unique_ptr<KxSCSP> part)
{
    m_parts.push_back(std::move(part));
    return int(m_parts.size()) - 1;
}

void KxSCS::AddLine(const QString& key, const QString& project, std::unique_ptr<KxProfile> points)
{
    auto part = std::make_unique<KxSCSP>();
    part->SetKey(key);
    part->SetName(project);
    part->SetProfile(std::move(points));
    AddProfile(std::move(part));
}

// The parts behind the deleted one move down by one, so indices taken earlier no longer fit them.
void KxSCS::DeleteProfile(int index)
{
    CheckIndex(index);
    m_parts.erase(m_parts.begin() + index);
}

void KxSCS::DeleteAll()
{
    while (!m_parts.empty())
        m_parts.pop_back();
}

KxSCSP* KxSCS::GetProfile(int index) const
{
    CheckIndex(index);
    return m_parts[std::size_t(index)].get();
}

void KxSCS::CheckIndex(int index) const
{
    if (index < 0 || index >= int(m_parts.size())) throw std::invalid_argument("KxSCS: line index out of range");
}

// Each part is copied too, so the two sections own separate parts.
std::unique_ptr<KxSCS> KxSCS::Copy() const
{
    auto copy = std::make_unique<KxSCS>();
    copy->m_name = m_name;
    for (const auto& part : m_parts)
        copy->m_parts.push_back(part->Copy());
    return copy;
}

int KxSCS::IsEqual(const KxSCS& other) const
{
    if (m_name != other.m_name || m_parts.size() != other.m_parts.size()) return 0;
    for (std::size_t i = 0; i < m_parts.size(); ++i) {
        if (!m_parts[i]->IsEqual(*other.m_parts[i])) return 0;
    }
    return 1;
}
