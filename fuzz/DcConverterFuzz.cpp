// The Trimble DC converter on any bytes: a DC file is converted through the driver, with line conditions on the
// record types, into a Z-file, which reads back as a native raw file.
#include "KxFuzzZFile.h"
#include "rawconv/KxRawTrimbleOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KxRawTrimbleOptions options;
    const struct
    {
        int slot;
        int columns;
        const char* condition;
    } fields[] = {{7, 5020, "[1-2]='02'"},  {8, 21036, "[1-2]='02'"},  {12, 5020, "[1-2]='03'"},
                  {11, 21036, "[1-2]='79'"}, {31, 37052, "[1-2]='79'"}, {32, 53068, "[1-2]='79'"},
                  {30, 69084, "[1-2]='79'"}, {21, 85100, "[1-2]='79' & [101]#'4'"}, {2, 5020, ""}};
    for (const auto& f : fields) {
        options.columns[f.slot] = f.columns;
        options.conditions[f.slot] = QString::fromLatin1(f.condition);
    }
    options.checkPointsAsObservations = size > 1 && (data[size - 1] & 1);
    return kxfuzz::ConvertDeviceFile(data, size, QStringLiteral("input.dc"),
                                     [&](KxRawReformatDriver& driver, QStringList& files, const KxRawReformatTarget& target) {
                                         return driver.ReformatTrimble(files, options, target);
                                     });
}
