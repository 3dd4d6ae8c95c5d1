// The Zeiss levelling converter on any bytes: the file is converted as REC 500 or, after a first byte "M", as
// REC-E (M5) through the levelling driver, with a column for the date, into a native levelling file, which reads
// back to its end.
#include "KxFuzzZFile.h"
#include "rawconv/KxNivZeissConverter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KxNivOptions options;
    options.changePointMode = size > 1 ? 1 + data[size - 1] % 5 : 1;
    KxNivZeissOptions columns;
    columns.columns[4] = 1005;
    columns.conditions[4] = QStringLiteral("[7]='D'");
    columns.dropLeadingZeros = size > 1 && (data[size - 1] & 1);
    const bool m5 = size > 0 && data[0] == 'M';
    return kxfuzz::ConvertLevellingFile(data, size, QStringLiteral("input.dat"),
                                        [&](KxRawReformatDriver& driver, QStringList& files, const KxRawReformatTarget& target) {
                                            return driver.ReformatNivZeiss(files, m5, columns, options, target);
                                        });
}
