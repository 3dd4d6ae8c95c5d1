#pragma once
// Oklabi::Enumerator: a walk over the objects of a data set or the values of a property, as the class library
// hands it out: Erstes, then GibObjekt (or GibWert) and Naechstes until IstAmEnde. The walk holds a copy of what it
// walks, taken when it was made; the objects stay the data set's. Released with Vernichte by the caller.

#include "okstra/OklabiAnyType.h"

#include <cstddef>
#include <vector>

namespace Oklabi
{
class Enumerator
{
public:
    explicit Enumerator(std::vector<AnyType> items) : m_items(std::move(items)) {}
    /// Over objects.
    static Enumerator* Erzeuge(const std::vector<Fachobjekt*>& objects);
    static Enumerator* Erzeuge(std::vector<AnyType> items) { return new Enumerator(std::move(items)); }
    virtual ~Enumerator() = default;
    Enumerator(const Enumerator&) = delete;
    Enumerator& operator=(const Enumerator&) = delete;

    void Erstes() { m_at = 0; }
    bool IstAmEnde() const { return m_at >= m_items.size(); }
    void Naechstes() { ++m_at; }
    /// The current item; Ausnahme at the end.
    const AnyType& GibWert() const;
    Fachobjekt* GibObjekt() const { return GibWert().GibObjekt(); }
    double GibDouble() const { return GibWert().GibDouble(); }
    std::size_t GibAnzahl() const { return m_items.size(); }
    void Vernichte() { delete this; }

private:
    std::vector<AnyType> m_items;
    std::size_t m_at = 0;
};
} // namespace Oklabi
