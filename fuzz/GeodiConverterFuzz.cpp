// The Geodimeter converter on any bytes: a label file is converted through the driver with both faces kept into
// a Z-file, which reads back as a native raw file.
#include "KxFuzzZFile.h"
#include "rawconv/KxRawGeodiOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KxRawGeodiOptions options;
    const int labels[][2] = {{7, 2}, {8, 3}, {11, 5}, {12, 6}, {10, 4}, {21, 4}, {22, 0}, {2, 51}, {6, 1}};
    for (const auto& l : labels)
        options.labels[l[0]] = l[1];
    options.secondSetFirst = size > 1 && (data[size - 1] & 1);
    return kxfuzz::ConvertDeviceFile(data, size, QStringLiteral("input.job"),
                                     [&](KxRawReformatDriver& driver, QStringList& files, const KxRawReformatTarget& target) {
                                         return driver.ReformatGeodi(files, options, target);
                                     });
}
