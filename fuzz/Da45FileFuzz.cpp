// The REB point list "Datenart 045" of any bytes, one and two points a line, read point by point.
#include "KxFuzzHost.h"
#include "KxFuzzStdFile.h"
#include "reb/KxDa45File.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host::Get();
    KxDa45File file(30);
    kxfuzz::ReadStdFile(file, data, size, QStringLiteral("input.d45"));
    return 0;
}
