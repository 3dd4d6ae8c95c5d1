// A CARD/1 point file of any bytes, read in batch mode (the header block checked, every record read).
#include "KxFuzzHost.h"
#include "KxFuzzStdFile.h"
#include "card1/KxCard1File.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host::Get();
    KxCard1File file;
    kxfuzz::ReadStdFile(file, data, size, QStringLiteral("input.asc"));
    return 0;
}
