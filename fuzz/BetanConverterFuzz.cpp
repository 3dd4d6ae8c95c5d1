// The BETAN converter on any bytes: a BEO file (as the detector says) is converted through the driver into a
// Z-file, which reads back as a native raw file.
#include "KxFuzzZFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return kxfuzz::ConvertDeviceFile(data, size, QStringLiteral("input.beo"),
                                     [](KxRawReformatDriver& driver, QStringList& files, const KxRawReformatTarget& target) {
                                         return driver.ReformatBetan(files, target);
                                     });
}
