// The Sokkia SDR converter on any bytes: the file is detected as SDR 2x or SDR 33 and converted through the
// driver with conditions on the record types into a Z-file, which reads back as a native raw file.
#include "KxFuzzZFile.h"
#include "rawconv/KxRawSokkiaOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KxRawSokkiaOptions options;
    const int fields[][3] = {{7, 5020, 2},   {8, 21036, 2},  {12, 5020, 3},  {11, 21036, 9}, {30, 37052, 9},
                             {32, 53068, 9}, {31, 69084, 9}, {34, 85100, 9}, {21, 85100, 9}, {2, 5020, 6}};
    for (const auto& f : fields) {
        options.fields[f[0]] = f[1];
        options.conditionColumns[f[0]] = 1002;
        options.conditionValues[f[0]] = f[2];
    }
    options.allLines = size > 1 && (data[size - 1] & 1);
    return kxfuzz::ConvertDeviceFile(data, size, QStringLiteral("input.sdr"),
                                     [&](KxRawReformatDriver& driver, QStringList& files, const KxRawReformatTarget& target) {
                                         return driver.ReformatSokkia(files, options, target);
                                     });
}
