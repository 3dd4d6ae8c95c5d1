// KxObjectTypes: the choice of a point's or a line's object type through its decisions, the line dialog's rows and
// filter, and the preview texts.

#include "objects/KxObjectTypes.h"

#include "objects/KxLayer.h"
#include "objects/KxLineInfosDecision.h"
#include "objects/KxLineType.h"
#include "objects/KxPointInfosDecision.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

#include <array>

namespace kxobjtypeschoice
{
constexpr unsigned kFromLayerId = 6956;
/// The line widths (mm) of the weights 0 to 9.
constexpr std::array<double, 10> kWeightWidths = {0.00, 0.13, 0.18, 0.25, 0.35, 0.50, 0.70, 1.00, 1.40, 2.00};

QString FromLayer()
{
    return kxw::StringTable::Load(kFromLayerId);
}

QString WeightText(std::uint32_t pen)
{
    const int weight = KxLayer::ExtractWeightInfo(pen);
    if (weight == -1) return FromLayer();
    QString labels;
    KxLayer::GetWeights(labels, true, false);
    return weight < 0 ? QString() : labels.section(u'|', weight + 1, weight + 1);
}
} // namespace kxobjtypeschoice

KXW_REGISTER_RESOURCES(KxObjectTypesChoice)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), int(kxobjtypeschoice::kFromLayerId), QStringLiteral("Von Layer"));
}

int KxObjectTypes::QueryLineInfos(const QString& name, tag_OBJINFO* info, KxFeedback& feedback)
{
    if (!info) return 0;
    KxLineInfosDecision decision(name.trimmed(), info->pObjType);
    if (!feedback.Decide(decision) || !decision.type) return 0;
    info->pObjType = decision.type;
    return 1;
}

int KxObjectTypes::QueryPointInfos(const QString& name, tag_OBJINFO* info, KxFeedback& feedback)
{
    if (!info) return 0;
    KxPointInfosDecision decision(name.trimmed(), info->pObjType, false, QString());
    if (!feedback.Decide(decision) || !decision.type) return 0;
    info->pObjType = decision.type;
    return 1;
}

int KxObjectTypes::QueryPointInfos(const QString& name, tag_LINEINFO* info, KxFeedback& feedback)
{
    if (!info) return 0;
    KxPointInfosDecision decision(name.trimmed(), info->pObjType, true, info->lineCode);
    if (!feedback.Decide(decision) || !decision.type) return 0;
    info->pObjType = decision.type;
    info->lineCode = decision.lineCode;
    return 1;
}

std::vector<KxObjectType*> KxObjectTypes::GetTypesOfLineType(const KxLineType* lineType)
{
    std::vector<KxObjectType*> types;
    for (KxDataSet* set = GetNextDataSet(1, -1); set; set = GetNextDataSet(0, -1)) {
        auto* type = static_cast<KxObjectType*>(set->GetData());
        const KxLineType* effective = type ? type->GetLineType(1) : nullptr;
        if (type && (!lineType || (effective && effective->CompareTo(*lineType) == 0))) types.push_back(type);
    }
    return types;
}

std::uint32_t KxObjectTypes::GetPreviewColor(const KxObjectType* type)
{
    if (!type) return 0;
    const KxLayer* layer = type->GetLayer();
    return KxLayer::GetRgbColor(type->GetPen(), layer ? layer->GetColor() : 0);
}

QString KxObjectTypes::GetLineInfosRow(const KxObjectType& type)
{
    const QString lineType = type.GetLineTypeName();
    return QStringList{type.GetCode(),
                       type.GetDescription(),
                       lineType.isEmpty() ? kxobjtypeschoice::FromLayer() : lineType,
                       type.GetSpline() ? QStringLiteral("x") : QStringLiteral(" "),
                       type.GetPattern(nullptr, nullptr),
                       QString::number(GetPreviewColor(&type) & 0xFFFFFFu),
                       kxobjtypeschoice::WeightText(type.GetPen()),
                       type.GetLayerName()}
        .join(u'|');
}

QString KxObjectTypes::GetPreviewText(const KxObjectType* type, int mode)
{
    if (!type) return QString();
    switch (mode) {
    case 0: return type->GetCode();
    case 1: return type->GetShortDesc();
    case 2: return type->GetDescription();
    case 3: return type->GetLayerName();
    case 4: {
        const int weight = KxLayer::ExtractWeightInfo(type->GetPen());
        if (weight < 0 || weight >= int(kxobjtypeschoice::kWeightWidths.size())) return kxobjtypeschoice::FromLayer();
        return QString::asprintf("%.2f mm", kxobjtypeschoice::kWeightWidths[std::size_t(weight)]);
    }
    default: return QString();
    }
}
