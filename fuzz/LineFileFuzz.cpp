// The native line file of any bytes, read record by record.
#include "KxFuzzHost.h"
#include "KxFuzzStdFile.h"
#include "stdfile/KxLineFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host::Get();
    KxLineFile file;
    kxfuzz::ReadStdFile(file, data, size, QStringLiteral("input.L"));
    return 0;
}
