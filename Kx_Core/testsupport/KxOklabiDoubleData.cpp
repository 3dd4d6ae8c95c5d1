/*
 * Owns the objects of one data set in a vector and hands out plain pointers to them, which stay
 * valid for the data set's lifetime because no method removes an object. FuegeHinzu passes the
 * type's name to Add, and the list methods build a fresh vector or enumerator on each call, in
 * insertion order.
 */
#include "KxOklabiDoubleData.h"

#include "KxOklabiDouble.h"
#include "okstra/OklabiEnumerator.h"
#include "okstra/OklabiObjektart.h"
#include "okstra/OklabiObjektartfilter.h"

KxOklabiDoubleData::KxOklabiDoubleData(KxOklabiDouble& library, Oklabi::Version version)
    : m_library(library), m_version(version)
{}

Oklabi::Enumerator* KxOklabiDoubleData::GibEnumerator(const Oklabi::Objektartfilter* filter)
{
    std::vector<Oklabi::Fachobjekt*> objects;
    for (const auto& object : m_objects)
        if (!filter || filter->Enthaelt(object->GibObjektartname())) objects.push_back(object.get());
    return Oklabi::Enumerator::Erzeuge(objects);
}

Oklabi::Fachobjekt* KxOklabiDoubleData::FuegeHinzu(const Oklabi::Objektart& type)
{
    return Add(type.GibName());
}

KxOklabiDoubleObject* KxOklabiDoubleData::Add(const QString& type)
{
    // Checked before anything is stored, so a type that makes this call throw leaves the list and
    // the numbering unchanged.
    m_library.PruefeObjektart(type, m_version);
    // The id comes from the count before insertion: with two objects stored, the next is "o3".
    m_objects.push_back(std::make_unique<KxOklabiDoubleObject>(
        type, m_library.Properties(type), QStringLiteral("o%1").arg(m_objects.size() + 1)));
    return m_objects.back().get();
}

std::vector<KxOklabiDoubleObject*> KxOklabiDoubleData::Objects() const
{
    std::vector<KxOklabiDoubleObject*> objects;
    for (const auto& object : m_objects) objects.push_back(object.get());
    return objects;
}

std::vector<KxOklabiDoubleObject*> KxOklabiDoubleData::ObjectsOf(const QString& type) const
{
    std::vector<KxOklabiDoubleObject*> objects;
    for (const auto& object : m_objects)
        if (object->GibObjektartname() == type) objects.push_back(object.get());
    return objects;
}

bool KxOklabiDoubleData::GibAusdehnung(Oklabi::Koordinate& linksUnten, Oklabi::Koordinate& rechtsOben) const
{
    // Without an extent both output arguments keep the caller's values.
    if (!m_hasExtent) return false;
    linksUnten = m_extent.first;
    rechtsOben = m_extent.second;
    return true;
}
