// The native vertex file of any bytes, read record by record.
#include "KxFuzzHost.h"
#include "KxFuzzStdFile.h"
#include "stdfile/KxVertexFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host::Get();
    KxVertexFile file;
    kxfuzz::ReadStdFile(file, data, size, QStringLiteral("input.V"));
    return 0;
}
