/*
 * Writes the vertices of one entity into the point array, scaled and marked with the index of
 * their layer row and their line number. StoreEntityPoints() finds the row by name and kind, adds
 * the vertices with an extra record after a bulged one, and then notes the closed value of the
 * line. For inserts, attribute values may replace the name, height and object info. A result of 0
 * means nothing was written, and the import then keeps its line number.
 */
#include "dxf/KxDxfPointStore.h"

#include "dxf/KxDxfLayer.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"

#include <cmath>

namespace
{
// Validity bits of a stored point: a position alone is 3, with a height 3 | 4 = 7; a record with
// just 1 carries a bulge in x.
constexpr std::uint32_t kDxfPointPosition = 3;
constexpr std::uint32_t kDxfPointHeight = 4;
constexpr std::uint32_t kDxfPointArc = 1;

/// What the attribute values of an insert give its point.
struct DxfPointInsertValues
{
    QString name;
    bool hasHeight = false;
    double height = 0.0;
    QString info;
    bool code = false;
    int weight = 0;
};

// Both lists run in step: index 0 is the name, 1 the height, and the rest are joined into info.
// With all four assigned, the values 12, 3.5, T and x give name 12, height 3.5, info T|x, code
// true and weight 4.
DxfPointInsertValues DxfPointValuesOf(const QStringList& assignments, const QStringList& values)
{
    DxfPointInsertValues taken;
    for (qsizetype i = 0; i < assignments.size() && i < values.size(); ++i) {
        if (assignments[i].isEmpty()) continue;
        const QString& value = values[i];
        if (i == 0) {
            if (value.isEmpty()) continue;
            taken.name = value.left(16);
            ++taken.weight;
        } else if (i == 1) {
            if (value.isEmpty()) continue;
            taken.height = value.toDouble();
            taken.hasHeight = true;
            ++taken.weight;
        } else {
            // An empty value still adds its separator, so later ones keep their place: T, empty, x
            // gives T||x.
            taken.info += value + u'|';
            taken.code = taken.code || i == 2;
            ++taken.weight;
        }
    }
    while (taken.info.endsWith(u'|'))
        taken.info.chop(1);
    return taken;
}

bool DxfPointHasArcs(int kind)
{
    return kind == KxDxfLayer::kCircle || kind == KxDxfLayer::kLine || kind == KxDxfLayer::kPoly ||
           kind == KxDxfLayer::kLwPoly || kind == KxDxfLayer::kArc;
}
} // namespace

KxDxfPointStore::KxDxfPointStore(KxPointArray& store, std::vector<std::unique_ptr<KxDxfLayer>>& layers,
                                 std::vector<std::uint32_t>& lineFlags, KxObjectTypes* types, QStringList assignments,
                                 double scaleFactor, bool fastLoad)
    : m_store(store), m_layers(layers), m_lineFlags(lineFlags), m_pTypes(types), m_assignments(std::move(assignments)),
      m_scale(scaleFactor), m_fastLoad(fastLoad)
{}

// One layer name can have a row for each kind, so both must match; the name comparison is
// case-sensitive.
KxDxfLayer* KxDxfPointStore::FindDxfLayer(const std::vector<std::unique_ptr<KxDxfLayer>>& layers,
                                         const QString& name, int kind, int* index)
{
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i]->GetName() != name || layers[i]->GetKind() != kind) continue;
        if (index) *index = static_cast<int>(i);
        return layers[i].get();
    }
    if (index) *index = -1;
    return nullptr;
}

int KxDxfPointStore::StoreEntityPoints(const QString& layer, std::int64_t line, int kind, int closed,
                                       const KxDxfPath& points, const QStringList* values)
{
    int index = -1;
    KxDxfLayer* row = FindDxfLayer(m_layers, layer, kind, &index);
    if (!row || !row->IsSelected()) return 0;
    tag_OBJINFO rowInfo;
    if (m_pTypes) m_pTypes->ObjInfoFromString(row->GetCode(m_pTypes), &rowInfo, 0, 1);
    const auto add = [&](const QString& name, std::uint32_t validity, double x, double y, double z,
                         const tag_OBJINFO& info, std::uint64_t weight) {
        std::uint64_t userData[6] = {static_cast<std::uint64_t>(index), static_cast<std::uint64_t>(line), 0, weight, 0, 0};
        if (m_fastLoad) {
            m_store.AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), x, y, z, validity, &info, userData);
            return;
        }
        int mode = 0;
        m_store.AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), validity, x, y, z, &info, userData, -1, &mode,
                         1);
    };
    for (std::size_t i = 0; i < points.Size(); ++i) {
        QString name = row->TakeNextName();
        std::uint32_t validity = kDxfPointPosition;
        double height = 0.0;
        // The height is tested before scaling: z 2.5 at scale 0.001 gives 0.0025 and validity 7,
        // while z 0.000001 counts as no height.
        if (std::fabs(points.zs[i]) > 1e-5) {
            height = points.zs[i] * m_scale;
            validity |= kDxfPointHeight;
        }
        tag_OBJINFO info = rowInfo;
        std::uint64_t weight = 0;
        if (kind == KxDxfLayer::kInsert && values) {
            const DxfPointInsertValues taken = DxfPointValuesOf(m_assignments, *values);
            if (!taken.name.isEmpty()) name = taken.name;
            if (taken.hasHeight) {
                height = taken.height;
                validity |= kDxfPointHeight;
            }
            if (m_pTypes) {
                tag_OBJINFO given;
                m_pTypes->ObjInfoFromString(taken.info, &given, 0, 1);
                // The object type of the row stays unless a code is assigned, while the attributes
                // come from the insert in either case.
                if (taken.code) info.pObjType = given.pObjType;
                info.attributes = given.attributes;
            }
            weight = static_cast<std::uint64_t>(taken.weight) + ((validity & kDxfPointHeight) ? 1u : 0u);
        } else if (kind == KxDxfLayer::kLine || kind == KxDxfLayer::kPoint || kind == KxDxfLayer::kFace) {
            weight = (validity & kDxfPointHeight) ? 1u : 0u;
        }
        add(name, validity, points.xs[i] * m_scale, points.ys[i] * m_scale, height, info, weight);
        if (line >= 1 && DxfPointHasArcs(kind) && std::fabs(points.bulges[i]) > 1e-5)
            add(row->TakeNextName(), kDxfPointArc, points.bulges[i], 0.0, 0.0, info, 0);
    }
    // The ranges rest on the numeric order of the kinds, so a new kind placed among them changes
    // what counts as a line.
    const bool lineKind = (kind >= KxDxfLayer::kCircle && kind <= KxDxfLayer::kLwPoly) ||
                          (kind >= KxDxfLayer::kArc && kind <= KxDxfLayer::kMLine);
    if (line >= 1 && lineKind) {
        if (m_lineFlags.size() < static_cast<std::size_t>(line)) m_lineFlags.resize(static_cast<std::size_t>(line), 0u);
        m_lineFlags[static_cast<std::size_t>(line - 1)] = static_cast<std::uint32_t>(closed);
    }
    return 1;
}
