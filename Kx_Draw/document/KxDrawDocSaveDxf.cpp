// KxDrawDoc: the DXF export of drawing sheets with the choices of the export sheet.

#include "document/KxDrawDoc.h"

#include "app/KxCoreServices.h"
#include "document/KxDrawDxfChoices.h"
#include "dxf/KxDXFfile.h"
#include "objects/KxLayer.h"
#include "objects/KxObjectTypes.h"
#include "objects/KxSymbol.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxArrays.h"

#include <algorithm>
#include <map>

namespace
{
/// The first attribute row of the object types' own attributes.
constexpr std::size_t kDrawDocSaveDxfFirstTypeAttribute = 7;

/// The layers the elements of the sheets lie on, by name.
std::map<QString, KxLayer*> DrawDocSaveDxfUsedLayers(const std::vector<KxDrawBase*>& sheets)
{
    std::map<QString, KxLayer*> used;
    for (const KxDrawBase* sheet : sheets) {
        KxIntArray layers;
        sheet->GetUsedLayers(&layers);
        for (std::int64_t i = 0; i < layers.GetCount(); ++i) {
            auto* layer = reinterpret_cast<KxLayer*>(layers.GetAt(i));
            if (layer) used.emplace(layer->GetName(), layer);
        }
    }
    return used;
}

/// The symbols the sheets use with the symbols nested in them, each once; the object codes of the symbol elements
/// into `codes`.
void DrawDocSaveDxfUsedSymbols(const std::vector<KxDrawBase*>& sheets, KxIntArray& symbols, KxStringArray& codes)
{
    for (const KxDrawBase* sheet : sheets)
        sheet->GetUsedSymbols(&symbols, &codes);
    std::vector<KxSymbol*> nested;
    for (std::int64_t i = 0; i < symbols.GetCount(); ++i)
        if (auto* symbol = reinterpret_cast<KxSymbol*>(symbols.GetAt(i))) symbol->GetNestedSymbols(&nested);
    for (KxSymbol* symbol : nested)
        symbols.Add(reinterpret_cast<std::int64_t>(symbol), 1);
}

/// The object types' symbols and attribute names, when one of their attributes is to go out.
std::vector<QString> DrawDocSaveDxfTypeAttributes(KxCoreServices& services, const std::vector<unsigned>& flags)
{
    std::vector<QString> entries;
    const bool wanted = flags.size() > kDrawDocSaveDxfFirstTypeAttribute &&
                        std::any_of(flags.begin() + kDrawDocSaveDxfFirstTypeAttribute, flags.end(),
                                    [](unsigned flag) { return flag != 0; });
    if (wanted && services.GetObjectTypes()) services.GetObjectTypes()->CollectSymbolsAndAttributes(entries);
    return entries;
}
} // namespace

int KxDrawDoc::SaveToDxf(KxCoreServices& services, KxFeedback& feedback, const QString& path,
                         const std::vector<KxDrawSheet*>& sheets, int version, int handover,
                         const KxDrawDxfChoices& c)
{
    if (sheets.empty()) return 0;
    const std::vector<KxDrawBase*> bases(sheets.begin(), sheets.end());
    const std::map<QString, KxLayer*> usedLayers = DrawDocSaveDxfUsedLayers(bases);
    KxIntArray symbols;
    KxStringArray codes;
    DrawDocSaveDxfUsedSymbols(bases, symbols, codes);
    // "Alle" symbol definitions: no filter; else only the symbols used and the object codes met.
    const bool allSymbols = c.symbolDefMode != 0;
    return KxDXFfile::DXFWriter(services, feedback, path, bases, version, c.layerDefMode, c.visibleOnly, c.zeroZ,
                                c.splitElevations, c.lineTypeFactor, c.polylineMode, c.symbolGaps, c.attributeFlags,
                                c.attributeNames, c.layerMasks, c.textHeight, handover, c.font, c.digits,
                                c.fixedDistance, c.distance, c.rotationMode, c.attributesVisible,
                                DrawDocSaveDxfTypeAttributes(services, c.attributeFlags), usedLayers, {},
                                allSymbols ? nullptr : &symbols, allSymbols ? nullptr : &codes,
                                static_cast<unsigned>(c.frameUnit));
}
