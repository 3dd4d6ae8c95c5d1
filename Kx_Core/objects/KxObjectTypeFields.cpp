// KxObjectTypeFields: the values of the object-type dialogs, taken from and written into an object type, and the
// rules that keep meaning, short text and layer in step with the code.

#include "objects/KxObjectTypeFields.h"

#include "app/KxCoreServices.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "objects/KxObjectType.h"
#include "objects/KxPatterns.h"
#include "objects/KxSymbols.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <algorithm>
#include <memory>

namespace kxobjecttypefields
{
constexpr unsigned kFromLayerId = 6956;
constexpr unsigned kNoPatternId = 6959;
constexpr unsigned kTypeOfCodeId = 6954;
} // namespace kxobjecttypefields

KXW_REGISTER_RESOURCES(KxObjectTypeFields)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), int(kxobjecttypefields::kTypeOfCodeId),
                QStringLiteral("Objektart %s"));
}

KxObjectTypeFields::KxObjectTypeFields(int maxAtt)
    : lineTypeName(FromLayerName()), symbolName(QStringLiteral("99")), patternName(QStringLiteral("STANDARD")),
      attNames(std::size_t(std::max(maxAtt, 0))), attTypes(std::size_t(std::max(maxAtt, 0)), -1)
{}

QString KxObjectTypeFields::FromLayerName()
{
    const QString text = kxw::StringTable::Load(kxobjecttypefields::kFromLayerId);
    return text.isEmpty() ? QStringLiteral("Von Layer") : text;
}

QString KxObjectTypeFields::NoPatternName()
{
    const QString text = kxw::StringTable::Load(kxobjecttypefields::kNoPatternId);
    return text.isEmpty() ? QStringLiteral("Keines") : text;
}

void KxObjectTypeFields::TakeFrom(const KxObjectType& type)
{
    const std::uint32_t pen = type.GetPen();
    colour = pen & KxLayer::kPenRgbMask;
    colourByLayer = KxLayer::HasRgbColor(pen) ? 0 : 1;
    weight = std::max(KxLayer::ExtractWeightInfo(pen), -1);
    lineTypeName = type.GetLineTypeName().isEmpty() ? FromLayerName() : type.GetLineTypeName();
    spline = type.GetSpline();
    double size = 0;
    symbolName = type.GetSymbol(&size, &symbolRotation);
    symbolSize = size * 10;
    patternName = type.GetPattern(&patternFactor, &patternRotation);
    if (patternName.isEmpty()) patternName = NoPatternName();
    shortText = type.GetShortDesc();
    meaning = type.GetDescription();
    layerName = type.GetLayerName();
    const int own = type.GetAttributeCount(1);
    for (std::size_t slot = 0; slot < attNames.size(); ++slot) {
        attNames[slot].clear();
        attTypes[slot] = -1;
        if (int(slot) < own) attTypes[slot] = type.GetAttributeName(int(slot), &attNames[slot], 1, 0);
    }
}

int KxObjectTypeFields::UsedAttributeCount() const
{
    return int(std::count_if(attTypes.begin(), attTypes.end(), [](int type) { return type >= 0; }));
}

void KxObjectTypeFields::WriteInto(KxObjectType& type, int codeEditable, int scope, KxLayers* layers,
                                   KxCoreServices* core) const
{
    if (codeEditable) type.SetCode(code, 0, 1);
    type.SetPen(KxLayer::ComposeWeightColor(colour, colourByLayer, weight < 0 ? 0 : weight, weight < 0 ? 1 : 0, 1));
    KxLineTypes* lineTypes = core ? core->GetLineTypes() : nullptr;
    const bool byLayer =
        lineTypes ? lineTypes->CompareKeys(lineTypeName, FromLayerName()) == 0 : lineTypeName == FromLayerName();
    if (byLayer) {
        type.SetLineType(QString(), nullptr);
    } else if (type.GetLineTypeName() != lineTypeName) {
        type.SetLineType(lineTypeName, lineTypes ? lineTypes->GetLineType(lineTypeName, 1) : nullptr);
    }
    type.SetSpline(spline);
    if (KxSymbols* symbols = core ? core->GetSymbols() : nullptr) symbols->GetSymbol(symbolName, 1);
    type.SetSymbol(symbolName, symbolSize / 10, symbolRotation);
    KxPatterns* patterns = core ? core->GetPatterns() : nullptr;
    const bool noPattern =
        patterns ? patterns->CompareKeys(patternName, NoPatternName()) == 0 : patternName == NoPatternName();
    if (noPattern) {
        type.SetPattern(QString(), patternFactor, patternRotation);
    } else {
        // A name that the pattern table lacks becomes a temporary pattern there (with its message).
        if (patterns) patterns->GetPattern(patternName, 1, -1);
        type.SetPattern(patternName, patternFactor, patternRotation);
    }
    type.SetShortDesc(shortText);
    type.SetDescription(meaning);
    if (!layers) {
        type.SetLayer(layerName);
    } else {
        KxLayer* layer = layers->GetLayer(layerName, 0);
        if (layerName != type.GetLayerName() && (!layer || layers->CompareKeys(layer->GetName(), layerName) != 0)) {
            layers->AddLayer(std::make_unique<KxLayer>(layerName, KxLayer::kPlain), scope);
            layer = layers->GetLayer(layerName, 0);
        }
        type.SetLayer(layer);
    }
    type.ClearAttributes();
    for (std::size_t slot = 0; slot < attTypes.size(); ++slot)
        if (attTypes[slot] >= 0) type.AddAttribute(attNames[slot], attTypes[slot]);
}

void KxObjectTypeFields::WritePreview(KxObjectType& type, KxLayers* layers, KxCoreServices* core) const
{
    type.SetPen(KxLayer::ComposeWeightColor(colour, colourByLayer, weight < 0 ? 0 : weight, weight < 0 ? 1 : 0, 1));
    KxLineTypes* lineTypes = core ? core->GetLineTypes() : nullptr;
    KxLineType* lineType = lineTypes ? lineTypes->GetLineType(lineTypeName, 0) : nullptr;
    type.SetLineType(lineType ? lineTypeName : QString(), lineType);
    type.SetSpline(spline);
    type.SetSymbol(symbolName, symbolSize / 10, symbolRotation);
    type.SetPattern(patternName == NoPatternName() ? QString() : patternName, patternFactor, patternRotation);
    type.SetLayer(layers ? layers->GetLayer(layerName, 1) : nullptr);
}

void KxObjectTypeFields::WriteForComparison(KxObjectType& type, int codeEditable, KxLayers* layers,
                                            KxCoreServices* core) const
{
    if (codeEditable) type.SetCode(code, 0, 1);
    WritePreview(type, layers, core);
    type.SetShortDesc(shortText);
    type.SetDescription(meaning);
    type.ClearAttributes();
    for (std::size_t slot = 0; slot < attTypes.size(); ++slot)
        if (attTypes[slot] >= 0) type.AddAttribute(attNames[slot], attTypes[slot]);
}

void KxObjectTypeFields::HandOverMeaning(const QString& text)
{
    meaning = text;
    layerName = KxLayer::MakeDxfName(text);
    layerChosen = 1;
}

void KxObjectTypeFields::CompleteTexts()
{
    if (shortText.isEmpty()) shortText = code;
    if (meaning.isEmpty()) meaning = kxw::Format(kxw::StringTable::Load(kxobjecttypefields::kTypeOfCodeId), code);
    prefixLength = int(meaning.size() - code.size());
}

void KxObjectTypeFields::CodeChanged(const QString& typed)
{
    code = typed;
    if (!meaningEdited) meaning = meaning.left(std::max(prefixLength, 0)) + code;
    if (!layerChosen) layerName = KxLayer::MakeDxfName(meaning);
    shortText = code;
}

void KxObjectTypeFields::MeaningTyped(const QString& text)
{
    meaning = text;
    if (layerChosen) return;
    layerName = KxLayer::MakeDxfName(meaning);
    meaningEdited = 1;
}

QString KxObjectTypeFields::LayerTyped(const QString& text, int* caret)
{
    layerChosen = 1;
    layerName = KxLayer::MakeDxfName(text, caret);
    // A cleared box shows the default name with the caret behind it.
    if (caret && text.isEmpty()) *caret = int(layerName.size());
    return layerName;
}
