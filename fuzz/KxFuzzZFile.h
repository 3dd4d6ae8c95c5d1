#pragma once
// The check that the device converters' fuzz targets share: the Z-file a conversion wrote reads back as a native
// raw file to its end, every record code within 0 to 99.
#include "KxFuzzHost.h"
#include "rawfile/KxRawFile.h"

#include "utilities/KxFeedback.h"

namespace kxfuzz
{
inline void ReadZFileBack(const QString& path, KxFeedback& feedback)
{
    KxRawFile written(feedback);
    if (!written.Open(path, 1))
        return;
    KxRawRecord record;
    uint64_t line = 1;
    for (int code = written.Read(record, line); code >= 0; code = written.Read(record, ++line))
        Require(code <= 99, "a record code has two digits");
    written.Close(0);
}
} // namespace kxfuzz
