// A Leica GSI point file of any bytes, read in batch mode with the stored settings; GSI-16 or GSI-8 as the
// content says.
#include "KxFuzzHost.h"
#include "KxFuzzStdFile.h"
#include "instruments/KxLeicaFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host::Get();
    KxLeicaFile file(18, nullptr, 0);
    kxfuzz::ReadStdFile(file, data, size, QStringLiteral("input.gsi"));
    return 0;
}
