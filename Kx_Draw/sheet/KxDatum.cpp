// KxDatum: the definition texts of a reference system.

#include "sheet/KxDatum.h"

QString KxDatum::GetDefinition(QString& geoid) const
{
    geoid = m_strGeoid;
    return m_strDefinition;
}

int KxDatum::SetDefinition(const QString& definition, const QString& geoid)
{
    // Empty text fails the first test and a lone "|" the second; "A|b|" passes. Both texts are
    // stored only after this check.
    if (!definition.endsWith(u'|') || definition.startsWith(u'|')) return 0;
    m_strDefinition = definition;
    m_strGeoid = geoid;
    return 1;
}

int KxDatum::CanReduce() const
{
    return m_strDefinition.isEmpty() ? 0 : 1;
}
