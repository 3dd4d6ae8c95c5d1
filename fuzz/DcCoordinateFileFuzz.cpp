// A Trimble DC point file of any bytes, read in batch mode with the stored settings.
#include "KxFuzzHost.h"
#include "KxFuzzStdFile.h"
#include "instruments/KxTrimbleFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host::Get();
    KxTrimbleFile file(37, nullptr, 0);
    kxfuzz::ReadStdFile(file, data, size, QStringLiteral("input.dc"));
    return 0;
}
