// The REB records "Datenart 001" of any bytes, read as points and as polylines.
#include "KxFuzzRebColumns.h"
#include "reb/KxDa1File.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzzreb::CheckBothForms(data, size, QStringLiteral("input.d01"), 12, 60,
                              [](int type) { return std::make_unique<KxDa1File>(nullptr, type); });
    return 0;
}
