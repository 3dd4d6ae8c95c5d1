// KxSymbol: the DXF block of a symbol - the built-in shape, or the draw items of a user-defined symbol on
// layer "0" with colour and line type by block.

#include "objects/KxSymbol.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "drawing/KxDrawDesc.h"
#include "dxf/KxDXFWriter.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"

#include <dxflib/dl_dxf.h>
#include <dxflib/dl_writer_ascii.h>

#include <string>

namespace
{
constexpr unsigned kSymbolDxfCrossingHatchId = 5357;
/// Set in the pen word while an item is written: the writer takes colour and line type by block.
constexpr std::uint32_t kSymbolDxfByBlock = 0x80000000u;

/// Writes one draw item by its type; images and other types are left out. 0 when the writer refuses it.
int SymbolDxfWriteItem(KxDXFWriter& writer, const tagDRAWDESC* e)
{
    switch (e->nType) {
    case kDrawPolyline:
        return writer.WritePolyline(e);
    case kDrawSymbol:
        return writer.WriteInsert(e);
    case kDrawText:
        return writer.WriteText(e);
    case kDrawArea:
        // R12 files have no hatches: areas are left out there, as images are everywhere.
        return writer.GetVersion() == KxDXFWriter::kR12 ? 1 : writer.WriteHatch(e);
    default:
        return 1;
    }
}
} // namespace

int KxSymbol::WriteToDxf(KxDXFWriter* writer, const QString* blockName, const QString* attDefs)
{
    if (IsInternal()) return WriteToDxfInternal(writer, blockName, attDefs);
    WriteToDxfCustom(writer, blockName, attDefs);
    return 1;
}

std::int64_t KxSymbol::WriteToDxfCustom(KxDXFWriter* writer, const QString* blockName, const QString* attDefs)
{
    const std::string block = writer->BlockName(blockName ? *blockName : GetName());
    writer->WriteBlockBegin(block, writer->HasBlockAttributes() ? 2 : 0);
    for (tagDRAWDESC* e = m_pItems; e; e = e->pNext) {
        KxLayer* layer = e->pLayer;
        e->pLayer = nullptr;
        e->dwPen |= kSymbolDxfByBlock;
        const int written = SymbolDxfWriteItem(*writer, e);
        e->pLayer = layer;
        e->dwPen &= ~kSymbolDxfByBlock;
        if (written || e->nType != kDrawArea) continue;
        if (KxReports* reports = KxCoreServices::Get().GetReports(1))
            reports->WriteError(2, QStringLiteral("Symbol"),
                                kxw::Format(kxw::StringTable::Load(kSymbolDxfCrossingHatchId), m_name));
    }
    writer->WriteAttDefs(attDefs);
    writer->GetDxf().writeEndBlock(writer->GetWriter(), block);
    return 1;
}
