// KxDrawDoc: the DXF export of drawing sheets with the choices of the export sheet.

#include "document/KxDrawDoc.h"

#include "app/KxCoreServices.h"
#include "document/KxDrawDxfChoices.h"
#include "drawing/KxDrawDesc.h"
#include "dxf/KxDXFfile.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectTypes.h"
#include "objects/KxSymbol.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxArrays.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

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

/// The layers the attributes of named symbols go to under their layer masks: for every layer such a symbol lies
/// on and every attribute written with a mask, a copy of the layer (kept in `copies`) under the name the mask
/// makes, so that the record of that name carries the layer's colour, weight and line type. A name that is the
/// layer's own or that of a used layer names no copy.
std::map<QString, KxLayer*> DrawDocSaveDxfMaskedLayers(const std::vector<KxDrawSheet*>& sheets,
                                                       const KxDrawDxfChoices& c,
                                                       const std::map<QString, KxLayer*>& usedLayers,
                                                       std::vector<std::unique_ptr<KxLayer>>& copies)
{
    std::map<QString, KxLayer*> masked;
    const std::size_t rows = std::min(c.attributeFlags.size(), static_cast<std::size_t>(c.layerMasks.size()));
    for (const KxDrawSheet* sheet : sheets) {
        KxLayers* table = sheet->GetLayers();
        if (!table) continue;
        std::vector<std::int64_t> counts;
        sheet->GetUsedLayers(counts, kDrawSymbol, 1);
        for (std::size_t i = 0; i < counts.size(); ++i) {
            const KxLayer* layer = counts[i] > 0 ? table->GetLayer(static_cast<int>(i), 0) : nullptr;
            if (!layer) continue;
            for (std::size_t row = 0; row < rows; ++row) {
                const QString& mask = c.layerMasks.at(static_cast<qsizetype>(row));
                if (!c.attributeFlags[row] || mask.isEmpty()) continue;
                const QString name = KxLayer::GetNameFromMask(mask, layer->GetName());
                if (name == layer->GetName() || masked.count(name) || usedLayers.count(name)) continue;
                auto copy = std::make_unique<KxLayer>(name, KxLayer::kPlain);
                copy->SetProperties(*layer);
                masked.emplace(name, copy.get());
                copies.push_back(std::move(copy));
            }
        }
    }
    return masked;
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
    std::vector<std::unique_ptr<KxLayer>> maskedCopies;
    const std::map<QString, KxLayer*> maskedLayers = DrawDocSaveDxfMaskedLayers(sheets, c, usedLayers, maskedCopies);
    KxIntArray symbols;
    KxStringArray codes;
    DrawDocSaveDxfUsedSymbols(bases, symbols, codes);
    // "Alle" symbol definitions: no filter; else only the symbols used and the object codes met.
    const bool allSymbols = c.symbolDefMode != 0;
    return KxDXFfile::DXFWriter(services, feedback, path, bases, version, c.layerDefMode, c.visibleOnly, c.zeroZ,
                                c.splitElevations, c.lineTypeFactor, c.polylineMode, c.symbolGaps, c.attributeFlags,
                                c.attributeNames, c.layerMasks, c.textHeight, handover, c.font, c.digits,
                                c.fixedDistance, c.distance, c.rotationMode, c.attributesVisible,
                                DrawDocSaveDxfTypeAttributes(services, c.attributeFlags), usedLayers, maskedLayers,
                                allSymbols ? nullptr : &symbols, allSymbols ? nullptr : &codes,
                                static_cast<unsigned>(c.frameUnit));
}
