// A Geodimeter label-word point file of any bytes, read in batch mode with the stored settings.
#include "KxFuzzHost.h"
#include "KxFuzzStdFile.h"
#include "instruments/KxGeodiFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host::Get();
    KxGeodiFile file(15, nullptr, 0);
    kxfuzz::ReadStdFile(file, data, size, QStringLiteral("input.job"));
    return 0;
}
