/*
 * Keeps a property's values in one list beside a type tag. An empty list is an unset value,
 * whatever its tag. Readers take the first value or the whole list and throw Ausnahme on a
 * mismatch, while Setze and FuegeHinzu let RequireType compare the tags before they change
 * anything.
 */
#include "okstra/OklabiAnyType.h"

#include "okstra/OklabiAusnahme.h"
#include "okstra/OklabiEnumerator.h"

namespace Oklabi
{
template <class T> T AnyType::First() const
{
    if (m_values.empty()) throw Ausnahme(QStringLiteral("AnyType: kein Wert belegt"));
    // Matches the alternative held exactly, without conversion: GibDouble on an integer value
    // throws.
    const T* value = std::get_if<T>(&m_values.front());
    if (!value) throw Ausnahme(QStringLiteral("AnyType: Wert hat einen anderen Typ"));
    return *value;
}

// The header's getters call First, whose body stands only here, so each type they ask for needs
// its line.
template bool AnyType::First<bool>() const;
template std::int32_t AnyType::First<std::int32_t>() const;
template double AnyType::First<double>() const;
template Text AnyType::First<Text>() const;
template Datum AnyType::First<Datum>() const;
template Fachobjekt* AnyType::First<Fachobjekt*>() const;
template Koordinate AnyType::First<Koordinate>() const;
template Geometrie AnyType::First<Geometrie>() const;

std::vector<Koordinate> AnyType::GibKoordinaten() const
{
    std::vector<Koordinate> coordinates;
    coordinates.reserve(m_values.size());
    // With no values the loop is skipped and an empty list returned, where First would throw.
    for (const Wert& value : m_values) {
        const Koordinate* coordinate = std::get_if<Koordinate>(&value);
        if (!coordinate) throw Ausnahme(QStringLiteral("AnyType: Wert ist keine Koordinate"));
        coordinates.push_back(*coordinate);
    }
    return coordinates;
}

void AnyType::GibAlle(std::vector<Text>& texts) const
{
    texts.clear();
    texts.reserve(m_values.size());
    for (const Wert& value : m_values) {
        const Text* text = std::get_if<Text>(&value);
        if (!text) throw Ausnahme(QStringLiteral("AnyType: Wert ist kein Text"));
        texts.push_back(*text);
    }
}

Enumerator* AnyType::GibEnumerator() const
{
    std::vector<AnyType> items;
    items.reserve(m_values.size());
    for (const Wert& value : m_values) items.push_back(AnyType(m_type, value));
    return Enumerator::Erzeuge(std::move(items));
}

void AnyType::RequireType(const AnyType& other) const
{
    // An undefined type accepts any other; once typed, even an unset value of undefined type is
    // refused (eTypText against eTypUndefiniert throws).
    if (m_type != eTypUndefiniert && other.m_type != m_type)
        throw Ausnahme(QStringLiteral("AnyType: Wert hat einen anderen Typ"));
}

void AnyType::Setze(const AnyType& other)
{
    RequireType(other);
    m_type = other.m_type;
    m_values = other.m_values;
}

void AnyType::FuegeHinzu(const AnyType& other)
{
    RequireType(other);
    m_type = other.m_type;
    m_values.insert(m_values.end(), other.m_values.begin(), other.m_values.end());
}
} // namespace Oklabi
