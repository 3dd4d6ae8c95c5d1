// The DB80 converter on any bytes: the file is converted through the driver into a Z-file, which reads back as
// a native raw file.
#include "KxFuzzZFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return kxfuzz::ConvertDeviceFile(data, size, QStringLiteral("input.db"),
                                     [](KxRawReformatDriver& driver, QStringList& files, const KxRawReformatTarget& target) {
                                         return driver.ReformatDb80(files, target);
                                     });
}
