// The symbol table SYMBOL.DAT of any bytes (current or old layout, symbols referring to symbols), read as the
// global file of a symbol table and expanded into draw items.
#include "KxFuzzTable.h"
#include "objects/KxSymbols.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::ReadTable<KxSymbols>(data, size, QStringLiteral("SYMBOL.DAT"), [](KxSymbols& table) {
        table.LoadSymbolData();
        table.ExpandGeometry();
    });
    return 0;
}
