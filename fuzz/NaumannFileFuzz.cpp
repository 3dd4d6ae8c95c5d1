// A Naumann point file of any bytes, read in batch mode with the default entries (the sample line, every record
// with its info columns).
#include "KxFuzzHost.h"
#include "KxFuzzStdFile.h"
#include "naumann/KxNaumannFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host::Get();
    KxNaumannFile file(nullptr);
    kxfuzz::ReadStdFile(file, data, size, QStringLiteral("input.dby"));
    return 0;
}
