#pragma once
// KxDatumTypeSets: the parameter set and reference system that the definition sheet last used with each of the ten
// projection types, with the settings keys they persist under (section "DatumDialog") and their defaults. Types
// share keys (Lambert and Lambert II, the stereographic and Swiss types), so the values are kept per key: storing
// one type changes what its partners read. A reference system is kept as its definition text ("name|ellipsoid|dX|
// dY|dZ|ppm|rX|rY|rZ"); the local type always uses WGS 84 and a fixed set.

#include "api/KxDatumSystem.h"

#include <QString>
#include <functional>
#include <map>

class KxDatumTypeSets
{
public:
    static constexpr int kTypeCount = 10;
    static constexpr int kLocalType = 7;

    /// Every type at its default; the reference systems from the standard systems of the table.
    KxDatumTypeSets();

    /// A projection type from the settings: outside 0 to 9 the Gauss-Krueger type.
    static int ValidType(int type);
    /// Visits every key once with the place of its value, for registering them with the settings.
    void ForEachKey(const std::function<void(const QString&, QString*)>& text,
                    const std::function<void(const QString&, double*)>& number);
    /// The stored set of the type: keys the type has none for give p0 = 1 and p5 = 0; the local type its fixed set.
    void GetParams(int type, double p[6]) const;
    /// The definition text of the type's reference system.
    QString GetSystemText(int type) const;
    /// Stores the system and the values of the type's keys (nothing for the local type).
    void Store(int type, const KxDatumSystem& system, const double p[6]);
    /// The reference system of a definition text as the reference systems table resolves it; false when it cannot.
    static bool ResolveSystem(const QString& text, KxDatumSystem& system);
    /// The name of the ellipsoid of a system's ellipsoid key (the key itself when no built-in ellipsoid has it).
    static QString EllipsoidName(const QString& key);
    /// The definition text of the standard system of that number (empty when there is none).
    static QString StandardSystemText(int number);

    int lastType = 0;
    QString favouriteNames;
    QString favouriteData;

private:
    std::map<QString, double> m_numbers;
    std::map<QString, QString> m_systems;
};
