// The REB records "Datenart 030" of any bytes, read as points and as polylines.
#include "KxFuzzRebColumns.h"
#include "reb/KxDa30File.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzzreb::CheckBothForms(data, size, QStringLiteral("input.d30"), 31, 62,
                              [](int type) { return std::make_unique<KxDa30File>(nullptr, type); });
    return 0;
}
