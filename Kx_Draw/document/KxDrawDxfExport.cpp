#include "document/KxDrawDxfExport.h"

#include "drawing/KxDrawDesc.h"
#include "dxf/KxDXFWriter.h"
#include "objects/KxSymbol.h"
#include "sheet/KxDrawSheet.h"

#include <QFile>
#include <algorithm>
#include <cstdio>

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
} // namespace

int KxDrawDxfExport::Write(const QString& path, const std::vector<KxDrawSheet*>& sheets, int version)
{
    const QString temporary = path + QStringLiteral(".kxtmp");
    const std::vector<KxSymbol*> symbols = DxfExportUsedSymbols(sheets);
    int written = 0;
    {
        KxDXFWriter writer(temporary, version == kDxfR12 ? KxDXFWriter::kR12 : KxDXFWriter::kR2000);
        if (!writer.IsOpen()) return 0;
        std::vector<std::string> blocks;
        for (const KxSymbol* symbol : symbols)
            blocks.push_back(writer.BlockName(symbol->GetName()));
        const auto writeBlocks = [&writer, &symbols] {
            for (KxSymbol* symbol : symbols)
                symbol->WriteToDxf(&writer, nullptr, nullptr);
        };
        if (writer.WriteStart(blocks, writeBlocks)) {
            for (const KxDrawSheet* sheet : sheets) {
                for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
                    DxfExportElement(writer, e);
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
