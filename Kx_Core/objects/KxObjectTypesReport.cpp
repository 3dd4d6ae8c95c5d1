// KxObjectTypes: the object-type list written through the templates "ObjType.List1" to "ObjType.List5".

#include "objects/KxObjectTypes.h"

#include "app/KxReports.h"
#include "objects/KxLayer.h"
#include "objects/KxLineType.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"

namespace kxobjecttypesreport
{
const QString kScopeNames = QStringLiteral("Standard|Global|Regional|Lokal|Temporär");
const QString kRgb = QStringLiteral("(RGB) %d/%d/%d");
const QString kByLayer = QStringLiteral("Von Layer");
const QString kYesNo = QStringLiteral("Ja|Nein");
const QString kNoPattern = QStringLiteral("Keines");
const QString kDefaultShortDesc = QStringLiteral("Default");
constexpr unsigned kAttributeTypesId = 6958;

QString ScopeName(int scope)
{
    return kScopeNames.section(u'|', scope, scope);
}

QString ColorText(std::uint32_t pen)
{
    if (!KxLayer::HasRgbColor(pen)) return kByLayer;
    const std::uint32_t rgb = KxLayer::GetRgbColor(pen, 0);
    return kxw::Format(kRgb, int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

QString WeightText(std::uint32_t pen)
{
    QString labels;
    KxLayer::GetWeights(labels, true, false);
    const int weight = std::max(KxLayer::ExtractWeightInfo(pen), -1);
    return labels.section(u'|', weight + 1, weight + 1);
}
} // namespace kxobjecttypesreport

void KxObjectType::Report(KxReports* reports, const QString& scopeName) const
{
    using namespace kxobjecttypesreport;
    if (!reports || !reports->LoadTemplate(QStringLiteral("ObjType.List2"), 0)) return;
    double symbolSize = 0.0;
    double symbolRotation = 0.0;
    const QString symbol = GetSymbol(&symbolSize, &symbolRotation);
    double patternFactor = 0.0;
    double patternRotation = 0.0;
    const QString pattern = GetPattern(&patternFactor, &patternRotation);
    const KxLineType* lineType = GetLineType(0);
    reports->SetListValue(QStringLiteral("$SCOPE"), scopeName);
    reports->SetListValue(QStringLiteral("$CODE"), GetCode());
    reports->SetListValue(QStringLiteral("$SHDESC"),
                          IsDefault() && GetShortDesc().isEmpty() ? kDefaultShortDesc : GetShortDesc());
    reports->SetListValue(QStringLiteral("$DESC"), GetDescription());
    reports->SetListValue(QStringLiteral("$LAYER"), GetLayerName());
    reports->SetListValue(QStringLiteral("$COLOR"), ColorText(GetPen()));
    reports->SetListValue(QStringLiteral("$WEIGHT"), WeightText(GetPen()));
    reports->SetListValue(QStringLiteral("$LTYPE"), lineType ? lineType->GetName() : kByLayer);
    reports->SetListValue(QStringLiteral("$SPLINE"), kYesNo.section(u'|', GetSpline() ? 0 : 1, GetSpline() ? 0 : 1));
    reports->SetListValue(QStringLiteral("$SYMBOL"), symbol);
    reports->SetListValue(QStringLiteral("SSIZE"), symbolSize);
    reports->SetListValue(QStringLiteral("SROT"), symbolRotation);
    reports->SetListValue(QStringLiteral("$PATTERN"), pattern.isEmpty() ? kNoPattern : pattern);
    reports->SetListValue(QStringLiteral("PFACTOR"), patternFactor);
    reports->SetListValue(QStringLiteral("PROT"), patternRotation);
    reports->OutputList(1);
    if (!HasAttributes(1)) {
        if (IsDefault()) {
            if (reports->LoadTemplate(QStringLiteral("ObjType.List5"), 0)) reports->OutputList(1);
            return;
        }
        if (!reports->LoadTemplate(QStringLiteral("ObjType.List4"), 0)) return;
        const KxObjectType* fallback = GetDefaultObjType();
        reports->SetListValue(QStringLiteral("$CODE"), fallback ? fallback->GetCode() : QString());
        reports->OutputList(1);
        return;
    }
    if (!reports->LoadTemplate(QStringLiteral("ObjType.List3"), 0)) return;
    const QString typeNames = kxw::StringTable::Load(kAttributeTypesId);
    const int count = GetAttributeCount(1);
    for (int slot = 0; slot < count; ++slot) {
        QString name;
        const int type = GetAttributeName(slot, &name, 1, 0);
        reports->SetListValue(QStringLiteral("$ATTRIB"), name);
        reports->SetListValue(QStringLiteral("$TYPE"), typeNames.section(u'|', type, type));
    }
    reports->OutputList(1);
}

int KxObjectTypes::Report(int show, KxReports* reports)
{
    if (!reports) return 0;
    const int loaded = reports->LoadTemplate(QStringLiteral("ObjType.List1"), 1);
    if (!loaded) return loaded;
    for (int scope = kTempScope; scope >= 0; --scope) {
        if (!CanReadFromScope(scope)) continue;
        reports->SetListValue(QStringLiteral("$SCOPE"), kxobjecttypesreport::ScopeName(scope));
        reports->SetListValue(QStringLiteral("$FILE"), scope == kTempScope ? QString() : GetFileName(scope));
    }
    reports->OutputList(1);
    const KxObjectType* first = nullptr;
    for (KxDataSet* set = GetNextDataSet(1, -1); set && !first; set = GetNextDataSet(0, -1)) {
        const auto* type = static_cast<const KxObjectType*>(set->GetData());
        if (type && type->IsDefault()) {
            first = type;
            type->Report(reports, kxobjecttypesreport::ScopeName(set->GetScope()));
        }
    }
    for (KxDataSet* set = GetNextDataSet(1, -1); set; set = GetNextDataSet(0, -1)) {
        const auto* type = static_cast<const KxObjectType*>(set->GetData());
        if (type && type != first) type->Report(reports, kxobjecttypesreport::ScopeName(set->GetScope()));
    }
    if (show) reports->ShowListReport();
    return 1;
}
