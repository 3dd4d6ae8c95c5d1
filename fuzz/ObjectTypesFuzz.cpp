// The object-type table OBJTYPE.DAT of any bytes, read as the global file of an object-type table.
#include "KxFuzzTable.h"
#include "objects/KxObjectTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::ReadTable<KxObjectTypes>(data, size, QStringLiteral("OBJTYPE.DAT"), [](KxObjectTypes& table) {
        table.LoadObjectTypes();
        kxfuzz::Require(table.GetObjectType(QString(), 0, 0) != nullptr, "no default object type after loading");
    });
    return 0;
}
