// The Topcon converters on any bytes: the file is detected as FC2, FC6/GTS7 or RAW and converted through the driver,
// with point types and attributes from fields and notes, into a Z-file, which reads back as a native raw file.
#include "KxFuzzZFile.h"

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::array<int, 9> settings{3, 1, 4, 0, 0, 0, 0, 0, 2};
    return kxfuzz::ConvertDeviceFile(data, size, QStringLiteral("input.gt7"),
                                     [&](KxRawReformatDriver& driver, QStringList& files, const KxRawReformatTarget& target) {
                                         return driver.ReformatTopcon(files, settings, target);
                                     });
}
