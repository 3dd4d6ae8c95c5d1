#pragma once
// KxLineProjectParts: what a polyline asks of its project while it draws itself or is compared with another: the
// presentation table (its entries' symbol sizes), the presentation entries of the points and the services (the
// distance tolerance). The database hands its own parts (a KxCoorBase* converts); without a project there are none,
// and each use asks IsSet() first. Defined with the database (KxCoorBaseLines.cpp), which knows its parts.

#include <cstdint>

class KxCoorBase;
class KxCoorObjTypes;
class KxCoorPointAccess;
class KxCoreServices;

class KxLineProjectParts
{
public:
    KxLineProjectParts() = default;
    KxLineProjectParts(KxCoorObjTypes& objTypes, KxCoorPointAccess& points, KxCoreServices& services)
        : m_pObjTypes(&objTypes), m_pPoints(&points), m_pServices(&services)
    {}
    /// The parts of the database; none for null.
    KxLineProjectParts(KxCoorBase* project); // NOLINT(google-explicit-constructor): every caller hands the database

    bool IsSet() const { return m_pObjTypes != nullptr; }
    /// The entries of the presentation table.
    std::int64_t GetObjTypeCount() const;
    /// The symbol size of an entry (mm).
    double GetObjTypeSymbolSize(std::int64_t entry) const;
    /// The presentation entry of the point at the index, -1 when it has none.
    int GetPointEntry(std::int64_t point) const;
    KxCoreServices& Services() const { return *m_pServices; }

private:
    KxCoorObjTypes* m_pObjTypes = nullptr;
    KxCoorPointAccess* m_pPoints = nullptr;
    KxCoreServices* m_pServices = nullptr;
};
