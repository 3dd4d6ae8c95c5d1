#include "document/KxDrawDxfExport.h"

#include "drawing/KxDrawDesc.h"
#include "dxf/KxDXFWriter.h"
#include "geometry/KxRect.h"
#include "objects/KxLayer.h"
#include "objects/KxSymbol.h"
#include "sheet/KxDrawSheet.h"

#include <QFile>
#include <algorithm>
#include <cstdio>
#include <set>

namespace
{
/// Every symbol the sheets' symbol elements use, each once, in the order met.
std::vector<KxSymbol*> DxfExportUsedSymbols(const std::vector<KxDrawSheet*>& sheets)
{
    std::vector<KxSymbol*> symbols;
    for (const KxDrawSheet* sheet : sheets) {
        for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext) {
            if (e->nType != kDrawSymbol || !e->pResource) continue;
            auto* symbol = static_cast<KxSymbol*>(e->pResource);
            if (std::find(symbols.begin(), symbols.end(), symbol) == symbols.end()) symbols.push_back(symbol);
        }
    }
    return symbols;
}

/// Enters the layer of every element of the sheets into the writer's layer table, in the order met.
void DxfExportAddLayers(KxDXFWriter& writer, const std::vector<KxDrawSheet*>& sheets)
{
    for (const KxDrawSheet* sheet : sheets) {
        for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext) {
            if (e->pLayer) writer.AddLayer(e->pLayer);
        }
    }
}

/// The layer priorities of the sheet's elements together with 0, ascending: the order the entities go out in.
std::set<int> DxfExportPriorities(const KxDrawSheet* sheet)
{
    std::set<int> priorities{0};
    for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext) {
        if (e->pLayer) priorities.insert(e->pLayer->GetPriority());
    }
    return priorities;
}

void DxfExportElement(KxDXFWriter& writer, const tagDRAWDESC* e)
{
    switch (e->nType) {
    case kDrawPolyline:
        writer.WritePolyline(e);
        break;
    case kDrawArea:
        if (writer.GetVersion() == KxDXFWriter::kR12 || !writer.WriteHatch(e)) writer.WritePolyline(e);
        break;
    case kDrawSymbol:
        writer.WriteInsert(e);
        break;
    case kDrawText:
        writer.WriteText(e);
        break;
    default:
        break;
    }
}

/// The plan sheets (not plan frames, whose coordinates are paper coordinates) switched into DXF coordinates for
/// the lifetime of the object: map coordinates in metres, turned and scaled by each sheet's transformation.
class DxfExportInDxfCoordinates
{
public:
    explicit DxfExportInDxfCoordinates(const std::vector<KxDrawSheet*>& sheets)
    {
        for (KxDrawSheet* sheet : sheets) {
            if (sheet->GetType() == kSheetPlanFrame) continue;
            sheet->PlanToDxf();
            m_sheets.push_back(sheet);
        }
    }
    ~DxfExportInDxfCoordinates()
    {
        for (KxDrawSheet* sheet : m_sheets)
            sheet->DxfToPlan();
    }
    DxfExportInDxfCoordinates(const DxfExportInDxfCoordinates&) = delete;
    DxfExportInDxfCoordinates& operator=(const DxfExportInDxfCoordinates&) = delete;

private:
    std::vector<KxDrawSheet*> m_sheets;
};

/// The union of the bounding boxes of the plan sheets (plan frames are in paper coordinates): the drawing's
/// extents in the one survey frame that every plan keeps.
KxRect DxfExportExtents(const std::vector<KxDrawSheet*>& sheets)
{
    KxRect extents;
    extents.SetRectEmpty();
    for (const KxDrawSheet* sheet : sheets) {
        if (sheet->GetType() == kSheetPlanFrame) continue;
        KxRect box;
        sheet->GetBoundingBox(&box);
        extents.UnionRect(&extents, &box);
    }
    return extents;
}
} // namespace

int KxDrawDxfExport::Write(const QString& path, const std::vector<KxDrawSheet*>& sheets, int version)
{
    const QString temporary = path + QStringLiteral(".kxtmp");
    const std::vector<KxSymbol*> symbols = DxfExportUsedSymbols(sheets);
    const DxfExportInDxfCoordinates inDxf(sheets);
    int written = 0;
    {
        KxDXFWriter writer(temporary, KxDXFWriter::VersionOfFormat(version));
        if (!writer.IsOpen()) return 0;
        writer.SetExtents(DxfExportExtents(sheets));
        DxfExportAddLayers(writer, sheets);
        std::vector<std::string> blocks;
        for (const KxSymbol* symbol : symbols)
            blocks.push_back(writer.BlockName(symbol->GetName()));
        const auto writeBlocks = [&writer, &symbols] {
            for (KxSymbol* symbol : symbols)
                symbol->WriteToDxf(&writer, nullptr, nullptr);
        };
        if (writer.WriteStart(blocks, writeBlocks)) {
            for (const KxDrawSheet* sheet : sheets) {
                for (const int priority : DxfExportPriorities(sheet)) {
                    for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext) {
                        if ((e->pLayer ? e->pLayer->GetPriority() : 0) == priority) DxfExportElement(writer, e);
                    }
                }
            }
            written = writer.WriteEnd();
        }
    }
    const QByteArray from = QFile::encodeName(temporary);
    if (!written || std::rename(from.constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        return 0;
    }
    return 1;
}
