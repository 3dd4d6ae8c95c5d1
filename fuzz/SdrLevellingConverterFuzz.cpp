// The Sokkia SDR levelling converter on any bytes: the file is converted through the levelling driver, with a
// column for the line number and one for the date, into a native levelling file, which reads back to its end.
#include "KxFuzzZFile.h"
#include "rawconv/KxRawSokkiaOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KxNivOptions options;
    options.changePointMode = size > 1 ? 1 + data[size - 1] % 5 : 1;
    KxRawSokkiaOptions columns;
    columns.fields[2] = 5008;
    columns.conditionColumns[2] = 1002;
    columns.conditionValues[2] = 61;
    columns.fields[4] = 5020;
    return kxfuzz::ConvertLevellingFile(data, size, QStringLiteral("input.sdr"),
                                        [&](KxRawReformatDriver& driver, QStringList& files, const KxRawReformatTarget& target) {
                                            return driver.ReformatNivSokkia(files, columns, options, target);
                                        });
}
