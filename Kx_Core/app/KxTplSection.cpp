#include "app/KxTplSection.h"

#include "utilities/KxInvalidArgument.h"

KxTplSection::KxTplSection(const QString& name, const QString& alias, std::int64_t number)
    : m_name(name), m_alias(alias), m_number(number)
{
}

const QString& KxTplSection::GetLine(std::int64_t index) const
{
    if (index < 0 || index >= m_lines.size())
        throw kx::InvalidArgument("KxTplSection::GetLine: index outside the section");
    return m_lines[index];
}
