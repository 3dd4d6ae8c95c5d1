// A MAS80 line file of any bytes, read in batch mode with the stored (default) columns (the record check, the one
// pass over the "-" marks, every record).
#include "KxFuzzHost.h"
#include "KxFuzzStdFile.h"
#include "mas/KxMasFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host::Get();
    KxMasFile file(1);
    kxfuzz::ReadStdFile(file, data, size, QStringLiteral("input.mas"));
    return 0;
}
