// KxCoorClipboard: taking the drawing elements of a sheet (the clipboard's world block) into the project as points
// and polylines, with the object types the user assigned to layers kept for the next paste.

#include "coorbase/KxCoorClipboard.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxCoorLineTable.h"
#include "coorbase/KxCoorObjTypes.h"
#include "coorbase/KxCoorPointAccess.h"
#include "coorbase/KxCoorPointEdits.h"
#include "coorbase/KxCoorProjectUndo.h"
#include "coorbase/KxCoorSelection.h"
#include "coorbase/KxCoorUndo.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "files/KxPersistence.h"
#include "geometry/KxPoint3D.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "platform/KxTrace.h"
#include "platform/KxWaitCursor.h"
#include "points/KxPointArray.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"
#include "utilities/KxStrings.h"

#include <cmath>
#include <memory>

namespace kxcoorplanpaste
{
// PastePlanData loads and saves under this one section, so both must use the same name or the kept
// assignments are not found again.
const QString kSection = QStringLiteral("ClipboardPlanToProject");
/// The suffixes of names given to unnamed plan points and polylines.
QString PointSuffix()
{
    return kxframework::Text(11409);
}
QString LineSuffix()
{
    return kxframework::Text(11410);
}

/// An object type assigned to drawing elements of a layer with a symbol (points) or line type (lines).
struct Mapping
{
    // Layer and resource together are the key of an assignment. The pointers are only borrowed;
    // nothing here frees them.
    KxLayer* layer;
    // A KxSymbol in the points list and a KxLineType in the lines list. The type is not recorded,
    // so whoever casts it must know which list the entry came from. Null stands for no resource.
    const void* resource;
    KxObjectType* type;
};

struct Mappings
{
    std::vector<Mapping> points;
    std::vector<Mapping> lines;

    // Compares layer and resource by address, so both must be the objects of the running program,
    // not copies with the same name. The first match wins; null means that the pair has no
    // assignment yet.
    static KxObjectType* Find(const std::vector<Mapping>& list, const KxLayer* layer, const void* resource)
    {
        for (const Mapping& m : list)
            if (m.layer == layer && m.resource == resource) return m.type;
        return nullptr;
    }
};

/// Triples "layer|resource|code" from the start; the first empty layer name ends them. A triple whose layer
/// or object type is unknown is dropped.
template <class Resolve>
std::vector<Mapping> ReadMappings(const QString& text, KxCoreServices& core, Resolve resolve)
{
    std::vector<Mapping> list;
    if (!KxCoreServices::IsInstalled()) return list;
    const QStringList parts = text.split(u'|');
    // Parts absent at the end count as empty. In "Walls||W1|Trees|oak" the first triple gives
    // layer Walls, no resource and code W1, the second gives layer Trees, resource oak and an
    // empty code.
    for (qsizetype i = 0; i < parts.size(); i += 3) {
        const QString layerName = parts.at(i);
        if (layerName.isEmpty()) break;
        const QString resourceName = i + 1 < parts.size() ? parts.at(i + 1) : QString();
        const QString code = i + 2 < parts.size() ? parts.at(i + 2) : QString();
        KxLayer* layer = core.GetLayers()->GetLayer(layerName, 1);
        KxObjectType* type = core.GetObjectTypes()->GetObjectType(code, 0, 1);
        if (!layer || !type) continue;
        list.push_back({layer, resourceName.isEmpty() ? nullptr : resolve(resourceName), type});
    }
    return list;
}

/// The mappings kept, those to the default object type left out.
template <class NameOf>
QString WriteMappings(const std::vector<Mapping>& list, NameOf nameOf)
{
    QStringList parts;
    for (const Mapping& m : list) {
        // A pair left out here is not found at the next paste, which then works out its type
        // again.
        if (m.type->IsDefault()) continue;
        // Each entry writes exactly three parts, with an empty one for an absent resource, because
        // ReadMappings steps through the text in threes.
        parts << m.layer->GetName() << (m.resource ? nameOf(m.resource) : QString()) << m.type->GetCode();
    }
    return parts.join(u'|');
}

/// The element's text parts: name, code, attributes.
QStringList TextParts(tagDRAWDESC* e)
{
    // fromUtf16 copies the characters, so the parts do not depend on the element's memory. An
    // element without text gives an empty list, which Part and Attributes turn into empty strings.
    const char16_t* text = KxDrawBase::GetPointersOfElement(e, nullptr);
    return text ? QString::fromUtf16(text).split(u'|') : QStringList();
}

QString Part(const QStringList& parts, qsizetype i)
{
    return i < parts.size() ? parts.at(i) : QString();
}

QString Attributes(const QStringList& parts)
{
    // The separators between attributes are put back: "P1|TREE|5|oak" gives "5|oak", which the
    // callers set behind the code as "TREE|5|oak".
    return parts.size() > 2 ? parts.mid(2).join(u'|') : QString();
}

/// The number before the suffix of a name that ends with it, or -1.
std::int64_t NumberBeforeSuffix(const QString& name, const QString& suffix)
{
    // Blanks around the name are cut first, so that the suffix is compared with the real end of
    // the name.
    const QString trimmed = name.trimmed();
    if (trimmed.size() < suffix.size() ||
        KxPointArray::CompareName(trimmed.right(suffix.size()), suffix) != 0)
        return -1;
    return GetInt(trimmed.left(trimmed.size() - suffix.size()), 0, 0, nullptr);
}

/// A name of 16 characters: the number right-aligned before the suffix, zero-filled to `fill` digits.
QString NumberedName(std::int64_t number, const QString& suffix, std::int64_t fill)
{
    // The number gets the places that the suffix leaves, so both together fill the name: a suffix
    // of 3 characters leaves 13 places.
    const qsizetype places = KxPointArray::kNameLength - suffix.size();
    QString name = QString(places, u'#') + suffix;
    // Marks the places to be zero-filled, except the last one, which always takes a digit. With 13
    // places and a fill of 3, places 10 and 11 (counted from 0) are marked; a fill of 0 or 1 marks
    // none.
    for (qsizetype i = std::max<qsizetype>(0, places - fill); i < places - 1; ++i)
        name[i] = u'*';
    SetInt(number, name, 0, places);
    return name;
}

/// A reduced element, freed with its owner.
struct Element
{
    explicit Element(tagDRAWDESC* element) : e(element) {}
    // Two owners would free the same element twice, so an Element cannot be copied.
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;
    ~Element() { KxDrawBase::DeleteDrawItems(e, 1); }
    tagDRAWDESC* e;
};

void TraceLoad()
{
    kxw::Trace(QStringLiteral("CoorBase.Paste(): Plan data assignment loaded from persistence"));
}
} // namespace kxcoorplanpaste

// Makes a project point of each symbol. The object type comes from the element's own text if that
// has a name or a code, otherwise from the assignment for its layer and symbol. New assignments go
// into mappings, which the caller saves. The result tells whether a symbol was met, even if its
// point was already there.
bool KxCoorClipboard::PastePlanSymbols(const std::vector<std::unique_ptr<kxcoorplanpaste::Element>>& elements,
                                       kxcoorplanpaste::Mappings& mappings, KxFeedback& feedback)
{
    using namespace kxcoorplanpaste;
    KxObjectTypes* types = m_state.app->GetObjectTypes();
    bool any = false;
    for (const std::unique_ptr<Element>& element : elements) {
        tagDRAWDESC* e = element->e;
        if (e->nType != kDrawSymbol) continue;
        const QStringList parts = TextParts(e);
        const QString name = Part(parts, 0);
        const QString code = Part(parts, 1);
        std::unique_ptr<tag_OBJINFO> info;
        // A name alone is enough for this branch: the code is then empty and the assignments are
        // not consulted.
        if (!name.isEmpty() || !code.isEmpty()) {
            QString text = code + u'|' + Attributes(parts);
            info = types->ObjInfoFromString(text, 0, 1);
        } else {
            auto* symbol = static_cast<KxSymbol*>(e->pResource);
            KxObjectType* type = Mappings::Find(mappings.points, e->pLayer, symbol);
            if (!type) {
                type = types->GetObjTypeOfLayer(e->pLayer, symbol, nullptr, feedback);
                // Kept at once, so GetObjTypeOfLayer runs once for a pair: ten symbols of one kind
                // on one layer cause a single call.
                mappings.points.push_back({e->pLayer, symbol, type});
            }
            info = types->ObjInfoFromString(type->GetCode(), 0, 1);
        }
        double* d = nullptr;
        KxDrawBase::GetPointersOfElement(e, &d);
        AddPlanPoint(d[0], d[1], d[2], name, info.get(), feedback);
        kxw::Trace(QStringLiteral("CoorBase.Paste(): Plan point added - name = %s code = %s"), name, code);
        any = true;
    }
    return any;
}

// Makes a line of each polyline or area. The vertices go through AddPlanPoint, so a vertex close
// to a project point uses that point and neighbouring lines share their common points.
bool KxCoorClipboard::PastePlanPolylines(const std::vector<std::unique_ptr<kxcoorplanpaste::Element>>& elements,
                                         kxcoorplanpaste::Mappings& mappings, KxFeedback& feedback)
{
    using namespace kxcoorplanpaste;
    KxObjectTypes* types = m_state.app->GetObjectTypes();
    bool any = false;
    // Zero tells AddPlanLine to look up the last number in use when it meets the first unnamed
    // line. After that the counter runs on through this paste.
    std::int64_t lineCounter = 0;
    for (const std::unique_ptr<Element>& element : elements) {
        tagDRAWDESC* e = element->e;
        if (e->nType != kDrawPolyline && e->nType != kDrawArea) continue;
        const QStringList parts = TextParts(e);
        const QString name = Part(parts, 0);
        const QString code = Part(parts, 1);
        const QString attributes = Attributes(parts);
        std::unique_ptr<tag_OBJINFO> info;
        if (!name.isEmpty() || !code.isEmpty()) {
            info = types->ObjInfoFromString(code + u'|' + attributes, 0, 1);
        } else {
            auto* lineType = static_cast<KxLineType*>(e->pResource);
            KxObjectType* type = Mappings::Find(mappings.lines, e->pLayer, lineType);
            if (!type) {
                type = types->GetObjTypeOfLayer(e->pLayer, nullptr, lineType, feedback);
                // The default type steps in when the layer yields none, because the code of the
                // type is read below. It is recorded for the pair as well, so the next such
                // element finds it.
                if (!type) type = types->GetDefObjectType(1);
                mappings.lines.push_back({e->pLayer, lineType, type});
            }
            info = types->ObjInfoFromString(type->GetCode() + u'|' + attributes, 0, 1);
        }
        std::vector<tagPOLYVERTEX> vertices;
        KxDrawBase::GetVerticesOfPolyline(e, vertices, 1);
        std::vector<std::int64_t> points;
        std::vector<double> radii;
        std::vector<unsigned> kinds;
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const tagPOLYVERTEX& v = vertices[i];
            // Vertices are passed without a name even if the line has one. A new point therefore
            // gets a number as its name, and the object type and attributes of the line.
            const std::int64_t point = AddPlanPoint(v.x, v.y, v.z, QString(), info.get(), feedback);
            kxw::Trace(QStringLiteral("CoorBase.Paste(): Plan line point added - linename = %s linecode = %s"),
                       name, code);
            // A point that could not be added is left out of all three lists, so that one index
            // still fits points, radii and kinds in AddPlanLine.
            if (point < 0) continue;
            double radius = 0.0;
            unsigned kind = 0;
            // An arc is noted at its first vertex and needs the next vertex as its end, so the
            // last vertex gets none. A bulge of at most 1e-16 counts as straight and leaves the
            // radius at 0.
            if (i + 1 < vertices.size() && std::fabs(v.bulge) > 1e-16)
                KxDrawBase::BulgeToRadius(v.x, v.y, vertices[i + 1].x, vertices[i + 1].y, v.bulge, &radius, &kind);
            points.push_back(point);
            radii.push_back(radius);
            kinds.push_back(kind);
        }
        any = true;
        AddPlanLine(points, radii, kinds, &lineCounter, info.get(), name);
        kxw::Trace(QStringLiteral("CoorBase.Paste(): Plan line added - linename = %s linecode = %s"), name, code);
    }
    return any;
}

// Binds the records to the project, adds points and then lines, and saves the assignments that
// were used or loaded. Returns 6 if an element was taken and 0 if there was nothing to take.
unsigned KxCoorClipboard::PastePlanData(const QByteArray& block, KxFeedback& feedback)
{
    using namespace kxcoorplanpaste;
    const std::vector<tagDRAWDESC*> records = KxDrawSheet::ReadClipboardRecords(block, 1);
    if (records.empty() || !KxCoreServices::IsInstalled()) {
        // The records have to be freed on this early way out too, as no Element owns them yet.
        for (tagDRAWDESC* record : records)
            KxDrawBase::FreeElement(record);
        return 0;
    }
    KxCoreServices& core = *m_state.app;
    KxObjectTypes* types = core.GetObjectTypes();
    KxPersistence* persist = core.ProgramServices().GetPersist();
    QString pointCodes;
    QString lineCodes;
    // Without persistence both lists start empty, and the assignments hold for this paste alone.
    if (persist) {
        persist->LoadKey(2, kSection, QStringLiteral("PCODES"), &pointCodes);
        persist->LoadKey(2, kSection, QStringLiteral("CODES"), &lineCodes);
    }
    Mappings mappings;
    mappings.points = ReadMappings(pointCodes, core, [&core](const QString& name) -> const void* {
        return core.GetSymbols()->GetSymbol(name, 0);
    });
    mappings.lines = ReadMappings(lineCodes, core, [&core](const QString& name) -> const void* {
        return core.GetLineTypes()->GetLineType(name, 0);
    });
    TraceLoad();

    kxw::WaitCursor wait;
    types->EditNewObjectTypes(1);
    KxCoorUndo* undo = m_parts.undo.GetUndo();
    // The group joins the points and lines of the paste into one undo step. The result is kept
    // because the group is closed below only if it was opened.
    const bool grouped = undo->StartGroup(0, 0) != 0;
    // The elements each once: bound to this program's layers, symbols and line types by name.
    std::vector<std::unique_ptr<Element>> elements;
    // Counts the points that may need a number: symbols without a name, and the vertices, which
    // are added without one. Points later matched to existing ones are counted too.
    std::int64_t unnamed = 0;
    for (tagDRAWDESC* record : records) {
        // The reduced element is separate from the record, so the record is freed right after,
        // also when the reduction gives nothing.
        tagDRAWDESC* e = KxDrawBase::ReduceItem(record, core.GetSymbols(), core.GetLineTypes(), feedback);
        KxDrawBase::FreeElement(record);
        if (!e) continue;
        elements.push_back(std::make_unique<Element>(e));
        if (e->nType == kDrawSymbol && Part(TextParts(e), 0).isEmpty()) ++unnamed;
        if (e->nType == kDrawPolyline || e->nType == kDrawArea) unnamed += KxDrawBase::GetVertexCount(e, false);
    }
    // The number of digits in the count becomes the fill for NumberedName: 37 unnamed points give
    // 2, so number 5 is written as 05. It must be set before the first call of AddPlanPoint.
    m_nPlanPointFill = QString::number(unnamed).size();
    kxw::Trace(QStringLiteral("CoorBase.Paste(): Plan data - Length %Id of point names determined"), m_nPlanPointFill);

    // Symbols go first, so that a vertex lying on a symbol finds the point with its name and type.
    // In the other order the vertex would create a numbered point, and the symbol's name would be
    // dropped on the match.
    const bool symbols = PastePlanSymbols(elements, mappings, feedback);
    const bool polylines = PastePlanPolylines(elements, mappings, feedback);
    if (grouped) undo->CloseGroup();

    if (persist) {
        // Written only after both passes, since each may add assignments. Loaded entries that this
        // paste did not use are still in the lists and so are kept.
        QString points = WriteMappings(mappings.points, [](const void* symbol) {
            return static_cast<const KxSymbol*>(symbol)->GetName();
        });
        QString lines = WriteMappings(mappings.lines, [](const void* lineType) {
            return static_cast<const KxLineType*>(lineType)->GetName();
        });
        persist->SaveKey(2, kSection, QStringLiteral("PCODES"), &points, feedback);
        persist->SaveKey(2, kSection, QStringLiteral("CODES"), &lines, feedback);
        kxw::Trace(QStringLiteral("CoorBase.Paste(): Plan data assignment saved persistently"));
    }
    return symbols || polylines ? 6 : 0;
}

// Returns the index of a project point close to the position, or adds a new one. On a match the
// given name and info are ignored. A negative result means that no point was added.
std::int64_t KxCoorClipboard::AddPlanPoint(double x, double y, double z, const QString& name, const tag_OBJINFO* info,
                                           KxFeedback& feedback)
{
    using namespace kxcoorplanpaste;
    // A height of at most 1e-5 in size counts as not given, as does kxUnset. So z = 0 gives
    // validity 3, the position alone, and z = 12.5 gives 7, which includes the height bit 4.
    const bool withHeight = std::fabs(z) > 1e-5 && z != kxUnset;
    const std::uint32_t validity = withHeight ? 7u : 3u;
    KxPointArray* points = m_calls.pointArray();
    KxCoreServices& core = *m_state.app;
    if (points->GetCount() > 0) {
        // With a tolerance of 0.001, points within 0.01 count as the same. Height is compared only
        // if the new point has one.
        const double reach = 10.0 * core.GetTolerance(0, 0);
        const std::int64_t found = withHeight
                                       ? points->GetNearestPoint(x, y, z, reach, 10.0 * core.GetTolerance(2, 0), false)
                                       : points->GetNearestPoint(x, y, reach, false);
        if (found >= 0) {
            double fx = 0.0, fy = 0.0, fz = 0.0;
            const std::uint32_t there = points->GetPoint(found, &fx, &fy, &fz);
            // A point found without a height takes over the new height together with the new
            // position; one that has a height stays as it is.
            if (withHeight && !(there & 4u)) m_calls.setTaskPointCoordinates(found, KxPoint3D(x, y, z), 7u, feedback);
            return found;
        }
    }
    // Zero means that the next number is not known yet. The names are read in the order of
    // GetRealIndex up to the end of the first unbroken run of numbered ones: a run ending in 3
    // continues with 4, and no run at all starts with 1.
    if (m_nPlanPointNumber == 0) {
        std::int64_t last = 0;
        bool inRun = false;
        for (std::int64_t position = 0; position < points->GetCount(); ++position) {
            const std::int64_t number = NumberBeforeSuffix(
                m_calls.pointName(points->GetRealIndex(static_cast<std::uint64_t>(position), 0), 1), PointSuffix());
            if (number < 0) {
                if (inRun) break;
                continue;
            }
            inRun = true;
            last = number;
        }
        m_nPlanPointNumber = last + 1;
    }
    char16_t buffer[KxPointArray::kNameLength + 1] = {};
    if (!name.isEmpty()) {
        StrEntry(buffer, KxPointArray::kNameLength, name, 0, 0, 0, 0);
    } else {
        const QString numbered = NumberedName(m_nPlanPointNumber++, PointSuffix(), m_nPlanPointFill);
        std::copy(numbered.utf16(), numbered.utf16() + KxPointArray::kNameLength, buffer);
    }
    tag_OBJINFO own;
    // Both a null info and an info without a type lead to the default object type, so the new
    // point has one in either case.
    own.pObjType = info && info->pObjType ? info->pObjType : core.GetObjectTypes()->GetDefObjectType(1);
    own.attributes = info ? info->attributes : QString();
    return m_parts.edits.AddNewPoint(buffer, x, y, z, validity, own, 1, nullptr, 0, feedback);
}

// Builds one line from three parallel lists. Radii and kinds are read with the index of points, so
// they must be at least as long.
int KxCoorClipboard::AddPlanLine(const std::vector<std::int64_t>& points, const std::vector<double>& radii,
                                 const std::vector<unsigned>& kinds, std::int64_t* counter, const tag_OBJINFO* info,
                                 const QString& name)
{
    using namespace kxcoorplanpaste;
    QString lineName = name.left(KxPointArray::kNameLength);
    if (lineName.isEmpty()) {
        // Only the first unnamed line of a paste searches. The last numbered name in the order of
        // the lines sets the start: after 7 the new line gets 8.
        if (*counter == 0) {
            std::int64_t last = 0;
            for (std::int64_t i = 0; i < static_cast<std::int64_t>(m_state.lines.size()); ++i) {
                const std::int64_t number = NumberBeforeSuffix(m_parts.access.GetLine(i)->GetName(1), LineSuffix());
                if (number >= 0) last = number;
            }
            *counter = last + 1;
        }
        // A fill of 0 marks no places, so line numbers get no leading zeros, unlike those of the
        // points.
        lineName = NumberedName((*counter)++, LineSuffix(), 0);
    }
    KxObjectType* type =
        info && info->pObjType ? info->pObjType : m_state.app->GetObjectTypes()->GetDefObjectType(1);
    const std::int64_t entry = m_parts.objTypes.GetObjTypeIndex(type, 1);
    if (entry < 0) return 1;
    m_parts.objTypes.SetObjTypeVisibility(entry, 1);
    if (!m_parts.lines.StartLine(static_cast<int>(entry), &lineName, info ? info->attributes : QString())) return 1;
    // StartLine leaves the new line in m_state.line. It is taken over here and the member cleared,
    // so that the line has one owner and is freed if it cannot be ended.
    std::unique_ptr<KxCoorLine> line(m_state.line);
    m_state.line = nullptr;
    for (std::size_t i = 0; i < points.size(); ++i) {
        line->AddPoint(points[i]);
        // The radius follows its start point and so belongs to the stretch towards the next one.
        // Sizes up to 1e-6 mean a straight stretch and are not added.
        if (std::fabs(radii[i]) > 1e-6) line->AddRadius(radii[i], kinds[i]);
    }
    if (!line->EndLine(nullptr, 1, nullptr)) return 0;
    // Ownership is given up before the line goes into the table; otherwise it would be deleted at
    // the end of this function while still in use.
    KxCoorLine* added = line.release();
    m_parts.lines.ReplaceLine(-1, added, -1, 1);
    m_parts.selection.ActivateLine(added);
    return 1;
}
