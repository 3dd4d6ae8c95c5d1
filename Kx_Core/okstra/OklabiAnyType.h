#pragma once
// Oklabi::AnyType: one property value of an OKSTRA object as the class library hands it out and takes it: unset
// (IstUnbelegt) or one or more values of one type (a truth value, an integer, a number, a text, a date, a related
// object, a coordinate, a geometry). Objects are referred to, never owned. The library copies a value when it takes it
// (Fachobjekt::Setze, FuegeHinzu), so a value written is a local of the writer.

#include "okstra/OklabiDatum.h"
#include "okstra/OklabiGeometrie.h"
#include "okstra/OklabiKoordinate.h"
#include "okstra/OklabiText.h"

#include <cstdint>
#include <variant>
#include <vector>

namespace Oklabi
{
class Enumerator;
class Fachobjekt;

/// The value types of the library, as AnyType::GibTyp names them.
enum eTyp
{
    eTypBool = 1,
    eTypInt = 2,
    eTypDouble = 3,
    eTypText = 4,
    eTypDatum = 5,
    eTypKoordinate = 6,
    eTypGeometrie = 7,
    /// What an object without a value of the name answers.
    eTypUndefiniert = 10,
    eTypObjekt = 18,
};

class AnyType
{
public:
    using Wert = std::variant<bool, std::int32_t, double, Text, Datum, Fachobjekt*, Koordinate, Geometrie>;

    /// An unset value of the type.
    explicit AnyType(eTyp type = eTypUndefiniert) : m_type(type) {}
    static AnyType Erzeuge(bool value) { return AnyType(eTypBool, value); }
    static AnyType Erzeuge(std::int32_t value) { return AnyType(eTypInt, value); }
    static AnyType Erzeuge(double value) { return AnyType(eTypDouble, value); }
    static AnyType Erzeuge(const Text& value) { return AnyType(eTypText, value); }
    static AnyType Erzeuge(const Datum& value) { return AnyType(eTypDatum, value); }
    static AnyType Erzeuge(Fachobjekt* value) { return AnyType(eTypObjekt, value); }
    static AnyType Erzeuge(const Koordinate& value) { return AnyType(eTypKoordinate, value); }
    static AnyType Erzeuge(const Geometrie& value) { return AnyType(eTypGeometrie, value); }

    bool IstUnbelegt() const { return m_values.empty(); }
    eTyp GibTyp() const { return m_type; }
    std::int64_t GibAnzahl() const { return static_cast<std::int64_t>(m_values.size()); }

    /// The first value; an unset value or one of another type throws Ausnahme.
    bool GibBool() const { return First<bool>(); }
    std::int32_t GibInt() const { return First<std::int32_t>(); }
    double GibDouble() const { return First<double>(); }
    Text GibText() const { return First<Text>(); }
    Datum GibDatum() const { return First<Datum>(); }
    Fachobjekt* GibObjekt() const { return First<Fachobjekt*>(); }
    Koordinate GibKoordinate() const { return First<Koordinate>(); }
    Geometrie GibGeometrie() const { return First<Geometrie>(); }
    /// Every value as a coordinate (a coordinate list); throws Ausnahme for another type.
    std::vector<Koordinate> GibKoordinaten() const;
    /// Every value as a text into `texts` (replacing its content); throws Ausnahme for another type.
    void GibAlle(std::vector<Text>& texts) const;
    /// The values in order, for the caller to release with Vernichte.
    Enumerator* GibEnumerator() const;

    /// Replaces every value by the values of `other` (of the same type).
    void Setze(const AnyType& other);
    /// Appends the values of `other` (of the same type).
    void FuegeHinzu(const AnyType& other);

    const std::vector<Wert>& Werte() const { return m_values; }

private:
    AnyType(eTyp type, Wert value) : m_type(type), m_values{std::move(value)} {}
    template <class T> T First() const;
    void RequireType(const AnyType& other) const;

    eTyp m_type;
    std::vector<Wert> m_values;
};
} // namespace Oklabi
