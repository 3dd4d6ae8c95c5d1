#include "niv/KxNivLine.h"

KxNivPart* KxNivLine::GetPart(std::int64_t n) const
{
    return n >= 0 && n < GetPartCount() ? m_parts[std::size_t(n)].get() : nullptr;
}

QString KxNivLine::GetName() const
{
    return m_parts.empty() ? QString() : m_parts.front()->GetName();
}
