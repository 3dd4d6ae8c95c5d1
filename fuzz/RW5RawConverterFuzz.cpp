// The RW5 raw conversion on any bytes: a field book with raw measurements (as the signature test says) is
// converted through the driver into a Z-file, with line status and numbered attributes, and the protocol pass run
// after it; the Z-file reads back as a native raw file.
#include "KxFuzzZFile.h"

#include "rawconv/KxRawRW5Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KxRawRW5Options options;
    options.loadLines = 1;
    options.maxAttributes = 8;
    options.keys = {QStringLiteral("AT|SPECIES|1"), QStringLiteral("DT|DATE|2"), QStringLiteral("GNSS|HSDV|9")};
    return kxfuzz::ConvertDeviceFile(data, size, QStringLiteral("input.rw5"),
                                     [&](KxRawReformatDriver& driver, QStringList& files, KxRawReformatTarget target) {
                                         target.report = 1;
                                         return driver.ReformatRW5(files, options, target);
                                     });
}
