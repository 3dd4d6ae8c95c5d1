// The native point file (point names, coordinates, object codes) of any bytes, read record by record.
#include "KxFuzzHost.h"
#include "KxFuzzStdFile.h"
#include "stdfile/KxCorFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host::Get();
    KxCorFile file(0);
    kxfuzz::ReadStdFile(file, data, size, QStringLiteral("input.K"));
    return 0;
}
