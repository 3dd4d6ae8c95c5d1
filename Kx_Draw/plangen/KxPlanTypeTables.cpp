/*
 * Fills the two per-type tables of a site plan and derives symbol sizes, row labels and layer
 * names for drawing. CalcPointTypes writes the symbol kind, size and factor into the rows;
 * PointSymbolSize and RowLabel interpret these fields later, so the meaning of a kind has to stay
 * the same in all three. A row is tied to its object type by index alone, so a table has to be
 * rebuilt with reset when the project's types change.
 */
#include "plangen/KxPlanTypeTables.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxObjectTypePro.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <memory>

namespace kxplantypetables
{
/// The object type's own symbol size in mm (it keeps centimetres); 0 without a type or symbol.
double TypeSymbolSize(const KxObjectTypePro* entry)
{
    const KxObjectType* type = entry ? entry->GetObjectType() : nullptr;
    if (!type) return 0.0;
    double size = 0.0;
    type->GetSymbol(&size, nullptr);
    return size * 10.0;
}

/// Row label names of the two type-based kinds.
constexpr const char16_t* kKindNames[2] = {u"Punktart", u"Ansichtsebene"};
} // namespace kxplantypetables

void KxPlanTypeTables::CalcPointTypes(std::vector<PlanPointType>& table, KxCoorBase& project, int kind, double factor,
                                      int distinguish, int reset)
{
    const std::int64_t types = project.GetObjTypeCount();
    if (reset) table.assign(static_cast<std::size_t>(std::max<std::int64_t>(types, 0)), PlanPointType());
    // Without reset the table may be shorter or longer than the project's type list, so the loop
    // stops at the shorter one; fields not written here keep their contents, edited label sizes
    // included.
    for (std::size_t j = 0; j < table.size() && static_cast<std::int64_t>(j) < types; ++j) {
        KxObjectTypePro* entry = project.GetObjType(static_cast<std::int64_t>(j));
        PlanPointType& row = table[j];
        const double typeSize = kxplantypetables::TypeSymbolSize(entry);
        double size = kind == -2 ? typeSize : (entry ? entry->GetSymbolSize() : 0.0);
        // For example, a project size of 3.0 with factor 2.0 and kind -1 gives 6.0 with
        // distinguish and 1.0 without. An attribute kind above 0 keeps the project size, which
        // PointSymbolSize returns while the attribute is empty.
        if (kind == 0)
            size = factor;
        else if (kind < 0)
            size = distinguish ? size * factor : (kind == -2 ? 2.0 : 1.0);
        row.symbolKind = kind;
        row.symbolSize = size;
        row.symbolFactor = factor;
        if (!reset || !entry) continue;
        row.code = entry->GetCode();
        row.layerName = entry->GetLayerName();
        row.visible = project.GetObjTypeVisibility(static_cast<std::int64_t>(j)) == 1 ? 1 : 0;
        row.nameSize = entry->GetNameSize(nullptr);
        row.heightSize = entry->GetHeightSize(nullptr);
        row.codeSize = row.heightSize;
    }
    if (!reset) return;
    const std::int64_t points = project.GetPointCount();
    for (std::int64_t i = 0; i < points; ++i) {
        int entry = -1;
        project.GetPointObjType(i, &entry);
        // Points whose type has no row are left out, so the row counts can add up to less than the
        // project's points.
        if (entry < 0 || static_cast<std::size_t>(entry) >= table.size()) continue;
        PlanPointType& row = table[static_cast<std::size_t>(entry)];
        ++row.pointCount;
        if (project.IsSelPoint(i)) ++row.selectedCount;
    }
}

std::vector<PlanLineType> KxPlanTypeTables::BuildLineTable(KxCoorBase& project)
{
    std::vector<PlanLineType> table(static_cast<std::size_t>(std::max<std::int64_t>(project.GetObjTypeCount(), 0)));
    const std::int64_t lines = project.GetLineCount(0);
    for (std::int64_t i = 0; i < lines; ++i) {
        const KxCoorLine* line = project.GetLine(i);
        const int type = line ? line->GetObjType() : -1;
        // A null line has type -1 and is skipped here, so line can be dereferenced below.
        if (type < 0 || static_cast<std::size_t>(type) >= table.size()) continue;
        PlanLineType& row = table[static_cast<std::size_t>(type)];
        ++row.lineCount;
        row.draw = 1;
        if (line->IsClosed())
            ++row.closedCount;
        else
            ++row.openCount;
    }
    return table;
}

double KxPlanTypeTables::PointSymbolSize(const PlanPointType& row, std::int64_t type, KxCoorBase& project,
                                         std::int64_t point, const QStringList& attributeNames, double scale)
{
    // For kinds -2 and -1 the row's size serves just for this test; the size returned is read
    // afresh from the type or the project.
    if (std::fabs(row.symbolSize) < 0.001) return 0.0;
    KxObjectTypePro* entry = type >= 0 && type < project.GetObjTypeCount() ? project.GetObjType(type) : nullptr;
    switch (row.symbolKind) {
    case 0:
        return row.symbolSize;
    case -2:
        return kxplantypetables::TypeSymbolSize(entry) * row.symbolFactor;
    case -1:
        return (entry ? entry->GetSymbolSize() : 0.0) * row.symbolFactor;
    default:
        break;
    }
    if (row.symbolKind < 0 || row.symbolKind > attributeNames.size()) return row.symbolSize;
    if (point < 0) return 0.0;
    tag_OBJINFO info;
    project.GetPointInfo(point, &info);
    // Kinds count the attribute names from 1, so kind 1 reads attributeNames[0].
    const QString value = KxObjectTypes::GetValueOfAtt(info, attributeNames[row.symbolKind - 1]).trimmed();
    if (value.isEmpty()) return row.symbolSize;
    // An attribute of 0.25 at scale 0.002 gives 0.25 * 0.002 * 1000 = 0.5 mm; the row's factor
    // plays no part.
    return GetDouble(value) * scale * 1000.0;
}

QString KxPlanTypeTables::RowLabel(const PlanPointType& row, const QStringList& attributeNames)
{
    if (row.symbolKind == -2 || row.symbolKind == -1)
        return QString::fromUtf16(kxplantypetables::kKindNames[row.symbolKind + 2]) +
               kxw::Format(QStringLiteral(" * %.1f"), row.symbolFactor);
    if (row.symbolKind > 0 && row.symbolKind <= attributeNames.size()) return attributeNames[row.symbolKind - 1];
    return QString();
}

QString KxPlanTypeTables::GetMaskedLayerName(const QString& mask, const QString& layerName, int create,
                                             KxLayers* layers)
{
    const QString name = KxLayer::GetNameFromMask(mask, layerName);
    if (!create || !layers || name.isEmpty() || layers->GetLayer(name, 1)) return name;
    const KxLayer* base = layers->GetLayer(layerName, 1);
    std::unique_ptr<KxLayer> copy = base ? KxLayer::CopyLayer(*base) : std::make_unique<KxLayer>(name, 0);
    // The copy still bears the base layer's name and has to be renamed before AddLayer takes
    // ownership, or the table would get a second layer of that name and none with the masked name.
    copy->SetName(name);
    layers->AddLayer(std::move(copy), -1);
    return name;
}
