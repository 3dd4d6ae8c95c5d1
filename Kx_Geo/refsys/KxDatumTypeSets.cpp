/*
 * Maps each projection type to settings keys and keeps one value per key in two maps, one for
 * numbers and one for system definition texts. The constructor fills both maps with every key the
 * types can ask for, ForEachKey exposes the places of the values, and GetParams, GetSystemText and
 * Store go from type to key to value. The local type has no keys and is answered from constants
 * before any lookup. ResolveSystem turns a stored text back into a system by way of the reference
 * systems table.
 */
#include "refsys/KxDatumTypeSets.h"

#include "api/KxRefSysLink.h"
#include "refsys/KxEllipsoid.h"
#include "refsys/KxEllipsoids.h"
#include "refsys/KxRefSystems.h"

#include <QStringList>

namespace kxdatumtypesets
{
struct TypeKeys
{
    // Null only for the local type, which must therefore be handled before this is turned into a
    // key.
    const char* system;
    /// The keys of p0 to p5 (null: not stored).
    const char* params[6];
};

/// By projection type 0 to 9 (the local type 7 has none).
const TypeKeys kKeys[KxDatumTypeSets::kTypeCount] = {
    {"GKREFSY", {"GKFACT", "GKLONG", "GKSTRIP", "GKADDX", "GKADDY", nullptr}},
    {"UTMREFSY", {"UTMFACT", "UTMLONG", "UTMSTRIP", "UTMADDX", "UTMADDY", "UTMBETA"}},
    {"SOREFSY", {nullptr, "SOLONG", "SOLATI", "SOADDX", "SOADDY", nullptr}},
    {"LAMREFSY", {"LAMK0", "LAMLONG", "LAMLATI", "LAMADDX", "LAMADDY", nullptr}},
    {"LAMREFSY", {"LAMLAT1", "LAMLONG", "LAMLAT2", "LAMADDX", "LAMADDY", "LAMLAT0"}},
    {"STREFSY", {"STFACT", "STLONG", "STLATI", "STADDX", "STADDY", nullptr}},
    {"STREFSY", {nullptr, "STLONG", "STLATI", "STADDX", "STADDY", nullptr}},
    {nullptr, {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}},
    {"STREFSY", {"STFACT", "STLONG", "STLATI", "STADDX", "STADDY", nullptr}},
    {"FEREFSY", {nullptr, "FELONG", "FELATI", "FEADDX", "FEADDY", nullptr}},
};

struct Default
{
    const char* key;
    double value;
};

// Every parameter key named in kKeys needs an entry here, because GetParams reads with at(), which
// throws for a missing key.
const Default kNumbers[] = {
    {"GKFACT", 1.0},          {"GKLONG", 12.0},        {"GKSTRIP", 3.0},      {"GKADDX", 4500000.0},
    {"GKADDY", 0.0},          {"UTMFACT", 0.9996},     {"UTMLONG", 9.0},      {"UTMSTRIP", 6.0},
    {"UTMADDX", 32500000.0},  {"UTMADDY", 0.0},        {"UTMBETA", 0.0},      {"SOLONG", 13.62720367},
    {"SOLATI", 52.41864828},  {"SOADDX", 0.0},         {"SOADDY", 0.0},       {"LAMK0", 0.99987742},
    {"LAMLONG", 2.337229167}, {"LAMLATI", 46.8},       {"LAMADDX", 600000.0}, {"LAMADDY", 200000.0},
    {"LAMLAT1", 64.25},       {"LAMLAT2", 65.75},      {"LAMLAT0", 0.0},      {"STFACT", 1.0},
    {"STLONG", 7.43958333},   {"STLATI", 46.95240556}, {"STADDX", 600000.0},  {"STADDY", 200000.0},
    {"FELONG", 13.62720367},  {"FELATI", 52.41864828}, {"FEADDX", 0.0},       {"FEADDY", 0.0},
};

/// The standard system of each reference system key.
const struct
{
    // Likewise, each system key of kKeys must appear here for GetSystemText.
    const char* key;
    int number;
} kSystems[] = {{"GKREFSY", 1}, {"UTMREFSY", 2}, {"SOREFSY", 1}, {"LAMREFSY", 5}, {"STREFSY", 5}, {"FEREFSY", 1}};

/// The local type: WGS 84 and this set.
constexpr int kWgs84 = 8;
constexpr double kLocalSet[6] = {1.0, 0.0, 6.0, 0.0, 0.0, 0.0};
} // namespace kxdatumtypesets

KxDatumTypeSets::KxDatumTypeSets()
{
    for (const auto& d : kxdatumtypesets::kNumbers)
        m_numbers[QString::fromLatin1(d.key)] = d.value;
    for (const auto& s : kxdatumtypesets::kSystems)
        m_systems[QString::fromLatin1(s.key)] = StandardSystemText(s.number);
}

int KxDatumTypeSets::ValidType(int type)
{
    return type >= 0 && type < kTypeCount ? type : 0;
}

void KxDatumTypeSets::ForEachKey(const std::function<void(const QString&, QString*)>& text,
                                 const std::function<void(const QString&, double*)>& number)
{
    for (auto& [key, value] : m_systems)
        text(key, &value);
    // The pointers lead into map nodes, which stay in place while this object lives: Store only
    // assigns to keys that exist already. They do not carry over to a copy of the object.
    for (auto& [key, value] : m_numbers)
        number(key, &value);
}

void KxDatumTypeSets::GetParams(int type, double p[6]) const
{
    type = ValidType(type);
    for (int i = 0; i < 6; ++i) {
        if (type == kLocalType) {
            p[i] = kxdatumtypesets::kLocalSet[i];
            continue;
        }
        const char* key = kxdatumtypesets::kKeys[type].params[i];
        // A null key at p0 gives the neutral factor 1. Type 2, for example, has no scale key and
        // returns 1, 13.62720367, 52.41864828, 0, 0, 0.
        p[i] = key ? m_numbers.at(QString::fromLatin1(key)) : (i == 0 ? 1.0 : 0.0);
    }
}

QString KxDatumTypeSets::GetSystemText(int type) const
{
    type = ValidType(type);
    if (type == kLocalType) return StandardSystemText(kxdatumtypesets::kWgs84);
    return m_systems.at(QString::fromLatin1(kxdatumtypesets::kKeys[type].system));
}

void KxDatumTypeSets::Store(int type, const KxDatumSystem& system, const double p[6])
{
    // Unlike the reading methods, an invalid type is ignored here and not mapped to type 0, so it
    // cannot overwrite the Gauss-Krueger values.
    if (type < 0 || type >= kTypeCount || type == kLocalType) return;
    const kxdatumtypesets::TypeKeys& keys = kxdatumtypesets::kKeys[type];
    m_systems[QString::fromLatin1(keys.system)] = system.GetDefinition();
    // Values without a key are dropped. Storing type 3 also changes LAMLONG, LAMADDX and LAMADDY
    // for type 4, while LAMK0 and LAMLATI belong to type 3 alone.
    for (int i = 0; i < 6; ++i)
        if (keys.params[i]) m_numbers[QString::fromLatin1(keys.params[i])] = p[i];
}

bool KxDatumTypeSets::ResolveSystem(const QString& text, KxDatumSystem& system)
{
    const QStringList f = text.split(u'|');
    KxRefSysLink* link = KxRefSysLink::Get();
    // Nine fields are needed: name, ellipsoid, three shifts, scale and three rotations, at 0, 1, 2
    // to 4, 5 and 6 to 8. Further fields are ignored, and a number that cannot be read becomes 0.
    if (f.size() < 9 || !link) return false;
    KxDatumSystem wanted;
    wanted.name = f[0];
    wanted.ellipsoidName = f[1];
    for (int i = 0; i < 3; ++i)
        wanted.shifts[i] = f[2 + i].toDouble();
    wanted.scale = f[5].toDouble();
    for (int i = 0; i < 3; ++i)
        wanted.rotations[i] = f[6 + i].toDouble();
    bool added = false;
    // The lookup may enter the system in the table as a side effect. The caller's system is
    // assigned only after success and is untouched otherwise.
    if (!link->FindOrAdd(wanted, &added)) return false;
    system = wanted;
    return true;
}

QString KxDatumTypeSets::StandardSystemText(int number)
{
    for (const KxRefSystems::BuiltIn& builtIn : KxRefSystems::BuiltInSystems())
        if (builtIn.number == number) return QString::fromUtf8(builtIn.definition);
    return QString();
}

QString KxDatumTypeSets::EllipsoidName(const QString& key)
{
    bool number = false;
    // Only the success flag matters: a whole number is a key to look up, while other text is a
    // definition whose name ends at the first semicolon.
    key.toInt(&number);
    if (!number) return key.section(u';', 0, 0);
    KxEllipsoids ellipsoids;
    const KxEllipsoid* ellipsoid = ellipsoids.FindOrAdd(key);
    // The name has to be taken here, while the local ellipsoid table still exists.
    return ellipsoid ? ellipsoid->GetName() : key;
}
