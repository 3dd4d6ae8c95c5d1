// KxCoorObjTypes: the object-type presentation table - one KxObjectTypePro per object type the project shows, found by
// code in the application's object types; points keep the index of their entry in user slot 0, polylines in their
// object-type index.

#include "coorbase/KxCoorObjTypes.h"

#include "api/KxGeo.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxObjectTypePro.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "utilities/KxArrays.h"
#include "utilities/KxInvalidArgument.h"
#include "utilities/KxStringList.h"

#include <QHash>
#include <algorithm>
#include <string>
#include <utility>

namespace
{
// Equality of codes is left to the application's object types, so their key comparison decides
// here and not a plain string compare.
int PresentationSameCode(KxObjectTypes* types, const QString& a, const QString& b)
{
    return types->CompareKeys(a, b) == 0 ? 1 : 0;
}
} // namespace

// Apart from the calls, the members are references into the store: it must outlive this object,
// and a point store or services pointer replaced there later is seen here at once.
KxCoorObjTypes::KxCoorObjTypes(std::vector<KxObjectTypePro*>& table, int& loaded,
                               const std::unique_ptr<KxPointArray>& points, const std::vector<KxCoorLine*>& lines,
                               KxCoreServices* const& app, Calls calls)
    : m_ObjTypes(table), m_bObjTypesLoaded(loaded), m_pPtArray(points), m_Lines(lines), m_pApp(app),
      m_calls(std::move(calls))
{}

// The per-entry getters and setters below go through this check, so a bad index throws there too.
// The entry stays owned by the table, and the pointer is dead after FreeObjTypeTable or a reload
// by LoadAllObjTypes.
KxObjectTypePro* KxCoorObjTypes::GetObjType(std::int64_t index) const
{
    if (index < 0 || index >= static_cast<std::int64_t>(m_ObjTypes.size()))
        throw kx::InvalidArgument("KxCoorBase::GetObjType: index " + std::to_string(index) + " outside the table");
    return m_ObjTypes[static_cast<std::size_t>(index)];
}

std::int64_t KxCoorObjTypes::GetObjTypeCount(KxUIntArray* points, int withLines, KxUIntArray* lines)
{
    const auto count = static_cast<std::int64_t>(m_ObjTypes.size());
    if (!points) return count;
    // The zeros are appended, but counting addresses positions from 0, so the arrays have to come
    // in empty. With three entries and points in slots 0, 2, 2 the result is 1, 0, 2.
    for (std::int64_t i = 0; i < count; ++i) {
        points->Add(0);
        if (lines) lines->Add(0);
    }
    auto countAt = [](KxUIntArray* array, std::int64_t entry) { array->SetAt(entry, array->GetAt(entry) + 1); };
    if (m_pPtArray) {
        const std::int64_t pointCount = m_pPtArray->GetCount();
        for (std::int64_t i = 0; i < pointCount; ++i)
            countAt(points, static_cast<std::int64_t>(m_pPtArray->GetUserData(i, 0)));
    }
    if (withLines) {
        for (const KxCoorLine* line : m_Lines) {
            // Without an array of their own the polylines add to the point counts: 4 points and 2
            // polylines at one entry give 6.
            if (line) countAt(lines ? lines : points, line->GetObjType());
        }
    }
    return count;
}

// Linear search by code, so the cost grows with the table; UpdateObjTypePointers caches its
// results for that reason.
std::int64_t KxCoorObjTypes::GetObjTypeIndex(KxObjectType* type, int create)
{
    if (!type) return -1;
    KxObjectTypes* types = m_pApp->GetObjectTypes();
    const QString code = type->GetCode();
    for (std::size_t i = 0; i < m_ObjTypes.size(); ++i) {
        KxObjectTypePro* entry = m_ObjTypes[i];
        if (!PresentationSameCode(types, code, entry->GetCode())) continue;
        // Same code but another object: the entry keeps its place and settings holder and only
        // follows the new object.
        if (entry->GetObjectType() != type) entry->SetObjectType(type);
        return static_cast<std::int64_t>(i);
    }
    if (!create) return -1;
    // Appending at the end keeps the indices stored in points and polylines valid.
    m_ObjTypes.push_back(new KxObjectTypePro(type, *m_pApp));
    return static_cast<std::int64_t>(m_ObjTypes.size()) - 1;
}

std::int64_t KxCoorObjTypes::GetObjTypeIndex(const QString& code)
{
    return GetObjTypeIndex(m_pApp->GetObjectTypes()->GetObjectType(code, 1, 1), 1);
}

std::int64_t KxCoorObjTypes::GetObjTypeIndex(const tag_OBJINFO* info)
{
    // Null information and information without a type both fall back to the default object type.
    KxObjectType* type = info ? info->pObjType : nullptr;
    if (!type) type = m_pApp->GetObjectTypes()->GetDefObjectType(1);
    return GetObjTypeIndex(type, 1);
}

// The integer overload takes a point index, not an entry index, and reads the stored slot without
// searching the table.
std::int64_t KxCoorObjTypes::GetObjTypeIndex(std::int64_t point) const
{
    return m_pPtArray ? static_cast<std::int64_t>(m_pPtArray->GetUserData(point, 0)) : -1;
}

QString KxCoorObjTypes::GetObjTypeLayerName(std::int64_t index) const
{
    return GetObjType(index)->GetLayerName();
}

QString KxCoorObjTypes::GetObjTypeDesc(std::int64_t index) const
{
    return GetObjType(index)->GetDesc();
}

QString KxCoorObjTypes::GetObjTypeCode(std::int64_t index) const
{
    return GetObjType(index)->GetCode();
}

std::uint32_t KxCoorObjTypes::GetObjTypeColor(std::int64_t index) const
{
    return GetObjType(index)->GetColor();
}

void KxCoorObjTypes::SetObjTypeColor(std::int64_t index, std::uint32_t color)
{
    GetObjType(index)->SetColor(color);
}

int KxCoorObjTypes::GetObjTypeVisibility(std::int64_t index) const
{
    return GetObjType(index)->GetVisibility();
}

void KxCoorObjTypes::SetObjTypeVisibility(std::int64_t index, int visible)
{
    GetObjType(index)->SetVisibility(visible);
}

QString KxCoorObjTypes::GetObjTypeSymbol(std::int64_t index, double* size, double* rotation) const
{
    return GetObjType(index)->GetSymbol(size, rotation);
}

double KxCoorObjTypes::GetObjTypeSymbolSize(std::int64_t index) const
{
    return GetObjType(index)->GetSymbolSize();
}

void KxCoorObjTypes::SetObjTypeSymbolSize(std::int64_t index, double size)
{
    GetObjType(index)->SetSymbolSize(size);
}

KxLineType* KxCoorObjTypes::GetObjTypeLineStyle(std::int64_t index, int exact, int /*unused*/) const
{
    return GetObjType(index)->GetLineStyle(exact);
}

double KxCoorObjTypes::GetObjTypeNameSize(std::int64_t index, int* length) const
{
    return GetObjType(index)->GetNameSize(length);
}

// Only the upper end is limited: a length above kMaxNameLength is cut to it, any smaller one is
// passed on as it is.
void KxCoorObjTypes::SetObjTypeNameSize(std::int64_t index, double height, int length)
{
    GetObjType(index)->SetNameSize(height, std::min(length, KxObjectTypePro::kMaxNameLength));
}

double KxCoorObjTypes::GetObjTypeHeightSize(std::int64_t index, int* decimals) const
{
    return GetObjType(index)->GetHeightSize(decimals);
}

void KxCoorObjTypes::SetObjTypeHeightSize(std::int64_t index, double height, int decimals)
{
    GetObjType(index)->SetHeightSize(height, decimals);
}

// The first load only adds what is missing, so existing indices hold. A later load rebuilds the
// table in the order of the application's types, and indices may shift.
void KxCoorObjTypes::LoadAllObjTypes()
{
    KxObjectTypes* types = m_pApp->GetObjectTypes();
    if (!m_bObjTypesLoaded) {
        // The first argument 1 starts the walk over the types, 0 continues it; a null result ends
        // it.
        for (void* data = types->GetNextData(1, -1); data; data = types->GetNextData(0, -1))
            GetObjTypeIndex(static_cast<KxObjectType*>(data), 1);
        m_bObjTypesLoaded = 1;
        return;
    }
    // Entries whose code the application no longer has are dropped. If A, B, C become B, C, D, a
    // stored index 2 means D instead of C, so points and polylines must be bound again afterwards,
    // as UpdateObjTypePointers does.
    std::vector<KxObjectTypePro*> renewed;
    for (void* data = types->GetNextData(1, -1); data; data = types->GetNextData(0, -1)) {
        auto* entry = new KxObjectTypePro(static_cast<KxObjectType*>(data), *m_pApp);
        const QString code = entry->GetCode();
        for (KxObjectTypePro* old : m_ObjTypes) {
            if (PresentationSameCode(types, code, old->GetCode())) {
                // Settings are copied while the old entry still exists; the old table is freed
                // only after this loop.
                entry->CopyFrom(*old, 1);
                break;
            }
        }
        renewed.push_back(entry);
    }
    FreeObjTypeTable();
    m_ObjTypes = std::move(renewed);
    // Set again because FreeObjTypeTable has just cleared the flag.
    m_bObjTypesLoaded = 1;
}

void KxCoorObjTypes::FreeObjTypeTable()
{
    for (KxObjectTypePro* entry : m_ObjTypes)
        delete entry;
    m_ObjTypes.clear();
    m_bObjTypesLoaded = 0;
}

void KxCoorObjTypes::UpdateObjTypePointers()
{
    if (!m_pPtArray) return;
    // The view lock hides the points while their entries are rebuilt.
    m_calls.lockView(1);
    // The table has to be rebuilt first, since the entry indices handed out below refer to the new
    // order.
    LoadAllObjTypes();
    KxObjectTypes* types = m_pApp->GetObjectTypes();
    // Points of one object type share their lookups: each type is searched in the table once.
    QHash<KxObjectType*, std::pair<KxObjectType*, std::int64_t>> rebound;
    // Maps an object type to the application's type of the same code and its entry. The result is
    // cached under the old pointer, null included, so 10000 points of 5 types need 5 searches.
    auto rebind = [&](KxObjectType* oldType) -> std::pair<KxObjectType*, std::int64_t> {
        auto known = rebound.constFind(oldType);
        if (known != rebound.cend()) return known.value();
        KxObjectType* type = types->GetObjectType(oldType ? oldType->GetCode() : QString(), 1, 0);
        // With create set, the index is -1 only when no type was found.
        const std::pair<KxObjectType*, std::int64_t> result{type, GetObjTypeIndex(type, 1)};
        rebound.insert(oldType, result);
        return result;
    };
    bool complete = true;
    const std::int64_t pointCount = m_pPtArray->GetCount();
    for (std::int64_t i = 0; i < pointCount && complete; ++i) {
        tag_OBJINFO info;
        m_pPtArray->GetInfo(i, &info);
        const auto [type, entry] = rebind(info.pObjType);
        if (entry < 0) {
            // Ends the point walk and also keeps the polyline loop from starting.
            complete = false;
            break;
        }
        m_pPtArray->SetPointCode(i, type);
        m_pPtArray->SetUserData(i, static_cast<std::uint64_t>(entry), 0);
    }
    for (std::size_t i = 0; i < m_Lines.size() && complete; ++i) {
        KxCoorLine* line = m_Lines[i];
        if (!line) continue;
        tag_OBJINFO* code = line->GetCode();
        const auto [type, entry] = rebind(code->pObjType);
        if (entry < 0) break;
        // Written through the pointer the polyline returned; type and entry index change together
        // so that both name the same object type.
        code->pObjType = type;
        line->SetObjType(static_cast<int>(entry));
    }
    // Told last, when table, points and polylines already agree.
    if (KxGeo* geo = m_calls.existingGeo()) geo->UpdateObjTypePointers();
    m_calls.lockView(0);
}

std::int64_t KxCoorObjTypes::GetUsedObjCodes(KxStringList* codes, unsigned flags, int withLines)
{
    if (!codes) return 0;
    if (m_pPtArray) m_pPtArray->GetUsedObjCodes(codes, flags);
    if (withLines) {
        for (KxCoorLine* line : m_Lines) {
            const tag_OBJINFO* code = line ? line->GetCode() : nullptr;
            if (!code || !code->pObjType) continue;
            const QString text = code->pObjType->GetCode();
            // The 1 adds the text when the list lacks it, so a repeated code is entered once; the
            // returned position is not needed.
            codes->IndexOfString(text.isEmpty() ? QStringLiteral(" ") : text, 1);
        }
    }
    // Strings the list held before the call are counted too.
    return codes->GetCount();
}
