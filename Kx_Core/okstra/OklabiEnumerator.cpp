/*
 * Makes walks over objects by wrapping each pointer in an AnyType, and guards the access to the
 * current item.
 */
#include "okstra/OklabiEnumerator.h"

#include "okstra/OklabiAusnahme.h"

namespace Oklabi
{
Enumerator* Enumerator::Erzeuge(const std::vector<Fachobjekt*>& objects)
{
    std::vector<AnyType> items;
    items.reserve(objects.size());
    for (Fachobjekt* object : objects) items.push_back(AnyType::Erzeuge(object));
    return new Enumerator(std::move(items));
}

const AnyType& Enumerator::GibWert() const
{
    // An empty walk is at its end from the start.
    if (IstAmEnde()) throw Ausnahme(QStringLiteral("Enumerator: am Ende"));
    return m_items[m_at];
}
} // namespace Oklabi
