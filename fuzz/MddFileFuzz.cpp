// An MDD file of any bytes, read in batch mode as the point file and as the line file (the format check, the line
// list with its start, closing and arc marks, every record with its arc radius).
#include "KxFuzzHost.h"
#include "KxFuzzStdFile.h"
#include "mdd/KxMddFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host::Get();
    for (const int type : {KxMddFile::kPointType, KxMddFile::kLineType}) {
        KxMddFile file(type);
        kxfuzz::ReadStdFile(file, data, size, QStringLiteral("input.mdd"));
    }
    return 0;
}
