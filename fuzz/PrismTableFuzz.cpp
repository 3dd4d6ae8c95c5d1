// The prism table PRISMA.DAT of any bytes, read as the global file of a prism table and written back.
#include "KxFuzzTable.h"
#include "tachy/KxPrisms.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::ReadTable<KxPrisms>(data, size, QStringLiteral("PRISMA.DAT"), [](KxPrisms& table) {
        table.LoadPrisms();
        kxfuzz::Require(table.GetPrism(0) != nullptr, "no standard prism after loading");
    });
    return 0;
}
