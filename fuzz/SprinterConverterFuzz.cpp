// The Leica Sprinter field-book converter on any bytes: the report is converted through the levelling driver into
// a native levelling file, which reads back to its end.
#include "KxFuzzZFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KxNivOptions options;
    options.strikeRepeated = size > 1 && (data[size - 1] & 1);
    return kxfuzz::ConvertLevellingFile(data, size, QStringLiteral("input.csv"),
                                        [&](KxRawReformatDriver& driver, QStringList& files, const KxRawReformatTarget& target) {
                                            return driver.ReformatLeicaSprinter(files, options, target);
                                        });
}
