// The REB name list "Datenart 049" of any bytes, read as polylines, written again and read back.
#include "KxFuzzRebNameList.h"
#include "reb/KxDa49File.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzznamelist::CheckRoundTrip(data, size, QStringLiteral("input.d49"), true,
                                   [] { return std::make_unique<KxDa49File>(); });
    return 0;
}
