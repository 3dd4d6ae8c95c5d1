#pragma once
// Oklabi::Fachobjekt: one object of an OKSTRA data set, owned by the data set. Its properties are addressed by
// name; the library refuses (Ausnahme) a name that the object's type does not have. Setze and FuegeHinzu copy the
// value handed in.

#include "okstra/OklabiAnyType.h"
#include "okstra/OklabiText.h"

namespace Oklabi
{
class Fachobjekt
{
public:
    virtual ~Fachobjekt() = default;
    /// The value of the property, null when the object has none.
    virtual const AnyType* Gib(const Text& name) const = 0;
    /// Replaces the property's value by a copy of `value`.
    virtual void Setze(const Text& name, const AnyType& value) = 0;
    /// Appends a copy of the values of `value` to the property.
    virtual void FuegeHinzu(const Text& name, const AnyType& value) = 0;
    /// The name of the object's type (Objektart::GibName).
    virtual Text GibObjektartname() const = 0;
};
} // namespace Oklabi
