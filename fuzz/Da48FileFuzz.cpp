// The REB name list "Datenart 048" of any bytes, read as polylines and written again.
#include "KxFuzzRebNameList.h"
#include "reb/KxDa48File.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzznamelist::CheckRoundTrip(data, size, QStringLiteral("input.d48"), false,
                                   [] { return std::make_unique<KxDa48File>(); });
    return 0;
}
