/*
 * Holds property values in a map by name, and each access passes RequireProperty first, so a name
 * outside the type's set throws before the map is read or changed.
 */
#include "KxOklabiDoubleObject.h"

#include "okstra/OklabiAusnahme.h"

#include <utility>

KxOklabiDoubleObject::KxOklabiDoubleObject(QString type, QSet<QString> properties, QString id)
    : m_type(std::move(type)), m_properties(std::move(properties)), m_id(std::move(id))
{}

void KxOklabiDoubleObject::RequireProperty(const Oklabi::Text& name) const
{
    if (!m_properties.contains(name))
        throw Oklabi::Ausnahme(QStringLiteral("Objektart '%1' hat keine Eigenschaft '%2'").arg(m_type, name));
}

const Oklabi::AnyType* KxOklabiDoubleObject::Gib(const Oklabi::Text& name) const
{
    RequireProperty(name);
    const auto found = m_values.find(name);
    // Null means that the type has the property but no value was stored.
    return found == m_values.end() ? nullptr : &found->second;
}

void KxOklabiDoubleObject::Setze(const Oklabi::Text& name, const Oklabi::AnyType& value)
{
    RequireProperty(name);
    m_values[name].Setze(value);
}

void KxOklabiDoubleObject::FuegeHinzu(const Oklabi::Text& name, const Oklabi::AnyType& value)
{
    RequireProperty(name);
    // Indexing creates an empty value on first use, so no earlier Setze is needed.
    m_values[name].FuegeHinzu(value);
}
