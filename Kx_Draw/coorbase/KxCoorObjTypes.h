#pragma once
// KxCoorObjTypes: the object-type presentation table of the project database: the entries (KxObjectTypePro) that
// the points (user slot 0) and polylines (entry index) refer to, their colours, symbols, text sizes (mm) and
// visibility, and the codes in use. It works on the store's table, its loaded flag, the points and the polylines;
// what it needs of the rest of the database (the view lock, the geodetic part) it is handed.

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxCoorLine;
class KxCoreServices;
class KxGeo;
class KxLineType;
class KxObjectType;
class KxObjectTypePro;
class KxPointArray;
class KxStringList;
class KxUIntArray;
struct tag_OBJINFO;

class KxCoorObjTypes
{
public:
    /// What the table asks of the rest of the database.
    struct Calls
    {
        /// Sets (1) or releases (0) the view lock of the project.
        std::function<void(int)> lockView;
        /// The geodetic part when there is one, else null (none is made).
        std::function<KxGeo*()> existingGeo;
    };

    /// The store's presentation table (entries owned) and its loaded flag, its points, its polylines and its services
    /// (whose object types the entries follow).
    KxCoorObjTypes(std::vector<KxObjectTypePro*>& table, int& loaded, const std::unique_ptr<KxPointArray>& points,
                   const std::vector<KxCoorLine*>& lines, KxCoreServices* const& app, Calls calls);
    KxCoorObjTypes(const KxCoorObjTypes&) = delete;
    KxCoorObjTypes& operator=(const KxCoorObjTypes&) = delete;

    /// The entry at the index; kx::InvalidArgument outside the table.
    KxObjectTypePro* GetObjType(std::int64_t index) const;
    /// The number of entries. With points: one 0 per entry is appended to points (and to lines when given), then
    /// every point counts at its entry and, withLines, every polyline at its entry in lines (else in points).
    std::int64_t GetObjTypeCount(KxUIntArray* points = nullptr, int withLines = 0, KxUIntArray* lines = nullptr);
    /// The entry of the object type (matched by code in the application's table; a match still bound to
    /// another object of that code is rebound); with create a missing one is appended. -1 when none.
    std::int64_t GetObjTypeIndex(KxObjectType* type, int create);
    /// The entry of the code; the application's type of the code is made (converted code) when it lacks one.
    std::int64_t GetObjTypeIndex(const QString& code);
    /// The entry of the information's object type, made when missing.
    std::int64_t GetObjTypeIndex(const tag_OBJINFO* info);
    /// The entry of the point (its user slot 0); -1 without a point store.
    std::int64_t GetObjTypeIndex(std::int64_t point) const;
    QString GetObjTypeLayerName(std::int64_t index) const;
    QString GetObjTypeDesc(std::int64_t index) const;
    QString GetObjTypeCode(std::int64_t index) const;
    std::uint32_t GetObjTypeColor(std::int64_t index) const;
    void SetObjTypeColor(std::int64_t index, std::uint32_t color);
    int GetObjTypeVisibility(std::int64_t index) const;
    void SetObjTypeVisibility(std::int64_t index, int visible);
    /// The symbol name of the entry's object type; symbol size (mm) and rotation (degrees) when asked.
    QString GetObjTypeSymbol(std::int64_t index, double* size, double* rotation) const;
    double GetObjTypeSymbolSize(std::int64_t index) const;
    void SetObjTypeSymbolSize(std::int64_t index, double size);
    KxLineType* GetObjTypeLineStyle(std::int64_t index, int exact, int unused = 0) const;
    double GetObjTypeNameSize(std::int64_t index, int* length) const;
    /// The length is clamped to 16.
    void SetObjTypeNameSize(std::int64_t index, double height, int length);
    double GetObjTypeHeightSize(std::int64_t index, int* decimals) const;
    void SetObjTypeHeightSize(std::int64_t index, double height, int decimals);
    /// Refills the table from the application's object types and binds every point and polyline again to the
    /// type of its code and its entry (under the view lock). Nothing without a point store.
    void UpdateObjTypePointers();
    /// Adds the codes of the points (validity mask flags) and, withLines, of the polylines (an empty code as one
    /// blank) to the list, each once; the number of strings in the list.
    std::int64_t GetUsedObjCodes(KxStringList* codes, unsigned flags, int withLines);

    // For the database itself (not forwarded to its callers):
    /// Fills the table from the application's object types: entries present keep their place, then with changed
    /// settings only when the table was loaded before.
    void LoadAllObjTypes();
    /// Frees the entries; the table is empty and not loaded.
    void FreeObjTypeTable();

private:
    std::vector<KxObjectTypePro*>& m_ObjTypes;
    int& m_bObjTypesLoaded;
    const std::unique_ptr<KxPointArray>& m_pPtArray;
    const std::vector<KxCoorLine*>& m_Lines;
    KxCoreServices* const& m_pApp;
    Calls m_calls;
};
