// KxOkstra: typed reading and writing of object properties, objects and colours, and the text placement keys.

#include "okstra/KxOkstra.h"

#include "okstra/OklabiAnyType.h"
#include "okstra/OklabiDatenbestand.h"
#include "okstra/OklabiFachobjekt.h"
#include "okstra/OklabiObjektart.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <stdexcept>

namespace
{
// Both texts are filled with the caller's name first and the property's name second, so their
// placeholders must keep that order.
constexpr unsigned kOkstraAccessMissingId = 8007;
constexpr unsigned kOkstraAccessEmptyId = 8008;

/// The set value of the property, null when the object has none or it is unset. A relation to an object that the data
/// set lacks gives no object: it has no values.
const Oklabi::AnyType* OkstraAccessValue(Oklabi::Fachobjekt* object, const Oklabi::Text& name)
{
    // A null object counts as having no values, so the result of an optional GetObjekt can go
    // straight into another getter: it then gives its default or throws as for an unset property.
    if (!object) return nullptr;
    const Oklabi::AnyType* value = object->Gib(name);
    return value && !value->IstUnbelegt() ? value : nullptr;
}

/// The placement key of a code in a table of three or four codes, `other` for any further code.
int OkstraAccessLookup(const int* table, int size, int code, int other)
{
    // The bounds test comes before the access because codes may be negative or too large; those
    // get `other` instead of reading outside the table.
    return code >= 0 && code < size ? table[code] : other;
}
} // namespace

// Does not return, so the getters may go on after the call as if the value were present or the
// property optional.
void KxOkstra::ThrowMissing(const char* caller, const Oklabi::Text& name)
{
    // The message is converted to UTF-8 because what() carries plain bytes; whoever shows it has
    // to decode it as UTF-8.
    throw std::runtime_error(
        kxw::Format(kxw::LoadString(kOkstraAccessMissingId), QString::fromUtf8(caller), name).toUtf8().toStdString());
}

// ---- Reading -----------------------------------------------------------------------------------------------

Oklabi::Text KxOkstra::GetObjektType(Oklabi::Fachobjekt* object)
{
    return object ? object->GibObjektartname() : Oklabi::Text();
}

int KxOkstra::GetType(Oklabi::Fachobjekt* object, const Oklabi::Text& name)
{
    // Asks the object directly instead of through OkstraAccessValue, which would turn an unset
    // value into null and lose its type.
    const Oklabi::AnyType* value = object ? object->Gib(name) : nullptr;
    return value ? value->GibTyp() : Oklabi::eTypUndefiniert;
}

int KxOkstra::GetBoolean(Oklabi::Fachobjekt* object, const Oklabi::Text& name, bool optional)
{
    const Oklabi::AnyType* value = OkstraAccessValue(object, name);
    if (value) return value->GibBool() ? 1 : 0;
    if (!optional) ThrowMissing("KxOkstraFile::GetBoolean()", name);
    // The result has three states, so it must not be tested as a plain truth value: -1 would count
    // as true.
    return -1;
}

std::int64_t KxOkstra::GetInt(Oklabi::Fachobjekt* object, const Oklabi::Text& name, bool optional)
{
    const Oklabi::AnyType* value = OkstraAccessValue(object, name);
    if (value) return value->GibInt();
    if (!optional) ThrowMissing("KxOkstraFile::GetInt()", name);
    // A stored -1 looks the same as an unset optional property here.
    return -1;
}

double KxOkstra::GetDouble(Oklabi::Fachobjekt* object, const Oklabi::Text& name, bool optional)
{
    const Oklabi::AnyType* value = OkstraAccessValue(object, name);
    if (value) return value->GibDouble();
    if (!optional) ThrowMissing("KxOkstraFile::GetDouble()", name);
    return kxUnset;
}

unsigned long KxOkstra::GetRGBColor(Oklabi::Fachobjekt* object, const Oklabi::Text& name, bool optional)
{
    // Asked as optional so that a missing colour names this getter, not GetObjekt.
    Oklabi::Fachobjekt* color = GetObjekt(object, name, true);
    // Null covers an unset property as well as a relation that yields no object; a mandatory
    // colour throws in both cases.
    if (!color) {
        if (!optional) ThrowMissing("KxOkstraFile::GetRGBColor()", name);
        return 0;
    }
    // The three parts are mandatory even when the colour itself is optional: a colour object
    // lacking one of them throws, and the message then names GetInt.
    const std::int64_t red = GetInt(color, QStringLiteral("Farbwert_rot"), false);
    const std::int64_t green = GetInt(color, QStringLiteral("Farbwert_gruen"), false);
    const std::int64_t blue = GetInt(color, QStringLiteral("Farbwert_blau"), false);
    // Each part is masked to eight bits so that it cannot spill into its neighbour; a red of 300
    // becomes 44. Red 255, green 128 and blue 0 give 255 + 128 * 256 = 33023.
    return static_cast<unsigned long>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

Oklabi::Text KxOkstra::GetString(Oklabi::Fachobjekt* object, const Oklabi::Text& name, bool optional,
                                 bool emptyAllowed, std::size_t maxLength)
{
    const Oklabi::AnyType* value = OkstraAccessValue(object, name);
    if (!value && !optional) ThrowMissing("KxOkstraFile::GetString()", name);
    Oklabi::Text text;
    if (value) text = value->GibText();
    // Reached for a mandatory property only when it is set, so this catches a value that is
    // present but empty. For an optional property an empty text passes whatever `emptyAllowed`
    // says.
    if (!optional && !emptyAllowed && text.isEmpty())
        throw std::runtime_error(kxw::Format(kxw::LoadString(kOkstraAccessEmptyId),
                                             QStringLiteral("KxOkstraFile::GetString()"), name)
                                     .toUtf8()
                                     .toStdString());
    // The cut is silent and comes last, after the check for an empty text; 0 means no limit.
    if (maxLength != 0 && static_cast<std::size_t>(text.size()) > maxLength) text.truncate(qsizetype(maxLength));
    return text;
}

int KxOkstra::GetStringList(Oklabi::Fachobjekt* object, const Oklabi::Text& name, std::vector<Oklabi::Text>& texts,
                            std::size_t maxLength)
{
    // Cleared before the lookup, so an unset property leaves an empty list and not the texts of an
    // earlier call.
    texts.clear();
    const Oklabi::AnyType* value = OkstraAccessValue(object, name);
    if (value) value->GibAlle(texts);
    if (maxLength != 0)
        for (Oklabi::Text& text : texts)
            if (static_cast<std::size_t>(text.size()) > maxLength) text.truncate(qsizetype(maxLength));
    return static_cast<int>(texts.size());
}

Oklabi::Text KxOkstra::GetDatum(Oklabi::Fachobjekt* object, const Oklabi::Text& name, bool optional)
{
    const Oklabi::AnyType* value = OkstraAccessValue(object, name);
    if (value) return value->GibDatum().GibText();
    if (!optional) ThrowMissing("KxOkstraFile::GetDatum()", name);
    return Oklabi::Text();
}

Oklabi::Fachobjekt* KxOkstra::GetObjekt(Oklabi::Fachobjekt* object, const Oklabi::Text& name, bool optional)
{
    const Oklabi::AnyType* value = OkstraAccessValue(object, name);
    // The mandatory check concerns the value, not the pointer it yields: what GibObjekt returns is
    // passed on untested.
    if (value) return value->GibObjekt();
    if (!optional) ThrowMissing("KxOkstraFile::GetObjekt()", name);
    return nullptr;
}

Oklabi::Koordinate KxOkstra::GetKoordinate(Oklabi::Fachobjekt* object, const Oklabi::Text& name, bool optional)
{
    const Oklabi::AnyType* value = OkstraAccessValue(object, name);
    if (value) return value->GibKoordinate();
    if (!optional) ThrowMissing("KxOkstraFile::GetKoordinate()", name);
    return Oklabi::Koordinate();
}

std::vector<Oklabi::Koordinate> KxOkstra::GetKoordinatenListe(Oklabi::Fachobjekt* object, const Oklabi::Text& name,
                                                              bool optional)
{
    const Oklabi::AnyType* value = OkstraAccessValue(object, name);
    if (value) return value->GibKoordinaten();
    if (!optional) ThrowMissing("KxOkstraFile::GetKoordinatenliste()", name);
    // An empty list therefore stands for an unset optional property as well as for a set one
    // without positions.
    return {};
}

// ---- Writing -----------------------------------------------------------------------------------------------

void KxOkstra::SetBoolean(Oklabi::Fachobjekt* object, const Oklabi::Text& name, bool value)
{
    // Unlike the getters, the Set and Add methods use `object` without a null test, so the caller
    // must pass an existing object.
    object->Setze(name, Oklabi::AnyType::Erzeuge(value));
}

void KxOkstra::SetInt(Oklabi::Fachobjekt* object, const Oklabi::Text& name, std::int64_t value)
{
    // Going through the unsigned type drops the high bits, so 4294967297 is stored as 1 and
    // 4294967295 as -1. The 32-bit type also selects the overload of Erzeuge, so the cast is
    // needed even for small values.
    object->Setze(name, Oklabi::AnyType::Erzeuge(static_cast<std::int32_t>(static_cast<std::uint32_t>(value))));
}

void KxOkstra::SetDouble(Oklabi::Fachobjekt* object, const Oklabi::Text& name, double value)
{
    object->Setze(name, Oklabi::AnyType::Erzeuge(value));
}

void KxOkstra::SetString(Oklabi::Fachobjekt* object, const Oklabi::Text& name, const Oklabi::Text& value)
{
    object->Setze(name, Oklabi::AnyType::Erzeuge(value));
}

void KxOkstra::SetObjekt(Oklabi::Fachobjekt* object, const Oklabi::Text& name, Oklabi::Fachobjekt* value)
{
    object->Setze(name, Oklabi::AnyType::Erzeuge(value));
}

void KxOkstra::AddDouble(Oklabi::Fachobjekt* object, const Oklabi::Text& name, double value)
{
    // The Add methods go through FuegeHinzu and are meant for properties with several values, as
    // GetStringList reads them; the Set methods go through Setze.
    object->FuegeHinzu(name, Oklabi::AnyType::Erzeuge(value));
}

void KxOkstra::AddString(Oklabi::Fachobjekt* object, const Oklabi::Text& name, const Oklabi::Text& value)
{
    object->FuegeHinzu(name, Oklabi::AnyType::Erzeuge(value));
}

void KxOkstra::AddObjekt(Oklabi::Fachobjekt* object, const Oklabi::Text& name, Oklabi::Fachobjekt* value)
{
    object->FuegeHinzu(name, Oklabi::AnyType::Erzeuge(value));
}

void KxOkstra::SetDatum(Oklabi::Fachobjekt* object, const Oklabi::Text& name, const QString& date)
{
    // The leading :: is needed: inside the class a plain GetInt would find the property getter,
    // which hides the global function that converts text.
    const int day = static_cast<int>(::GetInt(StrPart(date, 0, u'.')));
    const int month = static_cast<int>(::GetInt(StrPart(date, 1, u'.')));
    const int year = static_cast<int>(::GetInt(StrPart(date, 2, u'.')));
    // The library takes the year first, the reverse of the text: "24.12.2019" is passed as 2019,
    // 12, 24. No range check is made here on the parts.
    object->Setze(name, Oklabi::AnyType::Erzeuge(Oklabi::Datum::Erzeuge(year, month, day)));
}

// ---- Objects -----------------------------------------------------------------------------------------------

Oklabi::Fachobjekt* KxOkstra::CreateFachobjekt(Oklabi::Datenbestand* data, const Oklabi::Text& typeName)
{
    // The type is looked up in the data set's own schema version, so the same name can be used for
    // data sets of different versions. `data` must not be null.
    return data->FuegeHinzu(Oklabi::Objektart::Gib(typeName, data->GibVersion()));
}

Oklabi::Fachobjekt* KxOkstra::CreateRGBColor(Oklabi::Datenbestand* data, int red, int green, int blue)
{
    // The parts are stored as given, without limiting them to 0 to 255; GetRGBColor keeps just
    // their low eight bits when reading back.
    Oklabi::Fachobjekt* color = CreateFachobjekt(data, QStringLiteral("RGB_Farbe"));
    SetInt(color, QStringLiteral("Farbwert_rot"), red);
    SetInt(color, QStringLiteral("Farbwert_gruen"), green);
    SetInt(color, QStringLiteral("Farbwert_blau"), blue);
    return color;
}

Oklabi::Fachobjekt* KxOkstra::CreateRGBColor(Oklabi::Datenbestand* data, unsigned long color)
{
    // Takes the bits apart in the order GetRGBColor packs them: 33023 gives red 255, green 128,
    // blue 0. Bits above 23 are ignored.
    return CreateRGBColor(data, static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                          static_cast<int>((color >> 16) & 0xFF));
}

// ---- Text placement ----------------------------------------------------------------------------------------

int KxOkstra::TransformHzAlign(int code, bool direction)
{
    // The tables are not full inverses. Codes 0 and 2 both become key 0, which comes back as 2;
    // codes 1 and 3 survive the round trip through keys 1 and 2. Codes outside 0 to 3 give 1
    // either way.
    static const int forward[] = {0, 1, 0, 2};
    static const int backward[] = {2, 1, 3, 1};
    return OkstraAccessLookup(direction ? forward : backward, 4, code, 1);
}

int KxOkstra::TransformVtAlign(int code, bool direction)
{
    // Code 3 has no forward entry and gets its key 1 from the fallback, which the backward table
    // turns into 3 again. Codes 1 and 2 return through keys 2 and 0, while code 0 shares key 1 and
    // comes back as 3. Changing the fallback would thus change code 3.
    static const int forward[] = {1, 2, 0};
    static const int backward[] = {2, 3, 1};
    return OkstraAccessLookup(direction ? forward : backward, 3, code, 1);
}

int KxOkstra::TransformTextPosition(int horizontal, int vertical)
{
    // Rows: horizontal 0 to 3; columns: vertical 1 to 3.
    static const int positions[4][3] = {{8, 8, 8}, {7, 4, 1}, {8, 5, 2}, {9, 6, 3}};
    // Tested first, so an unknown horizontal code gives 7 whatever the vertical one is; 7 is also
    // the position of the codes 1 and 1.
    if (horizontal < 0 || horizontal > 3) return 7;
    if (vertical < 1 || vertical > 3) return horizontal == 0 ? 8 : 7;
    // Horizontal 2 with vertical 3 reads row 2, column 2 and gives 2. Row 0 holds 8 throughout, so
    // its vertical code has no effect.
    return positions[horizontal][vertical - 1];
}

void KxOkstra::TransformTextPosition(int position, int* horizontal, int* vertical)
{
    int h = 1;
    int v = 1;
    if (position >= 1 && position <= 9) {
        // Positions count across the horizontal codes in threes while the vertical code falls from
        // 3 to 1. Position 6 gives h = 5 % 3 + 1 = 3 and v = 3 - 5 / 3 = 2, which the table above
        // maps back to 6. A position outside 1 to 9 keeps 1 and 1, the same as position 7.
        h = (position - 1) % 3 + 1;
        v = 3 - (position - 1) / 3;
    }
    // Either pointer may be null when the caller needs just one of the codes.
    if (horizontal) *horizontal = h;
    if (vertical) *vertical = v;
}
