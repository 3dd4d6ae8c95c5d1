// The line-type table LINIEN.DAT of any bytes (sectioned or old layout), read as the global file of a line-type
// table and expanded into draw items.
#include "KxFuzzTable.h"
#include "objects/KxLineTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::ReadTable<KxLineTypes>(data, size, QStringLiteral("LINIEN.DAT"), [](KxLineTypes& table) {
        table.LoadLineTypeData();
        table.ExpandGeometry();
    });
    return 0;
}
