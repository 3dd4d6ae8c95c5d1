// A Verm/Pro file of any bytes, read in batch mode: the head lines checked, every K line loaded and read back.
#include "KxFuzzHost.h"
#include "KxFuzzStdFile.h"
#include "vermpro/KxVermproFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host::Get();
    KxVermproFile file;
    kxfuzz::ReadStdFile(file, data, size, QStringLiteral("input.kvp"));
    return 0;
}
