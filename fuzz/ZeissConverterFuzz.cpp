// The Zeiss converters on any bytes: the file is detected as REC 500, REC-E M5, R4 or R5 and converted through the
// driver, with names by column and line conditions, into a Z-file, which reads back as a native raw file.
#include "KxFuzzZFile.h"
#include "rawconv/KxRawZeissOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KxRawZeissOptions options;
    options.columns[7] = 10020;
    options.conditions[7] = QStringLiteral("[9]='S' | [18-19]='ST'");
    options.columns[11] = 10020;
    options.conditions[11] = QStringLiteral("[9]='P' | [18-19]='ZP'");
    options.columns[14] = 80085;
    options.columns[21] = 22023;
    options.allLines = size > 1 && (data[size - 1] & 1);
    options.dropLeadingZeros = size > 1 && (data[size - 1] & 2);
    return kxfuzz::ConvertDeviceFile(data, size, QStringLiteral("input.dat"),
                                     [&](KxRawReformatDriver& driver, QStringList& files, KxRawReformatTarget target) {
                                         target.checkTargetHeight = 1;
                                         return driver.ReformatZeiss(files, options, target);
                                     });
}
