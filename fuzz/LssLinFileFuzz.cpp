// An LSS line file of any bytes, read in batch mode (the record check, the one pass over the open polylines of
// each code, every record).
#include "KxFuzzHost.h"
#include "KxFuzzStdFile.h"
#include "lss/KxLssLinFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host::Get();
    KxLssLinFile file;
    kxfuzz::ReadStdFile(file, data, size, QStringLiteral("input.001"));
    return 0;
}
