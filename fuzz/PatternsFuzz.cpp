// The hatch-pattern table PATTERN.DAT of any bytes, read as the global file of a pattern table.
#include "KxFuzzTable.h"
#include "objects/KxPatterns.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::ReadTable<KxPatterns>(data, size, QStringLiteral("PATTERN.DAT"),
                                  [](KxPatterns& table) { table.LoadPatternData(); });
    return 0;
}
