#pragma once
// Oklabi::Objektartfilter: the object types a data set's enumerator is restricted to.

#include "okstra/OklabiObjektart.h"

#include <vector>

namespace Oklabi
{
class Objektartfilter
{
public:
    static Objektartfilter* Erzeuge() { return new Objektartfilter(); }
    void FuegeHinzu(const Objektart& type) { m_types.push_back(type); }
    /// True when the type name is one of the filter's.
    bool Enthaelt(const Text& typeName) const
    {
        for (const Objektart& type : m_types)
            if (type.GibName() == typeName) return true;
        return false;
    }
    void Vernichte() { delete this; }

private:
    Objektartfilter() = default;
    std::vector<Objektart> m_types;
};
} // namespace Oklabi
