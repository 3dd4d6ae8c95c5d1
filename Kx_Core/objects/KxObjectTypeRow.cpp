// KxObjectTypeRow: the row of the object-type table dialog and the application of its edited cells.

#include "objects/KxObjectTypeRow.h"

#include "app/KxCoreServices.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypeFields.h"
#include "objects/KxPattern.h"
#include "objects/KxPatterns.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "platform/KxFormat.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxobjecttyperow
{
constexpr double kSizeTolerance = 0.01;
constexpr double kFactorTolerance = 0.01;
constexpr double kRotationTolerance = 0.001;

bool SameKey(const KxData* table, const QString& a, const QString& b)
{
    return (table ? table->CompareKeys(a, b) : KxData::CompareKeys(a, b, 1)) == 0;
}

QString WithoutBlanks(QString text)
{
    text.remove(u' ');
    return text;
}

QString WeightLabel(int weight)
{
    QString labels;
    KxLayer::GetWeights(labels, true, false);
    return labels.section(u'|', weight + 1, weight + 1);
}

bool ApplySymbol(const QStringList& cells, KxObjectType& type, KxCoreServices* core)
{
    double size = 0;
    double rotation = 0;
    const QString name = type.GetSymbol(&size, &rotation);
    const double newSize = GetDouble(cells.value(3)) / 10;
    const double newRotation = GetDouble(cells.value(4));
    KxSymbols* symbols = core ? core->GetSymbols() : nullptr;
    if (SameKey(symbols, cells.value(2), name) && std::fabs(newSize - size) <= kSizeTolerance &&
        std::fabs(newRotation - rotation) <= kRotationTolerance)
        return false;
    const KxSymbol* found = symbols ? symbols->SeekBestSymbol(cells.value(2)) : nullptr;
    type.SetSymbol(found ? found->GetName() : name, newSize, newRotation);
    return true;
}

bool ApplyLineType(const QStringList& cells, KxObjectType& type, KxCoreServices* core)
{
    KxLineTypes* lineTypes = core ? core->GetLineTypes() : nullptr;
    KxLineType* found = lineTypes ? lineTypes->SeekBestLineType(cells.value(5)) : nullptr;
    const bool byLayer =
        SameKey(lineTypes, WithoutBlanks(cells.value(5)), WithoutBlanks(KxObjectTypeFields::FromLayerName()));
    if (!found && !byLayer) return false;
    const QString name = found ? found->GetName() : QString();
    if (found ? SameKey(lineTypes, name, type.GetLineTypeName()) : type.GetLineTypeName().isEmpty()) return false;
    type.SetLineType(name, found);
    return true;
}

bool ApplySpline(const QStringList& cells, KxObjectType& type)
{
    const int spline = cells.value(6).trimmed().compare(u"x", Qt::CaseInsensitive) == 0 ? 1 : 0;
    if (cells.value(6).trimmed().isEmpty() == false && spline == 0) return false;
    if (spline == type.GetSpline()) return false;
    type.SetSpline(spline);
    return true;
}

bool ApplyPattern(const QStringList& cells, KxObjectType& type, KxCoreServices* core)
{
    double factor = 1;
    double rotation = 0;
    const QString name = type.GetPattern(&factor, &rotation);
    const double newFactor = GetDouble(cells.value(8));
    const double newRotation = GetDouble(cells.value(9));
    KxPatterns* patterns = core ? core->GetPatterns() : nullptr;
    if (SameKey(patterns, cells.value(7), name) && std::fabs(newFactor - factor) <= kFactorTolerance &&
        std::fabs(newRotation - rotation) <= kRotationTolerance)
        return false;
    const QString typed = cells.value(7).trimmed();
    const KxPattern* found = patterns && !typed.isEmpty() ? patterns->SeekBestPattern(typed) : nullptr;
    type.SetPattern(found ? found->GetName() : QString(), newFactor, newRotation);
    return true;
}

bool ApplyPen(const QStringList& cells, KxObjectType& type)
{
    if (cells.value(11).isEmpty()) return false;
    const std::uint32_t number = std::uint32_t(GetInt(cells.value(10)));
    const int byLayer = (number & KxLayer::kPenColorGiven) ? 0 : 1;
    const bool weightByLayer =
        WithoutBlanks(cells.value(11))
            .compare(WithoutBlanks(KxObjectTypeFields::FromLayerName()), Qt::CaseInsensitive) == 0;
    QString label;
    const int weight = weightByLayer ? 0 : KxLayer::GetBestWeight(cells.value(11), label, false);
    const std::uint32_t pen =
        KxLayer::ComposeWeightColor(number & KxLayer::kPenRgbMask, byLayer, weight, weightByLayer ? 1 : 0, 1);
    if (pen == type.GetPen()) return false;
    type.SetPen(pen);
    return true;
}

bool ApplyLayer(const QStringList& cells, KxObjectType& type, KxCoreServices* core)
{
    KxLayers* layers = core ? core->GetLayers() : nullptr;
    if (!layers || SameKey(layers, cells.value(13), type.GetLayerName())) return false;
    KxLayer* layer = layers->SeekBestLayer(cells.value(13));
    if (!layer) return false;
    type.SetLayer(layer);
    return true;
}
} // namespace kxobjecttyperow

QString KxObjectTypeRow::Format(const KxObjectType& type, int scope)
{
    using namespace kxobjecttyperow;
    double size = 0;
    double rotation = 0;
    const QString symbol = type.GetSymbol(&size, &rotation);
    double factor = 1;
    double patternRotation = 0;
    const QString pattern = type.GetPattern(&factor, &patternRotation);
    const std::uint32_t pen = type.GetPen();
    const KxLayer* layer = type.GetLayer();
    const std::uint32_t colour =
        KxLayer::HasRgbColor(pen) ? KxLayer::ExtractColorInfo(pen) : (layer ? layer->GetColor() : 0u);
    const QString lineType =
        type.GetLineTypeName().isEmpty() ? KxObjectTypeFields::FromLayerName() : type.GetLineTypeName();
    return kxw::Format(QStringLiteral("%s|%s|%s|%.3f|%.4f|%s|%s|%s|%.3f|%.4f|%d|%s|%s|%s|%s"), type.GetCode(),
                       type.GetDescription(), symbol, size * 10, rotation, lineType,
                       type.GetSpline() ? QStringLiteral("x") : QStringLiteral(" "), pattern, factor, patternRotation,
                       int(colour), WeightLabel(std::max(KxLayer::ExtractWeightInfo(pen), -1)), type.GetShortDesc(),
                       type.GetLayerName(), scope == 4 ? QStringLiteral("x") : QStringLiteral(" "));
}

bool KxObjectTypeRow::Apply(const QStringList& cells, KxObjectType& type, KxCoreServices* core)
{
    using namespace kxobjecttyperow;
    bool changed = false;
    if (cells.value(1) != type.GetDescription()) {
        type.SetDescription(cells.value(1));
        changed = true;
    }
    changed |= ApplySymbol(cells, type, core);
    changed |= ApplyLineType(cells, type, core);
    changed |= ApplySpline(cells, type);
    changed |= ApplyPattern(cells, type, core);
    changed |= ApplyPen(cells, type);
    if (cells.value(12) != type.GetShortDesc()) {
        type.SetShortDesc(cells.value(12));
        changed = true;
    }
    changed |= ApplyLayer(cells, type, core);
    return changed;
}
