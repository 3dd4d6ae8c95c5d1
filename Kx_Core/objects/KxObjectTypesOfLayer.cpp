// KxObjectTypes: choosing codes from a list, and the object type that drawing elements of a layer take when
// they come into a project.

#include "objects/KxObjectTypes.h"

#include "app/KxCoreServices.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxObjectCodeDecision.h"
#include "objects/KxObjectTypeEditDecision.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

namespace kxobjtypeslayer
{
struct LayerTypeString
{
    unsigned id;
    const char* text;
};

const LayerTypeString kStrings[] = {
    {7026, "Objektart für Punkt mit"},
    {7027, "Objektart für Linie mit"},
    {7028, " Layer '%s'"},
    {7029, ", Symbol '%s'"},
    {7030, ", Linienart '%s'"},
    {7080, "Code  |Bedeutung     |Layername      "},
    {7081, "Es wurde keine Objektart ausgewählt."},
};

constexpr unsigned kPointPromptId = 7026;
constexpr unsigned kLinePromptId = 7027;
constexpr unsigned kLayerPartId = 7028;
constexpr unsigned kSymbolPartId = 7029;
constexpr unsigned kLineTypePartId = 7030;

/// Names compared as the table of that kind keys them (letter case as the table says; ignored without one).
bool SameKey(const KxData* table, const QString& a, const QString& b)
{
    return (table ? table->CompareKeys(a, b) : KxData::CompareKeys(a, b, 1)) == 0;
}

/// The name of the line type a type draws with: its own, else its layer's.
QString LineTypeNameOf(const KxObjectType& type)
{
    if (!type.GetLineTypeName().isEmpty()) return type.GetLineTypeName();
    const KxLineType* style = type.GetLineType(1);
    return style ? style->GetName() : QString();
}

QString Prompt(const KxLayer& layer, const KxSymbol* symbol, const KxLineType* lineType)
{
    QString prompt = kxw::StringTable::Load(symbol ? kPointPromptId : kLinePromptId);
    prompt += kxw::Format(kxw::StringTable::Load(kLayerPartId), layer.GetName());
    if (symbol) prompt += kxw::Format(kxw::StringTable::Load(kSymbolPartId), symbol->GetName());
    if (lineType) prompt += kxw::Format(kxw::StringTable::Load(kLineTypePartId), lineType->GetName());
    return prompt;
}
} // namespace kxobjtypeslayer

KXW_REGISTER_RESOURCES(KxObjectTypesOfLayer)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const kxobjtypeslayer::LayerTypeString& s : kxobjtypeslayer::kStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}

int KxObjectTypes::EditTypeOfLayer(KxObjectType& type, const QString& layerName, KxLineType* lineType, int* scope,
                                   KxFeedback& feedback)
{
    // Layer name as code and meaning, the code editable; the layer and line-type boxes are fixed.
    KxObjectTypeEditDecision decision(&type, 1, *scope);
    decision.meaning = layerName;
    decision.disabled = 1 | 4;
    decision.lineType = lineType;
    if (!feedback.Decide(decision)) return 0;
    *scope = decision.scope;
    return 1;
}

std::int64_t KxObjectTypes::SelectCode(const QString& title, const QStringList& codes,
                                       std::vector<std::int64_t>* selection, int multiple, KxFeedback& feedback)
{
    if (codes.isEmpty()) return 0;
    KxObjectCodeDecision decision(title, codes, selection ? *selection : std::vector<std::int64_t>(), multiple != 0);
    if (!feedback.Decide(decision) || decision.selection.empty()) return 0;
    if (selection) *selection = decision.selection;
    return static_cast<std::int64_t>(decision.selection.size());
}

KxObjectType* KxObjectTypes::GetObjTypeOfLayer(KxLayer* layer, KxSymbol* symbol, KxLineType* lineType,
                                               KxFeedback& feedback)
{
    using namespace kxobjtypeslayer;
    if (!layer) return GetDefObjectType(1);
    KxCoreServices* core = KxCoreServices::IsInstalled() ? &KxCoreServices::Get() : nullptr;
    const KxData* layers = core ? core->FindLayers() : nullptr;
    const KxData* symbols = core ? core->GetSymbols() : nullptr;
    const KxData* lineTypes = core ? core->GetLineTypes() : nullptr;
    const KxLineType* wanted = lineType ? lineType : layer->GetStyle();
    const QString wantedLine = wanted ? wanted->GetName() : QString();
    QStringList codes;
    std::vector<std::int64_t> selection;
    for (KxDataSet* set = GetNextDataSet(1, -1); set; set = GetNextDataSet(0, -1)) {
        const auto* type = static_cast<const KxObjectType*>(set->GetData());
        if (selection.empty() && SameKey(layers, type->GetLayerName(), layer->GetName()) &&
            (!symbol || SameKey(symbols, type->GetSymbol(nullptr, nullptr), symbol->GetName())) &&
            SameKey(lineTypes, LineTypeNameOf(*type), wantedLine))
            selection.push_back(codes.size());
        codes.push_back(type->GetCode());
    }
    if (SelectCode(Prompt(*layer, symbol, lineType), codes, &selection, 0, feedback) == 1) {
        const std::int64_t chosen = selection.front();
        KxObjectType* type = chosen >= 0 && chosen < codes.size() ? GetObjectType(codes.at(chosen), 0, 1) : nullptr;
        return type ? type : GetDefObjectType(1);
    }
    // No choice: a type of its own for the layer.
    std::unique_ptr<KxObjectType> created = CreateNewObjectType(layer->GetName());
    if (!created) return GetDefObjectType(1);
    created->SetCode(layer->GetName(), 0, 1);
    created->SetDescriptionFromCode(layer->GetName());
    created->SetShortDesc(layer->GetName());
    created->SetLayer(layer);
    if (symbol) created->SetSymbol(symbol->GetName(), 1.0, 0.0);
    created->SetLineType(lineType ? lineType->GetName() : QString(), lineType);
    int scope = GetDefaultScope(0);
    if (m_editNewTypes && !EditTypeOfLayer(*created, layer->GetName(), lineType, &scope, feedback)) {
        m_editNewTypes = 0;
        return GetDefObjectType(1);
    }
    const QString code = created->GetCode();
    if (!AddObjectType(std::move(created), scope)) return GetDefObjectType(1);
    KxObjectType* added = GetObjectType(code, 0, 1);
    return added ? added : GetDefObjectType(1);
}
